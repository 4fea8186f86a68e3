# Included by the main build: builds the fuzz targets in build/fuzz with
# clang (a project of its own, fuzz/CMakeLists.txt) and runs each one over
# its corpus and then for a bounded time as the CTest test fuzz.TARGET.
include(ExternalProject)
find_program(FUZZ_CLANGXX NAMES clang++-14 clang++)
find_program(FUZZ_CLANG NAMES clang-14 clang)
if(NOT FUZZ_CLANGXX OR NOT FUZZ_CLANG)
  message(WARNING "clang++ not found: the fuzz targets are not built (scripts/install-deps installs it)")
  return()
endif()

set(FUZZ_BUILD_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
  BINARY_DIR ${FUZZ_BUILD_DIR}
  CMAKE_ARGS -DCMAKE_C_COMPILER=${FUZZ_CLANG} -DCMAKE_CXX_COMPILER=${FUZZ_CLANGXX}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# Seconds of fuzzing per target in ./test; FUZZ_SECONDS=0 runs the corpus only.
set(FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs in the test suite")
foreach(target IN ITEMS fuzz_game fuzz_key_script fuzz_level_source fuzz_level_files fuzz_resources fuzz_tunes
    fuzz_decoders fuzz_settings fuzz_recording_header)
  add_test(NAME fuzz.${target} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run-long ${target} ${FUZZ_SECONDS})
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 600 ENVIRONMENT "FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR};FUZZ_FRESH=1")
endforeach()
