#!/usr/bin/env bash
# Fuzzes the KVX ownership file's reading and record preparation under the address and undefined-behaviour
# sanitizers:
#   tests/data_exchange/fuzz/run_kvx_ownership.sh [SECONDS]
# Inputs that fail are left in build/kvx-ownership-fuzz as crash-* files; keep them as test cases.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
fuzz_harness kvx-ownership-fuzz "${1:-180}" kvx_ownership_fuzz data_exchange/kvx/ownership_record.cpp \
    data_exchange/feeds/feed_reading.cpp data_exchange/feeds/feed_text.cpp data_exchange/feeds/record_fields.cpp \
    platform/base/text.cpp platform/base/value.cpp platform/base/money.cpp
