// The flight instruments: directional gyro, altimeter pressure card,
// attitude, turn coordinator.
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

void gyro_face(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    face_disc(cv, rd.cx, rd.cy, rd.r_in + 1.5);
    const Use* u = first_use(221);
    if (u) {
        const ElementHeader* e = u->element;
        bezel_frame(cv, e->x - 5, e->y - 5, 139 + 10, 53 + 10);
    }
    cv.text("DIRECTIONAL GYRO", a.w / 2.0, 44, 10, cv.mark);
    // The knob at 6 o'clock on the case, outside the glass. It is the
    // picture of the case's knob, not a control (the Gyro_Compass_Knob
    // gauge sets the heading), so the face claims nothing for it.
    bezel_ring(cv, rd.cx, rd.cy, rd.r_in, rd.r_out, 4);
    glint(cv, rd.cx, rd.cy, rd.r_in);
    shaded_knob(cv, a.w / 2.0, 212, 15, {0.20, 0.19, 0.18}, true);
    cv.note(false, "knob", a.w / 2.0 - 15, 197, a.w / 2.0 + 15, 227);
}

// The tape: heading h stands under the window's middle when the strip is
// shifted for x value h. The tape's limits move it right as the heading
// grows, so headings grow to the left along it, as on the drum card of a
// directional gyro seen through its window.
void gyro_tape(Canvas& cv, const Art& a) {
    // A drum: darker towards its top and bottom edges.
    vertical_fill(cv, a,
                  {{0, {0.02, 0.02, 0.02}}, {0.5, {0.10, 0.095, 0.09}}, {1, {0.02, 0.02, 0.02}}});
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
        cv.mark_line(x, a.h - 1, x, a.h - (ten ? 14 : 8), ten ? 2 : 1, cv.mark);
        if (ten) {
            const int hd = ((h % 360) + 360) % 360;
            std::string t = std::to_string(hd / 10);
            if (hd == 0) t = "N";
            if (hd == 90) t = "E";
            if (hd == 180) t = "S";
            if (hd == 270) t = "W";
            cv.text(t, x, 20, hd % 30 == 0 ? 17 : 12, cv.mark);
        }
    }
}

// The window's frame and its lubber: a pointer at the top edge and a line
// over the tape's marks only, so the heading's digits stay clear.
void gyro_window(Canvas& cv, const Art& a) {
    open_frame(cv, a, 3, 3, a.w - 6, a.h - 6, {0.50, 0.50, 0.52}, {0.14, 0.14, 0.15});
    const double c = a.w / 2.0;
    cv.rgb(kPointer);
    cairo_move_to(cv.c, c, 9);
    cairo_line_to(cv.c, c - 4, 3);
    cairo_line_to(cv.c, c + 4, 3);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cv.line(c, a.h - 17, c, a.h - 3, 2, kPointer);
}

// Pressure settings around the card where the sprite's turn for each
// setting brings them to the window's middle.
void pressure_card(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const Use* w = first_use(a.id + 1);
    face_disc(cv, a.w / 2.0, a.h / 2.0, a.w / 2.0 - 0.5);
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
        // 9.5-pixel condensed figures: three whole in the window (36 by 42,
        // about the 36 by 40 of the instrument's description), 14 pixels
        // apart; the ticks end 4 pixels inside its right edge.
        cv.line(a.w / 2.0 + (r + 10) * std::cos(ar), a.h / 2.0 + (r + 10) * std::sin(ar),
                a.w / 2.0 + (r + 13) * std::cos(ar), a.h / 2.0 + (r + 13) * std::sin(ar), 1.5,
                cv.mark);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", setting);
        cv.font = kNarrow;
        cv.text(buf, a.w / 2.0 + (r - 2) * std::cos(ar), a.h / 2.0 + (r - 2) * std::sin(ar), 9.5,
                cv.mark, true, ang);
        cv.font = "Liberation Sans";
    }
}

void pressure_window(Canvas& cv, const Art& a) {
    open_frame(cv, a, 4, 6, 36, 42, {0.03, 0.03, 0.03}, {0.13, 0.125, 0.12});
    cv.rgb(kPointer);
    cairo_move_to(cv.c, 9, 27);
    cairo_line_to(cv.c, 4, 23.5);
    cairo_line_to(cv.c, 4, 30.5);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
}

void attitude_face(Canvas& cv, const Art& a) {
    face_disc(cv, 125, 122, 112);
    // The knob on the bezel (2130) raises and lowers the miniature aircraft:
    // its left half sends bars down, its right half bars up. DN and UP
    // beside it, below the flange.
    cv.note(false, "knob", 114, 239, 136, 261);
    cv.text("DN", 100, a.h - 12, 9, cv.mark);
    cv.text("UP", 150, a.h - 12, 9, cv.mark);
}

// The horizon card: a dark card with a white horizon bar across its
// middle, as the attitude gyros of the period had (no pitch ladder; the
// miniature aircraft against the bar shows the pitch).
void horizon(Canvas& cv, const Art& a) {
    const double m = a.h / 2.0;
    // Warm black, a shade lighter towards the bar, with the face's wear.
    vertical_fill(
        cv, a,
        {{0, {0.035, 0.034, 0.032}}, {0.5, {0.085, 0.082, 0.078}}, {1, {0.035, 0.034, 0.032}}});
    cv.fill_rect(0, m - 3, a.w, 6, {0.96, 0.96, 0.93});
    cv.note(false, "bar", 0, m - 3, a.w, m + 3);
}

// The horizon's window. The renderer shows the card wherever this bitmap is
// black, so outside the window it cannot be the key: beyond the bezel it
// is the square case's flange, dark steel with a screw at each corner (the
// horizon instruments of the period had square cases).
void attitude_window(Canvas& cv, const Art& a) {
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cairo_arc(cv.c, 125, 122, 88, 0, 2 * kPi);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    // Black paint, so that it does not glow with the lit card at night.
    diagonal_fill(cv, 0, 0, a.w, a.h, {0.055, 0.055, 0.06}, {0.025, 0.025, 0.03});
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_WINDING);
    cv.disc(125, 122, 104, {0.02, 0.02, 0.02});
    cairo_arc(cv.c, 125, 122, 88, 0, 2 * kPi);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cv.c);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_OVER);
    for (double x : {12.0, a.w - 12.0})
        for (double y : {12.0, a.h - 12.0}) screw_head(cv, x, y, 4.5, x < 100 ? 40 : 130);
}

// The bank pointer is drawn behind its pivot (the pivot is its right end):
// its tip shows where the needle's +x points, turned half a turn.
void bank_pointer(Canvas& cv, const Art& a) {
    cv.rgb(kPointer);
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
                122 + r1 * std::sin(ang), b == 0 ? 3 : 2, cv.mark);
    }
}

void aircraft(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0, y = 3;
    const Rgb k = kPointer;
    cv.line(4, y, c - 16, y, 4, k);
    cv.line(c + 16, y, a.w - 4, y, 4, k);
    cv.disc(c, y + 1, 3.5, k);
    cv.line(c - 16, y, c - 6, y + 8, 3, k);
    cv.line(c + 16, y, c + 6, y + 8, 3, k);
    cv.line(c, y + 10, c, a.h - 10, 4, {0.3, 0.3, 0.32});
    cv.fill_rect(c - 30, a.h - 12, 60, 10, {0.3, 0.3, 0.32});
}

void attitude_bezel(Canvas& cv, const Art& a) {
    (void)a;
    bezel_ring(cv, 125, 122, 110, 122, 4);
    glint(cv, 125, 122, 110);
    shaded_knob(cv, 125, 250, 11, {0.22, 0.21, 0.2}, true);
}

void turn_face(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    dial(cv, rd.cx, rd.cy, rd.r_in + 1.5);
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
            cv.rgb(cv.mark);
            cairo_move_to(cv.c, 0, 0);
            cairo_line_to(cv.c, 10, -5);
            cairo_line_to(cv.c, 10, 5);
            cairo_close_path(cv.c);
            cairo_fill(cv.c);
            cv.note(false, "mark", 0, -5, 10, 5);
            cairo_restore(cv.c);
        }
        cv.text("L", n->header.x - 75, n->header.y - 20, 14, cv.mark);
        cv.text("R", n->header.x + 75, n->header.y - 20, 14, cv.mark);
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
        cv.rgb({0.30, 0.29, 0.26});
        cairo_set_line_width(cv.c, 26);
        cairo_set_line_cap(cv.c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cv.c);
        cv.rgb({0.18, 0.17, 0.15});
        cairo_set_line_width(cv.c, 22);
        cairo_stroke(cv.c);
        cairo_set_line_cap(cv.c, CAIRO_LINE_CAP_BUTT);
    }
    // A needle-and-ball instrument of the period reads TURN; above the
    // triangles' tips (the centre one reaches up to y 48).
    cv.text("TURN", a.w / 2.0, 34, 13, cv.mark);
    cv.text("2 MIN", a.w / 2.0, 183, 8, cv.mark, false);
}

void ball(Canvas& cv, const Art& a) {
    shaded_disc(cv, a.w / 2.0, a.h / 2.0, 10, {0.80, 0.77, 0.68});
}

void turn_glass(Canvas& cv, const Art& a) {
    bezel(cv, a);
    const Use* b = first_use(2290);
    if (b) {
        const double bx = b->element->x + 12, by = b->element->y + 15.5;
        cv.line(bx - 12, by - 14, bx - 12, by + 14, 2, cv.mark);
        cv.line(bx + 12, by - 14, bx + 12, by + 14, 2, cv.mark);
    }
}

}  // namespace b7art
