#!/usr/bin/env bash
# Builds the plug-in in Release, installs the VST3 and LV2 into this user's plug-in
# folders and the factory preset into the preset folder, then renders a short demo
# through the installed VST3 and prints the WAV file's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" > /dev/null

"$build/tools/morvane_render" "$HOME/.vst3/TarrowindMorvane2.vst3" "$PWD/morvane-demo.wav"
