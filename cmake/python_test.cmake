# The one way a test written in Python is registered:
#
#   half_adder_add_python_test(NAME name SCRIPT script.py [ARGS argument...]
#                              TIMEOUT seconds LABELS label...
#                              [RESOURCE_LOCK resource...] [PROCESSORS n] [RUN_SERIAL]
#                              [ENVIRONMENT VARIABLE=value...]
#                              [FIXTURES_REQUIRED fixture...])
#
# SCRIPT is relative to the calling folder's sources. The interpreter is
# Debian's python3 by its path: the tests use Debian's Python packages
# (pyatspi, python3-gi, selenium, python3-xlib), which another python3 on
# the PATH (a virtual environment, pyenv) lacks; and a path, unlike an
# imported executable, gets no cross-compiling emulator put in front of it.
#
# Every Python test says how long it may take and carries labels, so that
# `ctest -L wine` picks a kind of test. The tests run in parallel (ctest -j):
# a test that needs something no other test may use at the same time names
# it in RESOURCE_LOCK; one that keeps several processors busy says how many
# (PROCESSORS), so that ctest -j N never runs more than N at once; one whose
# outcome depends on timing that the tests beside it disturb runs alone
# (RUN_SERIAL).
#
# The tests' harness (src/program/tests/harness) and the scenario table with
# its drivers (src/program/tests/scenarios) are packages, found through
# PYTHONPATH, which is set here and nowhere else for ctest; no script edits
# sys.path. scripts/harness-python does the same for the scripts.
set(HALF_ADDER_PYTHONPATH ${PROJECT_SOURCE_DIR}/src/program/tests)
find_program(HALF_ADDER_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

function(half_adder_add_python_test)
    cmake_parse_arguments(PARSE_ARGV 0 test "RUN_SERIAL" "NAME;SCRIPT;TIMEOUT;PROCESSORS"
                          "ARGS;LABELS;RESOURCE_LOCK;ENVIRONMENT;FIXTURES_REQUIRED")
    if(test_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "half_adder_add_python_test: unknown arguments ${test_UNPARSED_ARGUMENTS}")
    endif()
    foreach(required NAME SCRIPT TIMEOUT LABELS)
        if(NOT test_${required})
            message(FATAL_ERROR "half_adder_add_python_test ${test_NAME}: ${required} is required")
        endif()
    endforeach()
    cmake_path(ABSOLUTE_PATH test_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${test_SCRIPT})
        message(FATAL_ERROR "half_adder_add_python_test ${test_NAME}: no script ${test_SCRIPT}")
    endif()

    add_test(NAME ${test_NAME} COMMAND ${HALF_ADDER_PYTHON3} ${test_SCRIPT} ${test_ARGS})
    set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${test_TIMEOUT} LABELS "${test_LABELS}")
    set(environment PYTHONPATH=${HALF_ADDER_PYTHONPATH} ${test_ENVIRONMENT})
    set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${environment}")
    foreach(property RESOURCE_LOCK PROCESSORS RUN_SERIAL FIXTURES_REQUIRED)
        if(test_${property})
            set_tests_properties(${test_NAME} PROPERTIES ${property} "${test_${property}}")
        endif()
    endforeach()
endfunction()
