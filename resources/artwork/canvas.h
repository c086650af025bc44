// The drawing surface: a Cairo image with the tree's font settings, and the
// few shapes every painter uses.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace b7art {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180.0; }

struct Rgb {
    double r, g, b;
};
const Rgb kCase{0.16, 0.16, 0.17};
const Rgb kCaseLight{0.30, 0.30, 0.32};
const Rgb kDial{0.035, 0.035, 0.035};
const Rgb kMark{0.93, 0.93, 0.88};
const Rgb kLume{0.80, 0.92, 0.72};
const Rgb kPanel{0.10, 0.10, 0.11};

struct Canvas {
    int w, h;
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
        cairo_select_font_face(c, mono ? "Liberation Mono" : "Liberation Sans",
                               CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, t.c_str(), &e);
        cairo_translate(c, x, y);
        cairo_rotate(c, rad(deg));
        cairo_move_to(c, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
        rgb(k);
        cairo_show_text(c, t.c_str());
        cairo_restore(c);
    }
    // Width and height of `t` as text() draws it (unturned).
    std::pair<double, double> extent(const std::string& t, double size, bool bold = true) {
        cairo_save(c);
        cairo_select_font_face(c, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, t.c_str(), &e);
        cairo_restore(c);
        return {e.width, e.height};
    }
    void screw(double x, double y, double r) {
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

}  // namespace b7art
