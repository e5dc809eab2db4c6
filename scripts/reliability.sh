#!/usr/bin/env bash
# The long reliability runs kept out of the ordinary test suite: 200 kills during bursts
# of selections, then 10,000 selections through the real window with its memory watched.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
source "$here/scripts/display.sh"
# Qt Test stops a test function after five minutes unless told otherwise.
VINTREL_KILLS=200 QTEST_FUNCTION_TIMEOUT=3600000 "$build/bin/tst_faults" killedWhileSelecting_alwaysLeavesACompletePosition
python3 "$here/bench/longrun.py" "$build"
