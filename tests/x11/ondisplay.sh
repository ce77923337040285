#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# ondisplay.sh PROGRAM [ARG...]: runs PROGRAM on an X server of its own
# (Xvfb, 1280x1024), whose windows openbox manages with Debian's default
# settings, and returns PROGRAM's exit code. Both servers end with it.
set -euo pipefail

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "ondisplay.sh: $tool is missing (bash build.sh test installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"

# A home of its own, so that no user settings of openbox apply.
HOME="$work" openbox --sm-disable 2>"$work/openbox.log" &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.05
done

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
