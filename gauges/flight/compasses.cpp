// The compasses: the directional gyro with its scrolling heading tape, the
// gyro's setting knob as a gauge of its own, and the magnetic compass with
// its heading and course pointers and course knob.
//
// Dial points are pixels of each gauge's face bitmap; a needle points at the
// pixel its table gives for the shown value.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

std::int32_t B7_CALL course_down(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL course_up(ClickRecord* click, std::uint32_t flags);

// clang-format off

// ---- Gyro_Compass -----------------------------------------------------------

const FailureRecord gyro_tape_failures[] = {fail(4, 0), fail_end()};

// The tape runs a little over one full circle, tens of degrees falling from
// left to right; headings 360 to 0 span its travel behind the window of its
// companion 221.
//                                    bitmap   x   y  px  py  gauge                children          failures            flags
MovingImage gyro_tape = moving_image({   220, 48, 65,  0,  0, &Gyro_Compass_gauge, nullptr,          gyro_tape_failures, kImageDialPart},
                                     {.token = tok::gyro_heading, .min = 360.0, .max = 0.0},
                                     {.token = 0, .min = 360.0, .max = 360.0}, nullptr);
StaticImage gyro_face = image       ({   210,  0,  0,  0,  0, &Gyro_Compass_gauge, chain<gyro_tape>, nullptr,            kImagePlain});

// ---- Gyro_Compass_Knob ------------------------------------------------------

// Half a turn per 65536/6 units about the knob centre (31,31).
const CalibrationPoint gyro_knob_table[] = {
    //  x   y  value
    cal(31, 11, 0),
    cal(31, 51, 10922.666666666666),
};

//                                      bitmap   x   y  px  py  gauge                     children                  failures  flags
Needle      gyro_knob_picture = needle({   230, 31, 31, 31, 31, &Gyro_Compass_Knob_gauge, nullptr,                  nullptr,  kImagePart},
                                       {.token = tok::gyro_knob, .table = gyro_knob_table});
StaticImage gyro_knob_base    = image ({   240,  0,  0,  0,  0, &Gyro_Compass_Knob_gauge, chain<gyro_knob_picture>, nullptr,  kImagePlain});

// Each half repeats its event while the left button is held.
MouseRect gyro_knob_rects[] = {
    //           x  y   w   h  cursor             flags                     event
    rect_parent( 0, 0,  0,  0, 0xAB34),
    rect_parent( 0, 0, 62, 62, 0xAB35),
    rect_event(  0, 0, 31, 62, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::heading_gyro_down),  // left half
    rect_event( 31, 0, 31, 62, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::heading_gyro_up),    // right half
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Magnetic_Compass -------------------------------------------------------

const FailureRecord compass_failures[] = {fail(20, 1), fail(12, 0), fail_end()};

// (150,150) is the rose centre: 0 points to the top, 180 to the bottom.
const CalibrationPoint compass_table[] = {
    //   x    y  degrees
    cal(150,  20,   0),
    cal(150, 280, 180),
};

// Half a turn per 65536/6 units about the knob centre (39,263): about 6
// degrees over a whole turn of the course.
const CalibrationPoint course_knob_table[] = {
    //  x    y  value
    cal(39, 253, 0),
    cal(39, 273, 10922.666666666666),
};

//                                            bitmap    x    y   px  py  gauge                    children                        failures          flags
Needle      compass_knob_picture    = needle({  2230,  39, 263,  28, 28, &Magnetic_Compass_gauge, nullptr,                        nullptr,          kImagePart},
                                             {.token = tok::course_setting, .table = course_knob_table});
StaticImage compass_bezel           = image ({  2220,   0,   0,   0,  0, &Magnetic_Compass_gauge, chain<compass_knob_picture>,    nullptr,          kImagePlain});
Needle      compass_heading_pointer = needle({  2200, 150, 150, 104, 11, &Magnetic_Compass_gauge, chain<compass_bezel>,           compass_failures, kImageDialPart},
                                             {.token = tok::magnetic_heading, .table = compass_table});
Needle      compass_course_pointer  = needle({  2210, 150, 150,  91, 14, &Magnetic_Compass_gauge, chain<compass_heading_pointer>, compass_failures, kImageDialPart},
                                             {.token = tok::course_setting, .table = compass_table});
StaticImage compass_rose            = image ({  2190,   0,   0,   0,  0, &Magnetic_Compass_gauge, chain<compass_course_pointer>,  nullptr,          kImageFace});

// The knob at the lower left; both halves answer both buttons and repeat
// while held.
MouseRect compass_rects[] = {
    //              x    y   w   h  cursor             flags                                   function
    rect_parent(    0,   0,  0,  0, 0xAB77),
    rect_help_only(0x31B8),
    rect_parent(   11, 235, 56, 56, 0xAB35),
    rect_function(  0,   0, 28, 56, kCursorUpperLeft,  kMouseLeft | kMouseRight | kMouseRepeat, course_down),  // left half
    rect_function( 28,   0, 28, 56, kCursorLowerRight, kMouseLeft | kMouseRight | kMouseRepeat, course_up),    // right half
    rect_end_parent(),
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// The course knob: each click reads the host's course afresh (a held button
// repeats the whole function), steps it by 1 degree (left button) or 10
// (right button) around the circle and sends it back. A reading outside
// 0..359 is stepped by the same rules; the truncation saturates, and none of
// the steps can overflow at either end of the range.
std::int32_t course_reading() { return saturate_i32(lookup_double(tok::course_setting)); }

std::int32_t B7_CALL course_down(ClickRecord*, std::uint32_t flags) {
    std::int32_t c;
    if (flags & kMouseLeft) {
        c = course_reading();
        c = c > 0 ? c - 1 : 359;
    } else if (flags & kMouseRight) {
        c = course_reading();
        c = c >= 10 ? c - 10 : c + 350;
    } else {
        return 0;
    }
    send_event(evt::compass_course_set, static_cast<std::uint32_t>(c));
    return 0;
}

std::int32_t B7_CALL course_up(ClickRecord*, std::uint32_t flags) {
    std::int32_t c;
    if (flags & kMouseLeft) {
        c = course_reading();
        c = c >= 359 ? 0 : c + 1;
    } else if (flags & kMouseRight) {
        c = course_reading();
        c = c > 349 ? c - 350 : c + 10;
    } else {
        return 0;
    }
    send_event(evt::compass_course_set, static_cast<std::uint32_t>(c));
    return 0;
}

}  // namespace

// clang-format off
GaugeHeader Gyro_Compass_gauge      = gauge(row::Gyro_Compass,      {.elements = chain<gyro_face>,      .rects = tooltip_rects<&Gyro_Compass_gauge, 0xAB34, 0x3208>::list});
GaugeHeader Gyro_Compass_Knob_gauge = gauge(row::Gyro_Compass_Knob, {.elements = chain<gyro_knob_base>, .rects = gyro_knob_rects});
GaugeHeader Magnetic_Compass_gauge  = gauge(row::Magnetic_Compass,  {.elements = chain<compass_rose>,   .rects = compass_rects});
// clang-format on

}  // namespace b7
