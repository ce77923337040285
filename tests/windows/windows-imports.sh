#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# windows-imports.sh OBJDUMP PROGRAM: every library the Windows PROGRAM
# loads is one that Windows 10 and 11 have themselves, so that the
# program file works on its own; fails and names any other.
set -euo pipefail
objdump=$1
program=$2

# Windows' own libraries, and the API sets it has had since Windows 8.
windows_own=(advapi32 authz comdlg32 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt netapi32 ole32
             oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32 wtsapi32)

imports=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sed 's/\.dll$//')
[ -n "$imports" ] || { echo "$program imports no library at all: not read as a Windows program" >&2; exit 1; }
others=()
for library in $imports; do
    [[ $library == api-ms-win-* ]] && continue
    [[ " ${windows_own[*]} " == *" $library "* ]] || others+=("$library.dll")
done
if [ ${#others[@]} -gt 0 ]; then
    echo "$program needs libraries that Windows does not have: ${others[*]}" >&2
    exit 1
fi
echo "$program loads Windows' own libraries only: $(echo $imports | tr '\n' ' ')"
