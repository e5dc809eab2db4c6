#!/usr/bin/env bash
# Installs what is missing, builds Vintrel and its tests, and runs every test; the GUI
# tests run on a virtual display when there is none. Then the same for the Windows
# program, cross-built and tested under Wine.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
source "$here/scripts/display.sh"
cd "$build"
status=0
ctest --output-on-failure --timeout 600 "$@" || status=$?
"$here/scripts/windows.sh" || status=$?
exit $status
