// The rectangles of the levers, switches and knobs whose halves send their
// key events through the host: where each answers, with which cursor and
// tooltip, and whether a held button repeats.
#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;
using bench::Source;

// One row is one point on one gauge. Rows come mostly in pairs, on the outermost pixels of a
// rectangle and just past its edge, so a rectangle moved or resized by a pixel fails a row.
struct RectCase {
    const char* gauge;
    int x, y;
    std::uint32_t event;  // 0: nothing answers
    std::int32_t cursor;
    // Expected on rows where nothing answers too: within each gauge here, the id is the same on
    // and off the rectangles.
    std::uint32_t help;
    int repeats;  // events from a press held over two frames: 3 repeating, 1 not
};

class ControlRects : public BenchTest, public ::testing::WithParamInterface<RectCase> {};

// Each point is tried three ways: a hit test for cursor and help id, a left press held over two
// frames, and a right click that must be refused.
TEST_P(ControlRects, SendTheirEventsThroughTheHost) {
    const RectCase& c = GetParam();
    auto* p = place(c.gauge);
    bench.clear_log();
    const bench::Hit hit = bench.hit_test(p, c.x, c.y, bench::Button::Left);
    EXPECT_EQ(hit.cursor, c.cursor) << c.gauge << " at " << c.x << "," << c.y;
    EXPECT_EQ(hit.help_id, c.help) << c.gauge << " at " << c.x << "," << c.y;
    // The hold reports whether any rectangle took the press, so it must be false exactly on the
    // rows with event 0.
    EXPECT_EQ(bench.hold(p, c.x, c.y, 2), c.event != 0);
    std::vector<bench::KeyEvent> want;
    // Every repetition sends the same event with value 0. The source must be the host's rectangle
    // handling, not a function of the gauge: the upper half of Gear_Lever expects three copies of
    // 66079. Where nothing answers, the list stays empty and the repeats field is not used.
    if (c.event) want.assign(c.repeats, bench::KeyEvent{c.event, 0, Source::HostRect});
    EXPECT_EQ(bench.events(), want) << c.gauge << " at " << c.x << "," << c.y;
    // Comes after the events are compared, since a right click that did send something would
    // otherwise change the list.
    EXPECT_FALSE(bench.click(p, c.x, c.y, bench::Button::Right)) << "left button only";
}

// Shared by Gear_Lever and Gear_Hook_Flaps_Levers, which send the same gear events but differ in
// cursor and in whether they repeat.
constexpr std::uint32_t kGearUp = 66079, kGearDown = 66080;
constexpr std::uint32_t kFlapsIncr = 65758, kFlapsDecr = 65759, kHookToggle = 66391;

// Rectangles are given as left, top, width and height, so the last pixel inside is start plus size
// minus one: (51,20,28,110) covers x 51 to 78 and y 20 to 129. The next row, y 130, already
// belongs to the lower half, so the halves meet without a gap or an overlap. The cursor is not
// tied to the event: gear up shows cursor 2 on Gear_Lever and 1 on Gear_Hook_Flaps_Levers.
INSTANTIATE_TEST_SUITE_P(Levers, ControlRects,
                         ::testing::Values(
                             // Gear_Lever: halves (51,20,28,110) and (51,130,28,110), repeating.
                             RectCase{"Gear_Lever", 51, 20, kGearUp, 2, 0xAB30, 3},
                             RectCase{"Gear_Lever", 78, 129, kGearUp, 2, 0xAB30, 3},
                             RectCase{"Gear_Lever", 51, 130, kGearDown, 1, 0xAB30, 3},
                             RectCase{"Gear_Lever", 78, 239, kGearDown, 1, 0xAB30, 3},
                             RectCase{"Gear_Lever", 60, 19, 0, -1, 0xAB30, 0},
                             RectCase{"Gear_Lever", 60, 240, 0, -1, 0xAB30, 0},
                             RectCase{"Gear_Lever", 50, 100, 0, -1, 0xAB30, 0},
                             // Flaps_Lever: (7,3,61,100) and (7,103,61,100), no repeat.
                             RectCase{"Flaps_Lever", 7, 3, kFlapsDecr, 2, 0xAB7D, 1},
                             RectCase{"Flaps_Lever", 67, 102, kFlapsDecr, 2, 0xAB7D, 1},
                             RectCase{"Flaps_Lever", 7, 103, kFlapsIncr, 1, 0xAB7D, 1},
                             RectCase{"Flaps_Lever", 67, 202, kFlapsIncr, 1, 0xAB7D, 1},
                             RectCase{"Flaps_Lever", 40, 203, 0, -1, 0xAB7D, 0},
                             RectCase{"Flaps_Lever", 6, 50, 0, -1, 0xAB7D, 0},
                             // Gear_Hook_Flaps_Levers: gear and hook halves, no repeat; both hook
                             // halves toggle the hook.
                             RectCase{"Gear_Hook_Flaps_Levers", 130, 0, kGearUp, 1, 0xAB30, 1},
                             RectCase{"Gear_Hook_Flaps_Levers", 179, 119, kGearUp, 1, 0xAB30, 1},
                             RectCase{"Gear_Hook_Flaps_Levers", 130, 120, kGearDown, 2, 0xAB30, 1},
                             RectCase{"Gear_Hook_Flaps_Levers", 179, 239, kGearDown, 2, 0xAB30, 1},
                             RectCase{"Gear_Hook_Flaps_Levers", 69, 0, kHookToggle, 1, 0xAB30, 1},
                             RectCase{"Gear_Hook_Flaps_Levers", 118, 239, kHookToggle, 2, 0xAB30,
                                      1},
                             RectCase{"Gear_Hook_Flaps_Levers", 67, 100, 0, -1, 0xAB30, 0},
                             RectCase{"Gear_Hook_Flaps_Levers", 125, 100, 0, -1, 0xAB30, 0}));

// All of these repeat while held, so each answering row expects 3 events. Pitch_Trim_Wheel and
// Cowl_Flaps_Switch are split into upper and lower halves, at y 110 and y 24; the roll and rudder
// switches are split into left and right. The rudder halves touch at x 22 and 23, unlike the roll
// switch, where a press in the gap sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Switches, ControlRects,
    ::testing::Values(RectCase{"Pitch_Trim_Wheel", 0, 0, 65607, 1, 0xAB53, 3},
                      RectCase{"Pitch_Trim_Wheel", 21, 109, 65607, 1, 0xAB53, 3},
                      RectCase{"Pitch_Trim_Wheel", 0, 110, 65615, 2, 0xAB53, 3},
                      RectCase{"Pitch_Trim_Wheel", 21, 219, 65615, 2, 0xAB53, 3},
                      RectCase{"Pitch_Trim_Wheel", 22, 50, 0, -1, 0xAB53, 0},
                      // Roll_Trim_Switch: a three-pixel gap (x 35 to 37) between the halves.
                      RectCase{"Roll_Trim_Switch", 0, 0, 66276, 2, 0xAB5F, 3},
                      RectCase{"Roll_Trim_Switch", 34, 28, 66276, 2, 0xAB5F, 3},
                      RectCase{"Roll_Trim_Switch", 35, 10, 0, -1, 0xAB5F, 0},
                      RectCase{"Roll_Trim_Switch", 37, 10, 0, -1, 0xAB5F, 0},
                      RectCase{"Roll_Trim_Switch", 38, 10, 66277, 1, 0xAB5F, 3},
                      RectCase{"Roll_Trim_Switch", 72, 28, 66277, 1, 0xAB5F, 3},
                      RectCase{"Roll_Trim_Switch", 50, 29, 0, -1, 0xAB5F, 0},
                      RectCase{"Rudder_Trim_Switch", 22, 41, 66278, 2, 0xAB78, 3},
                      RectCase{"Rudder_Trim_Switch", 23, 0, 66279, 1, 0xAB78, 3},
                      RectCase{"Rudder_Trim_Switch", 45, 41, 66279, 1, 0xAB78, 3},
                      RectCase{"Rudder_Trim_Switch", 10, 42, 0, -1, 0xAB78, 0},
                      RectCase{"Cowl_Flaps_Switch", 0, 0, 66243, 1, 0xAB17, 3},
                      RectCase{"Cowl_Flaps_Switch", 19, 23, 66243, 1, 0xAB17, 3},
                      RectCase{"Cowl_Flaps_Switch", 0, 24, 66244, 2, 0xAB17, 3},
                      RectCase{"Cowl_Flaps_Switch", 19, 47, 66244, 2, 0xAB17, 3},
                      RectCase{"Cowl_Flaps_Switch", 20, 10, 0, -1, 0xAB17, 0}));

// The selector sends one event per press however long it is held, while the primer repeats. The
// four areas of the selector leave its centre free: (40,40) answers nothing, although (40,79) and
// (0,40) do. The primer is a single area, x 0 to 39 and y 0 to 51, with one event. The prefix
// FuelControls must differ from those of the other two instantiations, because all three belong to
// the same test class.
INSTANTIATE_TEST_SUITE_P(FuelControls, ControlRects,
                         ::testing::Values(
                             // Fuel_Selector: bottom, top, left and right quarters of the knob.
                             RectCase{"Fuel_Selector", 40, 79, 65955, 5, 0xAB2D, 1},
                             RectCase{"Fuel_Selector", 27, 0, 65956, 5, 0xAB2D, 1},
                             RectCase{"Fuel_Selector", 0, 40, 65957, 5, 0xAB2D, 1},
                             RectCase{"Fuel_Selector", 79, 56, 65958, 5, 0xAB2D, 1},
                             RectCase{"Fuel_Selector", 40, 40, 0, -1, 0xAB2D, 0},
                             RectCase{"Fuel_Primer", 0, 0, 66344, 5, 0xA03D, 3},
                             RectCase{"Fuel_Primer", 39, 51, 66344, 5, 0xA03D, 3},
                             RectCase{"Fuel_Primer", 40, 20, 0, -1, 0xA03D, 0}));

}  // namespace
