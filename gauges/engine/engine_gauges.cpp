// The engine gauges: tachometer, manifold pressure, oil pressure and
// temperature, cylinder head and carburettor temperature, fuel pressure and
// main-tank quantity.
//
// Each is a dial face, its needle (two on the tachometer) and a glass
// overlay, with the gauge's tooltip and nothing to click. The calibration
// values carry the unit conversions: the pressure tokens are in pounds per
// square foot (144 per pound per square inch), the temperature tokens in
// degrees Rankine (Celsius x 1.8 + 491.67). A dial point repeated under two
// values rests the needle at that end of its scale.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// Token 289 reads 8388610 (not 2^23) for a full main tank; the dial is
// marked in gallons on an uneven scale. The face itself gives the tank's
// size: about the needle's pivot (120,120) its 120 and 200 marks stand 70.8
// degrees apart and F stands 31.7 degrees past 200, some 36 gallons more at
// that rate: a tank of 236 gallons. Each mark's point holds its share of
// the full reading.
constexpr double kFuelFull = 8388610.0;
constexpr double kMainTankGallons = 236.0;

constexpr double fuel_reading(double gallons) { return kFuelFull * gallons / kMainTankGallons; }

double B7_CALL carb_temperature_update(ElementHeader* element);

// ============================================================================
// Tachometer
// ============================================================================

namespace tachometer {

constexpr GaugeHeader* g = &Tachometer_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Thousands hand, on the small lower dial marked 0 to 3.
// clang-format off
const CalibrationPoint thousands_table[] = {
    //   x    y   rpm
    cal(149, 116,   -1),  // rest
    cal(149, 116,    0),  // 0
    cal(152, 155, 1000),  // 1
    cal(107, 170, 2000),  // 2
    cal( 86, 128, 3000),  // 3
    cal( 98, 115, 3300),  // 3.3
    cal( 98, 115, 3500),  // rest
};
// clang-format on

// Hundreds hand on the main dial marked 0 to 9: half a turn per 500 rpm,
// one turn per 1000.
// clang-format off
const CalibrationPoint hundreds_table[] = {
    //   x    y  rpm
    cal(120,  30,   0),
    cal(120, 210, 500),
};
// clang-format on

// clang-format off
//                                        bitmap    x    y  px  py  gauge  children          failures  flags
constinit StaticImage glass     = image ({  2070,   0,   0,  0,  0, g,     nullptr,          nullptr,  kImagePlain});
constinit Needle      hundreds  = needle({  2050, 120, 120, 35,  7, g,     chain<glass>,     failures, kImageDialPart},
                                         {.token = tok::engine_rpm, .table = hundreds_table});
constinit Needle      thousands = needle({  2060, 120, 138,  8,  3, g,     chain<hundreds>,  failures, kImageDialPart},
                                         {.token = tok::engine_rpm, .table = thousands_table});
constinit StaticImage face      = image ({  2040,   0,   0,  0,  0, g,     chain<thousands>, nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0xAB68),
    rect_help_only(0x3210),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace tachometer

// ============================================================================
// Manifold_Pressure
// ============================================================================

namespace manifold {

constexpr GaugeHeader* g = &Manifold_Pressure_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Inches of mercury absolute, marked 10 to 75: each value is the inches
// times 70.7328 (0.4912 psi per inch, times 144). No point at 20, none above
// 75.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  psf          inHg
    cal( 29, 164,    0),       //  0
    cal( 29, 164,  707.328),   // 10
    cal(130,  34, 2121.984),   // 30
    cal(214,  68, 2829.312),   // 40
    cal(239, 150, 3536.64),    // 50
    cal(173, 234, 4243.968),   // 60
    cal( 41, 191, 5304.96),    // 75
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  1430,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  1420, 132, 133, 53,  9, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::manifold_pressure, .table = table});
constinit StaticImage face  = image ({  1410,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0xAB46),
    rect_help_only(0x30A1),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace manifold

// ============================================================================
// Oil_Pressure
// ============================================================================

namespace oil_pressure {

constexpr GaugeHeader* g = &Oil_Pressure_gauge;
// Serves the face as well as the needle.
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked 0 to 200 psi.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  psf      psi
    cal( 52, 180, -1440),  // -10
    cal( 52, 180,     0),  //   0
    cal(111,  35, 14400),  // 100
    cal(175, 175, 28800),  // 200
    cal(175, 175, 43200),  // 300
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2370,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2360, 112, 114, 44,  7, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::oil_pressure, .table = table});
constinit StaticImage face  = image ({  2350,   0,   0,  0,  0, g,     chain<hand>,  failures, kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0xAB4E),
    rect_help_only(0x3100),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace oil_pressure

// ============================================================================
// Oil_Temperature
// ============================================================================

namespace oil_temperature {

constexpr GaugeHeader* g = &Oil_Temperature_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked 0 to 120 degrees Celsius.
// clang-format off
const CalibrationPoint table[] = {
    //  x   y  Rankine   Celsius
    cal(19, 47, 473.67),  // -10
    cal(19, 47, 491.67),  //   0
    cal(66, 47, 707.67),  // 120
    cal(66, 47, 761.67),  // 150
};
// clang-format on

// clang-format off
//                                    bitmap   x   y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2400,  0,  0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2390, 42, 52,  2,  2, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::oil_temperature, .table = table});
constinit StaticImage face  = image ({  2380,  0,  0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0),
    rect_help_only(0x30F1),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace oil_temperature

// ============================================================================
// CHT_Indicator
// ============================================================================

namespace cht {

constexpr GaugeHeader* g = &CHT_Indicator_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Cylinder head temperature, marked 0 to 3 hundred degrees Celsius.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  Rankine    Celsius
    cal( 41, 118,  383.67),  // -60
    cal( 41, 118,  401.67),  // -50
    cal(136,  84,  761.67),  // 150
    cal(206, 118, 1121.67),  // 350
    cal(206, 118, 1211.67),  // 400
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2340,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2330, 123, 200,  0,  5, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::cylinder_head_temperature, .table = table});
constinit StaticImage face  = image ({  2320,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0xAB15),
    rect_help_only(0x30D0),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace cht

// ============================================================================
// Carb_Temperature
// ============================================================================

namespace carb {

constexpr GaugeHeader* g = &Carb_Temperature_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// The update function's result in degrees Celsius; the dial is marked from
// 40 below to 40 above zero.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  Celsius
    cal(103, 209, -60),  // rest
    cal(103, 209, -50),
    cal( 65, 123,   0),
    cal(105,  40,  50),
    cal(105,  40,  60),  // rest
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2260,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
// No source token: the update function reads its own two.
constinit Needle      hand  = needle({  2250, 174, 123,  0,  6, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = 0, .table = table, .update = carb_temperature_update});
constinit StaticImage face  = image ({  2240,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0xA00F),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace carb

// ============================================================================
// Fuel_Pressure
// ============================================================================

namespace fuel_pressure {

constexpr GaugeHeader* g = &Fuel_Pressure_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked 0 to 25 psi.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  psf     psi
    cal( 52, 175, -1440),  // -10
    cal( 52, 175,     0),  //   0
    cal(175, 175,  3600),  //  25
    cal(175, 175,  4320),  //  30
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2430,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2420, 112, 113, 44,  7, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::fuel_pressure, .table = table});
constinit StaticImage face  = image ({  2410,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //          x  y  w  h  help
    rect_parent(0, 0, 0, 0, 0),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace fuel_pressure

// ============================================================================
// Fuel_Quantity_Main
// ============================================================================

namespace fuel_quantity {

constexpr GaugeHeader* g = &Fuel_Quantity_Main_gauge;
const FailureRecord failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// Marked E, 40, 80, 120, 160, 200 and F gallons; the 160 mark has no point.
// clang-format off
const CalibrationPoint table[] = {
    //   x    y  reading                dial
    cal( 84, 200, -1),                 // rest
    cal( 84, 200,  0),                 // E
    cal( 32, 136, fuel_reading(40)),   //  40 (1421798.3)
    cal( 62,  60, fuel_reading(80)),   //  80 (2843596.6)
    cal(176,  56, fuel_reading(120)),  // 120 (4265395.0)
    cal(204, 154, fuel_reading(200)),  // 200 (7108991.5)
    cal(175, 195, kFuelFull),          // F
};
// clang-format on

// clang-format off
//                                    bitmap    x    y  px  py  gauge  children      failures  flags
constinit StaticImage glass = image ({  2470,   0,   0,  0,  0, g,     nullptr,      nullptr,  kImagePlain});
constinit Needle      hand  = needle({  2460, 120, 120, 44,  8, g,     chain<glass>, failures, kImageDialPart},
                                     {.token = tok::fuel_quantity_main, .table = table});
constinit StaticImage face  = image ({  2450,   0,   0,  0,  0, g,     chain<hand>,  nullptr,  kImageFace});
// clang-format on

// clang-format off
MouseRect rects[] = {
    //             x  y  w  h  help
    rect_parent(   0, 0, 0, 0, 0),
    rect_help_only(0x3265),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

}  // namespace fuel_quantity

// ============================================================================
// Update functions
// ============================================================================

// Carburettor temperature in degrees Celsius: the temperature of token 341
// plus 8 per cent of the cylinder head temperature (Rankine to Fahrenheit,
// less 32, times 5/9). The readings are taken as they come. Each step is
// rounded to a double before the next, in this order: the 32-bit build
// would otherwise carry x87 intermediates in extended precision.
double B7_CALL carb_temperature_update(ElementHeader*) {
    const double a = lookup_double(tok::carb_base_temperature);
    const double b = lookup_double(tok::cylinder_head_temperature);
    volatile double t = b - 459.67;
    t = t - 32.0;
    t = t * 0.5555555555555556;
    t = t * 0.08;
    t = t + a;
    return t;
}

}  // namespace

// clang-format off
GaugeHeader Tachometer_gauge         = gauge(row::Tachometer, {.elements = chain<tachometer::face>,      .rects = tachometer::rects});
GaugeHeader Manifold_Pressure_gauge  = gauge(row::Manifold_Pressure, {.elements = chain<manifold::face>,        .rects = manifold::rects});
GaugeHeader Oil_Pressure_gauge       = gauge(row::Oil_Pressure, {.elements = chain<oil_pressure::face>,    .rects = oil_pressure::rects});
GaugeHeader Oil_Temperature_gauge    = gauge(row::Oil_Temperature, {.elements = chain<oil_temperature::face>, .rects = oil_temperature::rects});
GaugeHeader CHT_Indicator_gauge      = gauge(row::CHT_Indicator, {.elements = chain<cht::face>,             .rects = cht::rects});
GaugeHeader Carb_Temperature_gauge   = gauge(row::Carb_Temperature, {.elements = chain<carb::face>,            .rects = carb::rects});
GaugeHeader Fuel_Pressure_gauge      = gauge(row::Fuel_Pressure, {.elements = chain<fuel_pressure::face>,   .rects = fuel_pressure::rects});
GaugeHeader Fuel_Quantity_Main_gauge = gauge(row::Fuel_Quantity_Main, {.elements = chain<fuel_quantity::face>,   .rects = fuel_quantity::rects});
// clang-format on

}  // namespace b7
