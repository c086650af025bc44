// The gear and stall warning lamps: an unlit lamp with the lit lamp as an
// icon over it, whose update function returns 0 (lit) or -1 (not drawn, so
// the unlit lamp shows).
//
// The green lamp also looks after the cowl flaps: when the gear comes down
// and locks with the cowl-flap reading below 1 it raises that reading five
// steps, once per extension.

#include <cmath>

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// Key event of the cowl-flap switch's upper half: raises the cowl-flap
// reading one step.
constexpr int kCowlFlapsSteps = 5;

// Above this every gear is down and locked.
constexpr double kGearLocked = 16350;

constexpr double kLit = 0;
constexpr double kDark = -1;

// 1 from the moment the green lamp has sent its cowl-flap events until it
// sees the gear up again.
std::int32_t gear_down_cowl_flaps_sent = 0;

double B7_CALL green_lamp_update(ElementHeader* element);
double B7_CALL red_lamp_update(ElementHeader* element);
double B7_CALL stall_lamp_update(ElementHeader* element);

// The lit lamp: one frame at (0,0), scale 1.
consteval Icon lit_lamp(std::int32_t bitmap, GaugeHeader* gauge, const FailureRecord* failures,
                        std::uint32_t image_flags, std::uint32_t token, UpdateFn update) {
    return icon({bitmap, 0, 0, 0, 0, gauge, nullptr, failures, image_flags},
                {.token = token, .scale = 1, .frames = 1, .update = update});
}

// clang-format off

const FailureRecord gear_lamp_failures[] = {fail(20, 3), fail_end()};
const FailureRecord stall_lamp_failures[] = {fail(2, 0), fail(20, 3), fail_end()};

//                                 bitmap  gauge                        failures             flags        token               update
Icon        green_lit   = lit_lamp(1450,   &Gear_Lamp_Green_gauge,      gear_lamp_failures,  kImageLamp,  0,                  green_lamp_update);
Icon        red_lit     = lit_lamp(1470,   &Gear_Lamp_Red_gauge,        gear_lamp_failures,  kImageLamp,  0,                  red_lamp_update);
Icon        stall_lit   = lit_lamp(1490,   &Stall_Warning_Light_gauge,  stall_lamp_failures, kImagePlain, tok::stall_warning, stall_lamp_update);

//                                bitmap  x  y  px  py  gauge                       children          failures  flags
StaticImage green_unlit = image({  1440, 0, 0,  0,  0, &Gear_Lamp_Green_gauge,     chain<green_lit>, nullptr,  kImagePlain});
StaticImage red_unlit   = image({  1460, 0, 0,  0,  0, &Gear_Lamp_Red_gauge,       chain<red_lit>,   nullptr,  kImagePlain});
StaticImage stall_unlit = image({  1480, 0, 0,  0,  0, &Stall_Warning_Light_gauge, chain<stall_lit>, nullptr,  kImagePlain});

// clang-format on

// Lit while all gear is down and locked: the left and right gear and the
// centre reading (332 or 808). On the first update that sees the gear down
// with the cowl-flap reading below 1 it raises that reading five steps; it
// does so again only after it has seen the gear up. "Up" allows the right
// gear up to 100, the others 10.
double B7_CALL green_lamp_update(ElementHeader*) {
    const double m = lookup_double(tok::gear_centre);
    const double l = lookup_double(tok::gear_left);
    const double r = lookup_double(tok::gear_right);
    const double x = lookup_double(tok::gear_centre_second);
    const double k = lookup_double(tok::cowl_flaps);
    if (l > kGearLocked && r > kGearLocked && (x > kGearLocked || m > kGearLocked)) {
        if (k < 1 && gear_down_cowl_flaps_sent == 0) {
            for (int i = 0; i < kCowlFlapsSteps; ++i) send_event(evt::cowl_flaps_open_a_step, 0);
            gear_down_cowl_flaps_sent = 1;
        }
        return kLit;
    }
    if (l < 10 && r < 100 && (x < 10 || m < 10)) gear_down_cowl_flaps_sent = 0;
    return kDark;
}

// Flashes while the gear is neither all down nor all up: dark for the first
// half and lit for the second half of every 0.51 seconds of running time.
// std::fmod keeps the sign of the time, so before time 0 the lamp is dark.
double B7_CALL red_lamp_update(ElementHeader*) {
    const double t = lookup_double(tok::running_time);
    double result = std::fmod(t, 0.51) > 0.255 ? kLit : kDark;
    const double m = lookup_double(tok::gear_centre);
    const double l = lookup_double(tok::gear_left);
    const double r = lookup_double(tok::gear_right);
    const double x = lookup_double(tok::gear_centre_second);
    if ((m > kGearLocked || x > kGearLocked) && l > kGearLocked && r > kGearLocked) result = kDark;
    if ((m < 50 || x < 50) && l < 50 && r < 50) result = kDark;
    return result;
}

double B7_CALL stall_lamp_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d > 0 ? kLit : kDark;
}

}  // namespace

// clang-format off
GaugeHeader Gear_Lamp_Green_gauge     = gauge(row::Gear_Lamp_Green,     {.elements = chain<green_unlit>, .rects = tooltip_rects<&Gear_Lamp_Green_gauge, 0xAB31, 0x3130>::list});
GaugeHeader Gear_Lamp_Red_gauge       = gauge(row::Gear_Lamp_Red,       {.elements = chain<red_unlit>,   .rects = tooltip_rects<&Gear_Lamp_Red_gauge, 0xAB31>::list});
GaugeHeader Stall_Warning_Light_gauge = gauge(row::Stall_Warning_Light, {.elements = chain<stall_unlit>, .rects = tooltip_rects<&Stall_Warning_Light_gauge, 0xAB8E>::list});
// clang-format on

}  // namespace b7
