#!/usr/bin/env bash
# Installs the Debian packages the build needs; with --tests also those the test
# suite needs. Runs as root on a fresh Debian 12 machine.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
    libpng-dev libjpeg-dev zlib1g-dev
    fonts-opendin
)

if [[ "${1:-}" == "--tests" ]]; then
    # libxcomposite-dev: the hosted editor tests picture the host's window from the X server.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth lilv-utils clang libclang-rt-14-dev
               libxcomposite-dev)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if (( ${#missing[@]} )); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
