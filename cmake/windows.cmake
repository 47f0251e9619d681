# The Windows build (the "windows" preset, cmake/mingw-w64-x86_64.cmake):
# Debian's header-only packages made findable for MinGW, and the tests run
# under Wine in a prefix of the build folder's own, with one wineserver kept
# running for the whole test run.

# nlohmann_json: its CMake files in /usr/share point at /usr/include, which
# a MinGW compilation must not search (glibc's headers are there). A copy of
# the CMake files in the build folder, beside a link to the package's own
# header folder, gives an include directory that holds nothing else.
set(HALF_ADDER_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
if(EXISTS /usr/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake)
    file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${HALF_ADDER_WINDOWS_HEADERS}/share/cmake)
    file(MAKE_DIRECTORY ${HALF_ADDER_WINDOWS_HEADERS}/include)
    file(CREATE_LINK /usr/include/nlohmann ${HALF_ADDER_WINDOWS_HEADERS}/include/nlohmann SYMBOLIC)
    set(nlohmann_json_DIR ${HALF_ADDER_WINDOWS_HEADERS}/share/cmake/nlohmann_json CACHE PATH
        "nlohmann_json's CMake files, copied for the MinGW build")
endif()

if(BUILD_TESTING AND CMAKE_CROSSCOMPILING)
    # Every test's .exe runs through cmake/wine.sh in the prefix below.
    set(HALF_ADDER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    set(HALF_ADDER_WINE_PROGRAM ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
    set(HALF_ADDER_WINE ${HALF_ADDER_WINE_PROGRAM} ${HALF_ADDER_WINE_PREFIX})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${HALF_ADDER_WINE} run)

    # CTest runs this when it reads the tests, before GoogleTest's discovery
    # (which lists the tests by running each .exe) and before any test: the
    # prefix is created if need be (about 10 s, once) and the server started.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine_start.cmake CONTENT [[
execute_process(COMMAND "@HALF_ADDER_WINE_PROGRAM@" "@HALF_ADDER_WINE_PREFIX@" start RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not prepare the Wine prefix @HALF_ADDER_WINE_PREFIX@ (see @HALF_ADDER_WINE_PREFIX@.log)")
endif()
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/wine_start.cmake)

    # The server and every Wine process of the prefix end after the last test
    # that needs them. Each test that runs an .exe in this prefix requires the
    # fixture: a plain add_test sets FIXTURES_REQUIRED half_adder_wine itself,
    # the tests GoogleTest discovers get it below.
    # The setup starts the server again should it have timed out meanwhile.
    add_test(NAME wine_server_start COMMAND ${HALF_ADDER_WINE} start)
    set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP half_adder_wine)
    add_test(NAME wine_server_stop COMMAND ${HALF_ADDER_WINE} stop)
    set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP half_adder_wine)

    # The tests that GoogleTest discovers exist only when CTest runs, so the
    # fixture is given to them then: after each directory's discovery files,
    # a file that marks the tests every executable there reported.
    function(half_adder_wine_fixture_for_discovered_tests directory)
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        get_property(includes DIRECTORY ${directory} PROPERTY TEST_INCLUDE_FILES)
        if(includes)
            file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${directory})
            string(MAKE_C_IDENTIFIER "${name}" name)
            set(script ${CMAKE_BINARY_DIR}/wine_fixture_${name}.cmake)
            set(content "")
            foreach(target IN LISTS targets)
                get_target_property(type ${target} TYPE)
                if(NOT type STREQUAL "EXECUTABLE")
                    continue()
                endif()
                string(APPEND content "if(${target}_TESTS)\n"
                    "    set_tests_properties(\${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED half_adder_wine)\n"
                    "endif()\n")
            endforeach()
            if(content)
                file(WRITE ${script} "${content}")
                set_property(DIRECTORY ${directory} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
            endif()
        endif()
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        foreach(subdirectory IN LISTS subdirectories)
            half_adder_wine_fixture_for_discovered_tests(${subdirectory})
        endforeach()
    endfunction()
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL half_adder_wine_fixture_for_discovered_tests ${CMAKE_SOURCE_DIR})
endif()

# The Win32 tools of the end-to-end tests (src/program/tests/harness/wine.py),
# built while the program itself is not yet: the probe that describes a
# running program's windows, and a tiny window to test harness and probe on.
add_executable(win32_probe ${PROJECT_SOURCE_DIR}/src/program/tests/wine/win32_probe.cpp)
target_link_libraries(win32_probe PRIVATE user32 shell32 uuid oleacc ole32 oleaut32)
add_executable(win32_test_window WIN32 ${PROJECT_SOURCE_DIR}/src/program/tests/wine/win32_test_window.cpp)
target_link_libraries(win32_test_window PRIVATE user32 gdi32 shell32)
# The smallest comparable Win32 program, the yardsticks of scripts/measure_windows.py:
# with project1's manifest (common controls 6), without a manifest, and with the manifest, the icon and an owner window.
add_executable(minimal_window_win32 WIN32
    ${PROJECT_SOURCE_DIR}/src/program/benchmarks/minimal_window_win32.cpp
    ${PROJECT_SOURCE_DIR}/src/program/benchmarks/minimal_window_win32.rc)
target_include_directories(minimal_window_win32 PRIVATE ${PROJECT_SOURCE_DIR}/src/program)  # the manifest
add_executable(minimal_window_win32_no_manifest WIN32
    ${PROJECT_SOURCE_DIR}/src/program/benchmarks/minimal_window_win32.cpp)
# ... and with the manifest, the application icon and a hidden owner window, as project1 has.
add_executable(minimal_window_win32_owned WIN32
    ${PROJECT_SOURCE_DIR}/src/program/benchmarks/minimal_window_win32.cpp
    ${PROJECT_SOURCE_DIR}/src/program/benchmarks/minimal_window_win32_owned.rc)
target_include_directories(minimal_window_win32_owned PRIVATE ${PROJECT_SOURCE_DIR}/src/program)  # the manifest, the icon
target_compile_definitions(minimal_window_win32_owned PRIVATE YARDSTICK_OWNED)
foreach(tool win32_probe win32_test_window minimal_window_win32 minimal_window_win32_no_manifest minimal_window_win32_owned)
    target_compile_definitions(${tool} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
endforeach()
foreach(yardstick minimal_window_win32 minimal_window_win32_no_manifest minimal_window_win32_owned)
    target_link_libraries(${yardstick} PRIVATE user32 gdi32 comctl32)
endforeach()

if(BUILD_TESTING AND CMAKE_CROSSCOMPILING)
    # The harness and the probe on the test window, under Xvfb with a prefix
    # of the harness's own. It requires the fixture all the same: CTest starts
    # the build prefix's server whenever it reads the tests, and the cleanup
    # must end it when only this test is chosen, too.
    half_adder_add_python_test(NAME wine_harness_test SCRIPT ${PROJECT_SOURCE_DIR}/src/program/tests/wine/wine_harness_test.py
        ARGS $<TARGET_FILE:win32_probe> $<TARGET_FILE:win32_test_window>
        TIMEOUT 300 LABELS wine desktop FIXTURES_REQUIRED half_adder_wine)
endif()
