#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The start-up benchmark of the Windows build: times Szpulex.exe and the
# two yardsticks of bench/yardstick.cpp, built with the same Qt for
# Windows, side by side under Wine on one Xvfb, alternating, and prints the
# medians and the median of the per-run ratios, as bench/run.sh does.
#   bash bench/run-windows.sh [RUNS]      (RUNS: default 15, at least 11)
# Every run shares one Wine prefix and its server, kept running meanwhile,
# as Windows is up before a program starts. Wine is no Windows: compare
# the ratios, which say what the program costs beyond a bare Qt window.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-15}
[ "$runs" -ge 11 ] || { echo "at least 11 runs" >&2; exit 2; }
build_dir=build-bench-windows

bash build.sh install gcc libx11-dev libxdamage-dev wine wine64 fonts-wine xvfb xauth
SZPULEX_BUILD_DIR=$build_dir SZPULEX_PRESET=bench-windows bash build.sh windows
# The X watcher, for the build machine.
gcc -O2 -o "$build_dir/startwatch" bench/startwatch.c -lX11 -lXdamage

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/common/wine-run.sh --make-template "$PWD/$build_dir/wine-prefix"
tests/common/wine-run.sh --template "$PWD/$build_dir/wine-prefix" --shell \
    bash -c 'wineserver --persistent && LAUNCHER=wine bash bench/time-runs.sh "$@"' time-runs "$runs" \
    "$build_dir/startwatch" "$build_dir/Szpulex.exe" "$build_dir/yardstick.exe" "$build_dir/yardstick-content.exe" \
    >"$work/results"
bash bench/time-table.sh "$runs" "$work/results"
