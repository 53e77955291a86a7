#!/usr/bin/env bash
# Lays out a program folder as an installation does: the programs and the web module, versionnumber.txt, the user
# guide, an empty Local Data, and the starting data root with the letters and report documents that the build makes.
#
#   tools/program_folder.sh DIR BINDIR
#
# ./dev run, sample and demo use it, and so do the tests that run the programs as processes.
set -euo pipefail

[[ $# -eq 2 ]] || { echo "usage: tools/program_folder.sh DIR BINDIR" >&2; exit 2; }
dir="$1"
bin="$2"
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

mkdir -p "$dir/Local Data" "$dir/resources"
# Copies, not links: a program finds its folder, and the others, beside its own executable.
for p in quandrel6 brevenor configuration repair vaultwick quandrel_webview.so; do
    [[ -f "$bin/$p" ]] && cp -f "$bin/$p" "$dir/$p.new" && mv -f "$dir/$p.new" "$dir/$p"
done
cp -f "$source/resources/versionnumber.txt" "$dir/versionnumber.txt"
rm -rf "$dir/resources/dataroot"
cp -r "$source/resources/dataroot" "$dir/resources/dataroot"
# The letters and report documents that the build makes from resources/templates.
[[ -d "$bin/../templates" ]] && cp -r "$bin/../templates/." "$dir/resources/dataroot/"
cp -f "$source/resources/services.ini" "$dir/resources/services.ini"
cp -f "$source/resources/plans.txt" "$dir/resources/plans.txt"
# The user guide that Help, Contents opens.
rm -rf "$dir/help"
cp -r "$source/resources/help" "$dir/help"
