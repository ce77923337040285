#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# with-sway.sh COMMAND...: runs COMMAND as a client of its own sway, a
# Wayland compositor that implements window activation (xdg-activation),
# on the headless backend, with a session bus of its own; sway goes when
# the command ends. sway will not run as root, so under root it runs as
# nobody.
set -euo pipefail

command -v sway >/dev/null || { echo "with-sway.sh: sway is missing (bash build.sh test installs it)" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
mkdir -m 700 "$work/sway" "$work/client"
sway_pid=
cleanup() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# An activated window takes the focus (sway only marks it urgent by
# default), so the test can see that the activation was granted.
cat >"$work/sway.conf" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 1280x1024
focus_on_window_activation focus
CONF
chmod 644 "$work/sway.conf"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$work/sway"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
env -i PATH=/usr/bin:/bin HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
ipc=
for _ in $(seq 200); do
    ipc=$(ls "$work"/sway/sway-ipc.*.sock 2>/dev/null || true)
    [ -n "$ipc" ] && [ -S "$work/sway/wayland-1" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$ipc" ] || { echo "sway did not start" >&2; cat "$work/sway.log" >&2; exit 1; }

set +e
env -u DISPLAY XDG_RUNTIME_DIR="$work/client" WAYLAND_DISPLAY="$work/sway/wayland-1" SWAYSOCK="$ipc" \
    QT_QPA_PLATFORM=wayland dbus-run-session -- "$@"
status=$?
exit $status
