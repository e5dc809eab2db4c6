#!/usr/bin/env python3
"""Runs Vintrel and the two floors interleaved (A B C A B C ...) and prints the figures.

F0 is a bare Qt window with the 631 titles; F1 the same window with a Qt WebEngine view
created before it is shown. Times come from the X server's map events (watched with xev)
and from each program's "page loaded" log line; memory from /proc.
Usage: run.py BUILD-DIR [ROUNDS]
"""
import os, pathlib, re, shutil, statistics, subprocess, sys, tempfile, threading, time

from mapwatch import MapWatcher

build = pathlib.Path(sys.argv[1]).resolve()
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
bin_dir = build / 'bin'
CLICKS_PER_ROUND = max(1, 200 // rounds)
SELECTIONS_FOR_MEMORY = 1000
env = dict(os.environ, QT_LOGGING_RULES='vintrel.reading.info=true')


class Program:
    def __init__(self, name, exe, focus_tabs):
        self.name, self.exe, self.focus_tabs = name, exe, focus_tabs
        self.loads = []
        self.lock = threading.Condition()

    def start(self, workdir):
        self.loads = []
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen([str(self.exe)], cwd=workdir, env=env, stderr=subprocess.PIPE, text=True, bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            if 'page loaded' in line:
                with self.lock:
                    self.loads.append(time.monotonic())
                    self.lock.notify_all()

    def wait_loads(self, count, timeout=30):
        deadline = time.monotonic() + timeout
        with self.lock:
            while len(self.loads) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f'{self.name}: no page loaded')
                self.lock.wait(left)
            return self.loads[count - 1]

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def tree(pid):
    pids, todo = [], [pid]
    while todo:
        p = todo.pop()
        pids.append(p)
        try:
            children = pathlib.Path(f'/proc/{p}/task/{p}/children').read_text().split()
        except OSError:
            children = []
        todo += [int(c) for c in children]
    return pids


def pss_mb(pid):
    total = 0
    for p in tree(pid):
        try:
            m = re.search(r'^Pss:\s+(\d+) kB', pathlib.Path(f'/proc/{p}/smaps_rollup').read_text(), re.M)
            total += int(m.group(1)) if m else 0
        except OSError:
            pass
    return total / 1024


def peak_rss_mb(pid):
    m = re.search(r'^VmHWM:\s+(\d+) kB', pathlib.Path(f'/proc/{pid}/status').read_text(), re.M)
    return int(m.group(1)) / 1024


def xdo(*args):
    return subprocess.run(['xdotool', *args], capture_output=True, text=True).stdout.strip()


def focus_list(program):
    window = xdo('search', '--all', '--sync', '--onlyvisible', '--pid', str(program.proc.pid), '--name', '.')
    window = window.split()[0]
    xdo('windowfocus', '--sync', window)
    for _ in range(program.focus_tabs):
        xdo('key', 'Tab')
    return window


def run_round(program, watcher, workdir, measure_memory):
    figures = {}
    program.start(workdir)
    loaded = program.wait_loads(1)
    figures['restored story loaded'] = loaded - program.t0
    time.sleep(1.0)
    maps = watcher.since(program.t0)
    figures['window mapped'] = maps[0] - program.t0 if maps else float('nan')
    figures['map events'] = len(maps)
    if program.name != 'F0':
        figures['tree PSS after start (MB)'] = pss_mb(program.proc.pid)
        focus_list(program)
        clicks = []
        for _ in range(CLICKS_PER_ROUND):
            before = len(program.loads)
            t = time.monotonic()
            xdo('key', 'Down')
            clicks.append(program.wait_loads(before + 1) - t)
            time.sleep(0.05)
        figures['click to story loaded'] = clicks
        if measure_memory:
            for _ in range(SELECTIONS_FOR_MEMORY // 50):
                xdo('key', '--delay', '20', *(['Down'] * 25), *(['Up'] * 25))
            time.sleep(2)
            figures['tree PSS after 1,000 selections (MB)'] = pss_mb(program.proc.pid)
            figures['PSS growth over 1,000 selections (%)'] = 100 * (figures['tree PSS after 1,000 selections (MB)'] / figures['tree PSS after start (MB)'] - 1)
    else:
        figures['tree PSS after start (MB)'] = pss_mb(program.proc.pid)
    figures['peak RSS of the main process (MB)'] = peak_rss_mb(program.proc.pid)
    program.stop()
    return figures


def vintrel_folder():
    folder = pathlib.Path(tempfile.mkdtemp(prefix='vintrel-bench-'))
    for name in ('Vintrel', 'vintrel-webengine.so'):
        os.link(bin_dir / name, folder / name)
    (folder / 'txt').symlink_to(bin_dir / 'txt')
    (folder / '浏览记录.txt').write_text('5')
    return folder


def main():
    folder = vintrel_folder()
    programs = [Program('Vintrel', folder / 'Vintrel', 3), Program('F0', bin_dir / 'floor_bare', 0),
                Program('F1', bin_dir / 'floor_webengine', 0)]
    watcher = MapWatcher()
    results = {p.name: [] for p in programs}
    try:
        for r in range(rounds):
            for p in programs:
                # The floors show no story from a file of their own: F0 never loads a page.
                if p.name == 'F0':
                    p.start(bin_dir)
                    time.sleep(1.5)
                    maps = watcher.since(p.t0)
                    results['F0'].append({'window mapped': maps[0] - p.t0 if maps else float('nan'),
                                          'map events': len(maps),
                                          'tree PSS after start (MB)': pss_mb(p.proc.pid),
                                          'peak RSS of the main process (MB)': peak_rss_mb(p.proc.pid)})
                    p.stop()
                else:
                    results[p.name].append(run_round(p, watcher, folder if p.name == 'Vintrel' else bin_dir, r == rounds - 1))
                time.sleep(0.5)
            print(f'round {r + 1}/{rounds} done', file=sys.stderr)
    finally:
        watcher.close()
        shutil.rmtree(folder, ignore_errors=True)
    report(results)


def summary(values):
    values = [v for v in values if v == v]
    return statistics.median(values), min(values), max(values)


def fmt(figure, values, scale=1.0, unit=''):
    med, lo, hi = summary([v * scale for v in values])
    return f'{med:.1f}{unit} ({lo:.1f}–{hi:.1f})'


def report(results):
    lines = ['| figure | Vintrel | F0 | F1 | ratio (per round) |', '|---|---|---|---|---|']

    def row(figure, scale, unit, floor):
        cells = []
        for name in ('Vintrel', 'F0', 'F1'):
            vals = [r[figure] for r in results[name] if figure in r]
            flat = [v for x in vals for v in (x if isinstance(x, list) else [x])]
            cells.append(fmt(figure, flat, scale, unit) if flat else '–')
        ratio = '–'
        if floor:
            per_round = []
            for mine, theirs in zip(results['Vintrel'], results[floor]):
                a, b = mine.get(figure), theirs.get(figure)
                if a is None or b is None:
                    continue
                a = statistics.median(a) if isinstance(a, list) else a
                b = statistics.median(b) if isinstance(b, list) else b
                per_round.append(a / b)
            if per_round:
                med, lo, hi = summary(per_round)
                ratio = f'{med:.2f} × {floor} ({lo:.2f}–{hi:.2f})'
        lines.append(f'| {figure} | ' + ' | '.join(cells) + f' | {ratio} |')

    row('window mapped', 1000, ' ms', 'F0')
    row('map events', 1, '', None)
    row('restored story loaded', 1000, ' ms', 'F1')
    row('click to story loaded', 1000, ' ms', 'F1')
    row('tree PSS after start (MB)', 1, '', 'F1')
    row('peak RSS of the main process (MB)', 1, '', 'F1')
    row('tree PSS after 1,000 selections (MB)', 1, '', 'F1')
    row('PSS growth over 1,000 selections (%)', 1, '', None)
    text = '\n'.join(lines)
    print(text)
    (build / 'bench-results.md').write_text(text + '\n')


if __name__ == '__main__':
    main()
