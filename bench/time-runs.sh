#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# time-runs.sh RUNS STARTWATCH PROGRAM...: on the X server it is given,
# times each PROGRAM RUNS times with STARTWATCH, taking turns, after a
# warm-up. Prints a line per run: the four numbers of startwatch for each
# program, in the order given. bench/run.sh runs it on a display of its own.
# With LAUNCHER set (wine, say), each program is started through it. With
# BUS=shared every run uses the session bus it is given, one long-lived
# bus for all as on a desktop, instead of a bus of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=$1
startwatch=$2
shift 2
programs=("$@")

# One run in a private runtime directory with a D-Bus session of its own
# (else Qt starts a stray bus daemon that outlives the run).
measure() {
    if [ "${BUS:-fresh}" = shared ]; then
        "$startwatch" 20000 ${LAUNCHER:-} "$1"
    else
        tests/common/with-session.sh none -- "$startwatch" 20000 ${LAUNCHER:-} "$1"
    fi
}

echo "warming up..." >&2
for _ in 1 2 3; do
    for program in "${programs[@]}"; do measure "$program" >/dev/null; done
done

n=${#programs[@]}
for i in $(seq "$runs"); do
    # Take turns at going first, so none always runs on a warmer machine.
    result=()
    for k in $(seq 0 $((n - 1))); do
        p=$(((i + k) % n))
        result[p]=$(measure "${programs[p]}")
    done
    echo "${result[*]}"
done
