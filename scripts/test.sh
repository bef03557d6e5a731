#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
#
# Root reads and writes past file permissions, so the tests of permission
# errors skip themselves when run as root. Run as root, this script therefore
# runs every test that skipped once more as the user nobody, who needs to be
# able to read the build folder. The whole suite's summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
build=${BUILD_DIR:-build}
export CTEST_OUTPUT_ON_FAILURE=1

log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir "$build" -j "$(nproc)" --no-tests=error | tee "$log"

[ "$(id -u)" -eq 0 ] || exit 0
skipped=$(sed -n 's/^[[:space:]]*\([0-9]\+\) - .* (Skipped)$/\1/p' "$log" | paste -sd, -)
[ -n "$skipped" ] || exit 0

as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if ! "${as_nobody[@]}" test -r "$build/CTestTestfile.cmake"; then
  echo "test.sh: the user nobody cannot read $build/CTestTestfile.cmake, so the tests that" \
    "skipped as root stay skipped; build in a folder that everyone may read to run them"
  exit 0
fi

echo "== the tests that skipped as root, as the user nobody"
# ctest writes its logs into Testing/; nobody gets it for this run only.
owner=$(stat -c %u:%g "$build/Testing")
home=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$home"; chown -R "$owner" "$build/Testing"' EXIT
chown nobody:nogroup "$home" "$build/Testing" "$build/Testing/Temporary"
"${as_nobody[@]}" env HOME="$home" ctest --test-dir "$build" -j "$(nproc)" -I "0,0,0,$skipped"

echo "== the whole suite"
sed -n '/tests passed/,$p' "$log"
