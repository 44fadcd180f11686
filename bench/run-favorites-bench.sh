#!/usr/bin/env bash
# The Favorites benchmark: ./bench/run-favorites-bench.sh BUILD_DIR [RUNS] (part of `make bench`).
#
# Two trees of Internet Shortcuts on the local disk: (a) one folder of 10,000 shortcuts and
# (b) 20,000 shortcuts in 1,000 nested folders.
#  - menu: the Favorites menu built from each tree on a real main window, against a plain
#    walk that lists the same folders and opens and reads each file once, in the same
#    process and the same run (minimum and median of RUNS rounds).
#  - start-up: the program started with tree (b) as its Favorites folder against a cold
#    start without one, up to the first window's page having loaded (a local file), RUNS
#    starts of each, taken in turns.
set -euo pipefail
build_dir=${1:?usage: run-favorites-bench.sh BUILD_DIR [RUNS]}
runs=${2:-5}
build_dir=$(cd "$build_dir" && pwd)
cmake --build "$build_dir" --target favorites_bench >/dev/null
driver="$build_dir/bench/favorites_bench"
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build_dir" "$runs"
fi

work=$(mktemp -d /tmp/lumo-favorites-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$driver" tree "$work/flat" flat >/dev/null
"$driver" tree "$work/nested" nested >/dev/null

# A home of its own for every process: the store with a local start page, fresh
# configuration, data and cache folders, and the Favorites folder only when asked.
make_home() {
    local home=$1 favorites=$2
    mkdir -p "$home/config/lumo" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\Lumo\Settings]' \
        "\"StartAddress\"=\"file://$work/start.html\"" >"$home/config/lumo/HKEY_CURRENT_USER.reg"
    if [[ -n "$favorites" ]]; then
        ln -s "$favorites" "$home/Favorites"
    fi
}
in_home() {
    local home=$1
    shift
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/runtime" "$@"
}
printf '%s\n' '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Start</title></head>' \
    '<body><p>Start page.</p></body></html>' >"$work/start.html"

# "name=min median" lines of the driver, as one value.
value() { sed -n "s/^$1=//p" <<<"$2"; }

echo "Favorites menu: building it against a plain walk of the same tree (ms, min / median of $runs)"
printf '%-28s %9s %13s %13s %7s %13s %13s\n' tree shortcuts 'plain walk' 'menu build' ratio 'then: layout' 'all submenus'
for tree in flat nested; do
    home="$work/home-menu-$tree"
    make_home "$home" ""
    out=$(in_home "$home" env QT_QPA_PLATFORM=offscreen "$driver" menu "$work/$tree" "$runs" 2>/dev/null)
    case $tree in
    flat) label='(a) 10,000 in one folder' ;;
    nested) label='(b) 20,000 in 1,000 folders' ;;
    esac
    printf '%-28s %9s %13s %13s %6sx %13s %13s\n' "$label" "$(value entries "$out")" "$(value raw_ms "$out")" \
        "$(value build_ms "$out")" "$(value ratio "$out")" "$(value layout_ms "$out")" "$(value open_all_ms "$out")"
done
echo "goal: menu build at most 2x the plain walk (median against median). Afterwards: the first layout"
echo "of the popup, and opening every submenu once (a submenu makes its items when it first opens)."
echo

# One start-up in a fresh home; prints the driver's milliseconds until the page had loaded.
start_once() {
    local favorites=$1 n=$2 home
    home="$work/home-start-$n-$([[ -n $favorites ]] && echo b || echo none)"
    make_home "$home" "$favorites"
    local out
    out=$(in_home "$home" timeout 120 "$driver" startup 2>/dev/null) || {
        echo "run-favorites-bench.sh: start-up did not finish" >&2
        exit 1
    }
    rm -rf "$home"
    echo "$(value loaded_ms "$out") $(value window_ms "$out") $(value entries "$out")"
}
cold=()
cold_window=()
with_b=()
with_b_window=()
entries_b=0
for ((n = 0; n < runs; n++)); do
    result=$(start_once "" "$n") || exit 1
    read -r loaded window _ <<<"$result"
    cold+=("$loaded")
    cold_window+=("$window")
    result=$(start_once "$work/nested" "$n") || exit 1
    read -r loaded window entries_b <<<"$result"
    with_b+=("$loaded")
    with_b_window+=("$window")
done
stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%8.0f %8.0f %8.0f", v[1], v[int((NR+1)/2)], v[NR]}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "Start-up until the first page has loaded (ms, min / median / max of $runs, taken in turns)"
printf '%-34s %26s %26s\n' '' 'first page loaded' 'main window made'
printf '%-34s %26s %26s\n' 'cold start, no Favorites folder' "$(stats "${cold[@]}")" "$(stats "${cold_window[@]}")"
printf '%-34s %26s %26s\n' "with tree (b), $entries_b entries" "$(stats "${with_b[@]}")" "$(stats "${with_b_window[@]}")"
awk -v b="$(median "${with_b[@]}")" -v c="$(median "${cold[@]}")" \
    'BEGIN {printf "ratio of medians: %.2fx (goal: under 1.5x)\n", b / c}'
