// The compass cards and the VOR and ADF cases.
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

// The compass card, no larger than the window its companion opens (the
// key beyond it, so the case's corners stay open).
void card(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0;
    const Use* u = first_use(a.id);
    // The ring of card that shows: from the inner dial (pivot - 25) out to
    // the bezel's inner edge (the VOR's bezel is 140 pixels, the ADF's 145).
    const bool vor = u && u->element->pivot_x == 70;
    const double win = round_of(vor ? 140 : 145, vor ? 140 : 145).r_in - 1;
    const double inner = (vor ? 70 : 73) - 25;
    face_disc(cv, c, c, win + 1.5);
    const auto* s = u ? reinterpret_cast<const Sprite*>(u->element) : nullptr;
    static const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int h = 0; h < 360; h += 5) {
        // The card turned for h: the point that lands straight above the pivot.
        double ang = -90 - h;
        if (s) {
            geom::SpriteParams p{double(a.w),
                                 double(a.h),
                                 s->texture_scale_x,
                                 s->texture_scale_y,
                                 {double(s->header.pivot_x), double(s->header.pivot_y)},
                                 0,
                                 0,
                                 0,
                                 0,
                                 double(h),
                                 s->scale_rot};
            geom::Affine inv;
            if (geom::sprite_transform(p).invert(inv)) {
                const geom::Point t = inv.apply({p.pivot.x, p.pivot.y - 50});
                ang = std::atan2(t.y - c, t.x - c) * 180 / kPi;
            }
        }
        const double ar = rad(ang);
        const double r1 = win, r0 = h % 10 == 0 ? win - 7 : win - 4;
        cv.mark_line(c + r0 * std::cos(ar), c + r0 * std::sin(ar), c + r1 * std::cos(ar),
                     c + r1 * std::sin(ar), h % 10 == 0 ? 1.5 : 1, cv.mark);
        if (h % 30 == 0)
            cv.text(names[h / 30], c + (inner + win - 7) / 2 * std::cos(ar),
                    c + (inner + win - 7) / 2 * std::sin(ar), 10, cv.mark, true, ang + 90);
    }
}

void inner_dial(Canvas& cv, const Art& a, bool vor) {
    (void)a;
    // Black (the card shows) from the inner dial out to the bitmap's edge;
    // the card itself ends at the window's radius.
    const double c = vor ? 70 : 73;
    const double r = c - 25;
    face_disc(cv, c, c, r);
    cv.ring(c, c, r - 0.5, 1, {0.30, 0.30, 0.31});
    // Lubber at the top and index marks every 45 degrees, on the inner
    // dial pointing out at the card: the number under the index stays in
    // sight.
    cv.rgb(kPointer);
    cairo_move_to(cv.c, c, c - r + 0.5);
    cairo_line_to(cv.c, c - 4.5, c - r + 8);
    cairo_line_to(cv.c, c + 4.5, c - r + 8);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cv.note(false, "lubber", c - 4.5, c - r + 0.5, c + 4.5, c - r + 8);
    for (int k = 1; k < 8; ++k) {
        const double ar = rad(-90 + 45 * k);
        cv.line(c + (r - 6) * std::cos(ar), c + (r - 6) * std::sin(ar), c + (r - 1) * std::cos(ar),
                c + (r - 1) * std::sin(ar), 2, cv.mark);
    }
    if (vor) {
        const Use* u = first_use(1231);
        const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 1220)) : nullptr;
        if (n)
            for (double v : {-1.0, -0.8, -0.6, -0.4, -0.2, 0.2, 0.4, 0.6, 0.8, 1.0}) {
                // Dots where the deviation bar's tip crosses the middle row.
                const double ang = rad(needle_dir(n, v));
                const double t = (71 - n->header.y) / std::max(0.2, std::sin(ang));
                const double x = n->header.x + t * std::cos(ang);
                cv.ring(x, 71, 2, 1, cv.mark);
            }
        cv.ring(c, 71, 5, 1.5, cv.mark);
        cv.text("GS", 107, 50, 7.5, cv.mark);
        cv.text("NAV", 35, 110, 7.5, cv.mark);
    } else {
        cv.text("ADF", c, c + 26, 8, cv.mark);
    }
}

// A round case; the knob's well and the lamp's housing on lugs at its
// corners.
void vor_case(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    face_disc(cv, rd.cx, rd.cy, rd.r_in + 1.5);
    shaded_disc(cv, 129, 10, 9, {0.30, 0.27, 0.2});
    cv.disc(18, a.h - 18, 16, {0.05, 0.05, 0.05});
    cv.ring(18, a.h - 18, 15.5, 1, {0.3, 0.3, 0.31});
}

void flag(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    if (t == "stripes") {
        for (int x = 0; x < a.w; x += 4) cv.fill_rect(x, 0, 2, a.h, {0.9, 0.1, 0.1});
        for (int x = 2; x < a.w; x += 4) cv.fill_rect(x, 0, 2, a.h, {0.95, 0.95, 0.95});
    } else if (t == "GS") {
        // Four pixels high: the letters as whole pixels, 3 wide with a gap,
        // so that they read at their size (hinted text would blur to grey).
        cv.fill_rect(0, 0, a.w, a.h, {0.1, 0.1, 0.1});
        static const char* glyphs[2][4] = {{"###", "#..", "#.#", "###"},
                                           {"###", "#..", "..#", "###"}};
        const int x0 = (a.w - 7) / 2;
        for (int g = 0; g < 2; ++g)
            for (int y = 0; y < 4 && y < a.h; ++y)
                for (int x = 0; x < 3; ++x)
                    if (glyphs[g][y][x] == '#')
                        cv.fill_rect(x0 + g * 4 + x, y, 1, 1, {0.96, 0.96, 0.93});
    } else {
        cv.fill_rect(0, 0, a.w, a.h, {0.1, 0.1, 0.1});
        cv.rgb(cv.mark);
        const double dy = t == "TO" ? 1 : -1;
        cairo_move_to(cv.c, a.w / 2.0, a.h / 2.0 - 1.8 * dy);
        cairo_line_to(cv.c, a.w / 2.0 - 4, a.h / 2.0 + 1.8 * dy);
        cairo_line_to(cv.c, a.w / 2.0 + 4, a.h / 2.0 + 1.8 * dy);
        cairo_close_path(cv.c);
        cairo_fill(cv.c);
    }
}

void bar(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const double px = u ? u->element->pivot_x : 0;
    cv.fill_rect(std::max(0.0, std::min(px, 0.0)), 0.5, a.w, a.h - 1, cv.mark);
    (void)px;
}

void adf_case(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    face_disc(cv, rd.cx, rd.cy, rd.r_in + 1.5);
    cv.disc(18, 126, 16, {0.05, 0.05, 0.05});
    cv.ring(18, 126, 15.5, 1, {0.3, 0.3, 0.31});
}

void arrow(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const double py = u ? u->element->pivot_y : a.h / 2.0;
    const Rgb k = kPointer;
    cv.line(2, py, a.w - 12, py, 2.5, k);
    cv.rgb(k);
    cairo_move_to(cv.c, a.w - 0.5, py);
    cairo_line_to(cv.c, a.w - 14, py - a.h / 2.0 + 0.5);
    cairo_line_to(cv.c, a.w - 14, py + a.h / 2.0 - 0.5);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cv.line(2, py - 4, 10, py, 2, k);
    cv.line(2, py + 4, 10, py, 2, k);
}

}  // namespace b7art
