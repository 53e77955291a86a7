#!/usr/bin/env bash
# Fuzzes the feed reader and the price texts under the address and undefined-behaviour sanitizers:
#   tests/data_exchange/fuzz/run.sh [SECONDS]
# Inputs that fail are left in build/feed-fuzz as crash-* files; keep them as test cases.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
fuzz_harness feed-fuzz "${1:-180}" feed_fuzz \
    data_exchange/feeds/feed_reading.cpp data_exchange/feeds/feed_text.cpp platform/base/text.cpp
