# What every target of the WebAssembly build shares.
#
# C++ exceptions are caught only when both the compiler and the linker are
# told (else a throw aborts); Emscripten's own exceptions, since its
# WebAssembly exceptions cannot be combined with Asyncify, which the page's
# event loop needs.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The description reader: only Debian's nlohmann header folder, staged.
include(${CMAKE_CURRENT_LIST_DIR}/nlohmann_headers.cmake)
