# cmake -DTOOL=... -DRECORDS=... -DSCRIPT=... -DEXPECTED=DIR -DOUT=DIR (the files are DIR/art/*.bmp) -P check_artwork_reproducible.cmake
# Draws the bitmaps again into OUT and compares every file, byte for byte,
# with the one the build made in EXPECTED.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} ${RECORDS} ${SCRIPT} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed (${rc})")
endif()
file(GLOB_RECURSE drawn RELATIVE ${OUT} ${OUT}/*.bmp)
file(GLOB_RECURSE built RELATIVE ${EXPECTED} ${EXPECTED}/art/*.bmp)
list(LENGTH drawn n)
if(NOT "${drawn}" STREQUAL "${built}" OR n EQUAL 0)
  message(FATAL_ERROR "a second run drew other files (${n}) than the build")
endif()
# Compared by digest here, in this one process (a process per file was most
# of the test's time).
foreach(f IN LISTS drawn)
  file(SHA256 ${OUT}/${f} again)
  file(SHA256 ${EXPECTED}/${f} first)
  if(NOT again STREQUAL first)
    message(FATAL_ERROR "${f}: a second run gives other bytes than the build")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
message(STATUS "${n} bitmaps drawn again, the same bytes")
