// The window renderer: a window's gauges laid out with their static layers
// drawn once (and a base image of the background and the lower layers of
// gauges that overlap no other), and each frame the gauges whose shown
// state changed redrawn in their boxes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/render/composite.h"
#include "bench/render/render.h"
#include "bench/render/text.h"

namespace bench {

using namespace b7;
using namespace detail;
using geom::Affine;

void WindowRenderer::layout(int w, int h, const Image* background, Rgba fill,
                            std::vector<WindowGauge> gauges) {
    renderer_.forget_companions();
    // Laid out again (a zoom, a window opened beside): the images keep
    // their memory, the background's texture is made once.
    frame_.reset(w, h);
    base_.reset(w, h);
    if (background != background_ || !background) {
        background_ = background;
        if (background)
            make_texture(background_texture_, *background, false);
        else
            background_texture_ = Texture{};
    }
    fill_ = fill;
    fill_.a = 255;
    gauges_.resize(gauges.size());
    for (std::size_t i = 0; i < gauges.size(); ++i) place(gauges_[i], gauges[i]);
    for (std::size_t i = 0; i < gauges_.size(); ++i)
        for (std::size_t j = 0; j < gauges_.size(); ++j)
            if (i != j && !intersect(gauges_[i].box, gauges_[j].box).empty())
                gauges_[i].overlaps.push_back(static_cast<int>(j));
    for (Gauge& g : gauges_) g.in_base = g.overlaps.empty();
    dirty_.clear();
    dirty_.reserve(gauges_.size() + 1);
    drawn_options_ = renderer_.options;
    for (Gauge& g : gauges_) {
        bool statics = false;
        changed(g, statics);  // what the layers are drawn for
        build_layers(g);
    }
    build_base();
    all_dirty_ = true;
}

void WindowRenderer::place(Gauge& g, const WindowGauge& where) {
    g.g = where;
    g.overlaps.clear();
    g.dirty = true;
    const Placement& p = *g.g.placement;
    const Size size = renderer_.root_size(p);
    g.place = geom::gauge_to_window(g.g.where, size.w, size.h);
    g.box = intersect(box_of(g.g.where), bounds(frame_));
    // Static images below the first moving element, and above the last.
    const auto& chain = p.elements();
    const std::size_t n = chain.size();
    g.below = 0;
    while (g.below < n && chain[g.below]->kind == kStaticImage) ++g.below;
    g.above = n;
    while (g.above > g.below && chain[g.above - 1]->kind == kStaticImage) --g.above;
    g.shown.assign(n, Shown{});
    for (std::size_t k = 0; k < n; ++k) g.shown[k].text.reserve(p.text_capacity(k));
}

void WindowRenderer::build_layers(Gauge& g) {
    const Placement& p = *g.g.placement;
    const Affine local = geom::translate(-g.box.x, -g.box.y).after(g.place);
    const Size size = renderer_.root_size(p);
    // A static layer is drawn at the gauge's own size and then scaled into
    // its box, as the whole gauge once was: faces and glass keep the look
    // they had (and the layer is drawn once, not every frame).
    auto layer = [&](Image& out, std::size_t from, std::size_t to) {
        out.reset(g.box.w, g.box.h);
        const bool unscaled = local.a == 1 && local.b == 0 && local.d == 0 && local.e == 1;
        if (unscaled) return renderer_.draw_elements(p, out, local, bounds(out), from, to);
        own_.reset(size.w, size.h);
        renderer_.draw_elements(p, own_, Affine{}, bounds(own_), from, to);
        make_texture(own_texture_, own_, false);
        draw_texture(out, own_texture_, false, local, bounds(out), Tint{}, kEverywhere);
    };
    layer(g.lower, 0, g.below);
    if (g.above < p.elements().size())
        layer(g.upper, g.above, p.elements().size());
    else
        g.upper.reset(0, 0);
}

void WindowRenderer::paint_base(Rect r) {
    const Tint panel = tint_for(renderer_.options, 0);
    fill_box(base_, r, panel.apply(load(fill_)));
    if (background_)
        draw_texture(
            base_, background_texture_, false,
            geom::scale(double(base_.w) / background_->w, double(base_.h) / background_->h), r,
            panel, kEverywhere);
    // Another module's gauge: a dark box with a light edge and its name.
    static const Font* const font = find_font("Liberation Sans", 400);
    for (const Placeholder& p : placeholders_) {
        const Rect b = intersect(p.box, r);
        if (b.empty()) continue;
        fill_box(base_, b, panel.apply(load(Rgba{150, 150, 160, 255})));
        fill_box(base_, intersect({p.box.x + 1, p.box.y + 1, p.box.w - 2, p.box.h - 2}, r),
                 panel.apply(load(Rgba{48, 48, 56, 255})));
        draw_text_in(base_, p.label, font, {p.box.x + 3, p.box.y + 2, p.box.w - 6, p.box.h - 4},
                     0x1 | 0x4 | kTextShrinkToFit, panel.apply(load(Rgba{220, 220, 230, 255})), b);
    }
}

void WindowRenderer::build_base() {
    paint_base(bounds(base_));
    for (Gauge& g : gauges_)
        if (g.in_base) blend_image(base_, g.lower, g.box);
}

bool WindowRenderer::changed(Gauge& g, bool& statics) {
    const Placement& p = *g.g.placement;
    bool any = false;
    const std::size_t n = std::min(g.shown.size(), p.shown().size());
    for (std::size_t i = 0; i < n; ++i) {
        const ElementState& st = p.shown(i);
        Shown& s = g.shown[i];
        std::uint64_t bits[3];
        std::memcpy(bits, st.value, sizeof bits);
        const bool same = s.kind == st.kind && s.flags == st.image_flags && s.bitmap == st.bitmap &&
                          std::memcmp(bits, s.value, sizeof bits) == 0 &&
                          (st.kind != kString || s.text == st.text);
        if (same) continue;
        s.kind = st.kind, s.flags = st.image_flags, s.bitmap = st.bitmap;
        std::memcpy(s.value, bits, sizeof bits);
        if (st.kind == kString) s.text = st.text;
        any = true;
        if (i < g.below || i >= g.above) statics = true;
    }
    return any;
}

int WindowRenderer::draw() {
    dirty_.clear();
    refresh_layers();
    if (all_dirty_) {
        for (Gauge& g : gauges_) g.dirty = true;
        frame_.px = base_.px;
        dirty_.push_back(bounds(frame_));
    } else {
        spread_dirty();
        for (Gauge& g : gauges_)
            if (g.dirty && !g.box.empty()) {
                copy_box(frame_, base_, g.box);
                dirty_.push_back(g.box);
            }
    }
    int drawn = 0;
    for (Gauge& g : gauges_) {
        if (!g.dirty) continue;
        g.dirty = false;
        ++drawn;
        if (g.box.empty()) continue;
        if (!g.in_base) blend_image(frame_, g.lower, g.box);
        renderer_.draw_elements(*g.g.placement, frame_, g.place, g.box, g.below, g.above);
        if (!g.upper.empty()) blend_image(frame_, g.upper, g.box);
    }
    all_dirty_ = false;
    return drawn;
}

void WindowRenderer::refresh_layers() {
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
            build_layers(g);
            if (g.in_base) {
                paint_base(g.box);
                blend_image(base_, g.lower, g.box);
            }
        }
    }
}

// A redrawn gauge covers its neighbours' pixels in the boxes they share:
// they are drawn again too.
void WindowRenderer::spread_dirty() {
    for (bool spread = true; spread;) {
        spread = false;
        for (Gauge& g : gauges_)
            if (g.dirty)
                for (int j : g.overlaps)
                    if (!gauges_[static_cast<std::size_t>(j)].dirty)
                        gauges_[static_cast<std::size_t>(j)].dirty = spread = true;
    }
}

}  // namespace bench
