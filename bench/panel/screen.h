// The simulator's screen as the bench composes it: every open window of a
// panel at its place and size (window_pos, window_size, position codes,
// pixel_size, window_size_ratio, zorder), drawn into one image. The live
// viewer and `render --screen` share it, so a screenshot of the one
// matches the other.
#pragma once

#include <vector>

#include "bench/base/limits.h"
#include "bench/panel/panel.h"
#include "bench/render/image.h"

namespace bench::screen {

// The reference screen: window sizes without window_size or pixel_size are
// window units on a screen this many units wide and high.
constexpr int kScreenUnitsW = 1024;
constexpr int kScreenUnitsH = 768;
// Behind the windows (the simulator's 3D view).
constexpr Rgba kScreenFill{0, 0, 0, 255};

struct ScreenRect {
    double x = 0, y = 0, w = 0, h = 0;  // screen pixels
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

struct Placed {
    Panel::Window* window = nullptr;
    ScreenRect rect;
};

// Where a window stands on a screen of sw x sh pixels.
ScreenRect window_rect(const Panel::Window& w, int sw, int sh);

// The open windows, bottom first: by zorder, then in `order` (window
// numbers, the first opened first; windows not listed follow in file order).
std::vector<Placed> layout(Panel& panel, int sw, int sh, const std::vector<int>& order = {});

// Draws window images (one per placed window, in the same order) onto the
// screen image, scaled into their rectangles; only the pixels in `clip`.
void compose(Image& screen, const std::vector<Placed>& placed,
             const std::vector<const Image*>& images, Rect clip = {0, 0, 1 << 30, 1 << 30});
// A box of a window's pixels as the box of screen pixels it reaches.
Rect to_screen(const Placed& p, Rect r);

// A screen point in a window's own units.
struct WindowPoint {
    double x, y;
};
WindowPoint to_window(const Placed& p, double sx, double sy);

// A window point in a placed gauge's own pixels, as its mouse rectangles
// take them (also outside the gauge).
struct GaugePixel {
    std::int32_t x = 0, y = 0;
};
GaugePixel to_gauge(Panel& panel, Panel::Window& w, const Panel::PlacedGauge& g, WindowPoint at);

// The topmost placed gauge under a window point that has a mouse rectangle
// there (any flags); its gauge pixel. Null when none.
struct GaugeAt {
    Panel::PlacedGauge* gauge = nullptr;
    std::int32_t gx = 0, gy = 0;
    Hit hit;  // with want = every flag
};
GaugeAt gauge_at(Panel& panel, Panel::Window& w, WindowPoint at);

// Every child mouse rectangle of the open gauges, where it stands on the
// screen (whole pixels), bottom window first.
struct RectOnScreen {
    const Panel::Window* window = nullptr;
    const Panel::PlacedGauge* gauge = nullptr;
    const MouseRect* rect = nullptr;
    int index = 0;  // in the gauge's rectangle list
    Rect box;       // screen pixels
    Rect in_gauge;  // the gauge's own pixels, as clicks give them
};
std::vector<RectOnScreen> rects_on_screen(Panel& panel, const std::vector<Placed>& placed);

// Every open window of the panel on a screen of 1024 x 768 units at
// `scale` pixels each, drawn whole, as the viewer composes it.
Image render(Panel& panel, double scale);
// The screen's size in pixels at `scale`.
int pixels(int units, double scale);
// A --scale: screen pixels per unit. At 4 the screen is 4096x3072, a
// 4K display's width; the screen image stays within the image limits.
inline constexpr double kMinScale = 0.1, kMaxScale = 4;
static_assert(kScreenUnitsW * kMaxScale * kScreenUnitsH * kMaxScale <= double(limits::kMaxPixels) &&
                  kScreenUnitsW * kMaxScale <= limits::kMaxSide,
              "the largest screen is one image the limits allow");

}  // namespace bench::screen
