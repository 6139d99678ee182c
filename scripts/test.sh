#!/usr/bin/env bash
# Sets everything up, builds and runs every test; then once more in an AddressSanitizer +
# UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${ZUNO_JOBS:-2}"
bash scripts/setup.sh

echo "== Build and test (build/)"
bash scripts/build.sh build -DZUNO_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Build and test with ASan + UBSan (build-sanitize/)"
bash scripts/build.sh build-sanitize -DZUNO_SANITIZE=ON
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
