// The drawing surface: a Cairo image with the tree's font settings, and the
// few shapes every painter uses.
#pragma once

#include <cairo.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "resources/artwork_table.h"

namespace b7art {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180.0; }

struct Rgb {
    double r, g, b;
};

// ---- The vintage palette (docs/artwork.md) ---------------------------------
// Markings: cream enamel by day; on the elements the renderer lights at
// night (image flag 0x4000) luminous paint, pale green, bright enough that
// the night tint makes it glow while the black face stays dark.
const Rgb kCream{0.93, 0.88, 0.72};
const Rgb kLumePaint{0.80, 0.92, 0.66};
const Rgb kFaceMid{0.115, 0.11, 0.10};   // a face's centre, warm black
const Rgb kFaceEdge{0.04, 0.04, 0.035};  // its rim, in the bezel's shadow
const Rgb kSteelLight{0.62, 0.62, 0.64};
const Rgb kSteelDark{0.09, 0.09, 0.10};
const Rgb kBakelite{0.16, 0.10, 0.07};  // brown-black knobs of the radios
const Rgb kPointer{1.0, 0.58, 0.15};    // orange lubbers and indices
const Rgb kCrackle{0.15, 0.15, 0.16};   // the radios' and consoles' crackle finish

// What a bitmap's layout check sees (make_artwork --layout): the ink box of
// every legend and number, and the marks and screws they must keep clear
// of, as four corners in pixels.
struct Quad {
    bool text;
    std::string what;  // the text; for a mark "mark", "screw", "hub", "ball"...
    double x[4], y[4];
};

constexpr const char* kNarrow = "Liberation Sans Narrow";

struct Canvas {
    int w, h;
    std::vector<Quad> layout;
    bool quiet = false;  // draws without adding to the layout (an engraving's edges)
    Rgb mark = kCream;   // the markings' paint of this bitmap (kCream or kLumePaint)
    unsigned seed = 1;   // the texture's start (the bitmap's id): the same every run
    // The lettering's face: Liberation Sans, or its condensed cut for dial
    // numbers and the legends of narrow plates.
    const char* font = "Liberation Sans";
    cairo_surface_t* s;
    cairo_t* c;
    Canvas(int w_, int h_) : w(w_), h(h_) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        c = cairo_create(s);
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(c, o);
        cairo_font_options_destroy(o);
    }
    ~Canvas() {
        cairo_destroy(c);
        cairo_surface_destroy(s);
    }
    void rgb(Rgb k) { cairo_set_source_rgb(c, k.r, k.g, k.b); }
    void fill_rect(double x, double y, double ww, double hh, Rgb k) {
        rgb(k);
        cairo_rectangle(c, x, y, ww, hh);
        cairo_fill(c);
    }
    void round_rect(double x, double y, double ww, double hh, double r) {
        cairo_new_sub_path(c);
        cairo_arc(c, x + ww - r, y + r, r, -kPi / 2, 0);
        cairo_arc(c, x + ww - r, y + hh - r, r, 0, kPi / 2);
        cairo_arc(c, x + r, y + hh - r, r, kPi / 2, kPi);
        cairo_arc(c, x + r, y + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(c);
    }
    void disc(double x, double y, double r, Rgb k) {
        rgb(k);
        cairo_new_path(c);
        cairo_arc(c, x, y, r, 0, 2 * kPi);
        cairo_fill(c);
    }
    void ring(double x, double y, double r, double width, Rgb k) {
        rgb(k);
        cairo_new_path(c);
        cairo_set_line_width(c, width);
        cairo_arc(c, x, y, r, 0, 2 * kPi);
        cairo_stroke(c);
    }
    void line(double x0, double y0, double x1, double y1, double width, Rgb k) {
        rgb(k);
        cairo_set_line_width(c, width);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(c, x0, y0);
        cairo_line_to(c, x1, y1);
        cairo_stroke(c);
    }
    // Text centred on (x, y), `size` pixels tall, turned by `deg`.
    void text(const std::string& t, double x, double y, double size, Rgb k, bool bold = true,
              double deg = 0, bool mono = false) {
        cairo_save(c);
        cairo_select_font_face(c, mono ? "Liberation Mono" : font, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, t.c_str(), &e);
        cairo_translate(c, x, y);
        cairo_rotate(c, rad(deg));
        cairo_move_to(c, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
        if (!quiet && !t.empty())
            note(true, t, -e.width / 2, -e.height / 2, e.width / 2, e.height / 2);
        rgb(k);
        cairo_show_text(c, t.c_str());
        cairo_restore(c);
    }
    // Width and height of `t` as text() draws it (unturned).
    std::pair<double, double> extent(const std::string& t, double size, bool bold = true) {
        cairo_save(c);
        cairo_select_font_face(c, font, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, t.c_str(), &e);
        cairo_restore(c);
        return {e.width, e.height};
    }
    // Adds the box (x0, y0)-(x1, y1) of the current user space to the layout.
    void note(bool is_text, const std::string& what, double x0, double y0, double x1, double y1) {
        Quad q{is_text, what, {x0, x1, x1, x0}, {y0, y0, y1, y1}};
        for (int i = 0; i < 4; ++i) cairo_user_to_device(c, &q.x[i], &q.y[i]);
        layout.push_back(q);
    }
    // A scale mark: a line the layout knows.
    void mark_line(double x0, double y0, double x1, double y1, double width, Rgb k) {
        line(x0, y0, x1, y1, width, k);
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len <= 0) return;
        cairo_save(c);
        cairo_translate(c, x0, y0);
        cairo_rotate(c, std::atan2(y1 - y0, x1 - x0));
        note(false, "mark", 0, -width / 2, len, width / 2);
        cairo_restore(c);
    }
    void screw(double x, double y, double r) {
        note(false, "screw", x - r, y - r, x + r, y + r);
        disc(x, y, r, {0.36, 0.36, 0.37});
        line(x - r * 0.7, y - r * 0.7, x + r * 0.7, y + r * 0.7, std::max(1.0, r * 0.35),
             {0.12, 0.12, 0.12});
    }
};

// The fields of a table text, split at '|'; part i, or empty.
std::vector<std::string> split(const std::string& s);
std::string part(const char* s, std::size_t i);
// A scale number as the face shows it: no trailing ".0", no leading zero.
std::string number_text(double v);

// The round case of a w x h bitmap: centre, the bezel's outer edge (half a
// pixel inside the bitmap, so the ring is whole) and its inner edge, where
// the glass and the face begin. Outside r_out the bitmap is the key.
struct Round {
    double cx, cy, r_out, r_in;
};
Round round_of(int w, int h);
// The radius of the cap over a needle's pivot: drawn on the bezel when the
// needle's own bitmap has no hub (its pivot at its end).
double hub_radius(int needle_w, int needle_h);
// How far a needle reaches from its pivot as drawn: its tip (the bitmap's
// far end, or the length the table text gives after the style, "thin|22")
// and its tail, a short counterweight of at most a quarter of the tip (or
// the text's third field, "||6", if shorter), so that the tail never reads
// as a second pointer.
double needle_tip(const Art& a, double pivot_x);
double needle_tail(const Art& a, double pivot_x);

// ---- Vintage pieces (style.cpp) --------------------------------------------
// `k` brightened (f > 1) or darkened, each channel at most 1.
Rgb scaled_rgb(Rgb k, double f);
// A drum's or a digit's paper: black, shaded as a cylinder.
void drum_paper(Canvas& cv, const Art& a);
// A cheap deterministic random in [0, 1), from the canvas's seed.
double noise(Canvas& cv);
// A dial face: warm black with a faint radial gradient, a shadow inside the
// rim, slight wear.
void face_disc(Canvas& cv, double cx, double cy, double r);
// A bevelled steel ring between r_in and r_out, lit from the upper left,
// with `screws` screw heads on it at the diagonals (0, 2 or 4).
void bezel_ring(Canvas& cv, double cx, double cy, double r_in, double r_out, int screws);
// Fills the current path with a straight gradient from (x, y) to (x + w, y + h).
void diagonal_fill(Canvas& cv, double x, double y, double w, double h, Rgb from, Rgb to);
// Fills the whole bitmap with a top-to-bottom gradient through `stops`.
void vertical_fill(Canvas& cv, const Art& a, std::initializer_list<std::pair<double, Rgb>> stops);
// A window companion's frame: the whole bitmap but a rounded opening
// (x, y, w, h), which stays the key.
void open_frame(Canvas& cv, const Art& a, double x, double y, double w, double h, Rgb from, Rgb to);
// A sunken steel frame round a window of the face (x, y, w, h: its outside).
void bezel_frame(Canvas& cv, double x, double y, double w, double h);
// A screw head: shaded dome with a slot.
void screw_head(Canvas& cv, double x, double y, double r, double slot_deg = 45);
// The glass's glint: a thin pale crescent inside the rim, upper left.
void glint(Canvas& cv, double cx, double cy, double r);
// Text engraved in a plate: a dark cut above, a light edge below.
void engraved(Canvas& cv, const std::string& t, double x, double y, double size, bool bold = true);
// A control's plate: dark, bevelled, rounded corners (the key beyond).
void plate(Canvas& cv, double x, double y, double w, double h);
// A console's panel over the whole bitmap: crackle finish, a raised rim.
void console(Canvas& cv, const Art& a);
// A crackle-finish panel over the rectangle (its own veins, from the seed).
void crackle(Canvas& cv, double x, double y, double w, double h, Rgb base);
// A shaded knob: a dome lit the same all round its pivot, knurled edge.
void shaded_knob(Canvas& cv, double cx, double cy, double r, Rgb base, bool knurl);
// A shaded disc (a ball, a lamp lens, a lever knob).
void shaded_disc(Canvas& cv, double cx, double cy, double r, Rgb base);
// A shaded rounded bar (a switch bat, a lever handle), lit from the left.
void shaded_bar(Canvas& cv, double x, double y, double w, double h, double r, Rgb base);
// A knob's bar (a selector's, the magneto key's): lit along its middle, the
// same either side, so that it reads alike turned any way.
void ridge_bar(Canvas& cv, double x, double y, double w, double h, double r, Rgb base);

}  // namespace b7art
