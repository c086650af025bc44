# cmake -DTOOL=... -DRECORDS=... -DSCRIPT=... -DOUT=DIR -P check_artwork_fails.cmake
# A script that lacks the line of bitmap 250 makes make_artwork fail with a
# message that names it, and leave nothing in its output folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(STRINGS ${SCRIPT} lines)
list(FILTER lines EXCLUDE REGEX "^250[ \t]+BITMAP")
list(JOIN lines "\n" text)
file(WRITE ${OUT}/short.rc "${text}\n")
execute_process(COMMAND ${TOOL} ${RECORDS} ${OUT}/short.rc ${OUT}/drawn
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(GLOB_RECURSE left ${OUT}/drawn/*)
file(REMOVE_RECURSE ${OUT})
if(rc EQUAL 0)
  message(FATAL_ERROR "make_artwork succeeded without a line for bitmap 250")
endif()
if(NOT err MATCHES "bitmap 250")
  message(FATAL_ERROR "make_artwork's message does not name bitmap 250: ${err}")
endif()
if(left)
  message(FATAL_ERROR "make_artwork left files behind: ${left}")
endif()
message(STATUS "failed as it should: ${err}")
