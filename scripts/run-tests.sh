#!/usr/bin/env bash
# Runs every test layer headless: the store's fuzzers for their short fixed budget, then
# CTest under a private X display (Xvfb), so that CTest's summary closes the output.
# Exits non-zero when anything fails.
set -euo pipefail
build_dir=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)

jobs=$(nproc)
(( jobs > 4 )) && jobs=4

status=0
"$here/scripts/run-fuzz.sh" "$here/build-fuzz" || status=$?

# Tests start their own D-Bus session where they need one; they never see the user's.
env -u DBUS_SESSION_BUS_ADDRESS xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" || status=$?
exit $status
