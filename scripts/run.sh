#!/usr/bin/env bash
# Installs what is missing, builds and starts Vintrel. Without a display it runs on a
# virtual one, saves a screenshot once the window is up, says where, and ends it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
source "$here/scripts/display.sh"

if [ "$virtual_display" -eq 0 ]; then
    exec "$build/bin/Vintrel"
fi
"$build/bin/Vintrel" &
pid=$!
xdotool search --sync --onlyvisible --name '^Vintrel' >/dev/null
sleep 3   # the story view comes up after the window
shot=$build/vintrel-screenshot.png
import -window root "$shot"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "No display here: Vintrel ran on a virtual one. Screenshot: $shot"
