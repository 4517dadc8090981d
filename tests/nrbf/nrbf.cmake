# Save-format (engine/nrbf) test support, included from the root CMakeLists.txt:
# - the mono peer: a C# program compiled with mcs into an assembly named "Tilehaven", run by test_nrbf;
# - TILEHAVEN_SANITIZE=ON: AddressSanitizer and UndefinedBehaviorSanitizer for everything that links the
#   save format (all of the game; the sanitizer step of scripts/test builds only test_nrbf);
# - nrbf_fuzz: a libFuzzer target for the reader, built with clang++ on request (not part of "all").

option(TILEHAVEN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TILEHAVEN_SANITIZE)
  target_compile_options(nrbf PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                     -fno-omit-frame-pointer)
  target_link_options(nrbf PUBLIC -fsanitize=address,undefined)
endif()

find_program(MCS_EXECUTABLE mcs)
find_program(MONO_EXECUTABLE mono)
if(TARGET test_nrbf)
  if(MCS_EXECUTABLE AND MONO_EXECUTABLE)
    set(NRBF_PEER_DIR ${CMAKE_BINARY_DIR}/nrbf_peer)
    set(NRBF_PEER ${NRBF_PEER_DIR}/Tilehaven.exe)
    # PeerCommon.cs (strict reading, printing, command line) is shared with the save record's peer.
    set(NRBF_PEER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/peer/NrbfPeer.cs ${CMAKE_CURRENT_LIST_DIR}/peer/PeerCommon.cs)
    add_custom_command(OUTPUT ${NRBF_PEER}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${NRBF_PEER_DIR}
      COMMAND ${MCS_EXECUTABLE} -nologo -warnaserror+ -out:${NRBF_PEER} ${NRBF_PEER_SOURCES}
      DEPENDS ${NRBF_PEER_SOURCES}
      COMMENT "Building the mono save-format peer")
    add_custom_target(nrbf_peer DEPENDS ${NRBF_PEER})
    add_dependencies(test_nrbf nrbf_peer)
    target_compile_definitions(test_nrbf PRIVATE TILEHAVEN_MONO="${MONO_EXECUTABLE}"
                                                 TILEHAVEN_NRBF_PEER="${NRBF_PEER}")
  else()
    message(WARNING "mcs or mono not found: the save-format peer tests will fail")
  endif()
endif()

find_program(CLANGXX_EXECUTABLE clang++)
if(CLANGXX_EXECUTABLE)
  file(GLOB NRBF_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/nrbf/*.cpp)
  file(GLOB NRBF_ENGINE_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/nrbf/*.h)
  set(NRBF_FUZZER ${CMAKE_BINARY_DIR}/nrbf_reader_fuzzer)
  set(NRBF_FUZZ_SOURCE ${CMAKE_SOURCE_DIR}/fuzz/nrbf_reader_fuzz.cpp)
  add_custom_command(OUTPUT ${NRBF_FUZZER}
    COMMAND ${CLANGXX_EXECUTABLE} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
            ${NRBF_ENGINE_SOURCES} ${NRBF_FUZZ_SOURCE} -o ${NRBF_FUZZER}
    DEPENDS ${NRBF_ENGINE_SOURCES} ${NRBF_ENGINE_HEADERS} ${NRBF_FUZZ_SOURCE} ${CMAKE_CURRENT_LIST_DIR}/TestRecords.h
    COMMENT "Building the save-format reader fuzzer")
  add_custom_target(nrbf_fuzz DEPENDS ${NRBF_FUZZER})
endif()
