/*
 * Draws gauges in software, composing premultiplied pixels into RGBA images. A placement's element
 * chain is walked in order: each element's shown state picks a texture and an affine map, and one
 * sampler blends that texture into the target within a clip. The window renderer builds on this:
 * layout() splits each gauge into static images below, moving elements and static images above,
 * and draw() then repaints only the gauges whose state changed and those they overlap, unless the
 * whole frame is stale. Text goes through stb_truetype, with fonts looked up once and kept for the
 * life of the process.
 */
#include "bench/render/render.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/base/text.h"

// stb_truetype from Debian's libstb-dev (-isystem /usr/include/stb): a
// small, maintained TrueType rasteriser; the system include keeps its own
// warnings out of our -Werror build. Its scratch memory (outlines and edges
// of one glyph) comes from a fixed arena emptied before each glyph, so a
// frame that draws text does not allocate.
namespace {
alignas(16) unsigned char glyph_arena[1 << 18];
std::size_t glyph_arena_used = 0;
void* glyph_alloc(std::size_t n) {
    // Sizes go up to a multiple of 16, so with the aligned arena every block in it starts on a
    // 16-byte boundary: a request of 17 bytes takes 32, one of 32 takes 32.
    n = (n + 15) & ~std::size_t{15};
    if (n <= sizeof glyph_arena - glyph_arena_used) {
        void* p = glyph_arena + glyph_arena_used;
        glyph_arena_used += n;
        return p;
    }
    return std::malloc(n);  // a glyph beyond the arena (none of the module's fonts)
}
void glyph_free(void* p) {
    // Blocks from both sources come back here and the address alone tells them apart: only a
    // pointer outside the arena came from malloc and may go to free.
    const auto* b = static_cast<unsigned char*>(p);
    if (p && (b < glyph_arena || b >= glyph_arena + sizeof glyph_arena)) std::free(p);
}
}  // namespace
#define STBTT_malloc(x, u) ((void)(u), glyph_alloc(x))
#define STBTT_free(x, u) ((void)(u), glyph_free(x))
#define STB_TRUETYPE_IMPLEMENTATION
// The casts of the allocator's results are stb's, expanded from our macro.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace bench {

using namespace b7;
using geom::Affine;
using geom::Point;

Rect intersect(Rect a, Rect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// ---- Pixel arithmetic (premultiplied, packed; two channels per multiply) ----------

constexpr Pixel kLowMask = 0x00FF00FF;

// Every byte times k / 255, rounded.
inline Pixel mul255(Pixel p, std::uint32_t k) {
    // Two channels sit in 16-bit lanes, and adding 128 and then the lane's own high byte before
    // the shift gives the rounded quotient by 255 without a division. The largest lane value, 255
    // * 255 + 128 + 254 = 65407, still fits, so nothing carries into the neighbour. For a byte of
    // 200 and k = 128: 25600 + 128 = 25728, plus 100 is 25828, and the shift leaves 100.
    std::uint32_t rb = (p & kLowMask) * k + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLowMask)) >> 8) & kLowMask;
    std::uint32_t ag = ((p >> 8) & kLowMask) * k + 0x00800080;
    ag = ((ag + ((ag >> 8) & kLowMask)) >> 8) & kLowMask;
    return rb | (ag << 8);
}

// `s` over `d`, both premultiplied.
inline Pixel over(Pixel d, Pixel s) {
    // The plain addition at the end relies on s being premultiplied: each of its channels is at
    // most sa, and the scaled d adds at most 255 - sa, so no byte passes 255. A straight-alpha s
    // could carry into the next channel.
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
    // The weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and stays within its
    // 16 bits. With f = 0 the result is exactly a. Since both weights apply to alpha as well, two
    // premultiplied pixels mix into a premultiplied one.
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & kLowMask) * g + (b & kLowMask) * f) >> 8) & kLowMask;
    const std::uint32_t ag =
        ((((a >> 8) & kLowMask) * g + ((b >> 8) & kLowMask) * f) >> 8) & kLowMask;
    return rb | (ag << 8);
}

// Colour factors per channel, 256 for one (the night's dimming). Alpha is
// kept.
struct Tint {
    // Factors must stay within 0..256: above that a bright channel would spill into the next one
    // when apply() packs them. Within the range a channel never grows, so a premultiplied pixel
    // stays valid although its alpha is untouched.
    std::uint32_t r = 256, g = 256, b = 256;
    bool none() const { return r == 256 && g == 256 && b == 256; }
    Pixel apply(Pixel p) const {
        if (none()) return p;
        return ((p & 0xFF) * r >> 8) | (((p >> 8 & 0xFF) * g >> 8) << 8) |
               (((p >> 16 & 0xFF) * b >> 8) << 16) | (p & 0xFF000000u);
    }
};

// The clamp holds the factor in the range that Tint can apply, whatever k is: anything from 1.0 up
// leaves the colours as they are, and anything from 0 down turns them black.
Tint dim_tint(float k) {
    const auto f =
        static_cast<std::uint32_t>(std::clamp(b7::saturate_i32(k * 256.0f + 0.5f), 0, 256));
    return {f, f, f};
}

// 0xRRGGBB as factors, 255 for one.
Tint rgb_tint(std::uint32_t c) {
    // 255 becomes 256 so that white is an exact identity and takes the none() shortcut; the other
    // values are used as they are, over 256. So 0xFF8000 keeps red, halves green (128 / 256) and
    // removes blue.
    auto f = [](std::uint32_t v) { return v >= 255 ? 256u : v; };
    return {f(c >> 16 & 0xFF), f(c >> 8 & 0xFF), f(c & 0xFF)};
}

// The night rule (RenderOptions); flags 0 for the panel's backgrounds.
Tint tint_for(const RenderOptions& o, std::uint32_t flags) {
    // By day the flags play no part. At night an image takes the luminous colour only when it has
    // the lit flag and the panel lights are on; everything else takes the night tint.
    if (!o.night) return rgb_tint(o.day);
    return rgb_tint(o.panel_lights && (flags & kImageLit) ? o.luminous : o.night_tint);
}

Rect bounds(const Image& img) { return {0, 0, img.w, img.h}; }

// The pixel box of the target that a w x h source covers through m.
bool cover(const Affine& m, double w, double h, Rect& out) {
    // Takes all four corners because under a rotation or a mirroring any of them can be the
    // extreme one. The box is then rounded outwards, so a span of 10.2 to 20.1 covers pixels 10 to
    // 20. A corner that is not finite, or a box without area, returns false; in the first case out
    // is left unset, so callers must test the result.
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    for (Point c : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
        const Point p = m.apply(c);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x),
        hy = std::max(hy, p.y);
    }
    // Clamping before the conversion also keeps the widths in range: the difference of two edges
    // is at most 2 * 2^24, which an int holds easily.
    constexpr double kFar = 1 << 24;  // far beyond any window
    const int x0 = b7::saturate_i32(std::floor(std::clamp(lx, -kFar, kFar)));
    const int y0 = b7::saturate_i32(std::floor(std::clamp(ly, -kFar, kFar)));
    const int x1 = b7::saturate_i32(std::ceil(std::clamp(hx, -kFar, kFar)));
    const int y1 = b7::saturate_i32(std::ceil(std::clamp(hy, -kFar, kFar)));
    out = {x0, y0, x1 - x0, y1 - y0};
    return !out.empty();
}

// Draws `tex` through `m` (bitmap pixel -> target pixel) over `target`
// within `clip`; `where(x, y)` says which target pixels may change. A
// whole-pixel shift copies pixels; anything else is sampled bilinearly in
// 16.16 fixed point, stepping along each row.
template <typename Where>
void draw_texture(Image& target, const Texture& tex, bool key, const Affine& m, Rect clip,
                  Tint tint, Where where) {
    Affine inv;
    // The sampler goes from target pixels back to bitmap pixels, so a map without an inverse
    // (scaled to zero, for example) draws nothing.
    if (tex.w <= 0 || tex.h <= 0 || !m.invert(inv)) return;
    Rect box;
    if (!cover(m, tex.w, tex.h, box)) return;
    box = intersect(intersect(box, clip), bounds(target));
    if (box.empty()) return;
    // The comparison is exact on purpose: a scale slightly off 1 or a shift of 30.5 needs
    // resampling, while a shift of exactly 30 can copy pixels unblurred.
    const bool shift = m.a == 1 && m.b == 0 && m.d == 0 && m.e == 1 && m.c == std::floor(m.c) &&
                       m.f == std::floor(m.f);
    if (shift) {
        const int dx = b7::saturate_i32(m.c), dy = b7::saturate_i32(m.f);
        for (int y = box.y; y < box.y + box.h; ++y) {
            // With a shift of 30, target pixel 35 reads bitmap pixel 5. The box was already cut to
            // the bitmap's own extent, so the whole run read from src lies inside it.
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
    // The bitmap position changes by the inverse's first column for each target pixel to the
    // right. Only these steps are accumulated: every row starts again from an exact position, so
    // the rounding of the step cannot add up beyond one row.
    const std::int64_t du = b7::saturate_i64(inv.a * kOne), dv = b7::saturate_i64(inv.d * kOne);
    const std::size_t stride = static_cast<std::size_t>(tex.stride());
    const std::uint64_t last_x = static_cast<std::uint64_t>(tex.w),
                        last_y = static_cast<std::uint64_t>(tex.h);
    for (int y = box.y; y < box.y + box.h; ++y) {
        // Bitmap pixel i covers [i, i + 1): a sample at u mixes the pixels
        // floor(u - 1/2) and the next.
        const Point q = inv.apply({box.x + 0.5, y + 0.5});
        // At double size, target pixel 0 has its centre at 0.25 in the bitmap, so u = (0.25 - 0.5)
        // * 65536 = -16384. That gives iu = -1 and fx = 192: a quarter of the transparent border
        // and three quarters of bitmap pixel 0, which is what softens the edge.
        std::int64_t u = b7::saturate_i64(std::floor((q.x - 0.5) * kOne));
        std::int64_t v = b7::saturate_i64(std::floor((q.y - 0.5) * kOne));
        Rgba* dst = &target.at(box.x, y);
        for (int i = 0; i < box.w; ++i, u += du, v += dv) {
            // The arithmetic shift rounds down, also for negative positions. A sample reads
            // columns iu and iu + 1, so iu may run from -1 to tex.w - 1, and one unsigned
            // comparison tests both ends: iu = -2 turns into a huge number. This depends on the
            // texture having a transparent border of one pixel on every side.
            const std::int64_t iu = u >> 16, iv = v >> 16;
            // Both pixels of the sample within the transparent border.
            if (static_cast<std::uint64_t>(iu + 1) > last_x ||
                static_cast<std::uint64_t>(iv + 1) > last_y)
                continue;
            // The pointer is to the top left of the four pixels; the row below is one stride
            // further on, where the stride counts pixels and includes the border.
            const std::uint32_t* p = tex.at(key, static_cast<int>(iu), static_cast<int>(iv));
            const Pixel p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
            if ((p00 | p10 | p01 | p11) == 0) continue;
            const auto fx = static_cast<std::uint32_t>((u >> 8) & 0xFF);
            const auto fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
            const Pixel s = lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy);
            // The predicate is asked only about pixels that would change, row by row from the top
            // and left to right in a row. The companion test in draw_elements remembers its row
            // between calls and gains from this order.
            if (s && where(box.x + i, y)) blend(dst[i], tint.apply(s));
        }
    }
}

constexpr auto kEverywhere = [](int, int) { return true; };

// Replaces the pixels, alpha included, and does not blend; c must already be premultiplied.
void fill_box(Image& img, Rect r, Pixel c) {
    r = intersect(r, bounds(img));
    if (r.w <= 0 || r.h <= 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        Rgba* row = &img.at(r.x, y);
        for (int x = 0; x < r.w; ++x) store(row[x], c);
    }
}

// `layer` (premultiplied) over `target` at `at`.
void blend_image(Image& target, const Image& layer, Rect at) {
    // Pixel (0, 0) of the layer belongs at the corner of `at`, also when that corner is cut off:
    // with at.x = -5 the first visible column is column 5 of the layer. The layer must be at least
    // as large as `at`, since only the target's bounds are checked.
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

// Both images use the same coordinates, and only the target's bounds are checked, so `from` must
// be at least as large as the part copied.
void copy_box(Image& target, const Image& from, Rect r) {
    r = intersect(r, bounds(target));
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<void*>(&target.at(r.x, y)), &from.at(r.x, y),
                    static_cast<std::size_t>(r.w) * sizeof(Rgba));
}

// Overwrites the outermost row and column on each side; an image without pixels is left alone,
// because then both loops are empty.
void outline(Image& img, Rgba c) {
    for (int x = 0; x < img.w; ++x) img.at(x, 0) = img.at(x, img.h - 1) = c;
    for (int y = 0; y < img.h; ++y) img.at(0, y) = img.at(img.w - 1, y) = c;
}

// An antialiased line `width` pixels wide.
void line(Image& img, Point a, Point b, double width, Rgba c, Tint tint, Rect clip) {
    // Coverage falls from 1 to 0 over one pixel at the edge. For a width of 2, r is 1.5: a pixel
    // centre 0.5 from the line is full, one at 1.0 gets half and one at 1.5 gets nothing.
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy, r = width / 2 + 0.5;
    const Rect box =
        intersect(intersect(Rect{b7::saturate_i32(std::floor(std::min(a.x, b.x) - r - 1)),
                                 b7::saturate_i32(std::floor(std::min(a.y, b.y) - r - 1)),
                                 b7::saturate_i32(std::fabs(dx) + 2 * r + 3),
                                 b7::saturate_i32(std::fabs(dy) + 2 * r + 3)},
                            clip),
                  bounds(img));
    const Pixel colour = tint.apply(load(c));
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // Clamping t to the segment makes the distance beyond either end the distance to that
            // end point, which rounds the ends. When both points coincide, t is 0 and the line
            // becomes a dot instead of a division by zero.
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            const double ex = px - t * dx, ey = py - t * dy;
            const double cov = std::clamp(r - std::sqrt(ex * ex + ey * ey), 0.0, 1.0);
            if (cov > 0)
                blend(
                    img.at(x, y),
                    mul255(colour, static_cast<std::uint32_t>(b7::saturate_i32(cov * 255 + 0.5))));
        }
}

// A needle's calibration table without allocating: the module's tables
// hold a few dozen points; a host never trusts a count all the same.
class Table {
public:
    // Up to 64 points are converted into the object itself and larger tables go to a shared
    // buffer, with at most 4096 points taken. A null table leaves the size at 0, so loops over it
    // do nothing.
    explicit Table(const Needle* n) {
        if (!n->table) return;
        size_ = std::min<std::uint32_t>(n->points, 4096);
        CalPoint* out = points_.data();
        if (size_ > points_.size()) {
            static std::vector<geom::CalPoint> big;
            big.resize(size_);
            out = big.data();
        }
        for (std::size_t i = 0; i < size_; ++i)
            out[i] = {double(n->table[i].x), double(n->table[i].y), n->table[i].value};
        data_ = out;
    }
    const geom::CalPoint* data() const { return data_; }
    std::size_t size() const { return size_; }
    const geom::CalPoint* begin() const { return data_; }
    const geom::CalPoint* end() const { return data_ + size_; }

private:
    using CalPoint = geom::CalPoint;
    // Left uninitialised, as only the first size_ entries are read. data_ may point into this very
    // array, so a Table has to be used where it was built: a copy would still point at the first
    // one's points.
    std::array<CalPoint, 64> points_;
    const CalPoint* data_ = points_.data();
    std::size_t size_ = 0;
};

// Red is in the low byte, so 0x000000FF is pure red. The top byte is ignored and the result is
// always opaque, which makes it valid as a premultiplied pixel as well.
Rgba colour_ref(std::uint32_t c) {
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF), 255};
}

// The window pixels whose centres a placed box covers.
Rect box_of(const geom::Placed& w) {
    // A pixel counts when its centre is at or after the left edge and before the right one: a box
    // from 10.5 to 14.5 gives pixels 10 to 13. Both sides use the same rounding, so two boxes that
    // share an edge neither overlap nor leave a gap. The clamp to 1e9 keeps the difference of two
    // edges within an int.
    auto edge = [](double v) {
        return b7::saturate_i32(std::ceil(std::clamp(v - 0.5, -1e9, 1e9)));
    };
    const int x0 = edge(w.x), y0 = edge(w.y);
    return {x0, y0, edge(w.x + w.w) - x0, edge(w.y + w.h) - y0};
}

struct Font;
Font* font_for(std::string_view name, int weight);
void text_in(Image& target, std::string_view text, Font* font, Rect box, std::uint32_t format,
             Rgba colour, Tint tint, Rect clip);

}  // namespace

void draw_image(Image& target, const Image& src, const Affine& m, bool key, float dim) {
    // The texture is made anew on each call, which suits single drawings; repeated ones hold on to
    // a Texture, as the window does for its background.
    const Texture tex = make_texture(src);
    draw_texture(target, tex, key, m, bounds(target), dim_tint(dim), kEverywhere);
}

// ---- The gauge ------------------------------------------------------------------

Size Renderer::root_size(const Placement& p) {
    // A root bitmap decides the size outright. Otherwise it is estimated from the largest finite
    // coordinates the elements and mouse rectangles reach, and if those give less than one pixel,
    // from size_mm.
    const auto& chain = p.elements();
    if (!chain.empty())
        if (const Image* root = bitmaps_.get(chain[0]->bitmap)) return {root->w, root->h};
    double w = 0, h = 0;
    auto grow = [&](double x, double y) {
        if (std::isfinite(x) && std::isfinite(y)) w = std::max(w, x), h = std::max(h, y);
    };
    for (const ElementHeader* e : chain) {
        if (e != chain[0]) grow(e->x, e->y);
        if (e->kind == kNeedle)
            for (const geom::CalPoint& c : Table(reinterpret_cast<const Needle*>(e)))
                grow(c.x, c.y);
        if (e->kind == kString) {
            auto* s = reinterpret_cast<const StringElement*>(e);
            grow(double(e->x) + s->box_w, double(e->y) + s->box_h);
        }
    }
    // Mouse rectangles, nested boxes relative to their parent.
    std::vector<Point> open;
    // The stack holds the absolute origin of every open parent: a child at (5, 5) in a parent at
    // (20, 10) counts from (25, 15). An end marker without an open parent is ignored, so an
    // unbalanced list cannot pop an empty stack.
    for (const MouseRect& r : p.rect_list()) {
        if (r.type == kRectEndOfList) break;
        const Point o = open.empty() ? Point{} : open.back();
        if (r.type == kRectParent) open.push_back({o.x + r.x, o.y + r.y});
        if (r.type == kRectEndOfParent && !open.empty()) open.pop_back();
        if (r.type == kRectParent || r.type == kRectChild)
            grow(o.x + double(r.x) + r.w, o.y + double(r.y) + r.h);
    }
    if (w < 1 || h < 1) {
        const int s = std::clamp<int>(
            static_cast<int>(std::min<std::uint32_t>(p.header()->size_mm, 4096)), 16, 4096);
        return {s, s};
    }
    // A square round what the records place, with a margin: most gauges
    // are round dials, and a square keeps a stand-in from spilling over its
    // neighbours when only a width is given.
    const int side = std::clamp(b7::saturate_i32(std::max(w, h) * 1.08) + 2, 16, 4096);
    return {side, side};
}

void Renderer::draw_companion(Image& target, const Texture& t, const Affine& m, Rect clip,
                              const std::uint32_t (&tint)[3]) {
    // The companion's pixels after scaling and tinting are kept, since they stay the same from
    // frame to frame while the element behind them moves. An entry is reused only when the
    // texture, the bitmap generation, the map, the box and the tint are all equal, so anything
    // else that comes to affect the result must join this key.
    const Tint tn{tint[0], tint[1], tint[2]};
    Rect box;
    if (t.w <= 0 || t.h <= 0 || !cover(m, t.w, t.h, box)) return;
    box = intersect(intersect(box, clip), bounds(target));
    if (box.empty()) return;
    const std::uint64_t generation = bitmaps_.generation();
    for (const Companion& c : companions_)
        if (c.texture == &t && c.generation == generation && c.box == box && c.m.a == m.a &&
            c.m.b == m.b && c.m.c == m.c && c.m.d == m.d && c.m.e == m.e && c.m.f == m.f &&
            std::equal(tint, tint + 3, c.tint))
            return blend_image(target, c.image, box);
    // Entries are not evicted one by one: once the cache is full, further companions are drawn
    // directly, which costs time but looks the same. layout() is where the window starts over with
    // none.
    if (companions_.size() >= kCompanions)
        return draw_texture(target, t, true, m, box, tn, kEverywhere);
    Companion& c = companions_.emplace_back();
    c.texture = &t, c.generation = generation, c.m = m, c.box = box;
    std::copy(tint, tint + 3, c.tint);
    // The image holds only the clipped box, so the map is shifted by the box's corner to bring
    // that corner to (0, 0).
    c.image = Image(box.w, box.h);
    // Drawn over transparent pixels, "over" leaves each pixel as drawn.
    draw_texture(c.image, t, true, geom::translate(-box.x, -box.y).after(m),
                 Rect{0, 0, box.w, box.h}, tn, kEverywhere);
    blend_image(target, c.image, box);
}

void Renderer::draw_elements(const Placement& p, Image& target, const Affine& place, Rect clip,
                             std::size_t from, std::size_t to) {
    // Draws elements from..to - 1 of the chain, in order, so later ones lie on top. Fixed data
    // such as position and pivot comes from the chain, while kind, flags, bitmap and values come
    // from the shown state at the same index; the range is cut to whichever list is shorter.
    const auto& chain = p.elements();
    to = std::min({to, chain.size(), p.shown().size()});
    clip = intersect(clip, bounds(target));
    Affine unplace;
    if (clip.empty() || !place.invert(unplace)) return;
    // The placement's scale, for the widths of stand-in lines.
    const double scale = std::sqrt(std::fabs(place.a * place.e - place.b * place.d));
    // The shown kind selects the structure that the element header is cast to, so state and header
    // at one index must describe the same kind of element.
    for (std::size_t i = from; i < to; ++i) {
        const ElementHeader* e = chain[i];
        const ElementState& st = p.shown(i);
        if (st.image_flags & kImageHidden) continue;
        const bool key = st.image_flags & 0x1;
        const Tint tint = tint_for(options, st.image_flags);
        const Point pos{double(e->x), double(e->y)};
        const Point pivot{double(e->pivot_x), double(e->pivot_y)};
        const Texture* bmp = st.kind == kString ? nullptr : bitmaps_.texture(st.bitmap);
        auto draw = [&](const Texture& t, const Affine& m) {
            draw_texture(target, t, key, place.after(m), clip, tint, kEverywhere);
        };
        // The element through m, shown only where its companion (the
        // window, at pos) is pure black, and the companion's other pixels
        // over it. Without a companion the element is drawn unclipped.
        auto windowed = [&](const Texture& t, const Affine& m, const Image* window) {
            if (!window) return draw(t, m);
            const int cx = b7::saturate_i32(pos.x), cy = b7::saturate_i32(pos.y);
            // Nothing shows outside the companion's own box: the element's
            // pixels are visited only there.
            Rect wclip{};
            // When the companion covers no box, wclip stays empty and the element is not drawn at
            // all.
            if (Rect wbox; cover(place.after(geom::translate(cx, cy)), window->w, window->h, wbox))
                wclip = intersect(clip, wbox);
            // The companion pixel under a target pixel. Placements scale
            // and shift without turning: its column is found once per
            // column of the clip (-1 outside the companion), its row once
            // per row.
            const bool straight = unplace.b == 0 && unplace.d == 0;
            // The columns depend only on x, so they are worked out before drawing. The buffer is a
            // member and keeps its memory, so it needs to grow only when a wider clip comes along.
            if (straight) {
                columns_.resize(static_cast<std::size_t>(wclip.w));
                for (int k = 0; k < wclip.w; ++k) {
                    const int u =
                        b7::saturate_i32(std::floor(unplace.a * (wclip.x + k + 0.5) + unplace.c)) -
                        cx;
                    columns_[static_cast<std::size_t>(k)] = u >= 0 && u < window->w ? u : -1;
                }
            }
            const std::int32_t* column = columns_.data();
            // A value no visible row has, so the first pixel asked about always looks up its row.
            int row_y = INT32_MIN;
            const Rgba* row = nullptr;  // null: outside the companion
            draw_texture(target, t, key, place.after(m), wclip, tint, [&](int x, int y) {
                if (!straight) {
                    const Point g = unplace.apply({x + 0.5, y + 0.5});
                    const int u = b7::saturate_i32(std::floor(g.x)) - cx;
                    const int v = b7::saturate_i32(std::floor(g.y)) - cy;
                    return window->inside(u, v) && (load(window->at(u, v)) & 0x00FFFFFFu) == 0;
                }
                if (y != row_y) {
                    row_y = y;
                    const int v =
                        b7::saturate_i32(std::floor(unplace.e * (y + 0.5) + unplace.f)) - cy;
                    row = v >= 0 && v < window->h ? &window->at(0, v) : nullptr;
                }
                // The table begins at the clip's left edge, hence the subtraction. The mask drops
                // alpha: a companion pixel counts as a window when its red, green and blue are all
                // zero.
                const std::int32_t u = column[x - wclip.x];
                return row && u >= 0 && (load(row[u]) & 0x00FFFFFFu) == 0;
            });
            if (const Texture* wt = bitmaps_.texture(st.bitmap + 1))
                draw_companion(target, *wt, place.after(geom::translate(cx, cy)), clip,
                               {tint.r, tint.g, tint.b});
        };
        switch (st.kind) {
            case kStaticImage:
                if (bmp)
                    draw(*bmp, geom::translate(pos.x - pivot.x, pos.y - pivot.y));
                else if (i == 0) {
                    // Stand-in of a missing root: a dark box with a thin edge and
                    // the gauge's name, drawn at the gauge's size and placed.
                    const Size size = root_size(p);
                    Image box(size.w, size.h, kStandInFill);
                    outline(box, kStandInEdge);
                    // The label is an eighth of the box's height, within 6 to 14 pixels: a box 80
                    // high gets 10, one 200 high gets 14.
                    const int th = std::clamp(box.h / 8, 6, 14);
                    draw_text(box, p.name(), "", 400, 1, 1, box.w - 2, th + 2,
                              0x1 | kTextShrinkToFit, kStandInText);
                    draw(make_texture(box), Affine{});
                }
                break;
            case kNeedle: {
                const Table table(reinterpret_cast<const Needle*>(e));
                const double angle =
                    geom::needle_angle(table.data(), table.size(), pos, st.value[0]);
                if (bmp) {
                    draw(*bmp, geom::needle_transform(pivot, pos, angle));
                } else {
                    // Stand-in: a line from the pivot to the farthest dial point.
                    const Size size = root_size(p);
                    // This length serves only when there is no table to measure; otherwise the
                    // farthest calibration point replaces it.
                    double len = 0.4 * std::min(size.w, size.h);
                    if (table.size()) {
                        len = 0;
                        for (const geom::CalPoint& c : table)
                            len = std::max(len, std::hypot(c.x - pos.x, c.y - pos.y));
                    }
                    // The line is laid out along the positive x axis and then turned, so at angle
                    // 0 it points to the right of the element's position.
                    const Point tip = geom::rotate(angle).apply({len, 0});
                    line(target, place.apply(pos), place.apply({pos.x + tip.x, pos.y + tip.y}),
                         2 * scale, kStandInNeedle, tint, clip);
                }
                break;
            }
            case kIcon: {
                auto* c = reinterpret_cast<const Icon*>(e);
                // A negative frame means that nothing is shown. The frame is added to the first
                // bitmap's number in 64 bits and then clamped, because the sum could overflow 32.
                const std::int32_t frame = geom::icon_frame(st.value[0], c->scale, c->frames);
                if (frame < 0) break;
                const Texture* f =
                    bitmaps_.texture(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                        std::int64_t{st.bitmap} + frame, INT32_MIN, INT32_MAX)));
                if (f) draw(*f, geom::translate(pos.x, pos.y));
                break;
            }
            case kSlider: {
                auto* s = reinterpret_cast<const Slider*>(e);
                const Point o =
                    geom::slider_offset(st.value[0], s->scale_x, st.value[1], s->scale_y);
                if (bmp) draw(*bmp, geom::translate(pos.x + o.x, pos.y + o.y));
                break;
            }
            case kMovingImage: {
                auto* m = reinterpret_cast<const MovingImage*>(e);
                if (!bmp) break;
                // The companion is the bitmap numbered one higher, so the largest number has none;
                // testing for it first keeps the addition from overflowing.
                const Image* window =
                    st.bitmap == INT32_MAX ? nullptr : bitmaps_.get(st.bitmap + 1);
                // The strip is shifted in relation to the companion's size, or to its own size
                // when there is no companion.
                const double ww = window ? window->w : bmp->w, wh = window ? window->h : bmp->h;
                const double sx = geom::strip_shift(st.value[0], m->x_min, m->x_max, bmp->w, ww);
                const double sy = geom::strip_shift(st.value[1], m->y_min, m->y_max, bmp->h, wh);
                windowed(*bmp, geom::translate(pos.x + sx, pos.y + sy), window);
                break;
            }
            case kSprite: {
                auto* s = reinterpret_cast<const Sprite*>(e);
                if (!bmp) break;
                const Image* window =
                    st.bitmap == INT32_MAX ? nullptr : bitmaps_.get(st.bitmap + 1);
                windowed(*bmp, sprite_placement(*s, st, bmp->w, bmp->h), window);
                break;
            }
            case kString: {
                auto* s = reinterpret_cast<const StringElement*>(e);
                // Sizes from the record are limited to 0..4096, so a negative or huge one cannot
                // upset the box.
                const int w = std::clamp(s->box_w, 0, 4096), h = std::clamp(s->box_h, 0, 4096);
                // The box in target pixels (placements scale, they do not turn).
                const Point a = place.apply(pos), b = place.apply({pos.x + w, pos.y + h});
                auto px = [](double v) {
                    return b7::saturate_i32(std::lround(std::clamp(v, -1e9, 1e9)));
                };
                // The two edges are rounded, not the width: at a scale of 1.5, a box at 10 that is
                // 21 wide runs from 15 to 46.5, which becomes pixels 15 to 46. The min and max
                // keep the size positive when the placement mirrors.
                const int x0 = px(std::min(a.x, b.x)), y0 = px(std::min(a.y, b.y));
                const Rect box{x0, y0, px(std::max(a.x, b.x)) - x0, px(std::max(a.y, b.y)) - y0};
                const Rgba bg = colour_ref(s->background_colour);
                // With the key flag set a black background counts as transparent and what lies
                // below stays visible; without it black is painted like any other colour.
                if (!(key && bg.r == 0 && bg.g == 0 && bg.b == 0))
                    fill_box(target, intersect(box, clip), tint.apply(load(bg)));
                // The length is bounded by the array, as the name may fill it with no terminator.
                const std::string_view font(s->font, strnlen(s->font, sizeof s->font));
                text_in(
                    target, st.text,
                    font_for(font, static_cast<int>(std::min<std::uint32_t>(s->settings[0], 1000))),
                    box, s->settings[2], colour_ref(s->text_colour), tint, clip);
                break;
            }
            default: break;
        }
    }
}

Image Renderer::draw_gauge(const Placement& p) {
    const Size size = root_size(p);
    Image canvas(size.w, size.h);
    draw_elements(p, canvas, Affine{}, bounds(canvas), 0, p.elements().size());
    // Elements are composed premultiplied, while an image handed out has straight alpha, so the
    // conversion comes once, after the last element. Blending into the canvas after this point
    // would give wrong colours.
    for (Rgba& px : canvas.px) px = unpremultiply(load(px));
    return canvas;
}

void Renderer::draw_placed(const Placement& p, Image& target, const geom::Placed& where) {
    const Size size = root_size(p);
    // The clip is the placed box, so an element that reaches beyond its gauge does not mark the
    // rest of the window.
    draw_elements(p, target, geom::gauge_to_window(where, size.w, size.h), box_of(where), 0,
                  p.elements().size());
}

// ---- A window, frame after frame -----------------------------------------------

void WindowRenderer::layout(int w, int h, const Image* background, Rgba fill,
                            std::vector<WindowGauge> gauges) {
    renderer_.forget_companions();
    frame_ = Image(w, h);
    base_ = Image(w, h);
    // Only the pointer is kept, and paint_base() reads the image's size through it later, so the
    // background must live until the next layout. The same goes for the placements that the gauges
    // point to.
    background_ = background;
    background_texture_ = background ? make_texture(*background) : Texture{};
    fill_ = fill;
    // The fill is forced opaque, which makes the base opaque too, so its pixels read the same as
    // straight or premultiplied ones.
    fill_.a = 255;
    gauges_.clear();
    gauges_.resize(gauges.size());
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        Gauge& g = gauges_[i];
        g.g = gauges[i];
        const Placement& p = *g.g.placement;
        const Size size = renderer_.root_size(p);
        g.place = geom::gauge_to_window(g.g.where, size.w, size.h);
        g.box = intersect(box_of(g.g.where), bounds(frame_));
        // Static images below the first moving element, and above the last.
        const auto& chain = p.elements();
        const std::size_t n = chain.size();
        // For static, static, needle, static, icon, static this gives below = 2 and above = 5: the
        // static image between the moving ones is redrawn with them to keep the order. When all
        // elements are static, both equal n and the lower layer holds everything.
        g.below = 0;
        while (g.below < n && chain[g.below]->kind == kStaticImage) ++g.below;
        g.above = n;
        while (g.above > g.below && chain[g.above - 1]->kind == kStaticImage) --g.above;
        g.shown.assign(n, Shown{});
        // Room for the longest text is reserved now, so that recording a changed text in changed()
        // need not allocate during a frame.
        for (std::size_t k = 0; k < n; ++k) g.shown[k].text.reserve(p.text_capacity(k));
    }
    for (std::size_t i = 0; i < gauges_.size(); ++i)
        for (std::size_t j = 0; j < gauges_.size(); ++j)
            if (i != j && !intersect(gauges_[i].box, gauges_[j].box).empty())
                gauges_[i].overlaps.push_back(static_cast<int>(j));
    // A gauge that shares no pixel with another can have its lower layer painted into the base for
    // good. One that overlaps cannot, since its lower layer has to cover the gauges before it and
    // lie under those after it.
    for (Gauge& g : gauges_) g.in_base = g.overlaps.empty();
    dirty_.clear();
    dirty_.reserve(gauges_.size() + 1);
    drawn_options_ = renderer_.options;
    for (Gauge& g : gauges_) {
        bool statics = false;
        // Called for its side effect: it records the current states, so the first draw() does not
        // take every element for changed and build the layers a second time.
        changed(g, statics);  // what the layers are drawn for
        build_layers(g);
    }
    build_base();
    all_dirty_ = true;
}

void WindowRenderer::build_layers(Gauge& g) {
    const Placement& p = *g.g.placement;
    // Maps gauge coordinates to the layer, whose pixel (0, 0) is the corner of the gauge's visible
    // box in the window.
    const Affine local = geom::translate(-g.box.x, -g.box.y).after(g.place);
    const Size size = renderer_.root_size(p);
    // A static layer is drawn at the gauge's own size and then scaled into
    // its box, as the whole gauge once was: faces and glass keep the look
    // they had (and the layer is drawn once, not every frame).
    auto layer = [&](Image& out, std::size_t from, std::size_t to) {
        out = Image(g.box.w, g.box.h);
        const bool unscaled = local.a == 1 && local.b == 0 && local.d == 0 && local.e == 1;
        if (unscaled) return renderer_.draw_elements(p, out, local, bounds(out), from, to);
        Image own(size.w, size.h);
        renderer_.draw_elements(p, own, Affine{}, bounds(own), from, to);
        // The tint was already applied when the elements were drawn at their own size, so this
        // step passes a neutral one; a second tint would darken the layer twice.
        draw_texture(out, make_texture(own), false, local, bounds(out), Tint{}, kEverywhere);
    };
    layer(g.lower, 0, g.below);
    if (g.above < p.elements().size())
        layer(g.upper, g.above, p.elements().size());
    else
        g.upper = Image();
}

void WindowRenderer::paint_base(Rect r) {
    // Fill and background take the same tint and are confined to r, so one gauge's box can be
    // restored without touching the rest. The fill goes first because the background is blended
    // over what is there.
    const Tint panel = tint_for(renderer_.options, 0);
    fill_box(base_, r, panel.apply(load(fill_)));
    if (background_)
        draw_texture(
            base_, background_texture_, false,
            geom::scale(double(base_.w) / background_->w, double(base_.h) / background_->h), r,
            panel, kEverywhere);
}

void WindowRenderer::build_base() {
    // The layers go over the finished panel. Their order does not matter here, as gauges in the
    // base do not overlap.
    paint_base(bounds(base_));
    for (Gauge& g : gauges_)
        if (g.in_base) blend_image(base_, g.lower, g.box);
}

// Compares each element with what was last recorded and records the new state in the same pass, so
// a second call without a change returns false. `statics` is only ever set, never cleared, so the
// caller starts it at false.
bool WindowRenderer::changed(Gauge& g, bool& statics) {
    const Placement& p = *g.g.placement;
    bool any = false;
    const std::size_t n = std::min(g.shown.size(), p.shown().size());
    for (std::size_t i = 0; i < n; ++i) {
        const ElementState& st = p.shown(i);
        Shown& s = g.shown[i];
        std::uint64_t bits[3];
        // The values are compared as bits. A NaN equals itself this way and does not cause a
        // redraw on every frame; 0.0 and -0.0 count as different, which costs no more than one
        // redraw.
        std::memcpy(bits, st.value, sizeof bits);
        const bool same = s.kind == st.kind && s.flags == st.image_flags && s.bitmap == st.bitmap &&
                          std::memcmp(bits, s.value, sizeof bits) == 0 &&
                          (st.kind != kString || s.text == st.text);
        if (same) continue;
        s.kind = st.kind, s.flags = st.image_flags, s.bitmap = st.bitmap;
        std::memcpy(s.value, bits, sizeof bits);
        if (st.kind == kString) s.text = st.text;
        any = true;
        // An element outside below..above - 1 is part of a prepared layer, so redrawing the moving
        // elements would not show its change: the layers must be built again.
        if (i < g.below || i >= g.above) statics = true;
    }
    return any;
}

// Brings the frame up to date and returns how many gauges were redrawn; dirty_ then lists the
// boxes that changed. The stages depend on their order: first layers and base, then the choice of
// gauges, then restoring their boxes from the base, and drawing last.
int WindowRenderer::draw() {
    dirty_.clear();
    if (!(renderer_.options == drawn_options_)) {
        // Night changes every layer.
        drawn_options_ = renderer_.options;
        for (Gauge& g : gauges_) build_layers(g);
        build_base();
        all_dirty_ = true;
    }
    for (Gauge& g : gauges_) {
        bool statics = false;
        if (changed(g, statics)) g.dirty = true;
        if (statics) {
            // For a gauge in the base, the old lower layer is still painted there, so its box is
            // first restored to bare panel and the new layer blended in. Blending over the old one
            // would show both.
            build_layers(g);
            if (g.in_base) {
                paint_base(g.box);
                blend_image(base_, g.lower, g.box);
            }
        }
    }
    if (all_dirty_) {
        for (Gauge& g : gauges_) g.dirty = true;
        // Both images were made with the same size, so this copies pixels and leaves the frame's
        // dimensions right.
        frame_.px = base_.px;
        dirty_.push_back(bounds(frame_));
    } else {
        // A redrawn gauge covers its neighbours' pixels in the boxes they
        // share: they are drawn again too.
        for (bool spread = true; spread;) {
            spread = false;
            for (Gauge& g : gauges_)
                if (g.dirty)
                    for (int j : g.overlaps)
                        if (!gauges_[static_cast<std::size_t>(j)].dirty)
                            gauges_[static_cast<std::size_t>(j)].dirty = spread = true;
        }
        // All boxes are restored before any gauge is drawn. Restoring and drawing one gauge at a
        // time would wipe out the pixels of a neighbour drawn just before, wherever their boxes
        // overlap.
        for (Gauge& g : gauges_)
            if (g.dirty && !g.box.empty()) {
                copy_box(frame_, base_, g.box);
                dirty_.push_back(g.box);
            }
    }
    int drawn = 0;
    // Gauges are drawn in the order given to layout(), so the later one is on top where two
    // overlap. A gauge outside the window is counted but has nothing to draw.
    for (Gauge& g : gauges_) {
        if (!g.dirty) continue;
        g.dirty = false;
        ++drawn;
        if (g.box.empty()) continue;
        // For a gauge in the base the lower layer came along when its box was copied; blending it
        // again would make its translucent pixels too dense.
        if (!g.in_base) blend_image(frame_, g.lower, g.box);
        renderer_.draw_elements(*g.g.placement, frame_, g.place, g.box, g.below, g.above);
        if (!g.upper.empty()) blend_image(frame_, g.upper, g.box);
    }
    all_dirty_ = false;
    return drawn;
}

// ---- Text -------------------------------------------------------------------------

namespace {

// Brings a face name to the form of the keys in font_file(): " Arial " and "ARIAL" both become
// "arial". Only spaces at the ends go; those within a name stay.
std::string face_key(std::string s) {
    s = lower(std::move(s));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

std::string font_dir() {
    // An empty variable counts as unset, so the lookup does not end up at the root of the file
    // system.
    if (const char* d = std::getenv("B7_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype";
}

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// stb_truetype does not copy the file: info keeps pointing into data, so the bytes must stay
// unchanged for as long as the font is used.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font* load_font(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    // A file that failed to load is cached as null and not tried again. The fonts are held by
    // unique_ptr, so the pointers given out remain valid as the map grows.
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto f = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool ok =
        !f->data.empty() &&
        stbtt_InitFont(&f->info, f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0));
    if (!ok) f.reset();
    Font* raw = f.get();
    cache[path] = std::move(f);
    return raw;
}

// The font of a name and weight, found once (a frame looks it up without
// allocating); null when there is none, said once.
Font* font_for(std::string_view name, int weight) {
    struct Known {
        std::string name;
        bool bold;
        Font* font;
    };
    static std::vector<Known> known;
    // Weights matter only as bold or not, with the line at 600, the same as in font_file(). Names
    // are compared exactly here, so "Arial" and "arial" take two entries, but load_font() gives
    // both the same font.
    const bool bold = weight >= 600;
    for (const Known& k : known)
        if (k.bold == bold && k.name == name) return k.font;
    const std::string path = font_file(std::string(name), weight);
    Font* font = path.empty() ? nullptr : load_font(path);
    if (!font) {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "gaugebench: no font found under %s; text not drawn\n",
                         font_dir().c_str());
        said = true;
    }
    // A missing font is remembered as well, so the file search is not repeated for each text;
    // text_in() draws nothing for null.
    known.push_back({std::string(name), bold, font});
    return font;
}

void text_in(Image& target, std::string_view text, Font* font, Rect box, std::uint32_t format,
             Rgba colour, Tint tint, Rect clip) {
    if (!font || text.empty() || box.empty()) return;
    clip = intersect(intersect(clip, box), bounds(target));
    if (clip.empty()) return;
    const Pixel ink = tint.apply(load(colour));
    const int x = box.x, y = box.y, w = box.w, h = box.h;
    // The text is four fifths of the box's height, but at least 4 pixels: a box 20 high gives 16,
    // so centred vertically it has 2 pixels free above and below.
    float px_height = std::max(4.0f, h * 0.8f);
    float scale = stbtt_ScaleForPixelHeight(&font->info, px_height);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    auto code = [&](std::size_t i) {
        // Each byte is one code point from 0 to 255. The step through unsigned char keeps bytes
        // from 128 up from turning negative.
        return static_cast<int>(static_cast<unsigned char>(text[i]));
    };
    // Text width, with kerning.
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font->info, code(i), &adv, &lsb);
        width += adv * scale;
        if (i + 1 < text.size())
            width += scale * stbtt_GetCodepointKernAdvance(&font->info, code(i), code(i + 1));
    }
    // Shrinking changes the one scale used in both directions, so the text gets lower as well as
    // narrower: 150 pixels of text in a box of 100 are drawn at two thirds. It must come before
    // the line height and pen position, which depend on the scale.
    if ((format & kTextShrinkToFit) && width > w && width > 0) {
        const double k = w / width;
        scale = static_cast<float>(scale * k);
        width *= k;
    }
    const double line_h = (ascent - descent) * scale;
    double pen = x;
    // Bit 0x1 centres and 0x2 aligns right, else the text starts at the left; below, 0x4 centres
    // vertically and 0x8 puts it at the bottom, else it starts at the top. Of each pair the first
    // wins when both are set. For text wider than the box, centring starts left of the box and the
    // clip cuts both ends.
    if (format & 0x1)
        pen = x + (w - width) / 2;
    else if (format & 0x2)
        pen = x + w - width;
    double top = y;
    if (format & 0x4)
        top = y + (h - line_h) / 2;
    else if (format & 0x8)
        top = y + h - line_h;
    const double baseline = top + ascent * scale;
    static std::vector<unsigned char> cov;  // grows to the largest glyph, then stays
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = code(i);
        // The pen's fraction goes to the rasteriser and its whole part to the position: at 10.25
        // the glyph is drawn shifted by 0.25 and placed from pixel 10. This keeps the letter
        // spacing even, while the baseline is rounded so that all glyphs stand on the same row.
        const float sub = static_cast<float>(pen - std::floor(pen));
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&font->info, c, scale, scale, sub, 0, &x0, &y0, &x1,
                                            &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // Glyphs without ink, such as a space, and those 1024 pixels or larger on a side are not
        // drawn, but the pen still moves past them below.
        if (gw > 0 && gh > 0 && gw < 1024 && gh < 1024) {
            if (cov.size() < static_cast<std::size_t>(gw) * gh)
                cov.resize(static_cast<std::size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(&font->info, cov.data(), gw, gh, gw, scale, scale,
                                              sub, 0, c);
            const int ox = b7::saturate_i32(std::floor(pen)) + x0;
            const int oy = b7::saturate_i32(std::lround(baseline)) + y0;
            const Rect r = intersect({ox, oy, gw, gh}, clip);
            for (int ty = r.y; ty < r.y + r.h; ++ty)
                for (int tx = r.x; tx < r.x + r.w; ++tx) {
                    // The coverage buffer is addressed from the glyph's unclipped corner, with
                    // rows gw apart, so cutting r at the clip does not shift the picture.
                    const std::uint32_t a = cov[static_cast<std::size_t>(ty - oy) * gw + (tx - ox)];
                    if (a) blend(target.at(tx, ty), mul255(ink, a));
                }
        }
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font->info, c, &adv, &lsb);
        // The same advance and kerning as in the measuring loop above; the two must stay alike, or
        // centred and right-aligned text would no longer fit the width worked out there.
        pen += adv * scale;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&font->info, c, code(i + 1));
    }
}

}  // namespace

std::string font_file(const std::string& name, int weight) {
    // Windows font names to their metric-compatible free fonts.
    // clang-format off
    static const std::map<std::string, std::pair<std::string, bool>> names = {
        {"arial", {"LiberationSans", false}},
        {"helvetica", {"LiberationSans", false}},
        {"ms sans serif", {"LiberationSans", false}},
        {"arial black", {"LiberationSans", true}},
        {"arial narrow", {"LiberationSansNarrow", false}},
        {"times new roman", {"LiberationSerif", false}},
        {"times", {"LiberationSerif", false}},
        {"courier new", {"LiberationMono", false}},
        {"courier", {"LiberationMono", false}},
        {"lucida console", {"LiberationMono", false}},
    };
    // clang-format on
    std::string family = "LiberationSans";  // the fallback for any other name
    bool bold = weight >= 600;
    // Either side can ask for bold: "arial black" is bold at weight 400 too, and any known name is
    // from 600 up.
    if (auto it = names.find(face_key(name)); it != names.end()) {
        family = it->second.first;
        bold = bold || it->second.second;
    }
    const std::string dir = font_dir();
    // The first file that opens is used: the family in its weight, then the regular sans, then
    // DejaVu. Bold is therefore lost when only the fallbacks exist, and an empty path is returned
    // when none of the three can be read.
    for (const std::string& path :
         {dir + "/liberation/" + family + (bold ? "-Bold.ttf" : "-Regular.ttf"),
          dir + "/liberation/LiberationSans-Regular.ttf", dir + "/dejavu/DejaVuSans.ttf"})
        if (readable(path)) return path;
    return {};
}

void draw_text(Image& target, const std::string& text, const std::string& font, int weight, int x,
               int y, int w, int h, std::uint32_t format, Rgba colour) {
    // Clipped to the target only here, though text_in() also cuts the text at its own box; a box
    // without width or height draws nothing.
    text_in(target, text, font_for(font, weight), {x, y, w, h}, format, colour, Tint{},
            bounds(target));
}

geom::Affine sprite_placement(const Sprite& s, const ElementState& st, double texture_w,
                              double texture_h) {
    // The shown values are used in the order x, y, rotation, each beside its own scale from the
    // record. The texture's size is passed in because the record does not supply it here.
    geom::SpriteParams sp{.texture_w = texture_w,
                          .texture_h = texture_h,
                          .texture_scale_x = s.texture_scale_x,
                          .texture_scale_y = s.texture_scale_y,
                          .pivot = {double(s.header.pivot_x), double(s.header.pivot_y)},
                          .value_x = st.value[0],
                          .scale_x = s.scale_x,
                          .value_y = st.value[1],
                          .scale_y = s.scale_y,
                          .value_rot = st.value[2],
                          .scale_rot = s.scale_rot};
    return geom::sprite_transform(sp);
}

}  // namespace bench
