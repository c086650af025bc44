// Gear, flap, hook, wing-fold and tail-wheel levers through the bench.
#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using AirframeLeversTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;
using bench::Source;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::uint32_t kFlapToken = 328, kGearToken = 331, kHookToken = 869;
constexpr std::uint32_t kLeftFold = 866, kRightFold = 867;
constexpr std::uint32_t kFlapsIncr = 65758, kFlapsDecr = 65759;
// A toggle does not say which state is wanted, and two in a row cancel each other. That is why the
// tests below compare the exact number of events and not just whether one was sent.
constexpr std::uint32_t kHookToggle = 66391, kFoldToggle = 66390, kLockToggle = 66541;

// Element indexes in tree order.
constexpr std::size_t kGearLeverHandle = 1;
constexpr std::size_t kFlapsLeverHandle = 1;
constexpr std::size_t kLeversGear = 1, kLeversHook = 2, kLeversFlap = 3;
constexpr std::size_t kLeverIcon = 1;  // Tail_Hook_Lever, Tail_Wheel_Lock, Wing_Folding

// Gauge pixels inside the halves of the levers.
constexpr int kFlapUpperX = 30, kFlapUpperY = 60, kFlapLowerX = 30, kFlapLowerY = 180;

// Gives the first value of an element as it was last drawn, so a test must call frame() or
// redraw() after a change. For the icons this is the frame number; the flap slider moves by
// value[1], which its tests read themselves.
double shown(const bench::Placement* p, std::size_t element) { return p->shown(element).value[0]; }

// ---- Gear -------------------------------------------------------------------

struct GearCase {
    double reading;
    double gear_lever;  // Gear_Lever frame
    double levers;      // Gear_Hook_Flaps_Levers gear frame
};

class GearLevers : public BenchTest, public ::testing::WithParamInterface<GearCase> {};

// Gear_Lever is down from 16000 on, the three-lever gauge only above it.
TEST_P(GearLevers, FollowTheGearReadingEachWithItsOwnTest) {
    // Both gauges stand on one bench and read the same token, so a single reading shows where
    // their tests differ.
    const GearCase& c = GetParam();
    auto* lever = place("Gear_Lever");
    auto* levers = place("Gear_Hook_Flaps_Levers");
    bench.sim.set(kGearToken, c.reading);
    bench.frame(lever);
    bench.frame(levers);
    EXPECT_EQ(shown(lever, kGearLeverHandle), c.gear_lever) << "reading " << c.reading;
    EXPECT_EQ(shown(levers, kLeversGear), c.levers) << "reading " << c.reading;
    // The levers only follow the reading here; drawing them must not send the simulator a command.
    EXPECT_TRUE(bench.events().empty());
}

// Exactly 16000 tells the two tests apart: Gear_Lever shows down and the other gauge still up, and
// at 16001 they agree again. NaN shows up on both, as a comparison with it is false, while the
// infinities fall on the side of their sign.
INSTANTIATE_TEST_SUITE_P(Readings, GearLevers,
                         ::testing::Values(GearCase{0, 0, 0}, GearCase{15999.99, 0, 0},
                                           GearCase{16000, 1, 0}, GearCase{16001, 1, 1},
                                           GearCase{16383, 1, 1}, GearCase{-16383, 0, 0},
                                           GearCase{kNaN, 0, 0}, GearCase{kInf, 1, 1},
                                           GearCase{-kInf, 0, 0}));

TEST_F(AirframeLeversTest, FlapHalvesOfTheThreeLeversStandUnderTheFlapTooltip) {
    auto* p = place("Gear_Hook_Flaps_Levers");
    // The points are the first pixel of the upper half and a far corner of the lower one, so the
    // halves are found at their edges and not just in the middle.
    const bench::Hit upper = bench.hit_test(p, 0, 0, bench::Button::Left);
    const bench::Hit lower = bench.hit_test(p, 65, 239, bench::Button::Left);
    ASSERT_NE(upper.rect, nullptr);
    ASSERT_NE(lower.rect, nullptr);
    EXPECT_EQ(upper.help_id, 0xAB25u);
    EXPECT_EQ(lower.help_id, 0xAB25u);
    EXPECT_EQ(upper.cursor, 1);
    EXPECT_EQ(lower.cursor, 2);
    EXPECT_NE(b7test::packed(upper.rect->function), nullptr);
    // Each half must have a mouse function of its own, since one moves the flaps up and the other
    // down.
    EXPECT_NE(b7test::packed(upper.rect->function), b7test::packed(lower.rect->function));
    EXPECT_EQ(upper.rect->flags, b7::kMouseLeft);
}

// ---- Flaps_Lever ------------------------------------------------------------

struct FlapBandCase {
    double reading;
    double pixels;  // handle offset below its rest position
};

class FlapsLeverBands : public BenchTest, public ::testing::WithParamInterface<FlapBandCase> {};

// Each band has its own ratio, so the handle jumps at every band's upper end.
TEST_P(FlapsLeverBands, PlaceTheHandleOnTheSlotNotches) {
    auto* p = place("Flaps_Lever");
    bench.sim.set(kFlapToken, GetParam().reading);
    bench.frame(p);
    const bench::ElementState& handle = p->shown(kFlapsLeverHandle);
    // Has to stop the test on a mismatch, because the cast below is valid only for a slider.
    ASSERT_EQ(handle.kind, b7::kSlider);
    // The slider holds its offset in its own units. Multiplying by scale_y turns that into the
    // pixels the cases are written in.
    const double scale = reinterpret_cast<b7::Slider*>(handle.element)->scale_y;
    EXPECT_EQ(handle.value[0], 0.0) << "the handle never moves sideways";
    EXPECT_NEAR(handle.value[1] * scale, GetParam().pixels, 1e-6)
        << "reading " << GetParam().reading;
}

// The pairs on either side of a band's end show the jump. From 3277 to 3278 the handle goes back
// from 28.0 to 23.5 pixels, and from 6554 to 6555 back from 47.0 to 44.0. At 9831 it goes forward
// from 66.0 to 69.0, and at 13108 from 92.0 to 96.0. Negative readings use the ratio of the first
// band, so -3277 mirrors 3277.
INSTANTIATE_TEST_SUITE_P(
    Readings, FlapsLeverBands,
    ::testing::Values(FlapBandCase{0, 0}, FlapBandCase{3277, 28.00048828125},
                      FlapBandCase{3278, 23.506926978038223}, FlapBandCase{6554, 46.99951171875},
                      FlapBandCase{6555, 44.00573674592806}, FlapBandCase{9831, 65.99853515625},
                      FlapBandCase{9832, 69.00665236639838}, FlapBandCase{13108, 91.99951171875},
                      FlapBandCase{13109, 96.01318359375}, FlapBandCase{16383, 119.99267578125},
                      FlapBandCase{-3277, -28.00048828125}));

TEST_F(AirframeLeversTest, FlapsLeverPassesNonFiniteReadingsWithoutCrashing) {
    auto* p = place("Flaps_Lever");
    for (double v : {kNaN, kInf, -kInf}) {
        bench.sim.set(kFlapToken, v);
        bench.frame(p);
        const double y = p->shown(kFlapsLeverHandle).value[1];
        // NaN is not equal to itself, so it needs isnan; an infinity must come through with its
        // sign, which == checks.
        EXPECT_TRUE(std::isnan(v) ? std::isnan(y) : y == v) << "reading " << v << " shows " << y;
    }
}

// ---- Gear_Hook_Flaps_Levers: flap detents --------------------------------------

struct DetentCase {
    double before;  // a reading that sets a known detent first
    double reading;
    double step;  // the flap frame afterwards
};

class FlapDetents : public BenchTest, public ::testing::WithParamInterface<DetentCase> {};

// The gauge remembers its step between frames, so every case draws twice: once to put the step in
// a known detent and once with the reading under test.
TEST_P(FlapDetents, WindowsSetTheStepAndReadingsBetweenThemHoldIt) {
    const DetentCase& c = GetParam();
    auto* p = place("Gear_Hook_Flaps_Levers");
    bench.sim.set(kFlapToken, c.before);
    bench.frame(p);
    bench.sim.set(kFlapToken, c.reading);
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeversFlap), c.step) << "from " << c.before << " to " << c.reading;
    EXPECT_TRUE(bench.events().empty());
}

// A result that differs from the detent of `before` was set by a window; one that matches it was
// held or set to the same step. From 16383, a reading of 100 gives 0, so the window acted, while
// 100.5 leaves 5 standing. Infinity lies above 16300 and sets 5, minus infinity lies below 100 and
// sets 0, and NaN is in no window, so step 3 holds.
INSTANTIATE_TEST_SUITE_P(
    Readings, FlapDetents,
    ::testing::Values(
        // Detent 0: up to 100 (negative readings included).
        DetentCase{16383, 100, 0}, DetentCase{16383, -500, 0}, DetentCase{16383, 100.5, 5},
        // Detents 1 to 4: inclusive windows.
        DetentCase{0, 3249.9, 0}, DetentCase{0, 3250, 1}, DetentCase{0, 3300, 1},
        DetentCase{0, 3300.1, 0}, DetentCase{0, 6499.9, 0}, DetentCase{0, 6500, 2},
        DetentCase{0, 6600, 2}, DetentCase{16383, 6600.1, 5}, DetentCase{0, 9779.9, 0},
        DetentCase{0, 9780, 3}, DetentCase{0, 9880, 3}, DetentCase{16383, 9880.1, 5},
        DetentCase{0, 13049.9, 0}, DetentCase{0, 13050, 4}, DetentCase{0, 13150, 4},
        DetentCase{0, 13150.1, 0},
        // Detent 5: above 16300 only.
        DetentCase{0, 16300, 0}, DetentCase{0, 16300.1, 5}, DetentCase{3277, 16383, 5},
        // Between windows, and readings with no window, the step holds.
        DetentCase{6554, 5000, 2}, DetentCase{13108, 11000, 4}, DetentCase{9831, kNaN, 3},
        DetentCase{9831, kInf, 5}, DetentCase{9831, -kInf, 0}));

TEST_F(AirframeLeversTest, FlapLeverMovesOneDetentPerClickAndStopsAtTheEnds) {
    auto* p = place("Gear_Hook_Flaps_Levers");
    bench.sim.set(kFlapToken, 0);
    bench.frame(p);
    ASSERT_EQ(shown(p, kLeversFlap), 0.0);
    // With the reading inside a window, the next frame would set the step from it and hide what
    // the click did.
    bench.sim.set(kFlapToken, 5000);  // between windows: the frame shows the step
    bench.clear_log();

    // The click itself is accepted, as the rectangle is there; at the end of the travel its
    // function just sends nothing.
    EXPECT_TRUE(bench.click(p, kFlapUpperX, kFlapUpperY));
    bench.frame(p);
    EXPECT_TRUE(bench.events().empty()) << "the upper half at detent 0 sends nothing";
    EXPECT_EQ(shown(p, kLeversFlap), 0.0);

    // The reading stays at 5000 throughout, so the step can come only from the gauge's own count.
    // Each click must send one event and move one detent.
    for (int step = 1; step <= 5; ++step) {
        bench.clear_log();
        EXPECT_TRUE(bench.click(p, kFlapLowerX, kFlapLowerY));
        EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{kFlapsIncr, 0, Source::Module}}))
            << "to detent " << step;
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeversFlap), step);
    }
    bench.clear_log();
    // The count must stop at 5. A sixth step would leave the lever out of line with flaps that are
    // already full down.
    EXPECT_TRUE(bench.click(p, kFlapLowerX, kFlapLowerY));
    bench.frame(p);
    EXPECT_TRUE(bench.events().empty()) << "the lower half at detent 5 sends nothing";
    EXPECT_EQ(shown(p, kLeversFlap), 5.0);

    EXPECT_TRUE(bench.click(p, kFlapUpperX, kFlapUpperY));
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{kFlapsDecr, 0, Source::Module}}));
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeversFlap), 4.0);
}

TEST_F(AirframeLeversTest, FlapStepFromAClickYieldsToAReadingStillInItsWindow) {
    auto* p = place("Gear_Hook_Flaps_Levers");
    bench.sim.set(kFlapToken, 0);
    bench.frame(p);
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, kFlapLowerX, kFlapLowerY));
    EXPECT_EQ(sent(), (Events{{kFlapsIncr, 0}}));
    // A redraw alone is enough for the reading to win back the step. The lever follows the click
    // for good only when the flaps leave the old window and reach the next, as 3277 does below.
    bench.redraw(p);
    EXPECT_EQ(shown(p, kLeversFlap), 0.0) << "the reading is still in detent 0's window";
    bench.sim.set(kFlapToken, 3277);
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeversFlap), 1.0);
}

// ---- Hooks ------------------------------------------------------------------

TEST_F(AirframeLeversTest, HookIconOfTheThreeLeversIsDownFromPointTwo) {
    auto* p = place("Gear_Hook_Flaps_Levers");
    const std::pair<double, double> cases[] = {{0.0, 0},  {0.1999, 0}, {0.2, 1},  {1.0, 1},
                                               {kNaN, 0}, {kInf, 1},   {-kInf, 0}};
    // This icon has a single threshold with 0.2 included and keeps no state, so the order of these
    // readings does not matter, unlike those of the Tail_Hook_Lever below.
    for (auto [reading, frame] : cases) {
        bench.sim.set(kHookToken, reading);
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeversHook), frame) << "reading " << reading;
    }
}

TEST_F(AirframeLeversTest, TailHookLeverChangesOnlyBeyondItsHysteresis) {
    auto* p = place("Tail_Hook_Lever");
    bench.sim.set(kHookToken, 0.5);
    // A reading of 0.5 lies between the thresholds and decides nothing, so the click puts the
    // lever in a known position first.
    EXPECT_TRUE(bench.click(p, 20, 30));  // upper half: lever up
    // The order matters, as each step starts from the one before. The lever goes down only above
    // 0.7 and up only below 0.3, so 0.5 shows 0 on the way down and 1 on the way back. NaN passes
    // neither test and keeps whatever was there: 0 the first time and 1 after infinity.
    const std::pair<double, double> steps[] = {{0.5, 0},  {0.7, 0},    {0.7001, 1}, {0.5, 1},
                                               {0.3, 1},  {0.2999, 0}, {0.69, 0},   {kNaN, 0},
                                               {kInf, 1}, {kNaN, 1},   {-kInf, 0}};
    for (auto [reading, frame] : steps) {
        bench.sim.set(kHookToken, reading);
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeverIcon), frame) << "reading " << reading;
    }
}

TEST_F(AirframeLeversTest, TailHookLeverHalvesToggleTheHookAndSetTheLever) {
    auto* p = place("Tail_Hook_Lever");
    bench.sim.set(kHookToken, 0.5);  // mid-travel: the reading moves nothing
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 12, 60));  // lower half
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 1.0);
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{kHookToggle, 0, Source::Module}}));

    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 43, 59, 2));  // upper half, held over two frames
    // The press sends one event and each of the two held frames repeats it, which makes three.
    EXPECT_EQ(sent(), (Events(3, {kHookToggle, 0})));
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);

    bench.clear_log();
    // This lever sends its toggle even when it already stands where the click would put it. The
    // tail-wheel and wing levers below check their state first.
    EXPECT_TRUE(bench.click(p, 20, 10));  // upper half while the lever is already up
    EXPECT_EQ(sent(), (Events{{kHookToggle, 0}}));
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);

    bench.clear_log();
    // The mouse area starts at x = 12, which the click at (12, 60) above still hit, and ends
    // before y = 120. Outside it the click is not taken at all, so the result is false.
    EXPECT_FALSE(bench.click(p, 11, 30));
    EXPECT_FALSE(bench.click(p, 20, 120));
    EXPECT_TRUE(bench.events().empty());
}

// ---- Tail_Wheel_Lock ----------------------------------------------------------

class TailWheelLock : public BenchTest {
protected:
    // The simulator's lock, as read in units "bool" with index 0.
    void set_lock(double v) { bench.sim.set_aircraft_var(119, bench.sim.units_code("bool"), 0, v); }
};

TEST_F(TailWheelLock, LooksUpItsUnitsAtConnectAndReadsTheLockAtEveryUpdate) {
    // Set before the gauge is placed, so that a lock read at install would find a value there and
    // show up in the log.
    set_lock(1.0);
    // The test's own units_code() calls go straight to the simulator model. They must stay out of
    // the log, or the single lookup expected below could not be told from them.
    const std::uint32_t units = bench.sim.units_code("bool");
    auto* p = place("Tail_Wheel_Lock");
    int lookups = 0, reads = 0;
    for (const bench::LogEntry& e : bench.log()) {
        lookups += e.kind == bench::LogEntry::UnitsLookup;
        reads += e.kind == bench::LogEntry::AircraftVar;
    }
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(reads, 0) << "install and window-connect read no lock";
    ASSERT_FALSE(bench.log().empty());
    // The lookup must be the last entry, so nothing else is asked of the simulator between
    // connecting and the first update.
    EXPECT_EQ(bench.log().back().kind, bench::LogEntry::UnitsLookup);
    EXPECT_EQ(bench.log().back().text, "bool");

    bench.clear_log();
    bench.frames(p, 3);
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> read;
    for (const bench::LogEntry& e : bench.log()) {
        EXPECT_NE(e.kind, bench::LogEntry::UnitsLookup) << "units looked up at an update";
        if (e.kind == bench::LogEntry::AircraftVar) read.emplace_back(e.a, e.b, e.c);
    }
    // Three frames give exactly three reads, each of variable 119 with the units code found at
    // connect and index 0.
    EXPECT_EQ(read, (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>(
                        3, {119, units, 0})));
    EXPECT_EQ(shown(p, kLeverIcon), 1.0);
    set_lock(0.0);
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);
}

TEST_F(TailWheelLock, AClickLastsUntilTheNextUpdateNotification) {
    set_lock(1.0);
    auto* p = place("Tail_Wheel_Lock");
    bench.frame(p);
    bench.clear_log();

    EXPECT_TRUE(bench.click(p, 20, 40));  // upper half: unlock
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{kLockToggle, 0, Source::Module}}));
    // A redraw brings no update, so the gauge shows its own copy of the lock, which the click has
    // changed. The second click finds that copy already unlocked and sends nothing.
    bench.redraw(p);
    EXPECT_EQ(shown(p, kLeverIcon), 0.0) << "the click shows at once";
    EXPECT_TRUE(bench.click(p, 20, 40));
    EXPECT_EQ(bench.events().size(), 1u) << "a second unlock before the update sends nothing";

    // The update reads the lock again and overwrites the copy. The simulator has not moved, so the
    // lever goes back to 1.
    bench.frame(p);  // the simulator still reads 1
    EXPECT_EQ(shown(p, kLeverIcon), 1.0);
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 20, 80));  // lower half at 1: nothing
    EXPECT_TRUE(bench.events().empty());
    EXPECT_TRUE(bench.hold(p, 39, 10, 2));  // held: the update between lets it act again
    // Every update in the hold sets the copy back to 1, so each repeat finds a locked wheel and
    // sends again: the press and two frames make three events.
    EXPECT_EQ(sent(), (Events(3, {kLockToggle, 0})));
}

TEST_F(TailWheelLock, ValuesBetweenTheEndsOrNotFiniteClickNothingAndShowAFrame) {
    auto* p = place("Tail_Wheel_Lock");
    // The frame is limited to 0 to 1, but the clicks look at the value itself: 2.0 shows the same
    // frame as 1.0, yet the unlock click does nothing. 0.5 stays as it is, and NaN shows 0.
    const std::pair<double, double> cases[] = {{0.5, 0.5},  {2.0, 1.0},  {-1.0, 0.0},
                                               {kNaN, 0.0}, {kInf, 1.0}, {-kInf, 0.0}};
    for (auto [lock, frame] : cases) {
        set_lock(lock);
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeverIcon), frame) << "lock " << lock;
        bench.clear_log();
        EXPECT_TRUE(bench.click(p, 20, 40));
        EXPECT_TRUE(bench.click(p, 20, 120));
        EXPECT_TRUE(bench.events().empty()) << "lock " << lock;
    }
    // After all the readings that blocked the clicks, a plain 0 must make the lever work again.
    set_lock(0.0);
    bench.frame(p);
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, 0, 80));  // lower half: lock
    EXPECT_EQ(sent(), (Events{{kLockToggle, 0}}));
    bench.redraw(p);
    EXPECT_EQ(shown(p, kLeverIcon), 1.0);
}

// ---- Wing_Folding -----------------------------------------------------------

class WingFolding : public BenchTest {
protected:
    // Sets the two wings apart from each other, because the lever calls them folded only when both
    // are.
    void set_wings(double left, double right) {
        bench.sim.set(kLeftFold, left);
        bench.sim.set(kRightFold, right);
    }
    // Gauge pixels in the lever's halves.
    static constexpr int kX = 35, kFoldY = 20, kSpreadY = 70;
};

struct InstallCase {
    double left, right;
    double frame;       // first update with the same readings
    // The frame alone does not tell what the lever took over at install, so the test finds out by
    // clicking.
    bool asks_to_fold;  // the upper half sends: the lever took over "spread"
};

class WingFoldInstall : public WingFolding, public ::testing::WithParamInterface<InstallCase> {};

// At install the wings count as folded from 0.95 on; during the flight only
// from 0.98 on, and as spread up to 0.02.
TEST_P(WingFoldInstall, TakesOverTheSimulatorsStateWithWiderThresholds) {
    const InstallCase& c = GetParam();
    set_wings(c.left, c.right);
    // The readings must be in place before this line, as the lever takes its state from them when
    // the gauge is installed.
    auto* p = place("Wing_Folding");
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), c.frame) << c.left << ", " << c.right;
    bench.clear_log();
    // The fold click has to come first. It sends only if the lever thinks the wings are spread,
    // and after it the lever asks for folded either way, so the spread click that follows must
    // always send.
    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    EXPECT_TRUE(bench.click(p, kX, kSpreadY));
    // Spread: the fold click sends and so does the spread click after it.
    // Folded: the fold click sends nothing, the spread click sends.
    const Events both{{kFoldToggle, 0}, {kFoldToggle, 0}};
    const Events spread_only{{kFoldToggle, 0}};
    EXPECT_EQ(sent(), c.asks_to_fold ? both : spread_only) << c.left << ", " << c.right;
}

// 0.95 and 0.97 lie between the two thresholds: the lever takes the wings as folded, so a fold
// click sends nothing, yet the frame shows 0 because the update wants 0.98. At 0.94 and 0.99 one
// wing is short of 0.95, and that is enough to count as spread.
INSTANTIATE_TEST_SUITE_P(
    Readings, WingFoldInstall,
    ::testing::Values(InstallCase{0.0, 0.0, 0, true}, InstallCase{0.05, 0.05, 0, true},
                      InstallCase{0.5, 0.5, 0, true}, InstallCase{0.94, 0.99, 0, true},
                      InstallCase{0.95, 0.95, 0, false}, InstallCase{0.97, 0.99, 0, false},
                      InstallCase{0.98, 0.98, 1, false}, InstallCase{1.0, 1.0, 1, false},
                      InstallCase{kNaN, kNaN, 0, true}, InstallCase{kInf, kInf, 1, false}));

TEST_F(WingFolding, ShowsTheStateAskedForWhileTheWingsMove) {
    set_wings(0.0, 0.0);
    auto* p = place("Wing_Folding");
    bench.frame(p);
    bench.clear_log();

    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    EXPECT_EQ(bench.events(), (std::vector<bench::KeyEvent>{{kFoldToggle, 0, Source::Module}}));
    // The wings must have left their rest position before the next frame, or the update would drop
    // the request. In mid-travel the lever shows what was asked for, here folded.
    set_wings(0.3, 0.25);
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 1.0);
    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    EXPECT_EQ(bench.events().size(), 1u) << "a second fold click sends nothing";

    // The lever compares with the state asked for and not with the wings, so a spread click acts
    // at once although they are only about a quarter folded.
    EXPECT_TRUE(bench.click(p, kX, kSpreadY));  // reversed during the movement
    EXPECT_EQ(sent(), (Events{{kFoldToggle, 0}, {kFoldToggle, 0}}));
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);

    bench.clear_log();
    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    // With a request standing, the icon stays at 1 on both sides of 0.98. Without one, as in the
    // next test, the same middle readings show 0.
    const std::pair<double, double> travel[] = {{0.5, 1}, {0.979, 1}, {0.98, 1}, {1.0, 1}};
    for (auto [fold, frame] : travel) {
        set_wings(fold, fold);
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeverIcon), frame) << "wings at " << fold;
    }
    // One event for the click and none for the travel: reaching the end must not send a second
    // toggle, which would unfold the wings again.
    EXPECT_EQ(sent(), (Events{{kFoldToggle, 0}}));
}

TEST_F(WingFolding, WingsMovedElsewhereShowSpreadUntilBothAreFolded) {
    set_wings(1.0, 1.0);
    auto* p = place("Wing_Folding");
    // No click comes before these readings, so the lever has no request to show and goes by the
    // wings alone. Dropping from 1.0 to 0.97 is enough to show spread, and it takes 0.98 to show
    // folded again.
    const std::pair<double, double> travel[] = {{1.0, 1},  {0.97, 0}, {0.5, 0}, {0.021, 0},
                                                {0.02, 0}, {0.5, 0},  {0.98, 1}};
    for (auto [fold, frame] : travel) {
        set_wings(fold, fold);
        bench.frame(p);
        EXPECT_EQ(shown(p, kLeverIcon), frame) << "wings at " << fold;
    }
    // One wing at 0.99 is past the threshold, but the other at 0.5 keeps the icon at spread.
    set_wings(0.99, 0.5);  // one wing short of the end
    bench.frame(p);
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);
    EXPECT_TRUE(bench.events().empty());
}

TEST_F(WingFolding, AClickTheWingsHaveNotAnsweredByTheNextUpdateIsDropped) {
    set_wings(0.0, 0.0);
    auto* p = place("Wing_Folding");
    bench.clear_log();
    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    // The wings still stand at 0 when the update comes, so the lever gives up the request and goes
    // back to spread. That is why the second fold click below sends again instead of being held
    // back as a repeat.
    bench.frame(p);  // still at rest, spread
    EXPECT_EQ(shown(p, kLeverIcon), 0.0);
    EXPECT_TRUE(bench.click(p, kX, kFoldY));
    EXPECT_EQ(sent(), (Events{{kFoldToggle, 0}, {kFoldToggle, 0}}));
    // x = 70 and y = 98 are the first values tried past the right and lower edges; clicks there
    // are not taken and return false.
    EXPECT_FALSE(bench.click(p, 70, kFoldY));
    EXPECT_FALSE(bench.click(p, kX, 98));
}

}  // namespace
