// Compositing: boxes of pixels filled, copied and laid over each other, and
// an image drawn through a transform.
#include "bench/render/composite.h"

#include <cstring>
#include <initializer_list>

namespace bench {

namespace detail {

using geom::Affine;
using geom::Point;

Tint dim_tint(float k) {
    const auto f =
        static_cast<std::uint32_t>(std::clamp(b7::saturate_i32(k * 256.0f + 0.5f), 0, 256));
    return {f, f, f};
}

bool cover(const Affine& m, double w, double h, Rect& out) {
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    for (Point c : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
        const Point p = m.apply(c);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x),
        hy = std::max(hy, p.y);
    }
    constexpr double kFar = 1 << 24;  // far beyond any window
    const int x0 = b7::saturate_i32(std::floor(std::clamp(lx, -kFar, kFar)));
    const int y0 = b7::saturate_i32(std::floor(std::clamp(ly, -kFar, kFar)));
    const int x1 = b7::saturate_i32(std::ceil(std::clamp(hx, -kFar, kFar)));
    const int y1 = b7::saturate_i32(std::ceil(std::clamp(hy, -kFar, kFar)));
    out = {x0, y0, x1 - x0, y1 - y0};
    return !out.empty();
}

Rect box_of(const geom::Placed& w) {
    auto edge = [](double v) {
        return b7::saturate_i32(std::ceil(std::clamp(v - 0.5, -1e9, 1e9)));
    };
    const int x0 = edge(w.x), y0 = edge(w.y);
    return {x0, y0, edge(w.x + w.w) - x0, edge(w.y + w.h) - y0};
}

void fill_box(Image& img, Rect r, Pixel c) {
    r = intersect(r, bounds(img));
    if (r.w <= 0 || r.h <= 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        Rgba* row = &img.at(r.x, y);
        for (int x = 0; x < r.w; ++x) store(row[x], c);
    }
}

void blend_image(Image& target, const Image& layer, Rect at) {
    const Rect r = intersect(at, bounds(target));
    // An empty box or layer (a gauge placed zero wide) has no row to point at.
    if (r.w <= 0 || r.h <= 0 || layer.empty()) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Rgba* src = &layer.at(r.x - at.x, y - at.y);
        Rgba* dst = &target.at(r.x, y);
        for (int x = 0; x < r.w; ++x) {
            const Pixel s = load(src[x]);
            if (s) store(dst[x], over(load(dst[x]), s));
        }
    }
}

void copy_box(Image& target, const Image& from, Rect r) {
    r = intersect(r, bounds(target));
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<void*>(&target.at(r.x, y)), &from.at(r.x, y),
                    static_cast<std::size_t>(r.w) * sizeof(Rgba));
}

}  // namespace detail

void draw_image(Image& target, const Image& src, const geom::Affine& m, bool key, float dim) {
    const Texture tex = make_texture(src);
    detail::draw_texture(target, tex, key, m, bounds(target), detail::dim_tint(dim),
                         detail::kEverywhere);
}

}  // namespace bench
