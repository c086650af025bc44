/*
 * Places a panel's open windows on a screen of sw by sh pixels, paints their images into one
 * picture, and maps points and boxes between screen, window and gauge coordinates. window_rect
 * sizes and places one window, and layout collects these into Placed entries sorted back to front.
 * That order is shared: compose paints in it, so later windows cover earlier ones, and it pairs
 * images with windows by index. to_screen, to_window and rects_on_screen scale by the same Placed
 * rectangles, so what is hit or outlined matches what was painted. render runs the whole path once
 * for a still picture.
 */
#include "bench/panel/screen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "bench/panel/outside.h"

namespace bench::screen {

// The size comes from the first of window_size (fractions of the screen), pixel_w, or the window's
// own units. The rectangle stays fractional; rounding to pixels is left to the functions that use
// it.
ScreenRect window_rect(const Panel::Window& w, int sw, int sh) {
    const WindowCfg& c = w.cfg;
    ScreenRect r;
    // At least 1, because the aspect ratios below divide by units_w.
    const double units_w = std::max(1, w.width()), units_h = std::max(1, w.height());
    if (c.has_window_size) {
        r.w = c.window_size[0] * sw;
        // One number: the height keeps the window's own aspect on screen.
        r.h = c.window_size[1] > 0 ? c.window_size[1] * sh : r.w * units_h / units_w;
    } else if (c.pixel_w > 0) {
        r.w = c.pixel_w * double(sw) / kScreenUnitsW;
        // A missing height is worked out in reference units and then scaled by sh, so on a screen
        // of another shape the window stretches with it, unlike the single-number window_size
        // above.
        r.h = (c.pixel_h > 0 ? c.pixel_h : c.pixel_w * units_h / units_w) * double(sh) /
              kScreenUnitsH;
    } else {
        r.w = units_w * sw / kScreenUnitsW;
        r.h = units_h * sh / kScreenUnitsH;
    }
    // The ratio and the 1 pixel minimum must come before the position: the codes below align by
    // the final width and height. The minimum also keeps later divisions by the rectangle's sides
    // off zero.
    r.w *= c.size_ratio;
    r.h *= c.size_ratio;
    r.w = std::max(1.0, r.w);
    r.h = std::max(1.0, r.h);
    if (c.has_window_pos) {
        r.x = c.window_pos[0] * sw;
        r.y = c.window_pos[1] * sh;
    } else {
        // Position codes: 0 1 2 along the top, 3 4 5 across the middle, 6 7 8
        // along the bottom; the simulator's default is 7, bottom centre.
        const int p = c.position >= 0 && c.position <= 8 ? c.position : 7;
        // The column is p % 3 and the row p / 3, each step being half the free space. Code 7 gives
        // column 1 and row 2: x = (sw - w) / 2, y = sh - h.
        r.x = (p % 3) * (sw - r.w) / 2;
        r.y = (p / 3) * (sh - r.h) / 2;
    }
    return r;
}

// Entries point into panel.windows(), so they hold only while that list is left as it is.
std::vector<Placed> layout(Panel& panel, int sw, int sh, const std::vector<int>& order) {
    std::vector<Placed> out;
    auto rank = [&](const Panel::Window& w) {
        auto it = std::find(order.begin(), order.end(), w.cfg.number);
        // Windows not in `order` come after all that are, by number: with order {5, 2}, window 5
        // ranks 0, window 2 ranks 1 and window 3 ranks 2 + 3 = 5. zorder is compared first, so
        // rank decides only between equals.
        return it == order.end() ? long(order.size()) + w.cfg.number : long(it - order.begin());
    };
    for (Panel::Window& w : panel.windows())
        if (w.open) out.push_back({&w, window_rect(w, sw, sh)});
    std::stable_sort(out.begin(), out.end(), [&](const Placed& a, const Placed& b) {
        if (a.window->cfg.zorder != b.window->cfg.zorder)
            return a.window->cfg.zorder < b.window->cfg.zorder;
        return rank(*a.window) < rank(*b.window);
    });
    return out;
}

namespace {

// One axis of a bilinear resampling: for each target pixel, the two source
// pixels and the weight of the second, in 1/256.
struct Taps {
    std::vector<int> a, b, w;
};

Taps taps(int from, int to, double start, double length, int source) {
    Taps t;
    const double k = source / length;
    for (int i = from; i < to; ++i) {
        const double s = std::clamp((i + 0.5 - start) * k - 0.5, 0.0, source - 1.0);
        const int a = b7::saturate_i32(s);
        t.a.push_back(a);
        t.b.push_back(std::min(a + 1, source - 1));
        t.w.push_back(b7::saturate_i32((s - a) * 256 + 0.5));
    }
    return t;
}

std::uint8_t mix(int p, int q, int w) {
    // The weights add up to 256 and 128 rounds to nearest, so equal inputs come back unchanged and
    // the result stays within a byte even at w = 256.
    return static_cast<std::uint8_t>((p * (256 - w) + q * w + 128) >> 8);
}

Rgba mix(const Rgba& p, const Rgba& q, int w) {
    return {mix(p.r, q.r, w), mix(p.g, q.g, w), mix(p.b, q.b, w), 255};
}

}  // namespace

void compose(Image& screen, const std::vector<Placed>& placed,
             const std::vector<const Image*>& images, Rect clip) {
    // Pixels outside the clip are left untouched, which allows a partial repaint; inside it
    // everything is painted anew from the background up.
    clip = intersect(clip, {0, 0, screen.w, screen.h});
    if (clip.empty()) return;
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        std::fill_n(&screen.at(clip.x, y), clip.w, kScreenFill);
    for (std::size_t i = 0; i < placed.size() && i < images.size(); ++i) {
        const Image& img = *images[i];
        if (img.empty()) continue;
        const ScreenRect& r = placed[i].rect;
        // The screen pixels whose centres the window covers; windows are
        // opaque, so each is the window's pixel there, bilinear.
        const int x0 = std::clamp(b7::saturate_i32(std::ceil(r.x - 0.5)), clip.x, clip.x + clip.w);
        // A pixel belongs to the window when its centre is at or past the left edge and before the
        // right one. From 10.3 with width 5 that is pixels 10 to 14, so windows sharing an edge
        // neither overlap nor leave a gap.
        const int x1 =
            std::clamp(b7::saturate_i32(std::ceil(r.x + r.w - 0.5)), clip.x, clip.x + clip.w);
        const int y0 = std::clamp(b7::saturate_i32(std::ceil(r.y - 0.5)), clip.y, clip.y + clip.h);
        const int y1 =
            std::clamp(b7::saturate_i32(std::ceil(r.y + r.h - 0.5)), clip.y, clip.y + clip.h);
        if (x1 <= x0 || y1 <= y0) continue;
        // Sampling starts from the window's own edge, not the clip's, so a partial repaint gives
        // the same pixels as a full one.
        const Taps tx = taps(x0, x1, r.x, r.w, img.w), ty = taps(y0, y1, r.y, r.h, img.h);
        // One to one: rows copied as they are.
        const bool same =
            r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == img.w && r.h == img.h;
        // Used only for the one-to-one copy, where r.x is whole and the cast loses nothing.
        const int sx0 = static_cast<int>(x0 - r.x);
        for (int y = y0; y < y1; ++y) {
            const int j = y - y0;
            Rgba* out = &screen.at(x0, y);
            if (same) {
                std::copy_n(&img.at(sx0, static_cast<int>(y - r.y)), x1 - x0, out);
                continue;
            }
            const Rgba* ra = &img.at(0, ty.a[j]);
            const Rgba* rb = &img.at(0, ty.b[j]);
            for (int k = 0; k < x1 - x0; ++k) {
                const Rgba top = mix(ra[tx.a[k]], ra[tx.b[k]], tx.w[k]);
                const Rgba bottom = mix(rb[tx.a[k]], rb[tx.b[k]], tx.w[k]);
                out[k] = mix(top, bottom, ty.w[j]);
            }
        }
    }
}

Rect to_screen(const Placed& p, Rect r) {
    const double kx = p.rect.w / std::max(1, p.window->width()),
                 ky = p.rect.h / std::max(1, p.window->height());
    // A pixel more on each side: bilinear sampling reaches the neighbours.
    const int x0 = b7::saturate_i32(std::floor(p.rect.x + r.x * kx)) - 1;
    const int y0 = b7::saturate_i32(std::floor(p.rect.y + r.y * ky)) - 1;
    const int x1 = b7::saturate_i32(std::ceil(p.rect.x + (r.x + r.w) * kx)) + 1;
    const int y1 = b7::saturate_i32(std::ceil(p.rect.y + (r.y + r.h) * ky)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The inverse of the window's scaling, without rounding or clamping: a point outside the window
// gives coordinates outside it.
WindowPoint to_window(const Placed& p, double sx, double sy) {
    return {(sx - p.rect.x) * p.window->width() / p.rect.w,
            (sy - p.rect.y) * p.window->height() / p.rect.h};
}

GaugePixel to_gauge(Panel& panel, Panel::Window& w, const Panel::PlacedGauge& g, WindowPoint at) {
    const geom::Placed where = panel.placed(w, g);
    // Floor rather than truncation, so a point just left of or above the gauge becomes -1 and not
    // pixel 0.
    const Size root = panel.renderer.root_size(*g.placement);
    return {b7::saturate_i32(std::floor((at.x - where.x) * root.w / where.w)),
            b7::saturate_i32(std::floor((at.y - where.y) * root.h / where.h))};
}

GaugeAt gauge_at(Panel& panel, Panel::Window& w, WindowPoint at) {
    constexpr std::uint32_t kAnyFlag = 0xFFFFFFFFu;
    // Last gauge first, the reverse of the list. A gauge under the point with neither a mouse
    // rectangle nor a help id there lets the search go on to those beneath; when none answers, the
    // result is empty.
    for (auto g = w.gauges.rbegin(); g != w.gauges.rend(); ++g) {
        if (!g->placement) continue;
        const geom::Placed where = panel.placed(w, *g);
        if (!(at.x >= where.x && at.y >= where.y && at.x < where.x + where.w &&
              at.y < where.y + where.h))
            continue;
        GaugeAt r;
        r.gauge = &*g;
        const GaugePixel px = to_gauge(panel, w, *g, at);
        r.gx = px.x;
        r.gy = px.y;
        r.hit = panel.bench.hit_test(g->placement, r.gx, r.gy, kAnyFlag);
        if (r.hit.rect || r.hit.help_id) return r;
    }
    return {};
}

std::vector<RectOnScreen> rects_on_screen(Panel& panel, const std::vector<Placed>& placed) {
    std::vector<RectOnScreen> out;
    for (const Placed& p : placed) {
        const double kx = p.rect.w / std::max(1, p.window->width());
        const double ky = p.rect.h / std::max(1, p.window->height());
        for (const Panel::PlacedGauge& g : p.window->gauges) {
            if (!g.placement) continue;
            const geom::Placed where = panel.placed(*p.window, g);
            const Size root = panel.renderer.root_size(*g.placement);
            // Gauge pixels to window units; kx and ky then take those to screen pixels.
            const double gx = where.w / std::max(1, root.w), gy = where.h / std::max(1, root.h);
            // Children are relative to the parents that hold them.
            std::vector<std::pair<double, double>> open;
            const auto& list = g.placement->rect_list();
            for (std::size_t i = 0; i < list.size() && list[i].type != b7::kRectEndOfList; ++i) {
                const MouseRect& r = list[i];
                const double ox = open.empty() ? 0 : open.back().first;
                const double oy = open.empty() ? 0 : open.back().second;
                if (r.type == b7::kRectParent) {
                    open.push_back({ox + r.x, oy + r.y});
                } else if (r.type == b7::kRectEndOfParent) {
                    if (!open.empty()) open.pop_back();
                } else if (r.type == b7::kRectChild) {
                    // With the window at 100, kx 2, the gauge at 20, gx 0.5, a parent at 10 and
                    // its child at 5, x0 = 100 + (20 + 15 * 0.5) * 2 = 155.
                    const double x0 = p.rect.x + (where.x + (ox + r.x) * gx) * kx;
                    const double y0 = p.rect.y + (where.y + (oy + r.y) * gy) * ky;
                    const double x1 = x0 + r.w * gx * kx, y1 = y0 + r.h * gy * ky;
                    const int ix = b7::saturate_i32(std::floor(x0)),
                              iy = b7::saturate_i32(std::floor(y0));
                    RectOnScreen on{p.window, &g, &r, static_cast<int>(i), {}, {}};
                    // Rounded outwards, so the box holds the whole scaled rectangle; in_gauge
                    // keeps the unscaled one, parents' offsets added.
                    on.box = {ix, iy, b7::saturate_i32(std::ceil(x1)) - ix,
                              b7::saturate_i32(std::ceil(y1)) - iy};
                    on.in_gauge = {b7::saturate_i32(ox) + r.x, b7::saturate_i32(oy) + r.y, r.w,
                                   r.h};
                    out.push_back(on);
                }
            }
        }
    }
    return out;
}

int pixels(int units, double scale) { return b7::saturate_i32(std::round(units * scale)); }

Image render(Panel& panel, double scale) {
    const int sw = pixels(kScreenUnitsW, scale), sh = pixels(kScreenUnitsH, scale);
    Image screen(sw, sh, kScreenFill);
    const std::vector<Placed> placed = layout(panel, sw, sh);
    std::vector<const Image*> images;
    // Collected in layout order, as compose needs. The pointers refer to what panel.render
    // returns, so those images must stay in place until compose is done.
    for (const Placed& p : placed) images.push_back(&panel.render(*p.window));
    compose(screen, placed, images);
    draw_outside(screen, placed, panel.model.aircraft);
    return screen;
}

}  // namespace bench::screen
