#!/usr/bin/env bash
# Installs what is missing (Debian 12 or Ubuntu), then configures and builds Vintrel.
# Usage: scripts/setup.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}

# Besides the build: Xvfb, xdotool, xprop and xdpyinfo drive the real window in the tests;
# windres compiles the Windows resources and preprocesses them with mingw's gcc; rsvg-convert,
# desktop-file-validate and appstreamcli check the icon and the desktop files; the GTK theme
# plugin gives the window a dark desktop's palette; the Qt translations put the browser
# engine's menus in Chinese (its error pages come with the engine itself).
packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-webengine-dev qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n libgl-dev libxkbcommon-dev
          fonts-noto-cjk qt6-gtk-platformtheme xvfb xdotool x11-utils imagemagick
          clang libclang-rt-dev libbenchmark-dev
          python3 binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix librsvg2-bin desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
