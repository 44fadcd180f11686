#!/usr/bin/env bash
# Builds the registry fuzzers with clang, ASan and UBSan in a tree of their own, and runs
# each for a fixed budget on a copy of its seed corpus (the committed corpus is never
# written). Exits non-zero if any fuzzer finds a crash, a leak, undefined behaviour or a
# hang, or if the build fails.
#
#   scripts/run-fuzz.sh [build-dir]       default: build-fuzz in the repository
#   LUMO_FUZZ_SECONDS=60 scripts/run-fuzz.sh   a longer run (default 20 s per fuzzer)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build-fuzz}
seconds=${LUMO_FUZZ_SECONDS:-20}
fuzzers=(fuzz_regfile fuzz_stringlist)

compiler=$(command -v clang++ || true)
if [[ -z $compiler ]]; then
    echo "run-fuzz: clang++ not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi

echo "run-fuzz: configuring $build"
mkdir -p "$build"
cmake -S "$repo" -B "$build" -DLUMO_FUZZ=ON -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    echo "run-fuzz: configure FAILED" >&2
    exit 2
}
echo "run-fuzz: building"
cmake --build "$build" -j4 --target "${fuzzers[@]}" >"$build/build.log" 2>&1 || {
    tail -n 60 "$build/build.log" >&2
    echo "run-fuzz: build FAILED" >&2
    exit 2
}

failed=0
for fuzzer in "${fuzzers[@]}"; do
    corpus_name=${fuzzer#fuzz_}
    work="$build/fuzz-work/$fuzzer"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -r "$repo/tests/fuzz/corpus/$corpus_name/." "$work/corpus/"
    log="$work/fuzz.log"
    status=0
    "$build/tests/fuzz/$fuzzer" "$work/corpus" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
        -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    artifacts=$(find "$work/artifacts" -type f | head -n 5)
    if [[ $status -ne 0 || -n $artifacts ]]; then
        failed=1
        echo "run-fuzz: $fuzzer FAILED (exit $status) after $runs runs; log: $log"
        for artifact in $artifacts; do
            echo "run-fuzz:   input: $artifact"
        done
        grep -m 5 -E 'ERROR:|runtime error:|SUMMARY:|deadly signal|timeout' "$log" | sed 's/^/run-fuzz:   /' || true
    else
        echo "run-fuzz: $fuzzer ok: $runs runs in ${seconds}s, no crash"
    fi
done

if [[ $failed -ne 0 ]]; then
    echo "run-fuzz: FAILED"
    exit 1
fi
echo "run-fuzz: all fuzzers passed"
