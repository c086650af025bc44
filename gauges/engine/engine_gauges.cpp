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

// clang-format off

// Every engine needle's failures; Oil_Pressure's face has them too.
const FailureRecord engine_failures[] = {fail(2, 0), fail(20, 2), fail_end()};

// ---- Tachometer -------------------------------------------------------------

// Thousands hand, on the small lower dial marked 0 to 3.
const CalibrationPoint tachometer_thousands_table[] = {
    //   x    y   rpm
    cal(149, 116,   -1),  // rest
    cal(149, 116,    0),  // 0
    cal(152, 155, 1000),  // 1
    cal(107, 170, 2000),  // 2
    cal( 86, 128, 3000),  // 3
    cal( 98, 115, 3300),  // 3.3
    cal( 98, 115, 3500),  // rest
};
// Hundreds hand on the main dial marked 0 to 9: half a turn per 500 rpm,
// one turn per 1000.
const CalibrationPoint tachometer_hundreds_table[] = {
    //   x    y  rpm
    cal(120,  30,   0),
    cal(120, 210, 500),
};

//                                         bitmap    x    y  px  py  gauge              children                     failures         flags
StaticImage tachometer_glass     = image ({  2070,   0,   0,  0,  0, &Tachometer_gauge, nullptr,                     nullptr,         kImagePlain});
Needle      tachometer_hundreds  = needle({  2050, 120, 120, 35,  7, &Tachometer_gauge, chain<tachometer_glass>,     engine_failures, kImageDialPart},
                                          {.token = tok::engine_rpm, .table = tachometer_hundreds_table});
Needle      tachometer_thousands = needle({  2060, 120, 138,  8,  3, &Tachometer_gauge, chain<tachometer_hundreds>,  engine_failures, kImageDialPart},
                                          {.token = tok::engine_rpm, .table = tachometer_thousands_table});
StaticImage tachometer_face      = image ({  2040,   0,   0,  0,  0, &Tachometer_gauge, chain<tachometer_thousands>, nullptr,         kImageFace});

// ---- The single-needle dials ------------------------------------------------

// Manifold pressure in inches of mercury absolute, marked 10 to 75: each
// value is the inches times 70.7328 (0.4912 psi per inch, times 144). No
// point at 20, none above 75.
const CalibrationPoint manifold_table[] = {
    //   x    y  psf          inHg
    cal( 29, 164,    0),       //  0
    cal( 29, 164,  707.328),   // 10
    cal(130,  34, 2121.984),   // 30
    cal(214,  68, 2829.312),   // 40
    cal(239, 150, 3536.64),    // 50
    cal(173, 234, 4243.968),   // 60
    cal( 41, 191, 5304.96),    // 75
};

// Oil pressure, marked 0 to 200 psi.
const CalibrationPoint oil_pressure_table[] = {
    //   x    y  psf      psi
    cal( 52, 180, -1440),  // -10
    cal( 52, 180,     0),  //   0
    cal(111,  35, 14400),  // 100
    cal(175, 175, 28800),  // 200
    cal(175, 175, 43200),  // 300
};

// Oil temperature, marked 0 to 120 degrees Celsius.
const CalibrationPoint oil_temperature_table[] = {
    //  x   y  Rankine   Celsius
    cal(19, 47, 473.67),  // -10
    cal(19, 47, 491.67),  //   0
    cal(66, 47, 707.67),  // 120
    cal(66, 47, 761.67),  // 150
};

// Cylinder head temperature, marked 0 to 3 hundred degrees Celsius.
const CalibrationPoint cht_table[] = {
    //   x    y  Rankine    Celsius
    cal( 41, 118,  383.67),  // -60
    cal( 41, 118,  401.67),  // -50
    cal(136,  84,  761.67),  // 150
    cal(206, 118, 1121.67),  // 350
    cal(206, 118, 1211.67),  // 400
};

// Carburettor temperature: the update function's result in degrees
// Celsius; the dial is marked from 40 below to 40 above zero.
const CalibrationPoint carb_table[] = {
    //   x    y  Celsius
    cal(103, 209, -60),  // rest
    cal(103, 209, -50),
    cal( 65, 123,   0),
    cal(105,  40,  50),
    cal(105,  40,  60),  // rest
};

// Fuel pressure, marked 0 to 25 psi.
const CalibrationPoint fuel_pressure_table[] = {
    //   x    y  psf     psi
    cal( 52, 175, -1440),  // -10
    cal( 52, 175,     0),  //   0
    cal(175, 175,  3600),  //  25
    cal(175, 175,  4320),  //  30
};

// Main-tank quantity, marked E, 40, 80, 120, 160, 200 and F gallons; the
// 160 mark has no point.
const CalibrationPoint fuel_quantity_table[] = {
    //   x    y  reading                dial
    cal( 84, 200, -1),                 // rest
    cal( 84, 200,  0),                 // E
    cal( 32, 136, fuel_reading(40)),   //  40 (1421798.3)
    cal( 62,  60, fuel_reading(80)),   //  80 (2843596.6)
    cal(176,  56, fuel_reading(120)),  // 120 (4265395.0)
    cal(204, 154, fuel_reading(200)),  // 200 (7108991.5)
    cal(175, 195, kFuelFull),          // F
};

// The carburettor needle has no source token: its update function reads
// its own two.
//                                 gauge                        face needle glass    x    y  px  py  failures         needle's token and table                                                    help    tooltip  face failures
constexpr DialFields manifold      {&Manifold_Pressure_gauge,  1410, 1420, 1430, 132, 133, 53,  9, engine_failures, {.token = tok::manifold_pressure, .table = manifold_table},                            0xAB46, 0x30A1};
constexpr DialFields oil_pressure  {&Oil_Pressure_gauge,       2350, 2360, 2370, 112, 114, 44,  7, engine_failures, {.token = tok::oil_pressure, .table = oil_pressure_table},                            0xAB4E, 0x3100,  engine_failures};
constexpr DialFields oil_temp      {&Oil_Temperature_gauge,    2380, 2390, 2400,  42,  52,  2,  2, engine_failures, {.token = tok::oil_temperature, .table = oil_temperature_table},                      0,      0x30F1};
constexpr DialFields cht           {&CHT_Indicator_gauge,      2320, 2330, 2340, 123, 200,  0,  5, engine_failures, {.token = tok::cylinder_head_temperature, .table = cht_table},                        0xAB15, 0x30D0};
constexpr DialFields carb          {&Carb_Temperature_gauge,   2240, 2250, 2260, 174, 123,  0,  6, engine_failures, {.token = 0, .table = carb_table, .update = carb_temperature_update},                 0xA00F};
constexpr DialFields fuel_pressure {&Fuel_Pressure_gauge,      2410, 2420, 2430, 112, 113, 44,  7, engine_failures, {.token = tok::fuel_pressure, .table = fuel_pressure_table},                          0};
constexpr DialFields fuel_quantity {&Fuel_Quantity_Main_gauge, 2450, 2460, 2470, 120, 120, 44,  8, engine_failures, {.token = tok::fuel_quantity_main, .table = fuel_quantity_table},                     0,      0x3265};

// clang-format on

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
GaugeHeader Tachometer_gauge         = gauge(row::Tachometer,         {.elements = chain<tachometer_face>, .rects = tooltip_rects<&Tachometer_gauge, 0xAB68, 0x3210>::list});
GaugeHeader Manifold_Pressure_gauge  = gauge(row::Manifold_Pressure,  Dial<manifold>::fields);
GaugeHeader Oil_Pressure_gauge       = gauge(row::Oil_Pressure,       Dial<oil_pressure>::fields);
GaugeHeader Oil_Temperature_gauge    = gauge(row::Oil_Temperature,    Dial<oil_temp>::fields);
GaugeHeader CHT_Indicator_gauge      = gauge(row::CHT_Indicator,      Dial<cht>::fields);
GaugeHeader Carb_Temperature_gauge   = gauge(row::Carb_Temperature,   Dial<carb>::fields);
GaugeHeader Fuel_Pressure_gauge      = gauge(row::Fuel_Pressure,      Dial<fuel_pressure>::fields);
GaugeHeader Fuel_Quantity_Main_gauge = gauge(row::Fuel_Quantity_Main, Dial<fuel_quantity>::fields);
// clang-format on

}  // namespace b7
