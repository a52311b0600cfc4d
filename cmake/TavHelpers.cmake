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
#
# With TAV_UNITY_LIBS the sources are compiled in unity files as the tests' are (tav_unity_groups):
# TAV_UNITY_LIB_GROUPS of them, or UNITY_GROUPS for a large library.
function(tav_add_library name)
    cmake_parse_arguments(ARG "SHARED;MODULE;STATIC" "UNITY_GROUPS" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS"
                          ${ARGN})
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
    if(TAV_UNITY_LIBS)
        tav_unity_groups(${name} ${ARG_SOURCES} GROUPS ${ARG_UNITY_GROUPS})
    endif()
    # The window libraries (`<deliverable>_gui`) share the precompiled Qt headers, the other
    # libraries and modules the precompiled standard headers (tav_use_lib_pch), once their own
    # options are known.
    if(TAV_PCH AND name MATCHES "_gui$")
        tav_use_pch(${name} GUI)
    elseif(TAV_PCH)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                                  CALL tav_use_lib_pch [[${name}]])")
    endif()
endfunction()

# tav_use_lib_pch(target): the standard library's headers of a library, module or program
# from the precompiled header of the libraries or of the programs (tav_pch_host LIB, EXE), which every library parses otherwise for
# each of its unity files (some 0.4 CPU seconds each, a tenth of a clean build's library objects).
# Options that change what those headers declare need a header made with them: a library compiled
# with -fno-math-errno (which defines __NO_MATH_ERRNO__ for <cmath>), the engine's 25 objects, shares
# the header of its own kind (tav_pch_host LIB_NOERRNO; 11.5 CPU seconds less parsing for 3.3 to
# make it), and one with -ffast-math parses them itself, as does a library with the
# property TAV_NO_PCH: GCC 12 reports the standard headers' own string copies (a false
# -Warray-bounds of std::string's inlined memcpy) in a few sources when the headers come from a
# precompiled header, whose locations lose the system headers' exemption.
function(tav_use_lib_pch target)
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(skip ${target} TAV_NO_PCH)
    if(skip OR options MATCHES "-ffast-math")
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        tav_links_qt(${target} qt)
    endif()
    # A static library shares the libraries' header where it is compiled position independent as
    # they are (the job writer, the test fixtures: 9 objects, some 4 CPU seconds of parsing).
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT pic)
        return()
    endif()
    if(options MATCHES "-fno-math-errno")
        if(type STREQUAL "EXECUTABLE")
            return()
        endif()
        tav_pch_host(LIB_NOERRNO OFF host)
    # A program that reaches Qt is compiled position independent as a library is (Qt asks -fPIC).
    elseif(type STREQUAL "EXECUTABLE" AND NOT qt)
        tav_pch_host(EXE OFF host)
    else()
        tav_pch_host(LIB OFF host)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
    if(TAV_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
endfunction()

# tav_text_code(target DIRS folder... [EXCEPT source...]): the sources of target below these
# folders of the current folder (less those after EXCEPT, relative paths) are compiled with -O1,
# as the text and window targets are (the top CMakeLists.txt), where target itself keeps -O2: the
# folders of a calculating library whose work is reading, checking and writing the job's files and
# reports, not the calculation a user waits for. They are compiled in an object library of their
# own (`<target>_text`) with the target's own options, include folders, definitions, links and
# precompiled header, and linked into target. Each keeps the unity group it has in target, so that
# its unity file holds a part of the sources it shared in target, no other; the build then keeps
# the sources of one unity group apart only by their level. TAV_OPT_LEVEL, where set, leaves
# target whole, every source at that level.
function(tav_text_code target)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCEPT" ${ARGN})
    if(NOT TARGET ${target} OR NOT TAV_OPT_LEVEL STREQUAL "")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(kept)
    set(moved)
    foreach(source IN LISTS sources)
        set(text OFF)
        if(NOT source MATCHES "^\\$<")
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            file(RELATIVE_PATH path ${CMAKE_CURRENT_SOURCE_DIR} ${path})
            foreach(dir IN LISTS ARG_DIRS)
                if(path MATCHES "^${dir}/" AND NOT path IN_LIST ARG_EXCEPT)
                    set(text ON)
                endif()
            endforeach()
        endif()
        if(text)
            list(APPEND moved ${source})
        else()
            list(APPEND kept ${source})
        endif()
    endforeach()
    if(NOT moved)
        return()
    endif()
    set(text ${target}_text)
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    add_library(${text} OBJECT ${moved})
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
        set_target_properties(${text} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${text}>)
    # The target's options are complete once every folder has been read (the folder's own, the
    # precompiled header's, which tav_add_library's deferred call gives it before this one).
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                              CALL tav_text_code_options [[${target}]] [[${text}]])")
endfunction()

# tav_text_code_options(target text): the object library text compiled as target is, at -O1.
function(tav_text_code_options target text)
    foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES LINK_LIBRARIES
                     PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(value ${target} ${property})
        if(value)
            set_property(TARGET ${text} PROPERTY ${property} "${value}")
        endif()
    endforeach()
    # What the target waits for (generated headers, files its build writes) the text waits for.
    get_target_property(depends ${target} MANUALLY_ADDED_DEPENDENCIES)
    if(depends)
        add_dependencies(${text} ${depends})
    endif()
    target_compile_options(${text} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endfunction()

# tav_add_executable(name SOURCES ... [LINKS ...])
function(tav_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    tav_set_warnings(${name})
    if(TAV_UNITY_LIBS)
        tav_unity_groups(${name} ${ARG_SOURCES})
    endif()
    if(TAV_PCH)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                                  CALL tav_use_lib_pch [[${name}]])")
    endif()
endfunction()

# tav_add_test(module SOURCES ... [LINKS ...]): one GoogleTest binary per library, labelled with the
# library's name so that `ctest -L <module>` runs it; CTest runs each of its suites as one test. Tests run headless: Qt on the offscreen platform,
# settings under a private TAVRINO_HOME that each test makes for itself.
#
# With TAV_UNITY_TESTS the binary's sources are compiled in TAV_UNITY_GROUPS unity files (one for a
# small binary, tav_test_unity_groups; see tav_unity_groups), each one translation unit, and with TAV_PCH GoogleTest and the standard library
# (and Qt when the binary reaches it) come from a precompiled header. A test file whose file-local
# helpers clash with another file's in its unity file is compiled on its own: name it in the
# module's CMakeLists.txt with tav_test_apart(tests/ThatTest.cpp), or give the helpers distinct names.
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
    tav_test_options(${target})
    tav_test_compile(${target} ${ARG_SOURCES})
    # Whether the binary reaches Qt (a window test, labelled "window") is known once every library
    # is defined.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                              CALL tav_mark_window_test [[${target}]])")
    # One CTest test per GoogleTest suite, listed from the binary each time it is linked.
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_MODULE=${module}
                -D TEST_WINDOW=$<BOOL:$<TARGET_PROPERTY:${target},TAV_WINDOW_TEST>>
                -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D CTEST_FILE=${ctest_file}
                "-DTAV_TEST_MALLOC=${TAV_TEST_MALLOC}" -D TAV_TEST_TMPDIR=${TAV_TEST_TMPDIR}
                -P ${CMAKE_SOURCE_DIR}/cmake/TavSuiteTests.cmake
        BYPRODUCTS ${ctest_file}
        VERBATIM)
    # Until the binary is built CTest shows one failing test for it. The tests' temporary folder
    # is made again whenever CTest reads the tests: a folder in memory is gone after a restart.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${include_file}
        "file(MAKE_DIRECTORY \"${TAV_TEST_TMPDIR}\")\n"
        "if(EXISTS \"${ctest_file}\")\n"
        "    include(\"${ctest_file}\")\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# tav_test_compile(target source ...): a test binary's sources (those it was made with) compiled as
# every test binary's are: in unity files with TAV_UNITY_TESTS (tav_test_unity_groups), and with
# TAV_PCH with the tests' shared precompiled header (tav_use_pch). tav_add_test calls it; a test
# binary made with add_executable (one CTest test for the whole binary) calls it after
# tav_test_options.
function(tav_test_compile target)
    if(TAV_UNITY_TESTS)
        tav_test_unity_groups(groups ${ARGN})
        tav_unity_groups(${target} ${ARGN} GROUPS ${groups})
    endif()
    if(TAV_PCH)
        # Whether the binary reaches Qt is known once every library is defined. (EVAL fixes the
        # target's name now: a deferred call reads its variables when it runs.)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                                  CALL tav_use_pch [[${target}]] TEST)")
    endif()
endfunction()

# tav_mark_window_test(target): a test binary that reaches Qt gets the label "window" on its suites
# (scripts/test runs those once more under another font configuration).
function(tav_mark_window_test target)
    tav_links_qt(${target} qt "^Qt6::(Gui|Widgets|Charts|Svg|OpenGL|OpenGLWidgets|Multimedia)$")
    set_target_properties(${target} PROPERTIES TAV_WINDOW_TEST ${qt})
endfunction()

# tav_add_xcb_test(module suite): runs the GoogleTest suite of <module>_tests once more on a real
# X display (a private Xvfb through testing/with-xvfb), as CTest test "<module>:<suite>:xcb"; the
# window tests that read the screen's pixels check there what a real window system shows. Skipped
# where Xvfb is not installed.
function(tav_add_xcb_test module suite)
    if(NOT TAV_BUILD_TESTS OR NOT TARGET ${module}_tests)
        return()
    endif()
    set(name ${module}:${suite}:xcb)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/testing/with-xvfb $<TARGET_FILE:${module}_tests>
                     --gtest_filter=${suite}.*
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "${module};window" SKIP_RETURN_CODE 77
                         ENVIRONMENT "${TAV_TEST_MALLOC};TMPDIR=${TAV_TEST_TMPDIR}")
    tav_test_cost(${name} cost)
    if(cost)
        set_tests_properties(${name} PROPERTIES COST ${cost})
    endif()
endfunction()

# tav_unity_groups(target source ... [GROUPS n]): the sources go into n unity files (test binaries:
# TAV_UNITY_GROUPS, libraries and programs: TAV_UNITY_LIB_GROUPS) by a hash of their own file name,
# so that a new source file joins one group and leaves every other file where it was: a clash of
# file-local names can only come with the new file, whose build then names it. Locals that shadow
# another file's file-local globals are no fault of either file, so the unity files warn only of
# locals that shadow locals; and a fixture or helper class in a source file's own anonymous
# namespace is right in a source file, which the compiler takes for a header when it is included
# into the unity file (-Wsubobject-linkage).
function(tav_unity_groups target)
    cmake_parse_arguments(ARG "" "GROUPS" "" ${ARGN})
    if(NOT ARG_GROUPS)
        # A small library or program (fewer than TAV_UNITY_SMALL sources) in one unity file.
        list(LENGTH ARG_UNPARSED_ARGUMENTS count)
        set(ARG_GROUPS ${TAV_UNITY_LIB_GROUPS})
        if(count LESS TAV_UNITY_SMALL)
            set(ARG_GROUPS 1)
        endif()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
                          TAV_UNITY_GROUPS ${ARG_GROUPS})
    target_compile_options(${target} PRIVATE -Wno-shadow -Wshadow=local -Wno-subobject-linkage)
    # Sources that the folder adds to the target later (target_sources) join groups of their own at
    # the end of the folder (a source without a group would be compiled on its own).
    get_property(deferred TARGET ${target} PROPERTY TAV_UNITY_DEFERRED)
    if(NOT deferred)
        set_property(TARGET ${target} PROPERTY TAV_UNITY_DEFERRED ON)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL tav_unity_later_sources [[${target}]])")
    endif()
    tav_unity_assign(${target} "" ${ARG_GROUPS} ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# tav_unity_later_sources(target): the unity groups of the sources added to target after
# tav_unity_groups, in a set of groups apart from the first sources' (x).
function(tav_unity_later_sources target)
    get_target_property(groups ${target} TAV_UNITY_GROUPS)
    get_target_property(sources ${target} SOURCES)
    set(later)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx|c)$")
            continue()
        endif()
        get_source_file_property(group ${source} UNITY_GROUP)
        get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(NOT group AND NOT skip)
            list(APPEND later ${source})
        endif()
    endforeach()
    if(later)
        tav_unity_assign(${target} x ${groups} ${later})
    endif()
endfunction()

# tav_unity_assign(target prefix groups source ...): puts each source in one of `groups` unity files
# by a hash of its name (with prefix and, for the sources listed in cmake/TavUnityApart.cmake, the
# set they are listed in). The second set of a target, a handful of sources, shares one unity file
# where it holds fewer than TAV_UNITY_SMALL: each further file parses the same headers and generates
# the same inline and template code again, most of the time of a file of one or two sources. (The
# third set holds the sources that clash in the second set too, and keeps its groups, as does the
# second set of a target in TAV_UNITY_SPLIT_SECOND, whose sources clash among themselves.)
function(tav_unity_assign target prefix groups)
    set(sets)
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${path})
        if(path IN_LIST TAV_UNITY_APART)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            continue()
        endif()
        # A source that clashes in its group goes to a second (or third) set of groups, hashed
        # apart from the first (cmake/TavUnityApart.cmake).
        set(set ${prefix})
        if(path IN_LIST TAV_UNITY_SECOND)
            string(APPEND set b)
        elseif(path IN_LIST TAV_UNITY_THIRD)
            string(APPEND set c)
        endif()
        list(APPEND sets "s${set}")
        list(APPEND sources_s${set} ${source})
    endforeach()
    list(REMOVE_DUPLICATES sets)
    foreach(key IN LISTS sets)
        string(SUBSTRING ${key} 1 -1 set)
        list(LENGTH sources_${key} count)
        set(set_groups ${groups})
        if(set MATCHES "b$" AND count LESS TAV_UNITY_SMALL AND NOT target IN_LIST TAV_UNITY_SPLIT_SECOND)
            set(set_groups 1)
        endif()
        foreach(source IN LISTS sources_${key})
            get_filename_component(name ${source} NAME)
            string(MD5 hash "${set}${name}")
            string(SUBSTRING ${hash} 0 6 hash)
            math(EXPR group "0x${hash} % ${set_groups}")
            set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${set}${group})
        endforeach()
    endforeach()
endfunction()

# tav_test_unity_groups(out source ...): the number of unity files of a test binary of these
# sources: TAV_UNITY_GROUPS, one for fewer than TAV_UNITY_SMALL sources.
function(tav_test_unity_groups out)
    list(LENGTH ARGN count)
    if(count LESS TAV_UNITY_SMALL)
        set(${out} 1 PARENT_SCOPE)
    else()
        set(${out} ${TAV_UNITY_GROUPS} PARENT_SCOPE)
    endif()
endfunction()

# tav_test_options(target): the compile options of the test binaries' own code, which the shared
# precompiled header of the tests is made with as well (tav_pch_host).
function(tav_test_options target)
    tav_set_warnings(${target})
    if(TAV_TEST_CXX_LAUNCHER)
        # Compiled by clang (see TAV_TEST_CLANG in the top CMakeLists.txt), unoptimised: clang's
        # -O1 costs four times its -O0 in compile time.
        set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TAV_TEST_CXX_LAUNCHER}")
        # The code is held to GCC's warnings, which build the libraries; clang's -Wall adds some
        # of its own: virtual functions hidden by an overload in the libraries' headers (as the
        # Windows class library's interfaces declare them), class and struct keys that differ
        # only in another platform's name mangling, self-assignment that a test does on purpose,
        # captures of constants that GCC wants and clang does not, and a string literal split
        # over two lines in an array.
        target_compile_options(${target} PRIVATE -Wno-overloaded-virtual -Wno-mismatched-tags
            -Wno-self-assign-overloaded -Wno-unused-lambda-capture -Wno-string-concatenation)
        if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
            target_compile_options(${target} PRIVATE -O0)
        endif()
    elseif(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
        # The code under test is optimised in its libraries; the tests' own code, mostly calls and
        # checks, is compiled with -Og: -O1 costs half as much compile time again as its parsing,
        # and unoptimised test code runs the tests half as long again.
        target_compile_options(${target} PRIVATE -Og)
    endif()
    # The CI's build compiles the tests' own code without debugging information (TAV_TEST_DEBUG_LEVEL).
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND NOT TAV_TEST_DEBUG_LEVEL STREQUAL "")
        target_compile_options(${target} PRIVATE -g${TAV_TEST_DEBUG_LEVEL})
    endif()
    if(TAV_UNITY_TESTS)
        # See tav_unity_groups (the precompiled header's host is made with the same warnings).
        target_compile_options(${target} PRIVATE -Wno-shadow -Wshadow=local -Wno-subobject-linkage)
    endif()
endfunction()

# tav_unity_apart(source ...): compiles these sources of the current folder each on its own, outside
# the unity files (for a file whose file-local names clash with another file's in its unity file).
# tav_test_apart is the same for test sources.
function(tav_unity_apart)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(tav_test_apart)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Whether target links Qt, directly or through the libraries it links (with a pattern: a Qt module
# whose name matches it).
function(tav_links_qt target out)
    set(pattern "^Qt6::")
    if(ARGC GREATER 2)
        set(pattern "${ARGV2}")
    endif()
    set(seen)
    set(pending ${target})
    set(found OFF)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "${pattern}")
            set(found ON)
            break()
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
        if(iface)
            list(APPEND links ${iface})
        endif()
        foreach(link IN LISTS links)
            # Keep plain target names; generator expressions and flags lead to no Qt of ours.
            if(link MATCHES "^[A-Za-z0-9_:.+-]+$")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# tav_pch_host(kind qt out): the target that makes the precompiled header shared by every target of
# one kind (TEST: the test binaries, with GoogleTest; GUI: the window libraries; LIB and EXE: the
# other shared libraries and modules, and the programs, the standard library only; LIB_NOERRNO: the
# libraries compiled with -fno-math-errno, the standard library made with it) that does (qt ON)
# or does not reach Qt, made on first use. Making a header of the standard library, GoogleTest and
# Qt costs as much as compiling a dozen test sources; made once per kind instead of once per
# target, it pays for itself in every target that uses it. The host is compiled with the options
# of its kind, which GCC requires of the sources that use its header (-Winvalid-pch, with the
# warnings as errors, fails the build where they do not agree).
function(tav_pch_host kind qt out)
    string(TOLOWER "tav_pch_${kind}" host)
    if(qt)
        string(APPEND host "_qt")
    endif()
    if(NOT TARGET ${host})
        # A test or program host is a program, a library host a library, so that each is
        # compiled position independent in the way of its users (-fPIE, -fPIC), which the header
        # must agree with.
        set(source ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
        if(NOT EXISTS ${source})
            file(WRITE ${source} "// Host of a shared precompiled header.\nint main() { return 0; }\n")
        endif()
        if(kind MATCHES "^(TEST|EXE)$")
            add_executable(${host} ${source})
        else()
            add_library(${host} OBJECT ${source})
        endif()
        set(headers ${TAV_PCH_STD})
        if(kind STREQUAL "TEST")
            tav_test_options(${host})
            target_link_libraries(${host} PRIVATE GTest::gtest)
            # The tests' registration, the failed assertions' report and GoogleTest's comparisons
            # of common types are declared there and made once, in the test support library
            # tavgtest (testing/).
            list(APPEND headers ${TAV_PCH_GTEST} ${CMAKE_SOURCE_DIR}/testing/TestRegistration.h
                 ${CMAKE_SOURCE_DIR}/testing/AssertionFailure.h
                 ${CMAKE_SOURCE_DIR}/testing/AssertionInstances.h)
        else()
            tav_set_warnings(${host})
            if(TAV_UNITY_LIBS)
                target_compile_options(${host} PRIVATE -Wno-shadow -Wshadow=local -Wno-subobject-linkage)
            endif()
            if(kind STREQUAL "LIB_NOERRNO")
                target_compile_options(${host} PRIVATE -fno-math-errno)
            endif()
        endif()
        if(qt)
            target_link_libraries(${host} PRIVATE Qt6::Widgets)
            list(APPEND headers ${TAV_PCH_QT})
        endif()
        target_precompile_headers(${host} PRIVATE ${headers})
        if(TAV_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # ccache hashes the header's text rather than the binary precompiled header.
            target_compile_options(${host} PRIVATE -fpch-preprocess)
        endif()
        if((kind STREQUAL "TEST" AND TAV_TEST_CXX_LAUNCHER) OR CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            # clang's header carries no time of its own, so that ccache can cache what uses it
            # (the tests' own code, and everything where clang builds the suite: the fuzz build).
            target_compile_options(${host} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
        endif()
        if(kind STREQUAL "TEST" AND TAV_TEST_CXX_LAUNCHER)
            # clang instantiates the templates the header uses once, in the header, instead of in
            # every test's unity file (CMake asks it so where it knows clang as the compiler; the
            # tests' clang runs in the place of GCC): a unity file 4 to 5 % less compile time.
            target_compile_options(${host} PRIVATE "SHELL:-Xclang -fpch-instantiate-templates")
        endif()
    endif()
    set(${out} ${host} PARENT_SCOPE)
endfunction()

# tav_use_pch(target TEST|GUI): the shared precompiled header of a test binary (GoogleTest, the
# standard library, and Qt when the binary reaches it; the binary links tavgtest, which
# makes what the header declares) or of a window library (the standard library and Qt).
function(tav_use_pch target kind)
    tav_links_qt(${target} qt)
    tav_pch_host(${kind} ${qt} host)
    if(qt)
        # The Qt header holds widget and painter headers: a target that reaches only Qt Core or
        # D-Bus compiles it with the widget libraries' include folders and definitions too.
        target_link_libraries(${target} PRIVATE Qt6::Widgets)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
    if(kind STREQUAL "TEST")
        # What the test header declares (tav_pch_host).
        target_link_libraries(${target} PRIVATE tavgtest)
    endif()
    if(TAV_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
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
#            [UNITY_GROUPS n] [LINKS ...] [GUI_LINKS ...] [TEST_LINKS ...])
# One deliverable from a folder: the library from its sources (when it has any), `<target>_gui` from
# its gui/ folder (Qt, linked to the library), and the test binary from tests/, labelled LABEL (the
# folder's name by default).
function(tav_module target)
    cmake_parse_arguments(ARG "RECURSE;SHARED;MODULE;STATIC" "DIR;LABEL;UNITY_GROUPS"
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
    tav_add_library(${target} ${kind} SOURCES ${sources} PUBLIC_LINKS ${ARG_LINKS}
                    UNITY_GROUPS ${ARG_UNITY_GROUPS})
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
