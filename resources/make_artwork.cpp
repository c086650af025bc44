// Draws every bitmap of the module from the module's own records.
//
//   make_artwork RECORDS_LIBRARY SCRIPT OUTDIR
//
// RECORDS_LIBRARY is a build of the module without resources (the records
// are the same); SCRIPT is the resource script, whose BITMAP lines name the
// files to write into OUTDIR. Each bitmap's size and kind of picture come
// from the table below; where a picture must agree with an element (a dial
// mark with a needle's calibration, a drum cell with a moving image's
// limits, a card number with a sprite's turn, a window with where the
// element shows through it), the place is computed from the catalogue's
// records with bench/geometry.h, the renderer's own rules.
//
// Drawing is Cairo (anti-aliased paths, Liberation fonts through
// fontconfig), flattened to hard-edged pixels: alpha below one half is pure
// black (0,0,0), the transparent key and the companions' window; every drawn
// pixel that comes out pure black is written (1,1,1). A bitmap with at most
// 256 colours is written with 8 bits per pixel, exact; others with 24. 1270
// is always 24 bits per pixel.
//
// The output is checked before anything is renamed into place: every id the
// catalogue names (element bitmaps, icon frames, companions, the toggle
// pictures 70 to 190) is in the script and drawn, at its size. On a failure
// the message names the bitmap and no file of this run is left behind.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/geometry.h"
#include "bench/host.h"
#include "resources/artwork_table.h"

namespace {

using namespace b7;
using namespace b7art;
namespace geom = bench::geom;
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }

// ---- The catalogue's view of each bitmap --------------------------------------

enum class Role { Root, Overlay, Needle, IconFrame, Strip, StripWindow, Sprite, SpriteWindow, Slider, Toggle };
// One place where the module refers to a bitmap id. Toggle pictures added at the end of collect()
// have no record behind them, so both pointers are null there; a recipe that reads `element` or
// `gauge` must not be given to such a picture.
struct Use {
    const GaugeHeader* gauge;
    const ElementHeader* element;
    Role role;
    int frame;
};
// Bitmap id to its uses, in the order collect() meets them. An entry gets its first use in the
// same statement that creates it, so no vector is empty. The pointers come from the module, which
// main() keeps loaded until the program ends.
std::map<int, std::vector<Use>> g_uses;
std::map<std::string, const GaugeHeader*> g_gauges;

// Walks each gauge as a chain: elements[0], then children[0] again and again. Siblings at a higher
// index are not visited, so a bitmap named just by such a sibling would not be registered here. It
// has to run before any drawing, since first_use() reads what it stores.
void collect(const bench::Module& m) {
    for (const GaugeHeader* g : m.gauges()) {
        g_gauges[g->name] = g;
        const ElementHeader* e = g->elements ? g->elements[0] : nullptr;
        // `first` holds for the head of the chain alone, which is how a static background is told
        // from static images laid over it.
        for (bool first = true; e; first = false, e = e->children ? e->children[0] : nullptr) {
            const int b = e->bitmap;
            switch (e->kind) {
            case kStaticImage:
                g_uses[b].push_back({g, e, first ? Role::Root : Role::Overlay, 0});
                break;
            case kNeedle: g_uses[b].push_back({g, e, Role::Needle, 0}); break;
            case kSlider: g_uses[b].push_back({g, e, Role::Slider, 0}); break;
            case kIcon: {
                // An icon's frames have consecutive ids starting at its own bitmap: bitmap 2000
                // with 3 frames registers 2000, 2001 and 2002. A frame count of 0 still registers
                // the first picture.
                const std::uint32_t frames = std::max<std::uint32_t>(1, reinterpret_cast<const Icon*>(e)->frames);
                for (std::uint32_t f = 0; f < frames; ++f)
                    g_uses[b + static_cast<int>(f)].push_back({g, e, Role::IconFrame, static_cast<int>(f)});
                break;
            }
            // Moving images and sprites take two ids: the picture at `b` and its companion window
            // at `b + 1`. The recipes rely on this pairing when they look up `a.id + 1`.
            case kMovingImage:
                g_uses[b].push_back({g, e, Role::Strip, 0});
                g_uses[b + 1].push_back({g, e, Role::StripWindow, 0});
                break;
            case kSprite:
                g_uses[b].push_back({g, e, Role::Sprite, 0});
                g_uses[b + 1].push_back({g, e, Role::SpriteWindow, 0});
                break;
            default: break;
            }
        }
    }
    // The toggle pictures that a toggle's "b" setting may choose.
    for (int b = 70; b <= 190; b += 10)
        if (g_uses.find(b) == g_uses.end()) g_uses[b].push_back({nullptr, nullptr, Role::Toggle, 0});
}

// Follows the same first-child chain as collect() and returns the first element with this bitmap,
// or null for a null gauge, an empty gauge or no match. The kind is not checked: callers that cast
// the result to Needle depend on the id being that of a needle.
const ElementHeader* find_element(const GaugeHeader* g, int bitmap) {
    const ElementHeader* e = g && g->elements ? g->elements[0] : nullptr;
    for (; e; e = e->children ? e->children[0] : nullptr)
        if (e->bitmap == bitmap) return e;
    return nullptr;
}
// When several elements share a bitmap, the first one registered decides the pivot and scales the
// picture is drawn for. Returns null for an id that collect() did not meet.
const Use* first_use(int id) {
    auto it = g_uses.find(id);
    return it == g_uses.end() || it->second.empty() ? nullptr : &it->second.front();
}
// Screen angle in degrees for a record value, measured clockwise from +x because y grows
// downwards. The calibration points are copied into the geometry header's type and looked at from
// the needle's own position, so the marks follow the renderer's rule, not a second formula.
double needle_dir(const Needle* n, double value) {
    std::vector<geom::CalPoint> t;
    for (std::uint32_t i = 0; i < n->points; ++i) t.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
    return geom::needle_angle(t.data(), t.size(), {double(n->header.x), double(n->header.y)}, value);
}

// ---- Drawing -------------------------------------------------------------------

struct Rgb {
    double r, g, b;
};
const Rgb kCase{0.16, 0.16, 0.17};
const Rgb kCaseLight{0.30, 0.30, 0.32};
const Rgb kDial{0.035, 0.035, 0.035};
const Rgb kMark{0.93, 0.93, 0.88};
const Rgb kLume{0.80, 0.92, 0.72};
const Rgb kPanel{0.10, 0.10, 0.11};

// Owns one Cairo surface and its context and releases both at the end. A copy would release the
// same pointers a second time, so the recipes take it by reference. A new ARGB32 surface starts
// fully transparent, which is why whatever a recipe leaves undrawn becomes the key colour in
// flatten().
struct Canvas {
    int w, h;
    cairo_surface_t* s;
    cairo_t* c;
    Canvas(int w_, int h_) : w(w_), h(h_) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        c = cairo_create(s);
        cairo_font_options_t* o = cairo_font_options_create();
        // With hinting off, outlines and metrics are not snapped to the pixel grid, so extent()
        // measures what text() draws and turned text keeps its shape. Gray anti-aliasing avoids
        // the coloured fringes of subpixel rendering. The context keeps its own copy of the
        // options, so they can be freed at once.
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
    // Adds an outline to the current path and draws nothing; the caller fills or strokes it.
    // Starting a new sub-path leaves earlier shapes in place, which the window recipes use to cut
    // a rounded hole out of a rectangle. The arcs run clockwise from the top right corner and
    // Cairo joins them with the straight sides. `r` should be at most half the shorter side.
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
        // Dropping any pending path first matters: cairo_arc would otherwise draw a straight line
        // from the current point to the start of the circle.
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
        // Butt caps end the stroke exactly at the two points, so a mark's length is its outer
        // radius less its inner one.
        cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(c, x0, y0);
        cairo_line_to(c, x1, y1);
        cairo_stroke(c);
    }
    // Text centred on (x, y), `size` pixels tall, turned by `deg`.
    void text(const std::string& t, double x, double y, double size, Rgb k, bool bold = true,
              double deg = 0, bool mono = false) {
        // The font, colour and turn set below are undone by the restore, so a caller's own
        // transform and colour survive the call.
        cairo_save(c);
        cairo_select_font_face(c, mono ? "Liberation Mono" : "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c, size);
        cairo_text_extents_t e;
        cairo_text_extents(c, t.c_str(), &e);
        cairo_translate(c, x, y);
        cairo_rotate(c, rad(deg));
        // Centres the inked box, not the advance width, on the origin. With x_bearing 1, width 10,
        // y_bearing -8 and height 8 the pen starts at (-6, 4), and the ink covers -5..5 by -4..4.
        // Since the translation and turn come first, the text rotates about its own middle.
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
        line(x - r * 0.7, y - r * 0.7, x + r * 0.7, y + r * 0.7, std::max(1.0, r * 0.35), {0.12, 0.12, 0.12});
    }
};

// Cuts a table text at each '|'. There is one part more than there are bars, and empty parts are
// kept: "A||B" gives "A", "" and "B", and an empty text gives one empty part. The result therefore
// has at least one entry, so `names[0]` in lever_base() is valid.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out.push_back(cur);
    return out;
}
// A missing part reads as an empty string, so recipes can ask for optional captions without
// testing the count.
std::string part(const char* s, std::size_t i) {
    auto v = split(s);
    return i < v.size() ? v[i] : std::string();
}

// Text of a reading, rounded to tenths, with the decimal dropped when it is zero: 12.04 gives "12"
// and 12.3 gives "12.3". A leading zero is cut, so 0.5 becomes ".5"; a negative such as -0.5 keeps
// it, because the text starts with the sign.
std::string number_text(double v) {
    char buf[32];
    const double r = std::round(v * 10) / 10;
    if (std::fabs(r - std::round(r)) < 1e-6)
        std::snprintf(buf, sizeof buf, "%.0f", r);
    else
        std::snprintf(buf, sizeof buf, "%.1f", r);
    std::string s = buf;
    if (s.rfind("0.", 0) == 0) s = s.substr(1);
    // A small negative such as -0.04 rounds to minus zero, which printf writes as "-0".
    if (s == "-0") s = "0";
    return s;
}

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
    // The part of the needle bitmap behind the pivot. A pivot left of the bitmap counts as 0, so
    // the tip distance below is at most the bitmap's width.
    const double len = std::max(n->header.pivot_x, static_cast<std::int32_t>(0));
    // Needle tip distance: the far end of the bitmap from the pivot.
    double tip = 0;
    for (const Art& a : kArt)
        if (a.id == n->header.bitmap) tip = a.w - len;
    const std::string style = sc.style;
    const bool inner = style == "inner" || style == "hours";
    const double r_out = inner ? tip + 4 : tip + 6;
    const double size = std::clamp(tip * 0.17, 9.0, 24.0);  // 9: the least that reads on the small dials
    // Draws one radial mark at the angle the needle takes for record value `v`. `back` turns it by
    // a further angle, used for the far end of a double-ended needle.
    auto mark = [&](double v, double r0, double r1, double width, Rgb k, double back) {
        const double a = rad(needle_dir(n, v) + back);
        cv.line(px + r0 * std::cos(a), py + r0 * std::sin(a), px + r1 * std::cos(a), py + r1 * std::sin(a), width, k);
    };
    const double minor_len = std::max(3.0, tip * 0.07), major_len = std::max(5.0, tip * 0.14);
    // Style "both" goes round twice, the second time turned by 180 degrees, so the opposite end of
    // the needle has its own marks and numbers.
    const int ends = style == "both" ? 2 : 1;
    // Steps are counted in the shown units from the first multiple of the
    // step at or after `from`, so marks fall on round readings.
    const double d_from = (sc.from - sc.offset) / sc.divisor, d_to = (sc.to - sc.offset) / sc.divisor;
    // Calls `f` with the record value of each multiple of the step and its count from the first
    // one. With from 5, to 27, offset 0, divisor 1 and step 10, k runs from 1 to 2 and `f` gets 10
    // and 20, counted 0 and 1. The 1e-4 allowance keeps an end mark that division has pushed just
    // past the limit. `step_units` is in record units, like `from`, and must not be zero.
    auto each = [&](double step_units, const std::function<void(double v, long k)>& f) {
        const double step = step_units / sc.divisor;
        const long k0 = std::lround(std::ceil(d_from / step - 1e-4)), k1 = std::lround(std::floor(d_to / step + 1e-4));
        for (long k = k0; k <= k1; ++k) f(k * step * sc.divisor + sc.offset, k - k0);
    };
    const double major_d = sc.major / sc.divisor;
    for (int end = 0; end < ends; ++end) {
        const double back = end * 180.0;
        each(sc.minor, [&](double v, long) {
            // A mark is major when its reading is a whole number of major steps, whatever the
            // count says. With major 10 and minor 2, reading 20 gives 2 and is long, while 22
            // gives 2.2 and is short. Counting from the first mark would fail for a scale that
            // starts between major steps.
            const double q = (v - sc.offset) / sc.divisor / major_d;
            const bool major = std::fabs(q - std::round(q)) < 1e-6;
            mark(v, r_out - (major ? major_len : minor_len), r_out, major ? std::max(2.0, tip * 0.022) : 1.2,
                 kMark, back);
        });
        // The count that each() will pass for the final label, worked out with the same rounding
        // and allowance. If one of the two changes, the other must follow, or style "wrap" drops
        // the wrong label.
        const long last = std::lround(std::floor(d_to / (sc.label / sc.divisor) + 1e-4)) -
                          std::lround(std::ceil(d_from / (sc.label / sc.divisor) - 1e-4));
        each(sc.label, [&](double v, long i) {
            // On a full circle the last label would land on the first: 0 to 360 by 30 gives counts
            // 0 to 12, and number 12 is left out.
            if (style == "wrap" && i == last) return;
            double shown = (v - sc.offset) / sc.divisor;
            std::string t = number_text(std::fabs(shown) < 1e-9 ? 0 : shown);
            if (style == "vsi") {
                t = number_text(std::fabs(shown));
                if (t == "3" || t == "5") return;  // marked 1, 2, 4 and 6
            }
            if (style == "compass") {
                // Picked by count, not by value, so a compass scale has to start at north and be
                // labelled every 30 degrees. Stopping at 12 also keeps the index inside the array
                // when the scale runs on to 360.
                static const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
                if (i >= 12) return;
                t = names[i];
            }
            if (style == "seconds" && i == 0) return;
            if (style == "ud" || style == "lr") {
                t = number_text(std::fabs(shown));
                // Readings within half a unit of zero get no letter, so the centre is a plain "0",
                // while 2 and -2 become "2 UP" and "2 DN", or "2 R" and "2 L".
                if (shown > 0.5) t += style == "ud" ? " UP" : " R";
                if (shown < -0.5) t += style == "ud" ? " DN" : " L";
            }
            if (style == "both") t = number_text(std::fabs(shown));
            // The first label is UP and any later one FULL, which suits a label step that yields
            // just the two ends.
            if (style == "uf") t = i == 0 ? "UP" : "FULL";
            const double a = rad(needle_dir(n, v) + back);
            // The number's centre sits inside the major mark by 0.8 of the text size, or by the
            // full size for three characters or more, whose wider box would otherwise touch the
            // mark.
            double rl = r_out - major_len - size * (t.size() > 2 ? 1.0 : 0.8);
            const auto [tw, th] = cv.extent(t, size);
            // Tests the upright text box, with 2 pixels to spare on each side, against the boxes
            // to keep clear. Numbers are not turned, so an unturned box is exact enough.
            auto hits = [&](double r) {
                const double x = px + r * std::cos(a), y = py + r * std::sin(a);
                for (const Box& b : avoid)
                    if (x + tw / 2 + 2 > b.x0 && x - tw / 2 - 2 < b.x1 && y + th / 2 + 2 > b.y0 &&
                        y - th / 2 - 2 < b.y1)
                        return true;
                return false;
            };
            // Moves in one pixel at a time and gives up at 60 percent of the starting radius, so a
            // box that covers the whole radius cannot drive the number through the pivot. The
            // number is drawn where the search ends.
            for (const double floor = rl * 0.6; hits(rl) && rl > floor;) rl -= 1;
            cv.text(t, px + rl * std::cos(a), py + rl * std::sin(a), size, kMark);
        });
    }
    // VSI: the half mark, 500 ft/min either way.
    if (style == "vsi") {
        // The same conversion gives 650.24 / 500 = 1.30048 record units for each ft/min. Both
        // signs are needed, as climb and descent lie on opposite sides of the zero.
        for (double v : {650.24, -650.24}) {
            const double a = rad(needle_dir(n, v));
            const double rl = r_out - major_len - size;
            cv.text(".5", px + rl * std::cos(a), py + rl * std::sin(a), size * 0.8, kMark);
        }
    }
    cairo_restore(cv.c);
}

void dial(Canvas& cv, double cx, double cy, double r) {
    cv.fill_rect(0, 0, cv.w, cv.h, kCase);
    cv.disc(cx, cy, r + 2, kCaseLight);
    cv.disc(cx, cy, r, kDial);
}

// Draws a round instrument face in layers: the dial plate, then each scale whose needle stands on
// the same gauge, then the two-part legend, then details that belong to single ids. A face without
// a registered use still gets its plate and legend, but no marks.
void face(Canvas& cv, const Art& a) {
    const double cx = a.w / 2.0, cy = a.h / 2.0, r = std::min(a.w, a.h) / 2.0 - 4;
    dial(cv, cx, cy, r);
    const Use* u = first_use(a.id);
    std::vector<Box> avoid;
    if (a.id == 1350) {
        // The pressure card's window: the companion 1361 where the card's
        // sprite stands, its whole bitmap over the face.
        const Use* w = first_use(1361);
        // The companion's place comes from the record, its size from the artwork table. The box
        // covers the whole companion bitmap, not just its opening, because the companion hides the
        // face under its rim too.
        for (const Art& wa : kArt)
            if (w && wa.id == 1361)
                avoid.push_back({double(w->element->x), double(w->element->y), double(w->element->x + wa.w),
                                 double(w->element->y + wa.h)});
    }
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        // The id in the scale table must belong to a needle, as the cast is not checked. An id
        // absent from this gauge gives null and the scale is skipped.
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
    // The legend is placed by the first scale of this face whose needle is found; the break at the
    // end of the body stops there.
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const ElementHeader* n = find_element(u->gauge, sc.needle);
        if (!n) continue;
        const double dx = n->x - cx, dy = n->y - cy;
        // A pivot more than a quarter of the radius off the middle moves the legend a quarter
        // radius towards that pivot, away from the arc the needle sweeps. With r 100, centre (104,
        // 104), pivot (104, 164) and size 11, the name starts at y 121.3 before the low-pivot rule
        // below moves it.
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
                // Continuing with a needle 20 pixels high, the hub is 10: the name goes to
                // min(154, 164 - 10 - 9.9) = 144.1 and the unit to 164 + 10 + 9.35 = 183.35. The
                // unit needs half its size more, 188.85, which is inside the dial's 204; otherwise
                // it would go above the name.
                ly0 = std::min(cy + r * 0.5, n->y - hub - size * 0.9);
                ly1 = n->y + hub + size * 0.85;
                if (part(a.text, 1).empty()) ly0 = ly1;  // a lone name: below the hub, clear of the needle
                if (ly1 + size * 0.5 > cy + r) ly1 = ly0 - size * 1.4;
            }
            // Runs last and replaces what was chosen above, including the low-pivot places, when
            // the pivot is further off sideways than up or down.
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
            // CLEAR sets the covered pixels to transparent whatever the source colour is, and
            // flatten() turns them into the key, so the card shows through. The operator stays set
            // on the context: without the return to OVER the knob below would erase instead of
            // paint.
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
    // A thin circle round the pivot of needle 2060, read from the record so that it stays
    // concentric with the needle.
    if (a.id == 2040) {
        const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 2060)) : nullptr;
        if (n) cv.ring(n->header.x, n->header.y, 38, 1, kMark);
    }
}

// Uses the same centre and radius as face(), so the rings cover the edge of the dial. The middle
// is not painted and stays transparent, leaving the face and needles visible.
void bezel(Canvas& cv, const Art& a) {
    const double cx = a.w / 2.0, cy = a.h / 2.0, r = std::min(a.w, a.h) / 2.0 - 4;
    cv.ring(cx, cy, r + 1, 5, {0.22, 0.22, 0.23});
    cv.ring(cx, cy, r + 3, 1.5, {0.45, 0.45, 0.47});
}

// A pointer along +x from the pivot; the tail behind it.
void pointer(Canvas& cv, const Art& a, Rgb k, bool thin) {
    const Use* u = first_use(a.id);
    // The pivot comes from the record, so the picture turns about the point the renderer uses.
    // Without a use it falls back to the left edge at mid height.
    const double px = u ? u->element->pivot_x : 0, py = u ? u->element->pivot_y : a.h / 2.0;
    const double hw = thin ? std::max(1.0, a.h * 0.3) : a.h * 0.32;
    cv.rgb(k);
    // The tail reaches back from the pivot by at most 30 percent of the width and never past the
    // left edge: at width 100 a pivot at 40 starts it at 10, and a pivot at 20 starts it at 0.
    cairo_move_to(cv.c, std::max(0.0, px - std::min(px, a.w * 0.3)), py - hw * 0.8);
    cairo_line_to(cv.c, a.w - a.h * 0.9, py - hw * 0.6);
    cairo_line_to(cv.c, a.w - 0.5, py);
    cairo_line_to(cv.c, a.w - a.h * 0.9, py + hw * 0.6);
    cairo_line_to(cv.c, std::max(0.0, px - std::min(px, a.w * 0.3)), py + hw * 0.8);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    // The hub is drawn only when the pivot is at least partly inside the bitmap; its radius is
    // held to half the height so that the edges do not cut it flat.
    if (px > 2 && px < a.w - 2) cv.disc(px, py, std::min(a.h / 2.0 - 0.5, hw * 1.6 + 1), {0.55, 0.55, 0.55});
    if (!thin) cv.line(a.w * 0.72, py, a.w - a.h * 0.9, py, std::max(1.0, hw * 0.5), kLume);
}

// Drawn pointing along +x, the direction of a zero turn. Centre and radius come from the width
// alone, so the bitmap must be square.
void knob(Canvas& cv, const Art& a, const std::string& kind) {
    const double c = a.w / 2.0, r = a.w / 2.0 - 1;
    cv.disc(c, c, r, {0.20, 0.20, 0.21});
    // Twenty-four ridges, 15 degrees apart, give the rim its grip. They are drawn before the inner
    // disc, which leaves them untouched at the outer 2.5 pixels.
    for (int i = 0; i < 24; ++i) {
        const double t = rad(i * 15.0);
        cv.line(c + (r - 2.5) * std::cos(t), c + (r - 2.5) * std::sin(t), c + r * std::cos(t), c + r * std::sin(t), 1,
                {0.35, 0.35, 0.36});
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
    if (!std::string(a.text).empty()) cv.text(a.text, c, c, r * (kind == "knob_big" ? 0.32 : 0.45), kMark, true, 0);
}

// The table text picks the colour; a word not listed here leaves the dim brown default without an
// error. The three lit colours get a highlight at the upper left, which the dark ones lack.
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
    if (t == "amber" || t == "green" || t == "red") cv.disc(c - c * 0.25, c - c * 0.25, c * 0.22, {1, 1, 0.9});
}

// Where a moving image shows cell k of `cells`: the value k is a cell when
// the limits run from 0 to cells - 1.
void drum(Canvas& cv, const Art& a) {
    const auto labels = split(a.text);
    const Use* u = first_use(a.id);
    const Use* win = first_use(a.id + 1);
    // The window's height: the companion's, from the table.
    double wh = 28;
    // The strip is cut into cells as high as the companion window, so exactly one label fills the
    // opening. 28 stands when the companion has no use or no table row.
    for (const Art& x : kArt)
        if (win && x.id == a.id + 1) wh = x.h;
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    const auto* m = u ? reinterpret_cast<const MovingImage*>(u->element) : nullptr;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // The shift for value k puts the window over this cell.
        double y0 = k * wh;
        // strip_shift() gives how far the renderer moves the strip for value k; the cell goes to
        // the opposite offset, so that the move brings it to the window's top. Without a record
        // the cells are simply stacked: cell 3 of height 28 starts at 84.
        if (m) y0 = -geom::strip_shift(double(k), m->y_min, m->y_max, a.h, wh);
        const std::string& t = labels[k];
        // A lone "-" is drawn as a bar across the cell instead of a glyph. Labels of more than one
        // character use the smaller size to fit the width.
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

// Draws the plate, then finds where the controls are from the gauge's elements and paints
// surrounds beneath them. What an element is gets judged by its kind and position, so moving a
// control in the records past one of the limits below changes or drops its surround.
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
    for (const ElementHeader* e = u->gauge->elements[0]; e; e = e->children ? e->children[0] : nullptr) {
        // Moving images, and icons right of x 100 and above y 40, count as cells of the readout,
        // each 18 by 28. The height is taken from the last cell met, so all cells must stand in
        // one row. Cells at x 110, 128 and 146 with y 12 give a box from (110, 12) to (164, 40).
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
    // With no cell found, x0 is still above x1 and neither the frame nor the unit is drawn.
    // Otherwise the outer rectangle is filled first, 4 pixels larger all round, and the dark one,
    // 2 pixels larger, on top of it.
    if (x1 > x0) {
        cv.fill_rect(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 8, {0.30, 0.30, 0.31});
        cv.fill_rect(x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4, {0.02, 0.02, 0.02});
        cv.text(unit, x1 + 20, y0 + 14, 10, kMark, false);
    }
    const double by = 118;
    // COM and NAV are matched by prefix, so a numbered set gets the same captions; ADF and XPDR
    // must match the whole name.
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
        // The triangle is built pointing right and then turned. Positive angles are clockwise on
        // the screen, so -90 points up and 90 down. The middle is taken from the width for both
        // axes, which expects a square picture.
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
    // The text has the form "step/steps|kind". atoi stops at the slash, so "1/2" gives i 1 and n
    // 2. Without a slash, find() returns npos, npos + 1 wraps to 0 and the whole text is read
    // again as n. At least 1 is used for n, which keeps the division below defined.
    const int i = std::atoi(t.c_str()), n = std::max(1, std::atoi(t.substr(t.find('/') + 1).c_str()));
    // The travel ends 0.45 of the width from either edge. At 40 by 100 it runs from 18 to 82, and
    // step 1 of 2 puts the handle at 50. lever_base() cuts its slot from 0.4 of the width, so the
    // handle's centre stays inside the slot.
    const double c = a.w / 2.0, top = a.w * 0.45, bottom = a.h - a.w * 0.45;
    const double y = top + (bottom - top) * i / n;
    const double mid = a.h / 2.0;
    // The arm starts at the middle of the bitmap and is drawn before the handle, which covers its
    // end. In the middle position it has no length.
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
    // The levers on this plate are the icons further down the same chain. Sorting by x makes the
    // names in the table text apply from left to right, whatever the order of the records.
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
        // Without a table row the lever's size is unknown, so its slot and caption are left out;
        // `k` still advances, which keeps the other names with their levers.
        if (!fa) continue;
        const double cx = icons[k]->x + fa->w / 2.0;
        cv.fill_rect(cx - 3, icons[k]->y + fa->w * 0.4, 6, fa->h - fa->w * 0.8, {0.0, 0.0, 0.0});
        cv.fill_rect(cx - 2, icons[k]->y + fa->w * 0.4 + 1, 4, fa->h - fa->w * 0.8 - 2, {0.02, 0.02, 0.02});
        const std::string label = k < names.size() ? names[k] : "";
        // The caption shrinks with its length: over a lever 30 wide, six letters get 1.5 * 30 / 6
        // = 7.5 pixels, and four letters are held at 9. An empty caption counts as length 1 to
        // avoid a division by zero.
        cv.text(label, cx, a.h - 6, std::min(9.0, 1.5 * fa->w / std::max<std::size_t>(1, label.size())), kMark);
        // The ends of the travel: frame 0 at the top, the last at the bottom.
        const char* top = a.id == 4020 ? "FREE" : a.id == 4000 ? "SPREAD" : "UP";
        const char* bottom = a.id == 4020 ? "LOCK" : a.id == 4000 ? "FOLD" : "DN";
        const double side = a.id == 4000 ? -fa->w * 0.2 : fa->w * 0.32;
        cv.text(top, cx + side, icons[k]->y + fa->w * 0.45 - (a.id == 4020 ? 9 : 0), 5.5, kMark, false);
        cv.text(bottom, cx + side, icons[k]->y + fa->h - fa->w * 0.45 + (a.id == 4020 ? 9 : 0), 5.5, kMark, false);
    }
    // With fewer levers than names, or none at all, the first name goes in the middle as a caption
    // for the whole plate.
    if (icons.size() < names.size() || icons.empty())
        cv.text(names[0], a.w / 2.0, a.h - 6, std::min(8.0, 1.5 * a.w / std::max<std::size_t>(1, names[0].size())), kMark);
}

// Any text other than "up" draws the lever down. The pivot disc comes first, so the arm lies over
// it.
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
    // An empty text means the usual ON and OFF. Once a text is given both words come from it, so
    // one without a bar leaves the lower word blank.
    const std::string on = a.text[0] ? part(a.text, 0) : "ON", off = a.text[0] ? part(a.text, 1) : "OFF";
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
    // The pivot is 2 pixels below the middle to leave room for the caption at the top. In "mid"
    // the lever points at the viewer, so a disc alone stands for it.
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
    // The moving part and its caption shift together by a fifth of the width; a word other than
    // "left" or "right" keeps them centred.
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
        // Directions of the four words on the plate, in screen degrees where negative is above the
        // horizontal. A key frame points at a word when its own table text holds the same number,
        // so the two have to be changed together.
        const double angles[] = {-150, -110, -70, -30};
        for (int i = 0; i < 4; ++i)
            cv.text(names[i], c + 22 * std::cos(rad(angles[i])), c + 22 * std::sin(rad(angles[i])), 6, kMark);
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
    // The centre is 4 pixels low, under the word PUSH. Plate and cap share it, so the cap lies in
    // its socket; pressed in, the cap is smaller and darker (radius 10 instead of 12).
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
        // Plate words by direction, with 90 pointing down and -90 up. The handle frames carry
        // their angle in the table text and must use the same directions.
        const double angles[] = {90, -90, 180, 0};
        for (int i = 0; i < 4; ++i)
            cv.text(names[i], c + 29 * std::cos(rad(angles[i])), c + 34 * std::sin(rad(angles[i])), 5.5, kMark);
        cv.text("FUEL", c, c + 12, 6, kMark, false);
        return;
    }
    // The handle is an outline along +x with its point at 24 and its tail at -16, turned about the
    // bitmap's centre. The hub disc is drawn after the restore and over it.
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
    // Grooves repeat every 10 pixels and move down 2.5 for each frame, so four frames make one
    // groove spacing and the wheel seems to roll on. The white index moves 6 pixels a frame, from
    // 12 above the middle in frame 0.
    for (double y = 6 + k * 2.5; y < a.h - 6; y += 10) cv.line(4, y, a.w - 4, y, 2, {0.42, 0.42, 0.43});
    cv.text("DN", a.w / 2.0, 10, 6, kMark);
    cv.text("UP", a.w / 2.0, a.h - 10, 6, kMark);
    cv.fill_rect(a.w / 2.0 - 1, a.h / 2.0 - 12 + k * 6, 2, 6, {1, 1, 1});
}

// The same table text selects both the colour and the caption: "throttle" and "FLAPS" give a dark
// grip with a word, "red" and "blue" a plain coloured one, and others keep the light grey. The
// shaft is painted first so that the grip covers its top.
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
        cv.text(t == "FLAPS" ? "FLAPS" : "THR", a.w / 2.0, 2 + std::min<double>(a.h * 0.25, 20), 9, kMark);
}

void quadrant(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kPanel);
    const Use* u = first_use(a.id);
    if (!u) return;
    const char* names[] = {"THROTTLE", "PROP", "MIXTURE"};
    int k = 0;
    // `k` advances in the loop header, so a slider skipped below still uses up its name. The
    // sliders must be chained in the order throttle, propeller, mixture for the captions to be
    // right.
    for (const ElementHeader* e = u->element->children ? u->element->children[0] : nullptr; e;
         e = e->children ? e->children[0] : nullptr, ++k) {
        const auto* s = reinterpret_cast<const Slider*>(e);
        const Art* fa = nullptr;
        for (const Art& x : kArt)
            if (x.id == e->bitmap) fa = &x;
        if (!fa) continue;
        const double cx = e->x + fa->w / 2.0;
        // A negative y scale moves the slider up as its value grows. With -120 the travel is 120
        // pixels, and the slot is cut from 110 pixels above the slider's rest position downwards.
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
    // Takes the first child as the flap slider without a check of its kind, so nothing may be
    // inserted between the plate and the slider in the records.
    const auto* s = u && u->element->children ? reinterpret_cast<const Slider*>(u->element->children[0]) : nullptr;
    if (!s) return;
    const double cx = s->header.x + 30.5;
    // 16384 is the value at full flaps: a scale of 0.005 gives 81.92 pixels of travel. The slot,
    // the six marks at fifths of the travel and the word FULL are all placed from this length.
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

// Draws nothing on purpose: the canvas stays transparent and flatten() writes it all in pure
// black, the key.
void clear_all(Canvas&, const Art&) {}

}  // namespace

namespace {
// ---- Named pictures that need the records of their gauge --------------------------

void gyro_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    // The frame on the face is placed from the use of companion 221, and is 4 pixels larger on
    // each side than its 139 by 53 opening. The same 139 is the window width in gyro_tape().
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
        // Position on the tape that stands under the window's middle for heading h. Without a
        // record, 360 lies at the left end and 0 at the right. On a strip 859 wide that gives 69.5
        // and 789.5, or 2 pixels a degree, and heading 90 lies at 609.5.
        const double shift = m ? geom::strip_shift(h, m->x_min, m->x_max, a.w, win) : -(1 - h / 360) * (a.w - win);
        return -shift + win / 2.0;
    };
    const double x360 = rule(360), x0 = rule(0);
    // A straight line through the two known headings, so it can go past them where the renderer's
    // rule would stop: in the same example, heading 390 lands at 9.5. Larger headings are further
    // left.
    auto at = [&](double h) { return x360 + (x0 - x360) * (360 - h) / 360; };
    // Headings before 0 and after 360 continue the card either side.
    for (int h = -60; h <= 420; h += 5) {
        const double x = at(h);
        if (x < -20 || x > a.w + 20) continue;
        const bool ten = h % 10 == 0;
        cv.line(x, a.h - 1, x, a.h - (ten ? 14 : 8), ten ? 2 : 1, kMark);
        if (h % 30 == 0 || h % 10 == 0) {
            // In C++ the remainder of a negative number is negative, so 360 is added and the
            // remainder taken again: -60 becomes 300 and is labelled "30".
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
    // The rounded rectangle is a second sub-path inside the first. Under the even-odd rule set
    // next, the area inside both is left out of the fill and stays open for the tape.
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
    // The turn is applied by the renderer's own transform and then inverted: the window's middle,
    // taken back through it, is the card point that shows there at this setting. Placing the
    // labels so keeps them right if the record's pivot, texture scales or turn scale change.
    const auto* s = reinterpret_cast<const Sprite*>(u->element);
    // The window's middle in gauge coordinates.
    const geom::Point wc{w->element->x + 22.5, w->element->y + 27.0};
    // Counts whole tenths from 27.9 to 31.5, giving 37 labels. Adding 0.1 each time would let
    // rounding build up and could lose the last one.
    for (int k = 279; k <= 315; ++k) {
        const double setting = k / 10.0;
        const double turn = std::clamp(setting, 27.9, 31.5) - 29.9;  // the card's update
        geom::SpriteParams p{double(a.w), double(a.h), s->texture_scale_x, s->texture_scale_y,
                             {double(s->header.pivot_x), double(s->header.pivot_y)}, 0, 0, 0, 0, turn, s->scale_rot};
        geom::Affine inv;
        // A transform that cannot be inverted, such as one with a zero scale, has no card point to
        // offer, and the label is left out.
        if (!geom::sprite_transform(p).invert(inv)) continue;
        const geom::Point t = inv.apply(wc);
        const double ang = std::atan2(t.y - a.h / 2.0, t.x - a.w / 2.0) * 180 / kPi;
        const double r = std::hypot(t.y - a.h / 2.0, t.x - a.w / 2.0);
        const double ar = rad(ang);
        // The tick lies 12 to 17 pixels outside the number on the same radius. The number is
        // turned by the radius's angle and so reads outwards from the card's centre.
        cv.line(a.w / 2.0 + (r + 12) * std::cos(ar), a.h / 2.0 + (r + 12) * std::sin(ar),
                a.w / 2.0 + (r + 17) * std::cos(ar), a.h / 2.0 + (r + 17) * std::sin(ar), 1.5, kMark);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", setting);
        cv.text(buf, a.w / 2.0 + r * std::cos(ar), a.h / 2.0 + r * std::sin(ar), 8, kMark, true, ang);
    }
}

void pressure_window(Canvas& cv, const Art& a) {
    cv.rgb({0.05, 0.05, 0.05});
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    // The opening starts at the same offset (4, 7) in the companion as the hole that face() cuts
    // in bitmap 1350, so the card is visible through both. The even-odd rule leaves it unpainted.
    cv.round_rect(4, 7, 36, 40, 6);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cv.c);
    cv.line(4, 27, 10, 27, 1.5, {1.0, 0.55, 0.1});
}

void attitude_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    // The point (125, 122) is the common centre of the attitude pictures: the window, bezel and
    // bank marks use it as well. Moving it in one of them alone would put the layers out of line.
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
    // Texture pixels for one degree of pitch: a y scale of 2 with a texture scale of 0.5 gives 4,
    // and the 10 degree line then stands 40 pixels above the middle. A missing record or a zero
    // texture scale falls back to 1.
    const double per = sp && sp->texture_scale_y != 0 ? sp->scale_y / sp->texture_scale_y : 1.0;
    for (int p = -30; p <= 30; p += 5) {
        // Zero pitch is the horizon line, already drawn above.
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
    // The circle inside the rectangle is left out by the even-odd rule, so the horizon shows
    // through a round opening of radius 88 and the rest of the card is masked.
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
        // Half a turn is added to the needle's angle because the pointer is drawn on the far side
        // of its pivot. Without it the marks would lie opposite the pointer's tip.
        const double ang = rad(needle_dir(n, b) + 180);
        // Bank angles that are multiples of 30, zero included, get marks out to 110; 10, 20 and 45
        // end at 104. Zero is told apart by its greater width.
        const double r0 = 95 + 2, r1 = std::abs(b) % 30 == 0 ? 110 : 104;
        cv.line(125 + r0 * std::cos(ang), 122 + r0 * std::sin(ang), 125 + r1 * std::cos(ang),
                122 + r1 * std::sin(ang), b == 0 ? 3 : 2, kMark);
    }
}

// The wings and the two slanted strokes are symmetrical about the middle, so the width can change
// without touching the numbers. The space between the parts stays transparent, leaving the horizon
// visible behind them.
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
            // The triangle's apex lies on the needle's line and its base 10 pixels further out, so
            // it points inwards at the needle. The angles come from the calibration, which keeps
            // the marks right if the needle's table changes.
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
        // The offset from the ball element's corner to the ball's middle. turn_glass() uses the
        // same 12 and 15.5 for its two lines, so they frame the ball at rest.
        const double bx = b->element->x + 12, by = b->element->y + 15.5;
        // The slider puts the ball at y = -x^2 / 400 for a roll of x.
        const auto* sl = reinterpret_cast<const Slider*>(b->element);
        const double k = sl->scale_y / (sl->scale_x * sl->scale_x);
        cairo_new_path(cv.c);
        // On an empty path the first cairo_line_to acts as a move, so the path has to be cleared
        // just before. The curve is then stroked 26 wide, which leaves 3 pixels on either side of
        // the ball's 20.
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

// A compass card whose marks are placed by inverting the sprite's turn, so that heading h is at
// the top when the renderer turns the card for h. It is drawn about the middle of a square bitmap.
void card(Canvas& cv, const Art& a) {
    const double c = a.w / 2.0;
    cv.disc(c, c, c - 0.5, {0.05, 0.05, 0.05});
    const Use* u = first_use(a.id);
    const auto* s = u ? reinterpret_cast<const Sprite*>(u->element) : nullptr;
    static const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int h = 0; h < 360; h += 5) {
        // The card turned for h: the point that lands straight above the pivot.
        double ang = -90 - h;
        if (s) {
            geom::SpriteParams p{double(a.w), double(a.h), s->texture_scale_x, s->texture_scale_y,
                                 {double(s->header.pivot_x), double(s->header.pivot_y)}, 0, 0, 0, 0, double(h),
                                 s->scale_rot};
            geom::Affine inv;
            if (geom::sprite_transform(p).invert(inv)) {
                // Only the direction of this point matters, so the distance of 50 above the pivot
                // can be any positive length; the marks get their radii from the bitmap's size.
                const geom::Point t = inv.apply({p.pivot.x, p.pivot.y - 50});
                ang = std::atan2(t.y - c, t.x - c) * 180 / kPi;
            }
        }
        const double ar = rad(ang);
        const double r1 = c - 2, r0 = h % 10 == 0 ? c - 10 : c - 6;
        cv.line(c + r0 * std::cos(ar), c + r0 * std::sin(ar), c + r1 * std::cos(ar), c + r1 * std::sin(ar),
                h % 10 == 0 ? 1.5 : 1, kMark);
        // `h` stays below 360, so the index runs from 0 to 11. The extra 90 degrees makes a label
        // upright when its heading is at the top.
        if (h % 30 == 0)
            cv.text(names[h / 30], c + (c - 19) * std::cos(ar), c + (c - 19) * std::sin(ar), 11, kMark, true,
                    ang + 90);
    }
}

// Draws two separate areas: the case outside a circle of radius c - 4, and the inner dial of
// radius c - 25. The ring between them stays transparent apart from the marks, so that a card
// underneath shows. The centre is 70 for the VOR and 73 for the ADF.
void inner_dial(Canvas& cv, const Art& a, bool vor) {
    const double c = vor ? 70 : 73;
    const double r = c - 25;
    cv.rgb(kCase);
    cairo_rectangle(cv.c, 0, 0, a.w, a.h);
    cairo_arc(cv.c, c, c, c - 4, 0, 2 * kPi);
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cv.c);
    // The fill rule stays set on the context, so the default is put back for the shapes that
    // follow.
    cairo_set_fill_rule(cv.c, CAIRO_FILL_RULE_WINDING);
    cv.disc(c, c, r, kDial);
    // Lubber at the top; index marks every 45 degrees.
    cv.rgb({1.0, 0.55, 0.1});
    cairo_move_to(cv.c, c, c - r - 1);
    cairo_line_to(cv.c, c - 5, c - r - 10);
    cairo_line_to(cv.c, c + 5, c - r - 10);
    cairo_close_path(cv.c);
    cairo_fill(cv.c);
    // Starts at 1 because the triangle already marks the top; the other seven follow at 45 degree
    // steps.
    for (int k = 1; k < 8; ++k) {
        const double ar = rad(-90 + 45 * k);
        cv.line(c + r * std::cos(ar), c + r * std::sin(ar), c + (r + 5) * std::cos(ar), c + (r + 5) * std::sin(ar),
                2, kMark);
    }
    if (vor) {
        const Use* u = first_use(1231);
        const auto* n = u ? reinterpret_cast<const Needle*>(find_element(u->gauge, 1220)) : nullptr;
        if (n)
            for (double v : {-1.0, -0.8, -0.6, -0.4, -0.2, 0.2, 0.4, 0.6, 0.8, 1.0}) {
                // Dots where the deviation bar's tip crosses the middle row.
                const double ang = rad(needle_dir(n, v));
                // Distance along the needle from its pivot to the row y = 71. With the pivot at y
                // 20, an angle of 90 gives 51 and a dot straight below; 60 degrees gives 58.9, and
                // the dot is 29.4 to the right. The lower limit of 0.2 on the sine avoids a huge
                // distance for a needle near the horizontal.
                const double t = (71 - n->header.y) / std::max(0.2, std::sin(ang));
                const double x = n->header.x + t * std::cos(ang);
                cv.ring(x, 71, 2, 1, kMark);
            }
        cv.ring(c, 71, 5, 1.5, kMark);
        cv.text("GS", 107, 50, 7, kMark);
        cv.text("NAV", 35, 110, 7, kMark);
    } else {
        cv.text("ADF", c, c + 26, 8, kMark);
    }
}

void vor_case(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    for (double x : {9.0, a.w - 9.0})
        for (double y : {9.0, a.h - 9.0}) cv.screw(x, y, 4);
    cv.disc(129, 10, 9, {0.25, 0.22, 0.15});
    cv.disc(18, a.h - 18, 16, {0.06, 0.06, 0.06});
}

void flag(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    if (t == "stripes") {
        // Red and white bars take turns, each 2 pixels wide, the white ones starting 2 pixels in.
        for (int x = 0; x < a.w; x += 4) cv.fill_rect(x, 0, 2, a.h, {0.9, 0.1, 0.1});
        for (int x = 2; x < a.w; x += 4) cv.fill_rect(x, 0, 2, a.h, {0.95, 0.95, 0.95});
    } else if (t == "GS") {
        cv.fill_rect(0, 0, a.w, a.h, {0.1, 0.1, 0.1});
        cv.text("GS", a.w / 2.0, a.h / 2.0, 5, kMark);
    } else {
        cv.fill_rect(0, 0, a.w, a.h, {0.1, 0.1, 0.1});
        cv.rgb(kMark);
        // The sign flips the triangle: its apex is above the base for "TO" and below it for any
        // other word.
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
    cv.fill_rect(std::max(0.0, std::min(px, 0.0)), 0.5, a.w, a.h - 1, kMark);
    (void)px;
}

void adf_case(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    for (double x : {9.0, a.w - 9.0})
        for (double y : {9.0, a.h - 9.0}) cv.screw(x, y, 4);
    cv.disc(18, 126, 16, {0.06, 0.06, 0.06});
}

// The shaft lies on the record's pivot row, so the arrow turns about its own line. The short
// strokes at the left form the tail, and the wide head is at the right, where +x points.
void arrow(Canvas& cv, const Art& a) {
    const Use* u = first_use(a.id);
    const double py = u ? u->element->pivot_y : a.h / 2.0;
    const Rgb k{1.0, 0.7, 0.2};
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

void flap_gear_face(Canvas& cv, const Art& a) {
    cv.fill_rect(0, 0, a.w, a.h, kCase);
    cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 4, kDial);
    const Use* u = first_use(a.id);
    for (const Scale& sc : kScales) {
        if (sc.face != a.id || !u) continue;
        const auto* n = reinterpret_cast<const Needle*>(find_element(u->gauge, sc.needle));
        if (!n) continue;
        // A mark for each calibration point itself, not for even steps, so the face is exact where
        // the needle's table is. The first and last are drawn thicker, as the ends of the travel.
        for (std::uint32_t i = 0; i < n->points; ++i) {
            const double ang = rad(needle_dir(n, n->table[i].value));
            cv.line(n->header.x + 33 * std::cos(ang), n->header.y + 33 * std::sin(ang), n->header.x + 40 * std::cos(ang),
                    n->header.y + 40 * std::sin(ang), i == 0 || i + 1 == n->points ? 2 : 1, kMark);
        }
        const double a0 = rad(needle_dir(n, sc.from)), a1 = rad(needle_dir(n, sc.to));
        cv.text("UP", n->header.x + 46 * std::cos(a0) + 4, n->header.y + 46 * std::sin(a0), 7, kMark);
        cv.text("FULL", n->header.x + 48 * std::cos(a1), n->header.y + 48 * std::sin(a1) + 3, 7, kMark);
    }
    if (u)
        for (const ElementHeader* e = u->element; e; e = e->children ? e->children[0] : nullptr)
            if (e->kind == kIcon && e->bitmap == 3370) cv.fill_rect(e->x - 2, e->y - 2, 22, 22, kCaseLight);
    cv.text("FLAPS", a.w / 2.0, 72, 7, kMark);
    cv.text("GEAR", a.w / 2.0, 118, 7, kMark);
}

void gear_window(Canvas& cv, const Art& a) {
    const std::string t = a.text;
    cv.fill_rect(0, 0, a.w, a.h, {0.04, 0.04, 0.04});
    if (t == "stripes") {
        // Each stripe is 3 wide and slants 18 to the right on its way down 18 rows. Starting at
        // -18 is what fills the lower left corner: that stripe reaches x 0 to 3 at the bottom.
        // Parts outside the bitmap are clipped by the surface.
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

void placard(Canvas& cv, const Art& a) {
    cv.rgb({0.36, 0.36, 0.36});
    cv.round_rect(0.5, 0.5, a.w - 1, a.h - 1, 3);
    cairo_fill(cv.c);
    cv.screw(5, a.h / 2.0, 2.5);
    cv.screw(a.w - 5, a.h / 2.0, 2.5);
}

void clock_bezel(Canvas& cv, const Art& a) {
    bezel(cv, a);
    // The two knobs are centred where face() draws its larger discs for bitmap 3210, 26 pixels in
    // from the lower corners.
    cv.disc(26, a.h - 26, 11, {0.6, 0.6, 0.62});
    cv.text("ST", 26, a.h - 26, 8, {0.1, 0.1, 0.1});
    cv.disc(a.w - 26, a.h - 26, 11, {0.3, 0.3, 0.31});
    cv.ring(a.w - 26, a.h - 26, 9, 1.5, {0.5, 0.5, 0.52});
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
    // With the pivot at 59 and a scale of -28 the plate runs from 59 to 31, and the opening from
    // max(6, 31 - 20 - 4) = 7 to 59 + 20 + 4 = 83, if the face is wide enough. The limits at 6
    // pixels from the sides keep the rim whole.
    const double ox0 = std::max(6.0, std::min(x0, x1) - kPlateHalfW - m);
    const double ox1 = std::min(a.w - 6.0, std::max(x0, x1) + kPlateHalfW + m);
    const double oy0 = 22, oy1 = std::min(a.h - 2.0, std::max(y0, y1) + kPlateHalfH + 2);
    // The opening is erased from the plate already drawn, so it must come after the fill and the
    // border. OVER is set again before the marks, which would otherwise be erased too.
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
    // Uses the same half sizes from which cowl_face() works out its opening. A larger plate
    // therefore enlarges the opening with it, up to the limits at the face's edges.
    cv.rgb({0.55, 0.55, 0.57});
    cv.round_rect(cx - kPlateHalfW, cy - kPlateHalfH, 2 * kPlateHalfW, 2 * kPlateHalfH, 3);
    cairo_fill(cv.c);
    for (int k = -12; k <= 12; k += 6)
        cv.line(cx + k, cy - kPlateHalfH + 2, cx + k, cy + kPlateHalfH - 2, 1, {0.35, 0.35, 0.36});
}

void base(Canvas& cv, const Art& a) { cv.disc(a.w / 2.0, a.h / 2.0, a.w / 2.0 - 0.5, {0.02, 0.02, 0.02}); }

}  // namespace

namespace {

// ---- Dispatch, pixels, BMP ----------------------------------------------------------

bool draw(Canvas& cv, const Art& a, std::string& error) {
    const std::string r = a.recipe;
    static const std::map<std::string, std::function<void(Canvas&, const Art&)>> table = {
        {"face", face},
        {"bezel", bezel},
        {"bezel24", bezel},
        {"needle", [](Canvas& c, const Art& x) { pointer(c, x, kMark, std::string(x.text) == "thin"); }},
        {"hand", [](Canvas& c, const Art& x) { pointer(c, x, kLume, std::string(x.text) == "seconds"); }},
        {"knob_round", [](Canvas& c, const Art& x) { knob(c, x, "knob_round"); }},
        {"knob_bar", [](Canvas& c, const Art& x) { knob(c, x, "knob_bar"); }},
        {"knob_ptr", [](Canvas& c, const Art& x) { knob(c, x, "knob_ptr"); }},
        {"knob_text", [](Canvas& c, const Art& x) { knob(c, x, "knob_text"); }},
        {"knob_big", [](Canvas& c, const Art& x) { knob(c, x, "knob_big"); }},
        {"lamp", lamp},
        {"drum", drum},
        {"digit", digit},
        {"window", clear_all},
        {"clear", clear_all},
        {"selector", selector},
        {"radio", radio},
        {"toggle", toggle},
        {"lever", lever},
        {"lever_base", lever_base},
        {"toggle_lever", toggle_lever},
        {"switch_base", switch_base},
        {"switch3", switch3},
        {"rocker", rocker},
        {"magneto_base", [](Canvas& c, const Art& x) { magneto(c, x, true); }},
        {"magneto", [](Canvas& c, const Art& x) { magneto(c, x, false); }},
        {"button_base", [](Canvas& c, const Art& x) { button(c, x, "base"); }},
        {"button", [](Canvas& c, const Art& x) { button(c, x, x.text); }},
        {"fuel_base", [](Canvas& c, const Art& x) { fuel(c, x, true); }},
        {"fuel_handle", [](Canvas& c, const Art& x) { fuel(c, x, false); }},
        {"trim_wheel", trim_wheel},
        {"handle", handle},
        {"quadrant", quadrant},
        {"flap_base", flap_base},
        {"gyro_face", gyro_face},
        {"gyro_tape", gyro_tape},
        {"gyro_window", gyro_window},
        {"pressure_card", pressure_card},
        {"pressure_window", pressure_window},
        {"attitude_face", attitude_face},
        {"horizon", horizon},
        {"attitude_window", attitude_window},
        {"bank_pointer", bank_pointer},
        {"bank_marks", bank_marks},
        {"aircraft", aircraft},
        {"attitude_bezel", attitude_bezel},
        {"turn_face", turn_face},
        {"ball", ball},
        {"turn_glass", turn_glass},
        {"card", card},
        {"vor_dial", [](Canvas& c, const Art& x) { inner_dial(c, x, true); }},
        {"adf_dial", [](Canvas& c, const Art& x) { inner_dial(c, x, false); }},
        {"vor_case", vor_case},
        {"adf_case", adf_case},
        {"flag", flag},
        {"bar", bar},
        {"arrow", arrow},
        {"flap_gear_face", flap_gear_face},
        {"gear_window", gear_window},
        {"off_flag", off_flag},
        {"placard", placard},
        {"clock_bezel", clock_bezel},
        {"cowl_face", cowl_face},
        {"cowl_flap", cowl_flap},
        {"base", base},
    };
    auto it = table.find(r);
    if (it == table.end()) {
        error = "bitmap " + std::to_string(a.id) + ": no recipe '" + r + "'";
        return false;
    }
    it->second(cv, a);
    // Finishes pending drawing so that flatten() may read the pixel memory directly.
    cairo_surface_flush(cv.s);
    // A Cairo context keeps its first error and ignores later drawing, so one test at the end
    // covers the whole recipe, a failed surface included. On failure the comma expression sets the
    // message and yields false.
    return cairo_status(cv.c) == CAIRO_STATUS_SUCCESS || (error = "bitmap " + std::to_string(a.id) + ": cairo failed", false);
}

struct Pixels {
    int w, h;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, row 0 at the top
};

// Hard edges: alpha below one half is the key (pure black); drawn pixels
// that come out pure black become (1,1,1).
Pixels flatten(Canvas& cv) {
    Pixels p{cv.w, cv.h, {}};
    const unsigned char* d = cairo_image_surface_get_data(cv.s);
    const int stride = cairo_image_surface_get_stride(cv.s);
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            std::uint32_t v;
            // Rows are found through the stride, which may exceed the width times four. memcpy
            // reads the word without depending on the buffer's type or alignment.
            std::memcpy(&v, d + y * stride + x * 4, 4);
            const std::uint32_t al = v >> 24;
            std::uint32_t out = 0;
            if (al >= 128) {
                // Rounded division that undoes the alpha: a stored 64 at alpha 128 gives (64 * 255
                // + 64) / 128 = 128. The limit of 255 guards against a result just over the byte.
                auto un = [&](int sh) { return std::min<std::uint32_t>(255, (((v >> sh) & 0xFF) * 255 + al / 2) / al); };
                out = (un(16) << 16) | (un(8) << 8) | un(0);
                if (out == 0) out = 0x010101;
            }
            p.rgb.push_back(out);
        }
    return p;
}

// Least significant byte first, as BMP requires, whatever the machine's own order: 0x1234 is
// written as 34 12.
void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A bottom-up BMP: file header, BITMAPINFOHEADER (40 bytes), palette of an
// 8-bit image (pure black its own entry, 0), rows padded to 4 bytes.
std::vector<unsigned char> bmp(const Pixels& p, bool force24) {
    std::vector<std::uint32_t> palette;
    std::map<std::uint32_t, int> index;
    if (!force24) {
        // The 255 most used colours besides pure black; every other colour
        // goes to its nearest entry when none is off by more than
        // kMaxPaletteError in a channel (anti-aliased edges), else the
        // bitmap stays 24-bit. Pure black is entry 0 and only black maps
        // to it.
        constexpr int kMaxPaletteError = 12;
        std::map<std::uint32_t, long> count;
        for (std::uint32_t c : p.rgb) ++count[c];
        std::vector<std::pair<long, std::uint32_t>> by_use;
        for (const auto& [c, n] : count)
            if (c != 0) by_use.push_back({-n, c});
        std::sort(by_use.begin(), by_use.end());
        palette.push_back(0);
        index[0] = 0;
        for (const auto& [n, c] : by_use) {
            if (palette.size() == 256) break;
            index[c] = static_cast<int>(palette.size());
            palette.push_back(c);
        }
        auto ch = [](std::uint32_t c, int sh) { return static_cast<int>((c >> sh) & 0xFF); };
        // There is something to do here only when the palette is full, as each colour is indexed
        // already otherwise. The search for the nearest entry starts at 1, so that no drawn colour
        // is turned into the transparent key.
        for (const auto& [n, c] : by_use) {
            if (index.count(c)) continue;
            int best = 1, best_d = 1 << 30, best_max = 0;
            for (std::size_t i = 1; i < palette.size(); ++i) {
                int d = 0, mx = 0;
                for (int sh : {0, 8, 16}) {
                    const int e = std::abs(ch(c, sh) - ch(palette[i], sh));
                    d += e * e;
                    mx = std::max(mx, e);
                }
                // The nearest entry is the one with the smallest sum of squares, but it is judged
                // by its largest single channel. A difference of (10, 0, 13) adds up to 269 and
                // fails on the 13, which sends the whole bitmap to 24 bits.
                if (d < best_d) {
                    best_d = d;
                    best = static_cast<int>(i);
                    best_max = mx;
                }
            }
            if (best_max > kMaxPaletteError) {
                palette.clear();
                break;
            }
            index[c] = best;
        }
    }
    const bool eight = !palette.empty();
    const int bpp = eight ? 8 : 24;
    // Bytes in a row, rounded up to a multiple of 4. Ten pixels take 30 bytes at 24 bits, stored
    // as 32, and 10 bytes at 8 bits, stored as 12.
    const std::uint32_t row = ((p.w * bpp + 31) / 32) * 4;
    const std::uint32_t pal_bytes = eight ? 4 * 256 : 0;
    // Where the pixels start: 54 for a 24-bit file, and 54 + 1024 = 1078 with the palette, which
    // is written with all 256 entries even if fewer are used.
    const std::uint32_t offset = 14 + 40 + pal_bytes;
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + row * p.h);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, p.w);
    put32(b, p.h);
    put16(b, 1);
    put16(b, bpp);
    put32(b, 0);  // BI_RGB
    put32(b, row * p.h);
    // Resolution in pixels per metre, across and down; 2835 is about 72 per inch.
    put32(b, 2835);
    put32(b, 2835);
    put32(b, eight ? 256 : 0);
    put32(b, 0);
    if (eight)
        for (int i = 0; i < 256; ++i) put32(b, i < static_cast<int>(palette.size()) ? palette[i] : 0);
    // A positive height means the bottom row is stored first, so the rows are written in reverse.
    for (int y = p.h - 1; y >= 0; --y) {
        const std::size_t start = b.size();
        for (int x = 0; x < p.w; ++x) {
            const std::uint32_t c = p.rgb[static_cast<std::size_t>(y) * p.w + x];
            if (eight) {
                // Each colour of the picture has an index by now, its own or that of its nearest
                // entry, so this lookup adds nothing to the map.
                b.push_back(static_cast<unsigned char>(index[c]));
            } else {
                // 24-bit pixels are stored blue, green, red.
                b.push_back(c & 0xFF);
                b.push_back((c >> 8) & 0xFF);
                b.push_back((c >> 16) & 0xFF);
            }
        }
        while (b.size() - start < row) b.push_back(0);
    }
    return b;
}

// What the written bytes say: width, height, bits per pixel.
bool check_bmp(const std::vector<unsigned char>& b, const Art& a, int want_bpp, std::string& error) {
    auto u32 = [&](std::size_t o) { return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t(b[o + 3]) << 24); };
    const std::string who = "bitmap " + std::to_string(a.id) + ": ";
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(14) != 40) return error = who + "not a BMP", false;
    const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22)), bpp = b[28] | (b[29] << 8);
    if (w != a.w || h != a.h)
        return error = who + "written " + std::to_string(w) + "x" + std::to_string(h) + ", wanted " +
                       std::to_string(a.w) + "x" + std::to_string(a.h),
               false;
    if (bpp != 8 && bpp != 24) return error = who + "bit depth " + std::to_string(bpp), false;
    if (want_bpp && bpp != want_bpp) return error = who + "must be " + std::to_string(want_bpp) + " bits", false;
    if (u32(2) != b.size()) return error = who + "file size field wrong", false;
    return true;
}

// The BITMAP lines of the script: id -> file name.
bool read_script(const std::string& path, std::map<int, std::string>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read " + path, false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        int id;
        std::string type, file;
        if (!(f >> id >> type >> file) || type != "BITMAP") continue;
        if (file.size() < 3 || file.front() != '"' || file.back() != '"') continue;
        out[id] = file.substr(1, file.size() - 2);
    }
    return true;
}

}  // namespace

// Loads the records, checks that catalogue, table and script agree, draws everything to temporary
// files and renames them at the end. Returns 0 on success, 1 on a failure and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_artwork RECORDS_LIBRARY SCRIPT OUTDIR\n");
        return 2;
    }
    const std::string outdir = argv[3];
    std::string error;
    auto module = bench::Module::load(argv[1], error);
    if (!module) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    collect(*module);
    std::map<int, std::string> script;
    if (!read_script(argv[2], script, error)) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    std::map<int, const Art*> art;
    for (const Art& a : kArt) art[a.id] = &a;

    // Every bitmap the catalogue names is in the table and in the script;
    // every table row is named by the catalogue.
    for (const auto& [id, uses] : g_uses) {
        if (!art.count(id)) error = "bitmap " + std::to_string(id) + " is named by " +
                                    (uses[0].gauge ? uses[0].gauge->name : "the toggles") + " but not drawn";
        else if (!script.count(id))
            error = "bitmap " + std::to_string(id) + " has no BITMAP line in " + argv[2];
        if (!error.empty()) break;
    }
    for (const Art& a : kArt)
        if (error.empty() && !g_uses.count(a.id)) error = "bitmap " + std::to_string(a.id) + " is named by no gauge";
    for (const auto& [id, file] : script)
        if (error.empty() && !art.count(id)) error = "bitmap " + std::to_string(id) + " in the script is not drawn";

    // Temporary files made so far, so that a failure part way can remove them.
    std::vector<std::string> written;
    auto cleanup = [&] {
        for (const std::string& f : written) std::remove(f.c_str());
    };
    std::vector<std::pair<std::string, std::string>> renames;
    for (const Art& a : kArt) {
        if (!error.empty()) break;
        Canvas cv(a.w, a.h);
        if (!draw(cv, a, error)) break;
        const bool force24 = a.id == 1270;
        const std::vector<unsigned char> bytes = bmp(flatten(cv), force24);
        if (!check_bmp(bytes, a, force24 ? 24 : 0, error)) break;
        const std::string path = outdir + "/" + script[a.id];
        const std::string tmp = path + ".tmp";
        std::error_code ec;
        // An error here is not reported at once; if the directory is missing, opening the file
        // fails and the check after the write names the bitmap.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(tmp, std::ios::binary);
        // Noted before the data is written, so that a file cut short by a failed write is removed
        // as well.
        written.push_back(tmp);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) error = "bitmap " + std::to_string(a.id) + ": cannot write " + tmp;
        renames.push_back({tmp, path});
    }
    if (!error.empty()) {
        cleanup();
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    // Renaming waits until every bitmap has been drawn, checked and written, so a bad recipe or a
    // failed write leaves the output names untouched.
    for (const auto& [tmp, path] : renames)
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            // Files already renamed no longer exist under their temporary names, so cleanup()
            // cannot reach them; the loop over the final names takes care of those.
            cleanup();
            for (const auto& [t2, p2] : renames) std::remove(p2.c_str());
            std::fprintf(stderr, "make_artwork: cannot rename %s\n", tmp.c_str());
            return 1;
        }
    return 0;
}
