#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# with-weston.sh COMMAND...: runs COMMAND as a client of its own weston,
# the Wayland compositor, on the headless backend (no display needed), in
# a private runtime directory; weston goes when the command ends.
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# No screen lock and no panel: a test may run for minutes, and every window
# must see the whole output.
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
locking=false
panel-position=none
INI

XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=headless-backend.so \
    --socket=wayland-test --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$runtime/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.05
done
[ -S "$runtime/wayland-test" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }

set +e
# A session bus of its own, so that the program's single-copy guard never
# meets a copy from outside the test.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland dbus-run-session -- "$@"
status=$?
exit $status
