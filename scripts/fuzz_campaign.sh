#!/usr/bin/env bash
# A long fuzz campaign of one target:
#   scripts/fuzz_campaign.sh <load|command|roundtrip> <executions> [processes] [seconds] [address|undefined]
# Runs <processes> fuzzers (default 1) side by side from the committed corpus until together they have made
# <executions> executions (or until [seconds] have passed), then minimises the committed corpus with what they found (-merge=1: the fewest
# inputs that cover as much as all of them). Logs, new inputs and findings (crash-*, leak-*, timeout-*)
# go to build-fuzz/campaign-<target>/; the last lines print the totals for the README.
# The fuzzers run under ASan + UBSan with leak checks ("address", the default) or under UBSan alone
# ("undefined": two to two and a half times as many executions a second, in build-fuzz-undefined-<target>/);
# then every input that the runs kept is replayed under ASan + UBSan with leak checks. The merge runs under
# ASan + UBSan either way.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:?target: load, command or roundtrip}"
executions="${2:?number of executions}"
processes="${3:-1}"
seconds="${4:-0}"
sanitizers="${5:-address}"
case "$target" in
load | command | roundtrip) ;;
*)
    echo "unknown target '$target': load, command or roundtrip" >&2
    exit 2
    ;;
esac
case "$sanitizers" in
address | undefined) ;;
*)
    echo "unknown sanitizers '$sanitizers': address (ASan + UBSan) or undefined (UBSan alone)" >&2
    exit 2
    ;;
esac

# configure_and_build <directory> <cmake options...>
configure_and_build() {
    local dir="$1"
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DZUNO_FUZZ=ON -DZUNO_BUILD_TESTS=OFF "$@" \
        >"$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log" >&2
        exit 1
    }
    cmake --build "$dir" -j "${ZUNO_JOBS:-2}" --target "zuno_fuzz_$target"
}

configure_and_build build-fuzz -DZUNO_SANITIZE=ON
merger="build-fuzz/fuzz/zuno_fuzz_$target"
fuzzer="$merger"
if [ "$sanitizers" = undefined ]; then
    # UBSan's runtime cannot be linked beside LSan's, so these runs check no leaks; the replay below does.
    # One build for each target: only the loader's input is a save file, so only its build traces the
    # comparisons of the save file's reader.
    trace_saves=OFF
    if [ "$target" = load ]; then
        trace_saves=ON
    fi
    configure_and_build "build-fuzz-undefined-$target" -DZUNO_SANITIZE=OFF -DZUNO_FUZZ_TRACE_SAVES=$trace_saves \
        "-DCMAKE_CXX_FLAGS=-fsanitize=undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=undefined
    fuzzer="build-fuzz-undefined-$target/fuzz/zuno_fuzz_$target"
fi
work="build-fuzz/campaign-$target"
mkdir -p "$work/found"
dict=()
if [ -f "fuzz/$target.dict" ]; then
    dict=("-dict=fuzz/$target.dict")
fi
# ASan's quarantine of freed blocks at 16 MB (default 256) and allocation stacks of 8 frames (default 30):
# with the default quarantine every allocation landed in cold memory, and the interpreter ran at half the rate
# (see scripts/test.sh). A use after free is still caught while the block is among the last 16 MB freed.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:malloc_context_size=8"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each process makes its share; they share the directory of new inputs and read each other's finds. A
# feature counts as rare up to 16 hits, not 255 (see scripts/test.sh).
share=$(((executions + processes - 1) / processes))
stamp=$(date +%s)
touch "$work/started-$stamp"
pids=()
for ((p = 0; p < processes; ++p)); do
    "$fuzzer" -runs="$share" -max_total_time="$seconds" -seed=$((stamp + p)) -timeout=30 -rss_limit_mb=2048 -reload=60 \
        -entropic_feature_frequency_threshold=16 \
        -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" "$work/found" "tests/fuzz/corpus/$target" \
        >"$work/run-$stamp-$p.log" 2>&1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done

total=0
for ((p = 0; p < processes; ++p)); do
    log="$work/run-$stamp-$p.log"
    made=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    total=$((total + ${made:-0}))
    echo "process $p ($sanitizers): ${made:-?} executions; $(grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/^#[0-9]* *//')"
done
echo "$target: $total executions in all, $(($(date +%s) - stamp)) s"
findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
    -newer "$work/started-$stamp" -print)
if [ -n "$findings" ]; then
    echo "findings (see $work/run-$stamp-*.log):" >&2
    echo "$findings" >&2
    exit 1
fi
if [ "$failed" -ne 0 ]; then
    echo "a fuzzer stopped early without a finding (interrupted?): see $work/run-$stamp-*.log" >&2
fi

if [ "$sanitizers" = undefined ]; then
    # The runs' new inputs once more under ASan + UBSan, with the leak check at the end (a merge would only
    # skip an input that fails).
    replay="$work/replay-$stamp"
    mkdir -p "$replay"
    find "$work/found" -type f -newer "$work/started-$stamp" -exec cp {} "$replay/" \;
    if ! "$merger" -runs=0 -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/" "$replay" \
        >"$work/replay-$stamp.log" 2>&1; then
        echo "replayed under ASan + UBSan, an input fails: see $work/replay-$stamp.log" >&2
        exit 1
    fi
    echo "replayed under ASan + UBSan: $(ls "$replay" | wc -l) new inputs, no report"
    rm -rf "$replay"
fi

rm -rf "$work/merged"
mkdir -p "$work/merged"
"$merger" -merge=1 -timeout=30 -rss_limit_mb=2048 "$work/merged" "tests/fuzz/corpus/$target" "$work/found" \
    >"$work/merge-$stamp.log" 2>&1
echo "minimised corpus: $(ls "$work/merged" | wc -l) inputs in $work/merged ($(grep -E 'MERGE-OUTER: [0-9]+ new files' "$work/merge-$stamp.log" | tail -1))"
