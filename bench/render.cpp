#include "bench/render.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

// stb_truetype from Debian's libstb-dev (-isystem /usr/include/stb): a
// small, maintained TrueType rasteriser; the system include keeps its own
// warnings out of our -Werror build.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace bench {

using namespace b7;
using geom::Affine;
using geom::Point;

namespace {

// Colours run from 0 to 255 times alpha, while alpha itself runs from 0 to 1. Half-covered pure
// red is {127.5, 0, 0, 0.5}.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// A pixel outside the image, or a pure black one under `key`, comes back fully transparent. As
// this happens before filtering and the result is premultiplied, keyed pixels lower the alpha of
// their neighbours in a blend without adding a dark fringe.
Px texel(const Image& s, int x, int y, bool key) {
    if (!s.inside(x, y)) return {};
    const Rgba p = s.at(x, y);
    if (key && p.r == 0 && p.g == 0 && p.b == 0) return {};
    const float a = p.a / 255.0f;
    return {p.r * a, p.g * a, p.b * a, a};
}

// Bilinear sample at continuous coordinates (texel i covers [i, i+1)).
Px sample(const Image& s, double u, double v, bool key) {
    // Texel centres lie at i + 0.5, so the half is taken off to make whole numbers fall on
    // centres. At u = 3.5, fu is 3 and tx is 0, giving texel 3 alone; at u = 4.0, fu is 3.5 and
    // texels 3 and 4 count half each.
    const double fu = u - 0.5, fv = v - 0.5;
    const double x0d = std::floor(fu), y0d = std::floor(fv);
    // Points too far out to touch a texel end here, before the casts below, because converting a
    // double beyond the int range is undefined.
    if (x0d < -2 || y0d < -2 || x0d > s.w + 1 || y0d > s.h + 1) return {};
    const int x0 = static_cast<int>(x0d), y0 = static_cast<int>(y0d);
    const float tx = static_cast<float>(fu - x0d), ty = static_cast<float>(fv - y0d);
    const Px p00 = texel(s, x0, y0, key), p10 = texel(s, x0 + 1, y0, key);
    const Px p01 = texel(s, x0, y0 + 1, key), p11 = texel(s, x0 + 1, y0 + 1, key);
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

// Rounds to the nearest value. The clamp comes first, so 255 becomes 255.5 and truncates back to
// 255 instead of wrapping.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Premultiplied `s` over straight `d`.
void blend(Rgba& d, Px s) {
    // Leaving early keeps the target pixel bit for bit, without a round trip through float.
    if (s.a <= 0.0f) return;
    const float da = d.a / 255.0f;
    const float oa = s.a + da * (1 - s.a);
    if (oa <= 0.0f) return;
    // Dividing by the resulting alpha turns the premultiplied sum back into a straight colour.
    // Half-covered red {127.5, 0, 0, 0.5} over an empty pixel gives oa = 0.5, so red is 127.5 /
    // 0.5 = 255 and alpha is stored as 128.
    d.r = byte((s.r + d.r * da * (1 - s.a)) / oa);
    d.g = byte((s.g + d.g * da * (1 - s.a)) / oa);
    d.b = byte((s.b + d.b * da * (1 - s.a)) / oa);
    d.a = byte(oa * 255.0f);
}

// The pixel box of `target` that src (w x h) covers through m.
bool cover(const Image& target, const Affine& m, double w, double h, int& x0, int& y0, int& x1,
           int& y1) {
    // An affine map takes a rectangle to a parallelogram, so its four corners are enough to bound
    // it. A corner that is not finite makes the whole draw a no-op.
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    for (Point c : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
        const Point p = m.apply(c);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
    }
    // The box is half-open and cut to the target. Far-off bounds are pulled to just outside the
    // image before conversion; an image wholly to the left has lx raised to -1 and x0 = 0 but
    // keeps a negative x1, so the final test rejects it.
    x0 = std::max(0, geom::to_i32(std::floor(std::max(lx, -1.0))));
    y0 = std::max(0, geom::to_i32(std::floor(std::max(ly, -1.0))));
    x1 = std::min(target.w, geom::to_i32(std::ceil(std::min(hx, target.w + 1.0))));
    y1 = std::min(target.h, geom::to_i32(std::ceil(std::min(hy, target.h + 1.0))));
    return x0 < x1 && y0 < y1;
}

// Draws src through m; `where(x, y)` says which target pixels may change.
template <typename Where>
void draw_masked(Image& target, const Image& src, const Affine& m, bool key, float dim,
                 Where where) {
    // The loop runs over target pixels and asks the inverse where each one comes from, which
    // leaves no holes when the source is enlarged or turned. A transform that cannot be inverted
    // draws nothing.
    Affine inv;
    if (src.empty() || !m.invert(inv)) return;
    int x0, y0, x1, y1;
    if (!cover(target, m, src.w, src.h, x0, y0, x1, y1)) return;
    // A pure whole-pixel translation copies texels exactly.
    const bool shift = m.a == 1 && m.b == 0 && m.d == 0 && m.e == 1 && m.c == std::floor(m.c) &&
                       m.f == std::floor(m.f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!where(x, y)) continue;
            Px s;
            if (shift) {
                // With m.c = 10, target column 12 reads texel 2. cover has already found an
                // overlap with the target, so the offsets are small enough for the int casts.
                s = texel(src, x - static_cast<int>(m.c), y - static_cast<int>(m.f), key);
            } else {
                // The centre of the target pixel is mapped back, not its corner, to match the
                // half-texel convention in sample.
                const Point q = inv.apply({x + 0.5, y + 0.5});
                s = sample(src, q.x, q.y, key);
            }
            // Dimming scales the colour and leaves alpha alone, so a dimmed element gets darker
            // but hides just as much of what lies beneath it.
            s.r *= dim, s.g *= dim, s.b *= dim;
            blend(target.at(x, y), s);
        }
}

// The element drawn through `m`, clipped to the black pixels of its
// companion (the window) at `pos`, and the companion's other pixels over it.
// Without a companion the element is drawn unclipped.
void draw_windowed(Image& canvas, const Image& elem, const Affine& m, const Image* companion,
                   Point pos, bool key, float dim) {
    if (!companion) {
        draw_masked(canvas, elem, m, key, dim, [](int, int) { return true; });
        return;
    }
    // The mask test and the companion's own drawing below use the same whole-pixel origin, so the
    // opening and its frame line up. With the origin at (20, 30), canvas pixel (25, 32) tests
    // companion pixel (5, 2).
    const int cx = geom::to_i32(pos.x), cy = geom::to_i32(pos.y);
    draw_masked(canvas, elem, m, key, dim, [&](int x, int y) {
        const int u = x - cx, v = y - cy;
        // Beyond the companion's edges the element is cut off, even where its transform reaches
        // further.
        if (!companion->inside(u, v)) return false;
        const Rgba c = companion->at(u, v);
        return c.r == 0 && c.g == 0 && c.b == 0;
    });
    // Drawn after the element and with the black key on, so the black opening stays see-through
    // and the rest of the companion frames it.
    draw_masked(canvas, *companion, geom::translate(cx, cy), true, dim,
                [](int, int) { return true; });
}

// Overwrites pixels rather than blending, and clips the box to the image; a zero width or height
// fills nothing.
void fill_box(Image& img, int x0, int y0, int w, int h, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(img.h, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.w, x0 + w); ++x) img.at(x, y) = c;
}

void outline(Image& img, Rgba c) {
    for (int x = 0; x < img.w; ++x) img.at(x, 0) = img.at(x, img.h - 1) = c;
    for (int y = 0; y < img.h; ++y) img.at(0, y) = img.at(img.w - 1, y) = c;
}

// An antialiased line 2 pixels wide.
void line(Image& img, Point a, Point b, Rgba c, float dim) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The two-pixel margin takes in the line's full reach, which ends 1.5 pixels from the segment.
    const int x0 = std::max(0, geom::to_i32(std::floor(std::min(a.x, b.x) - 2)));
    const int y0 = std::max(0, geom::to_i32(std::floor(std::min(a.y, b.y) - 2)));
    const int x1 = std::min(img.w, geom::to_i32(std::ceil(std::max(a.x, b.x) + 2)));
    const int y1 = std::min(img.h, geom::to_i32(std::ceil(std::max(a.y, b.y) + 2)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
            // t is the nearest point along the segment, held to 0..1 so that distances past an end
            // are measured to the end point and the caps come out round. When both ends coincide t
            // stays 0 and the line becomes a dot.
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            const double ex = px - t * dx, ey = py - t * dy;
            // Coverage is full up to 0.5 pixels from the segment, half at 1 and gone at 1.5, which
            // makes the visible width 2.
            const float cov = static_cast<float>(std::clamp(1.5 - std::sqrt(ex * ex + ey * ey), 0.0, 1.0));
            if (cov > 0) blend(img.at(x, y), {c.r * cov * dim, c.g * cov * dim, c.b * cov * dim, cov});
        }
}

std::vector<geom::CalPoint> table_of(const Needle* n) {
    std::vector<geom::CalPoint> t;
    // A host never trusts a count: tables in this module hold a few dozen
    // points at most.
    if (n->table)
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(n->points, 4096); ++i)
            t.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
    return t;
}

// Red sits in the lowest byte: 0x00FF8040 becomes red 64, green 128, blue 255. The top byte is
// ignored and the result is opaque.
Rgba colour_ref(std::uint32_t c) {
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF), 255};
}

}  // namespace

void draw_image(Image& target, const Image& src, const Affine& m, bool key, float dim) {
    draw_masked(target, src, m, key, dim, [](int, int) { return true; });
}

// ---- The gauge ------------------------------------------------------------------

Size Renderer::root_size(const Placement& p) {
    // The first element's bitmap decides the size when it can be loaded. Otherwise the size is
    // estimated from the farthest point that the other records, dial tables, string boxes and
    // mouse rectangles reach.
    const auto& chain = p.elements();
    if (!chain.empty())
        if (const Image* root = bitmaps_.get(chain[0]->bitmap)) return {root->w, root->h};
    double w = 0, h = 0;
    // Values that are not finite are skipped, so one bad record does not spoil the estimate.
    auto grow = [&](double x, double y) {
        if (std::isfinite(x) && std::isfinite(y)) w = std::max(w, x), h = std::max(h, y);
    };
    for (const ElementHeader* e : chain) {
        if (e != chain[0]) grow(e->x, e->y);
        if (e->kind == kNeedle)
            for (const geom::CalPoint& c : table_of(reinterpret_cast<const Needle*>(e))) grow(c.x, c.y);
        if (e->kind == kString) {
            auto* s = reinterpret_cast<const StringElement*>(e);
            grow(double(e->x) + s->box_w, double(e->y) + s->box_h);
        }
    }
    // Mouse rectangles, nested boxes relative to their parent.
    std::vector<Point> open;
    // `open` holds the absolute origins of the enclosing parents. The origin is read before a
    // parent is pushed, so a parent is measured against the one around it. A parent at (10, 20)
    // with a child at (5, 5) sized 30 x 10 grows the extent to (45, 35). A surplus end marker
    // leaves the empty stack as it is.
    for (const MouseRect& r : p.rect_list()) {
        if (r.type == kRectEndOfList) break;
        const Point o = open.empty() ? Point{} : open.back();
        if (r.type == kRectParent) open.push_back({o.x + r.x, o.y + r.y});
        if (r.type == kRectEndOfParent && !open.empty()) open.pop_back();
        if (r.type == kRectParent || r.type == kRectChild)
            grow(o.x + double(r.x) + r.w, o.y + double(r.y) + r.h);
    }
    // No record reached even one pixel, so the header's size serves as the side. The unsigned cap
    // comes before the cast so that a huge value cannot turn negative.
    if (w < 1 || h < 1) {
        const int s = std::clamp<int>(static_cast<int>(std::min<std::uint32_t>(p.header()->size_mm, 4096)), 16, 4096);
        return {s, s};
    }
    // A square round what the records place, with a margin: most gauges
    // are round dials, and a square keeps a stand-in from spilling over its
    // neighbours when only a width is given.
    const int side = std::clamp(static_cast<int>(std::max(w, h) * 1.08) + 2, 16, 4096);
    // An extent of 100 gives 108 + 2 = 110 pixels each way.
    return {side, side};
}

Image Renderer::draw_gauge(const Placement& p) {
    const Size size = root_size(p);
    Image canvas(size.w, size.h);
    const auto& chain = p.elements();
    // Kind, bitmap, flags and values come from the shown state, while position, pivot and scales
    // come from the element record at the same index. The loop stops at the shorter of the two
    // lists.
    for (std::size_t i = 0; i < chain.size() && i < p.shown().size(); ++i) {
        const ElementHeader* e = chain[i];
        const ElementState& st = p.shown(i);
        if (st.image_flags & kImageHidden) continue;
        // Under this flag black pixels of the bitmap count as transparent; for a string it
        // concerns a black background instead.
        const bool key = st.image_flags & 0x1;
        // Night dimming passes over elements flagged as lit, which keep their full colour.
        const float dim = options.night && !(st.image_flags & kImageLit) ? kNightDim : 1.0f;
        const Point pos{double(e->x), double(e->y)};
        const Point pivot{double(e->pivot_x), double(e->pivot_y)};
        // Strings have no bitmap to fetch. For the other kinds a null here means the image is
        // missing, and each case decides what to do about it.
        const Image* bmp = st.kind == kString ? nullptr : bitmaps_.get(st.bitmap);
        switch (st.kind) {
            case kStaticImage:
                if (bmp) draw_image(canvas, *bmp, geom::translate(pos.x - pivot.x, pos.y - pivot.y), key, dim);
                else if (i == 0) {
                    // Stand-in of a missing root: a dark box with a thin edge and the
                    // gauge's name.
                    for (Rgba& px : canvas.px) px = kStandInFill;
                    outline(canvas, kStandInEdge);
                    // The name's height follows the canvas within 6 to 14: a canvas 80 high gives
                    // 10, and a text box of 12.
                    const int th = std::clamp(canvas.h / 8, 6, 14);
                    draw_text(canvas, p.name(), "", 400, 1, 1, canvas.w - 2, th + 2, 0x1 | kTextShrinkToFit,
                              kStandInText);
                }
                break;
            case kNeedle: {
                auto* n = reinterpret_cast<const Needle*>(e);
                const auto table = table_of(n);
                const double angle = geom::needle_angle(table.data(), table.size(), pos, st.value[0]);
                if (bmp) {
                    draw_image(canvas, *bmp, geom::needle_transform(pivot, pos, angle), key, dim);
                } else {
                    // Stand-in: a line from the pivot to the farthest dial point.
                    double len = 0.4 * std::min(canvas.w, canvas.h);
                    // Without dial points the length stays at 0.4 of the canvas's shorter side.
                    if (!table.empty()) {
                        len = 0;
                        for (const geom::CalPoint& c : table)
                            len = std::max(len, std::hypot(c.x - pos.x, c.y - pos.y));
                    }
                    const Point tip = geom::rotate(angle).apply({len, 0});
                    line(canvas, pos, {pos.x + tip.x, pos.y + tip.y}, kStandInNeedle, dim);
                }
                break;
            }
            case kIcon: {
                auto* c = reinterpret_cast<const Icon*>(e);
                const std::int32_t frame = geom::icon_frame(st.value[0], c->scale, c->frames);
                // A negative frame means there is nothing to show for this value.
                if (frame < 0) break;
                // Frames are consecutive bitmap numbers from the state's own: bitmap 100 and frame
                // 3 load 103. The sum is made in 64 bits and clamped, so it cannot overflow.
                const Image* f = bitmaps_.get(static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(std::int64_t{st.bitmap} + frame, INT32_MIN, INT32_MAX)));
                if (f) draw_image(canvas, *f, geom::translate(pos.x, pos.y), key, dim);
                break;
            }
            case kSlider: {
                auto* s = reinterpret_cast<const Slider*>(e);
                const Point o = geom::slider_offset(st.value[0], s->scale_x, st.value[1], s->scale_y);
                if (bmp) draw_image(canvas, *bmp, geom::translate(pos.x + o.x, pos.y + o.y), key, dim);
                break;
            }
            case kMovingImage: {
                auto* m = reinterpret_cast<const MovingImage*>(e);
                if (!bmp) break;
                // The window mask is the bitmap numbered one after the strip; the test keeps the
                // largest number from overflowing.
                const Image* window = bitmaps_.get(st.bitmap == INT32_MAX ? st.bitmap : st.bitmap + 1);
                // The shift is worked out against the visible size, which is the window's, or the
                // strip's own when there is no window to look through.
                const double ww = window ? window->w : bmp->w, wh = window ? window->h : bmp->h;
                const double sx = geom::strip_shift(st.value[0], m->x_min, m->x_max, bmp->w, ww);
                const double sy = geom::strip_shift(st.value[1], m->y_min, m->y_max, bmp->h, wh);
                draw_windowed(canvas, *bmp, geom::translate(pos.x + sx, pos.y + sy), window, pos, key, dim);
                break;
            }
            case kSprite: {
                auto* s = reinterpret_cast<const Sprite*>(e);
                if (!bmp) break;
                const Image* window = bitmaps_.get(st.bitmap == INT32_MAX ? st.bitmap : st.bitmap + 1);
                geom::SpriteParams sp{.texture_w = double(bmp->w), .texture_h = double(bmp->h),
                                      .texture_scale_x = s->texture_scale_x,
                                      .texture_scale_y = s->texture_scale_y, .pivot = pivot,
                                      .value_x = st.value[0], .scale_x = s->scale_x,
                                      .value_y = st.value[1], .scale_y = s->scale_y,
                                      .value_rot = st.value[2], .scale_rot = s->scale_rot};
                draw_windowed(canvas, *bmp, geom::sprite_transform(sp), window, pos, key, dim);
                break;
            }
            case kString: {
                auto* s = reinterpret_cast<const StringElement*>(e);
                // A negative box size becomes 0, and both the fill and draw_text then draw
                // nothing.
                const int w = std::clamp(s->box_w, 0, 4096), h = std::clamp(s->box_h, 0, 4096);
                const Rgba bg = colour_ref(s->background_colour);
                Rgba fg = colour_ref(s->text_colour);
                // A keyed string on a black background skips the fill, so the elements beneath
                // show through between the letters. In the other cases the box replaces what was
                // there.
                if (!(key && bg.r == 0 && bg.g == 0 && bg.b == 0)) {
                    Rgba b = bg;
                    b.r = byte(b.r * dim), b.g = byte(b.g * dim), b.b = byte(b.b * dim);
                    fill_box(canvas, e->x, e->y, w, h, b);
                }
                fg.r = byte(fg.r * dim), fg.g = byte(fg.g * dim), fg.b = byte(fg.b * dim);
                // The length is bounded by the array because the font name may fill it without a
                // terminating zero.
                const std::string font(s->font, strnlen(s->font, sizeof s->font));
                // Here settings[0] serves as the font weight, capped before the cast to int, and
                // settings[2] as the alignment and shrink flags.
                draw_text(canvas, st.text, font, static_cast<int>(std::min<std::uint32_t>(s->settings[0], 1000)),
                          e->x, e->y, w, h, s->settings[2], fg);
                break;
            }
            default: break;
        }
    }
    return canvas;
}

void Renderer::draw_placed(const Placement& p, Image& target, const geom::Placed& where) {
    // The gauge is drawn at its own size first, so its elements share one pixel grid and are
    // resampled together. Key and dimming are off in the second draw since draw_gauge has already
    // applied them.
    const Image g = draw_gauge(p);
    draw_image(target, g, geom::gauge_to_window(where, g.w, g.h), false, 1.0f);
}

// ---- Text -------------------------------------------------------------------------

namespace {

// Also strips spaces at both ends, so " Arial " matches the key "arial". The unsigned char cast is
// needed because tolower is undefined for negative values.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

std::string font_dir() {
    // A variable that is set but empty counts as not set.
    if (const char* d = std::getenv("B7_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype";
}

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// stb_truetype keeps a pointer into `data` inside `info` instead of a copy, so the bytes must stay
// unchanged at the same address for as long as the font is used.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font* load_font(const std::string& path) {
    // The cache owns the fonts until the program ends, so the returned pointers stay valid. Each
    // font sits behind a unique_ptr and does not move as the map grows.
    static std::map<std::string, std::unique_ptr<Font>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto f = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool ok = !f->data.empty() &&
                    stbtt_InitFont(&f->info, f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0));
    // A file that fails to load is cached as null, so it is not read again for every string.
    if (!ok) f.reset();
    // Taken before the move, which leaves `f` empty.
    Font* raw = f.get();
    cache[path] = std::move(f);
    return raw;
}

}  // namespace

std::string font_file(const std::string& name, int weight) {
    // Windows font names to their metric-compatible free fonts.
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
    std::string family = "LiberationSans";  // the fallback for any other name
    // Bold comes from the weight or from the name itself: "Arial Black" at weight 400 still picks
    // LiberationSans-Bold.ttf.
    bool bold = weight >= 600;
    if (auto it = names.find(lower(name)); it != names.end()) {
        family = it->second.first;
        bold = bold || it->second.second;
    }
    const std::string dir = font_dir();
    // The first readable file wins: the matched family in its weight, then plain Liberation Sans,
    // then DejaVu Sans. The last two are regular, so bold is lost there. An empty result tells
    // draw_text that there is no font.
    for (const std::string& path :
         {dir + "/liberation/" + family + (bold ? "-Bold.ttf" : "-Regular.ttf"),
          dir + "/liberation/LiberationSans-Regular.ttf", dir + "/dejavu/DejaVuSans.ttf"})
        if (readable(path)) return path;
    return {};
}

// Draws one line of text, clipped to the box. Each byte is used as a code point from 0 to 255, so
// multi-byte encodings are not decoded.
void draw_text(Image& target, const std::string& text, const std::string& font_name, int weight,
               int x, int y, int w, int h, std::uint32_t format, Rgba colour) {
    if (text.empty() || w <= 0 || h <= 0) return;
    const std::string path = font_file(font_name, weight);
    Font* font = path.empty() ? nullptr : load_font(path);
    if (!font) {
        // The message appears once per run, though each later call also returns without drawing.
        static bool said = false;
        if (!said) std::fprintf(stderr, "gaugebench: no font found under %s; text not drawn\n",
                                font_dir().c_str());
        said = true;
        return;
    }
    // The font height is 0.8 of the box, so a box 20 high gives 16 pixels; very low boxes still
    // get 4.
    float px_height = std::max(4.0f, h * 0.8f);
    float scale = stbtt_ScaleForPixelHeight(&font->info, px_height);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    // Text width, with kerning.
    double width = 0;
    // This sum must use the same advances and kerning as the drawing loop below, or centred and
    // right-aligned text would land off its place.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font->info, c, &adv, &lsb);
        width += adv * scale;
        if (i + 1 < text.size())
            width += scale * stbtt_GetCodepointKernAdvance(&font->info, c,
                                                           static_cast<unsigned char>(text[i + 1]));
    }
    // Text 120 wide in a box of 60 gets k = 0.5. Because one scale serves both directions, the
    // letters shrink in height too, so the line height is taken after this step.
    if ((format & kTextShrinkToFit) && width > w && width > 0) {
        const double k = w / width;
        scale = static_cast<float>(scale * k);
        width *= k;
    }
    // stb_truetype gives the descent as a negative number below the baseline, so subtracting it
    // adds to the height.
    const double line_h = (ascent - descent) * scale;
    double pen = x;
    // Bit 0x1 centres and 0x2 aligns right, with centring winning if both are set; 0x4 and 0x8 do
    // the same for the middle and bottom. With none set the text starts at the top left.
    if (format & 0x1) pen = x + (w - width) / 2;
    else if (format & 0x2) pen = x + w - width;
    double top = y;
    if (format & 0x4) top = y + (h - line_h) / 2;
    else if (format & 0x8) top = y + h - line_h;
    const double baseline = top + ascent * scale;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // The fraction of the pen position is rendered into the glyph and the whole part places
        // it: a pen at 10.25 gives sub = 0.25 and column 10. The box and bitmap calls need the
        // same fraction, or the glyph would not fit the buffer sized for it.
        const float sub = static_cast<float>(pen - std::floor(pen));
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&font->info, c, scale, scale, sub, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box and nothing to render. The upper limit bounds the temporary
        // bitmap. A skipped glyph still moves the pen.
        if (gw > 0 && gh > 0 && gw < 1024 && gh < 1024) {
            std::vector<unsigned char> cov(static_cast<std::size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(&font->info, cov.data(), gw, gh, gw, scale, scale, sub, 0, c);
            const int ox = static_cast<int>(std::floor(pen)) + x0;
            // The baseline is rounded to a whole row, shared by the whole line, so letters do not
            // jump against each other. y0 is counted from the baseline and is negative above it.
            const int oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int j = 0; j < gh; ++j)
                for (int k = 0; k < gw; ++k) {
                    const int tx = ox + k, ty = oy + j;
                    // Clipped to the box and the image.
                    if (tx < x || ty < y || tx >= x + w || ty >= y + h || !target.inside(tx, ty)) continue;
                    const float a = cov[static_cast<std::size_t>(j) * gw + k] / 255.0f;
                    // Glyph coverage becomes the alpha, with the colour premultiplied by it as
                    // blend expects; the alpha of `colour` is not used.
                    if (a > 0) blend(target.at(tx, ty), {colour.r * a, colour.g * a, colour.b * a, a});
                }
        }
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font->info, c, &adv, &lsb);
        pen += adv * scale;
        if (i + 1 < text.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&font->info, c, static_cast<unsigned char>(text[i + 1]));
    }
}

}  // namespace bench
