# The game's sources by library, for the main build and for the fuzz build,
# which compiles them again with clang's coverage. SCROLLFIRE_ROOT is the top
# of the source tree.
#
#   scrollfire_logic_sources     the play state, the phases, start-up, the
#                                frame loop and the recordings: plain C++, no Allegro (the browser
#                                build compiles the very same files)
#   scrollfire_headless_sources  the platform that draws into memory, on
#                                Allegro's SYSTEM_NONE driver, and the web
#                                platform with the packing of a game folder
#   scrollfire_allegro_sources   the desktop platform
#   scrollfire_desktop_input_sources  its settings file, the keys and
#                                gamepad that hold each action, and what a
#                                frame changed on the screen
file(GLOB scrollfire_logic_sources CONFIGURE_DEPENDS
  ${SCROLLFIRE_ROOT}/src/game/*.cpp ${SCROLLFIRE_ROOT}/src/shell/*.cpp ${SCROLLFIRE_ROOT}/src/recording/*.cpp ${SCROLLFIRE_ROOT}/src/level/*.cpp
  ${SCROLLFIRE_ROOT}/src/enemies/*.cpp ${SCROLLFIRE_ROOT}/src/player/*.cpp)
# Reading a file safely, which the recordings need as much as the platforms.
list(APPEND scrollfire_logic_sources ${SCROLLFIRE_ROOT}/src/platform/regular_file.cpp)
# The game's main and its command line (CLI11) are the desktop program's own.
list(FILTER scrollfire_logic_sources EXCLUDE REGEX "src/shell/(main|game_command_line)\\.cpp$")
# The web platform without the module's face to the page: in the browser
# build, and natively for the tool that packs the game folder and the tests.
set(scrollfire_web_platform_sources
  ${SCROLLFIRE_ROOT}/src/platform/web_platform.cpp ${SCROLLFIRE_ROOT}/src/platform/web_pack.cpp
  ${SCROLLFIRE_ROOT}/src/platform/pixel_copy.cpp)
set(scrollfire_headless_sources
  ${SCROLLFIRE_ROOT}/src/platform/headless_platform.cpp ${SCROLLFIRE_ROOT}/src/platform/image_file.cpp
  ${SCROLLFIRE_ROOT}/src/platform/resource_headers.cpp ${SCROLLFIRE_ROOT}/src/platform/memory_blit.cpp
  ${SCROLLFIRE_ROOT}/src/platform/pack_files.cpp
  ${SCROLLFIRE_ROOT}/src/platform/checked_loaders.cpp ${SCROLLFIRE_ROOT}/src/platform/player_tune.cpp
  ${SCROLLFIRE_ROOT}/src/platform/output_file.cpp
  ${scrollfire_web_platform_sources})
file(GLOB scrollfire_allegro_sources CONFIGURE_DEPENDS ${SCROLLFIRE_ROOT}/src/platform/allegro_*.cpp)
set(scrollfire_desktop_input_sources
  ${SCROLLFIRE_ROOT}/src/platform/desktop_input.cpp ${SCROLLFIRE_ROOT}/src/platform/desktop_settings.cpp
  ${SCROLLFIRE_ROOT}/src/platform/frame_changes.cpp)
# The game's file formats, read and written without the library: plain C++,
# for the game and every tool.
file(GLOB scrollfire_files_sources CONFIGURE_DEPENDS ${SCROLLFIRE_ROOT}/src/files/*.cpp)
