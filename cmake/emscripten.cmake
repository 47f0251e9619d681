# The WebAssembly build with Debian's Emscripten: its own toolchain file,
# with the tests run by Debian's node. Node 20 runs Emscripten 3.1.6's output
# only without its experimental fetch (the glue would fetch the .wasm file
# instead of reading it), and rejects the flag emcmake's default emulator passes.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE STRING "Runs the tests' JavaScript")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
