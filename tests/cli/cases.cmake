# The command line as a user meets it: conventions, messages and exit
# statuses (0 done, 1 failed, 2 usage), in both hosts. Each case runs
# tests/cli/run_case.cmake.
#   b7_cli(NAME EXIT [OUT RE] [ERR RE] [NOT_OUT RE] [FILE F [SAME_AS F] [FILE_HAS RE] [FILE_NOT RE]] ARGS ...)
# (A ';' in an expression would split it into a list: '.' stands for it.)
function(b7_cli name exit)
  cmake_parse_arguments(C "" "OUT;ERR;NOT_OUT;FILE;SAME_AS;FILE_HAS;FILE_NOT" "ARGS" ${ARGN})
  set(cmd $<TARGET_FILE:gaugebench> ${C_ARGS})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(PREPEND cmd ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  list(JOIN cmd "|" joined)
  add_test(NAME cli_${name} COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${joined}" -DEXIT=${exit}
    "-DOUT=${C_OUT}" "-DERR=${C_ERR}" "-DNOT_OUT=${C_NOT_OUT}" "-DFILE=${C_FILE}" "-DSAME_AS=${C_SAME_AS}"
    "-DFILE_HAS=${C_FILE_HAS}" "-DFILE_NOT=${C_FILE_NOT}"
    -P ${CMAKE_SOURCE_DIR}/tests/cli/run_case.cmake)
  set(B7_BENCH_TESTS ${B7_BENCH_TESTS} cli_${name} PARENT_SCOPE)
endfunction()

set(M --module ${B7_MODULE_FILE})
set(CFG ${CMAKE_SOURCE_DIR}/examples/panel.cfg)
set(CLI ${CMAKE_SOURCE_DIR}/tests/cli)
set(OUTDIR ${CMAKE_BINARY_DIR}/cli)

# Help, version and usage errors.
b7_cli(help 0 OUT "usage: gaugebench COMMAND.*check +checks a panel.cfg" ARGS --help)
b7_cli(command_help 0 OUT "usage: gaugebench run SCENARIO.*--strict" ARGS run --help)
b7_cli(help_before_files 0 OUT "usage: gaugebench list" ARGS list -h)
b7_cli(help_command 0 OUT "usage: gaugebench render PANEL.CFG" ARGS help render)
# The version is project()'s, with the licence and where to report.
b7_cli(version 0 OUT "^gaugebench \\(Brenn7_Instr\\) ${PROJECT_VERSION}\r?\n.*Licence: MIT.*Report problems to"
  ARGS --version)
b7_cli(no_command 2 ERR "no command" ARGS)
# A panel.cfg named alone (dropped on the program) is `view` of it.
b7_cli(dropped_panel 1 ERR "no-such-panel.CFG" NOT_OUT "unknown command" ARGS ${OUTDIR}/no-such-panel.CFG)
b7_cli(unknown_command 2 ERR "unknown command 'rendr' \\(did you mean 'render'\\?\\).*gaugebench --help" ARGS rendr)
b7_cli(unknown_option 2 ERR "gaugebench render: unknown option '--bogus'" ARGS render ${CFG} --bogus)
b7_cli(flag_with_value 2 ERR "option '--rects' takes no value" ARGS list --rects=3)
b7_cli(missing_value 2 ERR "option '--out' needs a value" ARGS render ${CFG} --out)
b7_cli(missing_file 2 ERR "missing arguments" ARGS render --window 1)
b7_cli(bad_number 2 ERR "--frames 'many' is not a whole number" ARGS render ${CFG} --frames many)
b7_cli(view_bad_scale 2 ERR "gaugebench view: --scale '9' is not a number from 0.1 to 4[\r\n]+Try 'gaugebench view --help'" ARGS view ${CFG} ${M} --scale=9)
b7_cli(view_bad_feed 2 ERR "gaugebench view: --feed: unknown feed 'xplane' \\(flightgear or flightgear:PORT\\)" ARGS view ${CFG} ${M} --feed xplane)
b7_cli(view_bad_feed_port 2 ERR "--feed: bad port '80' \\(1024 to 65534\\)" ARGS view ${CFG} ${M} --feed=flightgear:80)
b7_cli(scenario_bad_feed 1 ERR "feed_mistakes.scenario:3: error: unknown feed 'xplane' \\(flightgear\\).*feed_mistakes.scenario:4: error: bad port '80' \\(1024 to 65534\\).*feed_mistakes.scenario:5: error: 'feed' wants flightgear PORT"
  ARGS run ${CLI}/feed_mistakes.scenario ${M} --out ${OUTDIR})

# Options before or after the files, --opt=value or --opt value, '--'.
b7_cli(options_first 0 OUT "window 1 \"Radio Stack\": 520x320"
  ARGS render --window=1 --out=${OUTDIR}/first.png --module=${B7_MODULE_FILE} ${CFG})
b7_cli(double_dash 0 OUT "Map_Toggle:[\r\n]+  0x10380 map_window" ARGS events ${M} -- Map_Toggle)

# Windows by number, title or ident; every window at once.
b7_cli(window_by_title 0 OUT "window 1 \"Radio Stack\"" ARGS render ${CFG} ${M} --window "Radio Stack" --out ${OUTDIR}/title.png)
b7_cli(window_by_ident 0 OUT "window 3 \"Throttle Quadrant\"" ARGS render ${CFG} ${M} --window THROTTLE_PANEL --out ${OUTDIR}/ident.png)
b7_cli(window_unknown 1 ERR "no window 'Radio' \\(did you mean 'Radio Stack'\\?\\)" ARGS render ${CFG} ${M} --window Radio)
b7_cli(views_exclude 2 ERR "--all, --window and --screen exclude each other" ARGS render ${CFG} ${M} --all --window 1)
b7_cli(screen_scale 2 ERR "--scale '9' is not a number from 0.1 to 4" ARGS render ${CFG} ${M} --screen --scale 9 --out ${OUTDIR}/scale.png)
b7_cli(render_all 0 OUT "window 0 .*window 6 \"GPS\"[^\n]*cli/all/new/window06.png" ARGS render ${CFG} ${M} --all --out ${OUTDIR}/all/new)

# Names for numbers, with the nearest for a typo.
b7_cli(set_by_name 0 OUT "needle[^\n]*value 1250" ARGS show ${M} Altimeter --set indicated_altitude=1250)
b7_cli(set_leading_zero 0 OUT "needle[^\n]*value 1250" ARGS show ${M} Altimeter --set 074=1250)
b7_cli(set_typo 2 ERR "unknown token 'indicated_altitud' \\(did you mean 'indicated_altitude'\\?\\)" ARGS show ${M} Altimeter --set indicated_altitud=1)
# A click's button: a right click steps the compass course by ten degrees.
b7_cli(click_right 0 OUT "event 0x101FA \\(66042\\) value 350 \\[module\\] compass_course_set"
  ARGS show ${M} Magnetic_Compass --click 20,250:right)
b7_cli(click_bad_button 2 ERR "--click '20,250:middle' wants X,Y\\[:left.right\\]"
  ARGS show ${M} Magnetic_Compass --click 20,250:middle)
b7_cli(click_misses 1 ERR "--click 200,5: nothing of Altimeter answers there" NOT_OUT "answers"
  ARGS show ${M} Altimeter --click 200,5)
b7_cli(gauge_typo 1 ERR "no gauge named 'Altimetr' \\(did you mean 'Altimeter'\\?\\)" ARGS show ${M} Altimetr)

# Seeing a gauge: its size, rectangles and the events they send.
b7_cli(show_rects 0 OUT "Altimeter: default size 100, own size 262x254 pixels[\r\n]+  reads 74 indicated_altitude, 76 kohlsman_setting[\r\n]+  rect 12,203 21x42  cursor upper-left  help 0xAB3A  left repeat  event 0x1015C altimeter_setting_down"
  ARGS show ${M} Altimeter)
b7_cli(show_toggle_idents 0 OUT "sends 0x103CB panel_window_open \\(ident 75\\), 0x103CA panel_window_toggle \\(ident 50\\)"
  ARGS show ${M} Radios_Toggle --param "t50 o75")
b7_cli(list_rects 0 OUT "54 Master_Switch: default size 40, own size 20x48 pixels[\r\n]+.*  rect 0,32 20x16 [^\n]*sends 0x102C1 master_circuit_1_toggle"
  ARGS list ${M} --rects)
b7_cli(events_of_gauges 0 OUT "Master_Switch:[\r\n]+  0x102C1 master_circuit_1_toggle +first master circuit[^\n]*[\r\n]+  0x102C2 master_circuit_2_toggle[^\n]*[\r\n]+Radios_Toggle:[\r\n]+  panel-window toggle 0"
  ARGS events Master_Switch Radios_Toggle ${M})

# The lint, and the same messages from render.
b7_cli(check_clean 0 ERR "panel.cfg: 0 errors, 0 warnings" ARGS check ${CFG} ${M})
b7_cli(check_mistakes 1 ERR "mistakes.cfg:5: error: unknown gauge 'Altimetr' in Brenn7_Instr \\(did you mean 'Altimeter'\\?\\)[\r\n]+[^\n]*mistakes.cfg:6: warning: Airspeed_Kts at 100,10 150x150 overlaps Altimeter.*1 error, 1 warning"
  NOT_OUT "warning" ARGS check ${CLI}/mistakes.cfg ${M})
b7_cli(check_warnings 0 ERR "warnings.cfg:5: warning: .*0 errors, 1 warning" ARGS check ${CLI}/warnings.cfg ${M})
b7_cli(check_strict 1 ERR "0 errors, 1 warning \\(--strict: warnings count\\)" ARGS check --strict ${CLI}/warnings.cfg ${M})
# What a designer's real panel trips over: a byte-order mark read as
# nothing, a squashed dial, a registration cut short, a window of other
# modules' gauges named so, a picture-only window not empty, a window off
# the screen (six warnings, no more).
b7_cli(check_designer 0 ERR "designer.cfg:11: warning: Altimeter at 10,10 262x190 is drawn with an aspect of 1.38 [^\n]*its bitmaps' is 1.03 \\(262x254\\)[^\n]*[\r\n]+[^\n]*designer.cfg:12: warning: Registration shows 'SK-2 LA' of 'SK-2_LARK': its text holds 7 characters[\r\n]+[^\n]*designer.cfg:14: warning: window 1 \"Radio\": all of its 2 gauges are of other modules.*designer.cfg:23: warning: window 3 \"Low\" runs off the screen's bottom edge by 0.13 .*0 errors, 6 warnings"
  ARGS check ${CLI}/designer.cfg ${M})
b7_cli(module_twice 2 ERR "option '--module' given twice \\('a' and 'b'\\): give it once" ARGS check ${CFG} --module a --module=b)
b7_cli(render_help_screen 0 OUT "usage: gaugebench render PANEL.CFG [^\n]*--screen" ARGS render --help)
b7_cli(show_click_as_run 0 OUT "click 10,8: event 0x102C1 [^\n]*master_circuit_1_toggle[\r\n]+click 10,8: event 0x102C2 [^\n]*master_circuit_2_toggle"
  ARGS show ${M} Master_Switch --click 10,8)
b7_cli(render_mistakes 1 ERR "mistakes.cfg:5: error: unknown gauge 'Altimetr'.*rendered what loads"
  OUT "window 0" ARGS render ${CLI}/mistakes.cfg ${M} --out ${OUTDIR}/mistakes.png)
b7_cli(view_strict 1 ERR "mistakes.cfg:5: error: unknown gauge 'Altimetr'.*1 error, 1 warning. not shown"
  ARGS view --strict ${CLI}/mistakes.cfg ${M})
b7_cli(empty_value 2 ERR "option '--out' needs a value" ARGS render ${CFG} --out=)

# Scenarios: checked whole first, a missing file named, --out made, and
# the event log with "\n" line ends in both hosts.
b7_cli(run_missing 1 ERR "no_such.scenario: error: cannot open" ARGS run ${CLI}/no_such.scenario ${M})
b7_cli(run_typo 1 ERR "typo.scenario:5: error: unknown command 'clik' \\(did you mean 'click'\\?\\).*not run: 1 error"
  NOT_OUT "wrote" ARGS run ${CMAKE_SOURCE_DIR}/tests/scenarios/failing/typo.scenario ${M} --out ${OUTDIR}/typo)
b7_cli(run_hold_usage 1 ERR "hold_usage.scenario:3: error: 'hold' wants GAUGE X Y N [^\n]*acts N\\+1 times"
  ARGS run ${CLI}/hold_usage.scenario ${M} --out ${OUTDIR}/hold)
b7_cli(run_makes_out 0 OUT "wrote [^\n]*cli/made/here/com_tuning.events.log.*com_tuning.scenario: passed"
  FILE ${OUTDIR}/made/here/com_tuning.events.log
  ARGS run ${CMAKE_SOURCE_DIR}/tests/scenarios/com_tuning.scenario ${M} --out ${OUTDIR}/made/here)

# The event log: what the check's probes sent is not "dropped"; equal events
# of a frame fold into one line; a radio's ident repeats are left out (and
# counted) unless --all-events.
b7_cli(log_one_frame 0 FILE ${OUTDIR}/log/short.events.log
  FILE_HAS "^frame 1 [^\n]*cowl_flaps_open_a_step \\(5 times\\)\n.*nav1_ident_off\n.*[0-9]+ repeated ident events not shown \\(--all-events"
  FILE_NOT "dropped|nav1_ident_off\n[^\n]*nav1_ident_off\n[^\n]*nav1_ident_off"
  ARGS run ${CLI}/short.scenario ${M} --out ${OUTDIR}/log)
b7_cli(log_all_events 0 FILE ${OUTDIR}/log_all/short.events.log
  FILE_HAS "frame 2 [^\n]*nav1_ident_off \\(2 times\\)\n[^\n]*nav2_ident_off[^\n]*\nframe 3 [^\n]*nav1_ident_off" FILE_NOT "not shown"
  ARGS run ${CLI}/short.scenario ${M} --all-events --out ${OUTDIR}/log_all)

# docs/panel.md is what the module says.
b7_cli(panel_doc_current 0 FILE ${OUTDIR}/panel.md SAME_AS ${CMAKE_SOURCE_DIR}/docs/panel.md
  ARGS doc ${M} --out ${OUTDIR}/panel.md)

# Natively, with no font where fonts are looked for, render refuses to
# write a picture whose placard would be blank (on Windows GDI always
# finds a face).
if(NOT WIN32)
  file(MAKE_DIRECTORY ${OUTDIR}/no-fonts)
  b7_cli(render_without_fonts 1 ERR "no font found for 'Arial'.*window0.png not written"
    ARGS render ${CFG} ${M} --window 0 --out ${OUTDIR}/no-fonts/window0.png)
  set_tests_properties(cli_render_without_fonts PROPERTIES ENVIRONMENT B7_FONT_DIR=${OUTDIR}/no-fonts)
endif()

# The lint: a placard text longer than the placard holds.
b7_cli(check_placard_cut 0 ERR "placard_cut.cfg:5: warning: Registration shows 'SK-2 LA' of 'SK-2_LARK': its text holds 7 characters.*0 errors, 1 warning"
  ARGS check ${CMAKE_SOURCE_DIR}/tests/panels/placard_cut.cfg ${M})
