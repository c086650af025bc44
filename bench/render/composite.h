// The renderer's compositing, shared by its files (element drawing, the
// window's layers, text) and by no one else: packed premultiplied pixel
// arithmetic, tints, and bitmaps sampled through a transform. The per-pixel
// functions and the sampler stay inline here: they are the frame's inner
// loops.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bench/base/geometry.h"
#include "bench/render/bitmaps.h"
#include "bench/render/image.h"
#include "bench/render/render.h"
#include "module/saturate.h"

namespace bench::detail {

// ---- Pixel arithmetic (premultiplied, packed; two channels per multiply) ----------

constexpr Pixel kLowMask = 0x00FF00FF;

// Every byte times k / 255, rounded.
inline Pixel mul255(Pixel p, std::uint32_t k) {
    std::uint32_t rb = (p & kLowMask) * k + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLowMask)) >> 8) & kLowMask;
    std::uint32_t ag = ((p >> 8) & kLowMask) * k + 0x00800080;
    ag = ((ag + ((ag >> 8) & kLowMask)) >> 8) & kLowMask;
    return rb | (ag << 8);
}

// `s` over `d`, both premultiplied.
inline Pixel over(Pixel d, Pixel s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (s == 0) return d;
    return s + mul255(d, 255 - sa);
}

inline void blend(Rgba& d, Pixel s) {
    if (s) store(d, over(load(d), s));
}

// a and b mixed by f / 256 of b, f in 0..256.
inline Pixel lerp(Pixel a, Pixel b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & kLowMask) * g + (b & kLowMask) * f) >> 8) & kLowMask;
    const std::uint32_t ag =
        ((((a >> 8) & kLowMask) * g + ((b >> 8) & kLowMask) * f) >> 8) & kLowMask;
    return rb | (ag << 8);
}

// ---- Tints ------------------------------------------------------------------------

// Colour factors per channel, 256 for one (the night's dimming). Alpha is
// kept.
struct Tint {
    std::uint32_t r = 256, g = 256, b = 256;
    bool none() const { return r == 256 && g == 256 && b == 256; }
    Pixel apply(Pixel p) const {
        if (none()) return p;
        return ((p & 0xFF) * r >> 8) | (((p >> 8 & 0xFF) * g >> 8) << 8) |
               (((p >> 16 & 0xFF) * b >> 8) << 16) | (p & 0xFF000000u);
    }
};

// k (0..1) on every channel.
Tint dim_tint(float k);

// 0xRRGGBB as factors, 255 for one.
inline Tint rgb_tint(std::uint32_t c) {
    auto f = [](std::uint32_t v) { return v >= 255 ? 256u : v; };
    return {f(c >> 16 & 0xFF), f(c >> 8 & 0xFF), f(c & 0xFF)};
}

// The night rule (RenderOptions); flags 0 for the panel's backgrounds.
inline Tint tint_for(const RenderOptions& o, std::uint32_t flags) {
    if (!o.night) return rgb_tint(o.day);
    return rgb_tint(o.panel_lights && (flags & b7::kImageLit) ? o.luminous : o.night_tint);
}

// ---- Boxes ------------------------------------------------------------------------

// The pixel box of the target that a w x h source covers through m; false
// when it covers none.
bool cover(const geom::Affine& m, double w, double h, Rect& out);

// The window pixels whose centres a placed box covers.
Rect box_of(const geom::Placed& w);

void fill_box(Image& img, Rect r, Pixel c);
// `layer` (premultiplied) over `target` at `at`.
void blend_image(Image& target, const Image& layer, Rect at);
// The pixels of `from` in `r` copied into `target` (both the same size).
void copy_box(Image& target, const Image& from, Rect r);

// ---- Sampling ---------------------------------------------------------------------

// Draws `tex` through `m` (bitmap pixel -> target pixel) over `target`
// within `clip`; `where(x, y)` says which target pixels may change. A
// whole-pixel shift copies pixels; anything else is sampled bilinearly in
// 16.16 fixed point, stepping along each row.
template <typename Where>
void draw_texture(Image& target, const Texture& tex, bool key, const geom::Affine& m, Rect clip,
                  Tint tint, Where where) {
    geom::Affine inv;
    if (tex.w <= 0 || tex.h <= 0 || !m.invert(inv)) return;
    Rect box;
    if (!cover(m, tex.w, tex.h, box)) return;
    box = intersect(intersect(box, clip), bounds(target));
    if (box.empty()) return;
    const bool shift = m.a == 1 && m.b == 0 && m.d == 0 && m.e == 1 && m.c == std::floor(m.c) &&
                       m.f == std::floor(m.f);
    if (shift) {
        const int dx = b7::saturate_i32(m.c), dy = b7::saturate_i32(m.f);
        for (int y = box.y; y < box.y + box.h; ++y) {
            const std::uint32_t* src = tex.at(key, box.x - dx, y - dy);
            Rgba* dst = &target.at(box.x, y);
            for (int i = 0; i < box.w; ++i) {
                const Pixel s = src[i];
                if (s && where(box.x + i, y)) blend(dst[i], tint.apply(s));
            }
        }
        return;
    }
    constexpr double kOne = 65536.0;
    const std::int64_t du = b7::saturate_i64(inv.a * kOne), dv = b7::saturate_i64(inv.d * kOne);
    const std::size_t stride = static_cast<std::size_t>(tex.stride());
    const std::uint64_t last_x = static_cast<std::uint64_t>(tex.w),
                        last_y = static_cast<std::uint64_t>(tex.h);
    for (int y = box.y; y < box.y + box.h; ++y) {
        // Bitmap pixel i covers [i, i + 1): a sample at u mixes the pixels
        // floor(u - 1/2) and the next.
        const geom::Point q = inv.apply({box.x + 0.5, y + 0.5});
        std::int64_t u = b7::saturate_i64(std::floor((q.x - 0.5) * kOne));
        std::int64_t v = b7::saturate_i64(std::floor((q.y - 0.5) * kOne));
        Rgba* dst = &target.at(box.x, y);
        for (int i = 0; i < box.w; ++i, u += du, v += dv) {
            const std::int64_t iu = u >> 16, iv = v >> 16;
            // Both pixels of the sample within the transparent border.
            if (static_cast<std::uint64_t>(iu + 1) > last_x ||
                static_cast<std::uint64_t>(iv + 1) > last_y)
                continue;
            const std::uint32_t* p = tex.at(key, static_cast<int>(iu), static_cast<int>(iv));
            const Pixel p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
            if ((p00 | p10 | p01 | p11) == 0) continue;
            const auto fx = static_cast<std::uint32_t>((u >> 8) & 0xFF);
            const auto fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
            const Pixel s = lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy);
            if (s && where(box.x + i, y)) blend(dst[i], tint.apply(s));
        }
    }
}

// Every pixel may change.
constexpr auto kEverywhere = [](int, int) { return true; };

}  // namespace bench::detail
