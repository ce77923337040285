#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# count-runs.sh RUNS STARTWATCH OUTDIR PROGRAM...: on the X server it is
# given, runs each PROGRAM RUNS times under callgrind, taking turns, each
# in a session of its own as in time-runs.sh: from its start to its first
# pixels, then IDLE_MS (default 1000) of idle, then its window is closed
# and it must end by itself. Counts every instruction of the process,
# dynamic linking and exit included. Leaves OUTDIR/K.RUN.callgrind (K: the
# program's place in the list, from 0) and prints a line per run: the
# instruction count of each program, in the order given.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=$1
startwatch=$2
out=$3
shift 3
programs=("$@")
idle_ms=${IDLE_MS:-1000}
# Under callgrind a start takes some fifty times as long.
timeout_ms=600000

count() {
    local file=$out/$1.$2.callgrind
    tests/common/with-session.sh none -- "$startwatch" --close-after "$idle_ms" "$timeout_ms" \
        valgrind --tool=callgrind --callgrind-out-file="$file" "$3" >/dev/null 2>"$file.log" \
        || { cat "$file.log" >&2; return 1; }
    awk '/^(totals|summary):/ { print $2; exit }' "$file"
}

n=${#programs[@]}
for i in $(seq "$runs"); do
    result=()
    for k in $(seq 0 $((n - 1))); do
        p=$(((i + k) % n))
        result[p]=$(count "$p" "$i" "${programs[p]}")
    done
    echo "${result[*]}"
done
