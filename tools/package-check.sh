#!/usr/bin/env bash
# Builds the .deb, installs it, and uses it as an ordinary user would on a new computer: the desktop entries'
# commands under a virtual display, agency setup making an agency, the main program starting on it and its Help,
# Contents asking the desktop to open the user guide, network setup and backup opening. Screenshots go to
# build/package-check/. The package and the user are removed at the end.
#
#   tools/package-check.sh [--keep]      --keep leaves the package and the user installed (remove both before
#                                        the next run, which makes its own)
#
# Run it as yourself on a Debian machine: the tree is built as you, and only what needs root (installing packages,
# adding and removing the check's user, running programs as that user) goes through sudo. Started through sudo, it
# builds as the user who called sudo; started by root itself, as root. QUANDREL_CHECK_DISPLAY picks the display
# number (95), QUANDREL_CHECK_USER the user (quandrel-check). Not part of ./dev test.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
display=":${QUANDREL_CHECK_DISPLAY:-95}"
user="${QUANDREL_CHECK_USER:-quandrel-check}"
shots="$here/build/package-check"
keep=false
[[ "${1:-}" == "--keep" ]] && keep=true

say() { echo "package-check: $*"; }
fail() {
    echo "package-check: FAILED: $*" >&2
    exit 1
}

# The steps that need root, and the ones that are the developer's: the build and what it leaves in the tree.
as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}
if ((EUID != 0)); then
    command -v sudo >/dev/null || fail "run as root, or install sudo: installing the package and adding a user need root"
    builder="$(id -un)"
elif [[ -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]] && id "$SUDO_USER" >/dev/null 2>&1; then
    builder="$SUDO_USER"
else
    builder=root
fi
as_builder() {
    if [[ "$builder" == "$(id -un)" ]]; then
        "$@"
    else
        # The builder's own ccache and runtime folder, not root's.
        setpriv --reuid="$(id -u "$builder")" --regid="$(id -g "$builder")" --init-groups \
            env -u CCACHE_DIR -u XDG_RUNTIME_DIR HOME="$(getent passwd "$builder" | cut -d: -f6)" USER="$builder" \
            LOGNAME="$builder" "$@"
    fi
}

apt_install() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=900 "$@" >/dev/null
}

# The check makes its own user and installs its own package, and removes only those: an account or an installed
# package that is there already is somebody's.
id "$user" >/dev/null 2>&1 && fail "the user $user exists already; name another with QUANDREL_CHECK_USER"
dpkg-query -W -f='${Status}' quandrel 2>/dev/null | grep -q "install ok installed" \
    && fail "quandrel is installed already; the check installs and removes its own"

# The packages the build needs (Xvfb, xdotool and ImageMagick among them) are installed here, as root, so that
# ./dev, run as the builder, finds nothing missing.
missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done <"$here/packages.txt"
if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    as_root apt-get update -qq || true
    apt_install "${missing[@]}"
fi

as_builder mkdir -p "$here/build"
say "building the package as $builder"
deb="$here/$(as_builder "$here/dev" package | tail -n 1)"
[[ -f "$deb" ]] || fail "./dev package made no .deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Installed-Size\):/  \1:/p'

pids=()
made_user=false
runtime=""
opener=""
cleanup() {
    local status=$? pid out failed=()
    set +e
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    if $made_user; then
        # Whatever the user still runs (a program, a viewer it started, a session bus) ends with the check.
        as_root pkill -KILL -u "$user"
        for _ in $(seq 50); do
            pgrep -u "$user" >/dev/null || break
            sleep 0.1
        done
    fi
    if ! $keep; then
        if $made_user; then
            [[ -n "$runtime" ]] && { as_root rm -rf -- "$runtime" || failed+=("the runtime folder $runtime"); }
            # A user who never had mail has no spool: userdel says so, and that is no failure.
            out="$(as_root userdel -r "$user" 2>&1)" || failed+=("the user $user")
            grep -v "mail spool .* not found" <<<"$out" >&2
        fi
        as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=900 quandrel \
            >/dev/null || failed+=("the package")
        if ((${#failed[@]})); then
            echo "package-check: FAILED: could not remove $(printf '%s, ' "${failed[@]}" | sed 's/, $//')" >&2
            status=1
        else
            say "package and user removed"
        fi
    fi
    [[ -n "$opener" ]] && rm -rf -- "$opener"
    # The screenshots are the builder's, as the rest of the tree.
    [[ "$builder" != "$(id -un)" && -d "$shots" ]] && chown -R "$builder:" "$shots"
    exit "$status"
}
trap cleanup EXIT

say "installing $(basename "$deb") with its dependencies"
apt_install "$deb"
[[ "$(dpkg-query -W -f='${Status}' quandrel)" == "install ok installed" ]] || fail "the package is not installed"

as_root useradd --create-home --shell /bin/bash --comment "quandrel package check" "$user"
made_user=true
home="$(getent passwd "$user" | cut -d: -f6)"
uid="$(id -u "$user")"
gid="$(id -g "$user")"
as_test_user() {
    as_root setpriv --reuid="$uid" --regid="$gid" --init-groups "$@"
}
# The user's private runtime folder, under a name nobody can take first.
runtime="$(as_test_user env -i PATH=/usr/bin:/bin mktemp -d /tmp/quandrel-check-runtime.XXXXXXXXXX)"
[[ "$(stat -c %U:%a "$runtime" 2>/dev/null)" == "$user:700" ]] || fail "no private runtime folder for $user"

# The desktop's opener, as the user has it: it writes down what it was asked to open. Help, Contents goes through
# it, whether or not a web browser is installed.
opener="$(mktemp -d)"
chmod 755 "$opener"
cat >"$opener/xdg-open" <<'EOF'
#!/bin/sh
printf '%s\n' "$*" >>"$HOME/opened.txt"
EOF
chmod 755 "$opener/xdg-open"

if [[ ! -e "/tmp/.X11-unix/X${display#:}" ]]; then
    Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=("$!")
    for _ in $(seq 50); do
        [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
        sleep 0.1
    done
fi
export DISPLAY="$display"
as_root rm -rf -- "$shots"
as_builder mkdir -p "$shots"

# A desktop entry's command, as the user.
desktop_command() {
    sed -n 's/^Exec=//p' "/usr/share/applications/$1.desktop"
}
as_user() {
    as_test_user env -i HOME="$home" USER="$user" LOGNAME="$user" PATH="$opener:/usr/local/bin:/usr/bin:/bin" \
        DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 "$@"
}
shot() {
    sleep 1
    import -window root "$shots/$1.png"
    say "screenshot $shots/$1.png"
}
# The visible windows of a process whose title is the one given, waited for up to 60 s.
wait_window() {
    local pid="$1" title="$2" window
    for _ in $(seq 120); do
        window="$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1 || true)"
        [[ -n "$window" ]] && { echo "$window"; return 0; }
        sleep 0.5
    done
    return 1
}
program_pid() {
    local pid
    for _ in $(seq 60); do
        pid="$(pgrep -u "$user" -x "$1" | head -n 1 || true)"
        [[ -n "$pid" ]] && { echo "$pid"; return 0; }
        sleep 0.5
    done
    return 1
}
# The main window of the process: the start-up window before it bears the same title, so it goes by its size.
main_window_of() {
    local window width
    for _ in $(seq 120); do
        for window in $(xdotool search --onlyvisible --pid "$1" --name '^Quandrel$' 2>/dev/null || true); do
            width="$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
            ((${width:-0} >= 1000)) && { echo "$window"; return 0; }
        done
        sleep 0.5
    done
    return 1
}
close_window() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
}

for entry in quandrel quandrel-agency-setup quandrel-network-setup quandrel-backup; do
    [[ -f "/usr/share/applications/$entry.desktop" ]] || fail "no desktop entry $entry"
    [[ -f "/usr/share/icons/hicolor/scalable/apps/$entry.svg" ]] || fail "no icon for $entry"
done

say "agency setup: $(desktop_command quandrel-agency-setup)"
# shellcheck disable=SC2046
as_user $(desktop_command quandrel-agency-setup) >>"$shots/programs.log" 2>&1 &
pids+=("$!")
setup_pid="$(program_pid brevenor)" || fail "agency setup did not start"
setup_window="$(wait_window "$setup_pid" "Quandrel agency setup")" || fail "agency setup shows no window"
xdotool windowfocus --sync "$setup_window"
sleep 1
# The company box has the focus; the data folder is proposed by the launcher.
xdotool type --delay 20 "Harbour Realty"
for text in "12 Beach Road" "Fremantle" "WA" "08 9335 1234"; do
    xdotool key Tab
    xdotool type --delay 20 "$text"
done
shot 1-agency-setup
xdotool key Return

main_pid="$(program_pid quandrel6)" || fail "agency setup did not start Quandrel"
pids+=("$main_pid")
as_user test -f "$home/Quandrel/data/property.dat" || fail "agency setup made no data folder in $home/Quandrel"
[[ "$(as_user stat -c %U "$home/Quandrel/data/property.dat")" == "$user" ]] || fail "the data belongs to someone else"
as_user test -s "$home/.local/share/quandrel/Local Data/netspec.dat" || fail "the workstation's settings were not written"
# The first start checks the new tables and says so first: answer the message, then the main window opens.
for _ in $(seq 40); do
    window="$(xdotool search --onlyvisible --pid "$main_pid" --name '^Quandrel' 2>/dev/null | head -n 1 || true)"
    if [[ -n "$window" ]]; then
        width="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
        ((width >= 1000)) && break
        shot 2-first-start-message
        close_window "$window" Return
    fi
    sleep 1
done
main_window="$(main_window_of "$main_pid")" || fail "the main program shows no window"
sleep 3
shot 3-main-window
as_root kill -0 "$main_pid" 2>/dev/null || fail "the main program ended"

say "network setup: $(desktop_command quandrel-network-setup)"
# shellcheck disable=SC2046
as_user $(desktop_command quandrel-network-setup) >>"$shots/programs.log" 2>&1 &
pids+=("$!")
net_pid="$(program_pid configuration)" || fail "network setup did not start"
wait_window "$net_pid" "Quandrel Network setup" >/dev/null || fail "network setup shows no window"
shot 4-network-setup
as_root kill "$net_pid"

say "backup: $(desktop_command quandrel-backup)"
# shellcheck disable=SC2046
as_user $(desktop_command quandrel-backup) >>"$shots/programs.log" 2>&1 &
pids+=("$!")
backup_pid="$(program_pid vaultwick)" || fail "backup did not start"
wait_window "$backup_pid" "Backup and Restore" >/dev/null || fail "backup shows no window"
shot 5-backup
as_root kill "$backup_pid"

# The Tasks panel's menu bar: File at its left end, Help after Tools.
menu() {
    xdotool windowfocus --sync "$1"
    xdotool mousemove --window "$1" "$2" 8 click 1
    sleep 0.7
    xdotool key Down Return # the first entry: Exit, Contents
}
# File, Exit asks first; its Yes ends the program.
close_main() {
    menu "$2" 20
    sleep 1
    shot "$3"
    xdotool key Return
    for _ in $(seq 30); do
        as_root kill -0 "$1" 2>/dev/null || return 0
        sleep 0.5
    done
    fail "the main program did not close"
}
close_main "$main_pid" "$main_window" 6-close-question

say "Quandrel again: $(desktop_command quandrel)"
# shellcheck disable=SC2046
as_user $(desktop_command quandrel) >>"$shots/programs.log" 2>&1 &
pids+=("$!")
main_pid="$(program_pid quandrel6)" || fail "Quandrel did not start"
pids+=("$main_pid")
main_window="$(main_window_of "$main_pid")" || fail "the main program shows no window"
sleep 3
shot 7-main-window-again

# Help, Contents asks the desktop to open help/index.html of the user's program folder.
menu "$main_window" 225
guide="$home/.local/share/quandrel/help/index.html"
opened=""
for _ in $(seq 40); do
    opened="$(as_user cat "$home/opened.txt" 2>/dev/null || true)"
    [[ -n "$opened" ]] && break
    sleep 0.5
done
[[ -n "$opened" ]] || fail "Help, Contents asked the desktop to open nothing"
say "Help, Contents opened $opened"
[[ "$opened" == "file://$guide" ]] || fail "Help, Contents opened $opened, not $guide"
as_user grep -q "<title>Quandrel 6 user guide</title>" "$guide" || fail "$guide is not the user guide"
shot 8-contents
close_main "$main_pid" "$main_window" 9-close-again

[[ -f "/usr/share/quandrel/help/index.html" ]] || fail "the user guide is not installed"
as_user test -L "$home/.local/share/quandrel/help" || fail "the user's program folder does not link the guide"
say "passed"
