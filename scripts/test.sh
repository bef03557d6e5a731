#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
export CTEST_OUTPUT_ON_FAILURE=1
ctest --test-dir "${BUILD_DIR:-build}" -j "$(nproc)"
