// The window renderer frame after frame, on the example panel's main window:
// a frame that redraws only what changed shows what a whole render shows,
// and a steady frame allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/panel/panel.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

// Every allocation of this test program through operator new is counted.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The library's temporary buffers (stable_sort) take the nothrow form: it
// must come from the same malloc, or a sanitizer build sees a mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(n ? n : 1);
}

namespace {

class FrameTest : public ::testing::Test {
protected:
    FrameTest() : bench(b7test::module()) {
        bench::PanelCfgChecks checks{"Brenn7_Instr", [](const std::string& g) {
                                         return b7test::module().find(g) != nullptr;
                                     }};
        panel = std::make_unique<bench::Panel>(
            bench, bench::read_panel_cfg(b7test::source_dir() + "/examples/panel.cfg", checks));
        window = panel->by_number(0);
        panel->open(*window);
        panel->frame();
        panel->model.still = true;  // the readings are the test's
    }
    // The flight instruments move a little, as in flight.
    void fly(int step) {
        bench.sim.set(61, 90 + step);         // airspeed, knots
        bench.sim.set(74, 1200 + 13 * step);  // altitude, feet
        bench.sim.set(84, 3.5 * step);        // gyro heading, degrees
        bench.sim.set(80, step % 7 - 3);      // bank, degrees
    }
    bench::Bench bench;
    std::unique_ptr<bench::Panel> panel;
    bench::Panel::Window* window = nullptr;
};

// How many pixels of a differ from b.
long differing(const bench::Image& a, const bench::Image& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) n += !(a.px[i] == b.px[i]);
    return n;
}

TEST_F(FrameTest, RedrawingWhatChangedShowsTheWholeRender) {
    bench::WindowRenderer& live = panel->live(*window);
    panel->render(*window);
    for (int step = 1; step <= 6; ++step) {
        fly(step);
        if (step == 4) panel->renderer.options.night = true;  // every layer changes
        panel->frame();
        live.draw();
        const bench::Image partial = live.frame();
        EXPECT_EQ(differing(partial, panel->render(*window)), 0) << "frame " << step;
    }
    // The airspeed moves, the altimeter does not: the airspeed's box is
    // redrawn, the altimeter's is not (the clock's hands may move too).
    bench.sim.set(61, 150);
    panel->frame();
    live.draw();
    auto redrawn = [&](std::size_t gauge) {
        const bench::geom::Placed where = panel->placed(*window, window->gauges[gauge]);
        for (const bench::Rect& r : live.dirty())
            if (std::abs(r.x - where.x) <= 1 && std::abs(r.y - where.y) <= 1) return true;
        return false;
    };
    ASSERT_EQ(window->gauges[2].line.gauge, "Altimeter");
    EXPECT_TRUE(redrawn(0));
    EXPECT_FALSE(redrawn(2));
    EXPECT_LE(live.dirty().size(), 3u);
}

TEST_F(FrameTest, SteadyFramesAllocateNothing) {
    bench::WindowRenderer& live = panel->live(*window);
    panel->render(*window);
    // Warm-up: texts and tables reach their sizes.
    for (int step = 0; step < 40; ++step) {
        fly(step);
        panel->frame();
        live.draw();
    }
    const long before = allocations;
    for (int step = 40; step < 80; ++step) {
        fly(step);
        panel->frame();
        live.draw();
    }
    EXPECT_EQ(allocations - before, 0) << "allocations in 40 steady frames";
}

}  // namespace
