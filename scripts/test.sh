#!/usr/bin/env bash
# Installs what is missing, builds Vintrel and its tests, and runs every test; the GUI
# tests run on a virtual display when there is none.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
source "$here/scripts/display.sh"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
