// The live viewer's flight controls without a window: the keys and a
// virtual joystick (the inputs a backend feeds the viewer) move the
// aircraft model's controls.
#include <gtest/gtest.h>

#include "bench/view/viewer.h"
#include "module/vocabulary.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using bench::view::Input;
using bench::view::Key;

class ViewControlsTest : public ::testing::Test {
protected:
    // A failed start is only a non-fatal failure, since GoogleTest's ASSERT macros cannot be used
    // in a constructor; the test body then still runs and reaches for the panel.
    ViewControlsTest() {
        bench::view::ViewOptions o;
        o.panel_path = b7test::source_dir() + "/examples/panel.cfg";
        viewer = std::make_unique<bench::view::Viewer>(b7test::module(), o);
        EXPECT_TRUE(viewer->start());
    }
    // A release is its own input type, KeyUp, so a key counts as held from its KeyDown until a
    // KeyUp is sent.
    void key(Key k, Input::Type type = Input::KeyDown) {
        Input in;
        in.type = type, in.key = k;
        viewer->input(in);
    }
    // The axis number travels in x and the deflection in value; nothing is clamped here, so a test
    // can push an axis past its travel.
    void axis(int n, double v) {
        Input in;
        in.type = Input::Axis, in.x = n, in.value = v;
        viewer->input(in);
    }
    // Press and release share one input type and differ only in down, unlike the keys.
    void button(int n, bool down) {
        Input in;
        in.type = Input::JoyButton, in.x = n, in.down = down;
        viewer->input(in);
    }
    bench::SimModel& model() { return viewer->panel()->model; }
    std::unique_ptr<bench::view::Viewer> viewer;
};

TEST_F(ViewControlsTest, AJoystickDrivesTheStickRudderThrottleBrakesAndGear) {
    axis(0, 0.5);    // ailerons
    axis(1, -0.25);  // stick forward
    // This axis runs against the lever: -1 reads as 1 on the quadrant, +1 as 0.
    axis(2, -1);     // throttle fully forward
    axis(3, 0.2);    // rudder
    EXPECT_DOUBLE_EQ(model().controls.aileron, 0.5);
    EXPECT_DOUBLE_EQ(model().controls.elevator, -0.25);
    EXPECT_DOUBLE_EQ(model().controls.rudder, 0.2);
    EXPECT_DOUBLE_EQ(model().sim.number(b7::tok::quadrant_lever_1), 1);
    axis(2, 1);
    EXPECT_DOUBLE_EQ(model().sim.number(b7::tok::quadrant_lever_1), 0) << "back: closed";
    axis(1, 7);
    EXPECT_DOUBLE_EQ(model().controls.elevator, 1) << "beyond the travel: its end";
    button(0, true);
    EXPECT_DOUBLE_EQ(model().controls.brakes, 1);
    button(0, false);
    EXPECT_DOUBLE_EQ(model().controls.brakes, 0);
    // Dropping what the earlier inputs logged ties a gear event found below to button 1.
    viewer->panel()->bench.clear_log();
    button(1, true);
    bool gear = false;
    for (const bench::KeyEvent& e : viewer->panel()->bench.events())
        gear |= e.event == b7::evt::gear_up;
    EXPECT_TRUE(gear) << "the second button: the gear lever";
}

TEST_F(ViewControlsTest, BrakesWhileThePeriodIsHeldTrimOnKeypadSevenAndOne) {
    key(Key::Period);
    EXPECT_DOUBLE_EQ(model().controls.brakes, 1);
    key(Key::Period, Input::KeyUp);
    EXPECT_DOUBLE_EQ(model().controls.brakes, 0);
    // Both checks compare with this starting value: two presses must raise the trim above it, then
    // three the other way must undo them and go past it.
    const double trim = model().sim.number(b7::tok::elevator_trim);
    key(Key::Keypad1);
    key(Key::Keypad1);
    EXPECT_GT(model().sim.number(b7::tok::elevator_trim), trim) << "keypad 1: nose up";
    key(Key::Keypad7);
    key(Key::Keypad7);
    key(Key::Keypad7);
    EXPECT_LT(model().sim.number(b7::tok::elevator_trim), trim) << "keypad 7: nose down";
    // A crash, then F9: cold and dark on the deck again.
    model().aircraft.state().crashed = true;
    key(Key::F9);
    EXPECT_FALSE(model().aircraft.state().crashed);
    EXPECT_TRUE(model().aircraft.state().on_ground);
    // The controls overlay and the notes draw over the frame.
    key(Key::C);
    viewer->tick(0.1);
    const bench::Image& f = viewer->frame();
    // Two pixels of column 20, 100 and 20 rows above the bottom edge, are compared within one
    // frame, not with an earlier one.
    EXPECT_NE(f.at(20, f.h - 100), f.at(20, f.h - 20)) << "the overlay's box over the panel";
}

}  // namespace
