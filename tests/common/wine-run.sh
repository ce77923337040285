#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

usage='usage: wine-run.sh --make-template TEMPLATE | wine-run.sh --template TEMPLATE [--session KIND] [--shell] PROGRAM [ARG...]'

# Windows programs under Wine, for the tests of the Windows build: CTest's
# emulator for them.
#
#   --make-template TEMPLATE   makes a Wine prefix in the folder TEMPLATE
#                              once, for the runs to start from
#   --template TEMPLATE PROGRAM [ARG...]
#                              runs the Windows PROGRAM with Wine in a copy
#                              of TEMPLATE of its own, on an X server of its
#                              own (tests/common/with-session.sh), and
#                              returns its exit code
#   --template TEMPLATE --shell COMMAND [ARG...]
#                              runs the Linux COMMAND there instead, with
#                              WINEPREFIX set: a test that drives Wine itself
#   --session KIND             (before --shell or PROGRAM) the kind of
#                              session of with-session.sh to run in, one
#                              with an X server for Wine: xvfb, the default,
#                              or openbox, whose window manager minimises,
#                              restores and activates the windows
#
# The program keeps QT_QPA_PLATFORM if it was given one (offscreen, say),
# and gets Qt's Windows platform otherwise. When the run ends, so does
# everything Wine started for it, and the prefix goes with the session's
# folder, however the run ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "wine-run.sh: $*" >&2
    exit 1
}

# No prompts to install Wine's Mono and Gecko, no Linux menu entries or
# file associations for what a Windows installer registers, and none of
# Wine's notes on what it has not implemented.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=${WINEDEBUG:--all}
# Qt's messages and the tests' reports on the standard streams: a Windows
# program without a console of its own sends them to the debugger.
export QT_FORCE_STDERR_LOGGING=1

make_template() {
    local template
    template=$(realpath -m "$1")
    [ -e "$template/ready" ] && return 0
    rm -rf "$template.partial"
    mkdir -p "$(dirname "$template")"
    export WINEPREFIX=$template.partial
    wineboot --init
    # A program that crashes ends: no dialog waits for someone to click it.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    wineserver --wait
    # Windows' own faces, Tahoma among them, in Windows' fonts folder, as
    # Wine draws them (Debian package fonts-wine): Wine itself finds them
    # there only.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/ready"
    rm -rf "$template"
    mv "$template.partial" "$template"
}

# In the session: a prefix in the session's runtime folder, made from the
# template. The folder with Windows' own files is linked, not copied, where
# it can be, as nothing writes to it; the registry and the user's folders
# are copied.
run_in_session() {
    local template=$1 platform=$2 shell=$3
    shift 3
    export WINEPREFIX=$XDG_RUNTIME_DIR/wine
    mkdir "$WINEPREFIX"
    local part
    for part in "$template"/* "$template"/.[!.]*; do
        case "${part##*/}" in
            drive_c | wineserver | ready) ;;
            *) cp -a "$part" "$WINEPREFIX/" ;;
        esac
    done
    mkdir "$WINEPREFIX/drive_c"
    for part in "$template"/drive_c/*; do
        case "${part##*/}" in
            windows) cp -al "$part" "$WINEPREFIX/drive_c/" 2>/dev/null || cp -a "$part" "$WINEPREFIX/drive_c/" ;;
            *) cp -a "$part" "$WINEPREFIX/drive_c/" ;;
        esac
    done
    if [ -n "$platform" ]; then export QT_QPA_PLATFORM=$platform; else unset QT_QPA_PLATFORM; fi
    # Wine keeps the build machine's Qt settings from Windows programs,
    # unless they come as WINEQT_...
    local name
    for name in $(compgen -e); do
        [[ $name != QT_* ]] || export "WINE$name=${!name}"
    done
    local status=0
    if [ -n "$shell" ]; then
        "$@" || status=$?
    else
        wine "$@" || status=$?
    fi
    wineserver --kill 2>/dev/null || true
    exit "$status"
}

case "${1-}" in
    --make-template)
        [ $# -eq 2 ] || fail "$usage"
        make_template "$2"
        ;;
    --in-session)
        shift
        run_in_session "$@"
        ;;
    --template)
        [ $# -ge 3 ] || fail "$usage"
        template=$(realpath -m "$2")
        shift 2
        session=xvfb
        if [ "$1" = --session ]; then
            [ $# -ge 3 ] || fail "$usage"
            session=$2
            shift 2
        fi
        shell=
        if [ "$1" = --shell ]; then
            shell=1
            shift
            [ $# -ge 1 ] || fail "$usage"
        fi
        [ -e "$template/ready" ] || fail "no Wine prefix at $template: make it with --make-template"
        # The session launcher gives its command Qt's X11 platform; a Windows
        # program keeps the one it was given, else takes Windows' own.
        exec bash "$here/with-session.sh" "$session" --no-bus -- \
            bash "$0" --in-session "$template" "${QT_QPA_PLATFORM:-}" "$shell" "$@"
        ;;
    *) fail "$usage" ;;
esac
