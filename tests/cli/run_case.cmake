# One command line of gaugebench, checked as a user sees it: its exit
# status, what it printed on stdout and on stderr, and the file it wrote.
#   -DCOMMAND=a|b|c   the program (after the emulator, if any) and its
#                     arguments, joined by '|'
#   -DEXIT=N          the exit status it must give
#   -DOUT=RE -DERR=RE regular expressions stdout and stderr must match
#   -DNOT_OUT=RE      one stdout must not match (messages go to stderr)
#   -DFILE=PATH       a file it must have written, with "\n" line ends
#   -DSAME_AS=PATH    ... and the same bytes as this one
string(REPLACE "|" ";" command "${COMMAND}")
if(FILE)
  file(REMOVE "${FILE}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(seen "exit ${rc}\n--- stdout:\n${out}\n--- stderr:\n${err}")
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "wanted exit ${EXIT}\n${seen}")
endif()
if(OUT AND NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "stdout does not match: ${OUT}\n${seen}")
endif()
if(ERR AND NOT err MATCHES "${ERR}")
  message(FATAL_ERROR "stderr does not match: ${ERR}\n${seen}")
endif()
if(NOT_OUT AND out MATCHES "${NOT_OUT}")
  message(FATAL_ERROR "stdout matches what belongs on stderr: ${NOT_OUT}\n${seen}")
endif()
if(FILE)
  if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "not written: ${FILE}\n${seen}")
  endif()
  file(READ "${FILE}" text)
  string(FIND "${text}" "\r" cr)
  if(NOT cr EQUAL -1)
    message(FATAL_ERROR "${FILE} has \\r\\n line ends")
  endif()
  if(SAME_AS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${FILE}" "${SAME_AS}" RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${SAME_AS} is not current: regenerate it with the command above (--out ${SAME_AS})")
    endif()
  endif()
endif()
