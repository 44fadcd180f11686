#!/usr/bin/env python3
"""Renderer memory of heavy windows on the staircase against the same windows covered by
one maximised over all, then on the staircase again, each measured soon (2 s) and after
the engine has settled; then tab clicks on the staircase, to see that covered windows
come back at once.

    covered_windows.py BUILD_DIR [WINDOWS [SETTLE_SECONDS [RUNS]]]

Started by run-covered-bench.sh, which gives it a display with a window manager; serves
its pages itself on 127.0.0.1, as run_bench.py does."""

import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

import run_bench

SOON = 2


def is_renderer(pid):
    try:
        with open('/proc/%d/cmdline' % pid, 'rb') as f:
            return b'--type=renderer' in f.read()
    except OSError:
        return False


def renderer_pss_mb(pid):
    """(all, anonymous, shared memory) PSS of the renderers in MiB, and how many there are.
    Mapped files are left out of the parts: their share depends on every other process
    on the machine that maps the same libraries."""
    parts = {'all': 0, 'anon': 0, 'shm': 0}
    renderers = [p for p in run_bench.descendants(pid) if is_renderer(p)]
    for p in renderers:
        name = ''
        try:
            with open('/proc/%d/smaps' % p) as f:
                for line in f:
                    if re.match(r'^[0-9a-f]+-[0-9a-f]+ ', line):
                        fields = line.split(None, 5)
                        name = fields[5].strip() if len(fields) > 5 else ''
                    elif line.startswith('Pss:'):
                        kb = int(line.split()[1])
                        parts['all'] += kb
                        if name.startswith('/dev/shm') or name.startswith('/memfd:'):
                            parts['shm'] += kb
                        elif not name.startswith('/'):
                            parts['anon'] += kb
        except OSError:
            pass
    return {k: v / 1024.0 for k, v in parts.items()}, len(renderers)


def command(process, line, program, last='DONE'):
    process.stdin.write(line + '\n')
    process.stdin.flush()
    return run_bench.read_until(process, last, [program])


def one_run(build, url, count, settle):
    lumo_bench = os.path.join(build, 'bench', 'lumo_bench')
    rows = []
    with tempfile.TemporaryDirectory(prefix='lumo-bench-') as home:
        env = run_bench.environment(home, url, os.environ.get('LUMO_BENCH_LUMO_FLAGS', ''))
        process = subprocess.Popen([lumo_bench, url, str(count)], env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                   start_new_session=True)
        try:
            covered = int(run_bench.read_until(process, 'READY', [lumo_bench]).get('covered', '0'))
            for step in ('staircase', 'cover', 'uncover'):
                if step != 'staircase':
                    covered = int(command(process, step, lumo_bench)['covered'])
                began = time.monotonic()
                for wait in (SOON, settle):
                    time.sleep(max(0.0, began + wait - time.monotonic()))
                    rows.append(('%s %gs' % (step, wait), covered) + renderer_pss_mb(process.pid))
            click = float(command(process, 'clicks', lumo_bench)['tab_click_ms'])
            return rows, click
        finally:
            run_bench.stop(process)


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    settle = float(sys.argv[3]) if len(sys.argv) > 3 else 75
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), run_bench.Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = 'http://127.0.0.1:%d/heavy.html' % server.server_address[1]
    figures, clicks = {}, []
    for run in range(runs):
        rows, click = one_run(build, url, count, settle)
        for state, covered, parts, renderers in rows:
            print('run %d: %-15s covered=%-3d renderers=%-3d PSS %5.0f MiB (anonymous %5.0f, shared memory %3.0f)'
                  % (run + 1, state, covered, renderers, parts['all'], parts['anon'], parts['shm']), flush=True)
            figures.setdefault(state, []).append(parts)
        print('run %d: tab click to drawn %.0f ms' % (run + 1, click), flush=True)
        clicks.append(click)
    print('%d heavy windows: renderer PSS MiB min/median/max (anonymous part)' % count)
    for state, values in figures.items():
        print('%-16s %s   (%s)' % (state, run_bench.summary([v['all'] for v in values]),
                                   run_bench.summary([v['anon'] for v in values]).strip()))
    print('%-16s %s' % ('tab click, ms', run_bench.summary(clicks)))
    server.shutdown()
    return 0


if __name__ == '__main__':
    sys.exit(main())
