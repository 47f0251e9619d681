# What every target of the WebAssembly build shares.
#
# C++ exceptions are caught only when both the compiler and the linker are
# told (else a throw aborts); Emscripten's own exceptions, since its
# WebAssembly exceptions cannot be combined with Asyncify, which the page's
# event loop needs.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The description reader: only Debian's nlohmann header folder is staged
# into the build, since looking the package up through the toolchain would
# put all of /usr/include (the host's C library headers) on the path.
set(HALF_ADDER_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged-include)
file(COPY /usr/include/nlohmann DESTINATION ${HALF_ADDER_STAGED_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HALF_ADDER_STAGED_INCLUDE})
