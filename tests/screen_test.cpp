// The screen as the bench composes it for `view` and `render --screen`:
// where each window of a panel.cfg stands, which stands over which, and
// what the composed screen shows.
#include "bench/panel/screen.h"

#include <gtest/gtest.h>

#include "bench/panel/panel.h"
#include "tests/bench_fixture.h"

namespace {

using bench::screen::ScreenRect;

class ScreenTest : public b7test::BenchTest {
protected:
    bench::Panel& panel(const std::string& windows) {
        panel_ =
            std::make_unique<bench::Panel>(bench, bench::parse_panel_cfg(windows, "p.cfg", {}));
        return *panel_;
    }
    std::unique_ptr<bench::Panel> panel_;
};

TEST_F(ScreenTest, WindowsStandWhereTheirKeysPutThem) {
    struct Case {
        const char* keys;
        ScreenRect want;  // on the 1024 x 768 screen
    };
    // clang-format off
    const Case cases[] = {
        {"window_pos=0,0\nwindow_size=1,1\nsize_mm=300,100",  {0, 0, 1024, 768}},
        // Without window_pos or position: position 7, bottom centre.
        {"size_mm=300,100",                                   {362, 668, 300, 100}},
        {"size_mm=300,100\nposition=0",                       {0, 0, 300, 100}},
        {"size_mm=300,100\nposition=4",                       {362, 334, 300, 100}},
        {"size_mm=300,100\nposition=8",                       {724, 668, 300, 100}},
        // window_pos prevails over position.
        {"size_mm=300,100\nposition=8\nwindow_pos=0.25,0.5",  {256, 384, 300, 100}},
        // One number: the height keeps the window's aspect.
        {"size_mm=400,200\nwindow_size=0.5",                  {256, 512, 512, 256}},
        {"size_mm=400,200\npixel_size=200,150",               {412, 618, 200, 150}},
        {"size_mm=400,200\nwindow_size_ratio=0.5",            {412, 668, 200, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        bench::Panel& p = panel(std::string("[Window00]\nvisible=1\n") + c.keys + "\n");
        const ScreenRect r = bench::screen::window_rect(p.windows().at(0), 1024, 768);
        EXPECT_NEAR(r.x, c.want.x, 0.5) << c.keys;
        EXPECT_NEAR(r.y, c.want.y, 0.5) << c.keys;
        EXPECT_NEAR(r.w, c.want.w, 0.5) << c.keys;
        EXPECT_NEAR(r.h, c.want.h, 0.5) << c.keys;
        // Twice the pixels per unit: twice everything.
        const ScreenRect d = bench::screen::window_rect(p.windows().at(0), 2048, 1536);
        EXPECT_NEAR(d.x, 2 * c.want.x, 1) << c.keys;
        EXPECT_NEAR(d.w, 2 * c.want.w, 1) << c.keys;
    }
}

// Higher zorder stands over lower; alike, the window opened last is on
// top; the composed screen shows the top window's pixels and the plain
// fill (background_color) of a window without a bitmap.
TEST_F(ScreenTest, TheTopWindowShowsWhereWindowsOverlap) {
    bench::Panel& p = panel(
        "[Window00]\nvisible=1\nsize_mm=200,200\nposition=0\nzorder=5\nbackground_color=255,0,0\n"
        "[Window01]\nvisible=1\nsize_mm=100,100\nposition=0\nbackground_color=0,255,0\n"
        "[Window02]\nsize_mm=50,50\nposition=0\nbackground_color=0,0,255\n");
    auto order = [&](const std::vector<int>& opened) {
        std::vector<int> numbers;
        for (const auto& w : bench::screen::layout(p, 1024, 768, opened))
            numbers.push_back(w.window->cfg.number);
        return numbers;
    };
    EXPECT_EQ(order({}), (std::vector<int>{1, 0})) << "zorder 5 over zorder 0";
    p.open(*p.by_number(2));
    EXPECT_EQ(order({1, 2}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(order({2, 1}), (std::vector<int>{2, 1, 0})) << "the later opened over the earlier";
    const bench::Image s = bench::screen::render(p, 1.0);
    EXPECT_EQ(s.at(20, 20), (bench::Rgba{255, 0, 0, 255})) << "Window00 stands over the others";
    p.by_number(0)->cfg.zorder = 0;
    const bench::Image t = bench::screen::render(p, 1.0);
    EXPECT_EQ(t.at(20, 20), (bench::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(t.at(80, 80), (bench::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(t.at(150, 150), (bench::Rgba{255, 0, 0, 255}));
    EXPECT_NE(t.at(500, 500), bench::screen::kScreenFill)
        << "behind the windows: the world outside";
}

// The outside view over the panel, from the pilot's eye: sky above the
// horizon, sea below, the horizon tilting with the bank and rising with a
// nose-down pitch, the ship where it is; the windows cover it.
TEST_F(ScreenTest, TheOutsideViewShowsSkySeaAndShipWhereTheWindowsLeaveTheScreenOpen) {
    namespace ac = bench::aircraft;
    bench::Panel& p = panel(
        "[Window00]\nvisible=1\nsize_mm=1024,576\nwindow_pos=0,0.25\n"
        "window_size=1,0.75\nbackground_color=255,0,0\n");
    ac::State& s = p.model.aircraft.state();
    auto fly = [&](double pitch, double bank, double north, double alt) {
        s.on_ground = false;
        s.attitude = ac::from_euler(0, pitch * ac::kDeg, bank * ac::kDeg);
        s.north_m = north, s.east_m = 0, s.altitude_m = alt;
        return bench::screen::render(p, 1.0);
    };
    auto blue = [](bench::Rgba c) { return c.b > c.r + 40; };
    // The horizon's row at column x: where the light haze turns to sea.
    auto horizon = [&](const bench::Image& img, int x) {
        for (int y = 1; y < 192; ++y) {
            const bench::Rgba a = img.at(x, y - 1), b = img.at(x, y);
            if (a.r + a.g + a.b - (b.r + b.g + b.b) > 120) return y;
        }
        return -1;
    };
    const bench::Image level = fly(0, 0, -5000, 1000);
    EXPECT_TRUE(blue(level.at(512, 5))) << "sky at the top";
    EXPECT_EQ(level.at(512, 400), (bench::Rgba{255, 0, 0, 255})) << "the panel covers the rest";
    const int h0 = horizon(level, 512);
    ASSERT_GT(h0, 20);
    EXPECT_LT(h0, 120) << "the horizon over the nose";
    const int h_down = horizon(fly(-5, 0, -5000, 1000), 512);
    EXPECT_LT(h_down, h0 - 20) << "nose down: the horizon rises";
    const bench::Image banked = fly(0, 10, -5000, 1000);
    EXPECT_LT(horizon(banked, 712), horizon(banked, 312) - 40)
        << "banked right: higher on the right";
    // Low behind the ship, looking at it: its hull and deck (grey, brown)
    // stand on the sea ahead.
    const bench::Image astern = fly(-3, 0, -600, 60);
    bool ship = false;
    for (int y = 0; y < 192 && !ship; ++y) {
        const bench::Rgba c = astern.at(512, y);
        ship = std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 40 && c.r > 40 && c.r < 140;
    }
    EXPECT_TRUE(ship) << "the carrier dead ahead";
}

}  // namespace
