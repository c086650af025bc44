// The bench's renderer: draws placed gauges, as the module's records and the
// shown values of their last frame say. The rules are written down in
// docs/bench.md; the geometry is bench/base/geometry.h, which the artwork
// generator shares.
//
// Two ways in:
// - Renderer draws one gauge: at its own size (draw_gauge, for golden images
//   and the gallery) or straight into a window image (draw_placed), each
//   element through its own transform combined with the gauge's placement.
// - WindowRenderer draws a whole window frame after frame, for `render`,
//   scenarios and the live viewer. It keeps, per placement, the static
//   layers (the static images below the first moving element and those above
//   the last one) drawn at display resolution, and a base image (the window's
//   background with the lower layers of gauges that overlap no other). A
//   frame redraws only the gauges whose shown state changed since the last
//   draw, each inside its own box (the dirty rectangles); once warmed up a
//   frame allocates nothing.
//
//     WindowRenderer live(renderer);
//     live.layout(w, h, background, fill, gauges);  // on open and on resize
//     every frame: bench frames ..., then live.draw();
//                  copy live.dirty() rectangles of live.frame() to the screen
//
// Images handed to the renderer as targets hold premultiplied pixels; an
// opaque image (every window) is the same premultiplied or not.
//
// The room's files: elements.cpp draws elements (Renderer), window.cpp a
// window's layers and frames (WindowRenderer), composite.* the pixel
// arithmetic and sampling they share, text.* fonts and text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/base/geometry.h"
#include "bench/host/host.h"
#include "bench/render/bitmaps.h"
#include "bench/render/image.h"

namespace bench {

// The lighting, as the simulator lays the panel.cfg's [Color] tints
// (0xRRGGBB, each channel a factor of 255) over the panel: by day
// everything in the day tint. At night the panel (its backgrounds and every
// element) is darkened to the night tint; with the panel lights on, the lit
// elements (image flag 0x4000) are drawn in the luminous tint instead, so
// their markings glow over the dark panel.
struct RenderOptions {
    bool night = false;
    bool panel_lights = false;
    std::uint32_t day = 0xFFFFFF, night_tint = 0x595959, luminous = 0xFFD8A8;
    bool operator==(const RenderOptions&) const = default;
};
// The night tint's brightness when [Color] does not set it.
constexpr float kNightDim = 0x59 / 255.0f;

// Colours of the stand-ins drawn for missing bitmaps.
constexpr Rgba kStandInFill{48, 48, 48, 255};
constexpr Rgba kStandInEdge{140, 140, 140, 255};
constexpr Rgba kStandInNeedle{235, 235, 235, 255};
constexpr Rgba kStandInText{200, 200, 200, 255};

struct Size {
    int w = 0, h = 0;
};

class Renderer {
public:
    explicit Renderer(BitmapStore& bitmaps) : bitmaps_(bitmaps) {}
    RenderOptions options;
    BitmapStore& bitmaps() { return bitmaps_; }

    // The gauge's own coordinates: its root bitmap's size; without that
    // bitmap, the box that holds everything its records place (element
    // positions, calibration points, mouse rectangles), or a square of its
    // default size when they place nothing.
    Size root_size(const Placement& p);
    // The gauge at its own size, transparent where nothing is drawn
    // (straight alpha).
    Image draw_gauge(const Placement& p);
    // The gauge scaled into `where` of `target` (bilinear), clipped to it.
    void draw_placed(const Placement& p, Image& target, const geom::Placed& where);

    // Elements [from, to) of the chain through `place` (gauge pixel ->
    // target pixel), clipped to `clip`. Allocates nothing unless a root's
    // stand-in is drawn or a companion is drawn for the first time there.
    void draw_elements(const Placement& p, Image& target, const geom::Affine& place, Rect clip,
                       std::size_t from, std::size_t to);
    // Drops the companions kept drawn at a window's resolution (a window
    // laid out anew draws them again).
    void forget_companions() { companions_.clear(); }

private:
    // draw_elements one element at a time, a function per kind.
    struct Pass;  // the call: target, placement, clip
    struct Item;  // an element of it as last shown
    void draw_element(const Pass& pass, const Item& item);
    static void draw_through(const Pass& pass, const Item& item, const Texture& t,
                             const geom::Affine& m);
    void draw_static_image(const Pass& pass, const Item& item);
    void draw_stand_in_root(const Pass& pass, const Item& item);
    void draw_needle(const Pass& pass, const Item& item);
    void draw_icon(const Pass& pass, const Item& item);
    static void draw_slider(const Pass& pass, const Item& item);
    void draw_moving_image(const Pass& pass, const Item& item);
    void draw_sprite(const Pass& pass, const Item& item);
    static void draw_string(const Pass& pass, const Item& item);
    void draw_windowed(const Pass& pass, const Item& item, const geom::Affine& m,
                       const Image* window);
    void draw_behind(const Pass& pass, const Item& item, const geom::Affine& m, const Image& window,
                     int cx, int cy);

    // A companion (the window a moving element shows through) drawn once
    // through `m` within `box`: it stays put while what is behind it moves.
    struct Companion {
        const Texture* texture = nullptr;
        std::uint64_t generation = 0;  // the store's, when drawn
        geom::Affine m;
        Rect box;
        std::uint32_t tint[3] = {};
        Image image;  // box-sized, premultiplied
    };
    static constexpr std::size_t kCompanions = 32;  // beyond: drawn each time
    void draw_companion(Image& target, const Texture& t, const geom::Affine& m, Rect clip,
                        const std::uint32_t (&tint)[3]);
    BitmapStore& bitmaps_;
    std::vector<std::int32_t> columns_;  // scratch: companion columns of a clip
    std::vector<Companion> companions_;
};

// A gauge of a window: its placement and its box in window pixels.
struct WindowGauge {
    const Placement* placement = nullptr;
    geom::Placed where{};
};

// A gauge of another module, which the bench cannot draw: a labelled box
// in its place ("Other!Com_Radio"), window pixels.
struct Placeholder {
    Rect box;
    std::string label;
};

class WindowRenderer {
public:
    explicit WindowRenderer(Renderer& r) : renderer_(r) {}

    // Sets the window's size, background (scaled to the size; null: `fill`)
    // and gauges (drawing order) and draws the static layers. Call on open,
    // on resize and when the placements change. The placements must outlive
    // the next layout.
    void layout(int w, int h, const Image* background, Rgba fill, std::vector<WindowGauge> gauges);
    // Boxes drawn over the background, under the gauges (from the next
    // layout on).
    void set_placeholders(std::vector<Placeholder> p) { placeholders_ = std::move(p); }
    // The next draw redraws every gauge.
    void invalidate() { all_dirty_ = true; }
    // Brings frame() up to date with what the gauges show now: gauges whose
    // shown state changed are redrawn in their boxes (and the gauges that
    // overlap them); a change of the options or of a static element
    // redraws its layers first. Returns the number of gauges drawn.
    int draw();
    // The window (opaque) and the boxes the last draw changed.
    const Image& frame() const { return frame_; }
    const std::vector<Rect>& dirty() const { return dirty_; }
    int width() const { return frame_.w; }
    int height() const { return frame_.h; }

private:
    struct Shown {  // what an element showed when last drawn
        std::uint32_t kind = 0, flags = 0;
        std::int32_t bitmap = 0;
        std::uint64_t value[3] = {0, 0, 0};  // the doubles' bits
        std::string text;
    };
    struct Gauge {
        WindowGauge g;
        geom::Affine place;
        Rect box;                  // window pixels, within the window
        std::size_t below = 0;     // elements [0, below) are the lower layer
        std::size_t above = 0;     // elements [above, n) the upper one
        bool in_base = false;      // its lower layer is part of the base
        Image lower, upper;        // box-sized, premultiplied
        std::vector<Shown> shown;  // every element
        std::vector<int> overlaps;
        bool dirty = true;
    };
    void place(Gauge& g, const WindowGauge& where);
    void build_layers(Gauge& g);
    void build_base();
    void paint_base(Rect r);
    bool changed(Gauge& g, bool& statics);
    // A draw's first steps: the layers brought up to date with the options
    // and the static elements (and the gauges whose shown state changed
    // marked dirty), then the dirty marks spread to the overlapping gauges.
    void refresh_layers();
    void spread_dirty();

    Renderer& renderer_;
    RenderOptions drawn_options_;
    const Image* background_ = nullptr;
    Texture background_texture_;
    Rgba fill_{};
    std::vector<Placeholder> placeholders_;
    Image base_, frame_;
    Image own_;            // scratch: a static layer at its gauge's own size
    Texture own_texture_;  // and ready to sample
    std::vector<Gauge> gauges_;
    std::vector<Rect> dirty_;
    bool all_dirty_ = true;
};

// Draws `src` through `m` (source pixel -> target pixel) over `target`,
// bilinear; pure black is transparent when `key`; colours scaled by `dim`.
void draw_image(Image& target, const Image& src, const geom::Affine& m, bool key, float dim);
// Where a sprite's texture (texture_w x texture_h) lands in the gauge for
// the values `st` shows: its scales, texture scales and turn about the pivot.
geom::Affine sprite_placement(const b7::Sprite& s, const ElementState& st, double texture_w,
                              double texture_h);
}  // namespace bench
