// Switches, levers, handles, toggles, lamps, the placard and the cowl flaps.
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

// A jewelled lamp: a knurled steel bezel round a faceted glass lens, lit
// (bright, glowing at the middle) or unlit (the coloured glass dark, its
// facets and a glint still catching the light).
void lamp(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    Rgb k{0.2, 0.12, 0.05};
    if (t == "amber") k = {1.0, 0.72, 0.15};
    if (t == "darkgreen") k = {0.06, 0.24, 0.08};
    if (t == "green") k = {0.35, 1.0, 0.35};
    if (t == "darkred") k = {0.28, 0.05, 0.05};
    if (t == "red") k = {1.0, 0.2, 0.15};
    const double c = a.w / 2.0, r = c - 0.2, lens = r * 0.68;
    const bool on = t == "amber" || t == "green" || t == "red";
    shaded_knob(cv, c, c, r, {0.42, 0.42, 0.43}, false);
    cv.ring(c, c, lens + 0.6, 1, {0.08, 0.08, 0.08});
    // Eight facets round a flat table, alternately brighter and darker.
    for (int i = 0; i < 8; ++i) {
        const double t0 = rad(i * 45.0 - 22.5), t1 = rad(i * 45.0 + 22.5);
        cairo_move_to(cv.c, c, c);
        cairo_arc(cv.c, c, c, lens, t0, t1);
        cairo_close_path(cv.c);
        cv.rgb(scaled_rgb(k, i % 2 ? 0.75 : 1.0));
        cairo_fill(cv.c);
    }
    if (on) {
        cv.disc(c, c, lens * 0.45, scaled_rgb({k.r + 0.3, k.g + 0.3, k.b + 0.3}, 1.0));
        cv.disc(c - lens * 0.35, c - lens * 0.35, std::max(0.8, lens * 0.18), {1, 1, 0.92});
    } else {
        cv.disc(c, c, lens * 0.45, scaled_rgb(k, 1.25));
        cv.disc(c - lens * 0.35, c - lens * 0.35, std::max(0.7, lens * 0.15), {0.75, 0.75, 0.72});
    }
}

void toggle(Canvas& cv, const Art& a) {
    shaded_bar(cv, 0.5, 0.5, a.w - 1, a.h - 1, 3, {0.26, 0.25, 0.24});
    cv.rgb({0.08, 0.08, 0.08});
    cairo_set_line_width(cv.c, 1);
    cv.round_rect(1, 1, a.w - 2, a.h - 2, 3);
    cairo_stroke(cv.c);
    const std::string t = a.text;
    if (t == "^" || t == "v" || t == "<" || t == ">") {
        const double c = a.w / 2.0, s = a.w * 0.28;
        cv.rgb(cv.mark);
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
        if (t.size() > 1) cv.font = kNarrow;
        cv.text(t, a.w / 2.0, a.h / 2.0, t.size() > 1 ? std::max(7.5, a.h * 0.4) : a.h * 0.6,
                cv.mark);
        cv.font = "Liberation Sans";
    }
}

namespace {

// Where a lever frame's grip travels: its middle at the top (frame 0) and
// at the bottom (the last frame), and its half height. The travel leaves
// room above and below for the base's end legends and, under them, its
// name.
struct Travel {
    double top, bottom, half_h, r;
};
Travel travel(const Art& lever) {
    const std::string kind = part(lever.text, 1);
    const double r = std::min(lever.w * 0.42, 20.0), half_h = kind == "wheel" ? r : r * 0.5;
    return {half_h + 12, lever.h - half_h - 26, half_h, r};
}

}  // namespace

// Levers: a handle at step i of n, top (0) to bottom (n).
void lever(Canvas& cv, const Art& a) {
    const std::string t = part(a.text, 0), kind = part(a.text, 1);
    const int i = std::atoi(t.c_str()),
              n = std::max(1, std::atoi(t.substr(t.find('/') + 1).c_str()));
    const Travel tr = travel(a);
    const double c = a.w / 2.0, top = tr.top, bottom = tr.bottom;
    const double y = top + (bottom - top) * i / n;
    const double mid = a.h / 2.0;
    const double sw = std::max(3.0, a.w * 0.12);
    shaded_bar(cv, c - sw / 2, std::min(mid, y), sw, std::fabs(mid - y) + 0.01, sw / 2,
               {0.55, 0.55, 0.57});
    const double r = tr.r;
    if (kind == "wheel") {
        // The gear handle's wheel: black rubber tyre, steel hub.
        shaded_disc(cv, c, y, r, {0.10, 0.10, 0.10});
        cv.ring(c, y, r * 0.78, r * 0.16, {0.04, 0.04, 0.04});
        shaded_disc(cv, c, y, r * 0.42, {0.6, 0.6, 0.62});
    } else if (kind == "hook") {
        shaded_bar(cv, c - r, y - r * 0.5, 2 * r, r, 3, {0.82, 0.68, 0.2});
    } else {
        shaded_bar(cv, c - r, y - r * 0.45, 2 * r, r * 0.9, 4, {0.68, 0.68, 0.70});
        cv.line(c - r * 0.7, y, c + r * 0.7, y, 1.5, {0.2, 0.2, 0.2});
    }
    cv.note(false, "handle", c - r, y - tr.half_h, c + r, y + tr.half_h);
}

void lever_base(Canvas& cv, const Art& a) {
    console(cv, a);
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
        const Travel tr = travel(*fa);
        const double y0 = icons[k]->y + tr.top, y1 = icons[k]->y + tr.bottom;
        cv.fill_rect(cx - 3, y0 - 2, 6, y1 - y0 + 4, {0.0, 0.0, 0.0});
        cv.fill_rect(cx - 2, y0 - 1, 4, y1 - y0 + 2, {0.02, 0.02, 0.02});
        const std::string label = k < names.size() ? names[k] : "";
        engraved(cv, label, cx, a.h - 6,
                 std::min(9.0, 1.5 * fa->w / std::max<std::size_t>(1, label.size())));
        // The ends of the travel: frame 0 at the top, the last at the bottom.
        const char* top = a.id == 4020 ? "FREE" : a.id == 4000 ? "SPREAD" : "UP";
        const char* bottom = a.id == 4020 ? "LOCK" : a.id == 4000 ? "FOLD" : "DN";
        cv.font = kNarrow;
        engraved(cv, top, cx, y0 - tr.half_h - 5.5, 7.5, false);
        engraved(cv, bottom, cx, y1 + tr.half_h + 5.5, 7.5, false);
        cv.font = "Liberation Sans";
    }
    if (icons.size() < names.size() || icons.empty())
        engraved(cv, names[0], a.w / 2.0, a.h - 6,
                 std::min(8.0, 1.5 * a.w / std::max<std::size_t>(1, names[0].size())));
}

// A bat-handle toggle: a knurled nut, a tapered steel bat, its ball end.
// The bat is short enough that the ball stays clear of the plate's ON and
// OFF in both positions (0.23 of the height: the ball's edge 2 pixels from
// the legends).
void toggle_lever(Canvas& cv, const Art& a) {
    const bool up = std::string(a.text) == "up";
    const double c = a.w / 2.0, m = a.h / 2.0, len = a.h * 0.23;
    shaded_knob(cv, c, m, a.w * 0.2, {0.45, 0.45, 0.47}, false);
    const double y = up ? m - len : m + len, bw = a.w * 0.12;
    shaded_bar(cv, c - bw / 2, std::min(m, y), bw, len, bw / 2, {0.78, 0.78, 0.80});
    const double br = std::min(a.w * 0.11, 5.5);
    shaded_disc(cv, c, y, br, {0.86, 0.86, 0.88});
    cv.note(false, "ball", c - br, y - br, c + br, y + br);
}

void switch_base(Canvas& cv, const Art& a) {
    plate(cv, 0.5, 0.5, a.w - 1, a.h - 1);
    const std::string on = a.text[0] ? part(a.text, 0) : "ON",
                      off = a.text[0] ? part(a.text, 1) : "OFF";
    engraved(cv, on, a.w / 2.0, 6, std::min(7.0, a.w * 0.22));
    engraved(cv, off, a.w / 2.0, a.h - 6, std::min(7.0, a.w * 0.22));
    shaded_disc(cv, a.w / 2.0, a.h / 2.0, a.w * 0.26, {0.22, 0.22, 0.23});
}

void switch3(Canvas& cv, const Art& a) {
    const std::string pos = part(a.text, 0);
    plate(cv, 0.5, 0.5, a.w - 1, a.h - 1);
    cv.font = kNarrow;
    engraved(cv, part(a.text, 1), a.w / 2.0, 5, 7.5);
    cv.font = "Liberation Sans";
    const double c = a.w / 2.0, m = a.h / 2.0 + 2, len = a.h * 0.26;
    shaded_knob(cv, c, m, a.w * 0.3, {0.45, 0.45, 0.47}, false);
    const double y = pos == "up" ? m - len : pos == "down" ? m + len : m;
    const double br = a.w * 0.17;
    if (pos == "mid")
        shaded_disc(cv, c, m, a.w * 0.2, {0.86, 0.86, 0.88});
    else {
        shaded_bar(cv, c - a.w * 0.09, std::min(m, y), a.w * 0.18, len, a.w * 0.09,
                   {0.78, 0.78, 0.80});
        shaded_disc(cv, c, y, br, {0.86, 0.86, 0.88});
        cv.note(false, "ball", c - br, y - br, c + br, y + br);
    }
}

void rocker(Canvas& cv, const Art& a) {
    const std::string pos = part(a.text, 0);
    plate(cv, 0.5, 0.5, a.w - 1, a.h - 1);
    const double c = a.w / 2.0, m = a.h / 2.0;
    const double off = pos == "left" ? -a.w * 0.2 : pos == "right" ? a.w * 0.2 : 0;
    // L and R in the top corners on a tall plate, beside the bat on a wide one.
    const double ly = a.h > 40 ? 6 : m;
    engraved(cv, "L", 5, ly, 7);
    engraved(cv, "R", a.w - 5, ly, 7);
    shaded_bar(cv, c - a.w * 0.18 + off, m - a.h * 0.3, a.w * 0.36, a.h * 0.6, 3,
               {0.70, 0.70, 0.72});
    cv.font = kNarrow;
    cv.text(part(a.text, 1), c + off, m, 7.5, {0.1, 0.1, 0.1});
    cv.font = "Liberation Sans";
}

void magneto(Canvas& cv, const Art& a, bool base) {
    const double c = a.w / 2.0;
    if (base) {
        plate(cv, 0, 0, a.w, a.h);
        // The positions on a ring clear of the knob (13 pixels): each
        // legend's nearest corner at least 2 pixels outside it.
        const char* names[] = {"OFF", "R", "L", "BOTH"};
        const double angles[] = {-150, -110, -70, -30};
        cv.font = kNarrow;
        for (int i = 0; i < 4; ++i) {
            const auto [w, h] = cv.extent(names[i], 7.5);
            const double ca = std::cos(rad(angles[i])), sa = std::sin(rad(angles[i]));
            const double r = 15 + (std::fabs(ca) * w + std::fabs(sa) * h) / 2 + 1;
            engraved(cv, names[i], c + r * ca, c + r * sa, 7.5);
        }
        cv.font = "Liberation Sans";
        cv.disc(c, c, 13, {0.08, 0.08, 0.08});
        cv.note(false, "knob", c - 13, c - 13, c + 13, c + 13);
        return;
    }
    const double t = rad(std::atof(a.text));
    shaded_knob(cv, c, c, 13, kBakelite, true);
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    ridge_bar(cv, -12, -3.5, 24, 7, 3, scaled_rgb(kBakelite, 1.7));
    cairo_restore(cv.c);
    cv.line(c, c, c + 12 * std::cos(t), c + 12 * std::sin(t), 2, {0.8, 0.1, 0.1});
    cv.note(false, "handle", c - 13, c - 13, c + 13, c + 13);
}

void button(Canvas& cv, const Art& a, const std::string& kind) {
    const double c = a.w / 2.0, m = a.h / 2.0 + 4;
    if (kind == "base") {
        plate(cv, 0.5, 0.5, a.w - 1, a.h - 1);
        engraved(cv, "PUSH", c, 6, 7);
        shaded_knob(cv, c, m, 14, {0.3, 0.3, 0.31}, false);
        return;
    }
    const bool in = kind == "in";
    shaded_disc(cv, c, m, in ? 10 : 12, in ? Rgb{0.50, 0.09, 0.08} : Rgb{0.72, 0.13, 0.10});
}

void fuel(Canvas& cv, const Art& a, bool base) {
    const double c = a.w / 2.0;
    if (base) {
        plate(cv, 0, 0, a.w, a.h);
        // Each quarter names the tank that its click area selects: the top
        // position 0 (off), then clockwise 1 main, 2 reserve (the bottom)
        // and 3 auxiliary; frame n of the handle points at position n.
        const char* names[] = {"OFF", "MAIN", "RES", "AUX"};
        const double angles[] = {-90, 0, 90, 180};
        // Beyond the handle's reach (24 pixels), in the condensed face.
        cv.font = kNarrow;
        for (int i = 0; i < 4; ++i) {
            const double w = cv.extent(names[i], 7.5).first;
            engraved(cv, names[i], c + (25 + w / 2) * std::cos(rad(angles[i])),
                     c + 34 * std::sin(rad(angles[i])), 7.5);
        }
        // In a corner: the handle sweeps every way from the middle.
        engraved(cv, "FUEL", 14, 9, 7.5, false);
        cv.font = "Liberation Sans";
        return;
    }
    const double t = rad(std::atof(a.text));
    cairo_save(cv.c);
    cairo_translate(cv.c, c, c);
    cairo_rotate(cv.c, t);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -7, 0, 7);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.25, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.38, 0.06, 0.05);
    cairo_set_source(cv.c, g);
    cairo_move_to(cv.c, 24, 0);
    cairo_line_to(cv.c, 4, -7);
    cairo_line_to(cv.c, -16, -5);
    cairo_line_to(cv.c, -16, 5);
    cairo_line_to(cv.c, 4, 7);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cairo_pattern_destroy(g);
    cv.note(false, "handle", -16, -7, 24, 7);
    cairo_restore(cv.c);
    shaded_disc(cv, c, c, 4, {0.5, 0.5, 0.5});
}

void trim_wheel(Canvas& cv, const Art& a) {
    const int k = std::atoi(a.text);
    cv.fill_rect(0, 0, a.w, a.h, {0.08, 0.08, 0.08});
    shaded_bar(cv, 3, 4, a.w - 6, a.h - 8, 2, {0.22, 0.22, 0.23});
    for (double y = 6 + k * 2.5; y < a.h - 6; y += 10)
        cv.line(4, y, a.w - 4, y, 2, {0.42, 0.42, 0.43});
    cv.text("DN", a.w / 2.0, 10, 7.5, cv.mark);
    cv.text("UP", a.w / 2.0, a.h - 10, 7.5, cv.mark);
    cv.fill_rect(a.w / 2.0 - 1, a.h / 2.0 - 12 + k * 6, 2, 6, {1, 1, 1});
}

// The quadrant's and the flap lever's grips are 30 and 40 pixels wide,
// narrower than their bitmaps, so that the end legends beside the slots
// stay in sight with the grip at either end of its travel.
namespace {
double grip_width(const Art& a) { return std::min(a.w - 4.0, a.id == 3300 ? 40.0 : 30.0); }
}  // namespace

void handle(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    Rgb k{0.75, 0.75, 0.78};
    if (t == "red") k = {0.75, 0.12, 0.1};
    if (t == "blue") k = {0.15, 0.3, 0.75};
    if (t == "throttle" || t == "FLAPS") k = {0.15, 0.15, 0.16};
    // The shaft stops short of the bitmap's foot, so that at the end of its
    // travel it leaves the quadrant's names under it clear.
    const double gw = grip_width(a), gx = (a.w - gw) / 2, gh = std::min<double>(a.h * 0.5, 40);
    shaded_bar(cv, a.w / 2.0 - 3, a.h * 0.4, 6, a.h * 0.35, 2, {0.5, 0.5, 0.52});
    shaded_bar(cv, gx, 2, gw, gh, 6, k);
    cv.rgb({0.05, 0.05, 0.05});
    cairo_set_line_width(cv.c, 1);
    cv.round_rect(gx, 2, gw, gh, 6);
    cairo_stroke(cv.c);
    if (t == "FLAPS" || t == "throttle") {
        cv.font = kNarrow;
        cv.text(t == "FLAPS" ? "FLAPS" : "THR", a.w / 2.0, 2 + gh / 2, 9, cv.mark);
        cv.font = "Liberation Sans";
    }
}

void quadrant(Canvas& cv, const Art& a) {
    console(cv, a);
    const Use* u = first_use(a.id);
    if (!u) return;
    const char* names[] = {"THROTTLE", "PROP", "MIXTURE"};
    const char* ends[] = {"OPEN", "INC", "RICH"};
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
        engraved(cv, k < 3 ? names[k] : "", cx, a.h - 6, 8);
        // The top of the travel, level with the grip there and beside it:
        // right of the throttle and the propeller, left of the mixture (at
        // the quadrant's edge).
        if (k < 3) {
            cv.font = kNarrow;
            const double side = grip_width(*fa) / 2 + 3 + cv.extent(ends[k], 7, false).first / 2;
            engraved(cv, ends[k], k == 2 ? cx - side : cx + side, e->y - travel + 14, 7, false);
            cv.font = "Liberation Sans";
        }
    }
}

void flap_base(Canvas& cv, const Art& a) {
    console(cv, a);
    const Use* u = first_use(a.id);
    const auto* s = u && u->element->children
                        ? reinterpret_cast<const Slider*>(u->element->children[0])
                        : nullptr;
    if (!s) return;
    const double cx = s->header.x + 30.5;
    const double travel = s->scale_y * 16384;  // full flaps
    cv.fill_rect(cx - 4, s->header.y + 16, 8, travel + 40, {0.0, 0.0, 0.0});
    cv.fill_rect(cx - 3, s->header.y + 17, 6, travel + 38, {0.02, 0.02, 0.02});
    // A notch where the handle's grip (20 pixels below its top) stands at
    // each of the flap reading's six detents: the handle's own update
    // function on a copy of the slider, times its scale (0, 28, 47, 66, 92
    // and 120 pixels down; the bands are not evenly spaced).
    for (const double detent : {0.0, 3277.0, 6554.0, 9831.0, 13108.0, 16383.0}) {
        Slider probe = *s;
        probe.source_y.value.d = detent;
        const double shown = probe.update_y ? probe.update_y(&probe.header) : detent;
        const double y = s->header.y + 20 + std::round(shown * s->scale_y);
        cv.line(cx + 23, y, cx + 29, y, 1.5, cv.mark);
        cv.note(false, "notch", cx + 23, y - 0.75, cx + 29, y + 0.75);
    }
    // UP and FULL level with the first and last notches, right of them:
    // clear of the grip (40 pixels wide) at both ends of its travel.
    cv.font = kNarrow;
    engraved(cv, "UP", cx + 40, s->header.y + 20, 7);
    engraved(cv, "FULL", cx + 40, s->header.y + 20 + std::round(16383 * s->scale_y), 7);
    cv.font = "Liberation Sans";
    engraved(cv, "FLAPS", a.w / 2.0, a.h - 6, 9);
}

// The registration plate: brushed aluminium with a bevelled edge, two
// screws (the registration is the host's text over it).
void placard(Canvas& cv, const Art& a) {
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, a.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.52, 0.52, 0.50);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.30, 0.29);
    cairo_set_source(cv.c, g);
    cairo_fill(cv.c);
    cairo_pattern_destroy(g);
    for (double y = 3; y < a.h - 2; y += 2) cv.line(3, y, a.w - 3, y, 0.5, {0.44, 0.44, 0.43});
    cv.rgb({0.16, 0.16, 0.16});
    cairo_set_line_width(cv.c, 1);
    cv.round_rect(1, 1, a.w - 2, a.h - 2, 3);
    cairo_stroke(cv.c);
    screw_head(cv, 5, a.h / 2.0, 2.5);
    screw_head(cv, a.w - 5, a.h / 2.0, 2.5, 100);
}

// The cowl-flap plate, centred on the sprite's pivot (half sizes, pixels).
// It slides by the sprite's scales for a reading of 1; narrow enough that
// the right view's open position (pivot x 59, scale -28) keeps it inside.
// The plate stands 1.5 pixels above the pivot and is 8 high, so that at
// its open position (pivot y 71 + 21) it keeps 3 pixels from the opening's
// foot 2 pixels above the frame's bottom.
constexpr double kPlateHalfW = 20, kPlateHalfH = 4, kPlateRise = 1.5;

void cowl_face(Canvas& cv, const Art& a) {
    console(cv, a);
    engraved(cv, std::string("COWL FLAPS ") + a.text, a.w / 2.0, 11, 10);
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
    const double oy0 = 22,
                 oy1 = std::min(a.h - 2.0, std::max(y0, y1) - kPlateRise + kPlateHalfH + 3);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_CLEAR);
    cv.round_rect(ox0, oy0, ox1 - ox0, oy1 - oy0, 5);
    cairo_fill(cv.c);
    cairo_set_operator(cv.c, CAIRO_OPERATOR_OVER);
    // Marks on the free side of the opening, level with the plate's middle.
    const bool left_free = ox0 > a.w - ox1;
    const double edge = left_free ? ox0 : ox1, out = left_free ? -1 : 1;
    const double lx = left_free ? ox0 / 2 : (ox1 + a.w) / 2;
    for (const auto& [y, t] : {std::pair{y0, "CLOSED"}, std::pair{y1, "OPEN"}}) {
        cv.line(edge + out * 2, y - kPlateRise, edge + out * 7, y - kPlateRise, 1.5, cv.mark);
        engraved(cv, t, lx + out * 2, y - kPlateRise, 8, false);
    }
}

void cowl_flap(Canvas& cv, const Art& a) {
    // The texture is centred on the pivot; draw the flap about its middle.
    const double cx = a.w / 2.0, cy = a.h / 2.0 - kPlateRise;
    shaded_bar(cv, cx - kPlateHalfW, cy - kPlateHalfH, 2 * kPlateHalfW, 2 * kPlateHalfH, 2,
               {0.58, 0.58, 0.60});
    for (int k = -12; k <= 12; k += 6)
        cv.line(cx + k, cy - kPlateHalfH + 1.5, cx + k, cy + kPlateHalfH - 1.5, 1,
                {0.30, 0.30, 0.31});
}

// The gyro knob's base: all black (the key only outside its round).
void base(Canvas& cv, const Art& a) {
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 0.5, {0.02, 0.02, 0.02});
}

}  // namespace b7art
