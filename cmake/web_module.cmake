# The browser build (cmake/wasm32-wasi.cmake): the game's folders (not the
# files on disk: the page gives the game its files), its recordings and
# traces, the browser's platform and the desktop's overlay of the hud, with
# the module's face to the page (src/main/web.cpp), as one WebAssembly
# module, scrollfire.wasm.
# The page and the pack are put together around it by the native build
# (tools/web).
set(SCROLLFIRE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
include(cmake/sources.cmake)
add_executable(scrollfire
  ${scrollfire_formats_sources} ${scrollfire_game_sources} ${scrollfire_level_sources}
  ${scrollfire_enemies_sources} ${scrollfire_player_sources} ${scrollfire_recording_sources}
  ${scrollfire_shell_sources} ${scrollfire_platform_web_sources} src/play/overlay.cpp src/main/web.cpp)
target_include_directories(scrollfire PRIVATE src)
# The game throws nothing and catches only running out of memory, which in
# the module stops it (the page then says so), as does any other fault.
target_compile_options(scrollfire PRIVATE -fno-exceptions -Wshadow -Wconversion -Wno-sign-conversion -Wpedantic)
# The names of its functions stay out too: the module is a fifth smaller for
# the first picture.
target_link_options(scrollfire PRIVATE -Wl,--strip-all -Wl,--gc-sections)
