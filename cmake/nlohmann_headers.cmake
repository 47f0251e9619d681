# nlohmann_json for a build that has no Debian package of its own target
# (a cross build): only Debian's header folder, staged into the build, since
# putting /usr/include on the path would bring the host's C library headers.
if(NOT TARGET nlohmann_json::nlohmann_json)
    if(NOT CMAKE_CROSSCOMPILING)
        find_package(nlohmann_json 3 REQUIRED)
    else()
        set(HALF_ADDER_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged-include)
        file(COPY /usr/include/nlohmann DESTINATION ${HALF_ADDER_STAGED_INCLUDE})
        add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
        set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HALF_ADDER_STAGED_INCLUDE})
    endif()
endif()
