# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building for arm64 on a Debian amd64 machine: Debian's cross
# compiler, the arm64 Qt libraries installed through multiarch, the amd64
# Qt tools (moc) of the build machine, and qemu-user running the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
