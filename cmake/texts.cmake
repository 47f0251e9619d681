# The texts the toolkit layer itself shows (src/toolkit/texts.json, a flat
# JSON object of key and text), read in one place:
# - included, it defines toolkit_text(), which reads one text while the build
#   is configured (for the page, index.html.in), and toolkit_add_texts_header(),
#   which has the build write the C++ header from the catalogue;
# - run as a script (cmake -DCATALOGUE=... -DHEADER=... -P texts.cmake), it
#   writes that header: one constant for each key, unknown_error becoming
#   toolkit::texts::kUnknownError, so that no text is written twice.
# The catalogue as a list of its keys, each checked: a name of lower-case
# letters, digits and underscores, and a text.
function(toolkit_texts_keys json out)
    string(JSON count ERROR_VARIABLE error LENGTH "${json}")
    if(error)
        message(FATAL_ERROR "texts.json: ${error}")
    endif()
    set(keys "")
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON key MEMBER "${json}" ${i})
            if(NOT key MATCHES "^[a-z][a-z0-9_]*$")
                message(FATAL_ERROR "texts.json: the key \"${key}\" is not lower_case_with_underscores")
            endif()
            string(JSON type TYPE "${json}" "${key}")
            if(NOT type STREQUAL "STRING")
                message(FATAL_ERROR "texts.json: \"${key}\" is no text")
            endif()
            list(APPEND keys "${key}")
        endforeach()
    endif()
    set(${out} "${keys}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
    file(READ "${CATALOGUE}" json)
    toolkit_texts_keys("${json}" keys)
    set(constants "")
    foreach(key IN LISTS keys)
        string(JSON text GET "${json}" "${key}")
        # kUnknownError for unknown_error.
        string(REGEX MATCHALL "[a-z0-9]+" words "${key}")
        set(name "k")
        foreach(word IN LISTS words)
            string(SUBSTRING "${word}" 0 1 first)
            string(SUBSTRING "${word}" 1 -1 rest)
            string(TOUPPER "${first}" first)
            string(APPEND name "${first}${rest}")
        endforeach()
        # As a C++ literal: the text stays UTF-8, as the sources are.
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(REPLACE "\n" "\\n" text "${text}")
        string(REPLACE "\r" "\\r" text "${text}")
        string(REPLACE "\t" "\\t" text "${text}")
        string(APPEND constants "inline constexpr char ${name}[] = \"${text}\";  // ${key}\n")
    endforeach()
    set(header "// Written by the build from src/toolkit/texts.json (cmake/texts.cmake): edit the catalogue, not this.
#pragma once

namespace toolkit::texts {

${constants}
}  // namespace toolkit::texts
")
    file(WRITE "${HEADER}" "${header}")
    return()
endif()

# The text of `key`, read now (the build is configured again when the
# catalogue changes); with HTML, escaped for an HTML page's text.
function(toolkit_text key out)
    cmake_parse_arguments(PARSE_ARGV 2 TEXT "HTML" "" "")
    set(catalogue ${PROJECT_SOURCE_DIR}/src/toolkit/texts.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
    file(READ ${catalogue} json)
    toolkit_texts_keys("${json}" keys)
    if(NOT key IN_LIST keys)
        message(FATAL_ERROR "texts.json has no text \"${key}\"")
    endif()
    string(JSON text GET "${json}" "${key}")
    if(TEXT_HTML)
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(REPLACE "\"" "&quot;" text "${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The target `name`: an interface library whose users include
# "toolkit/texts_catalogue.h", which the build writes before they are built.
function(toolkit_add_texts_header name)
    set(catalogue ${PROJECT_SOURCE_DIR}/src/toolkit/texts.json)
    set(directory ${CMAKE_BINARY_DIR}/generated)
    set(header ${directory}/toolkit/texts_catalogue.h)
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${catalogue} -DHEADER=${header} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        DEPENDS ${catalogue} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Writing toolkit/texts_catalogue.h from texts.json"
        VERBATIM)
    add_custom_target(${name}_header DEPENDS ${header})
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${directory})
    add_dependencies(${name} ${name}_header)
endfunction()
