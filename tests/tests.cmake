# One suite for both hosts: natively it loads Brenn7_Instr.so, under Wine the
# real Brenn7_Instr.gau. Tests that inject platform faults are native-only.
if(NOT WIN32)
  find_package(GTest QUIET)
endif()
if(NOT TARGET GTest::gtest_main)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()

# b7_test(NAME SOURCES...): a test program whose every test is a CTest case
# of its own, NAME.SUITE.TEST, in a process of its own. CTest lists the cases
# before it runs them (the program's --gtest_list_tests; under Wine through
# the emulator, whose first start may make the prefix: hence the long
# timeout).
include(GoogleTest)
function(b7_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE b7bench GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${B7_WARNINGS})
  target_link_options(${name} PRIVATE ${B7_STATIC_LINK})
  # The module (which waits for the artwork) is needed to run the tests,
  # not to compile them: it holds back the link alone, so the test sources
  # compile while the bitmaps are drawn.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:Brenn7_Instr>)
  if(WIN32)
    # The emulator runs in this tree's Wine prefix, the listing too.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
      B7_WIN32_BUILD=${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh)
  endif()
endfunction()

# b7_cases(NAME FILTER [PROPERTY VALUE]...): the cases of test program NAME
# that the gtest FILTER selects, with these test properties.
function(b7_cases name filter)
  set(wine)
  if(WIN32)
    set(wine FIXTURES_REQUIRED wine)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    TEST_PREFIX "${name}." TEST_FILTER "${filter}" PROPERTIES ${wine} ${ARGN})
endfunction()

file(GLOB B7_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
b7_test(b7_tests ${B7_TEST_SOURCES})
if(WIN32)
  # Under Wine, what DirectSound plays ends up in this WAV file (see
  # cmake/alsa-null.conf), where the click-sound tests look for the clicks:
  # they alone write it (every other case plays into /dev/null), one at a
  # time, each reading what it played once its devices closed.
  b7_cases(b7_tests "-ClickSoundTest.*")
  b7_cases(b7_tests "ClickSoundTest.*" RESOURCE_LOCK b7_audio_capture
    ENVIRONMENT "B7_AUDIO_CAPTURE=${CMAKE_BINARY_DIR}/b7_tests_audio.wav")
else()
  b7_cases(b7_tests "*")
endif()
if(NOT WIN32)
  # libpng decodes the PNGs the bench writes, a reader of its own that
  # checks every checksum.
  find_package(PNG QUIET)
  if(PNG_FOUND)
    target_link_libraries(b7_tests PRIVATE PNG::PNG)
    target_compile_definitions(b7_tests PRIVATE B7_TEST_LIBPNG=1)
  endif()
endif()

file(GLOB B7_NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
if(NOT WIN32 AND B7_NATIVE_TEST_SOURCES)
  # Each native test in a process of its own (as every case is): an
  # injected failure clears module state (the sound-usable flag) that lasts
  # as long as the library.
  b7_test(b7_native_tests ${B7_NATIVE_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/bench_fixture.cpp)
  b7_cases(b7_native_tests "*")
  if(TARGET b7platform)
    target_link_libraries(b7_native_tests PRIVATE b7platform)
  endif()
endif()

# The command line: listing, showing, and clear refusals.
set(B7_MODULE_FILE $<TARGET_FILE:Brenn7_Instr>)
add_test(NAME gaugebench_list COMMAND gaugebench list ${B7_MODULE_FILE})
set_tests_properties(gaugebench_list PROPERTIES
  PASS_REGULAR_EXPRESSION "76 +Tail_Wheel_Lock +40")
add_test(NAME gaugebench_dump COMMAND gaugebench dump ${B7_MODULE_FILE})
set_tests_properties(gaugebench_dump PROPERTIES
  PASS_REGULAR_EXPRESSION "gauge 76 Tail_Wheel_Lock version 800 size 40")
add_test(NAME gaugebench_show COMMAND gaugebench show ${B7_MODULE_FILE} Altimeter
  --set 74=1250 --set 76=29.92 --click 20,220)
set_tests_properties(gaugebench_show PROPERTIES
  PASS_REGULAR_EXPRESSION "event 0x1015C \\(65884\\) value 0 \\[host\\].*sprite.*rotation 0.02")
add_test(NAME gaugebench_show_panel_events COMMAND gaugebench show ${B7_MODULE_FILE}
  Seat_Up_Toggle --param "a50 t75 o10" --click 8,8)
set_tests_properties(gaugebench_show_panel_events PROPERTIES PASS_REGULAR_EXPRESSION
  "install: event 0x103CC \\(66508\\) value 50 \\[module\\] panel_window_close[\r\n]+event 0x103CB \\(66507\\) value 10 \\[module\\] panel_window_open[\r\n]+event 0x103CA \\(66506\\) value 75 \\[module\\] panel_window_toggle[\r\n]+Seat_Up_Toggle")
add_test(NAME gaugebench_unknown_gauge COMMAND gaugebench show ${B7_MODULE_FILE} No_Such_Gauge)
set_tests_properties(gaugebench_unknown_gauge PROPERTIES WILL_FAIL ON)
add_test(NAME gaugebench_bad_set COMMAND gaugebench show ${B7_MODULE_FILE} Altimeter --set 74)
set_tests_properties(gaugebench_bad_set PROPERTIES WILL_FAIL ON)
add_test(NAME gaugebench_bad_module COMMAND gaugebench list ${CMAKE_BINARY_DIR}/no-such-module)
set_tests_properties(gaugebench_bad_module PROPERTIES WILL_FAIL ON)
# The example panel rendered, and the demo scenario run, on the command line.
add_test(NAME gaugebench_render COMMAND gaugebench render ${CMAKE_SOURCE_DIR}/examples/panel.cfg
  --module ${B7_MODULE_FILE} --window 1 --out ${CMAKE_BINARY_DIR}/radio_stack.png)
set_tests_properties(gaugebench_render PROPERTIES
  PASS_REGULAR_EXPRESSION "window 1 \"Radio Stack\": 520x320, 6 gauges")
add_test(NAME gaugebench_demo_scenario COMMAND gaugebench run ${CMAKE_SOURCE_DIR}/examples/demo.scenario
  --module ${B7_MODULE_FILE} --out ${CMAKE_BINARY_DIR})
set_tests_properties(gaugebench_demo_scenario PROPERTIES PASS_REGULAR_EXPRESSION "demo.scenario: passed")
add_test(NAME gaugebench_flight_scenario COMMAND gaugebench run ${CMAKE_SOURCE_DIR}/examples/flight.scenario
  --module ${B7_MODULE_FILE} --out ${CMAKE_BINARY_DIR})
set_tests_properties(gaugebench_flight_scenario PROPERTIES PASS_REGULAR_EXPRESSION "flight.scenario: passed")
# The bench knows a module by the name of the file it loads: a copy under
# another name places that name's gauges and refuses the build's own name.
set(b7_renamed ${CMAKE_BINARY_DIR}/renamed/Cockpit_Set$<TARGET_FILE_SUFFIX:Brenn7_Instr>)
add_test(NAME module_renamed_copy COMMAND ${CMAKE_COMMAND} -E copy ${B7_MODULE_FILE} ${b7_renamed})
set_tests_properties(module_renamed_copy PROPERTIES FIXTURES_SETUP renamed_module)
add_test(NAME gaugebench_renamed_module COMMAND gaugebench render
  ${CMAKE_SOURCE_DIR}/tests/panels/renamed_module.cfg --module ${b7_renamed} --window 0
  --out ${CMAKE_BINARY_DIR}/renamed/window0.png)
set(b7_fixtures renamed_module)
if(WIN32)
  list(APPEND b7_fixtures wine)
  set_tests_properties(gaugebench_renamed_module PROPERTIES
    ENVIRONMENT "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")
endif()
set_tests_properties(gaugebench_renamed_module PROPERTIES FIXTURES_REQUIRED "${b7_fixtures}"
  PASS_REGULAR_EXPRESSION "cfg:11: warning: gauge of module 'Brenn7_Instr' skipped \\(the bench loads Cockpit_Set only\\)[^\n]*\n.*window 0 \"Renamed\": [0-9]+x[0-9]+, 1 gauges")
# Every window of the example panel renders.
set(B7_BENCH_TESTS gaugebench_list gaugebench_dump gaugebench_show gaugebench_show_panel_events
  gaugebench_unknown_gauge gaugebench_bad_set gaugebench_bad_module gaugebench_render
  gaugebench_demo_scenario gaugebench_flight_scenario)
foreach(n RANGE 0 6)
  add_test(NAME gaugebench_render_window${n} COMMAND gaugebench render
    ${CMAKE_SOURCE_DIR}/examples/panel.cfg --module ${B7_MODULE_FILE} --window ${n}
    --out ${CMAKE_BINARY_DIR}/example_window${n}.png)
  set_tests_properties(gaugebench_render_window${n} PROPERTIES
    PASS_REGULAR_EXPRESSION "window ${n} \"[^\"]+\": [0-9]+x[0-9]+, [1-9][0-9]* gauges"
    FAIL_REGULAR_EXPRESSION "cfg:[0-9]+:")
  list(APPEND B7_BENCH_TESTS gaugebench_render_window${n})
endforeach()
# The scenario tests: each file a test that must pass.
file(GLOB B7_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scenario)
foreach(s ${B7_SCENARIOS})
  get_filename_component(stem ${s} NAME_WE)
  add_test(NAME scenario_${stem} COMMAND gaugebench run ${s} --module ${B7_MODULE_FILE}
    --out ${CMAKE_BINARY_DIR})
  set_tests_properties(scenario_${stem} PROPERTIES PASS_REGULAR_EXPRESSION "${stem}.scenario: passed")
  list(APPEND B7_BENCH_TESTS scenario_${stem})
endforeach()
# A scenario whose every expectation is wrong: each failure names its line,
# what it expected and what it saw, and the run fails.
add_test(NAME scenario_failure_report COMMAND gaugebench run
  ${CMAKE_SOURCE_DIR}/tests/scenarios/failing/wrong_expectations.scenario
  --module ${B7_MODULE_FILE} --out ${CMAKE_BINARY_DIR})
# (A ';' would split the expression into a list; '.' stands for it.)
set_tests_properties(scenario_failure_report PROPERTIES PASS_REGULAR_EXPRESSION
  "wrong_expectations.scenario:6: expected event 0x10142 pitot_heat_toggle. seen: 0x1034B nav_lights_toggle 0[^\n]*\n.*:7: expected token 619 nav_lights = 0 \\(within 1e-06\\). seen 1[^\n]*\n.*:8: expected element 2 of Master_Switch to show 2 \\(within 1e-06\\). seen 0[^\n]*\n.*:9: expected window RADIO_STACK_PANEL open. it is closed.*4 expectation\\(s\\) failed")
list(APPEND B7_BENCH_TESTS scenario_failure_report)
include(${CMAKE_SOURCE_DIR}/tests/cli/cases.cmake)
include(${CMAKE_SOURCE_DIR}/tests/refusals/refusals.cmake)
if(WIN32)
  set_tests_properties(${B7_BENCH_TESTS} PROPERTIES FIXTURES_REQUIRED wine
    ENVIRONMENT "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")

  # A persistent wineserver for the whole run: without it every test waits
  # for Wine's helper processes to let go of CTest's pipes.
  add_test(NAME wine_start COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh --start)
  add_test(NAME wine_stop COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh --stop)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine
    ENVIRONMENT "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine
    ENVIRONMENT "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")

  # The DLL exports exactly Linkage and ImportTable and imports system DLLs only.
  add_test(NAME dll_exports_and_imports COMMAND ${CMAKE_COMMAND}
    -DOBJDUMP=${B7_TRIPLE}-objdump -DDLL=${B7_MODULE_FILE}
    -P ${CMAKE_SOURCE_DIR}/cmake/check_dll.cmake)
endif()
