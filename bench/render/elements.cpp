// Element drawing: a gauge's element chain, each element as its kind and
// the values its last frame showed say, through its own transform combined
// with the gauge's placement; stand-ins for missing bitmaps.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/render/composite.h"
#include "bench/render/render.h"
#include "bench/render/text.h"
#include "module/saturate.h"

namespace bench {

using namespace b7;
using namespace detail;
using geom::Affine;
using geom::Point;

namespace {

// Overwrites the border pixels without blending. The image needs at least one pixel a side, or the
// last row and column would be at -1.
void outline(Image& img, Rgba c) {
    for (int x = 0; x < img.w; ++x) img.at(x, 0) = img.at(x, img.h - 1) = c;
    for (int y = 0; y < img.h; ++y) img.at(0, y) = img.at(img.w - 1, y) = c;
}

// An antialiased line `width` pixels wide.
void line(Image& img, Point a, Point b, double width, Rgba c, Tint tint, Rect clip) {
    // r is where coverage reaches zero. For width 2 it is 1.5: pixels up to 0.5 from the line are
    // fully covered, those at distance 1 get half, and at 1.5 nothing is left.
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy, r = width / 2 + 0.5;
    // The box reaches more than r beyond both ends, so that the soft edge is not cut off; clip and
    // the image's bounds then limit it.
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
            // The nearest point of the segment as a fraction from a to b. Clamping gives round
            // ends, and a line of no length becomes a dot instead of dividing by zero.
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            const double ex = px - t * dx, ey = py - t * dy;
            const double cov = std::clamp(r - std::sqrt(ex * ex + ey * ey), 0.0, 1.0);
            // Coverage scales the whole premultiplied pixel, alpha included, which is the form
            // blend() expects for a partly covered pixel.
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
    explicit Table(const Needle* n) {
        // Without a table size_ stays 0 and begin() equals end(), so callers can loop without a
        // test of their own.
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
    std::array<CalPoint, 64> points_;
    // Points into the object itself for small tables, so a copied Table would still refer to the
    // original's points.
    const CalPoint* data_ = points_.data();
    std::size_t size_ = 0;
};

// Red is in the low byte: 0x0000FF gives pure red. This is the reverse of rgb_tint(), which takes
// red from bits 16 to 23.
Rgba colour_ref(std::uint32_t c) {
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF), 255};
}

// The companion of a moving element: bitmap id + 1 (none past the last id).
const Image* companion_of(BitmapStore& bitmaps, const ElementState& st) {
    return st.bitmap == INT32_MAX ? nullptr : bitmaps.get(st.bitmap + 1);
}

}  // namespace

// One call of draw_elements: where the gauge's pixels go.
struct Renderer::Pass {
    const Placement& p;
    Image& target;
    // A reference to the argument of draw_elements, so a Pass must not outlive that call.
    const Affine& place;  // gauge pixel -> target pixel
    Affine unplace;       // its inverse
    Rect clip;            // within the target
    double scale;         // the placement's, for the widths of stand-in lines
};

// One element of a pass, as its last frame showed it.
struct Renderer::Item {
    std::size_t index;
    const ElementHeader* e;
    // Kind, image flags, bitmap number, values and text are taken from here, as the last frame
    // showed them; e supplies the record's fixed fields such as scales, tables and boxes.
    const ElementState& st;
    bool key;  // pure black is transparent (image flag 0x1)
    Tint tint;
    Point pos, pivot;
    const Texture* bmp;  // null for a string and for a missing bitmap
};

// The root bitmap decides when it can be read. Otherwise the size is estimated from the records,
// and draw_placed scales by that estimate, so a change here moves and resizes gauges that lack
// their artwork.
Size Renderer::root_size(const Placement& p) {
    const auto& chain = p.elements();
    if (!chain.empty())
        if (const Image* root = bitmaps_.get(chain[0]->bitmap)) return {root->w, root->h};
    double w = 0, h = 0;
    // Keeps the farthest right and bottom reached. Both start at 0, so negative positions do not
    // enlarge the box, and a NaN or infinite coordinate is ignored.
    auto grow = [&](double x, double y) {
        if (std::isfinite(x) && std::isfinite(y)) w = std::max(w, x), h = std::max(h, y);
    };
    for (const ElementHeader* e : chain) {
        // The root's own position is left out, since it is the element whose size is being
        // estimated.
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
    // `open` holds the gauge coordinates of the parents still open. A parent at (10, 20) with a
    // child at (5, 5) sized 30 x 10 makes the child reach (45, 35).
    for (const MouseRect& r : p.rect_list()) {
        if (r.type == kRectEndOfList) break;
        // Read before the push below, so a parent's own far corner is measured from the box around
        // it and not from itself.
        const Point o = open.empty() ? Point{} : open.back();
        if (r.type == kRectParent) open.push_back({o.x + r.x, o.y + r.y});
        if (r.type == kRectEndOfParent && !open.empty()) open.pop_back();
        if (r.type == kRectParent || r.type == kRectChild)
            grow(o.x + double(r.x) + r.w, o.y + double(r.y) + r.h);
    }
    // Less than a pixel in either direction counts as nothing placed. The size is capped while
    // still unsigned, so a huge number cannot turn negative in the cast: 5 gives 16 and 300 stays
    // 300.
    if (w < 1 || h < 1) {
        const int s = std::clamp<int>(
            static_cast<int>(std::min<std::uint32_t>(p.header()->size_mm, 4096)), 16, 4096);
        return {s, s};
    }
    // A square round what the records place, with a margin: most gauges
    // are round dials, and a square keeps a stand-in from spilling over its
    // neighbours when only a width is given.
    const int side = std::clamp(b7::saturate_i32(std::max(w, h) * 1.08) + 2, 16, 4096);
    // Records reaching 200 x 150 give 200 * 1.08 + 2 = 218 a side.
    return {side, side};
}

// Draws elements from `from` up to but not including `to`, in chain order, so later ones land on
// top of earlier ones. Pixels are blended premultiplied into target, whatever it held before.
void Renderer::draw_elements(const Placement& p, Image& target, const Affine& place, Rect clip,
                             std::size_t from, std::size_t to) {
    const auto& chain = p.elements();
    // The shown states may be fewer than the chain's elements; an element without a state is not
    // drawn.
    to = std::min({to, chain.size(), p.shown().size()});
    Pass pass{p, target, place, {}, intersect(clip, bounds(target)), 0};
    // A placement without an inverse, such as one scaled to zero width, covers nothing and would
    // leave draw_behind no way back to gauge pixels.
    if (pass.clip.empty() || !place.invert(pass.unplace)) return;
    // The square root of the area factor: 2 by 2 gives 2, and 2 by 0.5 gives 1.
    pass.scale = std::sqrt(std::fabs(place.a * place.e - place.b * place.d));
    for (std::size_t i = from; i < to; ++i) {
        const ElementHeader* e = chain[i];
        const ElementState& st = p.shown(i);
        if (st.image_flags & kImageHidden) continue;
        const Item item{.index = i,
                        .e = e,
                        .st = st,
                        .key = (st.image_flags & 0x1) != 0,
                        .tint = tint_for(options, st.image_flags),
                        .pos = {double(e->x), double(e->y)},
                        .pivot = {double(e->pivot_x), double(e->pivot_y)},
                        .bmp = st.kind == kString ? nullptr : bitmaps_.texture(st.bitmap)};
        draw_element(pass, item);
    }
}

// The drawing methods cast item.e to the record type of the kind chosen here, so the state's kind
// must agree with the record's.
void Renderer::draw_element(const Pass& pass, const Item& item) {
    switch (item.st.kind) {
        case kStaticImage: return draw_static_image(pass, item);
        case kNeedle: return draw_needle(pass, item);
        case kIcon: return draw_icon(pass, item);
        case kSlider: return draw_slider(pass, item);
        case kMovingImage: return draw_moving_image(pass, item);
        case kSprite: return draw_sprite(pass, item);
        case kString: return draw_string(pass, item);
        default: return;
    }
}

void Renderer::draw_through(const Pass& pass, const Item& item, const Texture& t, const Affine& m) {
    // after() applies m first, from bitmap to gauge, and then the placement from gauge to target.
    // Swapping them would scale the bitmap but not its position.
    draw_texture(pass.target, t, item.key, pass.place.after(m), pass.clip, item.tint, kEverywhere);
}

void Renderer::draw_static_image(const Pass& pass, const Item& item) {
    // Puts the bitmap's pivot on the element's position: position (100, 80) with pivot (20, 10)
    // places the top left corner at (80, 70). A missing bitmap other than the root's draws
    // nothing.
    if (item.bmp)
        draw_through(pass, item, *item.bmp,
                     geom::translate(item.pos.x - item.pivot.x, item.pos.y - item.pivot.y));
    else if (item.index == 0)
        draw_stand_in_root(pass, item);
}

// A dark box with a thin edge and the gauge's name, drawn at the gauge's
// size and placed.
void Renderer::draw_stand_in_root(const Pass& pass, const Item& item) {
    const Size size = root_size(pass.p);
    Image box(size.w, size.h, kStandInFill);
    outline(box, kStandInEdge);
    // The text height follows the box within limits: a box 100 high gives 12, 200 gives 14 and 16
    // gives 6.
    const int th = std::clamp(box.h / 8, 6, 14);
    draw_text(box, pass.p.name(), "", 400, 1, 1, box.w - 2, th + 2, 0x1 | kTextShrinkToFit,
              kStandInText);
    // The identity transform makes the box start at the gauge's (0, 0), whatever the root record's
    // position and pivot. The fill is not pure black, so a keyed root does not lose it.
    draw_through(pass, item, make_texture(box), Affine{});
}

void Renderer::draw_needle(const Pass& pass, const Item& item) {
    const Table table(reinterpret_cast<const Needle*>(item.e));
    const double angle = geom::needle_angle(table.data(), table.size(), item.pos, item.st.value[0]);
    if (item.bmp)
        return draw_through(pass, item, *item.bmp,
                            geom::needle_transform(item.pivot, item.pos, angle));
    // Stand-in: a line from the pivot to the farthest dial point.
    const Size size = root_size(pass.p);
    // The length for a needle without dial points: 0.4 of the shorter side, so 60 in a gauge of
    // 200 x 150.
    double len = 0.4 * std::min(size.w, size.h);
    if (table.size()) {
        // Starts again from zero so that the dial points alone decide; otherwise a small dial
        // would get a needle as long as the fallback.
        len = 0;
        for (const geom::CalPoint& c : table)
            len = std::max(len, std::hypot(c.x - item.pos.x, c.y - item.pos.y));
    }
    // The line lies along the x axis before it is turned, so angle 0 points right. The result is
    // an offset from the element's position.
    const Point tip = geom::rotate(angle).apply({len, 0});
    // line() works in target pixels, so both ends are placed first and the width is scaled by
    // hand: 2 gauge pixels become 3 at a scale of 1.5.
    line(pass.target, pass.place.apply(item.pos),
         pass.place.apply({item.pos.x + tip.x, item.pos.y + tip.y}), 2 * pass.scale, kStandInNeedle,
         item.tint, pass.clip);
}

void Renderer::draw_icon(const Pass& pass, const Item& item) {
    auto* c = reinterpret_cast<const Icon*>(item.e);
    const std::int32_t frame = geom::icon_frame(item.st.value[0], c->scale, c->frames);
    // A negative frame means there is nothing to show for this value.
    if (frame < 0) return;
    // Frames are consecutive bitmap numbers: base 500 with frame 3 reads bitmap 503. The sum is
    // made in 64 bits and clamped, so a base near the limit cannot overflow.
    const Texture* f = bitmaps_.texture(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{item.st.bitmap} + frame, INT32_MIN, INT32_MAX)));
    if (f) draw_through(pass, item, *f, geom::translate(item.pos.x, item.pos.y));
}

void Renderer::draw_slider(const Pass& pass, const Item& item) {
    auto* s = reinterpret_cast<const Slider*>(item.e);
    // value[0] moves it along x and value[1] along y. The pivot plays no part in where a slider
    // lands.
    const Point o = geom::slider_offset(item.st.value[0], s->scale_x, item.st.value[1], s->scale_y);
    if (item.bmp)
        draw_through(pass, item, *item.bmp, geom::translate(item.pos.x + o.x, item.pos.y + o.y));
}

void Renderer::draw_moving_image(const Pass& pass, const Item& item) {
    auto* m = reinterpret_cast<const MovingImage*>(item.e);
    if (!item.bmp) return;
    const Texture& bmp = *item.bmp;
    const Image* window = companion_of(bitmaps_, item.st);
    // strip_shift gets the size of the strip and of the window it is seen through. Without a
    // companion the strip serves as its own window.
    const double ww = window ? window->w : bmp.w, wh = window ? window->h : bmp.h;
    const double sx = geom::strip_shift(item.st.value[0], m->x_min, m->x_max, bmp.w, ww);
    const double sy = geom::strip_shift(item.st.value[1], m->y_min, m->y_max, bmp.h, wh);
    draw_windowed(pass, item, geom::translate(item.pos.x + sx, item.pos.y + sy), window);
}

void Renderer::draw_sprite(const Pass& pass, const Item& item) {
    auto* s = reinterpret_cast<const Sprite*>(item.e);
    if (!item.bmp) return;
    // The sprite's transform comes from sprite_placement; the window stays at the element's
    // position while the sprite moves and turns behind it.
    draw_windowed(pass, item, sprite_placement(*s, item.st, item.bmp->w, item.bmp->h),
                  companion_of(bitmaps_, item.st));
}

void Renderer::draw_string(const Pass& pass, const Item& item) {
    auto* s = reinterpret_cast<const StringElement*>(item.e);
    const int w = std::clamp(s->box_w, 0, 4096), h = std::clamp(s->box_h, 0, 4096);
    // The box in target pixels (placements scale, they do not turn).
    const Point a = pass.place.apply(item.pos),
                b = pass.place.apply({item.pos.x + w, item.pos.y + h});
    auto px = [](double v) { return b7::saturate_i32(std::lround(std::clamp(v, -1e9, 1e9))); };
    // The smaller of the two corners, so that a placement which mirrors the gauge still gives a
    // box with a positive size.
    const int x0 = px(std::min(a.x, b.x)), y0 = px(std::min(a.y, b.y));
    // Edges are rounded, not the width, so boxes that touch in the gauge still touch on the
    // target. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding 10.2 would
    // give 10.
    const Rect box{x0, y0, px(std::max(a.x, b.x)) - x0, px(std::max(a.y, b.y)) - y0};
    const Rgba bg = colour_ref(s->background_colour);
    // A keyed black background is left unpainted, so what earlier elements drew shows behind the
    // text.
    if (!(item.key && bg.r == 0 && bg.g == 0 && bg.b == 0))
        fill_box(pass.target, intersect(box, pass.clip), item.tint.apply(load(bg)));
    // The font field may fill its array without a terminating zero, so the length is bounded by
    // the array.
    const std::string_view font(s->font, strnlen(s->font, sizeof s->font));
    const int weight = static_cast<int>(std::min<std::uint32_t>(s->settings[0], 1000));
    draw_text_in(pass.target, item.st.text, find_font(font, weight), box, s->settings[2],
                 item.tint.apply(load(colour_ref(s->text_colour))), pass.clip);
}

// The element through m, shown only where its companion (the window, at
// pos) is pure black, and the companion's other pixels over it. Without a
// companion the element is drawn unclipped.
void Renderer::draw_windowed(const Pass& pass, const Item& item, const Affine& m,
                             const Image* window) {
    if (!window) return draw_through(pass, item, *item.bmp, m);
    // The companion is placed at a whole gauge pixel, and draw_behind gets the same cx and cy. The
    // mask and the visible frame would drift apart if the two were rounded differently.
    const int cx = b7::saturate_i32(item.pos.x), cy = b7::saturate_i32(item.pos.y);
    const Affine at = pass.place.after(geom::translate(cx, cy));
    // The element goes first: the companion's smoothed edges are then blended over it and cover
    // the hard steps of the mask.
    draw_behind(pass, item, m, *window, cx, cy);
    // The + 1 cannot overflow here, because companion_of gives no window for the last id.
    if (const Texture* wt = bitmaps_.texture(item.st.bitmap + 1))
        draw_companion(pass.target, *wt, at, pass.clip, {item.tint.r, item.tint.g, item.tint.b});
}

// The element through m where the companion `window`, at (cx, cy) of the
// gauge, is pure black.
void Renderer::draw_behind(const Pass& pass, const Item& item, const Affine& m, const Image& window,
                           int cx, int cy) {
    const Affine& unplace = pass.unplace;
    // Nothing shows outside the companion's own box: the element's pixels
    // are visited only there.
    Rect wclip{};
    if (Rect wbox; cover(pass.place.after(geom::translate(cx, cy)), window.w, window.h, wbox))
        wclip = intersect(pass.clip, wbox);
    const Affine through = pass.place.after(m);
    // The companion pixel under a target pixel. Placements scale and shift
    // without turning: its column is found once per column of the clip (-1
    // outside the companion), its row once per row.
    const bool straight = unplace.b == 0 && unplace.d == 0;
    // With a turned placement a target column no longer maps to a single companion column, so both
    // coordinates are worked out for each pixel.
    if (!straight)
        return draw_texture(
            pass.target, *item.bmp, item.key, through, wclip, item.tint, [&](int x, int y) {
                const Point g = unplace.apply({x + 0.5, y + 0.5});
                const int u = b7::saturate_i32(std::floor(g.x)) - cx;
                const int v = b7::saturate_i32(std::floor(g.y)) - cy;
                return window.inside(u, v) && (load(window.at(u, v)) & 0x00FFFFFFu) == 0;
            });
    // A member rather than a local, so its storage is reused from one element to the next.
    columns_.resize(static_cast<std::size_t>(wclip.w));
    for (int k = 0; k < wclip.w; ++k) {
        // At a placement scale of 2, unplace.a is 0.5: target column 7 has its centre at 7.5,
        // which maps to 3.75 and so to gauge column 3. With cx = 1 that is companion column 2.
        const int u =
            b7::saturate_i32(std::floor(unplace.a * (wclip.x + k + 0.5) + unplace.c)) - cx;
        columns_[static_cast<std::size_t>(k)] = u >= 0 && u < window.w ? u : -1;
    }
    const std::int32_t* column = columns_.data();
    // No target row has this number, so the first pixel tested looks its row up. draw_texture goes
    // row by row, which keeps the lookup to one per row.
    int row_y = INT32_MIN;
    const Rgba* row = nullptr;  // null: outside the companion
    draw_texture(pass.target, *item.bmp, item.key, through, wclip, item.tint, [&](int x, int y) {
        if (y != row_y) {
            row_y = y;
            const int v = b7::saturate_i32(std::floor(unplace.e * (y + 0.5) + unplace.f)) - cy;
            row = v >= 0 && v < window.h ? &window.at(0, v) : nullptr;
        }
        const std::int32_t u = column[x - wclip.x];
        // Alpha is masked off, so blackness is judged by colour alone. The columns are indexed
        // from wclip.x, which holds because draw_texture stays inside the clip it is given.
        return row && u >= 0 && (load(row[u]) & 0x00FFFFFFu) == 0;
    });
}

// Keeps the companion as already sampled pixels, so that a gauge which stays in place needs a
// plain blend on later frames instead of bilinear sampling. Black is keyed out whatever the
// element's own flag says.
void Renderer::draw_companion(Image& target, const Texture& t, const Affine& m, Rect clip,
                              const std::uint32_t (&tint)[3]) {
    const Tint tn{tint[0], tint[1], tint[2]};
    Rect box;
    if (t.w <= 0 || t.h <= 0 || !cover(m, t.w, t.h, box)) return;
    box = intersect(intersect(box, clip), bounds(target));
    if (box.empty()) return;
    const std::uint64_t generation = bitmaps_.generation();
    // The texture's address alone is not enough: put() frees a texture and a new one may get the
    // same address, so the generation must match too. Transform, box and tint must be equal
    // because the kept pixels already include them.
    for (const Companion& c : companions_)
        if (c.texture == &t && c.generation == generation && c.box == box && c.m.a == m.a &&
            c.m.b == m.b && c.m.c == m.c && c.m.d == m.d && c.m.e == m.e && c.m.f == m.f &&
            std::equal(tint, tint + 3, c.tint))
            return blend_image(target, c.image, box);
    // With kCompanions layers kept, a further one is sampled straight onto the target: slower, but
    // the memory stays bounded.
    if (companions_.size() >= kCompanions)
        return draw_texture(target, t, true, m, box, tn, kEverywhere);
    Companion& c = companions_.emplace_back();
    c.texture = &t, c.generation = generation, c.m = m, c.box = box;
    std::copy(tint, tint + 3, c.tint);
    c.image = Image(box.w, box.h);
    // Drawn over transparent pixels, "over" leaves each pixel as drawn.
    draw_texture(c.image, t, true, geom::translate(-box.x, -box.y).after(m),
                 Rect{0, 0, box.w, box.h}, tn, kEverywhere);
    blend_image(target, c.image, box);
}

Image Renderer::draw_gauge(const Placement& p) {
    const Size size = root_size(p);
    Image canvas(size.w, size.h);
    draw_elements(p, canvas, Affine{}, bounds(canvas), 0, p.elements().size());
    // Drawing leaves premultiplied pixels; this turns them back into plain colour with alpha, and
    // must come after the last element because blending needs the premultiplied form.
    for (Rgba& px : canvas.px) px = unpremultiply(load(px));
    return canvas;
}

// Maps root_size onto `where` and clips to the pixels whose centres it covers. Unlike draw_gauge,
// it leaves the target's pixels premultiplied.
void Renderer::draw_placed(const Placement& p, Image& target, const geom::Placed& where) {
    const Size size = root_size(p);
    draw_elements(p, target, geom::gauge_to_window(where, size.w, size.h), box_of(where), 0,
                  p.elements().size());
}

// The frame's values 0, 1 and 2 are x, y and rotation in that order; scales and pivot come from
// the record. The texture's size is passed in, so no bitmap is looked up here.
geom::Affine sprite_placement(const Sprite& s, const ElementState& st, double texture_w,
                              double texture_h) {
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
