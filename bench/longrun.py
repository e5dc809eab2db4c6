#!/usr/bin/env python3
"""A long run: 10,000 selections through the real window. Fails if the program dies or if
the process tree's PSS grows by 5 % or more after the first 1,000 selections.
Usage: longrun.py BUILD-DIR [SELECTIONS]"""
import shutil, sys, time

sys.argv = sys.argv[:2]
import run  # noqa: E402  (the benchmark driver's helpers: program folder, xdotool, /proc)

selections = 10000
folder = run.vintrel_folder()
program = run.Program('Vintrel', folder / 'Vintrel', 3)
program.start(folder)
program.wait_loads(1)
run.focus_list(program)


def select(count):
    # Down and up again over 25 rows, so that every key press selects another title.
    for _ in range(count // 50):
        run.xdo('key', '--delay', '15', *(['Down'] * 25), *(['Up'] * 25))
        if program.proc.poll() is not None:
            sys.exit(f'Vintrel ended during the run (exit code {program.proc.returncode})')


try:
    select(1000)
    time.sleep(2)
    baseline = run.pss_mb(program.proc.pid)
    select(selections - 1000)
    time.sleep(2)
    final = run.pss_mb(program.proc.pid)
    growth = 100 * (final / baseline - 1)
    print(f'{selections} selections, {len(program.loads)} pages loaded; tree PSS after 1,000: {baseline:.1f} MB, '
          f'after {selections}: {final:.1f} MB, growth {growth:+.1f} %')
    alive = program.proc.poll() is None
finally:
    program.stop()
    shutil.rmtree(folder, ignore_errors=True)
sys.exit(0 if alive and growth < 5 else 1)
