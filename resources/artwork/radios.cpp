// The radio stack: faces, drums and digits, knobs and selectors.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/geometry.h"
#include "resources/artwork/painters.h"

namespace b7art {

namespace geom = bench::geom;

void knob(Canvas& cv, const Art& a, const std::string& kind) {
    const double c = a.w / 2.0, r = a.w / 2.0 - 1;
    cv.disc(c, c, r, {0.20, 0.20, 0.21});
    for (int i = 0; i < 24; ++i) {
        const double t = rad(i * 15.0);
        cv.line(c + (r - 2.5) * std::cos(t), c + (r - 2.5) * std::sin(t), c + r * std::cos(t),
                c + r * std::sin(t), 1, {0.35, 0.35, 0.36});
    }
    cv.disc(c, c, r * 0.72, {0.10, 0.10, 0.10});
    if (kind == "knob_bar") {
        cv.rgb({0.32, 0.32, 0.33});
        cv.round_rect(c - r * 0.9, c - r * 0.28, r * 1.8, r * 0.56, 2);
        cairo_fill(cv.c);
        cv.line(c, c, c + r * 0.85, c, 2, kMark);
    } else {
        cv.line(c, c, c + r * 0.85, c, 2, kMark);
    }
    if (!std::string(a.text).empty())
        cv.text(a.text, c, c, r * (kind == "knob_big" ? 0.32 : 0.45), kMark, true, 0);
}

// Where a moving image shows cell k of `cells`: the value k is a cell when
// the limits run from 0 to cells - 1.
void drum(Canvas& cv, const Art& a) {
    const auto labels = split(a.text);
    const Use* u = first_use(a.id);
    const Use* win = first_use(a.id + 1);
    // The window's height: the companion's, from the table.
    double wh = 28;
    for (const Art& x : kArt)
        if (win && x.id == a.id + 1) wh = x.h;
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    const auto* m = u ? reinterpret_cast<const MovingImage*>(u->element) : nullptr;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // The shift for value k puts the window over this cell.
        double y0 = k * wh;
        if (m) y0 = -geom::strip_shift(double(k), m->y_min, m->y_max, a.h, wh);
        const std::string& t = labels[k];
        if (t == "-")
            cv.line(5, y0 + wh / 2, a.w - 5, y0 + wh / 2, 2, kMark);
        else
            cv.text(t, a.w / 2.0, y0 + wh / 2, t.size() > 1 ? 11 : 20, kMark, true, 0, false);
    }
}

void digit(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    cv.text(a.text, a.w / 2.0, a.h / 2.0, 20, kMark);
}

// The selector knob, its pointer at `deg` (screen, clockwise from +x).
void selector(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0, r = a.w / 2.0 - 1;
    const double deg = std::atof(part(a.text, 0).c_str());
    cv.disc(c, c, r, {0.18, 0.18, 0.19});
    cv.disc(c, c, r * 0.8, {0.08, 0.08, 0.08});
    const double t = rad(deg);
    cv.rgb({0.34, 0.34, 0.35});
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    cv.round_rect(-r * 0.3, -r * 0.3, r * 1.25, r * 0.6, 3);
    cairo_fill(cv.c);
    cairo_restore(cv.c);
    cv.line(c, c, c + r * 0.9 * std::cos(t), c + r * 0.9 * std::sin(t), 2, kMark);
}

void radio(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const std::string name = part(a.text, 0), unit = part(a.text, 1);
    cv.fill_rect(0, 0, a.w, a.h, {0.13, 0.13, 0.14});
    cv.rgb({0.07, 0.07, 0.07});
    cv.round_rect(3, 3, a.w - 6, a.h - 6, 6);
    cairo_fill(cv.c);
    for (double x : {8.0, a.w - 8.0})
        for (double y : {8.0, a.h - 8.0}) cv.screw(x, y, 3.5);
    cv.text(name, 48, 20, 13, kMark);
    if (!u) return;
    // The frequency window round every drum and digit.
    double x0 = 1e9, x1 = -1e9, y0 = 0, y1 = 0;
    for (const ElementHeader* e = u->gauge->elements[0]; e;
         e = e->children ? e->children[0] : nullptr) {
        if ((e->kind == kMovingImage || (e->kind == kIcon && e->x > 100 && e->y < 40))) {
            x0 = std::min<double>(x0, e->x);
            x1 = std::max<double>(x1, e->x + 18);
            y0 = e->y;
            y1 = e->y + 28;
        }
        if (e->kind == kNeedle) {
            cv.disc(e->x, e->y, 19, {0.03, 0.03, 0.03});
            cv.ring(e->x, e->y, 19, 1, {0.3, 0.3, 0.3});
        }
        if (e->kind == kIcon && e->bitmap != 0 && e->x < 100 && e->y > 90) {
            // Power selector at the lower left.
            cv.text("ON", e->x - 12, e->y + 2, 7, kMark);
            cv.text("OFF", e->x - 13, e->y + 29, 7, kMark);
        }
        if (e->kind == kIcon && e->x > 110 && e->x < 130 && e->y > 110) {
            cv.disc(e->x + 5, e->y + 5, 8, {0.25, 0.25, 0.26});
        }
    }
    if (x1 > x0) {
        cv.fill_rect(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8, {0.30, 0.30, 0.31});
        cv.fill_rect(x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4, {0.02, 0.02, 0.02});
        cv.text(unit, x1 + 20, y0 + 14, 10, kMark, false);
    }
    const double by = 118;
    if (name.rfind("COM", 0) == 0) cv.text("VOL", 205, by + 16, 8, kMark);
    if (name.rfind("NAV", 0) == 0) {
        cv.text("VOR ID OFF", 170, 100, 7, kMark);
        cv.text("ON / VOL", 222, 100, 7, kMark);
    }
    if (name == "ADF") {
        cv.text("ADF", 180, 100, 8, kMark);
        cv.text("TONE", 212, 100, 8, kMark);
    }
    if (name == "XPDR") {
        cv.text("TEST", 130, 110, 8, kMark);
        cv.text("IDENT", 205, 100, 8, kMark);
        cv.text("OFF", 205, 139, 7, kMark);
    }
}

}  // namespace b7art
