#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# manual-page-keys.sh PAGE: the manual page renders without a warning and
# its KEYS section names every key the windows answer to.
set -uo pipefail
command -v groff >/dev/null || { echo "groff is missing: run build.sh test to install it" >&2; exit 1; }
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
# Plain text: no bold or underline by overstriking.
page=$(groff -man -Tutf8 -ww -rHY=0 -P-cbou "$1" 2>"$warnings") || { cat "$warnings" >&2; exit 1; }
if [[ -s $warnings ]]; then
    cat "$warnings" >&2
    exit 1
fi
keys=$(sed -n '/^KEYS$/,/^[A-Z][A-Z ]*$/{/^KEYS$/d;/^[A-Z][A-Z ]*$/d;p}' <<<"$page")
[[ -n $keys ]] || { echo "no KEYS section" >&2; exit 1; }
status=0
for key in Return Enter F1 Ctrl+Q Escape Ctrl+W Alt+; do
    if ! grep -qF -- "$key" <<<"$keys"; then
        echo "the KEYS section does not name $key" >&2
        status=1
    fi
done
exit $status
