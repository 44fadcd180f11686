#!/usr/bin/env bash
# Renderer memory of covered windows: ./bench/run-covered-bench.sh BUILD_DIR [WINDOWS [SETTLE_SECONDS [RUNS]]]
# Heavy windows on the staircase, then one maximised over all, then the staircase again,
# each measured 2 s and SETTLE_SECONDS (75) after the change; then tab clicks.
set -euo pipefail
build_dir=${1:?usage: run-covered-bench.sh BUILD_DIR [WINDOWS [SETTLE_SECONDS [RUNS]]]}
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x "$build_dir/bench/lumo_bench" ]]; then
    echo "run-covered-bench.sh: $build_dir/bench/lumo_bench is missing; build first" >&2
    exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
    # What covers what depends on a window manager, as on a desktop.
    exec xvfb-run -a -s "-screen 0 1600x1000x24" env LUMO_BENCH_WINDOW_MANAGER=1 "$0" "$@"
fi
if [[ -n "${LUMO_BENCH_WINDOW_MANAGER:-}" ]]; then
    command -v openbox >/dev/null || { echo "run-covered-bench.sh: openbox is missing (make deps-test)" >&2; exit 2; }
    openbox >/dev/null 2>&1 &
    trap 'kill $! 2>/dev/null' EXIT
fi
python3 "$here/covered_windows.py" "$build_dir" "${@:2}"
