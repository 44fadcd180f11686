#!/usr/bin/env bash
# Printing to a PDF file: a long article with six pictures through the print preview to
# the engine's vector PDF, timed and weighed against pictures of each page (the engine's
# print() into the same PDF printer), in the same run. Goals: at most 5 s and 2 MB.
#   ./bench/run-print-bench.sh BUILD_DIR
set -euo pipefail
build_dir=${1:-build}
test_binary="$build_dir/tests/tst_printing"
[[ -x "$test_binary" ]] || { echo "run-print-bench: build the target tst_printing first" >&2; exit 2; }
# No session bus: the measurement needs none and must not reach the user's.
command=(env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/lumo-no-bus "$test_binary" previewThenVectorPdf)
if [[ -z "${DISPLAY:-}" ]]; then
    command=(xvfb-run -a -s "-screen 0 1600x1000x24" "${command[@]}")
fi
output=$("${command[@]}" 2>&1) || status=$?
echo "$output" | grep -o 'print to PDF:.*' || true
echo "$output" | grep -E '^(FAIL|Totals)' || true
exit "${status:-0}"
