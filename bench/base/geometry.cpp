#include "bench/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace bench::geom {

namespace {
constexpr double kPi = 3.14159265358979323846;
double radians(double deg) { return deg * kPi / 180.0; }
double degrees(double rad) { return rad * 180.0 / kPi; }
}  // namespace

bool Affine::invert(Affine& out) const {
    const double det = a * e - b * d;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    out.a = e / det;
    out.b = -b / det;
    out.d = -d / det;
    out.e = a / det;
    out.c = -(out.a * c + out.b * f);
    out.f = -(out.d * c + out.e * f);
    return true;
}

Affine Affine::after(const Affine& m) const {
    return {a * m.a + b * m.d, a * m.b + b * m.e, a * m.c + b * m.f + c,
            d * m.a + e * m.d, d * m.b + e * m.e, d * m.c + e * m.f + f};
}

Affine translate(double dx, double dy) { return {1, 0, dx, 0, 1, dy}; }
Affine scale(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
Affine rotate(double deg) {
    // With y downwards this matrix turns clockwise on screen.
    const double r = radians(wrap_degrees(deg));
    const double c = std::cos(r), s = std::sin(r);
    return {c, -s, 0, s, c, 0};
}

double sane_value(double v) {
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, -kValueLimit, kValueLimit);
}

double wrap_degrees(double a) {
    if (!std::isfinite(a)) return 0.0;
    double r = std::fmod(a, 360.0);  // (-360, 360)
    if (r <= -180.0) r += 360.0;
    if (r > 180.0) r -= 360.0;
    return r;
}

// ---- Needle -------------------------------------------------------------------

double needle_angle(const CalPoint* t, std::size_t n, Point pos, double value) {
    const double v = sane_value(value);
    if (!t || n == 0) return wrap_degrees(v);
    auto dir = [&](std::size_t i) {
        return degrees(std::atan2(sane_value(t[i].y) - pos.y, sane_value(t[i].x) - pos.x));
    };
    if (n == 1) return wrap_degrees(dir(0));
    auto val = [&](std::size_t i) { return sane_value(t[i].value); };
    // The turn from point i to point i+1, in the table's order: clockwise,
    // 0 up to a whole turn (the same direction: no turn). Clockwise from
    // each listed point to the next reads every dial of the module: those
    // listed rising turn clockwise as the value grows (the fuel pressure's
    // lower left to lower right over the top), the one listed falling (the
    // course bar, 1 before -1) swings right as its value grows.
    auto turn = [&](std::size_t i) {
        double d = std::fmod(dir(i + 1) - dir(i), 360.0);
        if (d < 0) d += 360.0;
        if (d > 360.0 - 1e-9) d = 0.0;  // rounding of two points on one ray
        return d;
    };
    // Angle along segment i for v (t may lie outside 0..1 to extrapolate).
    auto along = [&](std::size_t i, std::size_t from) {
        const double span = val(i + 1) - val(i);
        if (span == 0.0) return dir(from);
        const double k = std::clamp((v - val(from)) / span, -kValueLimit, kValueLimit);
        return dir(from) + k * turn(i);
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double lo = std::min(val(i), val(i + 1)), hi = std::max(val(i), val(i + 1));
        if (lo < hi && v >= lo && v <= hi) return wrap_degrees(along(i, i));
    }
    const bool rising = val(n - 1) >= val(0);
    const bool before_first = rising ? v < val(0) : v > val(0);
    if (before_first) return wrap_degrees(along(0, 0));
    return wrap_degrees(along(n - 2, n - 1));
}

Affine needle_transform(Point pivot, Point pos, double angle) {
    return translate(pos.x, pos.y).after(rotate(angle)).after(translate(-pivot.x, -pivot.y));
}

// ---- Icon, slider, moving image -----------------------------------------------

std::int32_t icon_frame(double value, double scale, std::uint32_t frames) {
    if (std::isnan(value) || value < 0) return -1;
    const std::int32_t last =
        frames == 0 ? 0 : static_cast<std::int32_t>(std::min<std::uint32_t>(frames, INT32_MAX) - 1);
    const double s = sane_value(scale);
    if (s == 0.0) return 0;
    const double f = std::floor(sane_value(value) * s);
    return std::clamp(b7::saturate_i32(f), 0, last);
}

Point slider_offset(double vx, double sx, double vy, double sy) {
    return {sane_value(sane_value(vx) * sane_value(sx)),
            sane_value(sane_value(vy) * sane_value(sy))};
}

double limit_fraction(double value, double lo, double hi) {
    const double v = sane_value(value), a = sane_value(lo), b = sane_value(hi);
    if (a == b) return 0.0;
    return std::clamp((v - a) / (b - a), 0.0, 1.0);
}

double strip_shift(double value, double lo, double hi, double strip_len, double window_len) {
    const double travel = std::max(0.0, sane_value(strip_len) - sane_value(window_len));
    return -limit_fraction(value, lo, hi) * travel;
}

// ---- Sprite ------------------------------------------------------------------

// A positive rotation turns the sprite counter-clockwise on screen.
Affine sprite_transform(const SpriteParams& s) {
    const Point shift = slider_offset(s.value_x, s.scale_x, s.value_y, s.scale_y);
    const double turn = sane_value(s.value_rot) * sane_value(s.scale_rot);
    return translate(s.pivot.x, s.pivot.y)
        .after(rotate(-turn))
        .after(translate(shift.x, shift.y))
        .after(scale(sane_value(s.texture_scale_x), sane_value(s.texture_scale_y)))
        .after(translate(-s.texture_w / 2.0, -s.texture_h / 2.0));
}

// ---- Gauge in a window ---------------------------------------------------------

Placed placed_size(double x, double y, double w, double h, double root_w, double root_h,
                   double default_size) {
    Placed p{x, y, w, h};
    if (!(p.w > 0)) p.w = default_size;
    if (!(p.h > 0)) p.h = root_w > 0 ? p.w * root_h / root_w : p.w;
    return p;
}

Affine gauge_to_window(const Placed& p, double root_w, double root_h) {
    const double sx = root_w > 0 ? p.w / root_w : 1.0;
    const double sy = root_h > 0 ? p.h / root_h : 1.0;
    return translate(p.x, p.y).after(scale(sx, sy));
}

}  // namespace bench::geom
