#!/usr/bin/env python3
"""What accessibility costs Lumo: the time from start until 10 windows have loaded a long
page, and the main process's PSS then, five runs per case: no assistive technology; the
desktop's accessibility bus launcher and registry running with no screen reader (the bus
published on the display, as a desktop does); the same with the engine's switch forced on;
and a screen reader reported by the desktop. Each run has its own display, session bus and
home. Usage: a11y_cost.py path/to/lumo [runs]"""
import http.server, os, re, shutil, signal, statistics, subprocess, sys, tempfile, threading, time

LUMO = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
rows = ''.join('<h2>Part %d</h2><p>Some words <a href="#p%d">link %d</a> <input aria-label="f%d"></p>' % (i, i, i, i) for i in range(300))
PAGE = ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>P</title></head><body><h1>Page</h1>%s</body></html>' % rows).encode()

class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200); self.send_header('Content-Type', 'text/html'); self.send_header('Content-Length', str(len(PAGE))); self.end_headers(); self.wfile.write(PAGE)
    def log_message(self, *a): pass

srv = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)
threading.Thread(target=srv.serve_forever, daemon=True).start()
port = srv.server_address[1]
urls = ['http://127.0.0.1:%d/p%d.html' % (port, i) for i in range(10)]

def pss(pid):
    with open('/proc/%d/smaps_rollup' % pid) as f:
        for line in f:
            if line.startswith('Pss:'):
                return int(line.split()[1]) / 1024.0

def run(case, n):
    tmp = tempfile.mkdtemp(prefix='a11ycost-')
    disp = ':%d' % (150 + n)
    xvfb = subprocess.Popen(['Xvfb', disp, '-screen', '0', '1600x1000x24', '-nolisten', 'tcp', '-noreset'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ)
    for k in ('QT_LOGGING_RULES', 'QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY', 'QT_LINUX_ACCESSIBILITY_ALWAYS_ON', 'AT_SPI_BUS_ADDRESS'):
        env.pop(k, None)
    env.update(HOME=tmp, XDG_CONFIG_HOME=tmp + '/c', XDG_DATA_HOME=tmp + '/d', XDG_CACHE_HOME=tmp + '/k', XDG_RUNTIME_DIR=tmp + '/r', DISPLAY=disp, LUMO_SMOKE='report', GSETTINGS_BACKEND='memory')
    os.makedirs(tmp + '/r', mode=0o700)
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1', '--address=unix:path=%s/r/bus' % tmp], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    env['DBUS_SESSION_BUS_ADDRESS'] = bus.stdout.readline().decode().strip()
    launcher = None
    if case != 'no-at':
        sr = '1' if case == 'screen-reader' else '0'
        launcher = subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately', '--a11y=' + sr, '--screen-reader=' + sr], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        for _ in range(100):
            r = subprocess.run(['gdbus', 'call', '--session', '-d', 'org.a11y.Bus', '-o', '/org/a11y/bus', '-m', 'org.a11y.Bus.GetAddress'], env=env, capture_output=True, text=True)
            if r.returncode == 0: break
            time.sleep(0.1)
        a11y = re.search(r"'([^']*)'", r.stdout).group(1)
        # The registry up before the program starts, as on a desktop.
        subprocess.run(['gdbus', 'call', '-a', a11y, '-d', 'org.a11y.atspi.Registry', '-o', '/org/a11y/atspi/accessible/root', '-m', 'org.a11y.atspi.Accessible.GetChildren'], env=env, capture_output=True)
    if case == 'registry, engine forced on':
        env['QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY'] = '1'
    t0 = time.monotonic()
    p = subprocess.Popen([LUMO] + urls, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    loaded = 0; t_end = None
    deadline = t0 + 120
    while loaded < 10 and time.monotonic() < deadline:
        line = p.stdout.readline().decode()
        if not line: break
        if line.startswith('smoke: window loaded'):
            loaded += 1
    t_end = time.monotonic() - t0
    time.sleep(3)
    m = pss(p.pid)
    p.send_signal(signal.SIGKILL); p.wait()
    for q in (launcher, bus, xvfb):
        if q: q.terminate(); q.wait()
    shutil.rmtree(tmp, ignore_errors=True)
    return loaded, t_end, m

cases = ['no-at', 'registry, no screen reader', 'registry, engine forced on', 'screen-reader']
results = {c: [] for c in cases}
n = 0
for r in range(RUNS):
    for c in cases:
        n += 1
        loaded, t, m = run(c, n)
        results[c].append((t, m))
        print('%-28s run %d: %d windows, %.2f s, PSS %.1f MiB' % (c, r + 1, loaded, t, m), flush=True)
for c in cases:
    ts = [x[0] for x in results[c]]; ms = [x[1] for x in results[c]]
    print('%-28s start median %.2f s (%.2f-%.2f), PSS median %.1f MiB (%.1f-%.1f)' % (c, statistics.median(ts), min(ts), max(ts), statistics.median(ms), min(ms), max(ms)))
