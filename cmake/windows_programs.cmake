# The Windows build (cmake/mingw-w64-x86_64.cmake, run by packaging/windows):
# the game and its two tools from the same sources as on Linux, the desktop
# over platform/windows in place of platform/x11, each program linked
# statically, so that it needs no DLL but Windows' own.
#   SCROLLFIRE_WINDOWS_LIBRARIES  the libraries built for it (packaging/windows/libraries)
#   SCROLLFIRE_WINDOWS_ICON       the programs' .ico
set(SCROLLFIRE_WINDOWS_LIBRARIES "" CACHE PATH "The static libraries of the Windows build")
set(SCROLLFIRE_WINDOWS_ICON "" CACHE FILEPATH "The icon of the Windows programs")
if(NOT EXISTS ${SCROLLFIRE_WINDOWS_LIBRARIES}/lib/liballeg.a OR NOT EXISTS ${SCROLLFIRE_WINDOWS_ICON})
  message(FATAL_ERROR "The Windows build needs SCROLLFIRE_WINDOWS_LIBRARIES and SCROLLFIRE_WINDOWS_ICON: "
    "scripts/build-windows sets them")
endif()
enable_language(RC)
set(SCROLLFIRE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(SCROLLFIRE_SANITIZE OFF)
include(cmake/sources.cmake)
include(cmake/library.cmake)

# Optimised as the Linux build is (-O2), without its debugging symbols:
# only static libraries, and the C and C++ runtimes linked in. No time in
# the programs' headers: the same sources make the same programs.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
add_link_options(-static -s -Wl,--no-insert-timestamp)
list(APPEND CMAKE_FIND_ROOT_PATH ${SCROLLFIRE_WINDOWS_LIBRARIES})
find_package(PkgConfig REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} "${SCROLLFIRE_WINDOWS_LIBRARIES}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# The library and what it needs of Windows; the program has its own main
# (ALLEGRO_NO_MAGIC_MAIN), not the library's WinMain in its place. Its
# headers do not pass the game's warnings: they come in as system headers.
add_library(windows_allegro INTERFACE)
target_include_directories(windows_allegro SYSTEM INTERFACE ${SCROLLFIRE_WINDOWS_LIBRARIES}/include)
target_compile_definitions(windows_allegro INTERFACE ALLEGRO_STATICLINK ALLEGRO_NO_MAGIC_MAIN)
target_link_libraries(windows_allegro INTERFACE ${SCROLLFIRE_WINDOWS_LIBRARIES}/lib/liballeg.a
  gdi32 winmm ole32 dxguid dinput ddraw dsound)
find_package(Threads REQUIRED)

# CLI11 is header-only and the same for every system: a folder holding only
# a link to it, as all of /usr/include would bring the Linux headers along.
set(cli11_dir ${CMAKE_BINARY_DIR}/cli11)
file(MAKE_DIRECTORY ${cli11_dir})
file(CREATE_LINK /usr/include/CLI ${cli11_dir}/CLI SYMBOLIC)
set(CLI11_INCLUDE_DIR ${cli11_dir})

set(src ${CMAKE_CURRENT_SOURCE_DIR}/src)
include(${CMAKE_CURRENT_LIST_DIR}/game_libraries.cmake)
scrollfire_library(scrollfire_cli SOURCES ${scrollfire_cli_sources} INCLUDES ${src} ${CLI11_INCLUDE_DIR})
scrollfire_library(scrollfire_play SOURCES ${scrollfire_play_sources}
  LIBS scrollfire_autopilot scrollfire_recording scrollfire_cli)
scrollfire_library(scrollfire_desktop SOURCES ${scrollfire_platform_desktop_sources}
  LIBS scrollfire_game scrollfire_files scrollfire_formats EXTERNAL windows_allegro Threads::Threads)
scrollfire_library(scrollfire_windows SOURCES ${scrollfire_platform_windows_sources}
  LIBS scrollfire_desktop EXTERNAL shell32 ole32 uuid)

# Each program's resources: the icon, the manifest and the version.
string(REPLACE "." "," SCROLLFIRE_RC_VERSION_COMMAS "${PROJECT_VERSION}.0.0")
set(SCROLLFIRE_RC_VERSION "${PROJECT_VERSION}.0.0")
set(manifest ${CMAKE_BINARY_DIR}/scrollfire.manifest)
configure_file(packaging/windows/scrollfire.manifest ${manifest} @ONLY)
function(windows_resources target description)
  set(program ${target})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/scrollfire.rc.in ${CMAKE_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${SCROLLFIRE_WINDOWS_ICON};${manifest}")
endfunction()

# The game opens no console window of its own (WIN32); the tools are
# console programs.
add_executable(scrollfire WIN32 src/main/scrollfire.cpp)
target_link_libraries(scrollfire PRIVATE scrollfire_play scrollfire_desktop scrollfire_windows)
windows_resources(scrollfire "scrollfire, a vertically scrolling shoot-'em-up")

set(GAME_DIR ${CMAKE_BINARY_DIR}/game)
add_subdirectory(tools/replay)
windows_resources(scrollfire-replay "scrollfire's replay, without a window")
add_subdirectory(tools/level)
windows_resources(scrollfire-level "scrollfire's level tool")
set_target_properties(scrollfire-level PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
