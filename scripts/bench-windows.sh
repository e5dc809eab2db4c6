#!/usr/bin/env bash
# Builds the Windows program with its floor and measures both under Wine, interleaved:
# the size of the delivered Vintrel.exe and the start to the window on screen.
# Usage: scripts/bench-windows.sh [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build-windows
if [ ! -f "$build/Vintrel/Vintrel.exe" ]; then
    echo "Run scripts/windows.sh first: it builds the delivered Vintrel.exe whose size is measured here." >&2
    exit 1
fi
tested=$build
processor=i686
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    # No 32-bit programs on this system: the 64-bit build of the same sources is measured.
    tested=$build/x64
    processor=x86_64
    export VINTREL_WINE=/usr/lib/wine/wine64
fi
cmake -S "$here" -B "$tested" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_BENCH=ON \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-$processor.cmake" >/dev/null
cmake --build "$tested"
source "$here/scripts/wine.sh" "$tested"
python3 "$here/bench/run_wine.py" "$tested" "$build/Vintrel/Vintrel.exe" "${1:-10}"
