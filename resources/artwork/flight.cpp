// The flight instruments: directional gyro, altimeter pressure card,
// attitude, turn coordinator.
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

void gyro_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    const Use* u = first_use(221);
    if (u) {
        const ElementHeader* e = u->element;
        cv.fill_rect(e->x - 4, e->y - 4, 139 + 8, 53 + 8, kCaseLight);
    }
    cv.text("DIRECTIONAL GYRO", a.w / 2.0, 40, 10, kMark);
    cv.disc(a.w / 2.0, 175, 24, {0.2, 0.2, 0.21});
    cv.text("PUSH TO CAGE", a.w / 2.0, 210, 8, kMark, false);
    for (double x : {14.0, a.w - 14.0})
        for (double y : {14.0, a.h - 14.0}) cv.screw(x, y, 5);
}

// The tape: heading h stands under the window's middle when the strip is
// shifted for x value h.
void gyro_tape(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    const Use* u = first_use(a.id);
    const auto* m = u ? reinterpret_cast<const MovingImage*>(u->element) : nullptr;
    const double win = 139;
    // The limits' two headings by the renderer's rule; the strip runs on
    // evenly beyond them (the rule clamps there).
    auto rule = [&](double h) {
        const double shift =
            m ? geom::strip_shift(h, m->x_min, m->x_max, a.w, win) : -(1 - h / 360) * (a.w - win);
        return -shift + win / 2.0;
    };
    const double x360 = rule(360), x0 = rule(0);
    auto at = [&](double h) { return x360 + (x0 - x360) * (360 - h) / 360; };
    // Headings before 0 and after 360 continue the card either side.
    for (int h = -60; h <= 420; h += 5) {
        const double x = at(h);
        if (x < -20 || x > a.w + 20) continue;
        const bool ten = h % 10 == 0;
        cv.line(x, a.h - 1, x, a.h - (ten ? 14 : 8), ten ? 2 : 1, kMark);
        if (h % 30 == 0 || h % 10 == 0) {
            const int hd = ((h % 360) + 360) % 360;
            std::string t = std::to_string(hd / 10);
            if (hd == 0) t = "N";
            if (hd == 90) t = "E";
            if (hd == 180) t = "S";
            if (hd == 270) t = "W";
            cv.text(t, x, 20, hd % 30 == 0 ? 17 : 12, kMark);
        }
    }
}

void gyro_window(Canvas& cv, const Art& a) {
    cv.rgb(kCaseLight);
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cv.round_rect(3, 3, a.w - 6, a.h - 6, 6);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cv.c);
    cv.line(a.w / 2.0, 3, a.w / 2.0, a.h - 3, 2, {1.0, 0.55, 0.1});
}

// Pressure settings around the card where the sprite's turn for each
// setting brings them to the window's middle.
void pressure_card(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const Use* w = first_use(a.id + 1);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 0.5, {0.06, 0.06, 0.06});
    if (!u || !w) return;
    const auto* s = reinterpret_cast<const Sprite*>(u->element);
    // The window's middle in gauge coordinates.
    const geom::Point wc{w->element->x + 22.5, w->element->y + 27.0};
    for (int k = 279; k <= 315; ++k) {
        const double setting = k / 10.0;
        const double turn = std::clamp(setting, 27.9, 31.5) - 29.9;  // the card's update
        geom::SpriteParams p{double(a.w),
                             double(a.h),
                             s->texture_scale_x,
                             s->texture_scale_y,
                             {double(s->header.pivot_x), double(s->header.pivot_y)},
                             0,
                             0,
                             0,
                             0,
                             turn,
                             s->scale_rot};
        geom::Affine inv;
        if (!geom::sprite_transform(p).invert(inv)) continue;
        const geom::Point t = inv.apply(wc);
        const double ang = std::atan2(t.y - a.h / 2.0, t.x - a.w / 2.0) * 180 / kPi;
        const double r = std::hypot(t.y - a.h / 2.0, t.x - a.w / 2.0);
        const double ar = rad(ang);
        cv.line(a.w / 2.0 + (r + 12) * std::cos(ar), a.h / 2.0 + (r + 12) * std::sin(ar),
                a.w / 2.0 + (r + 17) * std::cos(ar), a.h / 2.0 + (r + 17) * std::sin(ar), 1.5,
                kMark);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", setting);
        cv.text(buf, a.w / 2.0 + r * std::cos(ar), a.h / 2.0 + r * std::sin(ar), 8, kMark, true,
                ang);
    }
}

void pressure_window(Canvas& cv, const Art& a) {
    cv.rgb({0.05, 0.05, 0.05});
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cv.round_rect(4, 7, 36, 40, 6);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cv.c);
    cv.line(4, 27, 10, 27, 1.5, {1.0, 0.55, 0.1});
}

void attitude_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(125, 122, 112, kDial);
    cv.disc(125, 250, 16, {0.2, 0.2, 0.21});
    cv.text("PULL TO CAGE", 125, 268, 7, kMark, false);
}

void horizon(Canvas& cv, const Art& a) {
    const double m = a.h / 2.0;
    cv.fill_rect(0, 0, a.w, m, {0.12, 0.25, 0.45});
    cv.fill_rect(0, m, a.w, m, {0.28, 0.18, 0.08});
    cv.fill_rect(0, m - 2, a.w, 4, {0.95, 0.95, 0.95});
    // The card's point that the sprite's y shift brings to the pivot (the
    // miniature aircraft) for a pitch p: p times the y scale, in texture
    // pixels through the texture's own y scale.
    const Use* u = first_use(a.id);
    const auto* sp = u ? reinterpret_cast<const Sprite*>(u->element) : nullptr;
    const double per = sp && sp->texture_scale_y != 0 ? sp->scale_y / sp->texture_scale_y : 1.0;
    for (int p = -30; p <= 30; p += 5) {
        if (p == 0) continue;
        const double y = m - p * per;
        const double half = p % 10 == 0 ? 26 : 13;
        cv.line(a.w / 2.0 - half, y, a.w / 2.0 + half, y, 1.5, kMark);
        if (p % 10 == 0) {
            cv.text(std::to_string(std::abs(p)), a.w / 2.0 - half - 9, y, 8, kMark);
            cv.text(std::to_string(std::abs(p)), a.w / 2.0 + half + 9, y, 8, kMark);
        }
    }
}

void attitude_window(Canvas& cv, const Art& a) {
    cv.rgb({0.02, 0.02, 0.02});
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cairo_arc(cv.c, 125, 122, 88, 0, 2 * kPi);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cv.c);
}

// The bank pointer is drawn behind its pivot (the pivot is its right end):
// its tip shows where the needle's +x points, turned half a turn.
void bank_pointer(Canvas& cv, const Art& a) {
    cv.rgb({1.0, 0.55, 0.1});
    cairo_move_to(cv.c, 0, a.h / 2.0);
    cairo_line_to(cv.c, 12, 0);
    cairo_line_to(cv.c, 12, a.h);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
}

void bank_marks(Canvas& cv, const Art& a) {
    (void)a;
    const Use* u = first_use(2110);
    const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 2100)) : nullptr;
    if (!n) return;
    for (int b : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) {
        const double ang = rad(needle_dir(n, b) + 180);
        const double r0 = 95 + 2, r1 = std::abs(b) % 30 == 0 ? 110 : 104;
        cv.line(125 + r0 * std::cos(ang), 122 + r0 * std::sin(ang), 125 + r1 * std::cos(ang),
                122 + r1 * std::sin(ang), b == 0 ? 3 : 2, kMark);
    }
}

void aircraft(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0, y = 3;
    const Rgb k{1.0, 0.55, 0.1};
    cv.line(4, y, c - 16, y, 4, k);
    cv.line(c + 16, y, a.w - 4, y, 4, k);
    cv.disc(c, y + 1, 3.5, k);
    cv.line(c - 16, y, c - 6, y + 8, 3, k);
    cv.line(c + 16, y, c + 6, y + 8, 3, k);
    cv.line(c, y + 10, c, a.h - 10, 4, {0.3, 0.3, 0.32});
    cv.fill_rect(c - 30, a.h - 12, 60, 10, {0.3, 0.3, 0.32});
}

void attitude_bezel(Canvas& cv, const Art& a) {
    cv.ring(125, 122, 115, 8, {0.22, 0.22, 0.23});
    cv.disc(125, 250, 13, {0.3, 0.3, 0.31});
    cv.ring(125, 250, 13, 1.5, {0.5, 0.5, 0.5});
    (void)a;
}

void turn_face(Canvas& cv, const Art& a) {
    dial(cv, a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4);
    const Use* u = first_use(a.id);
    const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 2280)) : nullptr;
    if (n) {
        // Triangles where the needle points at no turn and at the ends.
        for (double v : {-4.5, 0.0, 4.5}) {
            const double ang = rad(needle_dir(n, v));
            const double r = 112 - 13 + 4;
            const double x = n->header.x + r * std::cos(ang), y = n->header.y + r * std::sin(ang);
            cairo_save(cv.c);
            cairo_translate(cv.c, x, y);
            cairo_rotate(cv.c, ang);
            cv.rgb(kMark);
            cairo_move_to(cv.c, 0, 0);
            cairo_line_to(cv.c, 10, -5);
            cairo_line_to(cv.c, 10, 5);
            cairo_close_path(cv.c);
            cairo_fill(cv.c);
            cairo_restore(cv.c);
        }
        cv.text("L", n->header.x - 75, n->header.y - 20, 14, kMark);
        cv.text("R", n->header.x + 75, n->header.y - 20, 14, kMark);
    }
    // The ball tube along the ball's travel.
    const Use* b = first_use(2290);
    if (b) {
        const double bx = b->element->x + 12, by = b->element->y + 15.5;
        // The slider puts the ball at y = -x^2 / 400 for a roll of x.
        const auto* sl = reinterpret_cast<const Slider*>(b->element);
        const double k = sl->scale_y / (sl->scale_x * sl->scale_x);
        cairo_new_path(cv.c);
        for (int x = -50; x <= 50; ++x) cairo_line_to(cv.c, bx + x, by + k * x * x);
        cv.rgb({0.22, 0.22, 0.24});
        cairo_set_line_width(cv.c, 26);
        cairo_stroke(cv.c);
    }
    cv.text("TURN COORDINATOR", a.w / 2.0, 45, 9, kMark);
    cv.text("2 MIN", a.w / 2.0, 188, 7, kMark, false);
}

void ball(Canvas& cv, const Art& a) { cv.disc(a.w / 2.0, a.h / 2.0, 10, {0.92, 0.92, 0.92}); }

void turn_glass(Canvas& cv, const Art& a) {
    bezel(cv, a);
    const Use* b = first_use(2290);
    if (b) {
        const double bx = b->element->x + 12, by = b->element->y + 15.5;
        cv.line(bx - 12, by - 14, bx - 12, by + 14, 2, kMark);
        cv.line(bx + 12, by - 14, bx + 12, by + 14, 2, kMark);
    }
}

}  // namespace b7art
