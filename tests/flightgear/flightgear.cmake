# The viewer fed by the real FlightGear (tests/flightgear/flightgear_test.sh):
# one FlightGear start for every check, under the test's own Xvfb; natively,
# and gaugebench.exe under Wine with its display kept. Label `flightgear`, so
# that its time counts apart (ctest -L flightgear; -LE flightgear leaves it
# out).
add_test(NAME flightgear_live COMMAND ${CMAKE_SOURCE_DIR}/tests/flightgear/flightgear_test.sh
  $<TARGET_FILE:gaugebench> $<TARGET_FILE:Brenn7_Instr> ${CMAKE_SOURCE_DIR}
  ${CMAKE_BINARY_DIR}/flightgear_test)
set_tests_properties(flightgear_live PROPERTIES LABELS flightgear RUN_SERIAL ON TIMEOUT 600
  PASS_REGULAR_EXPRESSION "flightgear_test: passed" FAIL_REGULAR_EXPRESSION "flightgear_test: FAILED")
if(WIN32)
  # It runs in the display prefix, whose wineserver wine_stop stops.
  set_property(TEST flightgear_live APPEND PROPERTY FIXTURES_REQUIRED wine)
  set_property(TEST flightgear_live PROPERTY ENVIRONMENT
    "B7_VIEW_RUNNER=${CMAKE_SOURCE_DIR}/cmake/wine-run.sh" "B7_WINE_DISPLAY=1"
    "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")
elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
  # As for view_live (tests/view/view.cmake): SDL2's own allocations for the
  # life of the process are not the feed's; every other fault still stops.
  set_property(TEST flightgear_live PROPERTY ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1")
endif()
