// Compositing: boxes of pixels filled, copied and laid over each other, and
// an image drawn through a transform.
#include "bench/render/composite.h"

#include <cstring>
#include <initializer_list>

// SSE2 is on every x86-64 and on any x86 that runs the simulator's
// Windows; the 32-bit build enables it for these loops alone (its floats
// stay on x87 elsewhere).
#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define B7_SSE2 1
#define B7_SIMD __attribute__((target("sse2")))
#endif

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

namespace {

#if defined(B7_SSE2)
// Every 16-bit lane c times f / 255 as mul255() rounds it.
B7_SIMD inline __m128i mul255_16(__m128i c, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, f), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels of `src` over `dst`, each as over() gives it: s + d (255 -
// sa) / 255 in 16-bit lanes with mul255's rounding (a transparent s leaves
// d, an opaque one replaces it, as the scalar shortcuts do). Whole groups
// of four transparent pixels (the glass around a face) are skipped, opaque
// ones copied.
B7_SIMD int over_row4(Rgba* dst, const Rgba* src, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        const __m128i a = _mm_srli_epi32(s, 24);
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        __m128i k = _mm_sub_epi32(opaque, a);  // 255 - sa in each pixel's low lane
        k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
        const __m128i k_lo = _mm_unpacklo_epi32(k, k), k_hi = _mm_unpackhi_epi32(k, k);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo = mul255_16(_mm_unpacklo_epi8(d, zero), k_lo);
        const __m128i hi = mul255_16(_mm_unpackhi_epi8(d, zero), k_hi);
        // Added as the scalar code adds: whole 32-bit pixels.
        _mm_storeu_si128(out, _mm_add_epi32(s, _mm_packus_epi16(lo, hi)));
    }
    return x;
}
#else
int over_row4(Rgba*, const Rgba*, int) { return 0; }
#endif

}  // namespace

void blend_image(Image& target, const Image& layer, Rect at) {
    const Rect r = intersect(at, bounds(target));
    // An empty box or layer (a gauge placed zero wide) has no row to point at.
    if (r.w <= 0 || r.h <= 0 || layer.empty()) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Rgba* src = &layer.at(r.x - at.x, y - at.y);
        Rgba* dst = &target.at(r.x, y);
        for (int x = over_row4(dst, src, r.w); x < r.w; ++x) {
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
