#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: times Szpulex and a bare Qt window of the same size
# and widgets (the yardstick) side by side under one Xvfb, alternating,
# and prints the medians and the median of the per-run ratios.
#   bash bench/run.sh [RUNS]      (default 15, at least 11)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-15}
[ "$runs" -ge 11 ] || { echo "at least 11 runs" >&2; exit 2; }
build_dir=build-bench

need=(xvfb dbus-daemon libx11-dev libxdamage-dev)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The program's own build step installs what the program needs.
SZPULEX_BUILD_DIR=$build_dir SZPULEX_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DSZPULEX_BUILD_BENCH=ON" \
    bash build.sh build

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: without it the server resets between clients and bills the
# reset to the next run.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

# One run: a private D-Bus session (else Qt starts a stray bus daemon that
# outlives the run) and a private runtime directory.
measure() {
    local run_dir bus_pid
    run_dir=$(mktemp -d "$work/run.XXXX")
    chmod 700 "$run_dir"
    read -r bus_address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
    DBUS_SESSION_BUS_ADDRESS=$bus_address XDG_RUNTIME_DIR=$run_dir \
        "$build_dir/bench/startwatch" 20000 "$@"
    kill "$bus_pid" 2>/dev/null || true
}

szpulex=("$build_dir/app/szpulex")
yardstick=("$build_dir/bench/yardstick")

echo "warming up..."
for _ in 1 2 3; do measure "${szpulex[@]}" >/dev/null; measure "${yardstick[@]}" >/dev/null; done

: >"$work/results"
for i in $(seq "$runs"); do
    # Alternate which goes first, so neither always runs on a warmer machine.
    if [ $((i % 2)) -eq 0 ]; then
        s=$(measure "${szpulex[@]}"); y=$(measure "${yardstick[@]}")
    else
        y=$(measure "${yardstick[@]}"); s=$(measure "${szpulex[@]}")
    fi
    echo "$s $y" >>"$work/results"
done

awk -v runs="$runs" '
function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
    for (k = 1; k <= 4; k++) { s[k, NR] = $k; y[k, NR] = $(k + 4) }
}
END {
    split("to window mapped (ms)|to first pixels (ms)|CPU time (ms)|peak RSS (KiB)", name, "|")
    printf "%-24s %12s %12s %10s\n", "median of " runs " runs", "Szpulex", "yardstick", "ratio"
    for (k = 1; k <= 4; k++) {
        for (i = 1; i <= NR; i++) { a[i] = s[k, i]; b[i] = y[k, i]; r[i] = s[k, i] / y[k, i] }
        printf "%-24s %12.1f %12.1f %10.3f\n", name[k], median(a, NR), median(b, NR), median(r, NR)
    }
}' "$work/results"
