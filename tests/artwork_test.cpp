// The module's bitmaps as the library carries them (through FindResourceA
// under Wine, the platform layer natively): every id the catalogue names is
// there at its size, and the dial marks stand where the renderer points the
// needles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "bench/panel/panel_cfg.h"
#include "bench/render/render.h"
#include "bench/sim/sim_model.h"
#include "resources/artwork_table.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using b7art::kArt;
using b7art::kScales;

// The pointer is to the info header itself, with no file header before it, so bytes 14 and 15 are
// its bit count, low byte first: 24 and 0 give 24. The caller must have at least 16 readable
// bytes.
std::uint16_t bits_per_pixel(const std::uint8_t* dib) { return dib[14] | (dib[15] << 8); }

// The ids the catalogue names: element bitmaps, icon frames, the companions
// of moving images and sprites, the toggle pictures the "b" setting picks.
std::set<int> named_ids(bench::Module& m) {
    std::set<int> ids;
    // Each gauge is a chain here: the walk starts at elements[0] and goes from a node to
    // children[0] until that is null, so a second child is not visited. A gauge with no elements
    // starts at null and adds nothing. The other tests that go through the records use the same
    // walk.
    for (const b7::GaugeHeader* g : m.gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind == b7::kString) continue;
            ids.insert(e->bitmap);
            if (e->kind == b7::kIcon) {
                const auto* icon = reinterpret_cast<const b7::Icon*>(e);
                // Frames have consecutive ids and the first is already in the set, so counting
                // starts at 1. An icon at 500 with 3 frames adds 501 and 502; with 0 or 1 frames
                // it adds none.
                for (std::uint32_t f = 1; f < icon->frames; ++f)
                    ids.insert(e->bitmap + static_cast<int>(f));
            }
            // The companion has the next id: tape 220 brings in its window 221. The drum and gyro
            // tests count on the same step of one.
            if (e->kind == b7::kMovingImage || e->kind == b7::kSprite) ids.insert(e->bitmap + 1);
        }
    // These 13 ids, 70 to 190 in tens, go in by number, whatever the records hold. Without them a
    // toggle picture that no element names would fail the table test as a row nobody names.
    for (int b = 70; b <= 190; b += 10) ids.insert(b);
    return ids;
}

// The fixture supplies the `bench` member and place(). Inside a TEST_F body `bench.` is that
// member while `bench::` is still the namespace, because a name before `::` is looked up only
// among namespaces and types.
class ArtworkTest : public b7test::BenchTest {};

TEST_F(ArtworkTest, EveryNamedBitmapIsInTheLibraryAtItsSize) {
    std::map<int, const b7art::Art*> table;
    for (const b7art::Art& a : kArt) table[a.id] = &a;
    for (int id : named_ids(bench.module())) {
        // This has to come before the subscript below, since operator[] on a missing id would
        // insert a null pointer that is then dereferenced. An ASSERT leaves the whole test, so the
        // first id without a row also ends the check of the later ones.
        ASSERT_TRUE(table.count(id))
            << "bitmap " << id << " is named by the catalogue but has no size";
        const b7art::Art& a = *table[id];
        std::size_t size = 0;
        // `size` is filled in by this call and handed to decode_dib, so the lookup must come first
        // and must have succeeded.
        const std::uint8_t* dib = bench::module_bitmap(bench.module(), id, size);
        ASSERT_NE(dib, nullptr) << "bitmap " << id << " is not in the library";
        bench::Image img;
        std::string error;
        ASSERT_TRUE(bench::decode_dib(dib, size, img, error)) << "bitmap " << id << ": " << error;
        EXPECT_EQ(img.w, a.w) << "bitmap " << id << " width";
        EXPECT_EQ(img.h, a.h) << "bitmap " << id << " height";
        const int bpp = bits_per_pixel(dib);
        // 1270 is held to exactly 24 bits, while the rest may be 8 or 24. Storing it with a
        // palette therefore fails here even if it decodes to the right size.
        if (id == 1270)
            EXPECT_EQ(bpp, 24) << "bitmap 1270 bits per pixel";
        else
            EXPECT_TRUE(bpp == 8 || bpp == 24)
                << "bitmap " << id << ": " << bpp << " bits per pixel";
    }
}

// The resource script's bitmap lines are made from the art table, so the
// table is the list: each of its rows is a bitmap the records name, and the
// library carries it.
TEST_F(ArtworkTest, EveryTableRowIsNamedByTheRecordsAndInTheLibrary) {
    const std::set<int> named = named_ids(bench.module());
    std::set<int> rows;
    for (const b7art::Art& a : kArt) {
        // insert() reports false in `second` when the id was there before, so a repeated row is
        // found as the set is being built.
        EXPECT_TRUE(rows.insert(a.id).second)
            << "bitmap " << a.id << " has two rows in the art table";
        EXPECT_TRUE(named.count(a.id))
            << "bitmap " << a.id << " is in the art table but no record names it";
        std::size_t size = 0;
        EXPECT_NE(bench::module_bitmap(bench.module(), a.id, size), nullptr)
            << "bitmap " << a.id << " of the art table is not in the library";
    }
}

TEST_F(ArtworkTest, CompanionsAreBlackWhereTheElementShowsThrough) {
    // A drum's window is one solid black cell; the gyro tape's window is
    // black at its middle, where the lubber line is not.
    bench::BitmapStore store(&bench.module());
    for (int id : {321, 421, 431, 451, 1011, 1101, 1111}) {
        const bench::Image* img = store.get(id);
        ASSERT_NE(img, nullptr) << "bitmap " << id;
        int lit = 0;
        // The OR is zero only when all three channels are zero, so even (0, 0, 1) counts as lit.
        // Near-black is not enough, because the key test used in this file is exact as well.
        for (const bench::Rgba& p : img->px) lit += (p.r | p.g | p.b) != 0;
        EXPECT_EQ(lit, 0) << "drum window " << id << " has " << lit
                          << " pixels that are not pure black";
    }
    const bench::Image* tape = store.get(221);
    ASSERT_NE(tape, nullptr);
    // A quarter of the width keeps the sample away from the middle column, where the line is
    // drawn; in a window 80 wide it reads x = 20.
    const bench::Rgba c = tape->at(tape->w / 4, tape->h / 2);
    EXPECT_EQ(c.r | c.g | c.b, 0) << "the gyro window is not open left of its lubber line";
}

// The weights add up to 1, so the result stays on the 0 to 255 scale of the channels. The limits
// 60, 150 and 170 used with it are on that scale.
double luminance(const bench::Rgba& p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

// The brightest pixel near the ray from `o` at `deg`, between radii r0 and r1.
// With `under`, only pixels where `under` is dark count (a needle over the
// dial, not a mark or a number of the face).
double brightest_on_ray(const bench::Image& img, bench::geom::Point o, double deg, double r0,
                        double r1, const bench::Image* under = nullptr) {
    const double a = deg * 3.14159265358979323846 / 180;
    double best = 0;
    // Half-pixel steps are finer than the grid, so rounding does not jump over a pixel on the ray;
    // reading one twice does no harm to a maximum. Angles start at +x and, with y growing
    // downwards, turn clockwise.
    for (double r = r0; r <= r1; r += 0.5) {
        const int x = static_cast<int>(std::lround(o.x + r * std::cos(a)));
        const int y = static_cast<int>(std::lround(o.y + r * std::sin(a)));
        if (!img.inside(x, y)) continue;
        if (under && (!under->inside(x, y) || luminance(under->at(x, y)) > 60)) continue;
        best = std::max(best, luminance(img.at(x, y)));
    }
    // If no pixel counted, because all were outside the image or masked by a bright face, the
    // result is 0 and the caller's lower limit fails instead of passing unnoticed.
    return best;
}

TEST_F(ArtworkTest, DialMarksStandWhereTheNeedlesPointForTheirValues) {
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    int checked = 0;
    for (const b7art::Scale& sc : kScales) {
        const b7::GaugeHeader* gauge = nullptr;
        for (const b7::GaugeHeader* g : bench.module().gauges())
            if (g->elements && g->elements[0]->bitmap == sc.face) gauge = g;
        ASSERT_NE(gauge, nullptr) << "no gauge has face " << sc.face;
        bench::Placement* p = place(gauge->name);
        ASSERT_NE(p, nullptr);
        const b7::Needle* n = nullptr;
        for (b7::ElementHeader* e : p->elements())
            if (e->kind == b7::kNeedle && e->bitmap == sc.needle)
                n = reinterpret_cast<const b7::Needle*>(e);
        ASSERT_NE(n, nullptr) << gauge->name << ": no needle " << sc.needle;
        const bench::Image* face = store.get(sc.face);
        ASSERT_NE(face, nullptr) << "face " << sc.face;
        std::vector<bench::geom::CalPoint> table;
        for (std::uint32_t i = 0; i < n->points; ++i)
            table.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
        const bench::geom::Point pos{double(n->header.x), double(n->header.y)};
        // The needle's tip as drawn: the bitmap's far end, or the shorter
        // length its table text gives after the style ("thin|9").
        double tip = 0;
        for (const b7art::Art& a : kArt)
            if (a.id == sc.needle) {
                tip = a.w - n->header.pivot_x;
                const std::string t = a.text;
                if (const std::size_t bar = t.find('|'); bar != std::string::npos)
                    if (const double len = std::atof(t.c_str() + bar + 1); len > 0)
                        tip = std::min(tip, len);
            }
        for (const bench::geom::CalPoint& c : table) {
            // Calibration values on the scale's grid of marks.
            const double d = (c.value - sc.offset) / sc.divisor, step = sc.minor / sc.divisor;
            if (c.value < sc.from - 1e-6 || c.value > sc.to + 1e-6) continue;
            if (std::fabs(d / step - std::round(d / step)) > 1e-4) continue;
            const double angle =
                bench::geom::needle_angle(table.data(), table.size(), pos, c.value);
            EXPECT_GT(brightest_on_ray(*face, pos, angle, tip - 6, tip + 8), 170)
                << gauge->name << ": face " << sc.face << " has no mark where needle " << sc.needle
                << " points for " << c.value << " (" << angle << " degrees)";
            ++checked;
            // The needle drawn at that value lies along the same ray.
            if (n->update || n->source.token == 0) continue;
            bench.sim.set(n->source.token, c.value);
            bench.frame(p);
            const bench::Image drawn = renderer.draw_gauge(*p);
            EXPECT_GT(brightest_on_ray(drawn, pos, angle, tip * 0.45, tip * 0.6, face), 150)
                << gauge->name << ": needle " << sc.needle << " at " << c.value
                << " is not drawn along " << angle << " degrees";
        }
        bench.remove(p);
    }
    EXPECT_GT(checked, 40) << "calibration points checked";
}

}  // namespace

namespace {

// The cell a drum strip shows for a reading: the strip shifted by the
// renderer's rule against its window, compared pixel for pixel with the
// single-digit pictures (360 is a 0, 361 and 440 a 1).
TEST_F(ArtworkTest, DrumsShowTheDigitTheirLimitsPutInTheWindow) {
    bench::BitmapStore store(&bench.module());
    const bench::Image* zero = store.get(360);
    const bench::Image* one = store.get(440);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    int checked = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            // 220 is the gyro's tape, which runs sideways and carries headings, so the vertical
            // digit comparison does not fit it. 450 is left out by number too, though its window
            // 451 is still checked for black above.
            if (e->kind != b7::kMovingImage || e->bitmap == 220 || e->bitmap == 450) continue;
            const auto* m = reinterpret_cast<const b7::MovingImage*>(e);
            const bench::Image* strip = store.get(e->bitmap);
            const bench::Image* window = store.get(e->bitmap + 1);
            ASSERT_NE(strip, nullptr) << "strip " << e->bitmap;
            ASSERT_NE(window, nullptr) << "window " << e->bitmap + 1;
            for (int digit : {0, 1}) {
                // The shift moves the strip relative to its window, so its negative is the strip
                // row that lands on the window's top row. A shift of -16.4 gives top = 16, and
                // window row 3 then shows strip row 19.
                const double shift =
                    bench::geom::strip_shift(digit, m->y_min, m->y_max, strip->h, window->h);
                const int top = static_cast<int>(std::lround(-shift));
                const bench::Image& want = digit ? *one : *zero;
                int differ = 0;
                for (int y = 0; y < window->h; ++y)
                    for (int x = 0; x < window->w; ++x) {
                        const bench::Rgba a = strip->at(x, top + y), b = want.at(x, y);
                        // The channel differences are added before the limit is applied: 16 off in
                        // each channel makes 48 and is accepted, 17 off makes 51 and counts. This
                        // lets small shading differences through but not a different digit.
                        differ +=
                            std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48;
                    }
                EXPECT_LE(differ, 4) << g->name << ": strip " << e->bitmap << " at " << digit
                                     << " shows " << differ << " pixels unlike the digit " << digit;
                ++checked;
            }
        }
    // Each strip adds two readings, one per digit, so 20 means at least ten strips went through
    // the comparison.
    EXPECT_GE(checked, 20) << "drum readings checked";
}

}  // namespace

namespace {

// ---- The layout make_artwork wrote beside the bitmaps -----------------------
// Every legend and number as its ink box, every scale mark and screw, each
// as four corners in the bitmap's pixels.
struct Quad {
    // The corners must follow one another round the outline. overlap() takes 0-1, 1-2, 2-3 and 3-0
    // as edges, and nearest_text() takes 0 and 2 as opposite corners; any other order would break
    // both without an error.
    int id;
    bool text;
    std::string what;
    double x[4], y[4];
};

std::vector<Quad> read_layout() {
    std::vector<Quad> out;
    // A file that cannot be opened gives no lines and so an empty list, not an error. Callers need
    // a minimum count of their own to tell that from a clean layout.
    std::ifstream in(b7test::build_dir() + "/resources/layout.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        Quad q{};
        std::string kind;
        // A line holds the id, the kind, eight coordinates as x y pairs, and then the label. Any
        // kind other than "text" is treated as a mark.
        f >> q.id >> kind;
        q.text = kind == "text";
        for (int i = 0; i < 4; ++i) f >> q.x[i] >> q.y[i];
        // The label is the rest of the line, so it may contain spaces. If a number before it did
        // not parse, the stream is already failed and nothing is read here, which leaves `what`
        // empty and makes the next line drop the entry.
        std::getline(f >> std::ws, q.what);
        if (f.fail() && q.what.empty()) continue;
        out.push_back(q);
    }
    return out;
}

// Whether two convex quads overlap by more than `slack` pixels (separating
// axes: the edges' normals of both).
bool overlap(const Quad& a, const Quad& b, double slack) {
    for (const Quad* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            // The edge turned by 90 degrees: from (0, 0) to (10, 0) it gives (0, -10). Dividing by
            // the length when projecting puts the results in pixels, which is what lets `slack` be
            // given in pixels.
            const double nx = q->y[(i + 1) % 4] - q->y[i], ny = q->x[i] - q->x[(i + 1) % 4];
            const double len = std::hypot(nx, ny);
            // Two equal corners have no direction, and going on would divide by zero. The other
            // edges still supply their axes.
            if (len < 1e-9) continue;
            double a0 = 1e18, a1 = -1e18, b0 = 1e18, b1 = -1e18;
            for (int k = 0; k < 4; ++k) {
                const double pa = (a.x[k] * nx + a.y[k] * ny) / len,
                             pb = (b.x[k] * nx + b.y[k] * ny) / len;
                a0 = std::min(a0, pa), a1 = std::max(a1, pa), b0 = std::min(b0, pb),
                b1 = std::max(b1, pb);
            }
            // One axis with a gap proves the quads apart. With slack 0.5, spans 0 to 10 and 9.7 to
            // 20 count as apart, since 9.5 <= 9.7; if the second began at 9 they would still
            // overlap on this axis and the next would be tried.
            if (a1 - slack <= b0 || b1 - slack <= a0) return false;
        }
    return true;
}

// Every legend and number reads at the bitmap's own size: its ink at least
// 5 pixels tall across its baseline (turned ones included).
TEST(ArtworkLayout, LegendsAndNumbersAreAtLeastFivePixelsTall) {
    int checked = 0;
    for (const Quad& q : read_layout()) {
        if (!q.text) continue;
        const double tall = std::hypot(q.x[3] - q.x[0], q.y[3] - q.y[0]);
        EXPECT_GE(tall, 4.95) << "bitmap " << q.id << ": \"" << q.what << "\" is " << tall
                              << " pixels tall";
        ++checked;
    }
    EXPECT_GT(checked, 300) << "legends and numbers checked";
}

TEST(ArtworkLayout, LegendsStayInsideTheirBitmapAndClearOfEachOtherAndOfTheMarks) {
    const std::vector<Quad> layout = read_layout();
    // Guards against a missing or short layout file, with which the loops below would find nothing
    // to complain about.
    ASSERT_GT(layout.size(), 500u)
        << "layout.txt beside the bitmaps has " << layout.size() << " boxes";
    std::map<int, const b7art::Art*> art;
    for (const b7art::Art& a : kArt) art[a.id] = &a;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Quad& q = layout[i];
        ASSERT_TRUE(art.count(q.id)) << "layout names bitmap " << q.id;
        if (!q.text) continue;
        const b7art::Art& a = *art[q.id];
        // Half a pixel of overhang is allowed on each side, so in a bitmap 100 wide a corner may
        // lie at -0.5 or at 100.5.
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(q.x[k] >= -0.5 && q.x[k] <= a.w + 0.5 && q.y[k] >= -0.5 &&
                        q.y[k] <= a.h + 0.5)
                << "bitmap " << q.id << ": \"" << q.what << "\" reaches out of its " << a.w << "x"
                << a.h << " bitmap at (" << q.x[k] << ", " << q.y[k] << ")";
        for (std::size_t j = 0; j < layout.size(); ++j) {
            const Quad& o = layout[j];
            // Two texts are compared once, when the later one is `o`. A mark is compared wherever
            // it stands in the list, because the outer loop skips marks and the pair would
            // otherwise be missed. Marks are not compared with each other.
            if (j == i || o.id != q.id || (o.text && j < i)) continue;
            EXPECT_FALSE(overlap(q, o, 0.5))
                << "bitmap " << q.id << ": \"" << q.what << "\" overlaps "
                << (o.text ? "\"" + o.what + "\"" : "a " + o.what);
        }
    }
}

}  // namespace

namespace {

// ---- What the mended defects look like ----------------------------------------

const std::set<std::string> kRoundRecipes = {
    "face",           "bezel",          "bezel24",   "turn_face", "turn_glass", "attitude_face",
    "attitude_bezel", "flap_gear_face", "gyro_face", "vor_case",  "adf_case",   "clock_bezel"};

// Gives null when no row has the id, so the caller has to test the result before using it.
const b7art::Art* art_row(int id) {
    for (const b7art::Art& a : kArt)
        if (a.id == id) return &a;
    return nullptr;
}

bool is_key(const bench::Rgba& p) { return (p.r | p.g | p.b) == 0; }

// Field i of a table text split at '|', or empty.
std::string field(const std::string& s, std::size_t i) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < i; ++k) {
        start = s.find('|', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    // In the last field find() returns npos and the count becomes huge, which substr cuts to the
    // end of the string. From "RPM|X100", field 0 is "RPM", field 1 starts at 4 and is "X100", and
    // field 2 is empty.
    return s.substr(start, s.find('|', start) - start);
}

// A round instrument on a panel: its bitmaps are the key in the corners
// outside the bezel wherever the element keys black, and the bezel's ring
// is whole (no mark or notch breaks it).
TEST_F(ArtworkTest, RoundCasesAreTheKeyOutsideAWholeBezel) {
    bench::BitmapStore store(&bench.module());
    int checked = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            // Only static images drawn with flag 0x1, the black key, and made by one of the round
            // recipes are tested. The others may fill their corners, and an id without a row has
            // no recipe to look up.
            const b7art::Art* a = art_row(e->bitmap);
            if (e->kind != b7::kStaticImage || !(e->image_flags & 0x1) || !a ||
                !kRoundRecipes.count(a->recipe))
                continue;
            const bench::Image* img = store.get(e->bitmap);
            ASSERT_NE(img, nullptr) << "bitmap " << e->bitmap;
            for (const auto& [x, y] :
                 {std::pair{0, 0}, {img->w - 1, 0}, {0, img->h - 1}, {img->w - 1, img->h - 1}})
                EXPECT_TRUE(is_key(img->at(x, y)))
                    << g->name << ": bitmap " << e->bitmap << " is not the key at its corner (" << x
                    << ", " << y << ")";
            const std::string recipe = a->recipe;
            if (recipe == "bezel" || recipe == "bezel24" || recipe == "turn_glass" ||
                recipe == "clock_bezel") {
                // The circle runs 2.2 pixels inside the shorter side's edge: a bitmap 100 pixels
                // square is sampled at radius 47.8, once per degree. One exactly black pixel on it
                // counts as a gap.
                const double c = img->w / 2.0, r = std::min(img->w, img->h) / 2.0 - 2.2;
                int gaps = 0;
                for (int deg = 0; deg < 360; ++deg) {
                    const int x = static_cast<int>(
                        std::floor(c + r * std::cos(deg * 3.14159265358979 / 180)));
                    const int y = static_cast<int>(
                        std::floor(img->h / 2.0 + r * std::sin(deg * 3.14159265358979 / 180)));
                    gaps += is_key(img->at(x, y));
                }
                EXPECT_EQ(gaps, 0) << g->name << ": the bezel ring of " << e->bitmap
                                   << " is broken at " << gaps << " of 360 degrees";
            }
            ++checked;
        }
    EXPECT_GT(checked, 30) << "round bitmaps checked";
}

// The name and unit of a dial whose needle sweeps a narrow arc (less than
// three quarters of a turn) lie outside that arc, so the needle never
// crosses them.
TEST_F(ArtworkTest, LegendsLieOutsideTheNeedlesPath) {
    const std::vector<Quad> layout = read_layout();
    int checked = 0;
    for (const b7art::Scale& sc : kScales) {
        const b7art::Art* face = art_row(sc.face);
        const b7art::Art* needle = art_row(sc.needle);
        ASSERT_TRUE(face && needle);
        const b7::Needle* n = nullptr;
        for (const b7::GaugeHeader* g : bench.module().gauges())
            if (g->elements && g->elements[0]->bitmap == sc.face)
                for (const b7::ElementHeader* e = g->elements[0]; e;
                     e = e->children ? e->children[0] : nullptr)
                    if (e->kind == b7::kNeedle && e->bitmap == sc.needle)
                        n = reinterpret_cast<const b7::Needle*>(e);
        ASSERT_NE(n, nullptr) << "face " << sc.face << " needle " << sc.needle;
        std::vector<bench::geom::CalPoint> table;
        for (std::uint32_t i = 0; i < n->points; ++i)
            table.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
        const bench::geom::Point pos{double(n->header.x), double(n->header.y)};
        auto dir = [&](double v) {
            return bench::geom::needle_angle(table.data(), table.size(), pos, v);
        };
        // The sweep is added up in 60 small steps because the end angles alone cannot tell a full
        // turn from none. remainder() takes each step the short way, so from 350 to 5 degrees is
        // +15, not -345. This holds while a step stays under half a turn.
        double turned = 0, prev = dir(sc.from);
        for (int k = 1; k <= 60; ++k) {
            const double d = dir(sc.from + (sc.to - sc.from) * k / 60);
            turned += std::remainder(d - prev, 360.0);
            prev = d;
        }
        if (std::fabs(turned) >= 270) continue;
        const std::string name = field(face->text, 0), unit = field(face->text, 1);
        // The needle is treated as a line from the pivot to its tip, and half its thickness is
        // added to the legend's box instead. For a needle picture 6 high, the box grows by 3 on
        // each side. A negative pivot_x does not lengthen the needle.
        const double tip = needle->w - std::max(0, n->header.pivot_x), hw = needle->h / 2.0;
        for (const Quad& q : layout) {
            if (q.id != sc.face || !q.text || (q.what != name && q.what != unit)) continue;
            const double x0 = std::min({q.x[0], q.x[1], q.x[2], q.x[3]}) - hw,
                         x1 = std::max({q.x[0], q.x[1], q.x[2], q.x[3]}) + hw;
            const double y0 = std::min({q.y[0], q.y[1], q.y[2], q.y[3]}) - hw,
                         y1 = std::max({q.y[0], q.y[1], q.y[2], q.y[3]}) + hw;
            // 41 evenly spaced readings, both ends included, are each followed outward pixel by
            // pixel. The first crossing ends the loop, so one legend gives one failure, not a run
            // of them.
            for (int k = 0; k <= 40; ++k) {
                const double v = sc.from + (sc.to - sc.from) * k / 40,
                             a = dir(v) * 3.14159265358979 / 180;
                bool crosses = false;
                for (double r = 0; r <= tip && !crosses; r += 1) {
                    const double x = pos.x + r * std::cos(a), y = pos.y + r * std::sin(a);
                    crosses = x > x0 && x < x1 && y > y0 && y < y1;
                }
                EXPECT_FALSE(crosses) << "face " << sc.face << ": needle " << sc.needle << " at "
                                      << v << " crosses \"" << q.what << "\"";
                if (crosses) break;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 5) << "legends checked";
}

// A switch's ball or a lever's grip, in every frame, stays off the legends
// printed on the plate under it.
TEST_F(ArtworkTest, MovingPartsLeaveThePlatesLegendsClear) {
    const std::vector<Quad> layout = read_layout();
    int checked = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges()) {
        if (!g->elements) continue;
        const int root = g->elements[0]->bitmap;
        for (const b7::ElementHeader* e = g->elements[0]; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind != b7::kIcon) continue;
            const auto* icon = reinterpret_cast<const b7::Icon*>(e);
            // An icon whose frame count is 0 still has its own bitmap, so at least one frame is
            // looked at.
            for (std::uint32_t f = 0; f < std::max<std::uint32_t>(1, icon->frames); ++f)
                for (const Quad& part : layout) {
                    if (part.id != e->bitmap + static_cast<int>(f) || part.text ||
                        (part.what != "ball" && part.what != "handle"))
                        continue;
                    Quad moved = part;
                    // A part's corners are in its frame's pixels and the legends are in the root
                    // bitmap's, so the element's position is added before comparing. A corner at
                    // (5, 8) in an icon placed at (40, 30) becomes (45, 38).
                    for (int i = 0; i < 4; ++i) moved.x[i] += e->x, moved.y[i] += e->y;
                    for (const Quad& legend : layout)
                        if (legend.id == root && legend.text) {
                            EXPECT_FALSE(overlap(moved, legend, 0.5))
                                << g->name << ": the " << part.what << " of frame "
                                << e->bitmap + int(f) << " covers \"" << legend.what << "\"";
                        }
                    ++checked;
                }
        }
    }
    EXPECT_GT(checked, 10) << "balls and grips checked";
}

// When the bitmap is not among the elements the result is the element count, which is no valid
// index; the callers assert against it before indexing.
std::size_t index_of(const bench::Placement& p, int bitmap) {
    for (std::size_t i = 0; i < p.elements().size(); ++i)
        if (p.elements()[i]->bitmap == bitmap) return i;
    return p.elements().size();
}

// The opaque box of bitmap `id` placed at (x, y), as a layout quad.
Quad opaque_box(const bench::Image& img, int id, double x, double y) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i)
            if (!is_key(img.at(i, j)))
                x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i),
                y1 = std::max(y1, j);
    return {id,
            false,
            "part",
            {x + x0, x + x1 + 1, x + x1 + 1, x + x0},
            {y + y0, y + y0, y + y1 + 1, y + y1 + 1}};
}

// A lever's grip at both ends of its travel (the sim set to each end, the
// slider placed where the bench puts it) and every moving image's window
// leave the legends of the bitmap under them clear.
TEST_F(ArtworkTest, SlidersAtBothEndsAndMovingImagesLeaveTheLegendsClear) {
    const std::vector<Quad> layout = read_layout();
    bench::BitmapStore store(&bench.module());
    struct Lever {
        const char* gauge;
        int bitmap, token;
        double low, high;  // the token at the two ends of the travel
    };
    // clang-format off
    const Lever levers[] = {
        {"Flaps_Lever",       3300, 328, 0, 16383},
        {"Throttle_Quadrant", 3340, 558, 0, 1},
        {"Throttle_Quadrant", 3330, 559, 0, 1},
        {"Throttle_Quadrant", 3320, 560, 0, 1},
        {"Attitude",          2120, 612, -100, 100},
    };
    // clang-format on
    auto legends_clear = [&](const std::string& gauge, int root, const Quad& part,
                             const std::string& where) {
        int legends = 0;
        for (const Quad& legend : layout)
            if (legend.id == root && legend.text) {
                ++legends;
                EXPECT_FALSE(overlap(part, legend, 0.5))
                    << gauge << ": bitmap " << part.id << " " << where << " covers \""
                    << legend.what << "\"";
            }
        return legends;
    };
    for (const Lever& l : levers)
        for (const double v : {l.low, l.high}) {
            bench::Placement* p = place(l.gauge);
            ASSERT_NE(p, nullptr) << l.gauge;
            bench.sim.set(l.token, v);
            bench.frame(p);
            const std::size_t i = index_of(*p, l.bitmap);
            ASSERT_LT(i, p->elements().size()) << l.gauge << " " << l.bitmap;
            const auto* s = reinterpret_cast<const b7::Slider*>(p->elements()[i]);
            const bench::Image* img = store.get(l.bitmap);
            ASSERT_NE(img, nullptr);
            const Quad part =
                opaque_box(*img, l.bitmap, s->header.x + p->shown(i).value[0] * s->scale_x,
                           s->header.y + p->shown(i).value[1] * s->scale_y);
            EXPECT_GT(
                legends_clear(l.gauge, p->elements()[0]->bitmap, part, "at " + std::to_string(v)),
                0)
                << l.gauge << " has no legends";
            bench.remove(p);
        }
    int windows = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind != b7::kMovingImage) continue;
            const b7art::Art* w = art_row(e->bitmap + 1);
            ASSERT_NE(w, nullptr) << "window of " << e->bitmap;
            legends_clear(g->name, g->elements[0]->bitmap,
                          {e->bitmap,
                           false,
                           "window",
                           {double(e->x), double(e->x + w->w), double(e->x + w->w), double(e->x)},
                           {double(e->y), double(e->y), double(e->y + w->h), double(e->y + w->h)}},
                          "(its window)");
            ++windows;
        }
    EXPECT_GT(windows, 10) << "moving images checked";
}

// The centre of the layout box of the text `what` in bitmap `id` nearest
// to (x, y) after `to_gauge`, or nothing.
std::optional<bench::geom::Point> nearest_text(
    const std::vector<Quad>& layout, int id, const std::string& what,
    const std::function<bench::geom::Point(bench::geom::Point)>& to_gauge,
    bench::geom::Point want) {
    std::optional<bench::geom::Point> best;
    for (const Quad& q : layout) {
        if (q.id != id || !q.text || q.what != what) continue;
        // The middle of two opposite corners is the centre of the box even when the text is
        // rotated, as on a round card. It is mapped to the gauge before the distance is taken, so
        // "nearest" means nearest as displayed.
        const bench::geom::Point p = to_gauge({(q.x[0] + q.x[2]) / 2, (q.y[0] + q.y[2]) / 2});
        if (!best ||
            std::hypot(p.x - want.x, p.y - want.y) < std::hypot(best->x - want.x, best->y - want.y))
            best = p;
    }
    return best;
}

// The number a card or tape brings under its index is the reading: the
// gyro's heading under the lubber, the altimeter's setting in its window,
// the course and card heading at the top of the VOR and ADF.
TEST_F(ArtworkTest, TheReadingStandsUnderTheIndex) {
    const std::vector<Quad> layout = read_layout();
    bench::BitmapStore store(&bench.module());
    using bench::geom::Point;
    {
        bench::Placement* p = place("Gyro_Compass");
        ASSERT_NE(p, nullptr);
        const std::size_t i = index_of(*p, 220);
        ASSERT_LT(i, p->elements().size());
        const auto* m = reinterpret_cast<const b7::MovingImage*>(p->elements()[i]);
        const bench::Image* tape = store.get(220);
        const bench::Image* win = store.get(221);
        ASSERT_TRUE(tape && win);
        // The tape is labelled in tens of degrees with letters at the quarters, so 30 looks for
        // "3", 90 for "E" and 330 for "33".
        for (int h = 0; h < 360; h += 30) {
            bench.sim.set(84, h);
            bench.frame(p);
            // The shift uses the value the placement shows after the frame, not `h` itself, so the
            // step from token to element is tested along with the artwork.
            const double shift =
                bench::geom::strip_shift(p->shown(i).value[0], m->x_min, m->x_max, tape->w, win->w);
            const std::string t = h == 0     ? "N"
                                  : h == 90  ? "E"
                                  : h == 180 ? "S"
                                  : h == 270 ? "W"
                                             : std::to_string(h / 10);
            // Both this point and the mapped labels get y = 0, so only the sideways distance
            // decides which label is nearest and how far off it is.
            const Point index{m->header.x + win->w / 2.0, 0};
            auto at = nearest_text(
                layout, 220, t,
                [&](Point q) {
                    return Point{q.x + m->header.x + shift, 0};
                },
                index);
            ASSERT_TRUE(at) << "the tape has no \"" << t << "\"";
            EXPECT_NEAR(at->x, index.x, 1.5)
                << "heading " << h << ": \"" << t << "\" is not under the lubber";
        }
        bench.remove(p);
    }
    // A row gives the gauge, its card bitmap, the token to set, the values with the label expected
    // for each, and the place where that label must stand.
    const struct {
        const char* gauge;
        int card;
        std::uint32_t token;
        std::vector<std::pair<double, std::string>> readings;
        Point index;  // in gauge pixels
    } cards[] = {
        {"Altimeter",
         1360,
         76,
         {{29.9, "29.9"}, {30.5, "30.5"}, {28.6, "28.6"}, {31.2, "31.2"}},
         {222.5, 127}},
        {"VOR1_Indicator", 1230, 854, {{0, "N"}, {90, "E"}, {210, "21"}, {330, "33"}}, {70, 16}},
        {"ADF_Indicator", 1340, 22, {{0, "N"}, {60, "6"}, {180, "S"}, {270, "W"}}, {73, 19}},
    };
    for (const auto& c : cards) {
        bench::Placement* p = place(c.gauge);
        ASSERT_NE(p, nullptr);
        const std::size_t i = index_of(*p, c.card);
        const bench::Image* texture = store.get(c.card);
        ASSERT_TRUE(i < p->elements().size() && texture);
        for (const auto& [v, t] : c.readings) {
            bench.sim.set(c.token, v);
            bench.frame(p);
            // The transform takes points of the card's picture to gauge pixels for the reading
            // just framed, so it must be made again after each new value. The label's layout box
            // goes through it as the picture would.
            const bench::geom::Affine m =
                bench::sprite_placement(*reinterpret_cast<const b7::Sprite*>(p->elements()[i]),
                                        p->shown(i), texture->w, texture->h);
            auto at = nearest_text(
                layout, c.card, t, [&](Point q) { return m.apply(q); }, c.index);
            ASSERT_TRUE(at) << c.gauge << ": the card has no \"" << t << "\"";
            EXPECT_LT(std::hypot(at->x - c.index.x, at->y - c.index.y), 3.5)
                << c.gauge << " at " << v << ": \"" << t << "\" stands at (" << at->x << ", "
                << at->y << "), not under the index at (" << c.index.x << ", " << c.index.y << ")";
        }
        bench.remove(p);
    }
}

// The cowl-flap plate, closed and open, keeps 3 pixels from every edge of
// the opening it shows through.
TEST_F(ArtworkTest, CowlFlapPlateKeepsClearOfItsOpening) {
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    for (const auto& [gauge, frame] :
         {std::pair{"Cowl_Flaps_Left", 3440}, {"Cowl_Flaps_Right", 3460}}) {
        const bench::Image* f = store.get(frame);
        ASSERT_NE(f, nullptr);
        // The bounds start inside out, so the first key pixel sets all four. If there is none, ox1
        // stays -1 and the assertion after the loop catches it.
        int ox0 = f->w, oy0 = f->h, ox1 = -1, oy1 = -1;  // the opening: the key below the title
        for (int y = 20; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x)
                if (is_key(f->at(x, y)))
                    ox0 = std::min(ox0, x), ox1 = std::max(ox1, x), oy0 = std::min(oy0, y),
                    oy1 = std::max(oy1, y);
        ASSERT_GE(ox1, ox0) << gauge << ": no opening";
        for (double reading : {0.0, 1.0}) {
            bench::Placement* p = place(gauge);
            ASSERT_NE(p, nullptr);
            bench.sim.set(362, reading);
            bench.frame(p);
            const bench::Image img = renderer.draw_gauge(*p);
            int px0 = img.w, py0 = img.h, px1 = -1, py1 = -1;
            // Within the opening the frame's own picture is key, so a pixel with alpha there was
            // put down by another element, and these pixels bound the plate.
            for (int y = oy0; y <= oy1; ++y)
                for (int x = ox0; x <= ox1; ++x)
                    if (img.inside(x, y) && is_key(f->at(x, y)) && img.at(x, y).a)
                        px0 = std::min(px0, x), px1 = std::max(px1, x), py0 = std::min(py0, y),
                        py1 = std::max(py1, y);
            ASSERT_GE(px1, px0) << gauge << " at " << reading << ": no plate in the opening";
            // The smallest of the four margins decides. With an opening from 10 to 60 and a plate
            // from 13 to 57 across, left and right are both 3 and pass; a plate starting at 12
            // would fail.
            EXPECT_GE(std::min({px0 - ox0, ox1 - px1, py0 - oy0, oy1 - py1}), 3)
                << gauge << " at " << reading << ": plate (" << px0 << ", " << py0 << ")-(" << px1
                << ", " << py1 << ") in opening (" << ox0 << ", " << oy0 << ")-(" << ox1 << ", "
                << oy1 << ")";
            bench.remove(p);
        }
    }
}

}  // namespace

namespace {

// The turn needle pivots below the ball and runs whole from its hub over
// the ball's tube: wherever it points, with the ball at rest and at either
// end of the part of the tube the needle crosses, its fine shaft hides
// less than a quarter of the ball.
TEST_F(ArtworkTest, TheTurnNeedleLeavesTheBallInSight) {
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    const bench::Image* ball = store.get(2290);
    ASSERT_NE(ball, nullptr);
    for (double roll : {0.0, 75.0, -75.0}) {
        std::vector<bench::Rgba> seen;
        for (double turn : {0.0, 4.5, -4.5, 2.0, -2.0}) {
            bench::Placement* p = place("Turn_Coordinator");
            ASSERT_NE(p, nullptr);
            bench.sim.set(69, roll);
            bench.sim.set(70, turn * 256);  // the needle shows token 70 / 256
            bench.frame(p);
            const std::size_t i = index_of(*p, 2290);
            ASSERT_LT(i, p->elements().size());
            const auto* s = reinterpret_cast<const b7::Slider*>(p->elements()[i]);
            const int x0 =
                static_cast<int>(std::lround(s->header.x + p->shown(i).value[0] * s->scale_x));
            const int y0 =
                static_cast<int>(std::lround(s->header.y + p->shown(i).value[1] * s->scale_y));
            const bench::Image img = renderer.draw_gauge(*p);
            std::vector<bench::Rgba> box;
            for (int y = 0; y < ball->h; ++y)
                for (int x = 0; x < ball->w; ++x)
                    if (!is_key(ball->at(x, y)) && img.inside(x0 + x, y0 + y))
                        box.push_back(img.at(x0 + x, y0 + y));
            // The ball as drawn alone: the same place, the needle hidden.
            if (seen.empty()) {
                p->elements()[index_of(*p, 2280)]->image_flags |= 0x40000000;
                const bench::Image bare = renderer.draw_gauge(*p);
                p->elements()[index_of(*p, 2280)]->image_flags &= ~0x40000000u;
                for (int y = 0; y < ball->h; ++y)
                    for (int x = 0; x < ball->w; ++x)
                        if (!is_key(ball->at(x, y)) && bare.inside(x0 + x, y0 + y))
                            seen.push_back(bare.at(x0 + x, y0 + y));
            }
            int differ = 0;
            for (std::size_t k = 0; k < box.size() && k < seen.size(); ++k)
                differ += std::abs(box[k].r - seen[k].r) + std::abs(box[k].g - seen[k].g) > 24;
            EXPECT_LT(differ * 4, static_cast<int>(box.size()))
                << "ball at " << roll << ", needle at " << turn << ": " << differ << " of "
                << box.size() << " pixels of the ball are covered";
            bench.remove(p);
        }
    }
}

// Every pointer needle and hand runs whole along its axis from the end of
// its tail to its tip (no gap between hub and blade), and its tail, a
// counterweight, is shorter than a third of its tip, so that it never reads
// as a second pointer. The compass's double-ended needle and the course
// index are not pointers with tails.
TEST_F(ArtworkTest, NeedlesRunWholeFromTheirHubsWithShortTails) {
    bench::BitmapStore store(&bench.module());
    std::set<int> done;
    for (const b7::GaugeHeader* g : bench.module().gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            const b7art::Art* a = art_row(e->bitmap);
            if (e->kind != b7::kNeedle || !a || done.count(e->bitmap)) continue;
            const std::string recipe = a->recipe, style = field(a->text, 0);
            if ((recipe != "needle" && recipe != "hand") || style == "heading" || style == "course")
                continue;
            done.insert(e->bitmap);
            const bench::Image* img = store.get(e->bitmap);
            ASSERT_NE(img, nullptr) << "bitmap " << e->bitmap;
            int x0 = img->w, x1 = -1;
            for (int y = 0; y < img->h; ++y)
                for (int x = 0; x < img->w; ++x)
                    if (!is_key(img->at(x, y))) x0 = std::min(x0, x), x1 = std::max(x1, x);
            ASSERT_GE(x1, 0) << "needle " << e->bitmap << " is empty";
            const int px = e->pivot_x, py = std::clamp(e->pivot_y, 0, img->h - 1);
            EXPECT_LT(3 * (px - x0), x1 - px)
                << g->name << ": needle " << e->bitmap << " has a tail of " << px - x0
                << " pixels behind its pivot for a tip of " << x1 - px;
            // The axis runs between the pivot's row and the one above it.
            int gaps = 0;
            for (int x = std::max(0, x0); x <= x1; ++x)
                gaps += is_key(img->at(x, py)) && is_key(img->at(x, std::max(0, py - 1)));
            EXPECT_EQ(gaps, 0) << g->name << ": needle " << e->bitmap << " is broken at " << gaps
                               << " pixels along its axis (row " << py << ")";
        }
    EXPECT_GT(done.size(), 20u) << "needles checked";
}

}  // namespace

namespace {

// ---- Read as the instruments' descriptions place them ---------------------------
//
// These tests take their geometry from the instruments themselves (a card's
// centre on its dial's centre, the window at 3 o'clock, the index at the
// top, a calibration point's direction from its needle's pivot) and never
// from the renderer's placement of an element, so that a wrong sense of
// turning in the bench cannot agree with a picture drawn to suit it.

using bench::geom::Point;

constexpr double kDeg = 3.14159265358979323846 / 180;

Point quad_centre(const Quad& q) { return {(q.x[0] + q.x[2]) / 2, (q.y[0] + q.y[2]) / 2}; }

// The angle of v seen from c, degrees clockwise on screen from 3 o'clock, in
// (-180, 180].
double angle_from(Point c, Point v) { return std::atan2(v.y - c.y, v.x - c.x) / kDeg; }
double angle_between(double a, double b) { return std::remainder(a - b, 360.0); }

// How much of the label box `q` of the card the gauge drawn by the bench
// shows, the card centred on `centre` and turned by `turn` degrees
// counter-clockwise: the share of the label's bright strokes that land on
// bright paint (sampled between pixels as the drawing was).
double label_shown(const bench::Image& drawn, const bench::Image& card, const Quad& q, Point centre,
                   double turn) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < 4; ++i)
        x0 = std::min(x0, q.x[i]), x1 = std::max(x1, q.x[i]), y0 = std::min(y0, q.y[i]),
        y1 = std::max(y1, q.y[i]);
    const double c = std::cos(turn * kDeg), s = std::sin(turn * kDeg);
    auto sample = [&](double x, double y) {  // bilinear, pixel centres at +0.5
        const double fx = x - 0.5, fy = y - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const double ax = fx - ix, ay = fy - iy;
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            const int px = ix + (k & 1), py = iy + (k >> 1);
            const double w = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
            v += w * (drawn.inside(px, py) ? luminance(drawn.at(px, py)) : 0);
        }
        return v;
    };
    int counted = 0, agreed = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
            if (!card.inside(x, y)) continue;
            const double l = luminance(card.at(x, y));
            if (l < 150) continue;
            ++counted;
            // Counter-clockwise on screen (y down): (dx, dy) -> (dx c + dy s, -dx s + dy c).
            const double dx = x + 0.5 - card.w / 2.0, dy = y + 0.5 - card.h / 2.0;
            const double v = sample(centre.x + dx * c + dy * s, centre.y - dx * s + dy * c);
            if (v > 100) ++agreed;
        }
    return counted ? double(agreed) / counted : 0;
}

// The altimeter's pressure card carries its settings clockwise, 9 degrees
// apart with 29.9 at 3 o'clock, and a setting comes under the window at 3
// o'clock; the VOR's and the ADF's cards read N, 3, 6, E ... clockwise and
// their reading stands under the top index. The card turns by the reading
// (less 29.9) times its rotation scale: counter-clockwise for a positive
// product, or the label would not be where the window or index is.
TEST_F(ArtworkTest, CardsReadUnderTheirIndexAsTheInstrumentsDescribeThem) {
    const std::vector<Quad> layout = read_layout();
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    static const char* const kCompass[] = {"N", "3",  "6",  "E", "12", "15",
                                           "S", "21", "24", "W", "30", "33"};
    struct Card {
        const char* gauge;
        int card;
        std::uint32_t token;
        Point dial_centre;  // gauge pixels: the card turns about the dial's centre
        double zero;        // where the card carries its zero reading, degrees
        double per_unit;    // degrees clockwise round the card per unit of reading
        double turn_per_unit;
        std::vector<double> readings;
    };
    const Card cards[] = {
        {"Altimeter", 1360, 76, {131, 127}, 0, 90, 90, {29.5, 30.0, 30.5, 31.2, 28.6}},
        {"VOR1_Indicator", 1230, 854, {70, 70}, -90, 1, 1, {30, 90, 150, 210, 300}},
        {"ADF_Indicator", 1340, 22, {73, 73}, -90, 1, 1, {60, 120, 180, 270, 330}},
    };
    for (const Card& c : cards) {
        const bench::Image* card = store.get(c.card);
        ASSERT_NE(card, nullptr) << c.card;
        const Point mid{card->w / 2.0, card->h / 2.0};
        auto label_of = [&](double reading) {
            if (c.card == 1360) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%.1f", reading);
                return std::string(buf);
            }
            return std::string(kCompass[static_cast<int>(std::lround(reading / 30)) % 12]);
        };
        auto zero_of = [&](double reading) { return c.card == 1360 ? reading - 29.9 : reading; };
        // The card as drawn: each label at its reading's place round the card.
        const std::vector<double> all =
            c.card == 1360
                ? std::vector<double>{27.9, 28.5, 29.0, 29.9, 30.3, 31.0, 31.5}
                : std::vector<double>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
        for (double r : all) {
            const std::string t = label_of(r);
            int found = 0;
            for (const Quad& q : layout) {
                if (q.id != c.card || !q.text || q.what != t) continue;
                ++found;
                const double want = c.zero + zero_of(r) * c.per_unit;
                EXPECT_LT(std::fabs(angle_between(angle_from(mid, quad_centre(q)), want)), 2.0)
                    << c.gauge << ": \"" << t << "\" stands at " << angle_from(mid, quad_centre(q))
                    << " degrees round card " << c.card << ", not at " << want;
            }
            EXPECT_EQ(found, 1) << c.gauge << ": card " << c.card << " has " << found << " \"" << t
                                << "\"";
        }
        // The bench turns it so: the label of each reading drawn where the
        // card turned counter-clockwise by the reading puts it, and not where
        // the other sense would.
        for (double r : c.readings) {
            bench::Placement* p = place(c.gauge);
            ASSERT_NE(p, nullptr);
            bench.sim.set(c.token, r);
            bench.sim.set(74, 0);  // the altimeter's hands up, clear of the window
            bench.frame(p);
            const bench::Image drawn = renderer.draw_gauge(*p);
            const std::string t = label_of(r);
            for (const Quad& q : layout) {
                if (q.id != c.card || !q.text || q.what != t) continue;
                const double turn = zero_of(r) * c.turn_per_unit;
                const double right = label_shown(drawn, *card, q, c.dial_centre, turn);
                const double wrong = label_shown(drawn, *card, q, c.dial_centre, -turn);
                EXPECT_GT(right, 0.85)
                    << c.gauge << " at " << r << ": \"" << t << "\" is not under the index ("
                    << right << " of its strokes shown)";
                if (std::fabs(std::remainder(turn, 360.0)) < 179) {
                    EXPECT_LT(wrong, right - 0.1) << c.gauge << " at " << r << ": the other sense";
                }
            }
            bench.remove(p);
        }
    }
}

// Pixels of the drawn gauge near `colour` (each channel within 40) at a
// distance from `c` between r0 and r1.
std::vector<Point> pixels_like(const bench::Image& img, bench::Rgba colour, Point c, double r0,
                               double r1) {
    std::vector<Point> out;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const bench::Rgba p = img.at(x, y);
            const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            if (d < r0 || d > r1 || std::abs(p.r - colour.r) > 40 ||
                std::abs(p.g - colour.g) > 40 || std::abs(p.b - colour.b) > 40)
                continue;
            out.push_back({x + 0.5, y + 0.5});
        }
    return out;
}

// The attitude's bank pointer is a child of its card: for every bank both
// turn by the same angle the same way (the white bar's slope against the
// pointer's tip, from the pixels drawn).
TEST_F(ArtworkTest, AttitudePointerAndCardTurnTogether) {
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    const Point centre{125, 122};
    auto measure = [&](double bank, double& bar, double& tip) {
        bench::Placement* p = place("Attitude");
        ASSERT_NE(p, nullptr);
        bench.sim.set(80, bank);
        bench.sim.set(78, 0);
        bench.sim.set(612, 0);
        bench.frame(p);
        const bench::Image drawn = renderer.draw_gauge(*p);
        bench.remove(p);
        // The bar: its principal axis, inside the window and off the
        // miniature aircraft's middle.
        const auto white = pixels_like(drawn, {245, 245, 237, 255}, centre, 20, 80);
        ASSERT_GT(white.size(), 100u) << "bank " << bank << ": no white bar in the window";
        double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        for (const Point& q : white) sx += q.x, sy += q.y;
        const double mx = sx / white.size(), my = sy / white.size();
        for (const Point& q : white)
            sxx += (q.x - mx) * (q.x - mx), syy += (q.y - my) * (q.y - my),
                sxy += (q.x - mx) * (q.y - my);
        bar = 0.5 * std::atan2(2 * sxy, sxx - syy) / kDeg;
        // The pointer's tip: orange beyond the aircraft symbol's reach.
        const auto orange = pixels_like(drawn, {255, 148, 38, 255}, centre, 84, 97);
        ASSERT_GT(orange.size(), 5u) << "bank " << bank << ": no pointer tip";
        double ox = 0, oy = 0;
        for (const Point& q : orange) ox += q.x, oy += q.y;
        tip = angle_from(centre, {ox / orange.size(), oy / orange.size()});
    };
    double bar0 = 0, tip0 = 0;
    measure(0, bar0, tip0);
    EXPECT_NEAR(bar0, 0, 1.5) << "level: the bar lies level";
    EXPECT_NEAR(tip0, -90, 2) << "level: the pointer at 12 o'clock";
    for (double bank : {-60.0, -30.0, -10.0, 10.0, 30.0, 60.0}) {
        double bar = 0, tip = 0;
        measure(bank, bar, tip);
        const double card_turn = angle_between(bar, bar0), pointer_turn = angle_between(tip, tip0);
        EXPECT_NEAR(std::fabs(pointer_turn), std::fabs(bank), 2.5) << "bank " << bank;
        EXPECT_NEAR(card_turn, pointer_turn, 2.5)
            << "bank " << bank << ": the card turns " << card_turn << " degrees, its pointer "
            << pointer_turn;
    }
}

// The child rectangles of a gauge, in gauge pixels (children of a parent
// with a box are relative to it).
std::vector<b7::MouseRect> child_boxes(const b7::GaugeHeader* g) {
    std::vector<b7::MouseRect> out;
    std::vector<std::pair<int, int>> origin{{0, 0}};
    for (const b7::MouseRect* r = g->rects; r && r->type != b7::kRectEndOfList; ++r) {
        const auto [ox, oy] = origin.back();
        if (r->type == b7::kRectParent) origin.push_back({ox + r->x, oy + r->y});
        if (r->type == b7::kRectEndOfParent && origin.size() > 1) origin.pop_back();
        if (r->type == b7::kRectChild) {
            b7::MouseRect a = *r;
            a.x += ox, a.y += oy;
            out.push_back(a);
        }
    }
    return out;
}

// Each quarter of the fuel selector, clicked with the simulator answering,
// shows the handle pointing into that quarter; a position out of range
// shows the frame of the quarter whose event the gauge sends to mend it.
TEST_F(ArtworkTest, FuelSelectorPointsAtTheQuarterThatSelectsIt) {
    bench::SimModel model{bench};
    bench::BitmapStore store(&bench.module());
    bench::Renderer renderer(store);
    bench::Placement* p = place("Fuel_Selector");
    ASSERT_NE(p, nullptr);
    const Point centre{40, 40};
    auto handle_points_into = [&](const b7::MouseRect& box, const std::string& what) {
        const bench::Image drawn = renderer.draw_gauge(*p);
        // The handle's tip: the red pixel farthest from the knob's middle.
        Point tip = centre;
        for (const Point& q : pixels_like(drawn, {200, 40, 30, 255}, centre, 0, 40))
            if (std::hypot(q.x - centre.x, q.y - centre.y) >
                std::hypot(tip.x - centre.x, tip.y - centre.y))
                tip = q;
        EXPECT_TRUE(tip.x >= box.x && tip.x <= box.x + box.w && tip.y >= box.y &&
                    tip.y <= box.y + box.h)
            << what << ": the handle points at (" << tip.x << ", " << tip.y
            << "), outside the quarter (" << box.x << "," << box.y << "," << box.w << "," << box.h
            << ")";
    };
    const std::vector<b7::MouseRect> quarters = child_boxes(p->gauge());
    ASSERT_EQ(quarters.size(), 4u);
    for (const b7::MouseRect& q : quarters) {
        ASSERT_TRUE(bench.click(p, q.x + q.w / 2, q.y + q.h / 2));
        bench.frame(p);
        handle_points_into(q, "event " + std::to_string(q.key_event));
    }
    bench.sim.set_u32(307, 9);
    bench.clear_log();
    bench.frame(p);
    ASSERT_FALSE(bench.events().empty());
    for (const b7::MouseRect& q : quarters)
        if (q.key_event == bench.events().front().event) handle_points_into(q, "out of range");
}

}  // namespace

namespace {

// Every icon whose frame can change (an update function or a source)
// shows a different picture in each frame: a switch's two positions, a
// lamp lit and dark, the four fuel selector frames.
TEST_F(ArtworkTest, EveryIconFrameThatCanShowDiffersFromTheOthers) {
    bench::BitmapStore store(&bench.module());
    int pairs = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind != b7::kIcon) continue;
            const auto* icon = reinterpret_cast<const b7::Icon*>(e);
            if (icon->frames < 2 || (!icon->update && icon->source.token == 0)) continue;
            for (std::uint32_t i = 0; i < icon->frames; ++i)
                for (std::uint32_t j = i + 1; j < icon->frames; ++j) {
                    const bench::Image* a = store.get(e->bitmap + static_cast<int>(i));
                    const bench::Image* b = store.get(e->bitmap + static_cast<int>(j));
                    ASSERT_TRUE(a && b) << g->name << ": frame of " << e->bitmap << " missing";
                    EXPECT_FALSE(a->w == b->w && a->h == b->h && a->px == b->px)
                        << g->name << ": frames " << e->bitmap + int(i) << " and "
                        << e->bitmap + int(j) << " are the same picture";
                    ++pairs;
                }
        }
    EXPECT_GT(pairs, 40) << "frame pairs compared";
}

// The fuel quantity dial is marked E, 40, 80, 120, 160, 200 and F gallons:
// each mark's number on the ray from the needle's pivot to its calibration
// point (E the first point after the rest, F the last; 160, which has no
// point, between the 120 and 200 points), and no other number.
TEST_F(ArtworkTest, FuelDialNumbersStandAtItsCalibrationPoints) {
    const std::vector<Quad> layout = read_layout();
    const b7::GaugeHeader* g = nullptr;
    for (const b7::GaugeHeader* x : bench.module().gauges())
        if (std::string(x->name) == "Fuel_Quantity_Main") g = x;
    ASSERT_NE(g, nullptr);
    const auto* n = reinterpret_cast<const b7::Needle*>(g->elements[0]->children[0]);
    ASSERT_EQ(n->header.bitmap, 2460);
    ASSERT_EQ(n->points, 7u);
    const Point hub{double(n->header.x), double(n->header.y)};
    auto dir = [&](std::uint32_t i) {
        return angle_from(hub, {double(n->table[i].x), double(n->table[i].y)});
    };
    std::map<std::string, double> want = {{"E", dir(1)},   {"40", dir(2)},  {"80", dir(3)},
                                          {"120", dir(4)}, {"200", dir(5)}, {"F", dir(6)}};
    std::map<std::string, int> seen;
    for (const Quad& q : layout) {
        if (q.id != 2450 || !q.text || q.what == "FUEL" || q.what == "GAL") continue;
        ++seen[q.what];
        const double at = angle_from(hub, quad_centre(q));
        if (q.what == "160") {
            EXPECT_GT(angle_between(at, want["120"]), 5) << "160 past 120";
            EXPECT_LT(angle_between(at, want["200"]), -5) << "160 before 200";
            continue;
        }
        ASSERT_TRUE(want.count(q.what)) << "the fuel dial is marked \"" << q.what << "\"";
        EXPECT_LT(std::fabs(angle_between(at, want[q.what])), 3)
            << "\"" << q.what << "\" stands at " << at << " degrees, its point at " << want[q.what];
    }
    for (const char* t : {"E", "40", "80", "120", "160", "200", "F"})
        EXPECT_EQ(seen[t], 1) << "the fuel dial shows \"" << t << "\" " << seen[t] << " times";
}

// Every knob of a gauge that answers clicks lies inside its rectangles and
// reaches into at least two of them (down and up, or a knob's two halves):
// turning knobs by the needle bitmap that draws them, knobs drawn on a face
// or bezel by their place in the layout.
TEST_F(ArtworkTest, EachKnobLiesInTheRectanglesThatTurnIt) {
    const std::vector<Quad> layout = read_layout();
    bench::BitmapStore store(&bench.module());
    std::map<int, const b7art::Art*> art;
    for (const b7art::Art& a : kArt) art[a.id] = &a;
    int knobs = 0;
    for (const b7::GaugeHeader* g : bench.module().gauges()) {
        const std::vector<b7::MouseRect> rects = child_boxes(g);
        if (rects.empty()) continue;
        struct Box {
            double x0, y0, x1, y1;
            std::string what;
            const bench::Image* picture;  // a needle's bitmap, or null for a layout box
        };
        std::vector<Box> found;
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            const b7art::Art* a = art.count(e->bitmap) ? art[e->bitmap] : nullptr;
            if (!a) continue;
            if (e->kind == b7::kNeedle && std::string(a->recipe).rfind("knob", 0) == 0) {
                const double x0 = e->x - e->pivot_x, y0 = e->y - e->pivot_y;
                found.push_back({x0, y0, x0 + a->w, y0 + a->h, "knob " + std::to_string(a->id),
                                 store.get(a->id)});
            }
            if (e->kind == b7::kStaticImage)
                for (const Quad& q : layout)
                    if (q.id == e->bitmap && !q.text && q.what == "knob")
                        found.push_back({q.x[0] + e->x, q.y[0] + e->y, q.x[2] + e->x, q.y[2] + e->y,
                                         "knob on " + std::to_string(a->id), nullptr});
        }
        for (const Box& k : found) {
            ++knobs;
            int reached = 0;
            for (const b7::MouseRect& r : rects) {
                const double w = std::min<double>(k.x1, r.x + r.w) - std::max<double>(k.x0, r.x),
                             h = std::min<double>(k.y1, r.y + r.h) - std::max<double>(k.y0, r.y);
                if (w > 0 && h > 0 && w * h >= 0.25 * (k.x1 - k.x0) * (k.y1 - k.y0)) ++reached;
            }
            EXPECT_GE(reached, 2) << g->name << ": the " << k.what << " at (" << k.x0 << ", "
                                  << k.y0 << ")-(" << k.x1 << ", " << k.y1 << ") reaches into "
                                  << reached << " of its rectangles";
            // Inside: the knob's pixels (a needle's drawn ones, a layout
            // box whole) in some rectangle, but for a sliver of its rim.
            int outside = 0, all = 0;
            for (int y = 0; y < static_cast<int>(k.y1 - k.y0); ++y)
                for (int x = 0; x < static_cast<int>(k.x1 - k.x0); ++x) {
                    if (k.picture && is_key(k.picture->at(x, y))) continue;
                    const double gx = k.x0 + x + 0.5, gy = k.y0 + y + 0.5;
                    bool in = false;
                    for (const b7::MouseRect& r : rects)
                        in = in || (gx >= r.x && gx < r.x + r.w && gy >= r.y && gy < r.y + r.h);
                    outside += in ? 0 : 1;
                    ++all;
                }
            EXPECT_LE(outside, all / 30)
                << g->name << ": " << outside << " of " << all << " pixels of the " << k.what
                << " lie outside its rectangles";
        }
    }
    EXPECT_GT(knobs, 15) << "knobs checked";
}

// The range markings stand at the aircraft's limits as docs/aircraft.md
// gives them: each arc's paint just inside both of its ends and not just
// beyond them, each red line at its limit, on the ray where the needle
// points for that reading, in the band of the marks' outer ends.
TEST_F(ArtworkTest, RangeMarkingsStandAtTheAircraftsLimits) {
    bench::BitmapStore store(&bench.module());
    auto green = [](bench::Rgba p) { return p.g > p.r + 80 && p.g > p.b + 80; };
    auto white = [](bench::Rgba p) {
        return std::min({p.r, p.g, p.b}) > 200 &&
               std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 20;
    };
    auto yellow = [](bench::Rgba p) { return p.r > p.b + 120 && p.g > p.b + 100; };
    auto red = [](bench::Rgba p) { return p.r > p.g + 100 && p.r > p.b + 100; };
    struct Limit {
        const char* gauge;
        int needle;
        double from, to;  // the needle's source units
        std::function<bool(bench::Rgba)> paint;
    };
    // clang-format off
    const Limit limits[] = {
        {"Airspeed_Kts",      260,  81,       200,      green},   // clean stall, gear-down limit
        {"Airspeed_Kts",      260,  68,       140,      white},   // dirty stall, flaps' limit
        {"Tachometer",        2060, 1200,     2700,     green},   // the governor's range
        {"Tachometer",        2060, 2700,     2700,     red},
        {"Manifold_Pressure", 1420, 54 * 70.7328, 54 * 70.7328, red},  // full throttle
        {"Carb_Temperature",  2250, -10,      4,        yellow},  // icing
        {"Voltmeter",         2170, 24,       28.5,     green},   // battery to generator
    };
    // clang-format on
    for (const Limit& l : limits) {
        const b7::GaugeHeader* g = bench.module().find(l.gauge);
        ASSERT_NE(g, nullptr) << l.gauge;
        const b7::Needle* n = nullptr;
        for (const b7::ElementHeader* e = g->elements[0]; e;
             e = e->children ? e->children[0] : nullptr)
            if (e->kind == b7::kNeedle && e->bitmap == l.needle)
                n = reinterpret_cast<const b7::Needle*>(e);
        ASSERT_NE(n, nullptr) << l.gauge << " " << l.needle;
        const bench::Image* face = store.get(g->elements[0]->bitmap);
        ASSERT_NE(face, nullptr);
        std::vector<bench::geom::CalPoint> table;
        for (std::uint32_t i = 0; i < n->points; ++i)
            table.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
        const bench::geom::Point pos{double(n->header.x), double(n->header.y)};
        const b7art::Art* na = art_row(l.needle);
        double tip = na->w - n->header.pivot_x;
        if (const std::string len = field(na->text, 1); !len.empty())
            tip = std::min(tip, std::atof(len.c_str()));
        // Whether the paint shows on the ray for value v, out to the band
        // of the marks' ends (short of the bezel).
        auto painted = [&](double v) {
            const double a = bench::geom::needle_angle(table.data(), table.size(), pos, v) *
                             3.14159265358979323846 / 180;
            for (double r = tip * 0.7; r <= tip + 7; r += 0.5) {
                const int x = static_cast<int>(std::lround(pos.x + 0.5 + r * std::cos(a)));
                const int y = static_cast<int>(std::lround(pos.y + 0.5 + r * std::sin(a)));
                if (face->inside(x, y) && l.paint(face->at(x, y))) return true;
            }
            return false;
        };
        const double d = (l.to - l.from) * 0.05,
                     out = l.from == l.to ? 0.06 * l.to : 0.12 * (l.to - l.from);
        EXPECT_TRUE(painted(l.from + d)) << l.gauge << ": no marking at " << l.from;
        EXPECT_TRUE(painted(l.to - d)) << l.gauge << ": no marking at " << l.to;
        EXPECT_FALSE(painted(l.from - out)) << l.gauge << ": the marking runs on below " << l.from;
        EXPECT_FALSE(painted(l.to + out)) << l.gauge << ": the marking runs on above " << l.to;
    }
}

// Every control of the example panel's main window (a gauge with a
// rectangle that sends a key event or calls the module) and every lamp
// carries a placard: a legend on a bitmap of its own (one no other gauge of
// the window shows), or one the painted panel prints for it.
TEST_F(ArtworkTest, EveryControlAndLampOfTheExamplePanelCarriesAPlacard) {
    const std::vector<Quad> layout = read_layout();
    std::set<std::string> placarded;
    std::ifstream painted(b7test::build_dir() + "/resources/panel.bmp.txt");
    ASSERT_TRUE(painted) << "the painted panel's placards (resources/panel.bmp.txt)";
    for (std::string line; std::getline(painted, line);) {
        std::istringstream f(line);
        int x0, y0, x1, y1;
        std::string gauge;
        if (!(f >> x0 >> y0 >> x1 >> y1 >> gauge)) continue;
        std::stringstream names(gauge);  // a pair's placard names both
        for (std::string one; std::getline(names, one, ',');) placarded.insert(one);
    }
    bench::PanelCfgChecks checks{
        "Brenn7_Instr", [](const std::string& g) { return b7test::module().find(g) != nullptr; }};
    const bench::PanelCfg cfg =
        bench::read_panel_cfg(b7test::source_dir() + "/examples/panel.cfg", checks);
    ASSERT_FALSE(cfg.windows.empty());
    // The bitmaps each gauge of the window shows, and how many gauges show each.
    auto bitmaps_of = [](const b7::GaugeHeader* g) {
        std::set<int> ids;
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            ids.insert(e->bitmap);
            if (e->kind == b7::kIcon)
                for (std::uint32_t f = 1; f < reinterpret_cast<const b7::Icon*>(e)->frames; ++f)
                    ids.insert(e->bitmap + static_cast<int>(f));
        }
        return ids;
    };
    std::map<int, int> shown_by;
    for (const bench::GaugeLine& gl : cfg.windows[0].gauges)
        if (const b7::GaugeHeader* g = bench.module().find(gl.gauge))
            for (int id : bitmaps_of(g)) ++shown_by[id];
    int checked = 0;
    for (const bench::GaugeLine& gl : cfg.windows[0].gauges) {
        const b7::GaugeHeader* g = bench.module().find(gl.gauge);
        ASSERT_NE(g, nullptr) << gl.gauge;
        bool control = false;
        for (const b7::MouseRect* r = g->rects; r && r->type != 0; ++r)
            control = control || (r->type == 2 && (r->key_event != 0 || r->function));
        const b7art::Art* root = g->elements ? art_row(g->elements[0]->bitmap) : nullptr;
        const bool lamp = root && std::string(root->recipe) == "lamp";
        // A hot spot that draws nothing (the invisible toggle) needs none.
        if ((!control && !lamp) || (root && std::string(root->recipe) == "clear")) continue;
        bool own = false;
        for (int id : bitmaps_of(g))
            if (shown_by[id] == 1)
                for (const Quad& q : layout) own = own || (q.id == id && q.text);
        EXPECT_TRUE(own || placarded.count(gl.gauge))
            << gl.gauge << " (examples/panel.cfg:" << gl.line
            << ") has no placard: no legend of its own and none on the painted panel";
        ++checked;
    }
    EXPECT_GT(checked, 25) << "controls and lamps checked";
}

}  // namespace
