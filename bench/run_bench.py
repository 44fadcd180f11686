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
MANY_WINDOWS = 100
TIMEOUT = 300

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


def environment(home, start_url, extra_flags='', scene_graph=None):
    env = dict(os.environ)
    env.pop('QSG_RHI_BACKEND', None)
    env.pop('QT_QUICK_BACKEND', None)
    if scene_graph:
        # Both programs keep the scene graph named here, as on a machine whose OpenGL is
        # drawn by a GPU, where Lumo keeps it by itself.
        env['QSG_RHI_BACKEND'] = scene_graph
    for name in ('HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_CACHE_HOME'):
        env[name] = os.path.join(home, name)
        os.makedirs(env[name], exist_ok=True)
    env.pop('QTWEBENGINE_CHROMIUM_FLAGS', None)
    # No session bus: a Lumo the user has open would otherwise take the measured start's
    # command line and open the page itself.
    env['DBUS_SESSION_BUS_ADDRESS'] = 'disabled:'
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


def cold_start(command, url, extra_flags='', scene_graph=None):
    with tempfile.TemporaryDirectory(prefix='lumo-bench-') as home:
        env = environment(home, url, extra_flags, scene_graph)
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


def read_until(process, last_line, command):
    """The program's "name=value" lines up to last_line, as a dict."""
    values = {}
    deadline = time.monotonic() + TIMEOUT
    for line in process.stdout:
        name, _, value = line.strip().partition('=')
        if value:
            values[name] = value
        if line.strip() == last_line:
            return values
        if time.monotonic() > deadline:
            break
    raise RuntimeError('%s stopped before it printed %s' % (command[0], last_line))


def many_windows(command, url, count, extra_flags='', scene_graph=None, clicks=False):
    """(time to open count windows in ms, summed PSS in MB, median tab click in ms or None,
    the last page view's size)."""
    with tempfile.TemporaryDirectory(prefix='lumo-bench-') as home:
        env = environment(home, url, extra_flags, scene_graph)
        process = subprocess.Popen(command[:1] + [url, str(count)] + command[1:], env=env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   text=True, start_new_session=True)
        try:
            values = read_until(process, 'READY', command)
            if 'windows_ms' not in values:
                raise RuntimeError('%s did not open its %d windows' % (command[0], count))
            # Let the engine's processes settle equally for both programs. The newer engine
            # gives a good part of its renderers' free memory back only about a minute after
            # the pages have loaded: LUMO_BENCH_SETTLE=75 measures that state instead.
            time.sleep(float(os.environ.get('LUMO_BENCH_SETTLE', '2')))
            memory = pss_mb(process.pid)
            click = None
            if clicks:
                process.stdin.write('clicks\n')
                process.stdin.flush()
                click = float(read_until(process, 'DONE', command)['tab_click_ms'])
            return float(values['windows_ms']), memory, click, values.get('view_size')
        finally:
            stop(process)


def summary(values):
    return '%8.0f %8.0f %8.0f' % (min(values), statistics.median(values), max(values))


# What each scenario opens: (page, number of windows); cold is one start-up.
SCENARIOS = {'cold': ('light', 1), 'light': ('light', WINDOWS), 'heavy': ('heavy', WINDOWS),
             'many': ('light', MANY_WINDOWS)}
# Each scenario runs with the scene graph each program picks for itself ('software' here
# for Lumo where OpenGL is drawn in software), and with the OpenGL scene graph kept.
SCENE_GRAPHS = (('', None), (' (OpenGL)', 'opengl'))

# (label, result key, goal of the ratio Lumo / minimal) per scene graph; None: no goal.
GOALS = {
    None: [('cold start, ms', 'cold', 1.1),
           ('%d windows light, ms' % WINDOWS, 'time-light', 1.25),
           ('%d windows heavy, ms' % WINDOWS, 'time-heavy', 1.25),
           ('%d windows light, PSS MB' % WINDOWS, 'memory-light', 0.55),
           ('%d windows heavy, PSS MB' % WINDOWS, 'memory-heavy', 0.70),
           ('%d windows light, ms' % MANY_WINDOWS, 'time-many', 1.25),
           ('%d windows light, PSS MB' % MANY_WINDOWS, 'memory-many', 0.45)],
    # Where OpenGL is drawn in software, as on this kind of machine, every update of the
    # main window (a status text, the progress bar, a tab) composites the whole window and
    # each page view through that software OpenGL, which a GPU does in well under a
    # millisecond: the times in this mode measure the rasteriser, not the program, so they
    # are shown without a goal. Memory holds across machines.
    'opengl': [('cold start, ms', 'cold', None),
               ('%d windows light, ms' % WINDOWS, 'time-light', None),
               ('%d windows heavy, ms' % WINDOWS, 'time-heavy', None),
               ('%d windows light, PSS MB' % WINDOWS, 'memory-light', 0.75),
               ('%d windows heavy, PSS MB' % WINDOWS, 'memory-heavy', 0.75),
               ('%d windows light, ms' % MANY_WINDOWS, 'time-many', None),
               ('%d windows light, PSS MB' % MANY_WINDOWS, 'memory-many', None)],
}
# The time from a tab click until its window is in front and drawn, at 100 windows.
TAB_CLICK_GOAL_MS = 50


def run_scenario(name, base, build, lumo_flags, scene_graph, results, view_sizes):
    page, count = SCENARIOS[name]
    url = '%s/%s.html' % (base, page)
    lumo = [os.path.join(build, 'lumo')]
    lumo_bench = [os.path.join(build, 'bench', 'lumo_bench')]
    minimal = [os.path.join(build, 'bench', 'minimal_mdi')]
    if name == 'cold':
        size = view_sizes.get('lumo')
        minimal_cold = minimal + [url, '1'] + ([size] if size else [])
        results.setdefault(('cold', 'lumo'), []).append(cold_start(lumo, url, lumo_flags, scene_graph))
        results.setdefault(('cold', 'minimal'), []).append(cold_start(minimal_cold, url, '', scene_graph))
        return
    # Lumo first: the minimal program then gets page views of exactly Lumo's size.
    elapsed, memory, click, size = many_windows(lumo_bench, url, count, lumo_flags, scene_graph,
                                                clicks=name == 'many')
    view_sizes['lumo'] = size
    minimal = minimal + ([size] if size else [])
    results.setdefault(('time-' + name, 'lumo'), []).append(elapsed)
    results.setdefault(('memory-' + name, 'lumo'), []).append(memory)
    if click is not None:
        results.setdefault(('tab-click', 'lumo'), []).append(click)
    elapsed, memory, _, size = many_windows(minimal, url, count, '', scene_graph)
    view_sizes['minimal'] = size
    results.setdefault(('time-' + name, 'minimal'), []).append(elapsed)
    results.setdefault(('memory-' + name, 'minimal'), []).append(memory)


def print_run(name, results):
    """This run's figures, as they come, so that passes on a shared machine can be put together."""
    keys = ['cold'] if name == 'cold' else ['time-' + name, 'memory-' + name] + (['tab-click'] if name == 'many' else [])
    for key in keys:
        for program in ('lumo', 'minimal'):
            values = results.get((key, program))
            if values:
                print('  %s %s %.1f' % (key, program, values[-1]), flush=True)


def report(title, rows, results, click_goal):
    """Prints one table; True when every goal in it is met."""
    print()
    print(title)
    print('%-26s %-8s %8s %8s %8s   %s' % ('measure', 'program', 'min', 'median', 'max', 'ratio (median) / goal'))
    met_all = True
    for label, key, goal in rows:
        if (key, 'lumo') not in results:
            continue
        lumo_values, minimal_values = results[(key, 'lumo')], results[(key, 'minimal')]
        ratio = statistics.median(lumo_values) / statistics.median(minimal_values)
        verdict = ''
        if goal is not None:
            met = ratio <= goal
            met_all = met_all and met
            verdict = '/ <= %.2f %s' % (goal, 'met' if met else 'MISSED')
        print('%-26s %-8s %s' % (label, 'lumo', summary(lumo_values)))
        print('%-26s %-8s %s   %.2f %s' % ('', 'minimal', summary(minimal_values), ratio, verdict))
    clicks = results.get(('tab-click', 'lumo'))
    if clicks:
        median = statistics.median(clicks)
        verdict = ''
        if click_goal is not None:
            met = median <= click_goal
            met_all = met_all and met
            verdict = '/ <= %d ms %s' % (click_goal, 'met' if met else 'MISSED')
        print('%-26s %-8s %s   %.0f ms %s' % ('tab click to drawn, ms', 'lumo', summary(clicks), median, verdict))
    return met_all


def main():
    build, runs = sys.argv[1], int(sys.argv[2])
    # A subset of the scenarios, for quick looks while tuning: e.g. "light" or "cold,heavy";
    # "sw" or "gl" in the list keeps only that scene graph.
    chosen = sys.argv[3].split(',') if len(sys.argv) > 3 and sys.argv[3] else []
    graphs = [g for g in SCENE_GRAPHS if not ({'sw', 'gl'} & set(chosen))
              or ('gl' if g[1] else 'sw') in chosen]
    scenarios = [name for name in chosen if name not in ('sw', 'gl')] or list(SCENARIOS)
    unknown = [name for name in scenarios if name not in SCENARIOS]
    if unknown:
        print('run_bench.py: unknown scenario %s; choose from %s, sw, gl' % (', '.join(unknown), ', '.join(SCENARIOS)),
              file=sys.stderr)
        return 2
    # Engine flags given to Lumo only, for trying a flag against the unchanged minimal program.
    lumo_flags = os.environ.get('LUMO_BENCH_LUMO_FLAGS', '')
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = 'http://127.0.0.1:%d' % server.server_address[1]

    results = {graph: {} for _, graph in graphs}
    view_sizes = {}
    for run in range(runs):
        for suffix, graph in graphs:
            for name in scenarios:
                print('run %d of %d: %s%s ...' % (run + 1, runs, name, suffix), flush=True)
                run_scenario(name, base, build, lumo_flags, graph, results[graph], view_sizes)
                print_run(name, results[graph])

    if lumo_flags:
        print('engine flags for Lumo only: %s' % lumo_flags)
    if os.environ.get('LUMO_BENCH_SETTLE'):
        print('memory measured %s s after the last page loaded' % os.environ['LUMO_BENCH_SETTLE'])
    for program, size in sorted(view_sizes.items()):
        print('page view size, %s: %s' % (program, size))
    met = True
    for suffix, graph in graphs:
        title = 'scene graph: OpenGL kept' if graph else 'scene graph: as each program picks'
        met = report(title, GOALS[graph], results[graph], None if graph else TAB_CLICK_GOAL_MS) and met
    server.shutdown()
    return 0 if met else 1


if __name__ == '__main__':
    sys.exit(main())
