// The flap/gear indicator through the bench: it works from 20 volts up,
// and below that stripes its gear windows, shows its OFF flag and hides
// its flap needle.
#include <cmath>
#include <limits>
#include <ostream>

#include "tests/bench_fixture.h"
#include "tests/dial_point.h"

namespace {

using b7test::BenchTest;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Element indexes in tree order.
constexpr std::size_t kRightWindow = 1, kCentreWindow = 2, kLeftWindow = 3;
// Index 0 is the face, so these follow the chain's order and must change with it.
constexpr std::size_t kOffFlag = 4, kFlapNeedle = 5;
constexpr std::size_t kWindows[] = {kRightWindow, kCentreWindow, kLeftWindow};

// This bit in an element's image_flags keeps it from being drawn; the tests mask it out to see
// whether the other flags hold.
constexpr std::uint32_t kHide = 0x40000000;

class FlapsGear : public BenchTest {
protected:
    // Places the gauge and sets its inputs but runs no frame: the caller runs bench.frame(p)
    // before it looks at shown(). The three gear tokens get the same reading.
    bench::Placement* indicator(double volts, double gear, double flaps) {
        auto* p = place("Flaps_Gear_Indicator");
        bench.sim.set(753, volts);
        for (std::uint32_t token : {332u, 333u, 334u}) bench.sim.set(token, gear);
        bench.sim.set(330, flaps);
        return p;
    }
};

struct PowerCase {
    double volts;
    bool live;
};

std::ostream& operator<<(std::ostream& os, const PowerCase& c) { return os << c.volts << " V"; }

// Takes WithParamInterface rather than TestWithParam, because FlapsGear already brings the
// GoogleTest base class and a second one would be ambiguous.
class FlapsGearPower : public FlapsGear, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(FlapsGearPower, DeadBelowTwentyVolts) {
    const PowerCase& c = GetParam();
    // Gear 16383 makes a live window show frame 2, which can't be mistaken for the stripes, frame
    // 0.
    auto* p = indicator(c.volts, 16383, 8175);
    bench.frame(p);
    for (std::size_t w : kWindows)
        EXPECT_EQ(p->shown(w).value[0], c.live ? 2.0 : 0.0)
            << c.volts << " V, window " << w << ": wheel when live, stripes when dead";
    EXPECT_EQ(p->shown(kOffFlag).value[0], c.live ? -1.0 : 0.0) << c.volts << " V: OFF flag";
    const bench::ElementState& needle = p->shown(kFlapNeedle);
    // The whole word is compared: 0x4083 live, 0x40004083 dead, so any other changed bit fails.
    EXPECT_EQ(needle.image_flags, c.live ? 0x4083u : (0x4083u | kHide))
        << c.volts << " V: flap needle flags 0x" << std::hex << needle.image_flags;
    EXPECT_EQ(needle.value[0], 8175.0) << "the needle keeps its reading";
    EXPECT_TRUE(bench.events().empty());
}

// Only a reading below 20 kills it: NaN and +inf fail that test.
INSTANTIATE_TEST_SUITE_P(Volts, FlapsGearPower,
                         ::testing::Values(PowerCase{19.9, false}, PowerCase{20, true},
                                           PowerCase{19.999999, false}, PowerCase{28, true},
                                           PowerCase{0, false}, PowerCase{-5, false},
                                           PowerCase{kNaN, true}, PowerCase{kInf, true},
                                           PowerCase{-kInf, false}));

// One placement runs through all steps, so a bit left over from an earlier frame shows up. The
// second 12 V step proves that hiding twice leaves the needle hidden, which toggling the bit would
// not.
TEST_F(FlapsGear, NeedleHidesAndReturnsAsThePowerComesAndGoes) {
    auto* p = indicator(24, 0, 16350);
    struct Step {
        double volts;
        bool hidden;
    } steps[] = {{24, false}, {12, true}, {12, true}, {20, false}, {19.9, true}, {28, false}};
    for (const Step& s : steps) {
        bench.sim.set(753, s.volts);
        bench.frame(p);
        const std::uint32_t flags = p->shown(kFlapNeedle).image_flags;
        EXPECT_EQ((flags & kHide) != 0, s.hidden) << s.volts << " V";
        EXPECT_EQ(flags & ~kHide, 0x4083u) << s.volts << " V: no other bit touched";
        EXPECT_EQ(p->shown(kOffFlag).image_flags, 0x4083u) << "the OFF flag's flags stay";
    }
}

TEST_F(FlapsGear, EachFunctionReadsTheBusVoltageAfresh) {
    auto* p = indicator(24, 16383, 0);
    // Clears what placing the gauge logged, so the count covers one frame.
    bench.clear_log();
    bench.frame(p);
    int reads = 0;
    for (const bench::LogEntry& e : bench.log())
        if (e.kind == bench::LogEntry::Lookup && e.a == 753) ++reads;
    EXPECT_EQ(reads, 5) << "three windows, the OFF flag and the needle each read 753";
}

struct WindowCase {
    double gear;
    double frame;
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c) { return os << "gear " << c.gear; }

class GearWindow : public FlapsGear, public ::testing::WithParamInterface<WindowCase> {};

// The voltage is 24, so the stripes, frame 0, here come from the gear reading alone.
TEST_P(GearWindow, ShowsUpStripesOrTheWheel) {
    auto* p = indicator(24, GetParam().gear, 0);
    bench.frame(p);
    for (std::size_t w : kWindows) {
        const double shown = p->shown(w).value[0];
        EXPECT_EQ(shown, GetParam().frame) << "gear at " << GetParam().gear << ", window " << w;
        // Holds whatever the table says: the icon has frames 0 to 2.
        EXPECT_TRUE(shown == 0 || shown == 1 || shown == 2) << "frame " << shown;
    }
}

// Up below 100, the wheel from 16300; in between and unpowered, stripes.
INSTANTIATE_TEST_SUITE_P(Readings, GearWindow,
                         ::testing::Values(WindowCase{99.9, 1}, WindowCase{100, 0},
                                           WindowCase{16299, 0}, WindowCase{16300, 2},
                                           WindowCase{0, 1}, WindowCase{-3, 1}, WindowCase{8000, 0},
                                           WindowCase{16383, 2}, WindowCase{kNaN, 2},
                                           WindowCase{kInf, 2}, WindowCase{-kInf, 1}));

// Three different readings, because with equal ones a window wired to another gear's token would
// pass. The tokens do not run in window order: 334, 332, 333.
TEST_F(FlapsGear, EachWindowShowsItsOwnGear) {
    auto* p = indicator(24, 0, 0);
    bench.sim.set(334, 0);      // right: up
    bench.sim.set(332, 8000);   // centre: in transit
    bench.sim.set(333, 16383);  // left: down
    bench.frame(p);
    EXPECT_EQ(p->shown(kRightWindow).value[0], 1.0);
    EXPECT_EQ(p->shown(kCentreWindow).value[0], 0.0);
    EXPECT_EQ(p->shown(kLeftWindow).value[0], 2.0);
}

TEST_F(FlapsGear, FlapNeedlePassesAnOddReadingOnAsItIs) {
    for (double flaps : {kNaN, kInf, -kInf}) {
        auto* p = indicator(24, 16383, flaps);
        bench.frame(p);
        const double shown = p->shown(kFlapNeedle).value[0];
        // NaN compares unequal even to itself, so it needs its own test.
        EXPECT_TRUE(shown == flaps || (std::isnan(flaps) && std::isnan(shown)))
            << "flaps " << flaps << ": shown " << shown;
        EXPECT_EQ(p->shown(kFlapNeedle).image_flags, 0x4083u) << "flaps " << flaps;
        EXPECT_EQ(p->shown(kOffFlag).value[0], -1.0);
    }
}

// The reading goes through the needle's own calibration table to a point on the dial. 8175, half
// of 16350, gives (92, 52.5); 20000 lies past the end and stays at (64, 63), the point for 16350.
TEST_F(FlapsGear, FlapNeedleStepsFromUpToFull) {
    auto* p = indicator(24, 0, 0);
    // The cast holds only while kFlapNeedle is the index of a needle.
    const auto& n = *reinterpret_cast<b7::Needle*>(p->elements()[kFlapNeedle]);
    struct Case {
        double flaps;
        b7test::DialPoint at;
    } cases[] = {{0, {101, 29}}, {8175, {92, 52.5}}, {16350, {64, 63}}, {20000, {64, 63}}};
    for (const Case& c : cases) {
        bench.sim.set(330, c.flaps);
        bench.frame(p);
        b7test::DialPoint at = b7test::dial_point(n, p->shown(kFlapNeedle).value[0]);
        // The points are computed in floating point, hence a tolerance rather than equality.
        EXPECT_NEAR(at.x, c.at.x, 1e-9) << "flaps " << c.flaps;
        EXPECT_NEAR(at.y, c.at.y, 1e-9) << "flaps " << c.flaps;
    }
}

}  // namespace
