# The benchmarks of the game on the X server, which need neither
# GoogleTest nor Google Benchmark: `cmake --build build --target benchmarks`
# (bench/pace and bench/play-cost build them themselves). Included by the
# top-level CMakeLists.txt in every build; nothing here is built by default
# but scrollfire-pace with the tests, where bench/pace has always found it.
include_guard(GLOBAL)

# scrollfire-pace: the game on the real platform with a clock on every
# shown frame (bench/pace, bench/play-cost).
if(BUILD_TESTING)
  add_executable(scrollfire-pace ${CMAKE_CURRENT_LIST_DIR}/pace_main.cpp)
else()
  add_executable(scrollfire-pace EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/pace_main.cpp)
endif()
target_link_libraries(scrollfire-pace PRIVATE scrollfire_shell scrollfire_desktop scrollfire_x11)
# Beside the game program, where Allegro's MIDI synth finds its patch index.
set_target_properties(scrollfire-pace PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The X extensions the probes use; without them the benchmarks target says
# what to install.
pkg_check_modules(PROBE_X QUIET IMPORTED_TARGET x11 xext xtst xdamage xfixes xrender)
if(NOT PROBE_X_FOUND)
  add_custom_target(benchmarks
    COMMAND ${CMAKE_COMMAND} -E echo "the benchmarks need libxtst-dev, libxdamage-dev, libxfixes-dev and libxrender-dev: scripts/install-deps --tests installs them"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

# screen-probe: plays a game by its keys through XTest and watches what
# reaches the screen through DAMAGE (bench/probe/).
add_executable(screen-probe EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_LIST_DIR}/probe/main.cpp ${CMAKE_CURRENT_LIST_DIR}/probe/x_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe/play.cpp ${CMAKE_CURRENT_LIST_DIR}/probe/key_to_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe/output_table.cpp)
target_include_directories(screen-probe PRIVATE ${CLI11_INCLUDE_DIR})
target_link_libraries(screen-probe PRIVATE PkgConfig::PROBE_X)
target_compile_options(screen-probe PRIVATE -O2)
set_target_properties(screen-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# server-scaling: the frame enlarged by the program or by the server
# (RENDER), each way's cost to both, on frames of real play (bench/scaling/).
add_executable(server-scaling EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_LIST_DIR}/scaling/main.cpp ${CMAKE_CURRENT_LIST_DIR}/scaling/recorded_frames.cpp)
target_include_directories(server-scaling PRIVATE ${CLI11_INCLUDE_DIR})
target_link_libraries(server-scaling PRIVATE scrollfire_autopilot scrollfire_null_platform scrollfire_x11
  PkgConfig::PROBE_X)
target_compile_options(server-scaling PRIVATE -O2)
target_compile_definitions(server-scaling PRIVATE GAME_DIR="${GAME_DIR}")
set_target_properties(server-scaling PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(server-scaling game_dir)

add_custom_target(benchmarks DEPENDS screen-probe server-scaling scrollfire-pace)
