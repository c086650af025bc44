// The clock and its stopwatch through the bench.
//
// The stopwatch is one module-wide state shared by every Timer and kept for
// the life of the library; the fixture brings it to the clock view, reset,
// by what the gauge shows, before every test.
#include <cstdint>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;
using b7test::Events;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::uint32_t kTimeOfDay = 557, kRunningTime = 604;
constexpr std::uint32_t kHoursSet = 66044, kMinutesSet = 66045;

// Element indexes in tree order.
constexpr std::size_t kHourHand = 1, kMinuteHand = 2, kSecondsHand = 3;

// Points on the gauge: the knob halves and the push button.
constexpr int kBackX = 258, kForwardX = 280, kKnobY = 270;
constexpr int kButtonX = 30, kButtonY = 265;

class TimerTest : public BenchTest {
protected:
    void SetUp() override {
        timer = place("Timer");
        ASSERT_NE(timer, nullptr);
        b7test::reset_stopwatch(bench, timer);
        bench.clear_log();
    }

    // What the hands show at a frame that does not move the clock; all
    // three hands show the same value.
    double hands(bench::Placement* p = nullptr) {
        if (!p) p = timer;
        const std::optional<double> step = bench.time_step;
        bench.time_step.reset();
        bench.frame(p);
        bench.time_step = step;
        EXPECT_EQ(p->shown(kHourHand).value[0], p->shown(kSecondsHand).value[0]);
        EXPECT_EQ(p->shown(kMinuteHand).value[0], p->shown(kSecondsHand).value[0]);
        return p->shown(kSecondsHand).value[0];
    }

    void button(bench::Button b) { EXPECT_TRUE(bench.click(timer, kButtonX, kButtonY, b)); }

    bench::Placement* timer = nullptr;
};

TEST_F(TimerTest, ClockViewShowsTheTimeOfDayOnAllThreeHands) {
    bench.sim.set(kTimeOfDay, 45296.5);
    EXPECT_EQ(hands(), 45296.5);
    auto* hour = reinterpret_cast<b7::Needle*>(timer->elements()[kHourHand]);
    auto* minute = reinterpret_cast<b7::Needle*>(timer->elements()[kMinuteHand]);
    auto* seconds = reinterpret_cast<b7::Needle*>(timer->elements()[kSecondsHand]);
    // Each table sets half a turn: 12, 1 and 1/60 hours.
    EXPECT_EQ(hour->table[1].value * 2, 43200.0);
    EXPECT_EQ(minute->table[1].value * 2, 3600.0);
    EXPECT_EQ(seconds->table[1].value * 2, 60.0);
}

struct SetCase {
    double time_of_day;
    int x;
    bench::Button b;
    std::uint32_t hour, minute;
};
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << "time of day " << c.time_of_day << (c.x == kBackX ? ", back" : ", forward")
        << (c.b == bench::Button::Left ? ", left" : ", right");
}

class ClockSetting : public TimerTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ClockSetting, SendsTheHourThenTheMinute) {
    const SetCase& c = GetParam();
    bench.sim.set(kTimeOfDay, c.time_of_day);
    bench.clear_log();
    EXPECT_TRUE(bench.click(timer, c.x, kKnobY, c.b));
    EXPECT_EQ(sent(), (Events{{kHoursSet, c.hour}, {kMinutesSet, c.minute}}))
        << "time of day " << c.time_of_day << (c.x == kBackX ? ", set back" : ", set forward")
        << (c.b == bench::Button::Left ? " one minute" : " five minutes");
}

// Expected hour and minute for a reading that truncates to t, moved by d.
constexpr SetCase wrapped(double reading, std::int64_t t, int x, bench::Button b, int d) {
    std::int64_t s = ((t + d) % 86400 + 86400) % 86400;
    return SetCase{reading, x, b, static_cast<std::uint32_t>(s / 3600),
                   static_cast<std::uint32_t>(s / 60 % 60)};
}

constexpr auto L = bench::Button::Left;
constexpr auto R = bench::Button::Right;

INSTANTIATE_TEST_SUITE_P(
    Times, ClockSetting,
    ::testing::Values(
        SetCase{86370, kForwardX, L, 0, 0},      // 23:59:30 + 1 min, past midnight
        SetCase{86370, kForwardX, R, 0, 4},      // + 5 min
        SetCase{86370, kBackX, L, 23, 58},       //
        SetCase{130, kBackX, R, 23, 57},         // 00:02:10 - 5 min, back past midnight
        SetCase{130, kBackX, L, 0, 1},           //
        SetCase{130, kForwardX, R, 0, 7},        //
        SetCase{3599.9, kForwardX, L, 1, 0},     // counts as 3599
        SetCase{3599.9, kBackX, L, 0, 58},       //
        SetCase{0, kBackX, L, 23, 59},           //
        SetCase{86399, kForwardX, L, 0, 0},      //
        SetCase{86400, kForwardX, L, 0, 1},      // midnight at the end of the day
        SetCase{45296.5, kForwardX, R, 12, 39},  // 12:34:56
        // Truncation saturates and the sum cannot overflow.
        SetCase{kNaN, kForwardX, L, 0, 1}, wrapped(kInf, INT32_MAX, kForwardX, R, 300),
        wrapped(1e15, INT32_MAX, kForwardX, L, 60), wrapped(-kInf, INT32_MIN, kBackX, R, -300),
        wrapped(-1e15, INT32_MIN, kForwardX, L, 60), wrapped(-200000, -200000, kBackX, L, -60)));

TEST_F(TimerTest, KnobHeldReadsTheTimeOfDayAfreshEachRepeat) {
    bench.on_event = [&](std::uint32_t event, std::uint32_t value) {
        // The simulator sets the hour or the minute and keeps the seconds.
        const double t = bench.sim.number(kTimeOfDay);
        const double h = static_cast<int>(t / 3600), m = static_cast<int>(t / 60) % 60;
        const double s = t - h * 3600 - m * 60;
        if (event == kHoursSet) bench.sim.set(kTimeOfDay, value * 3600 + m * 60 + s);
        if (event == kMinutesSet) bench.sim.set(kTimeOfDay, h * 3600 + value * 60 + s);
    };
    bench.sim.set(kTimeOfDay, 86340 + 15);  // 23:59:15
    EXPECT_TRUE(bench.hold(timer, kForwardX, kKnobY, 2));
    EXPECT_EQ(sent(), (Events{{kHoursSet, 0},
                              {kMinutesSet, 0},
                              {kHoursSet, 0},
                              {kMinutesSet, 1},
                              {kHoursSet, 0},
                              {kMinutesSet, 2}}));
    EXPECT_EQ(bench.sim.number(kTimeOfDay), 135.0);
    bench.on_event = nullptr;
}

TEST_F(TimerTest, StopwatchCyclesResetRunningStoppedAcrossViews) {
    bench.sim.set(kTimeOfDay, 40000.0);
    bench.sim.set(kRunningTime, 5000.0);
    bench.time_step = 1.0;

    button(bench::Button::Left);
    EXPECT_EQ(hands(), 40000.0) << "a left click in the clock view does nothing";
    button(bench::Button::Right);
    EXPECT_EQ(hands(), 0.0) << "the stopwatch view starts at 12 o'clock";
    bench.frames(timer, 5);
    EXPECT_EQ(hands(), 0.0) << "a reset stopwatch does not count";

    button(bench::Button::Left);  // start
    bench.frames(timer, 10);
    EXPECT_EQ(hands(), 10.0) << "running: one second per frame";

    button(bench::Button::Right);  // clock view, still running
    EXPECT_EQ(hands(), bench.sim.number(kTimeOfDay));
    bench.clear_log();
    EXPECT_TRUE(bench.click(timer, kForwardX, kKnobY));
    EXPECT_EQ(bench.events().size(), 2u) << "the knob works again in the clock view";
    button(bench::Button::Left);  // ignored in the clock view
    bench.frames(timer, 7);
    button(bench::Button::Right);  // back to the stopwatch
    EXPECT_EQ(hands(), 17.0) << "the stopwatch kept counting in the clock view";

    bench.clear_log();
    EXPECT_TRUE(bench.click(timer, kBackX, kKnobY));
    EXPECT_TRUE(bench.click(timer, kForwardX, kKnobY, bench::Button::Right));
    EXPECT_TRUE(bench.events().empty()) << "the knob sends nothing in the stopwatch view";

    button(bench::Button::Left);  // stop
    bench.frames(timer, 6);
    EXPECT_EQ(hands(), 17.0) << "stopped: the hands hold";
    button(bench::Button::Right);
    button(bench::Button::Right);
    EXPECT_EQ(hands(), 17.0) << "switching views leaves a stopped stopwatch held";

    button(bench::Button::Left);  // reset
    EXPECT_EQ(hands(), 0.0);
    bench.frames(timer, 3);
    EXPECT_EQ(hands(), 0.0);

    button(bench::Button::Left);  // start again
    bench.frames(timer, 4);
    EXPECT_EQ(hands(), 4.0);
    button(bench::Button::Left);
    button(bench::Button::Left);
    button(bench::Button::Right);
}

// Time goes on only at draw; the running time is read at every
// notification.
TEST_F(TimerTest, TimeIsAddedAtDrawOnlyAndNeverBackwards) {
    bench.sim.set(kRunningTime, 2000.0);
    bench.notify(timer, b7::kDraw);
    button(bench::Button::Right);
    button(bench::Button::Left);  // running from 2000

    bench.sim.set(kRunningTime, 2030.0);
    bench.clear_log();
    for (std::int32_t n : {std::int32_t{b7::kUpdate}, std::int32_t{b7::kWindowConnect},
                           std::int32_t{b7::kInstall}, 7, 0})
        bench.notify(timer, n);
    int lookups = 0;
    for (const bench::LogEntry& e : bench.log())
        if (e.kind == bench::LogEntry::Lookup) {
            EXPECT_EQ(e.a, kRunningTime);
            ++lookups;
        }
    EXPECT_EQ(lookups, 5) << "token 604 is read at every notification";
    EXPECT_EQ(hands(), 0.0) << "no time is added before the draw";
    // hands() ran a frame: its draw took the 30 seconds in.
    EXPECT_EQ(hands(), 30.0);

    const double backwards[][2] = {
        {2020, 30}, {2025, 35}, {2025, 35}, {0, 35}, {4, 39}, {kNaN, 39}, {10, 39}, {12, 41},
    };
    for (const auto& s : backwards) {
        bench.sim.set(kRunningTime, s[0]);
        bench.clear_log();
        bench.notify(timer, b7::kDraw);
        EXPECT_EQ(hands(), s[1]) << "after a draw at running time " << s[0];
    }
    button(bench::Button::Left);
    button(bench::Button::Left);
    button(bench::Button::Right);
}

TEST_F(TimerTest, ManyDrawsAfterAPauseAddTheWholePause) {
    bench.sim.set(kRunningTime, 100.0);
    button(bench::Button::Right);
    button(bench::Button::Left);
    bench.notify(timer, b7::kDraw);
    const double started = hands();
    // The panel is hidden for ten minutes: updates come, draws do not.
    for (int i = 1; i <= 600; ++i) {
        bench.sim.set(kRunningTime, 100.0 + i);
        bench.notify(timer, b7::kUpdate);
    }
    EXPECT_EQ(hands(), started) << "no draw, no time";
    EXPECT_EQ(hands(), started + 600.0) << "the first draw adds the whole pause";
    button(bench::Button::Left);
    button(bench::Button::Left);
    button(bench::Button::Right);
}

TEST_F(TimerTest, TwoTimersShareOneStopwatch) {
    bench::Placement* second = place("Timer");
    ASSERT_NE(second, nullptr);
    bench.sim.set(kTimeOfDay, 30000.0);
    bench.sim.set(kRunningTime, 3000.0);
    bench.frame(timer);

    // The view and the stopwatch belong to the module, not to a placement.
    EXPECT_TRUE(bench.click(second, kButtonX, kButtonY, bench::Button::Right));
    EXPECT_EQ(hands(timer), 0.0) << "the second Timer's button switched the first";
    EXPECT_TRUE(bench.click(second, kButtonX, kButtonY));  // start
    bench.sim.set(kRunningTime, 3010.0);
    bench.frame(timer);
    bench.frame(second);  // same running time: adds nothing
    EXPECT_EQ(hands(timer), 10.0);
    EXPECT_EQ(hands(second), 10.0);

    bench.time_step = 1.0;
    for (int i = 0; i < 5; ++i) {
        bench.frame(timer);
        bench.frame(second);
    }
    EXPECT_EQ(hands(second), 20.0) << "each second counted once, whichever Timer draws it";

    button(bench::Button::Left);  // stop on the first
    bench.frames(second, 3);
    EXPECT_EQ(hands(second), 20.0);
    EXPECT_TRUE(bench.click(second, kButtonX, kButtonY));  // reset on the second
    EXPECT_EQ(hands(timer), 0.0);
    button(bench::Button::Right);
    EXPECT_EQ(hands(second), bench.sim.number(kTimeOfDay)) << "both back in the clock view";
    bench.remove(second);
}

}  // namespace

namespace {

// The bench's clock: each frame moves the running time on and the time of
// day with it, round midnight.
TEST_F(TimerTest, BenchTimeStepAdvancesBothClocksEachFrame) {
    bench.sim.set(kRunningTime, 50.0);
    bench.sim.set(kTimeOfDay, 86398.5);
    bench.time_step = 1.0;
    bench.frame(timer);
    EXPECT_EQ(bench.sim.number(kRunningTime), 51.0);
    EXPECT_EQ(timer->shown(kSecondsHand).value[0], 86399.5) << "the hands see the advanced time";
    bench.frames(timer, 2);
    EXPECT_EQ(bench.sim.number(kRunningTime), 53.0);
    EXPECT_EQ(bench.sim.number(kTimeOfDay), 1.5) << "the time of day wraps at midnight";
    bench.time_step.reset();
    bench.frames(timer, 2);
    EXPECT_EQ(bench.sim.number(kRunningTime), 53.0) << "no step, no time";
}

}  // namespace
