#!/usr/bin/env python3
"""Vintrel.exe against its floor (floor_win32.exe, a bare window with the same list) under
Wine, interleaved round by round, and the size of the delivered executable.

"Window mapped" runs from the start of the Wine process to the first MapNotify of a
top-level window that the X server reports (watched with xev). One wineserver stays up for
the whole run, so what is measured is the program's own start, not Wine's.
Usage: run_wine.py TESTED-BUILD-DIR DELIVERED-EXE [ROUNDS]
"""
import os, pathlib, shutil, statistics, subprocess, sys, tempfile, time

from mapwatch import MapWatcher

build = pathlib.Path(sys.argv[1]).resolve()
delivered = pathlib.Path(sys.argv[2]).resolve()
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
wine = os.environ.get('VINTREL_WINE', 'wine')


def measure(exe, watcher, log):
    t0 = time.monotonic()
    proc = subprocess.Popen([wine, str(exe)], stdout=log, stderr=log, stdin=subprocess.DEVNULL)
    mapped = watcher.first_since(t0)
    time.sleep(0.5)
    proc.kill()
    proc.wait()
    time.sleep(0.5)
    return mapped


def main():
    folder = pathlib.Path(tempfile.mkdtemp(prefix='vintrel-bench-'))
    shutil.copy(build / 'bin' / 'Vintrel.exe', folder / 'Vintrel.exe')
    (folder / '浏览记录.txt').write_bytes(b'5')
    programs = {'Vintrel': folder / 'Vintrel.exe', 'floor': build / 'bin' / 'floor_win32.exe'}
    times = {name: [] for name in programs}
    watcher = MapWatcher()
    try:
        with open(folder / 'wine.log', 'wb') as log:
            measure(programs['floor'], watcher, log)  # the first start warms Wine's own caches
            for r in range(rounds):
                for name, exe in programs.items():
                    times[name].append(measure(exe, watcher, log))
                print(f'round {r + 1}/{rounds} done', file=sys.stderr)
    finally:
        watcher.close()
        shutil.rmtree(folder, ignore_errors=True)
    ratios = [v / f for v, f in zip(times['Vintrel'], times['floor'])]
    print(f'Vintrel.exe (delivered, {delivered.parent.name}): {delivered.stat().st_size / 1e6:.2f} MB (goal under 2 MB)')
    for name, values in times.items():
        print(f'window mapped, {name}: median {1000 * statistics.median(values):.0f} ms '
              f'({1000 * min(values):.0f}-{1000 * max(values):.0f})')
    print(f'ratio to the floor, round by round: median {statistics.median(ratios):.2f} '
          f'({min(ratios):.2f}-{max(ratios):.2f}) (goal within 1.25)')


main()
