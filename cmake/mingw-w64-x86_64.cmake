# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers of the
# posix thread model (the win32 model lacks std::thread and std::mutex, which
# GoogleTest needs). Everything is linked statically, so that an .exe imports
# only Windows's own DLLs. The tests run under Wine: see cmake/windows.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-gcc-ar-posix)
set(CMAKE_RANLIB x86_64-w64-mingw32-gcc-ranlib-posix)

# -static also takes winpthread's static library instead of its DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Libraries and headers come from the MinGW sysroot only; but header-only
# packages that Debian installs for every architecture (nlohmann_json's
# CMake files under /usr/share) are found there too.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator: the wrapper runs each test's .exe with wine64 in the build
# folder's own prefix (it is set in cmake/windows.cmake, which knows the
# build folder).
