# The mono peer of the player's save record: tests/core/peer/SavePeer.cs (the record classes) with
# the shared tests/nrbf/peer/PeerCommon.cs, compiled with mcs into an assembly named "Tilehaven" (the
# library name our writer puts in the file) and run by test_core (save_peer_test.cpp).
find_program(MCS_EXECUTABLE mcs)
find_program(MONO_EXECUTABLE mono)
if(TARGET test_core)
  if(MCS_EXECUTABLE AND MONO_EXECUTABLE)
    set(SAVE_PEER_DIR ${CMAKE_BINARY_DIR}/save_peer)
    set(SAVE_PEER ${SAVE_PEER_DIR}/Tilehaven.exe)
    set(SAVE_PEER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/peer/SavePeer.cs ${CMAKE_SOURCE_DIR}/tests/nrbf/peer/PeerCommon.cs)
    add_custom_command(OUTPUT ${SAVE_PEER}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SAVE_PEER_DIR}
      COMMAND ${MCS_EXECUTABLE} -nologo -warnaserror+ -out:${SAVE_PEER} ${SAVE_PEER_SOURCES}
      DEPENDS ${SAVE_PEER_SOURCES}
      COMMENT "Building the mono peer of the player's save record")
    add_custom_target(save_peer DEPENDS ${SAVE_PEER})
    add_dependencies(test_core save_peer)
    target_compile_definitions(test_core PRIVATE TILEHAVEN_MONO="${MONO_EXECUTABLE}"
                                                 TILEHAVEN_SAVE_PEER="${SAVE_PEER}")
  else()
    message(WARNING "mcs or mono not found: the save record's peer tests will fail")
  endif()
endif()
