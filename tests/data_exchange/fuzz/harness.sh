# The build and run that the fuzzing scripts of this folder share, sourced by each of them:
#   fuzz_harness OUT SECONDS HARNESS SOURCE...
# builds HARNESS.cpp of this folder with the sources (paths below src/) under libFuzzer and the address and
# undefined-behaviour sanitizers into build/OUT, and runs it there for SECONDS on its corpus.
fuzz_harness() {
    local out_name="$1" seconds="$2" harness="$3"
    shift 3
    local here root out sources=()
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    root="$(cd "$here/../../.." && pwd)"
    out="$root/build/$out_name"
    for s in "$@"; do sources+=("$root/src/$s"); done
    mkdir -p "$out/corpus"
    # shellcheck disable=SC2046
    clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
        -DQUANDREL_LIBFUZZER -DQT_NO_KEYWORDS -DQT_USE_QSTRINGBUILDER -DQT_NO_CAST_FROM_BYTEARRAY -I"$root/src" \
        $(pkg-config --cflags Qt6Core) "$here/$harness.cpp" "${sources[@]}" $(pkg-config --libs Qt6Core) \
        -o "$out/$harness"
    cd "$out"
    "./$harness" -max_total_time="$seconds" -max_len=4096 corpus
}
