#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

usage='usage: with-session.sh xvfb|openbox|weston|sway|none [--no-bus | --bus-config FILE] [--user UID] [--screen WIDTHxHEIGHT] (--serve | [--] COMMAND [ARG...])'

# A private session for the tests and the benchmark: a display server of
# the kind asked for, a runtime directory of its own and a session bus in
# it, so that nothing reaches or comes from the desktop the tests run on.
# Runs COMMAND in it and returns COMMAND's exit code; everything the
# session started ends with it, each by its process id, and so does the
# session's folder, even when the launcher itself is killed outright.
#
#   xvfb      an X server (Xvfb, no window manager)
#   openbox   the same X server with openbox managing its windows, with
#             Debian's default settings
#   weston    weston, a Wayland compositor, on its headless backend
#   sway      sway, a Wayland compositor that implements window activation,
#             on its headless backend; sway refuses to run as root, so
#             under root it runs as nobody (the command does not)
#   none      no display of its own: the command keeps the one it was given
#
#   --no-bus           no session bus: DBUS_SESSION_BUS_ADDRESS is removed
#   --bus-config FILE  the bus reads FILE instead of the session bus's
#                      configuration, and listens where FILE says
#   --user UID         (under root) the whole session, command included,
#                      runs as user UID
#   --screen WxH       the display's size in pixels (1280x1024 unless told)
#   --serve            instead of running a command, print the session's
#                      environment on standard output (a line NAME=VALUE for
#                      each variable set, a line NAME for each one removed,
#                      then an empty line) and keep the session until
#                      standard input closes or the launcher is terminated
#
# The command gets XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS and, with a
# display, QT_QPA_PLATFORM and DISPLAY or WAYLAND_DISPLAY (and SWAYSOCK
# for sway).
set -euo pipefail

fail() {
    echo "with-session.sh: $*" >&2
    exit 1
}

# The start time of process PID (field 22 of /proc/PID/stat), which
# tells it from a later process that got the same id; nothing once it has
# ended, a zombie included.
start_time() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    # The fields after the program's name, which may hold spaces.
    local fields
    read -ra fields <<<"${stat##*) }"
    [ "${fields[0]}" = Z ] || echo "${fields[19]}"
}

# The session's watchdog (with-session.sh --watchdog WORK PID START-TIME,
# started by the launcher itself, PID and START-TIME its own): once the
# launcher has gone without removing WORK, it waits for every process
# listed in WORK/pids (a line "PID START-TIME" each) to end, for a minute
# at most, kills any that does not, and removes WORK.
watch_session() {
    local work=$1 launcher=$2 since=$3
    # Opened for reading and writing, the pipe never brings a line, nor
    # its end: each read waits its whole time, without a process of its own.
    mkfifo "$work/watchdog"
    exec 3<>"$work/watchdog"
    while still_runs "$launcher" "$since"; do
        read -r -t 0.5 -u 3 _ || true
    done
    [ -d "$work" ] || return 0
    end_listed "$work/pids"
    rm -rf "$work"
}
still_runs() {
    [ -n "$2" ] && [ "$(start_time "$1")" = "$2" ]
}
end_listed() {
    local list=$1 pid start running
    [ -f "$list" ] || return 0
    for _ in $(seq 600); do
        running=
        while read -r pid start; do
            ! still_runs "$pid" "$start" || running=1
        done <"$list"
        [ -n "$running" ] || return 0
        sleep 0.1
    done
    while read -r pid start; do
        ! still_runs "$pid" "$start" || kill -KILL "$pid" 2>/dev/null || true
    done <"$list"
}

if [ "${1-}" = --watchdog ]; then
    watch_session "$2" "$3" "$4"
    exit 0
fi

[ $# -ge 1 ] || fail "$usage"
kind=$1
shift
case "$kind" in
    xvfb | openbox | weston | sway | none) ;;
    *) fail "$usage" ;;
esac
bus=session
bus_config=
user=
screen=1280x1024
serve=
arguments=("$kind" "$@")
while [ $# -gt 0 ]; do
    case "$1" in
        --no-bus) bus= ;;
        --bus-config)
            [ $# -ge 2 ] || fail "$usage"
            bus=custom
            bus_config=$2
            shift
            ;;
        --user)
            [ $# -ge 2 ] || fail "$usage"
            user=$2
            shift
            ;;
        --screen)
            [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "$usage"
            screen=$2
            shift
            ;;
        --serve) serve=1 ;;
        --)
            shift
            break
            ;;
        -*) fail "$usage" ;;
        *) break ;;
    esac
    shift
done
[ -n "$serve" ] || [ $# -gt 0 ] || fail "$usage"

if [ -n "$user" ] && [ "$(id -u)" != "$user" ]; then
    [ "$(id -u)" -eq 0 ] || fail "--user needs root"
    exec setpriv --reuid="$user" --regid="$user" --clear-groups -- bash "$0" "${arguments[@]}"
fi

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (bash build.sh test installs it)"
    done
}
case "$kind" in
    xvfb) need Xvfb ;;
    openbox) need Xvfb openbox xprop ;;
    weston) need weston ;;
    sway) need sway ;;
esac
need setpriv
[ -z "$bus" ] || need dbus-daemon

work=$(mktemp -d "${TMPDIR:-/tmp}/szpulex-session.XXXXXX")
runtime=$work/runtime
mkdir -m 700 "$runtime"
: >"$work/pids"

# Everything the session starts ends with the launcher. When the launcher
# ends, or gets a signal, it ends them itself. Killed outright, it cannot:
# so each is started to get SIGTERM from the kernel as soon as the
# launcher is gone, and a watchdog outside the launcher's process tree,
# which a test runner's timeout kills whole, removes the session's folder
# once they have ended.
with_launcher=(setpriv --pdeathsig TERM --)
pids=()
# Records the process started last.
started() {
    pids+=("$!")
    echo "$! $(start_time "$!")" >>"$work/pids"
}
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work" || true
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
setsid --fork bash "$0" --watchdog "$work" "$$" "$(start_time "$$")" </dev/null >/dev/null 2>&1

# What the command gets, and what --serve prints.
changed=()
set_variable() {
    export "$1=$2"
    changed+=("$1=$2")
}
remove_variable() {
    unset "$1"
    changed+=("$1")
}

# await PID LOG NAME CHECK...: waits up to a minute for CHECK to succeed
# while server NAME (process PID) lives; else shows its LOG and fails.
await() {
    local pid=$1 log=$2 name=$3
    shift 3
    for _ in $(seq 1200); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    cat "$log" >&2
    fail "$name did not start"
}

# Xvfb picks a free display itself and writes its number once it takes
# clients, so that sessions side by side never share one. -noreset: without
# it the server resets whenever its last client leaves, and a client that
# comes next waits for that.
start_xvfb() {
    mkfifo "$work/display"
    "${with_launcher[@]}" Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
        3>"$work/display" 2>"$work/xvfb.log" &
    started
    local number=
    read -r number <"$work/display" || true
    [ -n "$number" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    set_variable DISPLAY ":$number"
    remove_variable XAUTHORITY
    remove_variable WAYLAND_DISPLAY
    set_variable QT_QPA_PLATFORM xcb
}

window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_openbox() {
    # A home of its own, so that no user settings of openbox apply.
    mkdir "$work/openbox"
    HOME="$work/openbox" "${with_launcher[@]}" openbox --sm-disable 2>"$work/openbox.log" &
    started
    await "${pids[-1]}" "$work/openbox.log" openbox window_manager_runs
}

start_weston() {
    # No screen lock and no panel: a test may run for minutes, and every
    # window must see the whole output.
    cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
locking=false
panel-position=none
INI
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" "${with_launcher[@]}" weston --config="$work/weston.ini" \
        --backend=headless-backend.so --socket=wayland-0 --width="${screen%x*}" --height="${screen#*x}" \
        >"$work/weston.log" 2>&1 &
    started
    await "${pids[-1]}" "$work/weston.log" weston test -S "$runtime/wayland-0"
    remove_variable DISPLAY
    set_variable WAYLAND_DISPLAY wayland-0
    set_variable QT_QPA_PLATFORM wayland
}

sway_ready() {
    ipc=$(ls "$work"/sway/sway-ipc.*.sock 2>/dev/null || true)
    [ -n "$ipc" ] && [ -S "$work/sway/wayland-1" ]
}

start_sway() {
    # sway's own runtime directory and home, which its user must reach.
    chmod 755 "$work"
    mkdir -m 700 "$work/sway"
    # An activated window takes the focus (sway only marks it urgent by
    # default), so that a test can see that the activation was granted.
    cat >"$work/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution $screen
focus_on_window_activation focus
CONF
    chmod 644 "$work/sway.conf"
    local as_sway_user=("${with_launcher[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        chown 65534:65534 "$work/sway"
        # The signal on the launcher's end is set after the user changes,
        # which would clear it.
        as_sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --pdeathsig TERM --)
    fi
    env -i PATH=/usr/bin:/bin HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as_sway_user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    started
    ipc=
    await "${pids[-1]}" "$work/sway.log" sway sway_ready
    remove_variable DISPLAY
    set_variable WAYLAND_DISPLAY "$work/sway/wayland-1"
    set_variable SWAYSOCK "$ipc"
    set_variable QT_QPA_PLATFORM wayland
}

# The bus prints its address once it listens. It and the services it starts
# (at-spi's accessibility bus, for one) see the session's display, and keep
# their files beside the runtime directory, not in it: there the command
# finds the bus and nothing but what its own programs leave. A bus run by
# root tries to raise its hard limit of open files and, where root may not
# (in a container), says so on every start; that line alone is left out of
# what the buses print.
start_bus() {
    local configuration=(--session --address="unix:path=$runtime/bus")
    [ "$bus" = session ] || configuration=(--config-file="$bus_config")
    mkfifo "$work/bus"
    XDG_RUNTIME_DIR=$work "${with_launcher[@]}" dbus-daemon "${configuration[@]}" --nofork --nopidfile \
        --print-address=3 3>"$work/bus" 2> >(grep --line-buffered -v ': Failed to set fd limit to [0-9]*: ' >&2) &
    started
    local address=
    read -r address <"$work/bus" || true
    [ -n "$address" ] || fail "dbus-daemon did not start"
    set_variable DBUS_SESSION_BUS_ADDRESS "$address"
}

set_variable XDG_RUNTIME_DIR "$runtime"
case "$kind" in
    xvfb) start_xvfb ;;
    openbox)
        start_xvfb
        start_openbox
        ;;
    weston) start_weston ;;
    sway) start_sway ;;
esac
if [ -n "$bus" ]; then
    start_bus
else
    remove_variable DBUS_SESSION_BUS_ADDRESS
fi

if [ -n "$serve" ]; then
    printf '%s\n' "${changed[@]}" ''
    while read -r _; do :; done
    exit 0
fi

# In the background, so that a signal to the launcher ends the session at
# once; the command keeps the launcher's standard input.
"${with_launcher[@]}" "$@" <&0 &
started
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
