// Trim wheel, trim switches and the cowl-flap switch through the bench.
#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using TrimControlsTest = b7test::BenchTest;

using b7test::BenchTest;
using bench::Source;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfDegree = 0.008726646259971648;  // radians

// ---- Pitch_Trim_Wheel ----------------------------------------------------------

struct WheelCase {
    double trim;   // radians
    double shown;  // whole part: the frame
};

class PitchTrimWheel : public BenchTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(PitchTrimWheel, CyclesFourFramesEveryTwoDegrees) {
    const WheelCase& c = GetParam();
    auto* p = place("Pitch_Trim_Wheel");
    bench.sim.set(783, c.trim);
    bench.frame(p);
    const double v = p->shown(1).value[0];
    EXPECT_NEAR(v, c.shown, 1e-9) << "trim " << c.trim;
    EXPECT_EQ(std::floor(v), std::floor(c.shown)) << "trim " << c.trim;
    EXPECT_TRUE(bench.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Trims, PitchTrimWheel,
    ::testing::Values(WheelCase{0.0, 3.3122540004697596},
                      WheelCase{kHalfDegree, 0.31225400046974827},
                      WheelCase{2 * kHalfDegree, 1.3122540004697623},
                      WheelCase{-kHalfDegree, 2.3122540004697707},
                      WheelCase{4 * kHalfDegree, 3.3122540004697654},
                      // Below -3.6/pi the sum is negative and so is its remainder.
                      WheelCase{-1.2, -2.197616830927808},
                      // No remainder: the first frame.
                      WheelCase{kNaN, 0.0}, WheelCase{kInf, 0.0}, WheelCase{-kInf, 0.0}));

// ---- Direction switches ---------------------------------------------------------

struct SwitchCase {
    const char* gauge;
    std::uint32_t token;
    double rise, fall;  // frames while the reading rises, falls
};

class DirectionSwitch : public BenchTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Readings and the frame each update must show.
    void run(bench::Placement* p, std::initializer_list<std::pair<double, double>> steps) {
        int n = 0;
        for (auto [reading, frame] : steps) {
            bench.sim.set(GetParam().token, reading);
            bench.frame(p);
            EXPECT_EQ(p->shown(1).value[0], frame)
                << GetParam().gauge << ": update " << n << ", reading " << reading;
            ++n;
        }
    }
    // Holds the reading until both countdowns have run out.
    void settle(bench::Placement* p, double reading) {
        bench.sim.set(GetParam().token, reading);
        bench.frames(p, 8);
        ASSERT_EQ(p->shown(1).value[0], 0.0) << GetParam().gauge << " did not come to rest";
    }
};

// The direction frame stays for six updates counting the one of the last
// change, then the switch rests; a change of direction shows at once.
TEST_P(DirectionSwitch, ShowsTheDirectionForSixUpdatesAfterTheLastChange) {
    const double up = GetParam().rise, down = GetParam().fall;
    auto* p = place(GetParam().gauge);
    settle(p, 0.2);
    run(p, {{0.3, up},
            {0.4, up},
            {0.5, up},  // rising
            {0.5, up},
            {0.5, up},
            {0.5, up},
            {0.5, up},
            {0.5, up},  // five more
            {0.5, 0},
            {0.5, 0}});
    run(p, {{0.6, up},
            {0.6, up},
            {0.55, down},  // turns mid-countdown
            {0.55, down},
            {0.55, down},
            {0.55, down},
            {0.55, down},
            {0.55, down},
            {0.55, 0}});
    run(p, {{0.5, down}, {0.5, down}, {0.52, up}, {0.52, up}});
    EXPECT_TRUE(bench.events().empty()) << "the picture sends nothing";
}

TEST_P(DirectionSwitch, NonFiniteReadingsKeepTheFrameInRange) {
    auto* p = place(GetParam().gauge);
    settle(p, 0.0);
    for (double reading : {kNaN, 0.5, kNaN, kNaN, kInf, kInf, -kInf, kNaN, 1e308, -1e308}) {
        bench.sim.set(GetParam().token, reading);
        bench.frame(p);
        const double frame = p->shown(1).value[0];
        EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2)
            << GetParam().gauge << ": reading " << reading << " shows " << frame;
    }
    settle(p, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Switches, DirectionSwitch,
                         ::testing::Values(SwitchCase{"Cowl_Flaps_Switch", 362, 1, 2},
                                           SwitchCase{"Roll_Trim_Switch", 785, 2, 1},
                                           SwitchCase{"Rudder_Trim_Switch", 787, 2, 1}));

// Each switch keeps its own countdowns: one moving leaves the others at rest.
TEST_F(TrimControlsTest, DirectionSwitchesKeepSeparateState) {
    auto* cowl = place("Cowl_Flaps_Switch");
    auto* roll = place("Roll_Trim_Switch");
    auto* rudder = place("Rudder_Trim_Switch");
    bench.sim.set(362, 0.1);
    bench.sim.set(785, 0.1);
    bench.sim.set(787, 0.1);
    for (int i = 0; i < 8; ++i)
        for (auto* p : {cowl, roll, rudder}) bench.frame(p);
    bench.sim.set(785, 0.2);
    for (auto* p : {cowl, roll, rudder}) bench.frame(p);
    EXPECT_EQ(cowl->shown(1).value[0], 0.0);
    EXPECT_EQ(roll->shown(1).value[0], 2.0);
    EXPECT_EQ(rudder->shown(1).value[0], 0.0);
    bench.sim.set(787, 0.0);
    for (auto* p : {cowl, roll, rudder}) bench.frame(p);
    EXPECT_EQ(cowl->shown(1).value[0], 0.0);
    EXPECT_EQ(roll->shown(1).value[0], 2.0);
    EXPECT_EQ(rudder->shown(1).value[0], 1.0);
}

}  // namespace
