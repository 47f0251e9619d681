# The contract of native.h, checked on the sources: no back end includes the
# header of a neutral object (the form, the controls, the application, the
# description reader), so none can read one; each is given what it needs by
# the calls of native.h. Run as cmake -DTOOLKIT_DIR=src/toolkit -P this file.
cmake_minimum_required(VERSION 3.25)

set(neutral_objects application button control edit form form_loader label)
set(found "")
foreach(back_end qt win32 web fake)
    file(GLOB sources ${TOOLKIT_DIR}/${back_end}/*.cpp ${TOOLKIT_DIR}/${back_end}/*.h)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^#include \"toolkit/[a-z_]+\\.h\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"toolkit/([a-z_]+)\\.h\".*" "\\1" header "${line}")
            if(header IN_LIST neutral_objects)
                file(RELATIVE_PATH shown ${TOOLKIT_DIR} ${source})
                list(APPEND found "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
list(LENGTH found count)
if(count GREATER 0)
    list(JOIN found "\n  " lines)
    message(FATAL_ERROR "A back end includes a neutral object's header (give it the data through native.h instead):\n  ${lines}")
endif()
message(STATUS "No back end includes a neutral object's header.")
