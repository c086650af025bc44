/*
 * Keeps one loaded module for the whole test program and brings the shared stopwatch back to a
 * known state. The reset works out the current state by probing: it clicks and draws the given
 * timer, judges the view by the event log and the running by the hands, and presses buttons
 * accordingly. On success it ends in the clock view, with the log cleared and the caller's time
 * step restored.
 */
#include "tests/bench_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace b7test {

bench::Module& module() {
    static std::unique_ptr<bench::Module> m = [] {
        std::string error;
        auto loaded = bench::Module::load(bench::default_module_path(), error);
        if (!loaded) {
            std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
            std::abort();
        }
        return loaded;
    }();
    return *m;
}

void reset_stopwatch(bench::Bench& bench, bench::Placement* timer) {
    constexpr std::uint32_t kRunningTime = 604;
    constexpr std::size_t kSecondsHand = 3;
    constexpr int kForwardX = 280, kKnobY = 270, kButtonX = 30, kButtonY = 265;
    const std::optional<double> step = bench.time_step;
    bench.time_step.reset();
    auto button = [&](bench::Button b) { EXPECT_TRUE(bench.click(timer, kButtonX, kButtonY, b)); };
    auto hands = [&] {
        bench.frame(timer);
        return timer->shown(kSecondsHand).value[0];
    };
    // The knob answers only in the clock view.
    auto stopwatch_view = [&] {
        // A knob click that logs an event means the clock view, so the log is emptied first and an
        // empty log afterwards means the stopwatch.
        bench.clear_log();
        bench.click(timer, kForwardX, kKnobY);
        return bench.events().empty();
    };
    // In the stopwatch view: whether 10 seconds of running time, drawn, move
    // the hands.
    auto running = [&] {
        bench.sim.set(kRunningTime, 1000.0);
        const double before = hands();
        bench.sim.set(kRunningTime, 1010.0);
        bench.frame(timer);  // the hands show what the draw before added
        return hands() > before;
    };
    if (!stopwatch_view()) button(bench::Button::Right);
    ASSERT_TRUE(stopwatch_view());
    if (running()) {
        button(bench::Button::Left);  // stop
        button(bench::Button::Left);  // reset
    } else {
        button(bench::Button::Left);  // reset -> running, or stopped -> reset
        // Moving hands now mean the press started a stopwatch that was already reset, so it takes
        // two more presses, stop and reset.
        if (running()) {
            button(bench::Button::Left);
            button(bench::Button::Left);
        }
    }
    ASSERT_FALSE(running());
    ASSERT_EQ(hands(), 0.0) << "the stopwatch did not come back to reset";
    button(bench::Button::Right);
    ASSERT_FALSE(stopwatch_view());
    bench.clear_log();
    bench.time_step = step;
}

}  // namespace b7test
