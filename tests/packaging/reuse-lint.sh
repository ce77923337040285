#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# reuse-lint.sh SOURCE_DIR: every file of the tree names its copyright and
# licence (the REUSE recommendations); on failure, says how to add them.
set -uo pipefail
cd "$1"
command -v reuse >/dev/null || { echo "reuse is missing: run build.sh test to install it" >&2; exit 1; }
reuse lint && exit 0
cat >&2 <<'HINT'

Some files above lack copyright or licence information. For a source file,
CMake file, script or anything else that takes a comment, add the header:

    reuse annotate --copyright "Szpulex developers" --year 2026 --license GPL-3.0-or-later FILE...

A picture, icon or data file that cannot hold a comment is covered by a
pattern in .reuse/dep5 instead: add its path to a fitting "Files:" line.
HINT
exit 1
