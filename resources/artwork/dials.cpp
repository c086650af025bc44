// Dial faces with their scales, bezels, needles and hands; the flaps and
// gear indicator; the clock.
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

namespace {

// A rectangle of the face that numbers keep out of (a window over it).
struct Box {
    double x0, y0, x1, y1;
};

const Art* art_of(int id) {
    for (const Art& a : kArt)
        if (a.id == id) return &a;
    return nullptr;
}

// How far along the ray from p at angle `a` (radians) the circle (c, r)
// lies; 1e9 when p is outside it.
double to_circle(double px, double py, double a, double cx, double cy, double r) {
    const double dx = px - cx, dy = py - cy;
    const double b = dx * std::cos(a) + dy * std::sin(a), q = dx * dx + dy * dy - r * r;
    return q > 0 ? 1e9 : -b + std::sqrt(b * b - q);
}

// The marks of one scale on a face, inside the circle `rim` (the face the
// bezel leaves visible). A number that would reach into `avoid` moves in
// along its mark's radius until it is clear; the numbers of a scale shrink
// together until neighbours stand apart.
void draw_scale(Canvas& cv, const Scale& sc, const Needle* n, const std::vector<Box>& avoid,
                Round rim) {
    // Record pixel (x, y) is the middle of Cairo's square (x..x+1, y..y+1).
    cairo_save(cv.c);
    cairo_translate(cv.c, 0.5, 0.5);
    rim.cx -= 0.5;
    rim.cy -= 0.5;
    const double px = n->header.x, py = n->header.y;
    const double len = std::max(n->header.pivot_x, static_cast<std::int32_t>(0));
    // Needle tip distance: the far end of the bitmap from the pivot.
    const Art* na = art_of(n->header.bitmap);
    const double tip = na ? needle_tip(*na, len) : 0;
    const std::string style = sc.style;
    const bool inner = style == "inner" || style == "hours";
    // An inner scale (the tachometer's thousands) is a small dial round its
    // short needle, its numbers outside its ring.
    const bool small = style == "inner";
    const double r_want = small ? tip + 1 : inner ? tip + 4 : tip + 6;
    // The marks end inside the glass, 1.5 pixels clear of the bezel.
    auto r_end = [&](double a) {
        return inner ? r_want
                     : std::min(r_want, to_circle(px, py, a, rim.cx, rim.cy, rim.r_in - 1.5));
    };
    double size = std::clamp(tip * 0.17, 9.0, 24.0);  // 9: the least that reads on the small dials
    auto mark = [&](double v, double l, double width, double back) {
        const double a = rad(needle_dir(n, v) + back), r1 = r_end(a), r0 = r1 - l;
        cv.mark_line(px + r0 * std::cos(a), py + r0 * std::sin(a), px + r1 * std::cos(a),
                     py + r1 * std::sin(a), width, cv.mark);
    };
    const double minor_len = small ? 2.5 : std::max(3.0, tip * 0.07),
                 major_len = small ? 4 : std::max(5.0, tip * 0.14);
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
    struct Label {
        std::string t;
        double a;
    };
    std::vector<Label> labels;
    if (style == "gallons") {
        // The table's distinct points in order (its first two are the rest
        // and E, at one pixel), named E 40 80 120 200 F; the 160 mark has
        // no point and stands half way round from 120 to 200.
        std::vector<double> dirs;
        for (std::uint32_t i = 0; i < n->points; ++i) {
            const double d = std::atan2(n->table[i].y - py, n->table[i].x - px) * 180 / kPi;
            if (dirs.empty() || std::fabs(geom::wrap_degrees(d - dirs.back())) > 0.5)
                dirs.push_back(d);
        }
        std::vector<std::string> names = {"E", "40", "80", "120", "200", "F"};
        if (dirs.size() == names.size()) {
            double cw = std::fmod(dirs[4] - dirs[3] + 360.0, 360.0);
            dirs.insert(dirs.begin() + 4, dirs[3] + cw / 2);
            names.insert(names.begin() + 4, "160");
        }
        auto mark_at = [&](double deg, double l, double width) {
            const double ang = rad(deg), r1 = r_end(ang), r0 = r1 - l;
            cv.mark_line(px + r0 * std::cos(ang), py + r0 * std::sin(ang), px + r1 * std::cos(ang),
                         py + r1 * std::sin(ang), width, cv.mark);
        };
        for (std::size_t k = 0; k < dirs.size() && k < names.size(); ++k) {
            mark_at(dirs[k], major_len, std::max(2.0, tip * 0.022));
            // Half marks, 20 gallons, up to the 200 mark.
            if (k + 1 < dirs.size() && names[k] != "200")
                mark_at(dirs[k] + std::fmod(dirs[k + 1] - dirs[k] + 360.0, 360.0) / 2, minor_len,
                        1.2);
            labels.push_back({names[k], rad(dirs[k])});
        }
    }
    for (int end = 0; end < (style == "gallons" ? 0 : ends); ++end) {
        const double back = end * 180.0;
        each(sc.minor, [&](double v, long) {
            const double q = (v - sc.offset) / sc.divisor / major_d;
            const bool major = std::fabs(q - std::round(q)) < 1e-6;
            mark(v, major ? major_len : minor_len, major ? std::max(2.0, tip * 0.022) : 1.2, back);
        });
        const long last = std::lround(std::floor(d_to / (sc.label / sc.divisor) + 1e-4)) -
                          std::lround(std::ceil(d_from / (sc.label / sc.divisor) - 1e-4));
        each(sc.label, [&](double v, long i) {
            if (style == "wrap" && i == last) return;
            double shown = (v - sc.offset) / sc.divisor;
            std::string t = number_text(std::fabs(shown) < 1e-9 ? 0 : shown);
            double dir = needle_dir(n, v) + back;
            if (style == "vsi") {
                t = number_text(std::fabs(shown));
                if (t == "3" || t == "5") return;  // marked 1, 2, 4 and 6
                // The climb's 6 and the descent's meet at 3 o'clock: each
                // stands off its mark away from the other, so they read as
                // two numbers, not 66.
                if (std::fabs(shown) > 5.5) {
                    const double other = needle_dir(n, -v);
                    dir -= geom::wrap_degrees(other - dir) * 0.45;
                }
            }
            if (style == "compass") {
                static const char* names[] = {"N", "3",  "6",  "E", "12", "15",
                                              "S", "21", "24", "W", "30", "33"};
                if (i >= 12) return;
                t = names[i];
            }
            if (style == "seconds" && i == 0) return;
            // The roll trim's bar reads at both ends, a scale 15-0-15 each
            // side: R where either end stands for right trim (the left end
            // up, the right end down: the right wing down), L the other way.
            if (style == "both")
                t = number_text(std::fabs(shown)) + (shown > 0.5 ? " R" : shown < -0.5 ? " L" : "");
            if (style == "ud" || style == "lr") {
                t = number_text(std::fabs(shown));
                if (shown > 0.5) t += style == "ud" ? " UP" : " R";
                if (shown < -0.5) t += style == "ud" ? " DN" : " L";
            }
            if (style == "uf") t = i == 0 ? "UP" : "FULL";
            labels.push_back({t, rad(dir)});
        });
    }
    // Each number stands inside its mark's end, moved in out of `avoid`.
    std::vector<std::pair<double, double>> at(labels.size());
    auto place = [&](double sz) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Label& l = labels[i];
            const auto [tw, th] = cv.extent(l.t, sz);
            // In from the mark's inner end by the box's half extent along the radius.
            const double half = (std::fabs(std::cos(l.a)) * tw + std::fabs(std::sin(l.a)) * th) / 2;
            double rl = small ? r_end(l.a) + 2.5 + half : r_end(l.a) - major_len - 2.5 - half;
            auto hits = [&](double r) {
                const double x = px + r * std::cos(l.a), y = py + r * std::sin(l.a);
                for (const Box& b : avoid)
                    if (x + tw / 2 + 2 > b.x0 && x - tw / 2 - 2 < b.x1 && y + th / 2 + 2 > b.y0 &&
                        y - th / 2 - 2 < b.y1)
                        return true;
                return false;
            };
            for (const double floor = rl * 0.6; hits(rl) && rl > floor;) rl -= 1;
            at[i] = {px + rl * std::cos(l.a), py + rl * std::sin(l.a)};
        }
    };
    auto crowded = [&](double sz) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const auto [wi, hi] = cv.extent(labels[i].t, sz);
                const auto [wj, hj] = cv.extent(labels[j].t, sz);
                if (std::fabs(at[i].first - at[j].first) < (wi + wj) / 2 + 2 &&
                    std::fabs(at[i].second - at[j].second) < (hi + hj) / 2 + 2)
                    return true;
            }
        return false;
    };
    // Dial numbers in the condensed face, as the instruments of the period.
    cv.font = kNarrow;
    size *= 1.1;
    for (place(size); crowded(size) && size > 8;) place(size *= 0.92);
    for (std::size_t i = 0; i < labels.size(); ++i)
        cv.text(labels[i].t, at[i].first, at[i].second, size, cv.mark);
    cv.font = "Liberation Sans";
    // VSI: the half mark, 500 ft/min either way; UP over the climb's half,
    // DOWN over the descent's, inside the numbers.
    if (style == "vsi") {
        cv.font = kNarrow;
        for (double v : {650.24, -650.24}) {
            const double a = rad(needle_dir(n, v));
            const double rl = r_end(a) - major_len - size;
            cv.text(".5", px + rl * std::cos(a), py + rl * std::sin(a), size * 0.8, cv.mark);
        }
        cv.font = "Liberation Sans";
        for (const auto& [v, t] : {std::pair{2600.96, "UP"}, std::pair{-2600.96, "DOWN"}}) {
            const double a = rad(needle_dir(n, v)), rl = tip * 0.55;
            cv.text(t, px + rl * std::cos(a), py + rl * std::sin(a), size * 0.75, cv.mark);
        }
    }
    cairo_restore(cv.c);
}

// Whether the box (x0, y0)-(x1, y1), grown by `m`, meets a quad already on
// the layout.
bool taken(const Canvas& cv, double x0, double y0, double x1, double y1, double m) {
    for (const Quad& q : cv.layout) {
        double qx0 = 1e9, qy0 = 1e9, qx1 = -1e9, qy1 = -1e9;
        for (int i = 0; i < 4; ++i) {
            qx0 = std::min(qx0, q.x[i]), qx1 = std::max(qx1, q.x[i]);
            qy0 = std::min(qy0, q.y[i]), qy1 = std::max(qy1, q.y[i]);
        }
        if (x1 + m > qx0 && x0 - m < qx1 && y1 + m > qy0 && y0 - m < qy1) return true;
    }
    return false;
}

// Whether a needle swept over its scale passes over the box: sampled rays
// from the tail's end (a bar's other half) to the tip, `hw` pixels wide.
bool swept(const Needle* n, const Scale& sc, double x0, double y0, double x1, double y1) {
    const Art* na = art_of(n->header.bitmap);
    if (!na) return false;
    // A bar (the roll trim's) is drawn whole either side of its pivot.
    const double px = std::max(0, n->header.pivot_x);
    const double tail = std::string(na->recipe) == "bar" ? px : needle_tail(*na, px),
                 tip = needle_tip(*na, px), hw = na->h / 2.0 + 2;
    for (int k = 0; k <= 60; ++k) {
        const double a = rad(needle_dir(n, sc.from + (sc.to - sc.from) * k / 60.0));
        for (double r = -tail; r <= tip; r += 2) {
            const double x = n->header.x + r * std::cos(a), y = n->header.y + r * std::sin(a);
            if (x > x0 - hw && x < x1 + hw && y > y0 - hw && y < y1 + hw) return true;
        }
    }
    return false;
}

// The angle a needle turns through over its scale, in degrees.
double sweep_of(const Needle* n, const Scale& sc) {
    double lo = 0, hi = 0, prev = needle_dir(n, sc.from), acc = 0;
    for (int k = 1; k <= 60; ++k) {
        const double d = needle_dir(n, sc.from + (sc.to - sc.from) * k / 60.0);
        double step = d - prev;
        while (step > 180) step -= 360;
        while (step < -180) step += 360;
        acc += step;
        lo = std::min(lo, acc), hi = std::max(hi, acc);
        prev = d;
    }
    return hi - lo;
}

}  // namespace

// A round dial's face: nothing outside the case (the key), the face under
// the glass.
void dial(Canvas& cv, double cx, double cy, double r) { face_disc(cv, cx, cy, r); }

void face(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    const double cx = rd.cx, cy = rd.cy, r = rd.r_in;
    dial(cv, cx, cy, r + 1.5);
    const Use* u = first_use(a.id);
    std::vector<Box> avoid;
    if (a.id == 1350) {
        // The pressure card's window: the companion 1361 where the card's
        // sprite stands, its whole bitmap over the face.
        const Use* w = first_use(1361);
        const Art* wa = art_of(1361);
        if (w && wa)
            avoid.push_back({double(w->element->x), double(w->element->y),
                             double(w->element->x + wa->w), double(w->element->y + wa->h)});
    }
    std::vector<std::pair<const Needle*, const Scale*>> needles;
    std::vector<Box> keep_out;  // what the legends keep clear of besides the layout
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, sc.needle));
        if (!n) continue;
        draw_scale(cv, sc, n, avoid, rd);
        needles.push_back({n, &sc});
    }
    // The range markings (kRanges): arcs in the band of the marks' outer
    // ends, inside the bezel (white within the green), red radial lines
    // across the band; on the small thousands' dial, just outside its ring.
    for (const Range& rg : kRanges) {
        if (rg.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, rg.needle));
        const Art* na = n ? art_of(n->header.bitmap) : nullptr;
        if (!na) continue;
        const std::string paint = rg.paint;
        const Rgb k = paint == "green"    ? Rgb{0.18, 0.72, 0.28}
                      : paint == "white"  ? Rgb{0.95, 0.95, 0.95}
                      : paint == "yellow" ? Rgb{0.95, 0.78, 0.15}
                                          : Rgb{0.88, 0.12, 0.10};
        const bool small = na->id == 2060;
        const double px = n->header.x + 0.5, py = n->header.y + 0.5;
        const double tip = needle_tip(*na, std::max(0, n->header.pivot_x));
        auto outer = [&](double ang) {
            return small ? tip + 3.5
                         : std::min(tip + 6, to_circle(px, py, ang, cx, cy, rd.r_in - 1.5));
        };
        if (rg.from == rg.to) {
            const double ang = rad(needle_dir(n, rg.from)), r1 = outer(ang);
            const double r0 = r1 - (small ? 6 : std::max(8.0, tip * 0.18));
            cv.line(px + r0 * std::cos(ang), py + r0 * std::sin(ang), px + r1 * std::cos(ang),
                    py + r1 * std::sin(ang), small ? 1.5 : 3, k);
            continue;
        }
        // White inside the green, the band's inner half.
        const double inset = paint == "white" ? 4.5
                             : small          ? 0
                                              : 1.5,
                     width = small              ? 1.8
                             : paint == "white" ? 2.5
                                                : 3;
        cairo_new_path(cv.c);
        for (int i = 0; i <= 60; ++i) {
            const double v = rg.from + (rg.to - rg.from) * i / 60.0, ang = rad(needle_dir(n, v));
            const double rr = outer(ang) - inset;
            cairo_line_to(cv.c, px + rr * std::cos(ang), py + rr * std::sin(ang));
        }
        cv.rgb(k);
        cairo_set_line_width(cv.c, width);
        cairo_stroke(cv.c);
    }
    // The hubs: what the needle or the bezel's cap covers at each pivot.
    for (const auto& [n, sc] : needles) {
        const Art* na = art_of(n->header.bitmap);
        if (!na) continue;
        const double hr = std::max(hub_radius(na->w, na->h), na->h / 2.0);
        cv.note(false, "hub", n->header.x - hr, n->header.y - hr, n->header.x + hr,
                n->header.y + hr);
    }
    if (a.id == 2040) {
        // The hour meter's small dial round its needle.
        const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 2060)) : nullptr;
        if (n) {
            // Its ring just outside its marks, clear of the main hand's hub
            // 18 pixels above; its numbers stand outside the ring.
            const Art* na = art_of(2060);
            const double rr = (na ? needle_tip(*na, n->header.pivot_x) : 9) + 1.5;
            cv.ring(n->header.x, n->header.y, rr, 1, cv.mark);
            keep_out.push_back({n->header.x - rr - 9, n->header.y - rr - 9, n->header.x + rr + 9,
                                n->header.y + rr + 9});
        }
    }
    if (a.id == 1350) {
        // The window at 3 o'clock for the pressure card, and the knob.
        const Use* card = first_use(1361);
        if (card) {
            const ElementHeader* e = card->element;
            cv.round_rect(e->x + 4, e->y + 6, 37, 42, 6);
            cv.note(false, "window", e->x + 4, e->y + 6, e->x + 41, e->y + 48);
            cairo_set_operator(cv.c, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cv.c);
            cairo_set_operator(cv.c, CAIRO_OPERATOR_OVER);
        }
    }
    // The legends: name and unit, one block, at the first place clear of the
    // numbers, marks and hubs and, where the needle sweeps less than most of
    // a turn, of its path (searched outward from above and below the hub).
    const std::string name = part(a.text, 0), unit = part(a.text, 1);
    if (name.empty() && unit.empty()) return;
    // Legends at least 7.5 pixels (capitals of 5), condensed on the small
    // dials; the unit never smaller than that either.
    double size = std::clamp(r * 0.11, 7.5, 14.0);
    if (r < 60) cv.font = kNarrow;
    for (int attempt = 0; attempt < 4; ++attempt, size = std::max(7.5, size * 0.9)) {
        const double usize = std::max(7.5, size * 0.85);
        const auto [nw, nh] = cv.extent(name, size);
        const auto [uw, uh] = cv.extent(unit, usize, false);
        const double gap = unit.empty() ? 0 : size * 0.45, bh = nh + gap + (unit.empty() ? 0 : uh);
        const double bw = std::max(nw, uw);
        auto clear = [&](double x, double y) {  // (x, y): the block's top middle
            const double x0 = x - bw / 2, x1 = x + bw / 2, y1 = y + bh;
            // Inside the face, the corners 2 pixels in from the glass.
            for (double qx : {x0, x1})
                for (double qy : {y, y1})
                    if (std::hypot(qx - cx, qy - cy) > r - 3) return false;
            if (taken(cv, x0, y, x1, y1, 2.5)) return false;
            for (const Box& b : keep_out)
                if (x1 > b.x0 && x0 < b.x1 && y1 > b.y0 && y < b.y1) return false;
            for (const auto& [n, sc] : needles)
                if (sweep_of(n, *sc) < 270 && swept(n, *sc, x0, y, x1, y1)) return false;
            return true;
        };
        // Preferred: the block centred above the middle, then below it,
        // then further out to the sides.
        std::vector<std::pair<double, double>> spots;
        for (double dy = 0; dy <= r; dy += 1.5)
            for (double dx : {0.0, -0.2 * r, 0.2 * r, -0.35 * r, 0.35 * r, -0.5 * r, 0.5 * r,
                              -0.62 * r, 0.62 * r})
                for (double y : {cy - r * 0.34 - bh / 2 - dy, cy + r * 0.34 - bh / 2 + dy})
                    spots.push_back({cx + dx, y});
        // Last, level with the middle, beside the hub (a needle that
        // sweeps only the other half).
        for (double dx : {0.45 * r, -0.45 * r, 0.55 * r, -0.55 * r})
            spots.push_back({cx + dx, cy - bh / 2});
        for (const auto& [x, y] : spots) {
            if (!clear(x, y)) continue;
            cv.text(name, x, y + nh / 2, size, cv.mark);
            if (!unit.empty()) cv.text(unit, x, y + nh + gap + uh / 2, usize, cv.mark, false);
            cv.font = "Liberation Sans";
            return;
        }
    }
    cv.font = "Liberation Sans";
}

// The bezel over a round dial: the bevelled ring, screws on the big ones,
// the glass's glint, and a cap over each pivot whose needle has no hub.
void bezel(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    bezel_ring(cv, rd.cx, rd.cy, rd.r_in, rd.r_out, rd.r_out > 100 ? 4 : 0);
    glint(cv, rd.cx, rd.cy, rd.r_in);
    for (const Use& use : uses().count(a.id) ? uses().at(a.id) : std::vector<Use>{}) {
        if (!use.gauge) continue;
        for (const ElementHeader* e = use.gauge->elements[0]; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind != kNeedle) continue;
            const Art* na = art_of(e->bitmap);
            if (!na || (e->pivot_x > 2 && e->pivot_x < na->w - 2)) continue;
            shaded_disc(cv, e->x + 0.5, e->y + 0.5, hub_radius(na->w, na->h), {0.35, 0.34, 0.32});
        }
    }
    // Knobs on the flange outside the glass: the altimeter's setting knob,
    // the compass's course knob's well.
    if (a.id == 1400) {
        // The setting knob fills its rectangle, (12,203) 42 by 42, so that
        // each half of it (setting down, setting up) is half the knob.
        shaded_knob(cv, 33, 224, 19, {0.22, 0.21, 0.2}, true);
        cv.note(false, "knob", 14, 205, 52, 243);
    }
    if (a.id == 2220) {
        cv.disc(39, 263, 30, {0.05, 0.05, 0.05});
        cv.ring(39, 263, 29, 2, {0.3, 0.3, 0.31});
    }
    // The knobs' names stay upright beside them (the knob bitmaps turn).
    if (a.id == 2220) engraved(cv, "CRS", 84, 290, 9);
    if (a.id == 1270) engraved(cv, "OBS", 46, 136, 7);
    if (a.id == 1320) engraved(cv, "HDG", 46, 140, 7);
}

// A pointer along +x from the pivot, by its style (the table text before
// any '|'): a lance (a slim blade swelling to a point near the tip), thin,
// the altimeter's three hands (long thin hundreds, short broad thousands,
// the slim ten-thousands pointer with a wedge at its tip), the clock's
// sweep-second hand, and the turn needle (a fine shaft over the ball's
// tube, its blade above it). The tail is a short counterweight; a shaded hub
// where the pivot is inside the bitmap. The upper half of the blade is lit.
void pointer(Canvas& cv, const Art& a, Rgb k, const std::string& style) {
    const Use* u = first_use(a.id);
    const double px = u ? u->element->pivot_x : 0, py = u ? u->element->pivot_y : a.h / 2.0;
    const double t = needle_tip(a, px), tail = needle_tail(a, px);
    double hw = a.h * 0.32;  // the blade's widest half width
    // Half widths along the needle, from the tail's end (f < 0: behind the
    // pivot, in tails) to the point (f = 1, in tips).
    std::vector<std::pair<double, double>> w;
    if (style == "thin") {
        hw = std::max(1.0, a.h * 0.3);
        w = {{-1, 0.6}, {0, 0.9}, {0.75, 0.75}, {1, 0}};
    } else if (style == "hundreds") {
        hw = a.h * 0.2;
        w = {{-1, 0.5}, {0, 0.55}, {0.68, 0.35}, {0.84, 0.8}, {1, 0}};
    } else if (style == "thousands") {
        hw = a.h * 0.42;
        w = {{-1, 0.35}, {0, 0.45}, {0.45, 1}, {0.8, 0.75}, {1, 0}};
    } else if (style == "tenthousands") {
        hw = a.h * 0.42;
        w = {{0, 0.2}, {0.72, 0.2}, {0.74, 1}, {1, 0}};
    } else if (style == "seconds") {
        hw = 1.2;
        w = {{-1, 1}, {0, 1}, {0.95, 0.8}, {1, 0}};
    } else if (style == "turn") {
        hw = a.h * 0.2;
        // The shaft over the ball's tube is fine (under 2 pixels), the blade
        // beyond it broad.
        w = {{-1, 0.3}, {0, 0.3}, {0.2, 0.14}, {0.4, 0.14}, {0.5, 1}, {0.85, 0.8}, {1, 0}};
    } else {
        w = {{-1, 0.4}, {0, 0.5}, {0.62, 0.4}, {0.82, 0.95}, {1, 0}};
    }
    auto x_of = [&](double f) { return f < 0 ? px + f * tail : px + f * t; };
    cairo_new_path(cv.c);
    for (const auto& [f, h] : w) cairo_line_to(cv.c, x_of(f), py - hw * h);
    for (auto it = w.rbegin(); it != w.rend(); ++it)
        cairo_line_to(cv.c, x_of(it->first), py + hw * it->second);
    cairo_close_path(cv.c);
    cv.rgb(scaled_rgb(k, style == "thin" ? 0.92 : 0.78));
    cairo_fill(cv.c);
    cairo_new_path(cv.c);
    for (const auto& [f, h] : w) cairo_line_to(cv.c, x_of(f), py - hw * h);
    for (auto it = w.rbegin(); it != w.rend(); ++it) cairo_line_to(cv.c, x_of(it->first), py);
    cairo_close_path(cv.c);
    cv.rgb(k);
    cairo_fill(cv.c);
    // The counterweight at the tail's end and the hub, both inside the
    // bitmap's height.
    const double lim = a.h / 2.0 - 0.5;
    if (tail > 2) {
        const double cw = std::min({lim, std::max(1.5, hw * 0.9), tail * 0.45});
        shaded_disc(cv, px - tail + cw, py, cw, scaled_rgb(k, 0.85));
    }
    if (px > 2 && px < a.w - 2) {
        const double hub = style == "seconds" ? std::min(lim, 3.5)
                           : style == "thin"  ? std::min(lim, hw + 0.3)
                                              : std::min(lim, hw * 1.5 + 1);
        shaded_disc(cv, px, py, hub, {0.42, 0.41, 0.38});
    }
}

// The compass's heading pointer: a slim double-ended needle, its north end
// luminous with an arrowhead, its south end dark steel; a jewelled cap.
void compass_needle(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const double px = u ? u->element->pivot_x : a.w / 2.0, py = u ? u->element->pivot_y : a.h / 2.0;
    const double hw = a.h * 0.24;
    cv.rgb(cv.mark);
    cairo_move_to(cv.c, a.w - 0.5, py);
    cairo_line_to(cv.c, a.w - 16, py - hw * 1.6);
    cairo_line_to(cv.c, a.w - 16, py - hw * 0.45);
    cairo_line_to(cv.c, px, py - hw);
    cairo_line_to(cv.c, px, py + hw);
    cairo_line_to(cv.c, a.w - 16, py + hw * 0.45);
    cairo_line_to(cv.c, a.w - 16, py + hw * 1.6);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cv.rgb({0.30, 0.29, 0.27});
    cairo_move_to(cv.c, px, py - hw);
    cairo_line_to(cv.c, 2, py - 1);
    cairo_line_to(cv.c, 2, py + 1);
    cairo_line_to(cv.c, px, py + hw);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    shaded_disc(cv, px, py, hw * 1.8, {0.45, 0.42, 0.36});
}

// The course index: an open chevron at the rim where the course points and
// a short tail mark opposite; nothing across the card between them.
void course_index(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const double py = u ? u->element->pivot_y : a.h / 2.0;
    const Rgb k = kPointer;
    cv.rgb(k);
    cairo_move_to(cv.c, a.w - 0.5, py);
    cairo_line_to(cv.c, a.w - 22, py - a.h * 0.45);
    cairo_line_to(cv.c, a.w - 22, py - a.h * 0.2);
    cairo_line_to(cv.c, a.w - 8, py);
    cairo_line_to(cv.c, a.w - 22, py + a.h * 0.2);
    cairo_line_to(cv.c, a.w - 22, py + a.h * 0.45);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    cv.fill_rect(1, py - 2, 14, 4, k);
}

void flap_gear_face(Canvas& cv, const Art& a) {
    const Round rd = round_of(a.w, a.h);
    face_disc(cv, rd.cx, rd.cy, rd.r_in + 1.5);
    const Use* u = first_use(a.id);
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, sc.needle));
        if (!n) continue;
        for (std::uint32_t i = 0; i < n->points; ++i) {
            const double ang = rad(needle_dir(n, n->table[i].value));
            cv.line(n->header.x + 33 * std::cos(ang), n->header.y + 33 * std::sin(ang),
                    n->header.x + 40 * std::cos(ang), n->header.y + 40 * std::sin(ang),
                    i == 0 || i + 1 == n->points ? 2 : 1, cv.mark);
        }
        const double a0 = rad(needle_dir(n, sc.from)), a1 = rad(needle_dir(n, sc.to));
        cv.text("UP", n->header.x + 46 * std::cos(a0) + 4, n->header.y + 46 * std::sin(a0), 7.5,
                cv.mark);
        cv.text("FULL", n->header.x + 48 * std::cos(a1), n->header.y + 48 * std::sin(a1) + 3, 7.5,
                cv.mark);
    }
    if (u)
        for (const ElementHeader* e = u->element; e; e = e->children ? e->children[0] : nullptr)
            if (e->kind == kIcon && e->bitmap == 3370) bezel_frame(cv, e->x - 2, e->y - 2, 22, 22);
    cv.text("FLAPS", a.w / 2.0, 72, 7.5, cv.mark);
    cv.text("GEAR", a.w / 2.0, 118, 7.5, cv.mark);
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
        cv.text("UP", a.w / 2.0, a.h / 2.0, 8, cv.mark);
    } else {
        cv.disc(a.w / 2.0, a.h / 2.0, 7.5, {0.2, 0.8, 0.3});
        cv.disc(a.w / 2.0, a.h / 2.0, 3, {0.04, 0.04, 0.04});
    }
}

// A black flag lettered OFF across it, upright, in the condensed face as
// large as its 16 pixels of width let it read.
void off_flag(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, {0.06, 0.06, 0.06});
    cv.rgb({0.5, 0.5, 0.5});
    cairo_set_line_width(cv.c, 1);
    cairo_rectangle(cv.c, 0.5, 0.5, a.w - 1, a.h - 1);
    cairo_stroke(cv.c);
    cv.font = kNarrow;
    cv.text("OFF", a.w / 2.0, a.h / 2.0, 9, {0.95, 0.95, 0.95});
    cv.font = "Liberation Sans";
}

void clock_bezel(Canvas& cv, const Art& a) {
    bezel(cv, a);
    // The start-stop button and the winding knob on the flange's corners.
    shaded_disc(cv, 26, a.h - 26, 13, {0.55, 0.54, 0.5});
    engraved(cv, "ST", 26, a.h - 26, 9);
    shaded_knob(cv, a.w - 26, a.h - 26, 13, {0.25, 0.24, 0.22}, true);
    cv.note(false, "knob", a.w - 39, a.h - 39, a.w - 13, a.h - 13);
}

}  // namespace b7art
