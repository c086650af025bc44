// The vintage pieces every family draws with. Gradients and textures are
// Cairo patterns and a fixed random sequence, so the bytes are the same on
// every run; pixels come out opaque or the key (bmp.cpp flattens alpha), so
// a shadow is painted on the face, never over it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "module/saturate.h"
#include "resources/artwork/canvas.h"

namespace b7art {

namespace {

// Linear blend: t of 0 gives a, 1 gives b. t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Each channel is capped at 1, so factors above 1 brighten without leaving the colour range; a
// capped channel shifts the hue.
Rgb scaled(Rgb a, double k) {
    return {std::min(1.0, a.r * k), std::min(1.0, a.g * k), std::min(1.0, a.b * k)};
}
void stop(cairo_pattern_t* p, double at, Rgb k, double alpha = 1) {
    cairo_pattern_add_color_stop_rgba(p, at, k.r, k.g, k.b, alpha);
}
// Fills the current path and takes over the pattern: callers must not use or destroy it
// afterwards. cairo_fill also clears the path, so the next shape starts empty.
void fill_with(Canvas& cv, cairo_pattern_t* p) {
    cairo_set_source(cv.c, p);
    cairo_fill(cv.c);
    cairo_pattern_destroy(p);
}

}  // namespace

// A 100 by 80 bitmap gives an outer radius of 39.5; 7.5 % of that is 2.96, raised to 3.5, so the
// inner radius is 36. The half pixel keeps the antialiased edge inside the bitmap.
Round round_of(int w, int h) {
    const double r_out = std::min(w, h) / 2.0 - 0.5;
    // The ring: 7.5 % of the radius, at least 3.5 pixels (a whole bevel and
    // lip on the smallest dials), at most 10.
    return {w / 2.0, h / 2.0, r_out, r_out - std::clamp(r_out * 0.075, 3.5, 10.0)};
}

// A needle bitmap of 100 by 12 gives 5.4 + 2 = 7.4 pixels.
double hub_radius(int needle_w, int needle_h) {
    return std::clamp(needle_h * 0.45 + needle_w * 0.02, 2.5, 9.0);
}

// A length in the text can shorten the needle but never push it past the bitmap's right edge. Text
// that is not a number reads as 0.
double needle_tip(const Art& a, double pivot_x) {
    const std::string len = part(a.text, 1);
    return len.empty() ? a.w - pivot_x : std::min(a.w - pivot_x, std::atof(len.c_str()));
}

// The tail is at most a quarter of the tip's length and never passes the left edge. With a width
// of 100, the pivot at 30 and no lengths given, the tip is 70 and the tail 17.5.
double needle_tail(const Art& a, double pivot_x) {
    const std::string len = part(a.text, 2);
    const double most = std::min(pivot_x, needle_tip(a, pivot_x) * 0.25);
    return std::max(0.0, len.empty() ? most : std::min(most, std::atof(len.c_str())));
}

Rgb scaled_rgb(Rgb k, double f) { return scaled(k, f); }

void drum_paper(Canvas& cv, const Art& a) {
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, a.w, 0);
    stop(g, 0, {0.02, 0.02, 0.02});
    stop(g, 0.5, {0.09, 0.085, 0.08});
    stop(g, 1, {0.02, 0.02, 0.02});
    fill_with(cv, g);
}

// Steps the canvas's own seed and returns a value from 0 up to, but not including, 1. Every call
// moves the sequence on, so an added or removed call changes all grain drawn later on that canvas.
// The lowest 8 bits are dropped because they repeat soonest in this kind of generator.
double noise(Canvas& cv) {
    cv.seed = cv.seed * 1103515245u + 12345u;
    return ((cv.seed >> 8) & 0xFFFF) / 65536.0;
}

void face_disc(Canvas& cv, double cx, double cy, double r) {
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.15, cy - r * 0.2, r * 0.05, cx, cy, r);
    stop(g, 0, kFaceMid);
    stop(g, 0.8, mix(kFaceMid, kFaceEdge, 0.55));
    stop(g, 0.93, kFaceEdge);
    stop(g, 1, {0.02, 0.02, 0.02});
    fill_with(cv, g);
    // Wear: faint lighter specks, a few per hundred pixels of face.
    const int n = b7::saturate_i32(r * r * 0.012);
    for (int i = 0; i < n; ++i) {
        // The square root spreads the specks evenly over the area; a plain random radius would
        // crowd them at the centre. The 0.9 keeps their centres off the dark edge.
        const double a = noise(cv) * 2 * kPi, d = std::sqrt(noise(cv)) * r * 0.9;
        const double s = 0.4 + noise(cv) * 0.6;
        cv.disc(cx + d * std::cos(a), cy + d * std::sin(a), s,
                mix(kFaceMid, {0.2, 0.19, 0.17}, noise(cv)));
    }
}

void bezel_ring(Canvas& cv, double cx, double cy, double r_in, double r_out, int screws) {
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, r_out, 0, 2 * kPi);
    // Run backwards, the inner arc cancels the outer one under the winding rule, so only the band
    // between them is filled and the face stays untouched.
    cairo_arc_negative(cv.c, cx, cy, r_in, 2 * kPi, 0);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(cx - r_out, cy - r_out, cx + r_out, cy + r_out);
    stop(g, 0, kSteelLight);
    stop(g, 0.45, {0.30, 0.30, 0.32});
    stop(g, 1, kSteelDark);
    fill_with(cv, g);
    // The bevel: the inner edge lit the other way, a dark lip at the glass.
    const double mid = (r_in + r_out) / 2, wd = r_out - r_in;
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, r_in + wd * 0.3, 0, 2 * kPi);
    cairo_arc_negative(cv.c, cx, cy, r_in, 2 * kPi, 0);
    g = cairo_pattern_create_linear(cx - r_out, cy - r_out, cx + r_out, cy + r_out);
    stop(g, 0, {0.12, 0.12, 0.13});
    stop(g, 1, {0.50, 0.50, 0.52});
    fill_with(cv, g);
    cv.ring(cx, cy, r_out - 0.5, 1, {0.07, 0.07, 0.075});
    (void)mid;
    for (int k = 0; k < screws; ++k) {
        // Two screws sit opposite each other, at -135 and 45 degrees. Otherwise they step by 90,
        // so four land on the diagonals. With y pointing down, -135 is the upper left.
        const double a = rad(screws == 2 ? -135 + 180.0 * k : -135 + 90.0 * k);
        const double sr = std::clamp(wd * 0.36, 1.5, 4.0);
        screw_head(cv, cx + (r_in + wd * 0.6) * std::cos(a), cy + (r_in + wd * 0.6) * std::sin(a),
                   sr, 30 + 50 * k);
    }
}

// Fills whatever path the caller has built; the rectangle only sets where the gradient starts and
// ends.
void diagonal_fill(Canvas& cv, double x, double y, double w, double h, Rgb from, Rgb to) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w, y + h);
    stop(g, 0, from);
    stop(g, 1, to);
    fill_with(cv, g);
}

void vertical_fill(Canvas& cv, const Art& a, std::initializer_list<std::pair<double, Rgb>> stops) {
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, a.h);
    for (const auto& [at, k] : stops) stop(g, at, k);
    fill_with(cv, g);
}

void open_frame(Canvas& cv, const Art& a, double x, double y, double w, double h, Rgb from,
                Rgb to) {
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cv.round_rect(x, y, w, h, 6);
    // Even-odd leaves out the area inside both outlines, whichever way each is wound.
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    diagonal_fill(cv, 0, 0, a.w, a.h, from, to);
    // The fill rule stays set in the context, so winding is put back for later shapes.
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_WINDING);
}

void bezel_frame(Canvas& cv, double x, double y, double w, double h) {
    cv.round_rect(x, y, w, h, 3);
    // Dark at the upper left and light at the lower right, the reverse of the outer bezel, which
    // makes the frame look sunk.
    diagonal_fill(cv, x, y, w, h, {0.12, 0.12, 0.13}, {0.48, 0.48, 0.50});
}

// A thin light rim just inside the rectangle's edge, `inset` pixels in.
void rim(Canvas& cv, double x, double y, double w, double h, double inset, double width, double r) {
    cv.rgb({0.30, 0.30, 0.31});
    cairo_set_line_width(cv.c, width);
    // A stroke straddles its path: with an inset of 0.5 and a width of 1, as plate uses, it covers
    // just the outermost pixel.
    cv.round_rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r);
    cairo_stroke(cv.c);
}

void screw_head(Canvas& cv, double x, double y, double r, double slot_deg) {
    cv.note(false, "screw", x - r, y - r, x + r, y + r);
    cairo_new_path(cv.c);
    cairo_arc(cv.c, x, y, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    stop(g, 0, {0.78, 0.77, 0.74});
    stop(g, 1, {0.22, 0.22, 0.22});
    fill_with(cv, g);
    const double a = rad(slot_deg);
    cv.line(x - r * 0.8 * std::cos(a), y - r * 0.8 * std::sin(a), x + r * 0.8 * std::cos(a),
            y + r * 0.8 * std::sin(a), std::max(0.8, r * 0.3), {0.08, 0.08, 0.08});
}

// A crescent at the upper left, between two arcs whose centres differ slightly. For a radius of
// 100 it is about 3.9 pixels thick in the middle.
void glint(Canvas& cv, double cx, double cy, double r) {
    cairo_save(cv.c);
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, r - 0.5, rad(200), rad(240));
    cairo_arc_negative(cv.c, cx + r * 0.015, cy + r * 0.015, r - 0.5 - std::max(1.2, r * 0.018),
                       rad(238), rad(202));
    cairo_close_path(cv.c);
    cv.rgb({0.52, 0.54, 0.56});
    cairo_fill(cv.c);
    cairo_restore(cv.c);
}

void engraved(Canvas& cv, const std::string& t, double x, double y, double size, bool bold) {
    // Never under 7.5 pixels: capitals of 5 at the bitmap's own size.
    size = std::max(size, 7.5);
    // The dark copy goes up and left, the dimmer mark colour down and right, and the full mark
    // last so that it covers both. Size 20 offsets them by 1.4 pixels.
    const double d = std::max(0.5, size * 0.07);
    // Quiet spans only the two offset copies, and is false on return whatever it was before.
    cv.quiet = true;
    cv.text(t, x - d, y - d, size, {0.02, 0.02, 0.02}, bold);
    cv.text(t, x + d, y + d, size, scaled(cv.mark, 0.55), bold);
    cv.quiet = false;
    cv.text(t, x, y, size, cv.mark, bold);
}

void plate(Canvas& cv, double x, double y, double w, double h) {
    cv.round_rect(x, y, w, h, 4);
    diagonal_fill(cv, x, y, w, h, {0.20, 0.20, 0.21}, {0.07, 0.07, 0.075});
    rim(cv, x, y, w, h, 0.5, 1, 3.5);
}

void console(Canvas& cv, const Art& a) {
    crackle(cv, 0, 0, a.w, a.h, kCrackle);
    // Drawn after the crackle, which covers the whole bitmap.
    rim(cv, 0, 0, a.w, a.h, 1, 1.5, 4);
}

void crackle(Canvas& cv, double x, double y, double w, double h, Rgb base) {
    cv.fill_rect(x, y, w, h, base);
    // Grains and veins can run over the rectangle's edge, so they are clipped to it; the restore
    // at the end lifts the clip.
    cairo_save(cv.c);
    cairo_rectangle(cv.c, x, y, w, h);
    cairo_clip(cv.c);
    // Raised grains, then the veins between them: short random walks.
    const int grains = static_cast<int>(w * h / 18);
    for (int i = 0; i < grains; ++i)
        cv.disc(x + noise(cv) * w, y + noise(cv) * h, 0.7 + noise(cv) * 0.8,
                noise(cv) < 0.5 ? scaled(base, 1.35) : scaled(base, 0.8));
    const int veins = static_cast<int>(w * h / 160);
    cairo_set_line_width(cv.c, 0.6);
    cv.rgb(scaled(base, 0.55));
    for (int i = 0; i < veins; ++i) {
        double px = x + noise(cv) * w, py = y + noise(cv) * h;
        cairo_move_to(cv.c, px, py);
        for (int k = 0; k < 4; ++k) {
            // Each step moves at most 4.5 pixels along either axis.
            px += (noise(cv) - 0.5) * 9;
            py += (noise(cv) - 0.5) * 9;
            cairo_line_to(cv.c, px, py);
        }
        cairo_stroke(cv.c);
    }
    cairo_restore(cv.c);
}

// The highlight sits off centre, to the upper left, so this suits discs that do not turn;
// shaded_knob is lit evenly for those that do.
void shaded_disc(Canvas& cv, double cx, double cy, double r, Rgb base) {
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.05, cx, cy, r);
    stop(g, 0, mix(base, {1, 1, 1}, 0.55));
    stop(g, 0.55, base);
    stop(g, 1, scaled(base, 0.45));
    fill_with(cv, g);
}

void shaded_knob(Canvas& cv, double cx, double cy, double r, Rgb base, bool knurl) {
    // Shaded the same all round its pivot (lit from the front), so that a
    // knob whose bitmap turns, or whose frames show it turned, keeps its
    // light where its neighbours have theirs: only its pointer mark turns.
    cv.disc(cx, cy, r, scaled(base, 0.5));
    if (knurl)
        for (int i = 0; i < 36; ++i) {
            const double t = rad(i * 10.0);
            cv.line(cx + (r - 2.2) * std::cos(t), cy + (r - 2.2) * std::sin(t),
                    cx + (r - 0.3) * std::cos(t), cy + (r - 0.3) * std::sin(t),
                    std::max(0.8, r * 0.07), scaled(base, 1.35));
        }
    // The cap stops short of the knurl so that it does not paint over the ticks. A knurled knob
    // therefore needs a radius above 2.2.
    const double rr = knurl ? r - 2.2 : r;
    cairo_new_path(cv.c);
    cairo_arc(cv.c, cx, cy, rr, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, rr);
    stop(g, 0, mix(base, {1, 1, 1}, 0.30));
    stop(g, 0.6, base);
    stop(g, 0.85, scaled(base, 0.8));
    stop(g, 1, scaled(base, 0.45));
    fill_with(cv, g);
}

void ridge_bar(Canvas& cv, double x, double y, double w, double h, double r, Rgb base) {
    // The corner radius is held to half the shorter side, so a large value gives round ends.
    cv.round_rect(x, y, w, h, std::min(r, std::min(w, h) / 2));
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    stop(g, 0, scaled(base, 0.55));
    stop(g, 0.5, mix(base, {1, 1, 1}, 0.3));
    stop(g, 1, scaled(base, 0.55));
    fill_with(cv, g);
}

// Shaded across its width with the light left of centre, like an upright rod; ridge_bar is shaded
// evenly down its height instead.
void shaded_bar(Canvas& cv, double x, double y, double w, double h, double r, Rgb base) {
    cv.round_rect(x, y, w, h, std::min(r, std::min(w, h) / 2));
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w, y);
    stop(g, 0, scaled(base, 0.6));
    stop(g, 0.3, mix(base, {1, 1, 1}, 0.45));
    stop(g, 0.55, base);
    stop(g, 1, scaled(base, 0.4));
    fill_with(cv, g);
}

}  // namespace b7art
