# The publisher's identity (packaging/identity) as HALF_ADDER_<KEY> variables,
# and the copyright notice, the first line of LICENSE, as HALF_ADDER_COPYRIGHT
# ("Copyright YEARS HOLDER") and HALF_ADDER_COPYRIGHT_YEARS_AND_HOLDER: every
# deliverable names its publisher and its copyright from these. A change to
# either file configures the build again.
set(HALF_ADDER_IDENTITY_KEYS PACKAGE MAINTAINER_NAME MAINTAINER_EMAIL HOMEPAGE APPLICATION_ID VENDOR)
set(identity_file ${CMAKE_CURRENT_LIST_DIR}/identity)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${identity_file} ${PROJECT_SOURCE_DIR}/LICENSE)
# The lines that are not comments; a semicolon would split one.
file(STRINGS ${identity_file} identity_lines REGEX "^[^#]" ENCODING UTF-8)
file(STRINGS ${identity_file} identity_semicolons REGEX "^[^#].*;")
if(identity_semicolons)
    message(FATAL_ERROR "packaging/identity: a value may not hold a semicolon")
endif()
foreach(line IN LISTS identity_lines)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(NOT line MATCHES "^([A-Z_]+)=([^ ].*)$")
        message(FATAL_ERROR "packaging/identity: not a line KEY=value: ${line}")
    endif()
    if(NOT CMAKE_MATCH_1 IN_LIST HALF_ADDER_IDENTITY_KEYS)
        message(FATAL_ERROR "packaging/identity: unknown key ${CMAKE_MATCH_1} (known: ${HALF_ADDER_IDENTITY_KEYS})")
    endif()
    set(HALF_ADDER_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(key IN LISTS HALF_ADDER_IDENTITY_KEYS)
    if(NOT DEFINED HALF_ADDER_${key})
        message(FATAL_ERROR "packaging/identity: no ${key}=")
    endif()
endforeach()
set(HALF_ADDER_MAINTAINER "${HALF_ADDER_MAINTAINER_NAME} <${HALF_ADDER_MAINTAINER_EMAIL}>")

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE HALF_ADDER_COPYRIGHT LIMIT_COUNT 1)
if(NOT HALF_ADDER_COPYRIGHT MATCHES "^Copyright ([0-9][0-9][0-9][0-9](-[0-9][0-9][0-9][0-9])? .+)$")
    message(FATAL_ERROR "LICENSE: the first line is not \"Copyright YEARS HOLDER\": ${HALF_ADDER_COPYRIGHT}")
endif()
set(HALF_ADDER_COPYRIGHT_YEARS_AND_HOLDER "${CMAKE_MATCH_1}")
