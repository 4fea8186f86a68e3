# The game's libraries, folder by folder, lowest first (no folder includes
# one above it): the same for the Linux build and the Windows one. src is
# the sources' folder.
scrollfire_library(scrollfire_formats SOURCES ${scrollfire_formats_sources} INCLUDES ${src})
scrollfire_library(scrollfire_files SOURCES ${scrollfire_files_sources} INCLUDES ${src} LIBS scrollfire_formats)
scrollfire_library(scrollfire_game SOURCES ${scrollfire_game_sources} INCLUDES ${src})
scrollfire_library(scrollfire_level SOURCES ${scrollfire_level_sources} LIBS scrollfire_game)
scrollfire_library(scrollfire_enemies SOURCES ${scrollfire_enemies_sources} LIBS scrollfire_game)
scrollfire_library(scrollfire_player SOURCES ${scrollfire_player_sources} LIBS scrollfire_enemies)
scrollfire_library(scrollfire_recording SOURCES ${scrollfire_recording_sources} LIBS scrollfire_game scrollfire_files)
scrollfire_library(scrollfire_shell SOURCES ${scrollfire_shell_sources}
  LIBS scrollfire_level scrollfire_player scrollfire_enemies scrollfire_formats)
# The autopilot plays the plans of its look-ahead on a few threads.
find_package(Threads REQUIRED)
scrollfire_library(scrollfire_autopilot SOURCES ${scrollfire_autopilot_sources} LIBS scrollfire_shell EXTERNAL Threads::Threads)
scrollfire_library(scrollfire_null_platform SOURCES ${scrollfire_platform_null_sources}
  LIBS scrollfire_game scrollfire_files)
