#!/usr/bin/env bash
# Fuzzes the KVX ownership file's reading and record preparation under the address and undefined-behaviour
# sanitizers:
#   tests/data_exchange/fuzz/run_kvx_ownership.sh [SECONDS]
# Inputs that fail are left in build/kvx-ownership-fuzz as crash-* files; keep them as test cases.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$root/build/kvx-ownership-fuzz"
mkdir -p "$out/corpus"
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
    -DQUANDREL_LIBFUZZER -DQT_NO_KEYWORDS -DQT_USE_QSTRINGBUILDER -DQT_NO_CAST_FROM_BYTEARRAY -I"$root/src" $(pkg-config --cflags Qt6Core) \
    "$here/kvx_ownership_fuzz.cpp" "$root/src/data_exchange/kvx/ownership_record.cpp" \
    "$root/src/data_exchange/feeds/feed_reading.cpp" "$root/src/data_exchange/feeds/feed_text.cpp" \
    "$root/src/data_exchange/feeds/record_fields.cpp" "$root/src/platform/base/text.cpp" \
    "$root/src/platform/base/value.cpp" "$root/src/platform/base/money.cpp" \
    $(pkg-config --libs Qt6Core) -o "$out/kvx_ownership_fuzz"
cd "$out"
./kvx_ownership_fuzz -max_total_time="${1:-180}" -max_len=4096 corpus
