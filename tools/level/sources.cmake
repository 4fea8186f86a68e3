# The level tool's library (all but its main), for the tool and for the
# fuzz build, which compiles it again with coverage.
set(level_tool_sources)
foreach(name IN ITEMS level_files level_source level_dump level_run lone_enemy level_check level_pictures level_map level_time did_you_mean)
  list(APPEND level_tool_sources ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
endforeach()
# The watch on the sources differs from one system to another.
if(WIN32)
  list(APPEND level_tool_sources ${CMAKE_CURRENT_LIST_DIR}/windows/source_watch.cpp)
else()
  list(APPEND level_tool_sources ${CMAKE_CURRENT_LIST_DIR}/linux/source_watch.cpp)
endif()
