# The viewer fed by the real FlightGear (tests/flightgear/flightgear_test.sh),
# natively: one FlightGear start for every check, under the test's own Xvfb.
# Label `flightgear`, so that its time counts apart (ctest -L flightgear; -LE
# flightgear leaves it out).
if(NOT WIN32)
  add_test(NAME flightgear_live COMMAND ${CMAKE_SOURCE_DIR}/tests/flightgear/flightgear_test.sh
    $<TARGET_FILE:gaugebench> $<TARGET_FILE:Brenn7_Instr> ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/flightgear_test)
  set_tests_properties(flightgear_live PROPERTIES LABELS flightgear RUN_SERIAL ON TIMEOUT 600
    PASS_REGULAR_EXPRESSION "flightgear_test: passed" FAIL_REGULAR_EXPRESSION "flightgear_test: FAILED")
endif()
# The protocol file and the script that starts FlightGear with it.
install(FILES ${CMAKE_SOURCE_DIR}/tools/flightgear/brenn7.xml DESTINATION share/gaugebench/flightgear)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/flightgear.sh DESTINATION bin)
