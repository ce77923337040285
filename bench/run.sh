#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: times Szpulex and a bare Qt window of the same size
# and widgets (the yardstick) side by side under one Xvfb, alternating,
# and prints the medians and the median of the per-run ratios.
#   bash bench/run.sh [RUNS] [OTHER]      (RUNS: default 15, at least 11)
# OTHER: the program of another build (another branch, another way of
# building), timed in the same runs; its ratios to the yardstick and to
# this build are printed too.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-15}
[ "$runs" -ge 11 ] || { echo "at least 11 runs" >&2; exit 2; }
other=${2:-}
[ -z "$other" ] || [ -x "$other" ] || { echo "$other is not a program" >&2; exit 2; }
build_dir=build-bench

# The X server and the buses of the session launcher, and the X libraries
# of startwatch.
bash build.sh install xvfb dbus-daemon libx11-dev libxdamage-dev
# The program's own build step installs what the program needs.
SZPULEX_BUILD_DIR=$build_dir \
    SZPULEX_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DSZPULEX_BUILD_BENCH=ON -DBUILD_TESTING=OFF ${SZPULEX_CMAKE_ARGS:-}" \
    bash build.sh build

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every run on one X server of the session launcher.
programs=("$build_dir/app/szpulex" "$build_dir/bench/yardstick")
[ -z "$other" ] || programs+=("$other")
tests/common/with-session.sh xvfb --no-bus -- \
    bash bench/time-runs.sh "$runs" "$build_dir/bench/startwatch" "${programs[@]}" >"$work/results"

# Ratios come with their middle half (the 25th to the 75th percentile of
# the per-run ratios): how far runs of one pair scatter on this machine.
awk -v runs="$runs" -v other="$other" '
function sort(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
}
function quantile(a, n, q,    p, i) {
    sort(a, n)
    p = 1 + (n - 1) * q; i = int(p)
    return i >= n ? a[n] : a[i] + (p - i) * (a[i + 1] - a[i])
}
function median(a, n) { return quantile(a, n, 0.5) }
function spread(a, n) { return sprintf("%.3f [%.3f-%.3f]", quantile(a, n, 0.5), quantile(a, n, 0.25), quantile(a, n, 0.75)) }
{
    for (k = 1; k <= 4; k++) { s[k, NR] = $k; y[k, NR] = $(k + 4); o[k, NR] = $(k + 8) }
}
END {
    split("to window mapped (ms)|to first pixels (ms)|CPU time (ms)|peak RSS (KiB)", name, "|")
    printf "%-24s %10s %10s %22s", "median of " runs " runs", "Szpulex", "yardstick", "ratio [middle half]"
    if (other != "")
        printf " %10s %22s %22s", "other", "ratio", "other / Szpulex"
    printf "\n"
    for (k = 1; k <= 4; k++) {
        for (i = 1; i <= NR; i++) {
            a[i] = s[k, i]; b[i] = y[k, i]; r[i] = s[k, i] / y[k, i]
            if (other != "") { c[i] = o[k, i]; ro[i] = o[k, i] / y[k, i]; rs[i] = o[k, i] / s[k, i] }
        }
        printf "%-24s %10.1f %10.1f %22s", name[k], median(a, NR), median(b, NR), spread(r, NR)
        if (other != "")
            printf " %10.1f %22s %22s", median(c, NR), spread(ro, NR), spread(rs, NR)
        printf "\n"
    }
}' "$work/results"
