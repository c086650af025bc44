# The live viewer under Xvfb, worked with xdotool (tests/view/view_test.sh):
# natively with SDL's disk audio driver, under Wine with the display kept
# (cmake/wine-run.sh with B7_WINE_DISPLAY=1). Each run starts and stops its
# own X server on display :89, or the next free one.
if(WIN32)
  set(B7_VIEW_ENV "B7_VIEW_RUNNER=${CMAKE_SOURCE_DIR}/cmake/wine-run.sh" "B7_WINE_DISPLAY=1"
    "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}" "B7_VIEW_AUDIO=capture")
else()
  set(B7_VIEW_ENV "B7_VIEW_AUDIO=disk")
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
    # SDL2 and what it loads for the display and the session bus keep
    # allocations for the life of the process, through libraries without
    # frame pointers whose stacks the suppressions cannot name (the slow
    # unwinder that could name them makes the live run too slow to work).
    # The viewer's own code is under leak detection in the other tests;
    # here the sanitizers still stop at any memory or undefined-behaviour
    # fault.
    list(APPEND B7_VIEW_ENV
      "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1")
  endif()
endif()
add_test(NAME view_live COMMAND ${CMAKE_SOURCE_DIR}/tests/view/view_test.sh
  $<TARGET_FILE:gaugebench> $<TARGET_FILE:Brenn7_Instr> ${CMAKE_SOURCE_DIR}
  ${CMAKE_BINARY_DIR}/view_test)
# Beside the other tests (its waits are for events, its display its own),
# started first: it is among the longest.
set_tests_properties(view_live PROPERTIES ENVIRONMENT "${B7_VIEW_ENV}" COST 2000 TIMEOUT 600
  PASS_REGULAR_EXPRESSION "view_test: passed" FAIL_REGULAR_EXPRESSION "view_test: FAILED")
if(WIN32)
  # wine_stop also stops the display prefix's wineserver: it waits for the
  # live viewer, which runs in that prefix.
  set_property(TEST view_live APPEND PROPERTY FIXTURES_REQUIRED wine)
endif()
