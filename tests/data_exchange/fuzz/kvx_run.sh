#!/usr/bin/env bash
# Fuzzes the KVX listing records under the address and undefined-behaviour sanitizers:
#   tests/data_exchange/fuzz/kvx_run.sh [SECONDS]
# Inputs that fail are left in build/kvx-fuzz as crash-* files; keep them as test cases.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
fuzz_harness kvx-fuzz "${1:-180}" kvx_fuzz data_exchange/kvx/listing_record.cpp \
    data_exchange/feeds/feed_reading.cpp data_exchange/feeds/feed_text.cpp platform/base/text.cpp
