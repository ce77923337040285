#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: times Szpulex and two yardsticks side by side under
# one Xvfb, alternating, and prints the medians and the median of the
# per-run ratios; then counts the instructions of each start under
# callgrind and tells where they went, by shared object.
#   bash bench/run.sh [RUNS] [OTHER]      (RUNS: default 15, at least 11)
# The yardsticks (bench/yardstick.cpp): a bare Qt window of the same size
# and widgets, and the same window with the program's content (texts,
# fonts, pictures, icon, translations) but none of its logic.
# OTHER: the program of another build (another branch, another way of
# building), timed and counted in the same runs; its ratios to the
# yardstick and to this build are printed too.
# BUS=shared times every run on one long-lived session bus, as on a desktop,
# instead of a fresh bus for each run.
# COUNT_RUNS (default 4; 0 leaves the counting out) sets the callgrind runs
# of each program, IDLE_MS (default 1000) how long each stays idle after
# its first pixels before its window is closed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-15}
[ "$runs" -ge 11 ] || { echo "at least 11 runs" >&2; exit 2; }
other=${2:-}
[ -z "$other" ] || [ -x "$other" ] || { echo "$other is not a program" >&2; exit 2; }
build_dir=build-bench

count_runs=${COUNT_RUNS:-4}

# The X server and the buses of the session launcher, the X libraries of
# startwatch, and callgrind.
bash build.sh install xvfb dbus-daemon libx11-dev libxdamage-dev valgrind
# The program's own build step installs what the program needs.
SZPULEX_BUILD_DIR=$build_dir SZPULEX_PRESET=bench bash build.sh build

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every run on one X server of the session launcher.
programs=("$build_dir/app/szpulex" "$build_dir/bench/yardstick" "$build_dir/bench/yardstick-content")
[ -z "$other" ] || programs+=("$other")
session_bus=--no-bus
[ "${BUS:-fresh}" != shared ] || session_bus=
tests/common/with-session.sh xvfb $session_bus -- \
    bash bench/time-runs.sh "$runs" "$build_dir/bench/startwatch" "${programs[@]}" >"$work/results"

bash bench/time-table.sh "$runs" "$work/results" ${other:+other}

[ "$count_runs" -gt 0 ] || exit 0
echo
# The callgrind files stay, for callgrind_annotate: K.RUN.callgrind, K the
# program's place in the table (0 Szpulex, 1 yardstick, 2 content, 3 other).
counts=$build_dir/counts
rm -rf "$counts"
mkdir -p "$counts"
tests/common/with-session.sh xvfb --no-bus -- \
    bash bench/count-runs.sh "$count_runs" "$build_dir/bench/startwatch" "$counts" "${programs[@]}" >"$counts/counts"
names=(Szpulex yardstick content other)
named=()
for k in "${!programs[@]}"; do named+=("${names[k]}=${programs[k]}"); done
bash bench/count-table.sh "$counts" "$counts/counts" "${named[@]}"
echo "(callgrind files in $counts)"
