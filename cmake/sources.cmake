# The game's source folders, each a library taken whole: the sources of
# folder src/F are scrollfire_F_sources (src/platform/P: scrollfire_platform_P_sources).
# The main build, the fuzz build (which compiles them again with clang's
# coverage) and the browser build read these lists. SCROLLFIRE_ROOT is the
# top of the source tree.
#
#   formats     the game's file formats (BMP, WAV, MIDI), from bytes and to bytes
#   files       files on disk read and written safely, for the game and the tools
#   game        the play state, the object tables, the frame's picture and
#               events, the table of the game's files
#   level, enemies, player    the rules
#   recording   key scripts, recordings and traces
#   shell       start-up, shutdown and the frame
#   autopilot   the deterministic player of the tools and tests
#   cli         the command-line parser of the game and the tools
#   play        the game as the player starts it: its options and recordings
#   platform/null, platform/desktop, platform/web
#               the machines the game runs on
#   platform/x11, platform/windows
#               what the desktop needs of the system under it
set(scrollfire_folders formats files game level enemies player recording shell autopilot cli play
  platform/null platform/desktop platform/x11 platform/windows platform/web)
foreach(folder IN LISTS scrollfire_folders)
  string(REPLACE "/" "_" id ${folder})
  file(GLOB scrollfire_${id}_sources CONFIGURE_DEPENDS ${SCROLLFIRE_ROOT}/src/${folder}/*.cpp)
endforeach()
# The file calls that differ between systems (files/os_files.h), one source
# a system in a folder of its own.
if(WIN32)
  list(APPEND scrollfire_files_sources ${SCROLLFIRE_ROOT}/src/files/windows/os_files.cpp)
else()
  list(APPEND scrollfire_files_sources ${SCROLLFIRE_ROOT}/src/files/posix/os_files.cpp)
endif()
