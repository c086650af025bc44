// The engine and systems dials through the bench: where each needle points
// for readings between and beyond its marks, which holds the unit
// conversions in the calibration values (readings are written in the
// dial's units), and the carburettor temperature. The marks themselves are
// record values: the record snapshot holds them.
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/bench_fixture.h"
#include "tests/dial_point.h"

namespace {

using EngineDialsTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::dial_point;
using b7test::DialPoint;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;
// Token 289's reading for full tanks, which fuel() below equates with 236 gallons.
constexpr double kFuelFull = 8388610.0;

// Makes no check of the element's kind, so the index has to be that of a needle. The reference
// points into the gauge's own element.
const b7::Needle& needle_of(bench::Placement* p, std::size_t index) {
    return *reinterpret_cast<b7::Needle*>(p->elements().at(index));
}

// ---- Where the needles point -------------------------------------------------

struct PointCase {
    // The expected point is where the needle should stand in the coordinates of the calibration
    // table, worked out from the dial's markings.
    const char* gauge;
    std::size_t needle;  // element index in tree order
    std::uint32_t token;
    double reading;
    DialPoint expected;
};

// Lets the checks name the gauge, element and reading when one fails, since the same test body
// runs for dozens of cases.
std::ostream& operator<<(std::ostream& os, const PointCase& c) {
    return os << c.gauge << " element " << c.needle << " at " << c.reading;
}

class DialPoints : public BenchTest, public ::testing::WithParamInterface<PointCase> {};

// Checks the path in two steps: first that the needle receives the token unchanged, then that its
// own table turns that value into the marked point. A conversion done in code would fail the first
// step, because the units belong in the table.
TEST_P(DialPoints, NeedlePointsWhereTheDialIsMarked) {
    const PointCase& c = GetParam();
    auto* p = place(c.gauge);
    bench.sim.set(c.token, c.reading);
    bench.frame(p);
    const bench::ElementState& shown = p->shown(c.needle);
    ASSERT_EQ(shown.kind, b7::kNeedle) << c;
    EXPECT_EQ(shown.value[0], c.reading) << c << ": a plain dial shows its token";
    DialPoint at = dial_point(needle_of(p, c.needle), shown.value[0]);
    // The tolerance allows for expected points written with few decimals, such as 170.3 and 56.2
    // for half fuel.
    EXPECT_NEAR(at.x, c.expected.x, 0.01) << c;
    EXPECT_NEAR(at.y, c.expected.y, 0.01) << c;
    EXPECT_TRUE(bench.events().empty()) << c << ": a dial sends nothing";
}

constexpr double kInHg = 70.7328;  // psf per inch of mercury
constexpr double kPsi = 144.0;     // psf per psi
// Degrees Celsius to Rankine: 0 C is 491.67, and 60 C is 60 * 1.8 + 491.67 = 599.67.
double rankine(double celsius) { return celsius * 1.8 + 491.67; }
double fuel(double gallons) { return kFuelFull * gallons / 236.0; }

INSTANTIATE_TEST_SUITE_P(
    EngineGauges, DialPoints,
    ::testing::Values(
        // Thousands hand rests on 0 from -1 to 0, on 3.3 from 3300 to 3500.
        PointCase{"Tachometer", 1, 390, -0.5, {149, 116}},
        PointCase{"Tachometer", 1, 390, 1500, {129.5, 162.5}},
        PointCase{"Tachometer", 1, 390, 3400, {98, 115}},
        PointCase{"Tachometer", 2, 390, 250, {120, 120}},
        // Manifold pressure rests on 10 inches from 0 up; nothing at 20.
        PointCase{"Manifold_Pressure", 1, 391, 5 * kInHg, {29, 164}},
        PointCase{"Manifold_Pressure", 1, 391, 20 * kInHg, {79.5, 99}},
        PointCase{"Oil_Pressure", 1, 418, 250 * kPsi, {175, 175}},
        PointCase{"Fuel_Pressure", 1, 425, 12.5 * kPsi, {113.5, 175}},
        PointCase{"Fuel_Pressure", 1, 425, 28 * kPsi, {175, 175}},
        PointCase{"Oil_Temperature", 1, 416, 735, {66, 47}},  // 135.2 C: the 120 mark
        PointCase{"Oil_Temperature", 1, 416, rankine(60), {42.5, 47}},
        PointCase{"Oil_Temperature", 1, 416, rankine(-5), {19, 47}},
        PointCase{"CHT_Indicator", 1, 415, 1161.67, {206, 118}},  // 372.2 C, like 350
        PointCase{"CHT_Indicator", 1, 415, rankine(-55), {41, 118}},
        PointCase{"Fuel_Quantity_Main", 1, 289, fuel(20), {58, 168}},
        PointCase{"Fuel_Quantity_Main", 1, 289, kFuelFull / 2, {170.3, 56.2}},  // 118 gal
        PointCase{"Fuel_Quantity_Main", 1, 289, fuel(160), {190, 105}}));

INSTANTIATE_TEST_SUITE_P(
    SystemIndicators, DialPoints,
    ::testing::Values(PointCase{"Voltmeter", 1, 753, 35, {171, 92}},
                      PointCase{"Hydr_Press_Indicator", 1, 732, -500, {11, 40}},
                      PointCase{"Hydr_Press_Indicator", 1, 732, 2500 * kPsi, {68, 40}},
                      PointCase{"Elev_Trim_Indicator", 1, 783, 0.45, {46, 18}},  // 25.8 degrees up
                      PointCase{"Elev_Trim_Indicator", 1, 783, -0.45, {46, 76}},
                      // -0.2 rad, 11.46 degrees left: between the 10 and 20 L marks.
                      PointCase{"Rudder_Trim_Indicator", 1, 787, -0.2, {26.541, 28.210}},
                      PointCase{"Rudder_Trim_Indicator", 1, 787, 0.45, {74, 47}},
                      PointCase{"Roll_Trim_Indicator", 1, 785, 0.3, {34, 21}},
                      PointCase{"Roll_Trim_Indicator", 1, 785, -0.3, {34, 73}},
                      PointCase{"Roll_Trim_Indicator", 1, 785, 5 * kPi / 180, {21.5, 38}}));

// ---- Carburettor temperature ------------------------------------------------

struct CarbCase {
    // The formula is base + 0.08 * (cht - 491.67) / 1.8, with the head temperature brought to
    // Celsius first. For 15 and 851.67 that is 15 + 0.08 * 200 = 31.
    double base;      // token 341, degrees Celsius
    double cht;       // token 415, degrees Rankine
    double expected;  // the formula in its order, in double precision
};

std::ostream& operator<<(std::ostream& os, const CarbCase& c) {
    return os << "341 = " << c.base << ", 415 = " << c.cht;
}

class CarbTemperature : public BenchTest, public ::testing::WithParamInterface<CarbCase> {};

TEST_P(CarbTemperature, AddsEightPerCentOfTheCylinderHeadTemperature) {
    const CarbCase& c = GetParam();
    auto* p = place("Carb_Temperature");
    bench.sim.set(341, c.base);
    bench.sim.set(415, c.cht);
    // Drops the lookups made while placing the gauge, so that the list gathered below comes from
    // the one update alone.
    bench.clear_log();
    bench.frame(p);
    const double shown = p->shown(1).value[0];
    // NaN compares unequal to itself, so EXPECT_EQ would fail on a correct result. Infinities
    // compare normally and go through the other branch.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(shown))
            << "341 = " << c.base << ", 415 = " << c.cht << ": got " << shown;
    } else {
        // Exact on purpose: a tolerance would hide the one-bit differences that some of the
        // readings below are chosen to bring out.
        EXPECT_EQ(shown, c.expected) << "341 = " << c.base << ", 415 = " << c.cht;
    }
    std::vector<std::uint32_t> read;
    for (const bench::LogEntry& e : bench.log())
        if (e.kind == bench::LogEntry::Lookup) read.push_back(e.a);
    // Compares the whole list, so a swapped order, a repeated read or a third token fails as well.
    EXPECT_EQ(read, (std::vector<std::uint32_t>{341, 415})) << "reads 341, then 415";
    EXPECT_TRUE(bench.events().empty());
}

// (-20, 300.21) and its like come out one bit apart when the steps are
// carried in extended precision.
INSTANTIATE_TEST_SUITE_P(Readings, CarbTemperature,
                         ::testing::Values(CarbCase{15, 851.67, 31.0},  // 200 C
                                           CarbCase{15, 491.67, 15.0},  // 0 C
                                           CarbCase{-3.3, 1000.01, 19.29288888888889},
                                           CarbCase{-3.3, 612.34, 2.0631111111111125},
                                           CarbCase{-20, 300.21, -28.509333333333338},
                                           CarbCase{-20, 302.24, -28.419111111111114},
                                           CarbCase{0, 0, -21.852000000000004},
                                           CarbCase{kNaN, 600, kNaN}, CarbCase{15, kNaN, kNaN},
                                           CarbCase{15, kInf, kInf}, CarbCase{-kInf, kInf, kNaN}));

TEST_F(EngineDialsTest, CarbTemperatureRestsOnItsEndMarks) {
    auto* p = place("Carb_Temperature");
    const b7::Needle& n = needle_of(p, 1);
    struct Case {
        double base;
        DialPoint expected;
    } cases[] = {
        {-55, {103, 209}}, {-70, {103, 209}}, {55, {105, 40}}, {80, {105, 40}}, {25, {85, 81.5}}};
    bench.sim.set(415, 491.67);  // 0 C: the reading is token 341 alone
    for (const Case& c : cases) {
        bench.sim.set(341, c.base);
        bench.frame(p);
        DialPoint at = dial_point(n, p->shown(1).value[0]);
        EXPECT_NEAR(at.x, c.expected.x, 0.01) << c.base << " C";
        EXPECT_NEAR(at.y, c.expected.y, 0.01) << c.base << " C";
    }
}

}  // namespace
