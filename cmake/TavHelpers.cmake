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
        TAV_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/testing/reference")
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

# Sources of a library folder: every .cpp below it (or only directly in it, without RECURSE), leaving
# out its tests/ and gui/ subtrees and any subfolder listed after EXCLUDE (those hold other targets).
function(tav_glob_sources out dir)
    cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    else()
        file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    endif()
    list(FILTER files EXCLUDE REGEX "/(tests|gui)/")
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER files EXCLUDE REGEX "^${dir}/${sub}/")
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# tav_module(target [DIR dir] [RECURSE] [EXCLUDE sub...] [LABEL label] [SHARED|MODULE|STATIC]
#            [LINKS ...] [GUI_LINKS ...] [TEST_LINKS ...])
# One deliverable from a folder: the library from its sources (when it has any), `<target>_gui` from
# its gui/ folder (Qt, linked to the library), and the test binary from tests/, labelled LABEL (the
# folder's name by default).
function(tav_module target)
    cmake_parse_arguments(ARG "RECURSE;SHARED;MODULE;STATIC" "DIR;LABEL"
                          "EXCLUDE;LINKS;GUI_LINKS;TEST_LINKS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(NOT ARG_LABEL)
        get_filename_component(ARG_LABEL ${ARG_DIR} NAME)
    endif()
    set(kind SHARED)
    if(ARG_MODULE)
        set(kind MODULE)
    elseif(ARG_STATIC)
        set(kind STATIC)
    endif()
    set(recurse)
    if(ARG_RECURSE)
        set(recurse RECURSE)
    endif()
    tav_glob_sources(sources ${ARG_DIR} ${recurse} EXCLUDE ${ARG_EXCLUDE})
    if(NOT sources)
        return()
    endif()
    tav_add_library(${target} ${kind} SOURCES ${sources} PUBLIC_LINKS ${ARG_LINKS})
    file(GLOB_RECURSE gui_sources CONFIGURE_DEPENDS ${ARG_DIR}/gui/*.cpp)
    if(gui_sources)
        tav_add_library(${target}_gui SOURCES ${gui_sources}
                        PUBLIC_LINKS ${target} platform_gui Qt6::Widgets ${ARG_GUI_LINKS})
    endif()
    # Tests of windows sit in tests/gui/, so that the layering check can tell them apart.
    file(GLOB test_sources CONFIGURE_DEPENDS ${ARG_DIR}/tests/*.cpp ${ARG_DIR}/tests/gui/*.cpp)
    if(test_sources)
        set(test_links ${target} tavtesting ${ARG_TEST_LINKS})
        if(gui_sources)
            list(APPEND test_links ${target}_gui)
        endif()
        tav_add_test(${ARG_LABEL} SOURCES ${test_sources} LINKS ${test_links})
    endif()
endfunction()
