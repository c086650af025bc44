// Throttle quadrant, cowl-flap views, fuel selector and primer through the
// bench. The cowl-flap switch is with the other direction switches.
#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using EngineControlsTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;
using bench::Source;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Event ids for the levers from left to right. They are not in numerical order, so kLever2 cannot
// be derived from its neighbours.
constexpr std::uint32_t kLever1 = 65820, kLever2 = 65923, kLever3 = 65919;

// Left edge and top of each lever's rectangle, in gauge pixels.
struct LeverBox {
    int x, top;
    std::uint32_t event;
};
// Indexed by LeverCase::lever. The tests press 10 pixels in from the left edge, at x 31, 93 and
// 172.
constexpr LeverBox kLeverBoxes[] = {{21, 5, kLever1}, {83, 5, kLever2}, {162, 5, kLever3}};

// ---- Throttle_Quadrant ---------------------------------------------------------

struct LeverCase {
    int lever;  // 0, 1, 2
    int y;      // relative to the top of the lever's rectangle
    // The command is (293 - y) * 16384 / 293, cut to a whole number and held between 0 and 16384.
    // At y 146 that is 147 * 16384 / 293 = 8219.96, so 8219.
    std::uint32_t value;
};

class ThrottleLevers : public BenchTest, public ::testing::WithParamInterface<LeverCase> {};

// The rectangle's height is 293 for all three levers, so the third lever's
// last row (287) still commands 335. Points inside the rectangle are clicks;
// points outside it are drag steps of a press inside.
TEST_P(ThrottleLevers, MapTheHeightOntoTheirCommand) {
    const LeverCase& c = GetParam();
    const LeverBox& box = kLeverBoxes[c.lever];
    auto* p = place("Throttle_Quadrant");
    bench.clear_log();
    // Decides how the point can be reached, not how it is scaled. Row 288 of the third lever lies
    // outside its rectangle, so it takes a drag, yet it still commands 5 * 16384 / 293 = 279.
    const int height = c.lever == 2 ? 288 : 293;
    if (c.y >= 0 && c.y < height) {
        ASSERT_TRUE(bench.click(p, box.x + 10, box.top + c.y));
        EXPECT_EQ(bench.events(),
                  (std::vector<bench::KeyEvent>{{box.event, c.value, Source::Module}}))
            << "lever " << c.lever + 1 << " at y " << c.y;
    } else {
        // Row 100 lies inside all three rectangles, so the press is accepted. It sends an event of
        // its own, which is why the value under test is events[1].
        ASSERT_TRUE(bench.drag(p, box.x + 10, box.top + 100, {{box.x + 10, box.top + c.y}}));
        auto events = bench.events();
        ASSERT_EQ(events.size(), 2u) << "the press and one drag step";
        EXPECT_EQ(events[1], (bench::KeyEvent{box.event, c.value, Source::Module}))
            << "lever " << c.lever + 1 << " dragged to y " << c.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Points, ThrottleLevers,
                         ::testing::Values(LeverCase{0, 0, 16384}, LeverCase{0, 146, 8219},
                                           LeverCase{0, 292, 55}, LeverCase{0, 293, 0},
                                           LeverCase{0, 5000, 0}, LeverCase{0, -1, 16384},
                                           LeverCase{0, -100000, 16384}, LeverCase{1, 0, 16384},
                                           LeverCase{1, 146, 8219}, LeverCase{1, 292, 55},
                                           LeverCase{1, 294, 0}, LeverCase{2, 0, 16384},
                                           LeverCase{2, 287, 335}, LeverCase{2, 288, 279},
                                           LeverCase{2, 293, 0}, LeverCase{2, -7, 16384}));

// The rectangle starts at y 5, so the gauge points 51, 151 and 297 are rows 46, 146 and 292. The
// last step is over lever 1's column, but lever 2's event still goes out, with the full command
// for row 0.
TEST_F(EngineControlsTest, ThrottleLeverDragSendsAtEveryStep) {
    auto* p = place("Throttle_Quadrant");
    bench.clear_log();
    ASSERT_TRUE(bench.drag(p, 100, 5, {{100, 51}, {100, 151}, {100, 297}, {100, 400}, {40, 5}}));
    EXPECT_EQ(sent(), (Events{{kLever2, 16384},
                              // clang-format off
                              {kLever2, 13811},
                              {kLever2, 8219},
                              {kLever2, 55},
                              {kLever2, 0},
                              // clang-format on
                              {kLever2, 16384}}))
        << "a drag stays with the lever it started on";
    bench.clear_log();
    EXPECT_TRUE(bench.drag(p, 100, 151));  // one drag step inside the rectangle
    EXPECT_EQ(sent(), (Events{{kLever2, 8219}}));
    EXPECT_FALSE(bench.click(p, 77, 100)) << "between levers 1 and 2";
    EXPECT_FALSE(bench.click(p, 100, 4)) << "above the rectangles";
}

// Drag steps to the ends of the 32-bit range reach past the rectangle
// without wrapping round to the other side.
TEST_F(BenchTest, ThrottleLeverDragToExtremePoints) {
    auto* p = place("Throttle_Quadrant");
    bench.clear_log();
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Taking the top edge, 5, from kMin leaves the 32-bit range. Wrapped round, it would be a
    // large positive row commanding 0, so the expected 16384 shows that the sign survives.
    ASSERT_TRUE(bench.drag(p, 100, 151, {{kMax, kMax}, {kMin, kMin}, {100, kMax}}));
    EXPECT_EQ(sent(), (Events{{kLever2, 8219}, {kLever2, 0}, {kLever2, 16384}, {kLever2, 0}}));
}

// The levers divide by the first lever's rectangle as the host holds it
// when the click arrives, taken from the last notified quadrant.
TEST_F(EngineControlsTest, ThrottleLeversMeasureAgainstTheLastNotifiedQuadrant) {
    auto* a = place("Throttle_Quadrant");
    auto* b = place("Throttle_Quadrant");
    // Rectangle 1 belongs to lever 1, while the clicks below are on lever 2. The change still
    // counts because all the levers share that one height as their divisor.
    b->rects()[1].h = 100;  // the host rescaled b's list
    bench.clear_log();
    ASSERT_TRUE(bench.click(a, 100, 55));  // lever 2, y 50
    // b was placed after a, so its height of 100 applies even though the click is on a: (100 - 50)
    // * 16384 / 100 = 8192. With a's own 293 it would be 243 * 16384 / 293 = 13588.
    EXPECT_EQ(sent(), (Events{{kLever2, 8192}})) << "b was notified last";
    // An update is a notification too, so a becomes the last notified quadrant and its own height
    // counts again.
    bench.frame(a);
    bench.clear_log();
    ASSERT_TRUE(bench.click(a, 100, 55));
    EXPECT_EQ(sent(), (Events{{kLever2, 13588}})) << "a was notified last";

    // Once b is gone, a click measures against the record it comes with.
    bench.frame(b);
    // b is updated first so that it is the last notified quadrant at the moment it goes. If its
    // height of 100 were still in use, the click would command 8192 again.
    bench.remove(b);
    bench.clear_log();
    ASSERT_TRUE(bench.click(a, 100, 55));
    EXPECT_EQ(sent(), (Events{{kLever2, 13588}}));
}

// A height of zero would mean dividing by zero, and a negative one would turn the scale round. The
// clicks still return true, since levers 2 and 3 keep their own rectangles and are hit as usual;
// it is just the command that is left out.
TEST_F(EngineControlsTest, ThrottleLeversSendNothingWithoutAUsableHeight) {
    auto* p = place("Throttle_Quadrant");
    for (std::int32_t h : {0, -293, INT32_MIN}) {
        p->rects()[1].h = h;
        bench.clear_log();
        EXPECT_TRUE(bench.click(p, 100, 55));
        EXPECT_TRUE(bench.click(p, 180, 55));
        EXPECT_TRUE(bench.events().empty()) << "height " << h;
    }
    // The smallest usable height. Row 0 commands 16384, and row 195 is far beyond the single
    // pixel, so it is held at 0 and does not go negative.
    p->rects()[1].h = 1;  // one pixel: every point below the top commands 0
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 100, 5));
    EXPECT_TRUE(bench.click(p, 100, 200));
    EXPECT_EQ(sent(), (Events{{kLever2, 16384}, {kLever2, 0}}));
}

TEST_F(EngineControlsTest, ThrottleLeverWithNoRecordAnywhereSendsNothing) {
    auto* p = place("Throttle_Quadrant");
    // Has to be fetched while the placement exists, since the rectangles are reached through p.
    // The function itself is called directly below, without the host.
    const b7::MouseFn lever1 = p->rects()[1].function;
    ASSERT_NE(lever1, nullptr);
    bench.remove(p);  // the last notified quadrant is gone
    bench.clear_log();
    b7::ClickRecord click{0, 10, nullptr};
    // The click has no record attached and no quadrant is left to fall back on, so there is no
    // height to divide by. The next call goes further and passes no click at all.
    EXPECT_EQ(lever1(&click, b7::kMouseLeft), 0);
    EXPECT_EQ(lever1(nullptr, b7::kMouseLeftDrag), 0);
    EXPECT_TRUE(bench.events().empty());
}

TEST_F(EngineControlsTest, ThrottleHandlesFollowTheirLeverPositions) {
    auto* p = place("Throttle_Quadrant");
    bench.sim.set(558, 1.0);
    bench.sim.set(559, 0.5);
    bench.sim.set(560, 0.25);
    bench.frame(p);
    // Pixels of travel for a lever position of 1, negative because the handles move up as the
    // value grows. They differ per lever, so the middle one at 0.5 moves -244 * 0.5 = -122.
    const double scale[] = {-200, -244, -242};
    const double pixels[] = {-200, -122, -60.5};
    for (std::size_t i = 0; i < 3; ++i) {
        const bench::ElementState& s = p->shown(i + 1);
        ASSERT_EQ(s.kind, b7::kSlider);
        // The cast relies on the ASSERT above it: an element may be read as a slider only once its
        // kind says so.
        EXPECT_EQ(reinterpret_cast<b7::Slider*>(s.element)->scale_y, scale[i]);
        EXPECT_EQ(s.value[1] * scale[i], pixels[i]) << "lever " << i + 1;
    }
    EXPECT_TRUE(bench.events().empty());
}

// ---- Cowl_Flaps_Left, Cowl_Flaps_Right ---------------------------------------------

TEST_F(EngineControlsTest, CowlFlapViewsSlideTheFlapWithTheOpening) {
    struct View {
        const char* gauge;
        double dx, dy;  // shift at an opening of 0.5
    };
    // The shifts at half opening imply full travels of 23 and -28 pixels across and 21 down. The
    // horizontal signs differ because the two views mirror each other.
    for (const View& v :
         {View{"Cowl_Flaps_Left", 11.5, 10.5}, View{"Cowl_Flaps_Right", -14, 10.5}}) {
        auto* p = place(v.gauge);
        bench.sim.set(362, 0.5);
        bench.frame(p);
        const bench::ElementState& flap = p->shown(1);
        ASSERT_EQ(flap.kind, b7::kSprite) << v.gauge;
        auto* sprite = reinterpret_cast<b7::Sprite*>(flap.element);
        EXPECT_EQ(flap.value[0] * sprite->scale_x, v.dx) << v.gauge;
        EXPECT_EQ(flap.value[1] * sprite->scale_y, v.dy) << v.gauge;
        EXPECT_EQ(p->shown(0).bitmap, p->shown(2).bitmap) << v.gauge << ": frame over the flap";
        // Samples a grid over the view to show that no point of it takes a click.
        for (int x = 0; x < 175; x += 25)
            for (int y = 0; y < 100; y += 25) EXPECT_FALSE(bench.click(p, x, y)) << v.gauge;
        bench.sim.set(362, kNaN);
        bench.frame(p);
        EXPECT_TRUE(std::isnan(p->shown(1).value[0])) << "the opening passes as it is";
    }
    EXPECT_TRUE(bench.events().empty());
}

// ---- Fuel_Selector, Fuel_Primer -------------------------------------------------------

TEST_F(EngineControlsTest, FuelSelectorShowsItsFourPositionsAndCorrectsAnyOther) {
    auto* p = place("Fuel_Selector");
    for (std::uint32_t n = 0; n < 4; ++n) {
        bench.sim.set_u32(307, n);
        bench.frame(p);
        EXPECT_EQ(p->shown(1).value[0], n);
    }
    EXPECT_TRUE(bench.events().empty());
    // 4 is the first value out of range. 0xFFFFFFFF would be -1 in a signed comparison and pass as
    // less than 4, so the reading has to be treated as unsigned.
    for (std::uint32_t n : {4u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        bench.sim.set_u32(307, n);
        bench.clear_log();
        bench.frames(p, 3);
        EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>(3, {65956, 0, Source::Module})))
            << "position " << n << ": corrected at every update";
        EXPECT_EQ(p->shown(1).value[0], 0.0);
    }
    // From here the simulator answers. The first of the three updates finds 9 and sends the event,
    // the handler stores 1, and the other two find a valid position and stay quiet.
    bench.on_event = [&](std::uint32_t event, std::uint32_t) {
        if (event == 65956) bench.sim.set_u32(307, 1);
    };
    bench.sim.set_u32(307, 9);
    bench.clear_log();
    bench.frames(p, 3);
    EXPECT_EQ(sent(), (Events{{65956, 0}})) << "once the simulator has a position it has";
    EXPECT_EQ(p->shown(1).value[0], 1.0);
}

TEST_F(EngineControlsTest, FuelPrimerIsPushedForAnyNonZeroReading) {
    auto* p = place("Fuel_Primer");
    // The test is "not equal to zero". -0.0 equals zero, so it is not pushed; NaN equals nothing,
    // so it is. 1e-300 would become 0 if it were narrowed to float, so the reading has to stay a
    // double.
    const std::pair<double, double> cases[] = {{0.0, 0},    {-0.0, 0}, {1.0, 1},  {-0.5, 1},
                                               {1e-300, 1}, {kNaN, 1}, {-kInf, 1}};
    for (auto [reading, frame] : cases) {
        bench.sim.set(361, reading);
        bench.frame(p);
        EXPECT_EQ(p->shown(1).value[0], frame) << "reading " << reading;
    }
    EXPECT_TRUE(bench.events().empty());
}

}  // namespace
