// The bench's speed, measured side by side in one process (tools/bench.sh
// runs it and adds the instruction counts).
//
//   b7speed PANEL.CFG [--window N] [--rounds N] [--png FILE]
//       Opens the window (default 0) and, round after round, interleaved,
//       times: a memcpy of the window's frame buffer; a full render (every
//       gauge redrawn over the static layers cached when the window opened);
//       a steady frame (one frame later with the flight instruments' values
//       moved: the bench's frame, then the draw of what changed); and the
//       PNG write of the frame. Prints the medians, each line a figure with
//       its ratio last:
//         render/memcpy  ...  R
//         steady/memcpy  ...  R
//         png/render     ...  R
//         outside/render ...  R   (the outside view over the screen the
//                                  panel leaves open, the aircraft in a bank)
//   b7speed --cockpit-frames N
//       Places all 76 gauges on a bench and runs N frames of each inside
//       cockpit_frames(), the function callgrind collects (bench/module).
//   b7speed --model-frames N STATIONS
//       Flies the aircraft model in a climbing turn near the stations'
//       carrier, its radios tuned, for N frames of SimModel::advance (four
//       model steps each) inside model_frames(), which callgrind collects
//       (model/module).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/host/host.h"
#include "bench/panel/outside.h"
#include "bench/panel/panel.h"
#include "bench/panel/panel_cfg.h"
#include "bench/panel/screen.h"
#include "bench/render/image.h"
#include "bench/sim/sim_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Kept out of line and named: callgrind collects this function alone.
extern "C" __attribute__((noinline)) void cockpit_frames(bench::Bench& b,
                                                         std::vector<bench::Placement*>& all,
                                                         long n) {
    for (long i = 0; i < n; ++i)
        for (bench::Placement* p : all) b.frame(p);
}

// Kept out of line and named, as cockpit_frames().
extern "C" __attribute__((noinline)) void model_frames(bench::SimModel& m, long n) {
    for (long i = 0; i < n; ++i) m.advance(bench::SimModel::kFrameSeconds);
}

// The module next to this program; null (and said) when it does not load.
std::unique_ptr<bench::Module> load_module() {
    std::string error;
    auto m = bench::Module::load(bench::default_module_path(), error);
    if (!m) std::fprintf(stderr, "b7speed: %s\n", error.c_str());
    return m;
}

// One frame of the panel and the draw of what it changed (named, for a
// profiler).
extern "C" __attribute__((noinline)) void steady_frame(bench::Panel& panel,
                                                       bench::WindowRenderer& live) {
    panel.frame();
    live.draw();
}

int cockpit(long n) {
    auto m = load_module();
    if (!m) return 1;
    bench::Bench b(*m);
    std::vector<bench::Placement*> all;
    for (b7::GaugeHeader* g : m->gauges())
        if (bench::Placement* p = g->name ? b.place(g->name) : nullptr) all.push_back(p);
    for (int warm = 0; warm < 2; ++warm)  // first frames set the gauges up (not collected)
        for (bench::Placement* p : all) b.frame(p);
    cockpit_frames(b, all, n);
    std::printf("%zu gauges, %ld frames\n", all.size(), n);
    return 0;
}

int model(long n, const char* stations) {
    auto m = load_module();
    if (!m) return 1;
    bench::Bench b(*m);
    bench::SimModel sim(b);
    std::vector<std::string> messages;
    if (!sim.load_stations(stations, messages)) {
        for (const std::string& e : messages) std::fprintf(stderr, "b7speed: %s\n", e.c_str());
        return 1;
    }
    sim.start_in_air(5000, 45, 170);
    std::string error;
    sim.set_control("aileron", 0.05, error);
    sim.set_control("elevator", 0.05, error);
    model_frames(sim, 2);
    model_frames(sim, n);
    std::printf("%ld model frames, %d steps each\n", n, bench::aircraft::kStepsPerFrame);
    return 0;
}

// The flight instruments' tokens a steady frame moves, and by how much.
struct Move {
    std::uint32_t token;
    double step;
};
// clang-format off
constexpr Move kMoves[] = {
    {61, 0.5},    // indicated airspeed, knots
    {74, 7.0},    // indicated altitude, feet
    {65, 3.0},    // vertical speed, 1/256 m/s
    {81, 0.3},    // magnetic heading, degrees
    {84, 0.3},    // gyro heading, degrees
    {80, 0.2},    // attitude bank, degrees
    {78, 0.1},    // attitude pitch, degrees
    {390, 4.0},   // engine rpm
};
// clang-format on

int measure(int argc, char** argv) {
    const std::string cfg_path = argv[1];
    int window = 0;
    long rounds = 30;
    std::string png = "b7speed.png";
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--window=", 0) == 0)
            window = std::atoi(a.c_str() + 9);
        else if (a.rfind("--rounds=", 0) == 0)
            rounds = std::max(1L, std::atol(a.c_str() + 9));
        else if (a.rfind("--png=", 0) == 0)
            png = a.substr(6);
        else {
            std::fprintf(stderr, "b7speed: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::string error;
    auto m = load_module();
    if (!m) return 1;
    bench::Bench b(*m);
    bench::PanelCfgChecks checks{"Brenn7_Instr",
                                 [&](const std::string& g) { return m->find(g) != nullptr; }};
    bench::PanelCfg cfg = bench::read_panel_cfg(cfg_path, checks);
    for (const std::string& msg : cfg.messages) std::fprintf(stderr, "%s\n", msg.c_str());
    bench::Panel panel(b, std::move(cfg));
    bench::Panel::Window* w = panel.by_number(window);
    if (!w) {
        std::fprintf(stderr, "b7speed: %s has no [Window%02d]\n", cfg_path.c_str(), window);
        return 1;
    }
    panel.open(*w);
    panel.frame();
    bench::WindowRenderer& live = panel.live(*w);
    const bench::Image* frame = &panel.render(*w);
    std::vector<bench::Rgba> copy(frame->px.size());

    // The outside view: the aircraft at 1500 ft, banked, over the screen
    // the window leaves open at 1024 x 768.
    bench::aircraft::Aircraft flying;
    flying.start_in_air(1500, 0, 150);
    flying.state().attitude = bench::aircraft::from_euler(0, 0.05, 0.3);
    bench::Image screen(1024, 768, bench::screen::kScreenFill);
    const std::vector<bench::screen::Placed> placed = bench::screen::layout(panel, 1024, 768);
    std::vector<double> t_memcpy, t_render, t_steady, t_png, t_outside;
    for (long r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        std::memcpy(static_cast<void*>(copy.data()), frame->px.data(),
                    copy.size() * sizeof(bench::Rgba));
        t_memcpy.push_back(ms_since(t0));

        t0 = Clock::now();
        frame = &panel.render(*w);
        t_render.push_back(ms_since(t0));

        for (const Move& mv : kMoves) b.sim.set(mv.token, b.sim.number(mv.token) + mv.step);
        t0 = Clock::now();
        steady_frame(panel, live);
        t_steady.push_back(ms_since(t0));

        t0 = Clock::now();
        if (!bench::write_png(live.frame(), png, error)) {
            std::fprintf(stderr, "b7speed: %s\n", error.c_str());
            return 1;
        }
        t_png.push_back(ms_since(t0));

        t0 = Clock::now();
        bench::screen::draw_outside(screen, placed, flying);
        t_outside.push_back(ms_since(t0));
    }
    const double mc = median(t_memcpy), rd = median(t_render), st = median(t_steady),
                 pn = median(t_png);
    std::printf("render/memcpy  render %.3f ms  memcpy %.3f ms  (%dx%d, %zu gauges)  %.1f\n", rd,
                mc, frame->w, frame->h, w->gauges.size(), rd / mc);
    std::printf("steady/memcpy  steady %.3f ms  memcpy %.3f ms  %.1f\n", st, mc, st / mc);
    std::printf("png/render     png %.3f ms  render %.3f ms  %.2f\n", pn, rd, pn / rd);
    const double od = median(t_outside);
    std::printf("outside/render outside %.3f ms  render %.3f ms  %.2f\n", od, rd, od / rd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--cockpit-frames") == 0)
        return cockpit(std::max(1L, std::atol(argv[2])));
    if (argc == 4 && std::strcmp(argv[1], "--model-frames") == 0)
        return model(std::max(1L, std::atol(argv[2])), argv[3]);
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: b7speed PANEL.CFG [--window=N] [--rounds=N] [--png=FILE]\n"
                     "       b7speed --cockpit-frames N\n"
                     "       b7speed --model-frames N STATIONS\n");
        return 2;
    }
    return measure(argc, argv);
}
