# Run after a test binary is linked: lists its GoogleTest suites and writes a CTest file that adds one
# test per suite ("<module>:<Suite>", run as --gtest_filter=<Suite>.*). A suite shares one process, so
# the binary's start-up (Qt, message catalogues, data folders) is paid once per suite, not per test.
#
# In: TEST_EXECUTABLE, TEST_MODULE, TEST_WINDOW (the binary reaches Qt: its suites are labelled
# "window" too), TEST_WORKING_DIR, CTEST_FILE, TAV_TEST_MALLOC, TAV_TEST_TMPDIR.
include(${CMAKE_CURRENT_LIST_DIR}/TavTestCosts.cmake)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
    file(REMOVE "${CTEST_FILE}")
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# The tests' environment: Qt on the offscreen platform, the allocator's settings of the tests
# (TAV_TEST_MALLOC) and their temporary folder (TAV_TEST_TMPDIR; see the top CMakeLists.txt). Each
# suite has a user data folder of its own: a program a test starts may register itself there (a
# D-Bus service file), and a private bus of another suite must not see it.
set(environment "QT_QPA_PLATFORM=offscreen;${TAV_TEST_MALLOC};TMPDIR=${TAV_TEST_TMPDIR}")
set(labels "${TEST_MODULE}")
if(TEST_WINDOW)
    list(APPEND labels window)
endif()
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # Suite lines start in column 0 and end with a dot (a typed suite adds "  # TypeParam = ...").
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        set(name "${TEST_MODULE}:${suite}")
        string(APPEND script
            "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
            " LABELS [==[${labels}]==] ENVIRONMENT [==[${environment};"
            "XDG_DATA_HOME=${TAV_TEST_TMPDIR}/xdg/${TEST_MODULE}-${suite}]==])\n")
        # The long suites start first (cmake/TavTestCosts.cmake).
        tav_test_cost("${name}" cost)
        if(cost)
            string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST ${cost})\n")
        endif()
    endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
