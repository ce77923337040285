#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# time-table.sh RUNS RESULTS [other]: the table of the timed runs that
# time-runs.sh wrote to RESULTS (three programs, or four with "other"):
# the medians of each measure and the per-run ratios of the programs.
set -euo pipefail
runs=$1
results=$2
other=${3:-}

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
# The per-run ratio of program p to program q, for measure k.
function ratios(k, p, q,    i) {
    for (i = 1; i <= NR; i++) r[i] = v[p, k, i] / v[q, k, i]
    return spread(r, NR)
}
{
    for (p = 1; p <= NF / 4; p++)
        for (k = 1; k <= 4; k++) v[p, k, NR] = $((p - 1) * 4 + k)
}
END {
    programs = other != "" ? 4 : 3
    split("Szpulex|yardstick|content|other", name, "|")
    split("to window mapped (ms)|to first pixels (ms)|CPU time (ms)|peak RSS (KiB)", measure, "|")
    printf "%-24s", "median of " runs " runs"
    for (p = 1; p <= programs; p++) printf " %10s", name[p]
    printf "\n"
    for (k = 1; k <= 4; k++) {
        printf "%-24s", measure[k]
        for (p = 1; p <= programs; p++) {
            for (i = 1; i <= NR; i++) a[i] = v[p, k, i]
            printf " %10.1f", median(a, NR)
        }
        printf "\n"
    }
    printf "\n%-24s %22s %22s %22s", "ratio [middle half]", "Szpulex / yardstick", "Szpulex / content", "content / yardstick"
    if (other != "")
        printf " %22s %22s", "other / yardstick", "other / Szpulex"
    printf "\n"
    for (k = 1; k <= 4; k++) {
        printf "%-24s %22s %22s %22s", measure[k], ratios(k, 1, 2), ratios(k, 1, 3), ratios(k, 3, 2)
        if (other != "")
            printf " %22s %22s", ratios(k, 4, 2), ratios(k, 4, 1)
        printf "\n"
    }
}' "$results"
