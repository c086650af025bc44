/*
 * Turns a panel's open windows into rectangles on a screen of sw by sh pixels, paints their images
 * there, and takes a screen point back to the gauge under it. layout sizes the windows with
 * window_rect and puts them in drawing order; compose takes that list with the images in the same
 * order. In the other direction, to_window undoes the scaling of one placed window, and gauge_at
 * searches that window's gauges at the resulting point.
 */
#include "bench/view/screen.h"

#include <algorithm>
#include <cmath>

namespace bench::view {

ScreenRect window_rect(const Panel::Window& w, int sw, int sh) {
    const WindowCfg& c = w.cfg;
    ScreenRect r;
    const double units_w = std::max(1, w.width()), units_h = std::max(1, w.height());
    if (c.has_window_size) {
        r.w = c.window_size[0] * sw;
        // One number: the height keeps the window's own aspect on screen.
        r.h = c.window_size[1] > 0 ? c.window_size[1] * sh : r.w * units_h / units_w;
    } else if (c.pixel_w > 0) {
        r.w = c.pixel_w * double(sw) / kScreenUnitsW;
        r.h = (c.pixel_h > 0 ? c.pixel_h : c.pixel_w * units_h / units_w) * double(sh) /
              kScreenUnitsH;
    } else {
        r.w = units_w * sw / kScreenUnitsW;
        r.h = units_h * sh / kScreenUnitsH;
    }
    // Scaling comes before the position, so that the position codes below align the final size to
    // the edges.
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
        // Column and row come from the code by integer arithmetic: 5 gives column 2 and row 1, so
        // x is sw - r.w and y is half the spare height.
        r.x = (p % 3) * (sw - r.w) / 2;
        r.y = (p / 3) * (sh - r.h) / 2;
    }
    return r;
}

std::vector<Placed> layout(Panel& panel, int sw, int sh, const std::vector<int>& order) {
    std::vector<Placed> out;
    auto rank = [&](const Panel::Window& w) {
        auto it = std::find(order.begin(), order.end(), w.cfg.number);
        // Windows missing from `order` rank by their number after the listed ones: with three
        // listed, window 2 ranks 5.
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

void compose(Image& screen, const std::vector<Placed>& placed,
             const std::vector<const Image*>& images) {
    std::fill(screen.px.begin(), screen.px.end(), kScreenFill);
    for (std::size_t i = 0; i < placed.size() && i < images.size(); ++i) {
        const Image& img = *images[i];
        if (img.empty()) continue;
        const ScreenRect& r = placed[i].rect;
        const geom::Affine m =
            geom::translate(r.x, r.y).after(geom::scale(r.w / img.w, r.h / img.h));
        draw_image(screen, img, m, false, 1.0f);
    }
}

WindowPoint to_window(const Placed& p, double sx, double sy) {
    return {(sx - p.rect.x) * p.window->width() / p.rect.w,
            (sy - p.rect.y) * p.window->height() / p.rect.h};
}

GaugeAt gauge_at(Panel& panel, Panel::Window& w, WindowPoint at) {
    constexpr std::uint32_t kAnyFlag = 0xFFFFFFFFu;
    // Searches from the end of the list, so of two overlapping gauges the later one wins. A gauge
    // with neither a mouse rectangle nor a help ident at the point does not block: the search goes
    // on to those before it.
    for (auto g = w.gauges.rbegin(); g != w.gauges.rend(); ++g) {
        if (!g->placement) continue;
        const geom::Placed where = panel.placed(w, *g);
        if (!(at.x >= where.x && at.y >= where.y && at.x < where.x + where.w &&
              at.y < where.y + where.h))
            continue;
        const Size root = panel.renderer.root_size(*g->placement);
        GaugeAt r;
        r.gauge = &*g;
        r.gx = geom::to_i32(std::floor((at.x - where.x) * root.w / where.w));
        r.gy = geom::to_i32(std::floor((at.y - where.y) * root.h / where.h));
        r.hit = panel.bench.hit_test(g->placement, r.gx, r.gy, kAnyFlag);
        if (r.hit.rect || r.hit.help_id) return r;
    }
    return {};
}

}  // namespace bench::view
