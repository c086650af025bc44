// The bench's renderer: draws a placed gauge, as the module's records and
// the shown values of its last frame say, into an RGBA image. The rules are
// written down in docs/bench.md; the geometry is bench/geometry.h, which the
// artwork generator shares.
#pragma once

#include <cstdint>
#include <string>

#include "bench/bitmaps.h"
#include "bench/geometry.h"
#include "bench/host.h"
#include "bench/image.h"

namespace bench {

struct RenderOptions {
    // Night: every element without the lit bit (0x4000) is dimmed to
    // kNightDim of its brightness; lit elements keep theirs.
    bool night = false;
};
constexpr float kNightDim = 0.35f;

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

    // The gauge's own coordinates: its root bitmap's size; without that
    // bitmap, the box that holds everything its records place (element
    // positions, calibration points, mouse rectangles), or a square of its
    // default size when they place nothing.
    Size root_size(const Placement& p);
    // The gauge at its own size, transparent where nothing is drawn.
    Image draw_gauge(const Placement& p);
    // The gauge scaled into `where` of `target` (bilinear).
    void draw_placed(const Placement& p, Image& target, const geom::Placed& where);

private:
    BitmapStore& bitmaps_;
};

// Draws `src` through `m` (source pixel -> target pixel) over `target`,
// bilinear; pure black is transparent when `key`; colours scaled by `dim`.
void draw_image(Image& target, const Image& src, const geom::Affine& m, bool key, float dim);
// Text in a box: `format` bits 0x1 centre, 0x2 right, 0x4 middle, 0x8
// bottom (else left and top); the font chosen by name (docs/bench.md).
// The bench's own bit kTextShrinkToFit makes a text too wide for its box
// smaller instead of clipping it.
constexpr std::uint32_t kTextShrinkToFit = 0x10000000;
void draw_text(Image& target, const std::string& text, const std::string& font, int weight,
               int x, int y, int w, int h, std::uint32_t format, Rgba colour);
// The font file a font name maps to (for the docs and tests); empty when no
// font is found at all.
std::string font_file(const std::string& name, int weight);

}  // namespace bench
