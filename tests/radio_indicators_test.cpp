// ADF_Indicator and VOR1_Indicator through the bench: resting positions
// while their set is off, the VOR's flashing lamp and TO/FROM flag, and
// the OBS knob's wrap. The ADF indicator's power is tested with Old_ADF.
#include <limits>

#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::Events;
using b7test::Point;

constexpr std::size_t kCard = 1, kGsFlag = 2, kToFrom = 3, kDeviation = 4, kGlideSlope = 5;
constexpr std::size_t kObsKnob = 7, kLamp = 8;

// This point belongs to the Old_NAV1 face, while the two course points below belong to the
// indicator's knob.
constexpr Point kNavOn{20, 105};
constexpr Point kCourseDown{10, 120}, kCourseUp{25, 120};

// Shares the set-up of the indicator tests. The set's power is not part of any one placement: it
// is switched at a NAV face and outlives that face.
class VorTest : public BenchTest {
protected:
    // The indicator placed (which switches the first NAV set off), and the
    // set switched on again at Old_NAV1 if asked.
    bench::Placement* place_indicator(bool set_on) {
        bench::Placement* vor = place("VOR1_Indicator");
        if (set_on) {
            // The order matters: installing the indicator or a NAV face switches the set off, so
            // the click has to come after both. Removing the face afterwards leaves the set on.
            bench::Placement* nav = place("Old_NAV1");
            click(bench, nav, kNavOn);
            bench.remove(nav);
        }
        // Later checks count lookups and events from here, without those of the set-up.
        bench.clear_log();
        return vor;
    }
    // Each value differs from its element's resting value, so a resting display proves that the
    // power was off and not that the input was zero. Time 1.0 with the marker at 1 falls in the
    // lit part of the lamp's flash.
    void readings() {
        bench.sim.set(44, 1.0);
        bench.sim.set_u32(43, 2);
        bench.sim.set(849, 0.5);
        bench.sim.set(850, -0.75);
        bench.sim.set(854, 210.0);
        bench.sim.set(354, 1.0);
        bench.sim.set(604, 1.0);
    }
};

TEST_F(VorTest, EverythingRestsWhileTheSetIsOff) {
    bench::Placement* vor = place_indicator(false);
    readings();
    bench.frame(vor);
    EXPECT_EQ(vor->shown(kGsFlag).value[0], 0.0) << "GS flag striped";
    EXPECT_EQ(vor->shown(kToFrom).value[0], 0.0) << "TO/FROM striped";
    EXPECT_EQ(vor->shown(kDeviation).value[0], 0.0) << "bar centred";
    EXPECT_EQ(vor->shown(kGlideSlope).value[0], 0.0) << "bar centred";
    EXPECT_EQ(vor->shown(kLamp).value[0], -1.0) << "lamp not drawn";
    EXPECT_EQ(vor->shown(kCard).value[2], 210.0) << "the card turns whatever the power";
    EXPECT_EQ(vor->shown(kObsKnob).value[0], 210.0);
    EXPECT_TRUE(bench.events().empty());
}

TEST_F(VorTest, TheSetOnShowsTheReadings) {
    bench::Placement* vor = place_indicator(true);
    readings();
    bench.frame(vor);
    EXPECT_EQ(vor->shown(kGsFlag).value[0], 1.0);
    EXPECT_EQ(vor->shown(kToFrom).value[0], 2.0) << "FROM, frame 1262";
    EXPECT_EQ(vor->shown(kDeviation).value[0], 0.5);
    EXPECT_EQ(vor->shown(kGlideSlope).value[0], -0.75);
    EXPECT_EQ(vor->shown(kLamp).value[0], 0.0);
    // A changed variable shows only after another frame.
    bench.sim.set_u32(43, 1);
    bench.frame(vor);
    EXPECT_EQ(vor->shown(kToFrom).value[0], 1.0) << "TO, frame 1261";
    // A second install of the indicator, or one of either NAV face,
    // switches the set off again.
    for (const char* name : {"VOR1_Indicator", "Old_NAV"}) {
        // Placing this face switches the set off as well, so each pass has to click it on again.
        bench::Placement* nav1 = place("Old_NAV1");
        click(bench, nav1, kNavOn);
        bench.frame(vor);
        // Shows the bar deflected first; without this, the zero after the next install could be
        // left over from the earlier state.
        EXPECT_EQ(vor->shown(kDeviation).value[0], 0.5) << "on again";
        bench::Placement* again = place(name);
        bench.frame(vor);
        EXPECT_EQ(vor->shown(kDeviation).value[0], 0.0) << "after installing " << name;
        EXPECT_EQ(vor->shown(kToFrom).value[0], 0.0) << "after installing " << name;
        bench.remove(again);
        bench.remove(nav1);
    }
}

// A shown value of 0 draws the lamp and -1 hides it.
struct LampCase {
    double time, marker;
    bool set_on;
    double shown;
};

class VorLamp : public VorTest, public ::testing::WithParamInterface<LampCase> {};

// The lamp is lit while the time's remainder by 0.51 is above 0.255, the marker is 1 and the set
// is on. Time 1.0 leaves 0.49 and is lit; 0.6 leaves 0.09 and is dark.
TEST_P(VorLamp, FlashesWithAPeriodOf051Seconds) {
    const LampCase& c = GetParam();
    bench::Placement* vor = place_indicator(c.set_on);
    bench.sim.set(604, c.time);
    bench.sim.set(354, c.marker);
    bench.frame(vor);
    EXPECT_EQ(vor->shown(kLamp).value[0], c.shown)
        << "time " << c.time << " marker " << c.marker << " set " << c.set_on;
    // The time is looked up once per frame, in the dark cases too.
    EXPECT_EQ(b7test::lookups(bench, 604), 1u);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The limit of 0.255 itself is dark. The cases with marker 0 or -1, or with the set off, use time
// 1.0, which would otherwise be lit. Negative, NaN and infinite times stay dark.
INSTANTIATE_TEST_SUITE_P(Times, VorLamp,
                         ::testing::Values(LampCase{0.6, 1, true, -1},    // remainder 0.09
                                           LampCase{0.255, 1, true, -1},  // remainder exactly 0.255
                                           LampCase{1.0, 1, true, 0},     // remainder 0.49
                                           LampCase{0.3, 1, true, 0}, LampCase{1.0, 0, true, -1},
                                           LampCase{1.0, -1, true, -1}, LampCase{1.0, 1, false, -1},
                                           LampCase{-0.3, 1, true, -1}, LampCase{kNaN, 1, true, -1},
                                           LampCase{kInf, 1, true, -1}));

struct CourseCase {
    double course;
    Point at;
    std::uint32_t sent;
};

class ObsKnob : public VorTest, public ::testing::WithParamInterface<CourseCase> {};

// Neither half looks at the power; both truncate the course to a whole degree.
TEST_P(ObsKnob, StepsTheCourseAndWraps) {
    const CourseCase& c = GetParam();
    // The set is left off on purpose, to show that the knob works without power.
    bench::Placement* vor = place_indicator(false);
    bench.sim.set(45, c.course);
    click(bench, vor, c.at);
    EXPECT_EQ(sent(), (Events{{65716, c.sent}}))
        << "course " << c.course << (c.at.x == kCourseUp.x ? " up" : " down");
}

// Up runs 359, 360, 1 and never sends 0, while down runs 1, 0, 359. So 359.7 is cut to 359 and
// goes up to 360, and 1.9 is cut to 1 and goes down to 0. NaN, 1e12 and minus infinity step as if
// the course were 0.
INSTANTIATE_TEST_SUITE_P(
    Courses, ObsKnob,
    ::testing::Values(CourseCase{359.7, kCourseUp, 360}, CourseCase{359.7, kCourseDown, 358},
                      CourseCase{360.0, kCourseUp, 1}, CourseCase{0.4, kCourseDown, 359},
                      CourseCase{0.0, kCourseUp, 1}, CourseCase{0.0, kCourseDown, 359},
                      CourseCase{1.9, kCourseDown, 0}, CourseCase{180.2, kCourseUp, 181},
                      CourseCase{kNaN, kCourseUp, 1}, CourseCase{1e12, kCourseUp, 1},
                      CourseCase{-kInf, kCourseDown, 359}));

TEST_F(VorTest, ObsKnobRepeatsWhileHeld) {
    bench::Placement* vor = place_indicator(false);
    bench.sim.set(45, 358.0);
    // Plays the simulator's part by writing each sent course back to the variable. Without it
    // every repeat would start from 358 and send 359 again.
    bench.on_event = [&](std::uint32_t event, std::uint32_t value) {
        if (event == 65716) bench.sim.set(45, value);
    };
    EXPECT_TRUE(bench.hold(vor, kCourseUp.x, kCourseUp.y, 3));
    // The press and three repeats give four events, passing through the wrap from 360 to 1.
    EXPECT_EQ(sent(), (Events{{65716, 359}, {65716, 360}, {65716, 1}, {65716, 2}}));
    bench.on_event = nullptr;
}

TEST_F(VorTest, AdfIndicatorHdgKnobSendsThroughTheHost) {
    bench::Placement* adf = place("ADF_Indicator");
    bench.clear_log();
    EXPECT_TRUE(bench.click(adf, 10, 120));
    EXPECT_TRUE(bench.click(adf, 25, 120));
    // The left half sends 65882 and the right half 65881, both with value 0. Unlike the OBS knob's
    // event, these carry no course.
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{65882, 0, bench::Source::HostRect},
                                                            {65881, 0, bench::Source::HostRect}}));
    EXPECT_EQ(bench.hit_test(adf, 10, 120, bench::Button::Left).help_id, 0xAB01u);
}

}  // namespace
