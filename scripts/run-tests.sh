#!/usr/bin/env bash
# Builds everything the tests need and runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh --tests

build=build/tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_TSAN_TESTS=ON > /dev/null
cmake --build "$build" --parallel "$(nproc)"

# Editor and hosting tests need a display; the whole run shares one virtual server.
# It must not reset when its last client leaves: a program connecting in that moment
# is refused or cut off.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
