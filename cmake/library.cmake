# scrollfire_library(name SOURCES ... [INCLUDES ...] [LIBS ...] [EXTERNAL ...])
# A static library, and with SCROLLFIRE_SANITIZE a copy of it, name_asan,
# built with AddressSanitizer and UBSan. LIBS are our own libraries (the
# copy links their _asan copies), EXTERNAL everything else.
set(scrollfire_sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
# The copies keep line tables only (-g1), all that a sanitizer's report
# reads; gcc makes the same code at every level of debug information, and
# the full level took a third of the copies' compile time. They are
# optimised at -O1, the level the sanitizers are made for: on two
# processors it compiles them 90 s sooner than -O2. Their programs
# are linked at a fixed address (-no-pie): a position-independent one
# relocates UBSan's data of every check at each start, a fifth of each
# sanitized test's time.

function(scrollfire_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;INCLUDES;LIBS;EXTERNAL" ${ARGN})
  set(suffixes plain)
  if(SCROLLFIRE_SANITIZE)
    list(APPEND suffixes _asan)
  endif()
  foreach(suffix IN LISTS suffixes)
    if(suffix STREQUAL "plain")
      set(suffix "")
    endif()
    add_library(${name}${suffix} STATIC ${arg_SOURCES})
    target_include_directories(${name}${suffix} PUBLIC ${arg_INCLUDES})
    foreach(lib IN LISTS arg_LIBS)
      target_link_libraries(${name}${suffix} PUBLIC ${lib}${suffix})
    endforeach()
    target_link_libraries(${name}${suffix} PUBLIC ${arg_EXTERNAL})
    if(suffix STREQUAL "_asan")
      target_compile_options(${name}${suffix} PUBLIC ${scrollfire_sanitize_flags})
      target_compile_options(${name}${suffix} PRIVATE -g1 -O1)
      target_link_options(${name}${suffix} PUBLIC ${scrollfire_sanitize_flags} -no-pie)
    endif()
  endforeach()
endfunction()
