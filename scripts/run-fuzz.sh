#!/usr/bin/env bash
# Builds the registry fuzzers with clang, ASan and UBSan in a tree of their own, and runs
# each for a fixed budget on a copy of its seed corpus (the committed corpus is never
# written). The .reg fuzzer runs a second time with inputs up to 1 MB, seeded with large
# files made here (a very deep key, a long name over many hex lines), so that what only
# size brings out (time that grows faster than the input, deep recursion) shows too.
# Exits non-zero if any run finds a crash, a leak, undefined behaviour or a hang, or if
# the build fails.
#
#   scripts/run-fuzz.sh [build-dir]       default: build-fuzz in the repository
#   LUMO_FUZZ_SECONDS=60 scripts/run-fuzz.sh   a longer run (default 20 s per fuzzer)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build-fuzz}
seconds=${LUMO_FUZZ_SECONDS:-20}
fuzzers=(fuzz_regfile fuzz_stringlist)
# Each run: fuzzer, seed corpus, largest input in bytes.
runs=("fuzz_regfile regfile 65536" "fuzz_stringlist stringlist 65536" "fuzz_regfile regfile-large 1048576")

compiler=$(command -v clang++ || true)
if [[ -z $compiler ]]; then
    echo "run-fuzz: clang++ not found (install clang and libclang-rt-dev)" >&2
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
cmake --build "$build" -j3 --target "${fuzzers[@]}" >"$build/build.log" 2>&1 || {
    tail -n 60 "$build/build.log" >&2
    echo "run-fuzz: build FAILED" >&2
    exit 2
}

# Large seeds for the run with large inputs: not kept in the repository.
make_large_seeds() {
    local dir=$1
    {
        printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"x"="1"\n[HKEY_CURRENT_USER'
        for ((i = 0; i < 2000; ++i)); do printf '\\k'; done
        printf ']\n"y"="2"\n'
    } >"$dir/deep-key.reg"
    {
        printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"'
        head -c 200000 /dev/zero | tr '\0' n
        printf '"=hex:00,\\\n'
        for ((i = 0; i < 4000; ++i)); do printf '  00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\n'; done
        printf '  ff\n"z"="2"\n'
    } >"$dir/long-hex.reg"
}

failed=0
for run in "${runs[@]}"; do
    read -r fuzzer corpus_name max_len <<<"$run"
    work="$build/fuzz-work/$fuzzer-$corpus_name"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    if [[ $corpus_name == regfile-large ]]; then
        cp -r "$repo/tests/fuzz/corpus/regfile/." "$work/corpus/"
        make_large_seeds "$work/corpus"
    else
        cp -r "$repo/tests/fuzz/corpus/$corpus_name/." "$work/corpus/"
    fi
    log="$work/fuzz.log"
    status=0
    "$build/tests/fuzz/$fuzzer" "$work/corpus" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len="$max_len" \
        -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs_done=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    artifacts=$(find "$work/artifacts" -type f | head -n 5)
    name="$fuzzer ($corpus_name, inputs up to $max_len bytes)"
    if [[ $status -ne 0 || -n $artifacts ]]; then
        failed=1
        echo "run-fuzz: $name FAILED (exit $status) after $runs_done runs; log: $log"
        for artifact in $artifacts; do
            echo "run-fuzz:   input: $artifact"
        done
        grep -m 5 -E 'ERROR:|runtime error:|SUMMARY:|deadly signal|timeout' "$log" | sed 's/^/run-fuzz:   /' || true
    else
        echo "run-fuzz: $name ok: $runs_done runs in ${seconds}s, no crash"
    fi
done

if [[ $failed -ne 0 ]]; then
    echo "run-fuzz: FAILED"
    exit 1
fi
echo "run-fuzz: all fuzzers passed"
