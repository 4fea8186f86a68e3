# scrollfire-soak (bench/soak.cpp), plainly and with the sanitizers, and a
# short sanitized soak as the CTest test bench.soak_sanitized; bench/soak
# runs the long one.
add_executable(scrollfire-soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
target_link_libraries(scrollfire-soak PRIVATE scrollfire_replay_tool)
set_target_properties(scrollfire-soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(scrollfire-soak game_dir)
if(SCROLLFIRE_SANITIZE)
  add_executable(scrollfire-soak-sanitized ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
  target_link_libraries(scrollfire-soak-sanitized PRIVATE scrollfire_replay_tool_asan)
  set_target_properties(scrollfire-soak-sanitized PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(scrollfire-soak-sanitized game_dir)
  add_test(NAME bench.soak_sanitized COMMAND scrollfire-soak-sanitized --dir ${GAME_DIR} --frames 20000)
  set_tests_properties(bench.soak_sanitized PROPERTIES TIMEOUT 600
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()
