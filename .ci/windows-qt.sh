#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A static Qt for 64-bit Windows, built once from Debian's own qt6-base
# source package with MinGW-w64 and kept in a cache outside the tree:
#
#   windows-qt.sh          prints the Qt's folder, building it first if
#                          the cache does not hold it yet
#
# The cache is $SZPULEX_CACHE_DIR (default ~/.cache/szpulex). Each Qt in
# it is named by the Qt version, the target and a digest of the options
# and of the toolchain file, so a change of options builds a new one
# beside the old. Only what the program and its tests need is built: Core, Gui,
# Widgets and Test, the windows and offscreen platforms, the Windows
# styles, PNG pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

qt_version=6.4.2
target=x86_64-w64-mingw32
toolchain=$here/$target.cmake
# What is built, and how. The cache's name holds a digest of these and of
# the toolchain file.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_fontconfig=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_androiddeployqt=OFF
    # Direct2D draws text through DirectWrite; its own platform is not needed.
    -DFEATURE_direct2d1_1=OFF
    # The dfsg source has no Wacom interface (3rdparty/wintab).
    -DFEATURE_tabletevent=OFF
    # The offscreen platform draws text with FreeType on Windows.
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)
cache=${SZPULEX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/szpulex}
digest=$({ echo "$qt_version $target ${qt_options[*]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-$target-$digest

log() { echo "windows-qt.sh: $*" >&2; }

# Debian's qt6-base source, checked by apt against the archive's signed
# index, fetched through a configuration of its own: the machine's own
# package sources are neither read nor changed.
fetch_source() {
    local work=$1 apt=$1/apt
    mkdir -p "$apt/sources" "$apt/lists/partial"
    cat >"$apt/sources/qt.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update -qq
    (cd "$work" && apt-get "${options[@]}" source --download-only qt6-base >&2)
    local dsc
    dsc=$(ls "$work"/qt6-base_*.dsc)
    case "$dsc" in
        */qt6-base_"$qt_version"+dfsg-*.dsc) ;;
        *) log "Debian's archive has $(basename "$dsc"), not Qt $qt_version"; return 1 ;;
    esac
    # The Debian patches, security fixes among them, are applied as the
    # package is unpacked.
    (cd "$work" && dpkg-source -x "$dsc" source >&2)
}

configure_and_build() {
    local work=$1
    # Qt's toolchain file names the one it was built with, so that one
    # stays beside it.
    cp "$toolchain" "$prefix/toolchain.cmake"
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >&2
    cmake --build "$work/build" --parallel "$(nproc)" >&2
    cmake --install "$work/build" >&2
}

# Built straight into its folder, which counts as built only once the
# stamp is written last: a build stopped half-way is started afresh.
build_qt() {
    work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    log "building Qt $qt_version for $target into $prefix (about ten minutes on two processors)"
    local started=$SECONDS
    rm -rf "$prefix"
    mkdir -p "$prefix"
    fetch_source "$work"
    configure_and_build "$work"
    touch "$prefix/built"
    log "built in $((SECONDS - started)) s"
}

# One build at a time per cache: a second caller waits for the first.
mkdir -p "$cache"
exec 9>"$cache/qt.lock"
flock 9
[ -e "$prefix/built" ] || build_qt
echo "$prefix"
