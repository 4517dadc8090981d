# The level-file fuzzer: libFuzzer over the level loader and the level build, with AddressSanitizer and
# UndefinedBehaviorSanitizer. The board needs the whole game headless, so this is a configure of its own
# with clang, building only the fuzzer and the libraries it links:
#   CXX=clang++ CC=clang cmake -S . -B build-fuzz -DTILEHAVEN_LEVEL_FUZZ=ON
#   cmake --build build-fuzz --target level_fuzzer
#   build-fuzz/level_fuzzer -dict=fuzz/level.dict -timeout=5 corpus/ data/maps/
# (the folder given first collects what the fuzzer finds; the shipped levels seed it). scripts/test runs
# it for 30 s.

option(TILEHAVEN_LEVEL_FUZZ "Build the level-file fuzzer (needs clang)" OFF)
if(TILEHAVEN_LEVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TILEHAVEN_LEVEL_FUZZ needs clang++ (CXX=clang++ CC=clang)")
  endif()
  # clang 14 cannot emit the function-type check for some inline functions ("cannot represent a
  # difference across sections"); it is the one undefined-behaviour check left out.
  set(LEVEL_FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
                          -fno-omit-frame-pointer)
  foreach(lib nrbf engine ${GAME_LAYERS})
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${LEVEL_FUZZ_SANITIZE})
      endif()
    endif()
  endforeach()
  add_executable(level_fuzzer ${CMAKE_SOURCE_DIR}/fuzz/level_fuzz.cpp)
  target_compile_options(level_fuzzer PRIVATE -fsanitize=fuzzer ${LEVEL_FUZZ_SANITIZE})
  target_link_options(level_fuzzer PRIVATE -fsanitize=fuzzer ${LEVEL_FUZZ_SANITIZE})
  target_link_libraries(level_fuzzer PRIVATE app)
endif()
