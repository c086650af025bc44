// The pressure instruments: airspeed indicator, altimeter with its
// pressure-setting card and knob, vertical-speed indicator.
//
// Dial points are pixels of each gauge's face bitmap; a needle points at the
// pixel its table gives for the shown value. A point repeated under two
// values holds the needle still over that range.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

double B7_CALL pressure_card_update(ElementHeader* element);

// clang-format off

// ---- Airspeed_Kts -----------------------------------------------------------

const FailureRecord airspeed_failures[] = {fail(6, 1), fail(3, 2), fail_end()};

// The first 100 knots take the upper right quarter of the dial; everything
// below 0 rests at the top, where 0 points.
const CalibrationPoint airspeed_table[] = {
    //   x    y  knots
    cal(114,  23,  -1),  // rest below 0
    cal(114,  23,   0),
    cal(144,  31,  50),
    cal(157,  38,  60),
    cal(185,  64,  80),
    cal(202, 111, 100),
    cal(152, 197, 150),
    cal( 66, 192, 200),
    cal( 44, 172, 250),
    cal( 28, 140, 300),
    cal( 23, 113, 350),
    cal( 32,  85, 400),
    cal( 46,  55, 450),
    cal( 78,  32, 500),
};

// ---- Altimeter --------------------------------------------------------------

const FailureRecord altimeter_failures[] = {fail(3, 1), fail(7, 1), fail_end()};

// (131,127) is the dial centre: (131,77) straight above, (131,177) straight
// below, so each table sets half a turn.
const CalibrationPoint altimeter_10000_table[] = {
    //   x    y  feet
    cal(131,  77,     0),
    cal(131, 177, 50000),  // one turn per 100000 ft
};
const CalibrationPoint altimeter_1000_table[] = {
    cal(131,  77,    0),
    cal(131, 177, 5000),  // one turn per 10000 ft
};
const CalibrationPoint altimeter_100_table[] = {
    cal(131,  77,  -1),  // rests at 0 for negative altitudes
    cal(131,  77,   0),
    cal(131, 177, 500),  // one turn per 1000 ft
};

// The pressure-setting card: 27.9 to 31.5 around its rim, 9 degrees per
// 0.1 inch, 29.9 at 3 o'clock where the face's window (companion 1361)
// shows it. The pointers share the dial centre (131,127).
//                                    bitmap    x    y   px   py  gauge             children                failures            flags
StaticImage altimeter_glass = image ({  1400,   0,   0,   0,   0, &Altimeter_gauge, nullptr,                nullptr,            kImagePlain});
Needle      altimeter_100   = needle({  1370, 131, 127,  35,  13, &Altimeter_gauge, chain<altimeter_glass>, altimeter_failures, kImageDialPart},
                                     {.token = tok::indicated_altitude, .table = altimeter_100_table});
Needle      altimeter_1000  = needle({  1380, 131, 127,  33,  14, &Altimeter_gauge, chain<altimeter_100>,   altimeter_failures, kImageDialPart},
                                     {.token = tok::indicated_altitude, .table = altimeter_1000_table});
Needle      altimeter_10000 = needle({  1390, 131, 127,   0,   6, &Altimeter_gauge, chain<altimeter_1000>,  altimeter_failures, kImageDialPart},
                                     {.token = tok::indicated_altitude, .table = altimeter_10000_table});
Sprite      altimeter_card  = sprite({  1360, 200, 100, 131, 127, &Altimeter_gauge, chain<altimeter_10000>, nullptr,            kImageDialPart},
                                     {.x = {.token = 0, .scale = 1.0},
                                      .y = {.token = 0, .scale = 1.0},
                                      .rot = {.token = tok::kohlsman_setting, .scale = 90.0, .update = pressure_card_update}});
StaticImage altimeter_face  = image ({  1350,   0,   0,   0,   0, &Altimeter_gauge, chain<altimeter_card>,  nullptr,            kImageFace});

// The knob parent covers the setting knob at the lower left of the face;
// its halves repeat while the left button is held.
MouseRect altimeter_rects[] = {
    //               x    y   w   h  cursor             flags                   event
    rect_parent(     0,   0,  0,  0, 0xAB07),
    rect_help_only(0x3051),
    rect_parent(    12, 203, 42, 42, 0xAB3A),
    rect_event(      0,   0, 21, 42, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::altimeter_setting_down),  // left half
    rect_event(     21,   0, 21, 42, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::altimeter_setting_up),    // right half
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Vertical_Speed ---------------------------------------------------------

const FailureRecord vsi_failures[] = {fail(19, 1), fail(3, 2), fail_end()};

// Token 65 is in 1/256 m/s: 1000 ft/min is 256000 / 196.8504 of them. The
// needle rests on the 6000 marks beyond +-6000 ft/min; there is no point at
// 0 or at +-5000.
const CalibrationPoint vsi_table[] = {
    //   x    y  value                 ft/min
    cal(218, 137, -9103.35970869249),   // -7000
    cal(218, 137, -7802.879750307849),  // -6000
    cal(182, 193, -5201.919833538565),  // -4000
    cal(151, 206, -3901.4398751539243), // -3000
    cal(105, 206, -2600.9599167692827), // -2000
    cal( 63, 178, -1300.4799583846413), // -1000
    cal( 66,  66,  1300.4799583846413), // +1000
    cal(106,  37,  2600.9599167692827), // +2000
    cal(152,  36,  3901.4398751539243), // +3000
    cal(181,  51,  5201.919833538565),  // +4000
    cal(218, 106,  7802.879750307849),  // +6000
    cal(218, 106,  9103.35970869249),   // +7000
};

// ---- The single-needle dials ------------------------------------------------

//                            gauge                   face needle glass    x    y  px  py  failures           needle's token and table                                     help    tooltip
constexpr DialFields airspeed {&Airspeed_Kts_gauge,    250,  260,  270, 114, 113, 47,  7, airspeed_failures, {.token = tok::indicated_airspeed, .table = airspeed_table}, 0xAB02, 0x3002};
constexpr DialFields vsi      {&Vertical_Speed_gauge, 1170, 1180, 1190, 130, 120, 35,  7, vsi_failures,      {.token = tok::vertical_speed, .table = vsi_table},         0xAB76, 0x3099};

// clang-format on

// Pressure-card update: the card turns 90 degrees per inch of mercury and
// stands unturned at 29.9; the card carries 27.9 to 31.5, so settings beyond
// those hold it at the end. A NaN setting fails the first comparison and
// reads as 27.9.
double B7_CALL pressure_card_update(ElementHeader* element) {
    double s = as<Sprite>(element)->source_rot.value.d;
    if (!(s > 27.9)) s = 27.9;
    if (s >= 31.5) s = 31.5;
    return s - 29.9;
}

}  // namespace

// clang-format off
GaugeHeader Airspeed_Kts_gauge   = gauge(row::Airspeed_Kts,   Dial<airspeed>::fields);
GaugeHeader Altimeter_gauge      = gauge(row::Altimeter,      {.elements = chain<altimeter_face>, .rects = altimeter_rects});
GaugeHeader Vertical_Speed_gauge = gauge(row::Vertical_Speed, Dial<vsi>::fields);
// clang-format on

}  // namespace b7
