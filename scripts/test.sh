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
# The checks of the committed pictures and sounds run no compiled code: once, above, is enough.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
    -E '^(interface_pictures|map_pictures|sound_files|sound_files_reproducible)$'

# Only the tests that share data with SDL_mixer's audio thread: a short run, but one that races.
echo "== Audio thread tests with ThreadSanitizer (build-tsan/)"
mkdir -p build-tsan
cmake -S . -B build-tsan -DCMAKE_CXX_COMPILER=clang++ -DZUNO_TSAN=ON >build-tsan/configure.log 2>&1 || {
    cat build-tsan/configure.log >&2
    exit 1
}
cmake --build build-tsan -j "$jobs" --target zuno_sdlaudio_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan -R '^(SDLAudioManagerTest|NoAudioDevice)\.' --output-on-failure
