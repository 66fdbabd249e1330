#!/usr/bin/env bash
# Configures and builds Tornaly into build/ (Ninja, ccache when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_type=${TORNALY_BUILD_TYPE:-Release}
# The compiler cache's settings are the build folder's own (top CMakeLists.txt).
cmake -G Ninja -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
# TORNALY_BUILD_TARGET=tornaly builds the program alone (scripts/run.sh).
target=()
if [ -n "${TORNALY_BUILD_TARGET:-}" ]; then target=(--target "$TORNALY_BUILD_TARGET"); fi
cmake --build "$root/build" "${target[@]}" -- -j"${TORNALY_JOBS:-$(nproc)}"
