# cmake -DTOOL=... -DEXPECTED=... -DOUT=... -P check_reproducible.cmake
# Runs a resource generator again and compares its output, byte for byte,
# with the file the build made.
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE diff)
file(REMOVE ${OUT})
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${TOOL}: a second run gives other bytes than ${EXPECTED}")
endif()
