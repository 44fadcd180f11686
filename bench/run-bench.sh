#!/usr/bin/env bash
# The benchmark in one command: ./bench/run-bench.sh BUILD_DIR (what `make bench` runs).
# Cold start, 30 windows opened one after another on a light and a heavy page, and 100
# light windows with tab clicks, for Lumo and for a minimal program on the same engine,
# each with the scene graph the programs pick and with the OpenGL one kept; min / median /
# max of 5 runs. For quick looks: RUNS, and SCENARIOS as a comma-separated subset of
# cold,light,heavy,many (add sw or gl for one scene graph only).
set -euo pipefail
build_dir=${1:?usage: run-bench.sh BUILD_DIR [RUNS [SCENARIOS]]}
runs=${2:-5}
scenarios=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$build_dir" && pwd)
for program in lumo bench/lumo_bench bench/minimal_mdi; do
    if [[ ! -x "$build_dir/$program" ]]; then
        echo "run-bench.sh: $build_dir/$program is missing; build first (make build)" >&2
        exit 2
    fi
done
if [[ -z "${DISPLAY:-}" ]]; then
    # A virtual display of its own, with a window manager as a desktop has: stacking,
    # activation and what covers what depend on one.
    exec xvfb-run -a -s "-screen 0 1600x1000x24" env LUMO_BENCH_WINDOW_MANAGER=1 "$0" "$@"
fi
if [[ -n "${LUMO_BENCH_WINDOW_MANAGER:-}" ]]; then
    command -v openbox >/dev/null || { echo "run-bench.sh: openbox is missing (make deps-test)" >&2; exit 2; }
    openbox >/dev/null 2>&1 &
    trap 'kill $! 2>/dev/null' EXIT
fi
python3 "$here/run_bench.py" "$build_dir" "$runs" "$scenarios"
