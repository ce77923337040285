#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# count-table.sh OUTDIR RESULTS NAME=PATH...: the instruction counts of
# count-runs.sh (RESULTS: its lines, OUTDIR: its callgrind files), named:
# each program's median and spread, its ratio to every other, and where
# the instructions went, by shared object (own instructions, mean of the
# runs), for the first program against each of the others. bench/run.sh
# prints it.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$1
results=$2
shift 2
names=()
paths=()
for named in "$@"; do
    names+=("${named%%=*}")
    paths+=("${named#*=}")
done
n=${#names[@]}
runs=$(wc -l <"$results")

awk -v names="${names[*]}" -v runs="$runs" '
function sort(a, k,    i, j, t) {
    for (i = 2; i <= k; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
}
function median(a, k) { sort(a, k); return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
{ for (p = 1; p <= NF; p++) count[p, NR] = $p }
END {
    n = split(names, name, " ")
    printf "%-36s", "instructions, " runs " runs (M)"
    for (p = 1; p <= n; p++) printf " %12s", name[p]
    printf "\n%-36s", "median"
    for (p = 1; p <= n; p++) {
        lo = hi = count[p, 1]
        for (i = 1; i <= runs; i++) {
            a[i] = count[p, i]
            if (a[i] < lo) lo = a[i]
            if (a[i] > hi) hi = a[i]
        }
        m[p] = median(a, runs)
        spread[p] = (hi - lo) / m[p] * 100
        printf " %12.2f", m[p] / 1e6
    }
    printf "\n%-36s", "spread, (max - min) / median"
    for (p = 1; p <= n; p++) printf " %11.3f%%", spread[p]
    printf "\n"
    for (q = 2; q <= n; q++) {
        printf "%-36s", "ratio to " name[q]
        for (p = 1; p <= n; p++) printf " %12.3f", m[p] / m[q]
        printf "\n"
    }
}' "$results"

# Own instructions of each shared object, mean of the runs, in millions.
objects() {
    local k=$1 path=$2
    for file in "$out/$k".*.callgrind; do
        awk -v program="$(readlink -f "$path")" -f bench/callgrind-objects.awk "$file"
    done | awk -v runs="$runs" '$1 != "total" { sum[$1] += $2 } END { for (o in sum) printf "%s %.3f\n", o, sum[o] / runs / 1e6 }'
}
for k in $(seq 0 $((n - 1))); do
    objects "$k" "${paths[k]}" | sed "s/^/$k /"
done | awk -v names="${names[*]}" '
{ cost[$1 + 1, $2] = $3; seen[$2] = 1 }
END {
    n = split(names, name, " ")
    for (q = 2; q <= n; q++) {
        printf "\n%-28s %12s %12s %12s\n", "own instructions (M)", name[1], name[q], "difference"
        total = 0; shown = 0; k = 0
        for (o in seen) { k++; obj[k] = o; diff[k] = cost[1, o] - cost[q, o] }
        # The largest differences first, either way.
        for (i = 2; i <= k; i++) {
            t = obj[i]; d = diff[i]
            for (j = i - 1; j >= 1 && (diff[j] < 0 ? -diff[j] : diff[j]) < (d < 0 ? -d : d); j--) { obj[j + 1] = obj[j]; diff[j + 1] = diff[j] }
            obj[j + 1] = t; diff[j + 1] = d
        }
        rest1 = rest2 = 0
        for (i = 1; i <= k; i++) {
            o = obj[i]
            if ((diff[i] < 0 ? -diff[i] : diff[i]) >= 0.05)
                printf "%-28s %12.2f %12.2f %+12.2f\n", o, cost[1, o], cost[q, o], diff[i]
            else { rest1 += cost[1, o]; rest2 += cost[q, o] }
        }
        printf "%-28s %12.2f %12.2f %+12.2f\n", "(all others)", rest1, rest2, rest1 - rest2
    }
}'
