#!/usr/bin/env bash
# Configures (once) a developer build of Gridvane, the test suite and the
# benchmarks included, and builds it into build/, or into the folder given as
# BUILD_DIR; extra CMake options may follow on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DGRIDVANE_DEVELOPER=ON "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$build" "$@"
fi
cmake --build "$build"
