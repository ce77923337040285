# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop's font configuration, loaded ahead: the program's alone, so
# that nothing else that shows the window links fontconfig for it.
find_package(Fontconfig REQUIRED)
add_library(app_fontconfiguration STATIC fontconfiguration.h fontconfiguration.cpp)
target_include_directories(app_fontconfiguration PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(app_fontconfiguration PRIVATE Fontconfig::Fontconfig szpulex_warnings)

# Tahoma as drawn by the Wine project: free and metric-compatible, so the
# captions fit the boxes they were laid out for.
# The font is embedded, so only the build machine needs it.
set(SZPULEX_TAHOMA_FONT /usr/share/wine/fonts/tahoma.ttf CACHE FILEPATH
    "Wine's tahoma.ttf, embedded in the program (Debian package fonts-wine)")
if(NOT EXISTS "${SZPULEX_TAHOMA_FONT}")
    message(FATAL_ERROR "Wine's Tahoma is not at SZPULEX_TAHOMA_FONT=${SZPULEX_TAHOMA_FONT}. "
        "Install it (Debian: apt-get install fonts-wine) or point the variable at the file: "
        "cmake -DSZPULEX_TAHOMA_FONT=/path/to/tahoma.ttf")
endif()

# Only the characters the program can show are embedded: Latin with the
# Polish letters, the punctuation and the few signs of its texts and of
# Qt's Polish ones. Registering the font at start-up reads every character
# it has, and the whole font has Greek, Cyrillic, Hebrew and Arabic too.
# The subset keeps the outlines, hinting, embedded bitmaps, layout tables
# and every name, the copyright and the LGPL notice among them.
set(SZPULEX_TAHOMA_CHARACTERS "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2212")
set(SZPULEX_PYTHON /usr/bin/python3 CACHE FILEPATH
    "Python 3 with fontTools, which cuts the embedded font (Debian package python3-fonttools)")
execute_process(COMMAND ${SZPULEX_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE fonttools_missing
                OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
    message(FATAL_ERROR "SZPULEX_PYTHON=${SZPULEX_PYTHON} has no fontTools. "
        "Install it (Debian: apt-get install python3-fonttools) or point the variable at a Python that has it")
endif()
set(tahoma_subset ${CMAKE_CURRENT_BINARY_DIR}/fonts/tahoma.ttf)
add_custom_command(OUTPUT ${tahoma_subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
    COMMAND ${SZPULEX_PYTHON} -m fontTools.subset ${SZPULEX_TAHOMA_FONT} --output-file=${tahoma_subset}
            --unicodes=${SZPULEX_TAHOMA_CHARACTERS} --drop-tables-=EBDT,EBLC,EBSC --layout-features=*
            --name-IDs=* --name-languages=* --name-legacy --glyph-names --notdef-outline --no-prune-unicode-ranges
            --drop-tables+=BDF,FFTM
    DEPENDS ${SZPULEX_TAHOMA_FONT}
    COMMENT "Cutting Tahoma to the characters the program shows"
    VERBATIM)
set_source_files_properties(${tahoma_subset} PROPERTIES QT_RESOURCE_ALIAS tahoma.ttf)
qt_add_resources(app_look "fonts" PREFIX "/fonts" FILES ${tahoma_subset})
