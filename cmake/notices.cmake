# The notices that the run-time libraries linked into a program ask to go
# with it in binary form, written at build time from what the link really
# took in (packaging/notices/notices.py says how):
#
#   half_adder_add_notices(target output)
#
# MinGW: the linker's map and the debug information (project1.exe.debug).
# Emscripten: wasm-ld's --trace of the link, which runs under
# record_stdout.py to keep it out of the build's output.
find_program(HALF_ADDER_PYTHON3_FOR_NOTICES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(HALF_ADDER_NOTICES_DIR ${PROJECT_SOURCE_DIR}/packaging/notices)

function(half_adder_add_notices target output)
    set(tool ${HALF_ADDER_NOTICES_DIR}/notices.py)
    set(tables ${HALF_ADDER_NOTICES_DIR}/licences.txt ${HALF_ADDER_NOTICES_DIR}/exempt-packages.txt
               ${HALF_ADDER_NOTICES_DIR}/emscripten-sources.txt)
    set(common --build ${CMAKE_BINARY_DIR} --copyright "${HALF_ADDER_COPYRIGHT}" --output ${output})
    if(WIN32)
        set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
        target_link_options(${target} PRIVATE "-Wl,-Map=${map}")
        set(arguments windows --map ${map} --debug $<TARGET_FILE:${target}>.debug
                      --program $<TARGET_FILE_NAME:${target}> --crlf)
    elseif(EMSCRIPTEN)
        set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.link-trace)
        target_link_options(${target} PRIVATE "-Wl,--trace")
        set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK
                     "${HALF_ADDER_PYTHON3_FOR_NOTICES} ${HALF_ADDER_NOTICES_DIR}/record_stdout.py ${map}")
        set(arguments web --trace ${map} --program "The site (project1.wasm, project1.js)")
    else()
        message(FATAL_ERROR "half_adder_add_notices: for the MinGW and Emscripten builds")
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${HALF_ADDER_PYTHON3_FOR_NOTICES} ${tool} ${arguments} ${common}
        DEPENDS ${target} ${tool} ${tables} ${PROJECT_SOURCE_DIR}/LICENSE
        COMMENT "Writing the notices of what is linked into ${target}"
        VERBATIM)
    add_custom_target(${target}_notices ALL DEPENDS ${output})
    set_property(TARGET ${target} PROPERTY HALF_ADDER_NOTICES ${output})
endfunction()

# The notices against the link, and notices.py's refusals.
function(half_adder_add_notices_test target)
    get_target_property(output ${target} HALF_ADDER_NOTICES)
    if(WIN32)
        set(arguments windows ${output} $<TARGET_FILE:${target}>.debug ${CMAKE_BINARY_DIR})
    else()
        set(arguments web ${output} ${CMAKE_CURRENT_BINARY_DIR}/${target}.link-trace ${CMAKE_BINARY_DIR})
    endif()
    half_adder_add_python_test(NAME ${target}_notices_test SCRIPT ${PROJECT_SOURCE_DIR}/packaging/tests/notices_test.py
        ARGS ${arguments} TIMEOUT 300 LABELS files)
endfunction()
