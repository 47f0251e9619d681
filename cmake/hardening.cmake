# Debian's hardening flags, as `dpkg-buildflags` gives them with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (and the two that Debian adds on
# x86-64 from trixie on): stack protector for functions with arrays or
# address-taken locals, probes against stack clashes, control-flow
# protection (CET: endbr64 landing pads, shadow-stack marking), the checked
# variants of the string and memory functions, and the relocation tables
# read-only with every symbol bound at start.
#
# What hardening-check confirms on the packaged program: a position-
# independent executable, the stack protector, fortified functions,
# read-only relocations and immediate binding. It does not confirm the
# other two, and so exits 1, as it does for /usr/bin/ls on Debian 12:
# stack-clash probes are emitted only in frames large enough to need them,
# and it finds none ("unknown"); control-flow protection it reads from the
# program's IBT/SHSTK property, which the linker keeps only when every
# object linked has it, and glibc's start-up objects (Scrt1.o, crti.o) of
# bookworm do not ("no"), though every object of ours does. The release
# test checks the five, and the landing pads in the program's functions
# themselves (packaging/tests/release_test.py).
#
# _FORTIFY_SOURCE needs optimisation, so it is given only to the build types
# that optimise; the core's bit-exact arithmetic is integer code that none of
# these flags changes, and its tests and the differential test run under them.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR WIN32 OR EMSCRIPTEN)
    message(FATAL_ERROR "The hardening flags are GCC's for Linux; this build uses ${CMAKE_CXX_COMPILER_ID}")
endif()

add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong;-fstack-clash-protection;-fcf-protection;-Wformat;-Werror=format-security;-Wdate-time>"
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
# A position-independent executable is what Debian's GCC makes by default
# (dpkg-buildflags adds nothing for it). Asking CMake for it would compile
# everything with -fPIE instead of the -fPIC that Qt requires of the code
# using it: signals compared by address would then not match inside Qt.
