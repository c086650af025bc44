// Dial faces with their scales, bezels, needles and hands; the flaps and
// gear indicator; the clock.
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

namespace {

// A rectangle of the face that numbers keep out of (a window over it).
struct Box {
    double x0, y0, x1, y1;
};

// The marks of one scale on a face. A number that would reach into `avoid`
// moves in along its mark's radius until it is clear.
void draw_scale(Canvas& cv, const Scale& sc, const Needle* n, const std::vector<Box>& avoid) {
    // Record pixel (x, y) is the middle of Cairo's square (x..x+1, y..y+1).
    cairo_save(cv.c);
    cairo_translate(cv.c, 0.5, 0.5);
    const double px = n->header.x, py = n->header.y;
    const double len = std::max(n->header.pivot_x, static_cast<std::int32_t>(0));
    // Needle tip distance: the far end of the bitmap from the pivot.
    double tip = 0;
    for (const Art& a : kArt)
        if (a.id == n->header.bitmap) tip = a.w - len;
    const std::string style = sc.style;
    const bool inner = style == "inner" || style == "hours";
    const double r_out = inner ? tip + 4 : tip + 6;
    const double size =
        std::clamp(tip * 0.17, 9.0, 24.0);  // 9: the least that reads on the small dials
    auto mark = [&](double v, double r0, double r1, double width, Rgb k, double back) {
        const double a = rad(needle_dir(n, v) + back);
        cv.line(px + r0 * std::cos(a), py + r0 * std::sin(a), px + r1 * std::cos(a),
                py + r1 * std::sin(a), width, k);
    };
    const double minor_len = std::max(3.0, tip * 0.07), major_len = std::max(5.0, tip * 0.14);
    const int ends = style == "both" ? 2 : 1;
    // Steps are counted in the shown units from the first multiple of the
    // step at or after `from`, so marks fall on round readings.
    const double d_from = (sc.from - sc.offset) / sc.divisor,
                 d_to = (sc.to - sc.offset) / sc.divisor;
    auto each = [&](double step_units, const std::function<void(double v, long k)>& f) {
        const double step = step_units / sc.divisor;
        const long k0 = std::lround(std::ceil(d_from / step - 1e-4)),
                   k1 = std::lround(std::floor(d_to / step + 1e-4));
        for (long k = k0; k <= k1; ++k) f(k * step * sc.divisor + sc.offset, k - k0);
    };
    const double major_d = sc.major / sc.divisor;
    for (int end = 0; end < ends; ++end) {
        const double back = end * 180.0;
        each(sc.minor, [&](double v, long) {
            const double q = (v - sc.offset) / sc.divisor / major_d;
            const bool major = std::fabs(q - std::round(q)) < 1e-6;
            mark(v, r_out - (major ? major_len : minor_len), r_out,
                 major ? std::max(2.0, tip * 0.022) : 1.2, kMark, back);
        });
        const long last = std::lround(std::floor(d_to / (sc.label / sc.divisor) + 1e-4)) -
                          std::lround(std::ceil(d_from / (sc.label / sc.divisor) - 1e-4));
        each(sc.label, [&](double v, long i) {
            if (style == "wrap" && i == last) return;
            double shown = (v - sc.offset) / sc.divisor;
            std::string t = number_text(std::fabs(shown) < 1e-9 ? 0 : shown);
            if (style == "vsi") {
                t = number_text(std::fabs(shown));
                if (t == "3" || t == "5") return;  // marked 1, 2, 4 and 6
            }
            if (style == "compass") {
                static const char* names[] = {"N", "3",  "6",  "E", "12", "15",
                                              "S", "21", "24", "W", "30", "33"};
                if (i >= 12) return;
                t = names[i];
            }
            if (style == "seconds" && i == 0) return;
            if (style == "ud" || style == "lr") {
                t = number_text(std::fabs(shown));
                if (shown > 0.5) t += style == "ud" ? " UP" : " R";
                if (shown < -0.5) t += style == "ud" ? " DN" : " L";
            }
            if (style == "both") t = number_text(std::fabs(shown));
            if (style == "uf") t = i == 0 ? "UP" : "FULL";
            const double a = rad(needle_dir(n, v) + back);
            double rl = r_out - major_len - size * (t.size() > 2 ? 1.0 : 0.8);
            const auto [tw, th] = cv.extent(t, size);
            auto hits = [&](double r) {
                const double x = px + r * std::cos(a), y = py + r * std::sin(a);
                for (const Box& b : avoid)
                    if (x + tw / 2 + 2 > b.x0 && x - tw / 2 - 2 < b.x1 && y + th / 2 + 2 > b.y0 &&
                        y - th / 2 - 2 < b.y1)
                        return true;
                return false;
            };
            for (const double floor = rl * 0.6; hits(rl) && rl > floor;) rl -= 1;
            cv.text(t, px + rl * std::cos(a), py + rl * std::sin(a), size, kMark);
        });
    }
    // VSI: the half mark, 500 ft/min either way.
    if (style == "vsi") {
        for (double v : {650.24, -650.24}) {
            const double a = rad(needle_dir(n, v));
            const double rl = r_out - major_len - size;
            cv.text(".5", px + rl * std::cos(a), py + rl * std::sin(a), size * 0.8, kMark);
        }
    }
    cairo_restore(cv.c);
}

}  // namespace

void dial(Canvas& cv, double cx, double cy, double r) {
    cv.fill_rect(0, 0, cv.w, cv.h, kCase);
    cv.disc(cx, cy, r + 2, kCaseLight);
    cv.disc(cx, cy, r, kDial);
}

void face(Canvas& cv, const Art& a) {
    const double cx = a.w / 2.0, cy = a.h / 2.0, r = std::min(a.w, a.h) / 2.0 - 4;
    dial(cv, cx, cy, r);
    const Use* u = first_use(a.id);
    std::vector<Box> avoid;
    if (a.id == 1350) {
        // The pressure card's window: the companion 1361 where the card's
        // sprite stands, its whole bitmap over the face.
        const Use* w = first_use(1361);
        for (const Art& wa : kArt)
            if (w && wa.id == 1361)
                avoid.push_back({double(w->element->x), double(w->element->y),
                                 double(w->element->x + wa.w), double(w->element->y + wa.h)});
    }
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, sc.needle));
        if (n) draw_scale(cv, sc, n, avoid);
    }
    const double size = std::clamp(r * 0.11, 7.5, 14.0);
    // The legend stands clear of the marks: opposite the needle's tip side
    // when the needle is off the face's middle.
    double lx = cx, ly0 = cy - r * 0.32, ly1 = cy + r * 0.38;
    if (r < 50) {  // small dials: the labels' 9 pixels leave less room inside them
        ly0 = cy - r * 0.2;
        ly1 = cy + r * 0.24;
    }
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const ElementHeader* n = find_element(u->gauge, sc.needle);
        if (!n) continue;
        const double dx = n->x - cx, dy = n->y - cy;
        if (std::hypot(dx, dy) > r * 0.25) {
            const double d = std::hypot(dx, dy);
            lx = cx + dx / d * r * 0.25;
            ly0 = cy + dy / d * r * 0.25 - size * 0.7;
            ly1 = ly0 + size * 1.5;
            if (dy > 0) {
                // Pivot low: the name above the hub, the unit below it when
                // it fits inside the dial, both clear of the hub.
                double hub = 0;
                for (const Art& na : kArt)
                    if (na.id == sc.needle) hub = na.h / 2.0;
                ly0 = std::min(cy + r * 0.5, n->y - hub - size * 0.9);
                ly1 = n->y + hub + size * 0.85;
                if (part(a.text, 1).empty())
                    ly0 = ly1;  // a lone name: below the hub, clear of the needle
                if (ly1 + size * 0.5 > cy + r) ly1 = ly0 - size * 1.4;
            }
            if (std::fabs(dx) > std::fabs(dy)) {  // an edgewise scale on one side
                lx = cx + (dx > 0 ? 1 : -1) * r * 0.3;
                ly0 = cy + r * 0.45;
                ly1 = ly0 + size * 1.4;
            }
        }
        break;
    }
    if (a.id == 2040) ly1 = cy + r * 0.62;
    cv.text(part(a.text, 0), lx, ly0, size, kMark);
    cv.text(part(a.text, 1), lx, ly1, size * 0.85, kMark, false);
    if (a.id == 1350) {
        // The window at 3 o'clock for the pressure card, and the knob.
        const Use* card = first_use(1361);
        if (card) {
            const ElementHeader* e = card->element;
            cv.rgb({0, 0, 0});
            cv.round_rect(e->x + 4, e->y + 7, 37, 40, 6);
            cairo_set_operator(cv.c, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cv.c);
            cairo_set_operator(cv.c, CAIRO_OPERATOR_OVER);
        }
        cv.disc(18, a.h - 18, 14, {0.22, 0.22, 0.23});
        cv.ring(18, a.h - 18, 11, 2, {0.4, 0.4, 0.4});
    }
    if (a.id == 3210) {
        cv.disc(26, a.h - 26, 14, {0.5, 0.5, 0.52});
        cv.disc(a.w - 26, a.h - 26, 14, {0.25, 0.25, 0.26});
    }
    if (a.id == 2190) {
        cv.disc(39, 263, 30, {0.12, 0.12, 0.12});
    }
    if (a.id == 2040) {
        const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 2060)) : nullptr;
        if (n) cv.ring(n->header.x, n->header.y, 38, 1, kMark);
    }
}

void bezel(Canvas& cv, const Art& a) {
    const double cx = a.w / 2.0, cy = a.h / 2.0, r = std::min(a.w, a.h) / 2.0 - 4;
    cv.ring(cx, cy, r + 1, 5, {0.22, 0.22, 0.23});
    cv.ring(cx, cy, r + 3, 1.5, {0.45, 0.45, 0.47});
}

// A pointer along +x from the pivot; the tail behind it.
void pointer(Canvas& cv, const Art& a, Rgb k, bool thin) {
    const Use* u = first_use(a.id);
    const double px = u ? u->element->pivot_x : 0, py = u ? u->element->pivot_y : a.h / 2.0;
    const double hw = thin ? std::max(1.0, a.h * 0.3) : a.h * 0.32;
    cv.rgb(k);
    cairo_move_to(cv.c, std::max(0.0, px - std::min(px, a.w * 0.3)), py - hw * 0.8);
    cairo_line_to(cv.c, a.w - a.h * 0.9, py - hw * 0.6);
    cairo_line_to(cv.c, a.w - 0.5, py);
    cairo_line_to(cv.c, a.w - a.h * 0.9, py + hw * 0.6);
    cairo_line_to(cv.c, std::max(0.0, px - std::min(px, a.w * 0.3)), py + hw * 0.8);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    if (px > 2 && px < a.w - 2)
        cv.disc(px, py, std::min(a.h / 2.0 - 0.5, hw * 1.6 + 1), {0.55, 0.55, 0.55});
    if (!thin) cv.line(a.w * 0.72, py, a.w - a.h * 0.9, py, std::max(1.0, hw * 0.5), kLume);
}

void flap_gear_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    const Use* u = first_use(a.id);
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, sc.needle));
        if (!n) continue;
        for (std::uint32_t i = 0; i < n->points; ++i) {
            const double ang = rad(needle_dir(n, n->table[i].value));
            cv.line(n->header.x + 33 * std::cos(ang), n->header.y + 33 * std::sin(ang),
                    n->header.x + 40 * std::cos(ang), n->header.y + 40 * std::sin(ang),
                    i == 0 || i + 1 == n->points ? 2 : 1, kMark);
        }
        const double a0 = rad(needle_dir(n, sc.from)), a1 = rad(needle_dir(n, sc.to));
        cv.text("UP", n->header.x + 46 * std::cos(a0) + 4, n->header.y + 46 * std::sin(a0), 7,
                kMark);
        cv.text("FULL", n->header.x + 48 * std::cos(a1), n->header.y + 48 * std::sin(a1) + 3, 7,
                kMark);
    }
    if (u)
        for (const ElementHeader* e = u->element; e; e = e->children ? e->children[0] : nullptr)
            if (e->kind == kIcon && e->bitmap == 3370)
                cv.fill_rect(e->x - 2, e->y - 2, 22, 22, kCaseLight);
    cv.text("FLAPS", a.w / 2.0, 72, 7, kMark);
    cv.text("GEAR", a.w / 2.0, 118, 7, kMark);
}

void gear_window(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    if (t == "stripes") {
        for (int k = -18; k < 36; k += 6) {
            cv.rgb({0.85, 0.15, 0.1});
            cairo_move_to(cv.c, k, 0);
            cairo_line_to(cv.c, k + 3, 0);
            cairo_line_to(cv.c, k + 3 + 18, 18);
            cairo_line_to(cv.c, k + 18, 18);
            cairo_close_path(cv.c);
            cairo_fill(cv.c);
        }
    } else if (t == "UP") {
        cv.text("UP", a.w / 2.0, a.h / 2.0, 8, kMark);
    } else {
        cv.disc(a.w / 2.0, a.h / 2.0, 7.5, {0.2, 0.8, 0.3});
        cv.disc(a.w / 2.0, a.h / 2.0, 3, {0.04, 0.04, 0.04});
    }
}

void off_flag(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, {0.06, 0.06, 0.06});
    cv.text("OFF", a.w / 2.0, a.h / 2.0, 6.5, {0.95, 0.95, 0.95}, true, 90);
}

void clock_bezel(Canvas& cv, const Art& a) {
    bezel(cv, a);
    cv.disc(26, a.h - 26, 11, {0.6, 0.6, 0.62});
    cv.text("ST", 26, a.h - 26, 8, {0.1, 0.1, 0.1});
    cv.disc(a.w - 26, a.h - 26, 11, {0.3, 0.3, 0.31});
    cv.ring(a.w - 26, a.h - 26, 9, 1.5, {0.5, 0.5, 0.52});
}

}  // namespace b7art
