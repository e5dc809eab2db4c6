# Sourced by the Windows script: a Wine prefix of the build's own, made fresh in the build
# folder, with a Chinese locale (every face, "微软雅黑" among them, maps to an installed CJK
# face, and the ANSI code page is 936), one wineserver kept for the whole run and stopped
# at the end, and a virtual display when there is none. VINTREL_WINE names the loader:
# the 64-bit one for 64-bit programs, the usual one (which also starts 32-bit programs).
# Usage: source scripts/wine.sh BUILD-DIR
wine_build=$1
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"

locale_dir=$wine_build/locale
if [ ! -d "$locale_dir/zh_CN.UTF-8" ]; then
    mkdir -p "$locale_dir"
    localedef -i zh_CN -f UTF-8 "$locale_dir/zh_CN.UTF-8"
fi
export LOCPATH=$locale_dir
# This shell itself keeps its locale; only the programs it starts take the new one.
{ export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8; } 2>/dev/null

export VINTREL_WINE=${VINTREL_WINE:-wine}
[ "$VINTREL_WINE" = wine ] || export WINELOADER=$VINTREL_WINE
export WINEPREFIX=$wine_build/wine-prefix
export WINEDEBUG=-all
# No engine for the browser control is packaged: without it the control asks nobody to
# install one. No menu entries or file associations are made for the test programs.
export WINEDLLOVERRIDES="mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
stop_wine() {
    wineserver -k 2>/dev/null || true
    [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap stop_wine EXIT
# The helper processes of the prefix start here, writing into a file, so that none of them
# holds on to the output of a test later.
# Where 32-bit programs run through another command (VINTREL_WINE32), that command makes the
# prefix, so that its 32-bit half is set up too.
"${VINTREL_WINE32:-$VINTREL_WINE}" wineboot -i >"$wine_build/wineboot.log" 2>&1 </dev/null
"$VINTREL_WINE" cmd /c exit >>"$wine_build/wineboot.log" 2>&1 </dev/null
# Wine draws every window's frame and caption itself, as Windows does, rather than leaving them
# to the X server: the program's skin draws them then.
"$VINTREL_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >>"$wine_build/wineboot.log" 2>&1 </dev/null
# Wine's desktop process ends with the last program that has a window, and starting it again
# costs every program a second: a hidden window of the probe keeps it up for the whole run.
if [ -x "$wine_build/bin/probe.exe" ]; then
    "$VINTREL_WINE" "$wine_build/bin/probe.exe" hold >>"$wine_build/wineboot.log" 2>&1 </dev/null &
fi
