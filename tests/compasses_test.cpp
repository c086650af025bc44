// Gyro compass, its knob, and the magnetic compass with its course knob,
// through the bench.
#include <cstdint>
#include <limits>

#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using CompassesTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The course knob's event carries the new course as its value, so the tests compare the value as
// well as the event number.
constexpr std::uint32_t kCourseSet = 66042;

TEST_F(CompassesTest, GyroTapeFollowsTheGyroHeadingAndOffersNoClicks) {
    auto* p = place("Gyro_Compass");
    bench.sim.set(84, 275.5);
    bench.frame(p);
    const bench::ElementState& tape = p->shown(1);
    ASSERT_EQ(tape.kind, b7::kMovingImage);
    EXPECT_EQ(tape.value[0], 275.5);
    // The cast is valid only for an element of the moving-image kind, which is why the kind is
    // checked with ASSERT above: a mismatch ends the test before the pointer is read as the wrong
    // type.
    const auto* m = reinterpret_cast<const b7::MovingImage*>(tape.element);
    EXPECT_EQ(b7test::packed(m->x_min), 360.0) << "headings run 360 to 0 along the tape";
    EXPECT_EQ(b7test::packed(m->x_max), 0.0);
    EXPECT_EQ(m->y_min, m->y_max) << "the tape does not move up or down";
    bench.clear_log();
    // A grid ten pixels apart, 24 by 24 points from (0,0) to (230,230), stands in for the whole
    // face. A new rectangle narrower than ten pixels could slip between the points.
    for (int x = 0; x < 233; x += 10)
        for (int y = 0; y < 231; y += 10) EXPECT_FALSE(bench.click(p, x, y));
    EXPECT_TRUE(bench.events().empty());
    EXPECT_EQ(bench.hit_test(p, 116, 90, bench::Button::Left).help_id, 0xAB34u);
}

// The knob parent covers the whole 62x62 gauge; left half x 0..30, right
// half 31..61, both repeating while the left button is held.
TEST_F(CompassesTest, GyroKnobHalvesRepeatTheirEventsWhileHeld) {
    auto* p = place("Gyro_Compass_Knob");
    // clang-format off
    struct Case {
        // A hold sends one event at the press and one more per frame, so a row with 2 frames
        // expects 3 events and a row with 0 frames expects 1.
        int x, y, frames;
        // An empty list marks a point outside the knob. The loop then also expects the other help
        // id and a hold that returns false.
        Events expected;
        std::int32_t cursor;
    } cases[] = {
        {0, 0, 2, Events(3, {65878, 0}), 2},  {30, 61, 0, Events(1, {65878, 0}), 2},
        {31, 0, 3, Events(4, {65877, 0}), 1}, {61, 61, 1, Events(2, {65877, 0}), 1},
        {62, 30, 1, {}, -1},                  {30, 62, 1, {}, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        bench.clear_log();
        bench::Hit hit = bench.hit_test(p, c.x, c.y, bench::Button::Left);
        EXPECT_EQ(hit.cursor, c.cursor) << c.x << "," << c.y;
        EXPECT_EQ(hit.help_id, c.expected.empty() ? 0xAB34u : 0xAB35u) << c.x << "," << c.y;
        EXPECT_EQ(bench.hold(p, c.x, c.y, c.frames), !c.expected.empty()) << c.x << "," << c.y;
        EXPECT_EQ(sent(), c.expected) << "held at " << c.x << "," << c.y;
    }
    bench.clear_log();
    // The point lies in the left half, which has just answered the left button, so only the choice
    // of button can make this click fail.
    EXPECT_FALSE(bench.click(p, 10, 10, bench::Button::Right));
    EXPECT_TRUE(bench.events().empty());

    // The picture takes the reading of token 85 as it is: no scaling or wrapping happens between
    // the token and the element.
    bench.sim.set(85, 10922.666666666666);
    bench.frame(p);
    EXPECT_EQ(p->shown(1).value[0], 10922.666666666666);
}

TEST_F(CompassesTest, MagneticCompassPointersFollowHeadingAndCourse) {
    auto* p = place("Magnetic_Compass");
    // The two readings differ so that a pointer wired to the wrong token shows up. Token 855 feeds
    // both the course pointer and the knob picture.
    bench.sim.set(81, 93.5);
    bench.sim.set(855, 270.0);
    bench.frame(p);
    EXPECT_EQ(p->shown(1).value[0], 270.0) << "course pointer";
    EXPECT_EQ(p->shown(2).value[0], 93.5) << "heading pointer";
    EXPECT_EQ(p->shown(4).value[0], 270.0) << "knob picture";
    EXPECT_TRUE(bench.events().empty());
}

// What the knob sends for one reading of token 855, for each half and
// button.
struct CourseCase {
    // The reading is cut to a whole number towards zero before the step: 123.9 counts as 123 and
    // gives 122, 113, 124 and 133.
    double reading;
    // Left clicks step by 1 and right clicks by 10. The fields are unsigned because event values
    // are, so a negative course is stored as its 32-bit pattern.
    std::uint32_t down_left, down_right, up_left, up_right;
};
// GoogleTest finds this overload by its name and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(const CourseCase& c, std::ostream* os) { *os << "course " << c.reading; }

class CourseKnob : public BenchTest, public ::testing::WithParamInterface<CourseCase> {};

// The knob parent stands at (11,235), 56 pixels square: its left half (x
// 11..38) turns the course down, its right half (39..66) up.
TEST_P(CourseKnob, StepsTheReadingAroundTheCircle) {
    const CourseCase& c = GetParam();
    auto* p = place("Magnetic_Compass");
    // No event handler writes the sent course back here, so all four clicks start from the same
    // reading. For 350 they send 349, 340, 351 and 0.
    bench.sim.set(855, c.reading);
    // clang-format off
    struct Click {
        int x;
        bench::Button b;
        std::uint32_t expected;
        const char* what;
    } clicks[] = {
        {20, bench::Button::Left, c.down_left, "left click, left half"},
        {20, bench::Button::Right, c.down_right, "right click, left half"},
        {55, bench::Button::Left, c.up_left, "left click, right half"},
        {55, bench::Button::Right, c.up_right, "right click, right half"},
    };
    // clang-format on
    for (const Click& k : clicks) {
        // Emptying the log for each click makes entry 0 below the first call of that click and not
        // of an earlier one.
        bench.clear_log();
        EXPECT_TRUE(bench.click(p, k.x, 260, k.b));
        ASSERT_EQ(bench.events().size(), 1u) << k.what << " at reading " << c.reading;
        // The source must be the module: the gauge's own function computes the value and sends it.
        // The message casts the value to signed so that -4 does not print as 4294967292.
        EXPECT_EQ(bench.events()[0],
                  (bench::KeyEvent{kCourseSet, k.expected, bench::Source::Module}))
            << k.what << " at reading " << c.reading << ": sent "
            << static_cast<std::int32_t>(bench.events()[0].value);
        ASSERT_FALSE(bench.log().empty());
        EXPECT_EQ(bench.log()[0].kind, bench::LogEntry::Lookup) << "token 855 is read first";
        EXPECT_EQ(bench.log()[0].a, 855u);
    }
}

// Wraps a negative course to the unsigned value that the event carries: -4 becomes 4294967292.
constexpr std::uint32_t u(std::int64_t v) { return static_cast<std::uint32_t>(v); }

// Steps of 1 jump at the ends: a reading of 0 or less goes down to 359, and one of 359 or more
// goes up to 0, so 400 gives 0. Steps of 10 instead add or take off 360 once: 5 - 10 = -5 becomes
// 355, and 400 + 10 = 410 becomes 50. One correction need not bring a far reading into the circle,
// so 400 going down gives 390.
INSTANTIATE_TEST_SUITE_P(
    Readings, CourseKnob,
    ::testing::Values(
        CourseCase{0, 359, 350, 1, 10}, CourseCase{5, 4, 355, 6, 15}, CourseCase{10, 9, 0, 11, 20},
        CourseCase{349, 348, 339, 350, 359}, CourseCase{350, 349, 340, 351, 0},
        CourseCase{355, 354, 345, 356, 5}, CourseCase{359, 358, 349, 0, 9},
        CourseCase{123.9, 122, 113, 124, 133},
        // Readings outside 0..359 take the same rules.
        CourseCase{400, 399, 390, 0, 50}, CourseCase{365, 364, 355, 0, 15},
        CourseCase{-0.5, 359, 350, 1, 10}, CourseCase{-5, 359, 345, u(-4), 5},
        // Truncation saturates: NaN reads as 0, infinities as
        // the ends of the 32-bit range, and no step overflows.
        CourseCase{kNaN, 359, 350, 1, 10},
        CourseCase{kInf, u(INT32_MAX - 1), u(INT32_MAX - 10), 0, u(INT32_MAX - 350)},
        CourseCase{-kInf, 359, u(INT32_MIN + 350), u(INT32_MIN + 1), u(INT32_MIN + 10)},
        CourseCase{1e12, u(INT32_MAX - 1), u(INT32_MAX - 10), 0, u(INT32_MAX - 350)}));

// Held, the knob repeats the whole function: each repetition reads the
// course the simulator now holds.
TEST_F(CompassesTest, CourseKnobHeldReadsTheCourseAfreshEachTime) {
    auto* p = place("Magnetic_Compass");
    // Plays the simulator's part by storing each sent course in token 855. Without it every
    // repetition would start from 357 and send 358 again.
    bench.on_event = [&](std::uint32_t event, std::uint32_t value) {
        if (event == kCourseSet) bench.sim.set(855, value);
    };
    bench.sim.set(855, 357.0);
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 55, 260, 3));
    EXPECT_EQ(sent(),
              (Events{{kCourseSet, 358}, {kCourseSet, 359}, {kCourseSet, 0}, {kCourseSet, 1}}));
    // Three frames make four steps. A knob that kept its first reading through the hold would
    // leave a single lookup here.
    int lookups = 0;
    for (const bench::LogEntry& e : bench.log())
        if (e.kind == bench::LogEntry::Lookup && e.a == 855) ++lookups;
    EXPECT_EQ(lookups, 4) << "one reading of token 855 per step";

    bench.sim.set(855, 15.0);
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 20, 260, 2, bench::Button::Right));
    EXPECT_EQ(sent(), (Events{{kCourseSet, 5}, {kCourseSet, 355}, {kCourseSet, 345}}));
    // The last event has already set the token to 345, but the picture still shows 355: the final
    // repetition comes after the last drawing.
    EXPECT_EQ(p->shown(1).value[0], 355.0) << "the course pointer follows the simulator";
    bench.on_event = nullptr;
}

// Without the left or the right button bit the functions read and send
// nothing: called straight through the rectangles' function pointers.
TEST_F(CompassesTest, CourseKnobWithoutAButtonBitDoesNothing) {
    auto* p = place("Magnetic_Compass");
    bench.sim.set(855, 100.0);
    int functions = 0;
    for (const b7::MouseRect& r : p->rect_list()) {
        if (!r.function) continue;
        // Counted so that the test cannot pass on an empty list: with no functions found, the loop
        // body would check nothing.
        ++functions;
        // No bits at all, the repeat bit alone, and a left drag: none of them includes a left or
        // right press. An empty log rules out the lookup as well as the event.
        for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(b7::kMouseRepeat),
                                    static_cast<std::uint32_t>(b7::kMouseLeftDrag)}) {
            bench.clear_log();
            b7::ClickRecord click{5, 5, p->gauge()};
            EXPECT_EQ(r.function(&click, flags), 0);
            EXPECT_TRUE(bench.log().empty()) << "flags 0x" << std::hex << flags << ": "
                                             << bench.log().size() << " services called";
        }
        // With the left bit set the result is 0 too, so the return value does not tell whether the
        // knob acted.
        b7::ClickRecord click{5, 5, p->gauge()};
        EXPECT_EQ(r.function(&click, b7::kMouseLeft | b7::kMouseRepeat), 0);
    }
    EXPECT_EQ(functions, 2);
}

TEST_F(CompassesTest, CourseKnobAnswersOnlyInsideItsParent) {
    auto* p = place("Magnetic_Compass");
    bench.sim.set(855, 100.0);
    // clang-format off
    struct Case {
        // The answering points are corners of the two halves, with 38 and 39 on either side of the
        // dividing line. The next four lie one pixel beyond the left, right, top and bottom edges.
        int x, y;
        std::int32_t cursor;
        // Inside the knob its own help id applies; elsewhere on the gauge the hit test falls back
        // to the id of the gauge.
        std::uint32_t help;
        bool answers;
    } cases[] = {
        {11, 235, 2, 0xAB35, true},  {38, 290, 2, 0xAB35, true}, {39, 235, 1, 0xAB35, true},
        {66, 290, 1, 0xAB35, true},  {10, 260, -1, 0xAB77, false},
        {67, 260, -1, 0xAB77, false}, {40, 234, -1, 0xAB77, false},
        {40, 291, -1, 0xAB77, false}, {150, 150, -1, 0xAB77, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        bench.clear_log();
        bench::Hit hit = bench.hit_test(p, c.x, c.y, bench::Button::Right);
        EXPECT_EQ(hit.cursor, c.cursor) << c.x << "," << c.y;
        EXPECT_EQ(hit.help_id, c.help) << c.x << "," << c.y;
        EXPECT_EQ(bench.click(p, c.x, c.y, bench::Button::Right), c.answers) << c.x << "," << c.y;
        EXPECT_EQ(bench.events().size(), c.answers ? 1u : 0u) << c.x << "," << c.y;
    }
}

}  // namespace
