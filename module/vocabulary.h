// The simulator's vocabulary as this module uses it: every variable token,
// key event, aircraft variable and units name, with its units or meaning,
// each named once. The lists are X-macros, X(name, number, meaning), so the
// gauges take their constants from them (b7::tok::indicated_airspeed,
// b7::evt::master_circuit_1_toggle) and a host can build name tables. The
// bench's aircraft model adds its own readings (b7::mvar::*).
//
// Integer tokens carry a 32-bit unsigned integer in the first four bytes of
// the value, the others a double. Key events are 0x10000 plus the host's
// command number; their value is 0 unless the meaning says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

// clang-format off
#define B7_TOKENS(X) \
    X(panel_lights,               10, "panel lights switch, on above 0") \
    X(pitot_heat,                 13, "pitot heat switch, on above 0") \
    X(adf_frequency,              16, "integer: hundreds, tens and units of kHz as three nibbles, 0x0350 is 350 kHz") \
    X(adf_frequency_thousands,    18, "integer: the ADF thousands, 256 or more for 1000 kHz and above") \
    X(adf_card,                   22, "degrees: the ADF indicator card and its HDG knob") \
    X(com1_frequency,             23, "integer: packed decimal MHz without the leading 1, 0x1850 is 118.50") \
    X(nav1_frequency,             24, "integer: packed decimal MHz without the leading 1, 0x1095 is 110.95") \
    X(nav2_frequency,             27, "integer: as NAV1") \
    X(transponder_code,           38, "integer: the code as four nibbles, first digit highest, 0x1200 is 1200") \
    X(adf_bearing,                39, "degrees: relative bearing of the station") \
    X(vor_to_from,                43, "integer: 0 off, 1 TO, 2 FROM") \
    X(glide_slope_flag,           44, "above 0: the glide slope is received") \
    X(obs_course,                 45, "degrees: the VOR1 course the OBS knob sets") \
    X(engine_running,             60, "above 0: the engine runs") \
    X(indicated_airspeed,         61, "knots") \
    X(vertical_speed,             65, "1/256 m/s") \
    X(stall_warning,              67, "above 0 while the warning is on") \
    X(ball_position,              69, "slip ball, 0 in the middle of the tube") \
    X(turn_rate,                  70, "256 per unit of the turn coordinator's table") \
    X(indicated_altitude,         74, "feet") \
    X(kohlsman_setting,           76, "inches of mercury") \
    X(attitude_pitch,             78, "degrees") \
    X(attitude_bank,              80, "degrees, +-90 at 3 and 9 o'clock") \
    X(magnetic_heading,           81, "degrees") \
    X(gyro_heading,               84, "degrees") \
    X(gyro_knob,                  85, "gyro compass knob angle, 65536 a turn") \
    X(fuel_quantity_main,        289, "main tank: 8388610 when full") \
    X(fuel_selector,             307, "integer: selector position 0 .. 3") \
    X(flaps_handle,              328, "0 up .. 16383 full, detents every 3277 (rounded)") \
    X(flaps_extension,           330, "0 up .. 16350 full, as the indicator shows it") \
    X(gear_handle,               331, "0 up .. 16383 down") \
    X(gear_centre,               332, "centre gear extension: 0 retracted .. 16383 down") \
    X(gear_left,                 333, "left gear extension: 0 retracted .. 16383 down") \
    X(gear_right,                334, "right gear extension: 0 retracted .. 16383 down") \
    X(carb_base_temperature,     341, "degrees Celsius") \
    X(marker_lamp,               354, "above 0 while the marker lamp should flash") \
    X(primer,                    361, "0 released, otherwise pushed") \
    X(cowl_flaps,                362, "0 shut .. 1 open") \
    X(battery_master,            364, "above 0: the battery (first master circuit) is on") \
    X(engine_rpm,                390, "revolutions per minute") \
    X(manifold_pressure,         391, "pounds per square foot") \
    X(magnetos_high_bit,         399, "magneto switch position, high bit (0 or 1)") \
    X(magnetos_low_bit,          400, "magneto switch position, low bit (0 or 1)") \
    X(starter_engaged,           401, "above 0 while the starter turns") \
    X(cylinder_head_temperature, 415, "degrees Rankine") \
    X(oil_temperature,           416, "degrees Rankine") \
    X(oil_pressure,              418, "pounds per square foot") \
    X(fuel_pressure,             425, "pounds per square foot") \
    X(time_of_day,               557, "seconds since midnight, 0 .. 86400") \
    X(quadrant_lever_1,          558, "throttle lever, 0 .. 1") \
    X(quadrant_lever_2,          559, "propeller lever, 0 .. 1") \
    X(quadrant_lever_3,          560, "mixture lever, 0 .. 1") \
    X(fuel_pump,                 565, "electric fuel pump, on when non-zero") \
    X(running_time,              604, "seconds of simulation") \
    X(miniature_aircraft,        612, "attitude indicator's miniature-aircraft setting") \
    X(nav_lights,                619, "nav lights switch, on above 0") \
    X(hydraulic_pressure,        732, "pounds per square foot") \
    X(bus_voltage,               753, "volts") \
    X(master_circuit_1,          759, "first master circuit, on above 0") \
    X(master_circuit_2,          761, "second master circuit, on above 0") \
    X(elevator_trim,             783, "radians; positive reads UP") \
    X(roll_trim,                 785, "radians") \
    X(rudder_trim,               787, "radians; negative reads L") \
    X(gear_centre_second,        808, "a second centre gear reading; the lamps take either") \
    X(nav_gps_select,            848, "NAV/GPS switch, GPS above 0") \
    X(course_deviation,          849, "VOR1 needle, -1 .. 1") \
    X(glide_slope,               850, "glide slope needle, -1 .. 1") \
    X(course_card,               854, "degrees: the VOR1 card and its OBS knob") \
    X(course_setting,            855, "degrees: the gyro compass course, whole 0 .. 359 once the knob set it") \
    X(left_wing_fold,            866, "0 spread .. 1 folded") \
    X(right_wing_fold,           867, "0 spread .. 1 folded") \
    X(tail_hook,                 869, "0 stowed .. 1 down") \
    X(com2_frequency,            870, "integer: as COM1") \
    X(adf_tone,                  880, "ADF tone switch")

// The number in each row is the whole value send_event takes, with the 0x10000 already added:
// 0x1001C is 0x10000 plus command 0x1C. Numbers follow no scheme a caller could compute with. The
// COM1 pairs put down below up and the ADF digits the reverse, the fuel selector's 0x101A3 to
// 0x101A6 mean positions 2, 0, 3 and 1, and COM2's last step skips from 0x10386 to 0x10388. So
// take each event by name, never by adding to a neighbour. Every row but the last ends in a
// backslash, and a // comment inside the list would swallow the rows after it.
#define B7_EVENTS(X) \
    X(atc_window,                0x1001C, "ATC window on/off") \
    X(elevator_trim_down,        0x10047, "elevator trim down") \
    X(elevator_trim_up,          0x1004F, "elevator trim up") \
    X(magnetos_up_a_position,    0x10062, "magnetos up a position") \
    X(magnetos_down_a_position,  0x10063, "magnetos down a position") \
    X(com1_whole_mhz_down,       0x10064, "COM1 frequency down a megahertz") \
    X(com1_whole_mhz_up,         0x10065, "COM1 frequency up a megahertz") \
    X(com1_fraction_down,        0x10066, "COM1 frequency down a 25 kHz channel") \
    X(com1_fraction_up,          0x10067, "COM1 frequency up a 25 kHz channel") \
    X(nav1_whole_mhz_down,       0x10068, "NAV1 frequency down a megahertz") \
    X(nav1_whole_mhz_up,         0x10069, "NAV1 frequency up a megahertz") \
    X(nav1_fraction_down,        0x1006A, "NAV1 frequency down a 50 kHz channel") \
    X(nav1_fraction_up,          0x1006B, "NAV1 frequency up a 50 kHz channel") \
    X(nav2_whole_mhz_down,       0x1006C, "NAV2 frequency down a megahertz") \
    X(nav2_whole_mhz_up,         0x1006D, "NAV2 frequency up a megahertz") \
    X(nav2_fraction_down,        0x1006E, "NAV2 frequency down a 50 kHz channel") \
    X(nav2_fraction_up,          0x1006F, "NAV2 frequency up a 50 kHz channel") \
    X(adf_hundreds_up,           0x10070, "ADF hundreds up") \
    X(adf_tens_up,               0x10071, "ADF tens up") \
    X(adf_units_up,              0x10072, "ADF units up") \
    X(xpdr_thousands_up,         0x10073, "XPDR thousands up") \
    X(xpdr_hundreds_up,          0x10074, "XPDR hundreds up") \
    X(xpdr_tens_up,              0x10075, "XPDR tens up") \
    X(xpdr_units_up,             0x10076, "XPDR units up") \
    X(adf_hundreds_down,         0x10082, "ADF hundreds down") \
    X(adf_tens_down,             0x10083, "ADF tens down") \
    X(adf_units_down,            0x10084, "ADF units down") \
    X(vor1_obs_set,              0x100B4, "value: the course in degrees") \
    X(step_command_forward,      0x100C6, "view one step forward") \
    X(step_command_back,         0x100C7, "view one step back") \
    X(panel_lights_toggle,       0x100D6, "panel lights toggle") \
    X(flaps_down_a_detent,       0x100DE, "flaps down a detent") \
    X(flaps_up_a_detent,         0x100DF, "flaps up a detent") \
    X(quadrant_lever_1_set,      0x1011C, "value: lever 1 (throttle) position, 0 .. 16384") \
    X(nav1_ident_off,            0x10128, "NAV1 ident off") \
    X(nav2_ident_off,            0x10129, "NAV2 ident off") \
    X(adf_ident_off,             0x1012C, "ADF ident off") \
    X(nav1_ident_on,             0x1012D, "NAV1 ident on") \
    X(nav2_ident_on,             0x1012E, "NAV2 ident on") \
    X(adf_ident_on,              0x10131, "ADF ident on") \
    X(pitot_heat_toggle,         0x10142, "pitot heat toggle") \
    X(step_command_reset,        0x10153, "view step count to 0") \
    X(kneeboard_window,          0x10154, "kneeboard on/off") \
    X(heading_gyro_up,           0x10155, "gyro compass a degree up") \
    X(heading_gyro_down,         0x10156, "gyro compass a degree down") \
    X(adf_card_up,               0x10159, "ADF indicator card a degree up") \
    X(adf_card_down,             0x1015A, "ADF indicator card a degree down") \
    X(altimeter_setting_up,      0x1015B, "Kohlsman setting up a step") \
    X(altimeter_setting_down,    0x1015C, "Kohlsman setting down a step") \
    X(quadrant_lever_3_set,      0x1017F, "value: lever 3 (mixture) position, 0 .. 16384") \
    X(quadrant_lever_2_set,      0x10183, "value: lever 2 (propeller) position, 0 .. 16384") \
    X(engine_cut_off,            0x10187, "cuts the engine (a shutdown step)") \
    X(fuel_selector_position_2,  0x101A3, "selector to position 2 (the bottom click area)") \
    X(fuel_selector_position_0,  0x101A4, "selector to position 0 (the top click area)") \
    X(fuel_selector_position_3,  0x101A5, "selector to position 3 (the left click area)") \
    X(fuel_selector_position_1,  0x101A6, "selector to position 1 (the right click area)") \
    X(compass_course_set,        0x101FA, "value: the new course in degrees") \
    X(clock_hours_set,           0x101FC, "value: the hour, 0 .. 23") \
    X(clock_minutes_set,         0x101FD, "value: the minute, 0 .. 59") \
    X(gear_up,                   0x1021F, "gear up") \
    X(gear_down,                 0x10220, "gear down") \
    X(master_circuit_1_toggle,   0x102C1, "first master circuit (battery) on/off") \
    X(master_circuit_2_toggle,   0x102C2, "second master circuit (generator) on/off") \
    X(cowl_flaps_open_a_step,    0x102C3, "cowl flaps open a step") \
    X(cowl_flaps_close_a_step,   0x102C4, "cowl flaps close a step") \
    X(roll_trim_left,            0x102E4, "roll trim left") \
    X(roll_trim_right,           0x102E5, "roll trim right") \
    X(rudder_trim_left,          0x102E6, "rudder trim left") \
    X(rudder_trim_right,         0x102E7, "rudder trim right") \
    X(starter_while_held,        0x102FC, "engages the starter; sent again while the button is held") \
    X(attitude_bars_up,          0x1030E, "attitude bars up") \
    X(attitude_bars_down,        0x1030F, "attitude bars down") \
    X(primer_stroke,             0x10328, "primer stroke") \
    X(fuel_pump_toggle,          0x1033B, "electric fuel pump on/off (the last shutdown step)") \
    X(nav_gps_toggle,            0x10347, "NAV/GPS toggle") \
    X(nav_lights_toggle,         0x1034B, "nav lights toggle") \
    X(wing_fold_toggle,          0x10356, "wing fold toggle") \
    X(tail_hook_toggle,          0x10357, "tail hook toggle") \
    X(map_window,                0x10380, "map window on/off") \
    X(com2_whole_mhz_down,       0x10384, "COM2 frequency down a megahertz") \
    X(com2_whole_mhz_up,         0x10385, "COM2 frequency up a megahertz") \
    X(com2_fraction_down,        0x10386, "COM2 frequency down a 25 kHz channel") \
    X(com2_fraction_up,          0x10388, "COM2 frequency up a 25 kHz channel") \
    X(xpdr_thousands_down,       0x10397, "XPDR thousands down") \
    X(xpdr_hundreds_down,        0x10398, "XPDR hundreds down") \
    X(xpdr_tens_down,            0x10399, "XPDR tens down") \
    X(xpdr_units_down,           0x1039A, "XPDR units down") \
    X(panel_window_toggle,       0x103CA, "value: the panel ident") \
    X(panel_window_open,         0x103CB, "value: the panel ident") \
    X(panel_window_close,        0x103CC, "value: the panel ident") \
    X(eye_point_up,              0x103DC, "eye point (seat) up") \
    X(eye_point_down,            0x103DD, "eye point (seat) down") \
    X(tail_wheel_lock_toggle,    0x103ED, "tail-wheel lock toggle")

// Aircraft variables, read with a units code.
#define B7_AIRCRAFT_VARS(X) \
    X(tail_wheel_lock, 119, "bool: the tail wheel is locked")

// Units names the module asks codes for.
#define B7_UNITS(X) \
    X(bool_units, "bool", "0 or 1")
// clang-format on

namespace b7 {

// Turns one row into one constant and drops the meaning: X(pitot_heat, 13, ...) becomes constexpr
// std::uint32_t pitot_heat = 13; with the semicolon supplied here, which is why the rows carry
// none. A namespace-scope constexpr has internal linkage, so many source files can include this
// header without clashing definitions. The same macro serves the three numbered lists, and the
// namespace around each expansion keeps their names apart.
#define B7_VOCABULARY_CONSTANT(name, number, meaning) constexpr std::uint32_t name = number;
namespace tok {
// These go to lookup_double or lookup_u32. The constants all have one type, so the compiler can't
// tell which call a token needs: rows whose meaning starts with "integer" belong to lookup_u32.
// Scales differ between related rows too. Vertical speed 1280 is 5 m/s (1280 / 256), oil pressure
// 8640 is 60 psi (8640 / 144), and full flaps read 16383 on the handle but 16350 on the indicator.
// Five flap detents of 3277 make 16385, two past the handle's end, so compare positions with a
// tolerance.
B7_TOKENS(B7_VOCABULARY_CONSTANT)
}
namespace evt {
// These go to send_event, whose value defaults to 0. For a row whose meaning starts with "value",
// leaving the argument out still compiles and sends 0, which is a real setting such as course 0,
// hour 0 or a lever fully back. Levers also change scale between reading and setting: the token
// quadrant_lever_1 runs 0 .. 1 and quadrant_lever_1_set takes 0 .. 16384, so a lever at 0.5 is set
// with 8192. Tokens and events share one C++ type, and the tok or evt prefix at the call is what
// shows a mix-up.
B7_EVENTS(B7_VOCABULARY_CONSTANT)
}
namespace avar {
// These are the first argument of aircraft_var, which also wants a units code and an index, so a
// read takes two steps: units_code with a name from b7::units, then aircraft_var with the code it
// gave. The numbers are apart from the tokens'. Passing tail_wheel_lock to lookup_double would
// compile, but it would ask for token 119, which is not in the token list.
B7_AIRCRAFT_VARS(B7_VOCABULARY_CONSTANT)
}
#undef B7_VOCABULARY_CONSTANT

namespace units {
// The units rows hold text in their second column where the other lists hold a number, so they
// need a macro of their own. The first column must be a valid C++ identifier, which is why the row
// is called bool_units: bool itself is a keyword, while the text passed on can still be "bool".
#define B7_UNITS_NAME(name, text, meaning) constexpr const char* name = text;
// Gives constexpr const char* bool_units = "bool"; for use as the argument of units_code. The
// pointer is to a string literal, which lives as long as the library is loaded, so it may be kept.
// Compare such names by their characters, since equal literals need not share one address.
B7_UNITS(B7_UNITS_NAME)
#undef B7_UNITS_NAME
}  // namespace units

// Each number names one thing.
namespace vocabulary_detail {
// True when no two entries of the array are equal. It takes the array by reference so that N comes
// from the argument and can't disagree with the list's length; a plain pointer parameter would
// lose it. Being constexpr, it can run inside the static_asserts below, so the check costs compile
// time and nothing at run time.
template <std::size_t N>
constexpr bool distinct(const std::uint32_t (&v)[N]) {
    // The inner index starts one past the outer, so each pair is compared once and no entry meets
    // itself, which would report every list as having a duplicate. For {10, 13, 16} the pairs are
    // 10-13, 10-16 and 13-16. The entries need not be sorted; the price is work that grows with
    // the square of the list, small at this size.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (v[i] == v[j]) return false;
    // Reached only when every pair differed. A list of one entry also ends here, as the inner loop
    // has nothing to compare.
    return true;
}
// Keeps only the number and a comma, so a list expands to 10, 13, 16, and so on. The comma after
// the last row is allowed in a braced initialiser, so no row needs special treatment.
#define B7_VOCABULARY_NUMBER(name, number, meaning) number,
// The array takes its length from the rows, so a token added to the list is checked with no edit
// here. The braces add a second check: a number that doesn't fit 32 unsigned bits, a negative one
// for example, is refused as a narrowing conversion, where the constants above would convert it
// silently.
constexpr std::uint32_t kTokens[] = {B7_TOKENS(B7_VOCABULARY_NUMBER)};
// Events have an array of their own because only a repeat within one list is a mistake. Tokens and
// events go to different calls, so a number shared between the two lists would be harmless.
constexpr std::uint32_t kEvents[] = {B7_EVENTS(B7_VOCABULARY_NUMBER)};
#undef B7_VOCABULARY_NUMBER
// A repeated name already fails as a redefinition in namespace tok. This catches the other slip, a
// row copied and renamed with its number left as it was, which would make two gauges' readings
// silently the same. The message doesn't say which number is repeated, so look first at the rows
// just added.
static_assert(distinct(kTokens), "a token number named twice");
// Guards mostly against slips between neighbours: if com1_whole_mhz_up were typed as 0x10064, the
// number of com1_whole_mhz_down, both click areas would tune downwards. With this line the build
// stops instead.
static_assert(distinct(kEvents), "a key event named twice");
}  // namespace vocabulary_detail

}  // namespace b7
