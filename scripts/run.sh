#!/usr/bin/env bash
# Sets everything up, builds and starts Gridvane. Options are passed on to
# the program, e.g. ./scripts/run.sh /lang:de
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/gridvane "$@"
