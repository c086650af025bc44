// The radio stack: faces, drums and digits, knobs and selectors.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/base/geometry.h"
#include "resources/artwork/painters.h"

namespace b7art {

namespace geom = bench::geom;

// A bakelite knob with a cream index line; its lettering, if any, is on
// the face beside it (the knob turns).
void knob(Canvas& cv, const Art& a, const std::string& kind) {
    const double c = a.w / 2.0, r = a.w / 2.0 - 1;
    shaded_knob(cv, c, c, r, kBakelite, true);
    if (kind == "knob_bar") {
        ridge_bar(cv, c - r * 0.9, c - r * 0.28, r * 1.8, r * 0.56, 2, scaled_rgb(kBakelite, 1.5));
    }
    cv.line(c + r * 0.3, c, c + r * 0.85, c, 2, kCream);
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
    drum_paper(cv, a);
    const auto* m = u ? reinterpret_cast<const MovingImage*>(u->element) : nullptr;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // The shift for value k puts the window over this cell.
        double y0 = k * wh;
        if (m) y0 = -geom::strip_shift(double(k), m->y_min, m->y_max, a.h, wh);
        const std::string& t = labels[k];
        if (t == "-")
            cv.line(5, y0 + wh / 2, a.w - 5, y0 + wh / 2, 2, cv.mark);
        else
            cv.text(t, a.w / 2.0, y0 + wh / 2, t.size() > 1 ? 11 : 20, cv.mark, true, 0, false);
    }
}

void digit(Canvas& cv, const Art& a) {
    drum_paper(cv, a);
    cv.text(a.text, a.w / 2.0, a.h / 2.0, 20, cv.mark);
}

// The selector knob, its pointer at `deg` (screen, clockwise from +x).
void selector(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0, r = a.w / 2.0 - 1;
    const double deg = std::atof(part(a.text, 0).c_str());
    shaded_knob(cv, c, c, r, kBakelite, true);
    const double t = rad(deg);
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    ridge_bar(cv, -r * 0.3, -r * 0.3, r * 1.25, r * 0.6, 3, scaled_rgb(kBakelite, 1.6));
    cairo_restore(cv.c);
    cv.line(c, c, c + r * 0.9 * std::cos(t), c + r * 0.9 * std::sin(t), 2, kCream);
}

// A radio face: crackle-finish panel, engraved lettering, the frequency
// window round its drums with the decimal point at the megahertz' seam.
void radio(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const std::string name = part(a.text, 0), unit = part(a.text, 1);
    crackle(cv, 0, 0, a.w, a.h, kCrackle);
    cv.rgb({0.05, 0.05, 0.05});
    cairo_set_line_width(cv.c, 1.5);
    cv.round_rect(1.5, 1.5, a.w - 3, a.h - 3, 5);
    cairo_stroke(cv.c);
    for (double x : {7.0, a.w - 7.0})
        for (double y : {7.0, a.h - 7.0}) screw_head(cv, x, y, 3.2, x < 100 ? 30 : 120);
    engraved(cv, name, 48, 20, 13);
    if (!u) return;
    // The frequency window round every drum and digit.
    double x0 = 1e9, x1 = -1e9, y0 = 0, y1 = 0;
    std::vector<double> cells;
    for (const ElementHeader* e = u->gauge->elements[0]; e;
         e = e->children ? e->children[0] : nullptr) {
        if ((e->kind == kMovingImage || (e->kind == kIcon && e->x > 100 && e->y < 40))) {
            x0 = std::min<double>(x0, e->x);
            x1 = std::max<double>(x1, e->x + 18);
            y0 = e->y;
            y1 = e->y + 28;
            cells.push_back(e->x);
        }
        if (e->kind == kNeedle) {
            cv.disc(e->x, e->y, 19, {0.03, 0.03, 0.03});
            cv.ring(e->x, e->y, 19, 1, {0.3, 0.3, 0.3});
        }
        if (e->kind == kIcon && e->bitmap != 0 && e->x < 100 && e->y > 90) {
            // Power selector at the lower left: ON above it, OFF beside it,
            // clear of the corner screw.
            engraved(cv, "ON", e->x - 12, e->y + 2, 7);
            engraved(cv, "OFF", e->x - 10, e->y + 31, 7);
        }
        if (e->kind == kIcon && e->x > 110 && e->x < 130 && e->y > 110) {
            cv.disc(e->x + 5, e->y + 5, 8, {0.1, 0.1, 0.1});
        }
    }
    if (x1 > x0) {
        bezel_frame(cv, x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 11);
        cv.fill_rect(x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 7, {0.02, 0.02, 0.02});
        engraved(cv, unit, x1 + 20, y0 + 14, 10, false);
        // The decimal point under the seam after the three whole-megahertz
        // cells (COM 118.0|00, NAV 110.5|0: before the tenths), in the strip
        // of window below the drums.
        std::sort(cells.begin(), cells.end());
        if (unit == "MHz" && cells.size() >= 4) {
            const double seam = cells[3];
            cv.disc(seam, y1 + 2.5, 1.6, kCream);
            cv.note(false, "decimal", seam - 1.6, y1 + 0.9, seam + 1.6, y1 + 4.1);
        }
    }
    const double by = 118;
    // The tuning knobs' names beside them (the knobs turn): MHz left of the
    // whole-megahertz knob, kHz right of the fraction knob; TEST over the
    // lamp, which it lights when pressed.
    const bool com = name.rfind("COM", 0) == 0, nav = name.rfind("NAV", 0) == 0;
    if (com || nav) {
        engraved(cv, "MHz", 67, 76, 7);
        engraved(cv, "kHz", 233, 76, 7);
        engraved(cv, "TEST", 124, 113, 7);
    }
    if (com) engraved(cv, "VOL", 233, by + 2, 8);
    if (nav) {
        // ON / VOL above the ident switch (turned up), VOR ID OFF below it
        // (turned left).
        engraved(cv, "ON / VOL", 205, 100, 7);
        engraved(cv, "VOR ID OFF", 175, 136, 6.5);
    }
    if (name == "ADF") {
        // ADF (with ANT under it) and TONE either side of the tone switch;
        // VOL under TONE.
        engraved(cv, "ADF", 178, 112, 8);
        engraved(cv, "ANT", 178, 123, 7);
        engraved(cv, "TONE", 233, 112, 8);
        engraved(cv, "VOL", 233, 123, 7);
    }
    if (name == "XPDR") {
        engraved(cv, "TEST", 130, 110, 8);
        engraved(cv, "IDENT", 205, 100, 8);
        engraved(cv, "OFF", 232, 128, 7);
    }
}

}  // namespace b7art
