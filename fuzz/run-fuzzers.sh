#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer
# over JUCE and the plug-in's code alike) and runs both side by side.
#
#   fuzz/run-fuzzers.sh [seconds per fuzzer, default 600] [build folder, default build/fuzz]
#
# Each fuzzer grows a working corpus in the build folder, seeded from fuzz/corpus; a
# finding stops it and leaves a crash-* file beside its log. Needs the Debian packages
# clang, libclang-rt-14-dev and, for the preset fuzzer's warning box, xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
build=$(realpath -m "${2:-build/fuzz}")
seeds=$PWD/fuzz/corpus
dictionary=$PWD/fuzz/xml.dict
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DMORVANE_BUILD_FUZZERS=ON -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_PLUGIN=OFF \
    -DMORVANE_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target morvane_state_fuzzer morvane_preset_file_fuzzer

# run FUZZER SEEDS OPTIONS [LAUNCHER...]: the fuzzer's run folder holds its corpus, log
# and findings.
run() {
    local fuzzer=$1 seedFolder=$2 options=$3
    shift 3
    local work=$build/fuzz-runs/$fuzzer
    mkdir -p "$work/corpus"
    cd "$work"
    # shellcheck disable=SC2086
    "$@" "$build/fuzz/$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -dict="$dictionary" $options corpus "$seeds/$seedFolder" > log.txt 2>&1
}

run morvane_state_fuzzer state "" & state=$!
# The warning boxes fill the framework's font and image caches, so nearly every input
# looks like a leak and each leak check scans the whole heap: without them it runs
# several times faster.
run morvane_preset_file_fuzzer preset "-detect_leaks=0" xvfb-run -a & preset=$!

status=0
wait "$state" || status=1
wait "$preset" || status=1
for fuzzer in morvane_state_fuzzer morvane_preset_file_fuzzer; do
    echo "== $fuzzer"
    grep -E "DONE|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written" "$build/fuzz-runs/$fuzzer/log.txt" || true
done
exit $status
