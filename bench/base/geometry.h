// The geometry of drawing a gauge: where each element's bitmap lands for the
// value it shows. Pure arithmetic, free of any drawing library, so that the
// bench's renderer and the artwork generator place pixels by the same rules
// (docs/bench.md).
//
// Coordinates are those of the gauge: the root bitmap's pixels, x to the
// right, y downwards. Angles are in degrees, measured clockwise on screen
// from the +x axis (with y downwards, atan2(dy, dx) is exactly that).
//
// Every function accepts any double, NaN and infinities included: values are
// saturated first (sane_value) so that no result is NaN or infinite and no
// conversion to an integer is undefined.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/saturate.h"

namespace bench::geom {

struct Point {
    double x = 0, y = 0;
};

// An affine map p' = (a*x + b*y + c, d*x + e*y + f).
struct Affine {
    double a = 1, b = 0, c = 0;
    double d = 0, e = 1, f = 0;
    Point apply(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    // False when the map is degenerate (a bitmap scaled to nothing).
    bool invert(Affine& out) const;
    // this after `first`: p -> this(first(p)).
    Affine after(const Affine& first) const;
};

Affine translate(double dx, double dy);
Affine scale(double sx, double sy);
// Turns clockwise on screen by `degrees` about the origin.
Affine rotate(double degrees);

// Largest magnitude a shown value keeps (about a billion): beyond it every
// rule has long reached its end, and products with scales stay finite.
constexpr double kValueLimit = 1e9;
// NaN reads as 0; infinities and huge values saturate at +/-kValueLimit.
double sane_value(double v);
// An angle brought into (-180, 180].
double wrap_degrees(double a);

// ---- Needle -------------------------------------------------------------------

struct CalPoint {
    double x, y;  // dial pixel, gauge coordinates
    double value;
};

// The direction in which a needle placed at `pos` points for `value`:
// between two calibration points the angle is interpolated by value along
// the arc that turns clockwise from the direction of the one listed first
// to that of the next, seen from `pos` (less than a whole turn; half a turn
// and more when the points say so); beyond the ends the end segments go
// on, so a repeated end point holds the needle still.
// One point: that direction. No table: the value itself, in degrees.
// A table need not rise: one that falls is read the same way.
double needle_angle(const CalPoint* table, std::size_t points, Point pos, double value);

// Bitmap pixel -> gauge pixel for a needle: its pivot (bitmap pixels) lands
// on `pos` and its +x axis turns to `angle`.
Affine needle_transform(Point pivot, Point pos, double angle);

// ---- Icon, slider, moving image -----------------------------------------------

// The frame an icon shows: floor(value * scale) clamped to 0..frames-1
// (frame 0 whenever the scale is 0); -1 (nothing drawn) for a negative or
// NaN value. An icon that declares no frames has one.
std::int32_t icon_frame(double value, double scale, std::uint32_t frames);

// A slider's offset from its position: value times scale on each axis.
Point slider_offset(double value_x, double scale_x, double value_y, double scale_y);

// Where a value lies between two limits, 0 at `lo` and 1 at `hi`, clamped;
// 0 when the limits are equal. Limits may fall (lo > hi).
double limit_fraction(double value, double lo, double hi);
// The shift of a moving image's strip against its window along one axis:
// at the first limit the strip's start meets the window's start, at the
// second its end meets the window's end. Negative or 0 (in pixels).
double strip_shift(double value, double lo, double hi, double strip_len, double window_len);

// ---- Sprite ------------------------------------------------------------------

struct SpriteParams {
    double texture_w, texture_h;  // the texture bitmap's size
    double texture_scale_x, texture_scale_y;
    Point pivot;  // gauge coordinates
    double value_x, scale_x;
    double value_y, scale_y;
    double value_rot, scale_rot;  // degrees per unit
};

// Texture pixel -> gauge pixel: the texture, scaled by its texture scales
// (multiplying its width and height), is centred on the pivot, shifted by
// value times scale on x and y and turned by value times scale degrees
// about the pivot, counter-clockwise on screen for a positive product.
Affine sprite_transform(const SpriteParams& s);

// ---- Gauge in a window ---------------------------------------------------------

struct Placed {
    double x, y, w, h;  // window pixels
};

// The size a gauge takes in its window: the given width and height; a
// missing height (<= 0) keeps the root bitmap's aspect; a missing width
// (<= 0) is the gauge's default size.
Placed placed_size(double x, double y, double w, double h, double root_w, double root_h,
                   double default_size);
// Gauge pixel -> window pixel.
Affine gauge_to_window(const Placed& p, double root_w, double root_h);

}  // namespace bench::geom
