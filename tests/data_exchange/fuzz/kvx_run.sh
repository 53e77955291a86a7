#!/usr/bin/env bash
# Fuzzes the KVX listing records under the address and undefined-behaviour sanitizers:
#   tests/data_exchange/fuzz/kvx_run.sh [SECONDS]
# Inputs that fail are left in build/kvx-fuzz as crash-* files; keep them as test cases.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$root/build/kvx-fuzz"
mkdir -p "$out/corpus"
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
    -DQUANDREL_LIBFUZZER -DQT_NO_KEYWORDS -DQT_USE_QSTRINGBUILDER -DQT_NO_CAST_FROM_BYTEARRAY -I"$root/src" $(pkg-config --cflags Qt6Core) \
    "$here/kvx_fuzz.cpp" "$root/src/data_exchange/kvx/listing_record.cpp" \
    "$root/src/data_exchange/feeds/feed_reading.cpp" "$root/src/data_exchange/feeds/feed_text.cpp" \
    "$root/src/platform/base/text.cpp" \
    $(pkg-config --libs Qt6Core) -o "$out/kvx_fuzz"
cd "$out"
./kvx_fuzz -max_total_time="${1:-180}" -max_len=4096 corpus
