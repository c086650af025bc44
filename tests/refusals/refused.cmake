# Runs one refused command (cmake -P): it must exit non-zero, say MESSAGE
# (a regular expression) on its output, and leave no file named in
# NOT_WRITTEN.
#   -DCOMMAND=a|b|c -DMESSAGE=regex -DDIR=working-dir [-DNOT_WRITTEN=path]
#   [-DSHELL_SETUP=command run first with sh]
if(SHELL_SETUP)
  execute_process(COMMAND sh -c "${SHELL_SETUP}" WORKING_DIRECTORY ${DIR})
endif()
if(NOT_WRITTEN)
  file(REMOVE ${NOT_WRITTEN})
endif()
string(REPLACE "|" ";" COMMAND "${COMMAND}")
execute_process(COMMAND ${COMMAND} WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(all "${out}${err}")
if(all MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "a sanitizer report:\n${all}")
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "exit 0, where a refusal was wanted:\n${all}")
endif()
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "did not exit normally (${rc}):\n${all}")
endif()
if(NOT all MATCHES "${MESSAGE}")
  message(FATAL_ERROR "exit ${rc}, but not the message '${MESSAGE}':\n${all}")
endif()
if(NOT_WRITTEN AND EXISTS ${NOT_WRITTEN})
  message(FATAL_ERROR "${NOT_WRITTEN} was written:\n${all}")
endif()
message(STATUS "exit ${rc}: ${all}")
