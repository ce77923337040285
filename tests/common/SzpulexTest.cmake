# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How every test is registered with CTest: szpulex_add_test().

# How long a test waits for what it waits for (a window, a text, a
# process), in C++ and in Python: long enough for a start of the program,
# under Wine too, on a machine busy with other work. Only a failing test
# waits it whole.
set(szpulex_test_patience_seconds 60)

# The shared test code of this folder, with the patience, for every test
# program of ours.
add_library(szpulex_test_support INTERFACE)
target_include_directories(szpulex_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR})
math(EXPR szpulex_test_patience_ms "${szpulex_test_patience_seconds} * 1000")
target_compile_definitions(szpulex_test_support INTERFACE SZPULEX_TEST_PATIENCE_MS=${szpulex_test_patience_ms})
target_link_libraries(szpulex_test_support INTERFACE Qt6::Test szpulex_warnings)

# The window fixture of the tests that show the program's windows. Its
# header goes into each of them, for moc.
if(SZPULEX_WIDGETS)
    add_library(szpulex_window_fixture INTERFACE)
    target_sources(szpulex_window_fixture INTERFACE ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h)
    target_link_libraries(szpulex_window_fixture INTERFACE szpulex_test_support app_windows)
endif()

# szpulex_add_test(NAME [SOURCES FILE... [LIBRARIES TARGET...]] [COMMAND PROGRAM [ARG...]]
#                  [SESSION KIND] [ENVIRONMENT NAME=VALUE...] [EMULATOR PROGRAM [ARG...]] [SERIAL])
#
# Registers test NAME. With SOURCES it is the QTest program NAME, built of
# them, that runs; else COMMAND, whose PROGRAM may name a program of this
# build by its target. KIND is the session it runs in:
#   none     (the default) no display: Qt's offscreen platform for any
#            window
#   xvfb, openbox, weston, sway
#            a display server of tests/common/with-session.sh, whose
#            platform Qt takes
# A program of this build runs through the build's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR: qemu-user for arm64, Wine for Windows),
# another command through EMULATOR when one is given (an interpreter). In
# a Windows build, a program of the build and any command that asks for a
# display run under Wine, in a prefix and on an X server of their own
# (tests/common/wine-run.sh): Xvfb alone, or with openbox for openbox.
# SERIAL runs the test alone.
function(szpulex_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "SERIAL" "SESSION" "SOURCES;LIBRARIES;COMMAND;ENVIRONMENT;EMULATOR")
    if(ARG_SOURCES)
        qt_add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE szpulex_test_support ${ARG_LIBRARIES})
        if(szpulex_windows_tests)
            # As the program: its version block, which the window reads,
            # and its manifest; and Qt's platform without a display.
            target_link_libraries(${name} PRIVATE szpulex_windows_resources)
            qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        endif()
        set(ARG_COMMAND ${name})
    endif()
    set(session none)
    if(ARG_SESSION)
        set(session ${ARG_SESSION})
    endif()
    set(environment)
    if(session STREQUAL "none")
        set(environment QT_QPA_PLATFORM=offscreen)
    endif()

    list(POP_FRONT ARG_COMMAND program)
    set(emulator ${ARG_EMULATOR})
    set(of_this_build FALSE)
    if(TARGET ${program})
        set(of_this_build TRUE)
        set(program $<TARGET_FILE:${program}>)
        if(NOT emulator)
            set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
        endif()
    endif()
    set(wine FALSE)
    if(szpulex_windows_tests AND (of_this_build OR NOT session STREQUAL "none"))
        set(wine TRUE)
    endif()
    if(wine)
        # The Wine runner is the Windows build's emulator; it starts the
        # session itself, and runs a Linux command (--shell) with Wine's
        # prefix.
        set(launcher ${szpulex_wine_runner} --template ${szpulex_wine_template})
        if(session STREQUAL "none")
            # Qt's offscreen platform on Windows finds fonts in a folder
            # only: Wine's, which hold its Tahoma.
            list(APPEND environment QT_QPA_FONTDIR=Z:/usr/share/wine/fonts)
        else()
            list(APPEND launcher --session ${session})
        endif()
        if(NOT of_this_build)
            list(APPEND launcher --shell ${emulator})
        endif()
    elseif(session STREQUAL "none")
        set(launcher ${emulator})
    else()
        set(launcher ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/with-session.sh ${session} -- ${emulator})
    endif()

    add_test(NAME ${name} COMMAND ${launcher} ${program} ${ARG_COMMAND})
    list(APPEND environment ${ARG_ENVIRONMENT})
    # How long CTest lets a test run before it kills it as hung. A test on
    # a display starts servers and programs and takes seconds on an idle
    # machine; beside other work on a machine of two cores (a load of 15)
    # it takes many times that, and must not be killed for it.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment}")
    if(wine)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
    if(ARG_SERIAL)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
