# Outputs that depend only on the sources, not on where or when they are
# built. Every path the compiler writes (debug information, __FILE__ in
# assertions) is relative: the source folder becomes ".", and the build
# folder, whatever its name, "build". The later mapping wins where both
# match, so the build folder inside the source folder becomes "build" too.
# GCC's linker driver needs the same mapping, since with link-time
# optimisation it writes the debug information of the optimised code.
set(HALF_ADDER_PREFIX_MAP -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${HALF_ADDER_PREFIX_MAP}>")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options("$<$<LINK_LANGUAGE:CXX>:${HALF_ADDER_PREFIX_MAP}>")
endif()

if(WIN32)
    # The PE header's time stamp is zero instead of the time of linking (the
    # loader does not read it; a debugger matches the executable to its
    # debug information through the .gnu_debuglink checksum instead).
    add_link_options(-Wl,--no-insert-timestamp)
endif()
