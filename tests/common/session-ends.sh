#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# session-ends.sh LAUNCHER: however the session launcher ends, everything
# it started ends too, and its folder goes: when its command ends, when it
# is told to stop, and when it is killed outright, as a test runner kills
# a test that ran out of time; for every kind of display, with a command
# and with --serve, and with the services that the bus starts on request
# (at-spi's accessibility bus).
set -uo pipefail
launcher=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/szpulex-session-ends.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# Only a failing case waits this long: a display server or a bus that is
# slow to start or to end on a busy machine is no fault.
patience=600 # tenths of a second

descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# The processes of the session of launcher PID with folder FOLDER: the
# launcher's descendants, and the services its bus started, which leave
# the launcher's tree but have the session's bus in their environment.
session_processes() {
    {
        descendants "$1"
        grep -lsF "$2/" /proc/[0-9]*/environ | cut -d/ -f3
    } | sort -un | tr '\n' ' '
}

# Whether process PID runs: a zombie has ended.
runs() {
    local state
    state=$(ps -o stat= -p "$1") && [ "${state:0:1}" != Z ]
}

# The command of every case: it asks the bus for the accessibility bus
# when its second argument says so, writes the session's runtime directory
# to the file its first argument names, and waits.
# shellcheck disable=SC2016 # expanded by the command's shell
command_script='[ "$2" != a11y ] || dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null; echo "$XDG_RUNTIME_DIR" >"$1.part" && mv "$1.part" "$1"; exec sleep 600'

# Ends the session's command, the one `sleep` among PIDS, by its id.
end_command() {
    local pid
    for pid in $1; do
        [ "$(ps -o comm= -p "$pid")" != sleep ] || kill -TERM "$pid"
    done
}

# check NAME HOW KIND [LAUNCHER OPTION...]: starts a session of KIND, ends
# its launcher by HOW (KILL or TERM: that signal; tree-KILL: the launcher
# and every process below it killed at once, as CTest ends a test that ran
# out of time; a11y-KILL: killed once the bus has started the
# accessibility bus; exit: the command ends by itself; serve-KILL: with
# --serve, killed) and checks that nothing of the session is left.
check() {
    local name=$1 how=$2 kind=$3
    shift 3
    local ready=$scratch/ready launcher_pid folder
    rm -f "$ready"
    if [ "$how" = serve-KILL ]; then
        # The variables, then an empty line: the session is ready.
        coproc serving { exec "$launcher" "$kind" "$@" --serve; }
        launcher_pid=${serving_PID:?}
        local line
        while read -r -u "${serving[0]}" line && [ -n "$line" ]; do
            [ "${line%%=*}" != XDG_RUNTIME_DIR ] || echo "${line#*=}" >"$ready"
        done
    else
        "$launcher" "$kind" "$@" -- bash -c "$command_script" session "$ready" "${how%-KILL}" </dev/null &
        launcher_pid=$!
        for _ in $(seq "$patience"); do
            if [ -e "$ready" ] || ! kill -0 "$launcher_pid" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
    fi
    if [ ! -s "$ready" ]; then
        echo "FAIL $name: the session did not start"
        kill -KILL "$launcher_pid" 2>/dev/null
        failures=$((failures + 1))
        return
    fi
    folder=$(dirname "$(cat "$ready")")
    local started
    started=$(session_processes "$launcher_pid" "$folder")

    case "$how" in
        tree-KILL)
            # shellcheck disable=SC2046 # one process id a word
            kill -KILL "$launcher_pid" $(descendants "$launcher_pid")
            ;;
        *KILL) kill -KILL "$launcher_pid" ;;
        TERM) kill -TERM "$launcher_pid" ;;
        exit) end_command "$started" ;;
    esac
    wait "$launcher_pid" 2>/dev/null

    local left='' pid
    for _ in $(seq "$patience"); do
        left=
        for pid in $started; do
            runs "$pid" && left+=" $pid"
        done
        [ -z "$left" ] && [ ! -e "$folder" ] && break
        sleep 0.1
    done
    if [ -n "$left" ] || [ -e "$folder" ]; then
        echo "FAIL $name: left behind:"
        [ -z "$left" ] || ps -o pid,ppid,stat,args -p "${left# }"
        [ ! -e "$folder" ] || echo "    $folder"
        failures=$((failures + 1))
        for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
    else
        echo "ok   $name: $(wc -w <<<"$started") processes ended"
    fi
}

for kind in xvfb openbox weston sway none; do
    check "$kind, launcher killed" KILL "$kind"
done
check "xvfb --serve, launcher killed" serve-KILL xvfb
check "none with the accessibility bus, launcher killed" a11y-KILL none
check "openbox, launcher and all below it killed" tree-KILL openbox
check "xvfb, launcher terminated" TERM xvfb
check "xvfb, command ended" exit xvfb
check "xvfb without a bus, launcher killed" KILL xvfb --no-bus

[ "$failures" -eq 0 ] || { echo "$failures cases failed"; exit 1; }
