// Switches, levers, handles, toggles, lamps, the placard and the cowl flaps.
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

void lamp(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    Rgb k{0.2, 0.12, 0.05};
    if (t == "amber") k = {1.0, 0.72, 0.15};
    if (t == "darkgreen") k = {0.06, 0.20, 0.08};
    if (t == "green") k = {0.35, 1.0, 0.35};
    if (t == "darkred") k = {0.25, 0.05, 0.05};
    if (t == "red") k = {1.0, 0.2, 0.15};
    const double c = a.w / 2.0;
    cv.disc(c, c, c - 0.2, {0.28, 0.28, 0.29});
    cv.disc(c, c, c * 0.72, k);
    if (t == "amber" || t == "green" || t == "red")
        cv.disc(c - c * 0.25, c - c * 0.25, c * 0.22, {1, 1, 0.9});
}

void toggle(Canvas& cv, const Art& a) {
    cv.rgb({0.22, 0.22, 0.24});
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 3);
    cairo_fill(cv.c);
    cv.rgb({0.42, 0.42, 0.44});
    cairo_set_line_width(cv.c, 1);
    cv.round_rect(1, 1, a.w - 2, a.h - 2, 3);
    cairo_stroke(cv.c);
    const std::string t = a.text;
    if (t == "^" || t == "v" || t == "<" || t == ">") {
        const double c = a.w / 2.0, s = a.w * 0.28;
        cv.rgb(kMark);
        const double dir = t == "^" ? -90 : t == "v" ? 90 : t == "<" ? 180 : 0;
        cairo_save(cv.c);
        cairo_translate(cv.c, c, c);
        cairo_rotate(cv.c, rad(dir));
        cairo_move_to(cv.c, s, 0);
        cairo_line_to(cv.c, -s * 0.7, -s);
        cairo_line_to(cv.c, -s * 0.7, s);
        cairo_close_path(cv.c);
        cairo_fill(cv.c);
        cairo_restore(cv.c);
    } else {
        cv.text(t, a.w / 2.0, a.h / 2.0, t.size() > 1 ? a.h * 0.36 : a.h * 0.6, kMark);
    }
}

// Levers: a handle at step i of n, top (0) to bottom (n).
void lever(Canvas& cv, const Art& a) {
    const std::string t = part(a.text, 0), kind = part(a.text, 1);
    const int i = std::atoi(t.c_str()),
              n = std::max(1, std::atoi(t.substr(t.find('/') + 1).c_str()));
    const double c = a.w / 2.0, top = a.w * 0.45, bottom = a.h - a.w * 0.45;
    const double y = top + (bottom - top) * i / n;
    const double mid = a.h / 2.0;
    cv.line(c, mid, c, y, std::max(3.0, a.w * 0.12), {0.6, 0.6, 0.62});
    const double r = std::min(a.w * 0.42, 20.0);
    if (kind == "wheel") {
        cv.disc(c, y, r, {0.07, 0.07, 0.07});
        cv.ring(c, y, r * 0.85, r * 0.3, {0.55, 0.55, 0.55});
        cv.disc(c, y, r * 0.3, {0.6, 0.6, 0.6});
    } else if (kind == "hook") {
        cv.rgb({0.85, 0.75, 0.2});
        cv.round_rect(c - r, y - r * 0.5, 2 * r, r, 3);
        cairo_fill(cv.c);
    } else {
        cv.rgb({0.75, 0.75, 0.78});
        cv.round_rect(c - r, y - r * 0.45, 2 * r, r * 0.9, 4);
        cairo_fill(cv.c);
        cv.line(c - r * 0.7, y, c + r * 0.7, y, 1.5, {0.2, 0.2, 0.2});
    }
}

void lever_base(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kPanel);
    cv.rgb({0.3, 0.3, 0.31});
    cairo_set_line_width(cv.c, 1.5);
    cv.round_rect(1, 1, a.w - 2, a.h - 2, 4);
    cairo_stroke(cv.c);
    const auto names = split(a.text);
    const Use* u = first_use(a.id);
    std::vector<const ElementHeader*> icons;
    if (u)
        for (const ElementHeader* e = u->element->children ? u->element->children[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr)
            if (e->kind == kIcon) icons.push_back(e);
    std::sort(icons.begin(), icons.end(), [](auto* p, auto* q) { return p->x < q->x; });
    for (std::size_t k = 0; k < icons.size(); ++k) {
        const Art* fa = nullptr;
        for (const Art& x : kArt)
            if (x.id == icons[k]->bitmap) fa = &x;
        if (!fa) continue;
        const double cx = icons[k]->x + fa->w / 2.0;
        cv.fill_rect(cx - 3, icons[k]->y + fa->w * 0.4, 6, fa->h - fa->w * 0.8, {0.0, 0.0, 0.0});
        cv.fill_rect(cx - 2, icons[k]->y + fa->w * 0.4 + 1, 4, fa->h - fa->w * 0.8 - 2,
                     {0.02, 0.02, 0.02});
        const std::string label = k < names.size() ? names[k] : "";
        cv.text(label, cx, a.h - 6,
                std::min(9.0, 1.5 * fa->w / std::max<std::size_t>(1, label.size())), kMark);
        // The ends of the travel: frame 0 at the top, the last at the bottom.
        const char* top = a.id == 4020 ? "FREE" : a.id == 4000 ? "SPREAD" : "UP";
        const char* bottom = a.id == 4020 ? "LOCK" : a.id == 4000 ? "FOLD" : "DN";
        const double side = a.id == 4000 ? -fa->w * 0.2 : fa->w * 0.32;
        cv.text(top, cx + side, icons[k]->y + fa->w * 0.45 - (a.id == 4020 ? 9 : 0), 5.5, kMark,
                false);
        cv.text(bottom, cx + side, icons[k]->y + fa->h - fa->w * 0.45 + (a.id == 4020 ? 9 : 0), 5.5,
                kMark, false);
    }
    if (icons.size() < names.size() || icons.empty())
        cv.text(names[0], a.w / 2.0, a.h - 6,
                std::min(8.0, 1.5 * a.w / std::max<std::size_t>(1, names[0].size())), kMark);
}

void toggle_lever(Canvas& cv, const Art& a) {
    const bool up = std::string(a.text) == "up";
    const double c = a.w / 2.0, m = a.h / 2.0, len = a.h * 0.36;
    cv.disc(c, m, a.w * 0.2, {0.5, 0.5, 0.52});
    const double y = up ? m - len : m + len;
    cv.line(c, m, c, y, a.w * 0.12, {0.82, 0.82, 0.84});
    cv.disc(c, y, a.w * 0.11, {0.9, 0.9, 0.92});
}

void switch_base(Canvas& cv, const Art& a) {
    cv.rgb(kPanel);
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 4);
    cairo_fill(cv.c);
    const std::string on = a.text[0] ? part(a.text, 0) : "ON",
                      off = a.text[0] ? part(a.text, 1) : "OFF";
    cv.text(on, a.w / 2.0, 5, std::min(7.0, a.w * 0.22), kMark);
    cv.text(off, a.w / 2.0, a.h - 5, std::min(7.0, a.w * 0.22), kMark);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w * 0.26, {0.25, 0.25, 0.26});
}

void switch3(Canvas& cv, const Art& a) {
    const std::string pos = part(a.text, 0);
    cv.rgb(kPanel);
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 3);
    cairo_fill(cv.c);
    cv.text(part(a.text, 1), a.w / 2.0, 4, 5, kMark);
    const double c = a.w / 2.0, m = a.h / 2.0 + 2, len = a.h * 0.3;
    cv.disc(c, m, a.w * 0.3, {0.45, 0.45, 0.47});
    const double y = pos == "up" ? m - len : pos == "down" ? m + len : m;
    if (pos == "mid")
        cv.disc(c, m, a.w * 0.2, {0.9, 0.9, 0.92});
    else {
        cv.line(c, m, c, y, a.w * 0.18, {0.82, 0.82, 0.84});
        cv.disc(c, y, a.w * 0.17, {0.9, 0.9, 0.92});
    }
}

void rocker(Canvas& cv, const Art& a) {
    const std::string pos = part(a.text, 0);
    cv.rgb(kPanel);
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 4);
    cairo_fill(cv.c);
    const double c = a.w / 2.0, m = a.h / 2.0;
    const double off = pos == "left" ? -a.w * 0.2 : pos == "right" ? a.w * 0.2 : 0;
    cv.text("L", 5, m, 7, kMark);
    cv.text("R", a.w - 5, m, 7, kMark);
    cv.rgb({0.75, 0.75, 0.78});
    cv.round_rect(c - a.w * 0.18 + off, m - a.h * 0.3, a.w * 0.36, a.h * 0.6, 3);
    cairo_fill(cv.c);
    cv.text(part(a.text, 1), c + off, m, std::min(7.0, a.h * 0.22), {0.1, 0.1, 0.1});
}

void magneto(Canvas& cv, const Art& a, bool base) {
    const double c = a.w / 2.0;
    if (base) {
        cv.fill_rect(0, 0, a.w, a.h, kPanel);
        const char* names[] = {"OFF", "R", "L", "BOTH"};
        const double angles[] = {-150, -110, -70, -30};
        for (int i = 0; i < 4; ++i)
            cv.text(names[i], c + 22 * std::cos(rad(angles[i])), c + 22 * std::sin(rad(angles[i])),
                    6, kMark);
        cv.disc(c, c, 15, {0.2, 0.2, 0.2});
        return;
    }
    const double t = rad(std::atof(a.text));
    cv.disc(c, c, 15, {0.30, 0.30, 0.31});
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    cv.rgb({0.75, 0.75, 0.78});
    cv.round_rect(-13, -4, 26, 8, 3);
    cairo_fill(cv.c);
    cairo_restore(cv.c);
    cv.line(c, c, c + 13 * std::cos(t), c + 13 * std::sin(t), 2, {0.8, 0.1, 0.1});
}

void button(Canvas& cv, const Art& a, const std::string& kind) {
    const double c = a.w / 2.0, m = a.h / 2.0 + 4;
    if (kind == "base") {
        cv.rgb(kPanel);
        cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 4);
        cairo_fill(cv.c);
        cv.text("PUSH", c, 6, 7, kMark);
        cv.disc(c, m, 14, {0.25, 0.25, 0.26});
        return;
    }
    const bool in = kind == "in";
    cv.disc(c, m, in ? 10 : 12, in ? Rgb{0.55, 0.1, 0.1} : Rgb{0.8, 0.15, 0.12});
    cv.disc(c - 3, m - 3, 3, in ? Rgb{0.65, 0.3, 0.3} : Rgb{0.95, 0.5, 0.45});
}

void fuel(Canvas& cv, const Art& a, bool base) {
    const double c = a.w / 2.0;
    if (base) {
        cv.fill_rect(0, 0, a.w, a.h, kPanel);
        const char* names[] = {"OFF", "BOTH", "LEFT", "RIGHT"};
        const double angles[] = {90, -90, 180, 0};
        for (int i = 0; i < 4; ++i)
            cv.text(names[i], c + 29 * std::cos(rad(angles[i])), c + 34 * std::sin(rad(angles[i])),
                    5.5, kMark);
        cv.text("FUEL", c, c + 12, 6, kMark, false);
        return;
    }
    const double t = rad(std::atof(a.text));
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    cv.rgb({0.7, 0.12, 0.1});
    cairo_move_to(cv.c, 24, 0);
    cairo_line_to(cv.c, 4, -7);
    cairo_line_to(cv.c, -16, -5);
    cairo_line_to(cv.c, -16, 5);
    cairo_line_to(cv.c, 4, 7);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cairo_restore(cv.c);
    cv.disc(c, c, 4, {0.5, 0.5, 0.5});
}

void trim_wheel(Canvas& cv, const Art& a) {
    const int k = std::atoi(a.text);
    cv.fill_rect(0, 0, a.w, a.h, {0.08, 0.08, 0.08});
    cv.fill_rect(3, 4, a.w - 6, a.h - 8, {0.2, 0.2, 0.21});
    for (double y = 6 + k * 2.5; y < a.h - 6; y += 10)
        cv.line(4, y, a.w - 4, y, 2, {0.42, 0.42, 0.43});
    cv.text("DN", a.w / 2.0, 10, 6, kMark);
    cv.text("UP", a.w / 2.0, a.h - 10, 6, kMark);
    cv.fill_rect(a.w / 2.0 - 1, a.h / 2.0 - 12 + k * 6, 2, 6, {1, 1, 1});
}

void handle(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    Rgb k{0.75, 0.75, 0.78};
    if (t == "red") k = {0.75, 0.12, 0.1};
    if (t == "blue") k = {0.15, 0.3, 0.75};
    if (t == "throttle" || t == "FLAPS") k = {0.15, 0.15, 0.16};
    cv.rgb({0.45, 0.45, 0.47});
    cv.fill_rect(a.w / 2.0 - 3, a.h * 0.4, 6, a.h * 0.6, {0.45, 0.45, 0.47});
    cv.rgb(k);
    cv.round_rect(2, 2, a.w - 4, std::min<double>(a.h * 0.5, 40), 6);
    cairo_fill(cv.c);
    cv.rgb({0.5, 0.5, 0.52});
    cairo_set_line_width(cv.c, 1);
    cv.round_rect(2, 2, a.w - 4, std::min<double>(a.h * 0.5, 40), 6);
    cairo_stroke(cv.c);
    if (t == "FLAPS" || t == "throttle")
        cv.text(t == "FLAPS" ? "FLAPS" : "THR", a.w / 2.0, 2 + std::min<double>(a.h * 0.25, 20), 9,
                kMark);
}

void quadrant(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kPanel);
    const Use* u = first_use(a.id);
    if (!u) return;
    const char* names[] = {"THROTTLE", "PROP", "MIXTURE"};
    int k = 0;
    for (const ElementHeader* e = u->element->children ? u->element->children[0] : nullptr; e;
         e = e->children ? e->children[0] : nullptr, ++k) {
        const auto* s = reinterpret_cast<const Slider*>(e);
        const Art* fa = nullptr;
        for (const Art& x : kArt)
            if (x.id == e->bitmap) fa = &x;
        if (!fa) continue;
        const double cx = e->x + fa->w / 2.0;
        const double travel = -s->scale_y;  // one full travel per unit
        cv.fill_rect(cx - 4, e->y - travel + 10, 8, travel + fa->h * 0.4, {0.0, 0.0, 0.0});
        cv.fill_rect(cx - 3, e->y - travel + 11, 6, travel + fa->h * 0.4 - 2, {0.02, 0.02, 0.02});
        cv.text(k < 3 ? names[k] : "", cx, a.h - 6, 8, kMark);
        cv.text(k == 0 ? "OPEN" : k == 1 ? "INC" : "RICH", cx, 6, 6.5, kMark, false);
    }
}

void flap_base(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kPanel);
    const Use* u = first_use(a.id);
    const auto* s = u && u->element->children
                        ? reinterpret_cast<const Slider*>(u->element->children[0])
                        : nullptr;
    if (!s) return;
    const double cx = s->header.x + 30.5;
    const double travel = s->scale_y * 16384;  // full flaps
    cv.fill_rect(cx - 4, s->header.y + 16, 8, travel + 40, {0.0, 0.0, 0.0});
    cv.fill_rect(cx - 3, s->header.y + 17, 6, travel + 38, {0.02, 0.02, 0.02});
    for (int i = 0; i <= 5; ++i) {
        const double y = s->header.y + 20 + travel * i / 5.0;
        cv.line(cx + 32, y, cx + 38, y, 1.5, kMark);
    }
    cv.text("UP", cx + 32, s->header.y + 10, 7, kMark);
    cv.text("FULL", cx + 30, s->header.y + 30 + travel, 7, kMark);
    cv.text("FLAPS", a.w / 2.0, a.h - 6, 9, kMark);
}

void placard(Canvas& cv, const Art& a) {
    cv.rgb({0.36, 0.36, 0.36});
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 3);
    cairo_fill(cv.c);
    cv.screw(5, a.h / 2.0, 2.5);
    cv.screw(a.w - 5, a.h / 2.0, 2.5);
}

// The cowl-flap plate, centred on the sprite's pivot (half sizes, pixels).
// It slides by the sprite's scales for a reading of 1; narrow enough that
// the right view's open position (pivot x 59, scale -28) keeps it inside.
constexpr double kPlateHalfW = 20, kPlateHalfH = 5;

void cowl_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kPanel);
    cv.rgb({0.3, 0.3, 0.31});
    cairo_set_line_width(cv.c, 1.5);
    cv.round_rect(1, 1, a.w - 2, a.h - 2, 5);
    cairo_stroke(cv.c);
    cv.text(std::string("COWL FLAPS ") + a.text, a.w / 2.0, 11, 10, kMark);
    // The opening where the flap shows (pure black, the key) spans the
    // plate's whole travel, from the sprite's pivot (closed) to the pivot
    // shifted by its scales (open), with a margin; the marks stand beside it.
    // The frame is drawn as the companion too (the sprite shows through the
    // same opening): 3440 belongs to sprite 3450, its companion 3451 to 3450.
    const Use* u = first_use(a.id + 10);
    if (!u) u = first_use(a.id - 1);
    if (!u) return;
    const auto* sp = reinterpret_cast<const Sprite*>(u->element);
    const double x0 = sp->header.pivot_x, y0 = sp->header.pivot_y;
    const double x1 = x0 + sp->scale_x, y1 = y0 + sp->scale_y;
    const double m = 4;
    const double ox0 = std::max(6.0, std::min(x0, x1) - kPlateHalfW - m);
    const double ox1 = std::min(a.w - 6.0, std::max(x0, x1) + kPlateHalfW + m);
    const double oy0 = 22, oy1 = std::min(a.h - 2.0, std::max(y0, y1) + kPlateHalfH + 2);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_CLEAR);
    cv.round_rect(ox0, oy0, ox1 - ox0, oy1 - oy0, 5);
    cairo_fill(cv.c);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_OVER);
    // Marks on the free side of the opening, level with the plate's middle.
    const bool left_free = ox0 > a.w - ox1;
    const double edge = left_free ? ox0 : ox1, out = left_free ? -1 : 1;
    const double lx = left_free ? ox0 / 2 : (ox1 + a.w) / 2;
    for (const auto& [y, t] : {std::pair{y0, "CLOSED"}, std::pair{y1, "OPEN"}}) {
        cv.line(edge + out * 2, y, edge + out * 7, y, 1.5, kMark);
        cv.text(t, lx + out * 2, y, 8, kMark, false);
    }
}

void cowl_flap(Canvas& cv, const Art& a) {
    // The texture is centred on the pivot; draw the flap about its middle.
    const double cx = a.w / 2.0, cy = a.h / 2.0;
    cv.rgb({0.55, 0.55, 0.57});
    cv.round_rect(cx - kPlateHalfW, cy - kPlateHalfH, 2 * kPlateHalfW, 2 * kPlateHalfH, 3);
    cairo_fill(cv.c);
    for (int k = -12; k <= 12; k += 6)
        cv.line(cx + k, cy - kPlateHalfH + 2, cx + k, cy + kPlateHalfH - 2, 1, {0.35, 0.35, 0.36});
}

void base(Canvas& cv, const Art& a) {
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 0.5, {0.02, 0.02, 0.02});
}

}  // namespace b7art
