#!/usr/bin/env bash
# The benchmark in one command: ./bench/run-bench.sh BUILD_DIR (what `make bench` runs).
# Cold start, and 30 windows opened one after another on a light and a heavy page, for
# Lumo and for a minimal program on the same engine; min / median / max of 5 runs.
# For quick looks: RUNS, and SCENARIOS as a comma-separated subset of cold,light,heavy.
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
    exec xvfb-run -a -s "-screen 0 1600x1000x24" python3 "$here/run_bench.py" "$build_dir" "$runs" "$scenarios"
fi
exec python3 "$here/run_bench.py" "$build_dir" "$runs" "$scenarios"
