#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# with-xvfb.sh COMMAND [ARGUMENT...]: runs the command with DISPLAY on an X
# server of its own. The server picks a free display number itself
# (-displayfd), so runs side by side never share one.
set -euo pipefail
scratch=$(mktemp -d)
xvfb=
finish() {
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$scratch"
}
trap finish EXIT
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" &
xvfb=$!
read -r display <"$scratch/display" || { echo "Xvfb did not start" >&2; exit 1; }
# A session bus of its own, so that the program's single-copy guard never
# meets a copy from outside the test.
DISPLAY=":$display" dbus-run-session -- "$@"
