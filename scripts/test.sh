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
# The checks of the committed pictures and sounds and of the formatting run no compiled code: once,
# above, is enough.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
    -E '^(interface_pictures|map_pictures|sound_files|sound_files_reproducible|source_format)$'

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

# The save file loader, the command interpreter and the save round trip of played games under libFuzzer,
# about a minute each from the seed corpora (new inputs go to build-fuzz/, never into the repository); a
# crash or a finding fails the run. A feature counts as rare up to 16 hits, not 255: libFuzzer's
# bookkeeping of the rare features took an eighth of every execution, and coverage grows as fast. ASan keeps
# 16 MB of freed blocks in quarantine, not 256, and allocation stacks of 8 frames, not 30: with the defaults
# every allocation landed in cold memory, and the interpreter's target ran at half the rate and the loader's
# at three quarters. A use after free is still caught while the block is among the last 16 MB freed.
echo "== Fuzz the loader, the interpreter and the round trip with ASan + UBSan (build-fuzz/)"
mkdir -p build-fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZUNO_FUZZ=ON -DZUNO_SANITIZE=ON -DZUNO_BUILD_TESTS=OFF \
    >build-fuzz/configure.log 2>&1 || {
    cat build-fuzz/configure.log >&2
    exit 1
}
cmake --build build-fuzz -j "$jobs" --target zuno_fuzz_load zuno_fuzz_command zuno_fuzz_roundtrip
for target in load command roundtrip; do
    rm -rf "build-fuzz/corpus-$target"
    mkdir -p "build-fuzz/corpus-$target"
    dict=()
    if [ -f "fuzz/$target.dict" ]; then
        dict=("-dict=fuzz/$target.dict")
    fi
    ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:malloc_context_size=8" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        timeout 300 "build-fuzz/fuzz/zuno_fuzz_$target" -max_total_time=60 -timeout=30 -rss_limit_mb=2048 \
        -entropic_feature_frequency_threshold=16 \
        -artifact_prefix="build-fuzz/$target-" "${dict[@]}" "build-fuzz/corpus-$target" "tests/fuzz/corpus/$target"
done
