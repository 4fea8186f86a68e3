# Cross-compiling for the browser: WebAssembly with the WASI C library,
# from Debian's clang-14, lld-14, wasi-libc and libc++-14-dev-wasm32.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
# cmake/Platform/WASI.cmake: what CMake itself does not know of the system.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# wasi-libc's headers are in /usr/include/wasm32-wasi and its libraries in
# /usr/lib/wasm32-wasi, where clang looks with the sysroot /usr; libc++'s
# headers for this target are in LLVM's own tree.
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-isystem /usr/lib/llvm-14/include/wasm32-wasi/c++/v1")
# The module is a library that the page calls, not a program that exits.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -fuse-ld=lld")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A test program for the compiler cannot run here; a static library needs no linking.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
