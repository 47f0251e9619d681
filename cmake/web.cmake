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

# Smaller: the program's own code optimised across its files when it is
# linked (link-time optimisation), about a twelfth less WebAssembly, and a
# little quicker. Emscripten's C and C++ libraries are linked as they come:
# optimised with them too, the page would be a little smaller still, but
# functions the page's Asyncify lists name (fmt_fp, fflush) would no longer
# exist by those names.
add_compile_options(-flto)
