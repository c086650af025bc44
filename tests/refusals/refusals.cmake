# Inputs the bench refuses: each row a command on a small fixture of this
# folder, the message it must give (with the file and line at fault) and a
# non-zero exit. Rows marked native need what only a Linux host has (a FIFO,
# a device, a file-size limit).
set(B7_REFUSALS_DIR ${CMAKE_SOURCE_DIR}/tests/refusals)
set(B7_REFUSALS_OUT ${CMAKE_BINARY_DIR}/refusals)
file(MAKE_DIRECTORY ${B7_REFUSALS_OUT}/out/deeper ${B7_REFUSALS_OUT}/interrupted ${B7_REFUSALS_OUT}/terminated)
set(B7_BENCH_COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:gaugebench>)
set(B7_REFUSAL_TESTS)

# b7_refusal(NAME "ARGS;..." "MESSAGE" [NATIVE] [RAW] [SETUP shell] [NOT_WRITTEN path])
# RAW: ARGS is the whole command, not arguments of gaugebench.
function(b7_refusal name args message)
  cmake_parse_arguments(R "NATIVE;RAW" "SETUP;NOT_WRITTEN" "" ${ARGN})
  if(R_NATIVE AND WIN32)
    return()
  endif()
  set(command "${B7_BENCH_COMMAND};${args}")
  if(R_RAW)
    set(command "${args}")
  endif()
  string(REPLACE "@PNG@" "${B7_REFUSALS_OUT}/${name}.png" command "${command}")
  string(REPLACE "@PNG@" "${B7_REFUSALS_OUT}/${name}.png" R_NOT_WRITTEN "${R_NOT_WRITTEN}")
  string(REPLACE ";" "|" command "${command}")
  add_test(NAME refused_${name} COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}"
    "-DMESSAGE=${message}" -DDIR=${B7_REFUSALS_DIR} "-DSHELL_SETUP=${R_SETUP}"
    "-DNOT_WRITTEN=${R_NOT_WRITTEN}" -P ${B7_REFUSALS_DIR}/refused.cmake)
  set(B7_REFUSAL_TESTS ${B7_REFUSAL_TESTS} refused_${name} PARENT_SCOPE)
endfunction()

# @PNG@: a PNG of the row's own, so that rows running at once do not meet.
set(png @PNG@)
set(run_out --out;${B7_REFUSALS_OUT}/out/deeper)
# Sizes: a window, a gauge or an image past the limits, whatever its sides multiply to.
b7_refusal(window_wraps_32_bits   "render;window_wraps_32_bits.cfg;--out;${png}"   "window_wraps_32_bits.cfg:2: error: bad size_mm '65536,65537'")
b7_refusal(window_40_gb           "render;window_40_gb.cfg;--out;${png}"           "window_40_gb.cfg:2: error: bad size_mm '100000,100000' \\(1 to 16384 a side")
b7_refusal(window_over_pixels     "render;window_over_pixels.cfg;--out;${png}"     "window_over_pixels.cfg:2: error: bad size_mm '8192,8192' .*at most 33554432 pixels")
b7_refusal(tall_background        "render;tall_background.cfg;--out;${png}"        "tall_background.cfg:2: error: window 0 comes to 16384x268435456 .*over the limit")
b7_refusal(gauge_far_and_huge     "render;gauge_far_and_huge.cfg;--out;${png}"     "gauge_far_and_huge.cfg:3: error: size field '100000' is not a whole number from 0 to 16384")
# The panel's budget of images, windows, backgrounds and gauges together,
# checked before any is allocated.
b7_refusal(budget_windows         "render;budget_windows.cfg;--all;--out;${B7_REFUSALS_OUT}/budget" "budget_windows.cfg:7: error: window 2 needs about 256 MiB of images .* over its budget of 512 MiB")
b7_refusal(budget_gauges          "render;budget_gauges.cfg;--out;${png}"          "budget_gauges.cfg:6: error: Altimeter at 0,0 4096x4096: with this gauge the panel's images come to about 512 MiB")
# Lines that would be misread.
b7_refusal(gauge_negative_width   "render;gauge_negative_width.cfg;--out;${png}"   "gauge_negative_width.cfg:3: error: size field '-5' is not a whole number")
b7_refusal(gauge_fractional       "render;gauge_fractional_height.cfg;--out;${png}" "gauge_fractional_height.cfg:3: error: size field '2.5' is not a whole number")
b7_refusal(gauge_number_twice     "render;gauge_number_twice.cfg;--out;${png}"     "gauge_number_twice.cfg:4: error: 'gauge0' is gauge 0 again \\(first at line 3\\)")
b7_refusal(window_number_twice    "render;window_number_twice.cfg;--out;${png}"    "window_number_twice.cfg:3: error: \\[window0\\] is window 0 again \\(first at line 1\\)")
b7_refusal(nul_in_panel           "render;nul_byte.cfg;--out;${png}"               "nul_byte.cfg:3: error: line holds a NUL byte")
b7_refusal(nul_in_scenario        "run;nul_byte.scenario;${run_out}"               "nul_byte.scenario:2: error: line holds a NUL byte")
b7_refusal(set_hex_too_wide       "run;set_hex_too_wide.scenario;${run_out}"       "set_hex_too_wide.scenario:2: error: bad value '0xFFFFFFFFF' \\(a number. 0x... or ...u for a 32-bit integer")
b7_refusal(run_a_folder           "run;.;${run_out}"                               "\\.: error: not a regular file")
b7_refusal(panel_with_errors      "run;panel_with_errors.scenario;${run_out}"      "window_wraps_32_bits.cfg:2: error: bad size_mm.*panel_with_errors.scenario:1: error: panel window_wraps_32_bits.cfg: 1 error")
# A step count that asks for more key events than one call may send.
b7_refusal(step_flood             "run;step_flood.scenario;${run_out}"             "step_flood.scenario:2: a call into the module sent more than 65536 key events. 34464 more were dropped")
# Reads outside the panel folder, of a device, or of what does not decode.
b7_refusal(background_outside     "render;background_outside.cfg;--out;${png}"     "background_outside.cfg:3: error: background bitmap '[./]*dev/zero' is outside the panel folder")
b7_refusal(background_corrupt     "render;background_corrupt.cfg;--out;${png}"     "background_corrupt.cfg:3: error: background bitmap 'corrupt.bmp' does not read as a BMP [^:]*: pixel rows run past the end")
b7_refusal(background_device      "render;${B7_REFUSALS_OUT}/background_device.cfg;--out;${png}" "background_device.cfg:3: error: background bitmap 'zero.bmp' not a regular file" NATIVE
  SETUP "cp background_device.cfg ${B7_REFUSALS_OUT}/ && ln -sf /dev/zero ${B7_REFUSALS_OUT}/zero.bmp")
b7_refusal(bitmap_fifo            "render;good.cfg;--bitmaps;${B7_REFUSALS_OUT}/fifo;--out;${png}" "fifo/1350.bmp: not a regular file" NATIVE
  SETUP "mkdir -p ${B7_REFUSALS_OUT}/fifo && rm -f ${B7_REFUSALS_OUT}/fifo/1350.bmp && mkfifo ${B7_REFUSALS_OUT}/fifo/1350.bmp" NOT_WRITTEN ${png})
# An empty panel is no panel, for check as for render; a file of /proc is
# read to its end, though its size says 0.
b7_refusal(check_empty            "check;empty.cfg"                                "empty.cfg: error: no \\[WindowNN\\] section")
b7_refusal(check_proc_file        "check;/proc/self/status"                        "/proc/self/status:1: error: malformed line 'Name:" NATIVE)
# A --bitmaps folder's bitmaps have a budget of their own: one 8192x4096
# bitmap (a sparse file) passes it and is refused before it is decoded.
b7_refusal(bitmaps_budget         "render;good.cfg;--bitmaps;${B7_REFUSALS_OUT}/bigbmp;--out;${png}" "bigbmp/1350.bmp: would take the folder's bitmaps past their budget of 256 MiB"
  SETUP "mkdir -p ${B7_REFUSALS_OUT}/bigbmp && python3 big_bmp.py 8192 4096 ${B7_REFUSALS_OUT}/bigbmp/1350.bmp"
  NOT_WRITTEN ${png})
# Outputs: never outside --out, never a broken file reported as written.
b7_refusal(render_up              "run;render_up.scenario;${run_out}"              "render_up.scenario:2: error: render file '../../escaped.png' is outside the output folder" NOT_WRITTEN ${B7_REFUSALS_OUT}/escaped.png)
b7_refusal(render_up_backslash    "run;render_up_backslash.scenario;${run_out}"    "render_up_backslash.scenario:2: error: render file '[.][.][\\][.][.][\\]escaped.png' is outside")
b7_refusal(render_absolute        "run;render_absolute.scenario;${run_out}"        "render_absolute.scenario:2: error: render file '/tmp/escaped.png' is outside")
b7_refusal(render_through_link    "run;render_through_link.scenario;--out;${B7_REFUSALS_OUT}/linkout" "render_through_link.scenario:3: .*linkout/sub: a symbolic link; 'sub/escaped.png' would be written through it"
  SETUP "mkdir -p ${B7_REFUSALS_OUT}/linkout ${B7_REFUSALS_OUT}/elsewhere && ln -sfn ${B7_REFUSALS_OUT}/elsewhere ${B7_REFUSALS_OUT}/linkout/sub"
  NOT_WRITTEN ${B7_REFUSALS_OUT}/elsewhere/escaped.png)
b7_refusal(out_device             "render;good.cfg;--out;/dev/full"                "/dev/full: not a regular file; not written" NATIVE)
b7_refusal(out_link               "render;good.cfg;--out;${B7_REFUSALS_OUT}/link.png" "link.png: a symbolic link; not written" NATIVE
  SETUP "ln -sf ${B7_REFUSALS_OUT}/target.png ${B7_REFUSALS_OUT}/link.png" NOT_WRITTEN ${B7_REFUSALS_OUT}/target.png)
# The viewer's live log: never through a link, never into a FIFO (refused
# before anything waits on it), never two viewers into one file.
b7_refusal(view_log_link          "view;good.cfg;--log;${B7_REFUSALS_OUT}/log_link.log" "log_link.log: a symbolic link; not written" NATIVE
  SETUP "ln -sf ${B7_REFUSALS_OUT}/log_target ${B7_REFUSALS_OUT}/log_link.log" NOT_WRITTEN ${B7_REFUSALS_OUT}/log_target)
b7_refusal(view_log_fifo          "view;good.cfg;--log;${B7_REFUSALS_OUT}/log_fifo.log" "log_fifo.log: not a regular file; not written" NATIVE
  SETUP "rm -f ${B7_REFUSALS_OUT}/log_fifo.log && mkfifo ${B7_REFUSALS_OUT}/log_fifo.log")
b7_refusal(view_log_in_use        "sh;-c;touch \"$1\" && flock \"$1\" sleep 2 & sleep 0.5 && exec \"$0\" view good.cfg --log \"$1\";$<TARGET_FILE:gaugebench>;${B7_REFUSALS_OUT}/log_in_use.log"
  "log_in_use.log: being written by another program; not written" NATIVE RAW)
# A link to a file that is there, in both hosts (Wine sees no link whose
# target is missing, and replacing such a link writes nothing through it).
b7_refusal(out_link_to_a_file     "render;good.cfg;--out;${B7_REFUSALS_OUT}/link_to_file.png" "link_to_file.png: a symbolic link; not written"
  SETUP "echo kept > ${B7_REFUSALS_OUT}/kept.png && ln -sf ${B7_REFUSALS_OUT}/kept.png ${B7_REFUSALS_OUT}/link_to_file.png")
b7_refusal(out_file_size_limit    "sh;-c;ulimit -f 4 && exec \"$0\" render good.cfg --out ${png};$<TARGET_FILE:gaugebench>" "out_file_size_limit.png: write failed \\(File too large\\); not written" NATIVE RAW NOT_WRITTEN ${png})
# Ctrl+C ends a run at the line it reached, and the event log is still written.
set(log ${B7_REFUSALS_OUT}/interrupted/long_run.events.log)
b7_refusal(run_interrupted        "${B7_REFUSALS_DIR}/interrupted.sh;INT;${log};$<TARGET_FILE:gaugebench>;run;long_run.scenario;--out;${B7_REFUSALS_OUT}/interrupted"
  "long_run.scenario:[0-9]+: interrupted; the event log so far is written" NATIVE RAW)
# SIGTERM, as `timeout` and CI end a run, is taken as Ctrl+C.
set(log ${B7_REFUSALS_OUT}/terminated/long_run.events.log)
b7_refusal(run_terminated         "${B7_REFUSALS_DIR}/interrupted.sh;TERM;${log};$<TARGET_FILE:gaugebench>;run;long_run.scenario;--out;${B7_REFUSALS_OUT}/terminated"
  "long_run.scenario:[0-9]+: interrupted; the event log so far is written" NATIVE RAW)
# An empty scenario tests nothing: refused, not passed.
b7_refusal(run_empty              "run;empty.cfg;${run_out}"                         "empty.cfg: error: no steps")
b7_refusal(run_time_limit         "run;long_run.scenario;${run_out};--timeout;1"   "long_run.scenario:[0-9]+: over the time limit of 1 s \\(--timeout\\)")
if(WIN32)
  set_tests_properties(${B7_REFUSAL_TESTS} PROPERTIES FIXTURES_REQUIRED wine
    ENVIRONMENT "B7_WIN32_BUILD=${CMAKE_BINARY_DIR}")
endif()
