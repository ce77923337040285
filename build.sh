#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing on Debian 12, builds Szpulex, then either starts
# it (`run`), runs every test (`test`) or stops there (`build`); `package`
# makes the Debian package instead and checks it with lintian. `windows`
# cross-builds the Windows program and its installer into build-windows/,
# and `test-windows` runs their tests under Wine. `install PACKAGE...` only
# installs the Debian packages named that are missing, for the other
# scripts of the tree; `format` lays out every C++ file with clang-format
# and `check-format` only says which ones differ (CI).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}

build_packages=(cmake ninja-build make g++ dpkg-dev pkgconf libboost-dev libfontconfig-dev libxcb1-dev qt6-base-dev qt6-base-dev-tools qt6-svg-dev
                qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-wine fonts-dejavu-core python3-fonttools)
test_packages=(xvfb xauth xdotool x11-utils xclip dbus-daemon at-spi2-core desktop-file-utils appstream reuse weston qt6-wayland
               sway libwayland-dev wayland-protocols openbox x11-xkb-utils qt6ct libxml2-utils groff-base)
# The arm64 build needs the build machine's Qt tools (moc) beside Qt's arm64
# libraries.
cross_packages=(cmake ninja-build libboost-dev qt6-base-dev g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64)
# Windows: MinGW-w64, the build machine's Qt tools and Qt's Polish texts,
# what builds Qt for Windows from Debian's source (.ci/windows-qt.sh), the
# icon and installer tools; and Wine with Windows' faces, an X server (with
# openbox for a desktop's window manager) and the tools that drive the
# program and read its window (tesseract, where no other way reads a
# label), to run the tests on, and the C library's locales.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libboost-dev qt6-base-dev
                  qt6-base-dev-tools qt6-translations-l10n dpkg-dev debian-archive-keyring xz-utils icoutils nsis)
wine_packages=(wine wine64 fonts-wine xvfb xauth xdotool x11-utils xclip python3 imagemagick openbox locales
               tesseract-ocr tesseract-ocr-eng)
# Wine takes a program's Windows locale from LANG, and only from a locale
# the C library has: without it, LANG=pl_PL.UTF-8 gives English (United
# States). The Windows tests start the program in Polish.
wine_locales=(pl_PL.UTF-8)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Generates each locale named (NAME.UTF-8) that the C library lacks, as
# Debian does: its line in /etc/locale.gen, then locale-gen.
generate_missing_locales() {
    local missing=() name
    for name in "$@"; do
        locale -a | grep -qix "${name%.UTF-8}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Generating locales: ${missing[*]}"
    for name in "${missing[@]}"; do
        as_root sed -i "s/^# *\($name UTF-8\)\$/\1/" /etc/locale.gen
        grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen
}

# The C++ files clang-format lays out: ours, not the fuzz corpora.
formatted_files() {
    git ls-files -z '*.cpp' '*.h' '*.c' ':!:tests/fuzz/corpus/*'
}

# Each kind of build is a CMake preset (CMakePresets.json): default, werror,
# sanitize, fuzz, bench, arm64, windows, bench-windows. A mode builds with
# its own, or with the one SZPULEX_PRESET names, in the preset's folder
# (build-PRESET, build for the default one) unless SZPULEX_BUILD_DIR names
# another; SZPULEX_GENERATOR and SZPULEX_CMAKE_ARGS add to the preset.
use_preset() {
    preset=${SZPULEX_PRESET:-$1}
    if [ "$preset" = default ]; then build_dir=${SZPULEX_BUILD_DIR:-build}; else build_dir=${SZPULEX_BUILD_DIR:-build-$preset}; fi
}

# build [TARGET...]: everything, or only the targets named.
build() {
    local generator=()
    [ -z "${SZPULEX_GENERATOR:-}" ] || generator=(-G "$SZPULEX_GENERATOR")
    cmake --preset "$preset" -B "$build_dir" "${generator[@]}" ${SZPULEX_CMAKE_ARGS:-}
    cmake --build "$build_dir" --parallel "$(nproc)" ${1:+--target "$@"}
}

# The Debian package, built by dpkg-buildpackage from a clean copy of the
# tree in $SZPULEX_PACKAGE_DIR (build-deb by default), where the .deb files
# and the .changes end up; lintian fails on any error or warning.
package() {
    local out=${SZPULEX_PACKAGE_DIR:-build-deb}
    rm -rf "$out"
    mkdir -p "$out/szpulex"
    git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$out/szpulex"
    (cd "$out/szpulex" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b)
    lintian --display-info --fail-on error,warning "$out"/szpulex_*.changes
}

case "$mode" in
    run)
        install_missing "${build_packages[@]}"
        use_preset default
        build szpulex
        exec "$build_dir/app/szpulex"
        ;;
    build)
        install_missing "${build_packages[@]}"
        use_preset default
        build
        ;;
    test)
        install_missing "${build_packages[@]}" "${test_packages[@]}"
        use_preset default
        build
        ctest --test-dir "$build_dir" --output-on-failure
        ;;
    windows | test-windows)
        packages=("${windows_packages[@]}")
        [ "$mode" = windows ] || packages+=("${wine_packages[@]}")
        install_missing "${packages[@]}"
        [ "$mode" = windows ] || generate_missing_locales "${wine_locales[@]}"
        use_preset windows
        # The Qt for Windows, which the preset's toolchain file comes from.
        SZPULEX_WINDOWS_QT=$(bash .ci/windows-qt.sh)
        export SZPULEX_WINDOWS_QT
        build
        [ "$mode" = windows ] || ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
        ;;
    test-arm64)
        # The calculations and the entry rules with their tests, without
        # widgets, cross-built for arm64 and run under qemu-user.
        dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
        install_missing "${cross_packages[@]}"
        use_preset arm64
        build
        ctest --test-dir "$build_dir" --output-on-failure
        ;;
    format)
        install_missing clang-format
        formatted_files | xargs -0 clang-format -i
        ;;
    check-format)
        install_missing clang-format
        formatted_files | xargs -0 clang-format --dry-run -Werror
        ;;
    install)
        shift
        install_missing "$@"
        ;;
    package)
        install_missing dpkg-dev debhelper lintian
        dpkg-checkbuilddeps 2>/dev/null || {
            as_root apt-get update -qq
            as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./
        }
        package
        ;;
    *)
        echo "usage: $0 [run|test|test-arm64|windows|test-windows|build|package|format|check-format|install PACKAGE...]" >&2
        exit 2
        ;;
esac
