#!/usr/bin/env bash
# Installs what is missing, builds Dorvane (Release) into build/ and starts it.
# Usage: ./run.sh [FILE]    without FILE the bundled sample pattern is opened.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages build

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
cmake --build build

sample="$PWD/build/samples/illite-smectite_EG.uxd"
if [ $# -eq 0 ]; then set -- "$sample"; fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)."
    out="$PWD/build/chart.png"
    if ./build/dorvane --export "$out" "$@"; then
        echo "The chart was rendered to $out"
    fi
    exit 0
fi
exec ./build/dorvane "$@"
