// The electrical and ignition switches through the bench.
#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using ElectricalSwitchesTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kIcon = 1;  // every switch: root image, then its icon

// Master switch rectangles: top third position 2, middle 0, bottom 1.
constexpr int kTop = 8, kMiddle = 24, kBottom = 40;

// The simulator's side of the two master circuits: each event toggles one.
class MasterSwitch : public BenchTest {
protected:
    // Plays the simulator's part: 66241 flips token 759 and 66242 flips token 761. A reading above
    // 0 becomes 0; anything else, including a negative or NaN reading, becomes 1, because the
    // comparison with 0 is false for those too.
    MasterSwitch() {
        bench.on_event = [this](std::uint32_t event, std::uint32_t) {
            if (event == 66241) bench.sim.set(759, bench.sim.number(759) > 0 ? 0 : 1);
            if (event == 66242) bench.sim.set(761, bench.sim.number(761) > 0 ? 0 : 1);
        };
    }
    // The tokens have to be set before the gauge is placed, because the switch derives its
    // starting position from them at install. Clearing the log afterwards means that sent()
    // reports just what later clicks and updates cause.
    bench::Placement* install(double a, double b) {
        bench.sim.set(759, a);
        bench.sim.set(761, b);
        bench::Placement* p = place("Master_Switch");
        bench.clear_log();
        return p;
    }
    // Runs one update and then reads the icon's frame, so calling it has side effects: the update
    // is where the switch sends its toggles. Some tests call it for that alone and ignore the
    // result.
    double frame_of(bench::Placement* p) {
        bench.frame(p);
        return p->shown(kIcon).value[0];
    }
};

// The starting position follows from the readings: b above 0 gives 2, otherwise a above 0 gives 1,
// otherwise 0. With a = 0 and b = 1 that is position 2, which wants both circuits on, so the first
// update has to toggle circuit a with 66241.
struct InstallCase {
    double a, b;
    double frame;  // position taken over at install
    Events first_update;
};

class MasterSwitchInstall : public MasterSwitch,
                            public ::testing::WithParamInterface<InstallCase> {};

// The order matters here: frame_of() runs the first update, and sent() then holds what that update
// sent. The position itself stays as taken over; it is the circuits that are brought into line
// with it.
TEST_P(MasterSwitchInstall, TakesOverTheCircuitsAndSquaresThemAtTheFirstUpdate) {
    const InstallCase& c = GetParam();
    bench::Placement* p = install(c.a, c.b);
    EXPECT_EQ(frame_of(p), c.frame) << "circuits " << c.a << ", " << c.b;
    EXPECT_EQ(sent(), c.first_update) << "circuits " << c.a << ", " << c.b;
    EXPECT_EQ(p->shown(kIcon).bitmap, 3070);
    bench.clear_log();
    frame_of(p);
    // A second update is checked for plain readings alone; a NaN in b is excluded by the
    // comparison with 0. For 0 and 1 the first update has turned 759 on through the handler, so
    // the second finds both circuits as position 2 wants them.
    if (!std::isnan(c.a) && c.a >= 0 && c.b >= 0) {
        EXPECT_TRUE(sent().empty()) << "the circuits agree after one round of toggles";
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, MasterSwitchInstall,
                         ::testing::Values(InstallCase{0, 0, 0, {}}, InstallCase{1, 0, 1, {}},
                                           InstallCase{0, 1, 2, {{66241, 0}}},
                                           InstallCase{1, 1, 2, {}}, InstallCase{0.25, 0, 1, {}},
                                           // Negative or NaN readings are neither on nor off.
                                           InstallCase{-1, 0, 0, {}}, InstallCase{-1, 1, 2, {}},
                                           InstallCase{kNaN, 1, 2, {}}, InstallCase{1, -1, 1, {}}));

// Separates the two halves of the switch: the click changes the held position, and the following
// update compares the circuits with it. From 1, 1 the middle position needs both off, so both
// toggles go out, 66241 before 66242.
TEST_F(MasterSwitch, MiddleThirdTurnsBothCircuitsOffAtTheNextUpdate) {
    bench::Placement* p = install(1, 1);
    ASSERT_EQ(frame_of(p), 2.0);
    EXPECT_TRUE(bench.click(p, 10, kMiddle));
    EXPECT_TRUE(sent().empty()) << "the mouse function sends nothing itself";
    EXPECT_EQ(frame_of(p), 0.0);
    EXPECT_EQ(sent(), (Events{{66241, 0}, {66242, 0}}));
    // The handler has set both tokens to 0 by now, so neither the repeated click nor the update
    // after it has a difference left to correct.
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 10, kMiddle));
    EXPECT_EQ(frame_of(p), 0.0);
    EXPECT_TRUE(sent().empty()) << "clicking the same position again does nothing";
}

// Checks the top and bottom positions; the middle one is covered by the second click of the test
// above.
TEST_F(MasterSwitch, ClickingTheHeldPositionHasNoEffect) {
    bench::Placement* p = install(1, 1);
    frame_of(p);
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 10, kTop));
    EXPECT_EQ(frame_of(p), 2.0);
    EXPECT_TRUE(sent().empty());
    // Places a second switch, which starts in position 1 from the readings 1, 0. The first is not
    // updated again, so its held position 2 cannot toggle 761 behind the new one's back.
    p = install(1, 0);
    EXPECT_TRUE(bench.click(p, 10, kBottom));
    EXPECT_EQ(frame_of(p), 1.0);
    EXPECT_TRUE(sent().empty());
}

// Walks all nine pairs, including a position onto itself, and checks the simulator's tokens as
// well as the icon. Going from 2 to 1, for example, must switch 761 off and leave 759 on.
TEST_F(MasterSwitch, EveryPositionIsReachedFromEveryOther) {
    bench::Placement* p = install(0, 0);
    // Indexed by position, not by height: 0 is the middle third, 1 the bottom and 2 the top. The
    // rows of circuits use the same index.
    const int y_of[] = {kMiddle, kBottom, kTop};
    const double circuits[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to) {
            bench.click(p, 10, y_of[from]);
            // This update settles the circuits for the starting position. Without it the second
            // click would replace the first before any toggle went out, and the pair would not be
            // tested.
            frame_of(p);
            bench.click(p, 10, y_of[to]);
            EXPECT_EQ(frame_of(p), to) << from << " -> " << to;
            EXPECT_EQ(bench.sim.number(759), circuits[to][0]) << from << " -> " << to;
            EXPECT_EQ(bench.sim.number(761), circuits[to][1]) << from << " -> " << to;
        }
}

// After install the position no longer follows the readings. When 761 drops to 0 under position 2,
// the next update sends 66242 and the handler turns the circuit on again.
TEST_F(MasterSwitch, PutsBackACircuitTheSimulatorTurnedOff) {
    bench::Placement* p = install(1, 1);
    frame_of(p);
    bench.sim.set(761, 0);
    bench.clear_log();
    EXPECT_EQ(frame_of(p), 2.0);
    EXPECT_EQ(sent(), (Events{{66242, 0}}));
    // Without a simulator that answers, the toggle goes out at every update.
    bench.on_event = nullptr;
    // 761 is back at 1 from the step above, so 759 is the one circuit that differs. With no
    // handler to change it, three updates send 66241 three times.
    bench.sim.set(759, 0);
    bench.clear_log();
    bench.frames(p, 3);
    EXPECT_EQ(sent(), (Events(3, {66241, 0})));
}

TEST_F(MasterSwitch, RectanglesAndTooltip) {
    bench::Placement* p = install(0, 0);
    // First and last row of each third: 0 to 15, 16 to 31 and 32 to 47. Column 19 is the last one
    // inside, which the misses at x 20 and y 48 below confirm.
    for (int y : {0, 15, 16, 31, 32, 47}) {
        bench::Hit h = bench.hit_test(p, 19, y, bench::Button::Left);
        EXPECT_NE(h.rect, nullptr) << "y " << y;
        EXPECT_EQ(h.cursor, 5) << "y " << y;
        EXPECT_EQ(h.help_id, 0xAB4Bu);
    }
    EXPECT_EQ(bench.hit_test(p, 20, 10, bench::Button::Left).rect, nullptr);
    EXPECT_EQ(bench.hit_test(p, 5, 48, bench::Button::Left).rect, nullptr);
    EXPECT_FALSE(bench.click(p, 10, 10, bench::Button::Right));
    // No repeat while held: one position change, one toggle round.
    bench.hold(p, 10, kTop, 3);
    // The press moves the switch from position 0 to 2, so the first update sends both toggles. The
    // handler then makes the circuits agree, and the remaining updates of the hold add nothing.
    EXPECT_EQ(sent(), (Events{{66241, 0}, {66242, 0}}));
}

// ---- Nav, panel lights and pitot heat ---------------------------------------------

struct ToggleCase {
    const char* gauge;
    std::uint32_t token, event, help;
};

class ToggleSwitch : public BenchTest, public ::testing::WithParamInterface<ToggleCase> {};

// Unlike the master switch, these hold no position of their own: the icon shows the token's value,
// and a click sends the event at once without comparing anything.
TEST_P(ToggleSwitch, SendsItsEventAtEveryClickAndShowsTheToken) {
    const ToggleCase& c = GetParam();
    bench::Placement* p = place(c.gauge);
    for (double v : {0.0, 1.0}) {
        bench.sim.set(c.token, v);
        bench.frame(p);
        EXPECT_EQ(p->shown(kIcon).value[0], v) << c.gauge;
        EXPECT_EQ(p->shown(kIcon).bitmap, 2490);
    }
    bench.clear_log();
    // The simulator's value does not change: the event still goes out.
    EXPECT_TRUE(bench.click(p, 5, 7));
    // Together with the click before it, this marks opposite corners of the clickable box, x 5 to
    // 44 and y 7 to 56. The four misses further down lie one pixel outside each side.
    EXPECT_TRUE(bench.click(p, 44, 56));
    // Source::Module means that the gauge's own mouse function sent the event, as opposed to the
    // host acting on the rectangle.
    EXPECT_EQ(bench.events(),
              (std::vector<bench::KeyEvent>(2, {c.event, 0, bench::Source::Module})));
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 25, 30, 4));
    EXPECT_EQ(sent(), (Events{{c.event, 0}})) << "no repeat while held";
    bench.clear_log();
    for (auto [x, y] : {std::pair{4, 30}, {45, 30}, {25, 6}, {25, 57}})
        EXPECT_FALSE(bench.click(p, x, y)) << x << "," << y;
    EXPECT_FALSE(bench.click(p, 25, 30, bench::Button::Right));
    EXPECT_TRUE(bench.events().empty());
    // The tooltip covers more than the clickable box: the point 1, 1 has the help id although a
    // click needs x of at least 5 and y of at least 7.
    EXPECT_EQ(bench.hit_test(p, 1, 1, bench::Button::Left).help_id, c.help);
    EXPECT_EQ(bench.hit_test(p, 25, 30, bench::Button::Left).cursor, 5);
}

INSTANTIATE_TEST_SUITE_P(Switches, ToggleSwitch,
                         ::testing::Values(ToggleCase{"Nav_Lights_Switch", 619, 66379, 0xAB3F},
                                           ToggleCase{"Panel_Lights_Switch", 10, 65750, 0xAB40},
                                           ToggleCase{"Pitot_Heat_Switch", 13, 65858, 0xAB57}));

// ---- NAV/GPS, magnetos, starter ---------------------------------------------------

TEST_F(ElectricalSwitchesTest, MagnetosFrameCombinesTwoTokens) {
    // The frame is 2 * token 399 + token 400, so 399 on alone gives 2 and 400 on alone gives 1.
    // Swapping the two tokens would show in the middle two cases.
    bench::Placement* p = place("Magnetos_Switch");
    struct {
        double t399, t400, frame;
    } const cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}};
    for (const auto& c : cases) {
        bench.sim.set(399, c.t399);
        bench.sim.set(400, c.t400);
        bench.frame(p);
        EXPECT_EQ(p->shown(kIcon).value[0], c.frame) << "399=" << c.t399 << " 400=" << c.t400;
        EXPECT_EQ(p->shown(kIcon).bitmap, 3280);
    }
}

// The last field counts the press plus one event per frame of a three-frame hold where the
// rectangle repeats, 1 + 3 = 4, and the press alone, 1, where it does not.
struct HeldCase {
    const char* gauge;
    int x, y;
    std::uint32_t event;
    std::int32_t cursor;
    std::size_t events_after_3_frames;  // 4 when the host repeats it
};

class HostEventSwitch : public BenchTest, public ::testing::WithParamInterface<HeldCase> {};

// These rectangles carry an event that the host sends itself, hence Source::HostRect. The hold is
// used instead of a click so that one run shows both the event and whether it repeats.
TEST_P(HostEventSwitch, HostSendsTheRectangleEvent) {
    const HeldCase& c = GetParam();
    bench::Placement* p = place(c.gauge);
    bench.clear_log();
    EXPECT_EQ(bench.hit_test(p, c.x, c.y, bench::Button::Left).cursor, c.cursor);
    EXPECT_TRUE(bench.hold(p, c.x, c.y, 3));
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>(c.events_after_3_frames,
                                                            {c.event, 0, bench::Source::HostRect})))
        << c.gauge << " at " << c.x << "," << c.y;
}

// The magneto points straddle the boundary between its two halves: x 30 still sends 65635 and x 31
// already sends 65634. The other points are far corners, so a rectangle that shrank would miss
// them.
INSTANTIATE_TEST_SUITE_P(Controls, HostEventSwitch,
                         ::testing::Values(HeldCase{"Magnetos_Switch", 0, 0, 65635, 1, 4},
                                           HeldCase{"Magnetos_Switch", 30, 61, 65635, 1, 4},
                                           HeldCase{"Magnetos_Switch", 31, 0, 65634, 2, 4},
                                           HeldCase{"Magnetos_Switch", 61, 61, 65634, 2, 4},
                                           HeldCase{"Starter", 0, 0, 66300, 5, 4},
                                           HeldCase{"Starter", 39, 51, 66300, 5, 4},
                                           HeldCase{"NAV_GPS_Switch", 0, 0, 66375, 5, 1},
                                           HeldCase{"NAV_GPS_Switch", 29, 53, 66375, 5, 1}));

TEST_F(ElectricalSwitchesTest, StarterAndNavGpsIconsFollowTheirTokens) {
    bench::Placement* starter = place("Starter");
    bench::Placement* nav_gps = place("NAV_GPS_Switch");
    for (double v : {1.0, 0.0}) {
        bench.sim.set(401, v);
        bench.sim.set(848, v);
        bench.frame(starter);
        bench.frame(nav_gps);
        EXPECT_EQ(starter->shown(kIcon).value[0], v);
        EXPECT_EQ(nav_gps->shown(kIcon).value[0], v);
    }
    // Each x is one pixel past the right edge used in the cases above: 39, 29 and 61 are the last
    // columns that still hit.
    EXPECT_FALSE(bench.click(starter, 40, 10));
    EXPECT_FALSE(bench.click(nav_gps, 30, 10));
    EXPECT_FALSE(bench.click(place("Magnetos_Switch"), 62, 10));
}

}  // namespace
