# The browser build (cmake/wasm32-wasi.cmake): the game's logic, its trace
# and the web platform as one WebAssembly module, scrollfire.wasm. The page
# and the pack are put together around it by the native build (tools/web).
set(SCROLLFIRE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
include(cmake/sources.cmake)
# The page makes no recordings: of src/recording/ it needs only the trace,
# and not the recorded play of the shell nor the reading of files on disk.
set(web_logic_sources ${scrollfire_logic_sources})
list(FILTER web_logic_sources EXCLUDE REGEX "src/recording/|src/shell/recorded_play\\.cpp$|src/platform/regular_file\\.cpp$")
add_executable(scrollfire ${web_logic_sources} src/recording/trace.cpp
  ${scrollfire_web_platform_sources} src/platform/web_main.cpp)
target_include_directories(scrollfire PRIVATE src)
# The game throws nothing and catches only running out of memory, which in
# the module stops it (the page then says so), as does any other fault.
target_compile_options(scrollfire PRIVATE -fno-exceptions -Wshadow -Wconversion -Wno-sign-conversion -Wpedantic)
target_link_options(scrollfire PRIVATE -Wl,--strip-debug -Wl,--gc-sections)
