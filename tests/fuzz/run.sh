#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets with Clang and libFuzzer, replays each target's
# seed corpus (the regression inputs of fixed bugs among them), then fuzzes
# each target for FUZZ_SECONDS seconds (18 unless set), and compares Real
# with the x87 long double on X87_CASES random inputs (a million unless set),
# in as many runs at once as there are processors. New inputs go to a
# scratch directory in the build directory, never into the corpus; an input
# that breaks a property is written to <build dir>/fuzz-artifacts/ and the
# script fails.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${SZPULEX_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-18}
targets=(fuzz_numbers fuzz_rules fuzz_engine)

bash build.sh install clang-14 libfuzzer-14-dev

cmake --preset fuzz -B "$build_dir"
cmake --build "$build_dir" --target fuzz_targets extended_vs_x87

export UBSAN_OPTIONS=print_stacktrace=1
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
summary=()
for target in "${targets[@]}"; do
    binary="$build_dir/tests/fuzz/$target"
    corpus=tests/fuzz/corpus/$target
    scratch="$build_dir/fuzz-work/$target"
    log="$build_dir/fuzz-work/$target.log"
    rm -rf "$scratch"
    mkdir -p "$scratch"

    echo "== $target: seed corpus"
    "$binary" -runs=0 -artifact_prefix="$artifacts/$target-" "$corpus"

    echo "== $target: fuzzing for ${seconds}s"
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$artifacts/$target-" "$scratch" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target: a property broke; the input is in $artifacts" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    summary+=("$target: $runs executions in ${seconds}s")
done
# Real against the x87 long double on many more random inputs than the
# test suite's run, with seeds of their own each time, shared out among
# the machine's processors.
x87_cases=${X87_CASES:-1000000}
x87_runs=$(nproc)
x87_seed=$RANDOM$RANDOM
echo "== extended_vs_x87: $x87_cases random inputs in $x87_runs runs, seeds from $x87_seed"
x87_pids=()
for k in $(seq 0 $((x87_runs - 1))); do
    "$build_dir/tests/calc/extended_vs_x87" $(((x87_cases + x87_runs - 1) / x87_runs)) $((x87_seed + k)) \
        >"$build_dir/fuzz-work/extended_vs_x87.$k.log" &
    x87_pids+=($!)
done
x87_failed=0
for pid in "${x87_pids[@]}"; do
    wait "$pid" || x87_failed=1
done
for k in $(seq 0 $((x87_runs - 1))); do
    summary+=("extended_vs_x87, seed $((x87_seed + k)): $(cat "$build_dir/fuzz-work/extended_vs_x87.$k.log")")
done
printf '%s\n' "${summary[@]}"
[ "$x87_failed" -eq 0 ] || { echo "extended_vs_x87: Real and the x87 differ (above)" >&2; exit 1; }
