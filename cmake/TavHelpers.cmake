# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers that give every target of the suite the same language level, warnings and test labels.

set(TAV_WARNINGS -Wall -Wextra -Wshadow -Wsuggest-override -Wduplicated-cond -Wimplicit-fallthrough
    -Werror=return-type -Werror=vla)

function(tav_set_warnings target)
    target_compile_options(${target} PRIVATE ${TAV_WARNINGS})
    if(TAV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tav_add_library(name [SHARED|MODULE|STATIC] SOURCES ... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
# Include paths are rooted at the repository, so every header is named by its owner folder.
function(tav_add_library name)
    cmake_parse_arguments(ARG "SHARED;MODULE;STATIC" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    set(kind SHARED)
    if(ARG_MODULE)
        set(kind MODULE)
    elseif(ARG_STATIC)
        set(kind STATIC)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    tav_set_warnings(${name})
endfunction()

# tav_add_executable(name SOURCES ... [LINKS ...])
function(tav_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    tav_set_warnings(${name})
endfunction()

# tav_add_test(module SOURCES ... [LINKS ...]): one GoogleTest binary per library, labelled with the
# library's name so that `ctest -L <module>` runs it. Tests run headless: Qt on the offscreen platform,
# settings under a private TAVRINO_HOME that each test makes for itself.
function(tav_add_test module)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    if(NOT TAV_BUILD_TESTS)
        return()
    endif()
    set(target ${module}_tests)
    add_executable(${target} ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        TAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAV_PROGRAM_DIR="${TAV_PROGRAM_DIR}"
        TAV_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data")
    tav_set_warnings(${target})
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS ${module} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Copies a folder of installation data into the build tree at build time, keeping its layout.
function(tav_add_data_dir source destination)
    if(NOT EXISTS ${source})
        return()
    endif()
    string(MAKE_C_IDENTIFIER "${destination}" stamp)
    add_custom_target(data_${stamp} ALL
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${destination}
        COMMENT "Laying data files into ${destination}")
endfunction()
