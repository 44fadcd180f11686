#!/usr/bin/env python3
"""Whole-process figures for Lumo against a minimal multi-document program on the same
engine. Started by run-bench.sh; serves its pages itself on 127.0.0.1."""

import http.server
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

WINDOWS = 30
TIMEOUT = 120

LIGHT = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>Light</title></head>
<body><h1>Light page</h1><p>A few words.</p>
<script>onload = function() { fetch('/beacon', {cache: 'no-store'}); };</script></body></html>"""


def heavy_page():
    rows = []
    for i in range(3000):
        rows.append('<tr><td>%d</td><td class="n">row %d</td><td><a href="#r%d">link</a></td>'
                    '<td><span>cell</span> <b>%d</b></td></tr>' % (i, i, i, i * 7))
    return ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Heavy</title>'
            '<style>td{border:1px solid #ccc;padding:2px}.n{color:#333}</style></head><body>'
            '<table>%s</table><script>onload = function() { fetch("/beacon", {cache: "no-store"}); };'
            '</script></body></html>' % ''.join(rows)).encode()


PAGES = {'/light.html': LIGHT, '/heavy.html': heavy_page()}
beacon = threading.Event()
beacon_time = [0.0]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split('?')[0]
        if path == '/beacon':
            beacon_time[0] = time.monotonic()
            beacon.set()
            body, kind = b'ok', 'text/plain'
        elif path in PAGES:
            body, kind = PAGES[path], 'text/html; charset=utf-8'
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-store')
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def environment(home, start_url, extra_flags=''):
    env = dict(os.environ)
    for name in ('HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_CACHE_HOME'):
        env[name] = os.path.join(home, name)
        os.makedirs(env[name], exist_ok=True)
    env.pop('QTWEBENGINE_CHROMIUM_FLAGS', None)
    flags = extra_flags.split()
    if os.geteuid() == 0:
        # The engine does not start as root with its sandbox; Lumo adds this itself, the
        # minimal program needs it given.
        flags.append('--no-sandbox')
    if flags:
        env['QTWEBENGINE_CHROMIUM_FLAGS'] = ' '.join(flags)
    store = os.path.join(env['XDG_CONFIG_HOME'], 'lumo')
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(store, 'HKEY_CURRENT_USER.reg'), 'w') as f:
        f.write('Windows Registry Editor Version 5.00\n\n'
                '[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Lumo\\Settings]\n'
                '"StartAddress"="%s"\n' % start_url)
    return env


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % entry) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def pss_mb(pid):
    total = 0
    for p in descendants(pid):
        try:
            with open('/proc/%d/smaps_rollup' % p) as f:
                for line in f:
                    if line.startswith('Pss:'):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024.0


def stop(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def cold_start(command, url, extra_flags=''):
    with tempfile.TemporaryDirectory(prefix='lumo-bench-') as home:
        env = environment(home, url, extra_flags)
        beacon.clear()
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            if not beacon.wait(TIMEOUT):
                raise RuntimeError('%s: the page never reported its load event' % command[0])
            return (beacon_time[0] - started) * 1000.0
        finally:
            stop(process)


def many_windows(command, url, extra_flags=''):
    with tempfile.TemporaryDirectory(prefix='lumo-bench-') as home:
        env = environment(home, url, extra_flags)
        process = subprocess.Popen(command + [url, str(WINDOWS)], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        try:
            elapsed = None
            deadline = time.monotonic() + TIMEOUT
            for line in process.stdout:
                if line.startswith('windows_ms='):
                    elapsed = float(line.split('=')[1])
                if line.startswith('view_size='):
                    view_sizes[os.path.basename(command[0])] = line.split('=')[1].strip()
                if line.strip() == 'READY' or time.monotonic() > deadline:
                    break
            if elapsed is None:
                raise RuntimeError('%s did not open its %d windows' % (command[0], WINDOWS))
            # Let the engine's processes settle equally for both programs.
            time.sleep(2)
            return elapsed, pss_mb(process.pid)
        finally:
            stop(process)


# The size of the last page view each program made, to show that both draw pages of the
# same size (a smaller view would cost the engine less).
view_sizes = {}


def summary(values):
    return '%8.0f %8.0f %8.0f' % (min(values), statistics.median(values), max(values))


SCENARIOS = ('cold', 'light', 'heavy')


def main():
    build, runs = sys.argv[1], int(sys.argv[2])
    # A subset of the scenarios, for quick looks while tuning: e.g. "light" or "cold,heavy".
    scenarios = sys.argv[3].split(',') if len(sys.argv) > 3 and sys.argv[3] else list(SCENARIOS)
    unknown = [name for name in scenarios if name not in SCENARIOS]
    if unknown:
        print('run_bench.py: unknown scenario %s; choose from %s' % (', '.join(unknown), ', '.join(SCENARIOS)),
              file=sys.stderr)
        return 2
    # Engine flags given to Lumo only, for trying a flag against the unchanged minimal program.
    lumo_flags = os.environ.get('LUMO_BENCH_LUMO_FLAGS', '')
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = 'http://127.0.0.1:%d' % server.server_address[1]
    lumo = [os.path.join(build, 'lumo')]
    lumo_bench = [os.path.join(build, 'bench', 'lumo_bench')]
    minimal = [os.path.join(build, 'bench', 'minimal_mdi')]

    results = {}
    for run in range(runs):
        print('run %d of %d ...' % (run + 1, runs), flush=True)
        light = base + '/light.html'
        if 'cold' in scenarios:
            results.setdefault(('cold', 'lumo'), []).append(cold_start(lumo, light, lumo_flags))
            results.setdefault(('cold', 'minimal'), []).append(cold_start(minimal + [light, '1'], light))
        for page in ('light', 'heavy'):
            if page not in scenarios:
                continue
            url = '%s/%s.html' % (base, page)
            for name, command, flags in (('lumo', lumo_bench, lumo_flags), ('minimal', minimal, '')):
                elapsed, memory = many_windows(command, url, flags)
                results.setdefault(('time-' + page, name), []).append(elapsed)
                results.setdefault(('memory-' + page, name), []).append(memory)

    rows = [('cold start, ms', 'cold', 1.1),
            ('%d windows light, ms' % WINDOWS, 'time-light', 1.25),
            ('%d windows heavy, ms' % WINDOWS, 'time-heavy', 1.25),
            ('%d windows light, PSS MB' % WINDOWS, 'memory-light', 0.6),
            ('%d windows heavy, PSS MB' % WINDOWS, 'memory-heavy', 0.9)]
    print()
    if lumo_flags:
        print('engine flags for Lumo only: %s' % lumo_flags)
    for program, size in sorted(view_sizes.items()):
        print('page view size, %s: %s' % (program, size))
    print('%-26s %-8s %8s %8s %8s   %s' % ('measure', 'program', 'min', 'median', 'max', 'ratio (median) / goal'))
    failed = False
    for label, key, goal in rows:
        if (key, 'lumo') not in results:
            continue
        lumo_values, minimal_values = results[(key, 'lumo')], results[(key, 'minimal')]
        ratio = statistics.median(lumo_values) / statistics.median(minimal_values)
        met = ratio <= goal
        failed = failed or not met
        print('%-26s %-8s %s' % (label, 'lumo', summary(lumo_values)))
        print('%-26s %-8s %s   %.2f / <= %.2f %s' % ('', 'minimal', summary(minimal_values), ratio, goal,
                                                    'met' if met else 'MISSED'))
    server.shutdown()
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
