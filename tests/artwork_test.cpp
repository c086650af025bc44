// The module's bitmaps as the library carries them (through FindResourceA
// under Wine, the platform layer natively): every id the catalogue names is
// there at its size, and the dial marks stand where the renderer points the
// needles.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <string>

#include "bench/render.h"
#include "resources/artwork_table.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using b7art::kArt;
using b7art::kScales;

std::uint16_t bits_per_pixel(const std::uint8_t* dib) { return dib[14] | (dib[15] << 8); }

// The ids the catalogue names: element bitmaps, icon frames, the companions
// of moving images and sprites, the toggle pictures the "b" setting picks.
std::set<int> named_ids(bench::Module& m) {
    std::set<int> ids;
    for (const b7::GaugeHeader* g : m.gauges())
        for (const b7::ElementHeader* e = g->elements ? g->elements[0] : nullptr; e;
             e = e->children ? e->children[0] : nullptr) {
            if (e->kind == b7::kString) continue;
            ids.insert(e->bitmap);
            if (e->kind == b7::kIcon) {
                const auto* icon = reinterpret_cast<const b7::Icon*>(e);
                for (std::uint32_t f = 1; f < icon->frames; ++f) ids.insert(e->bitmap + static_cast<int>(f));
            }
            if (e->kind == b7::kMovingImage || e->kind == b7::kSprite) ids.insert(e->bitmap + 1);
        }
    for (int b = 70; b <= 190; b += 10) ids.insert(b);
    return ids;
}

class ArtworkTest : public b7test::BenchTest {};

TEST_F(ArtworkTest, EveryNamedBitmapIsInTheLibraryAtItsSize) {
    std::map<int, const b7art::Art*> table;
    for (const b7art::Art& a : kArt) table[a.id] = &a;
    for (int id : named_ids(bench.module())) {
        ASSERT_TRUE(table.count(id)) << "bitmap " << id << " is named by the catalogue but has no size";
        const b7art::Art& a = *table[id];
        std::size_t size = 0;
        const std::uint8_t* dib = bench::module_bitmap(bench.module(), id, size);
        ASSERT_NE(dib, nullptr) << "bitmap " << id << " is not in the library";
        bench::Image img;
        std::string error;
        ASSERT_TRUE(bench::decode_dib(dib, size, img, error)) << "bitmap " << id << ": " << error;
        EXPECT_EQ(img.w, a.w) << "bitmap " << id << " width";
        EXPECT_EQ(img.h, a.h) << "bitmap " << id << " height";
        const int bpp = bits_per_pixel(dib);
        if (id == 1270)
            EXPECT_EQ(bpp, 24) << "bitmap 1270 bits per pixel";
        else
            EXPECT_TRUE(bpp == 8 || bpp == 24) << "bitmap " << id << ": " << bpp << " bits per pixel";
    }
}

// The resource script's bitmap lines are made from the art table, so the
// table is the list: each of its rows is a bitmap the records name, and the
// library carries it.
TEST_F(ArtworkTest, EveryTableRowIsNamedByTheRecordsAndInTheLibrary) {
    const std::set<int> named = named_ids(bench.module());
    std::set<int> rows;
    for (const b7art::Art& a : kArt) {
        EXPECT_TRUE(rows.insert(a.id).second) << "bitmap " << a.id << " has two rows in the art table";
        EXPECT_TRUE(named.count(a.id)) << "bitmap " << a.id << " is in the art table but no record names it";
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
        for (const bench::Rgba& p : img->px) lit += (p.r | p.g | p.b) != 0;
        EXPECT_EQ(lit, 0) << "drum window " << id << " has " << lit << " pixels that are not pure black";
    }
    const bench::Image* tape = store.get(221);
    ASSERT_NE(tape, nullptr);
    const bench::Rgba c = tape->at(tape->w / 4, tape->h / 2);
    EXPECT_EQ(c.r | c.g | c.b, 0) << "the gyro window is not open left of its lubber line";
}

double luminance(const bench::Rgba& p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

// The brightest pixel near the ray from `o` at `deg`, between radii r0 and r1.
// With `under`, only pixels where `under` is dark count (a needle over the
// dial, not a mark or a number of the face).
double brightest_on_ray(const bench::Image& img, bench::geom::Point o, double deg, double r0, double r1,
                        const bench::Image* under = nullptr) {
    const double a = deg * 3.14159265358979323846 / 180;
    double best = 0;
    for (double r = r0; r <= r1; r += 0.5) {
        const int x = static_cast<int>(std::lround(o.x + r * std::cos(a)));
        const int y = static_cast<int>(std::lround(o.y + r * std::sin(a)));
        if (!img.inside(x, y)) continue;
        if (under && (!under->inside(x, y) || luminance(under->at(x, y)) > 60)) continue;
        best = std::max(best, luminance(img.at(x, y)));
    }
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
            if (e->kind == b7::kNeedle && e->bitmap == sc.needle) n = reinterpret_cast<const b7::Needle*>(e);
        ASSERT_NE(n, nullptr) << gauge->name << ": no needle " << sc.needle;
        const bench::Image* face = store.get(sc.face);
        ASSERT_NE(face, nullptr) << "face " << sc.face;
        std::vector<bench::geom::CalPoint> table;
        for (std::uint32_t i = 0; i < n->points; ++i)
            table.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
        const bench::geom::Point pos{double(n->header.x), double(n->header.y)};
        double tip = 0;
        for (const b7art::Art& a : kArt)
            if (a.id == sc.needle) tip = a.w - n->header.pivot_x;
        for (const bench::geom::CalPoint& c : table) {
            // Calibration values on the scale's grid of marks.
            const double d = (c.value - sc.offset) / sc.divisor, step = sc.minor / sc.divisor;
            if (c.value < sc.from - 1e-6 || c.value > sc.to + 1e-6) continue;
            if (std::fabs(d / step - std::round(d / step)) > 1e-4) continue;
            const double angle = bench::geom::needle_angle(table.data(), table.size(), pos, c.value);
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
                << gauge->name << ": needle " << sc.needle << " at " << c.value << " is not drawn along "
                << angle << " degrees";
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
            if (e->kind != b7::kMovingImage || e->bitmap == 220 || e->bitmap == 450) continue;
            const auto* m = reinterpret_cast<const b7::MovingImage*>(e);
            const bench::Image* strip = store.get(e->bitmap);
            const bench::Image* window = store.get(e->bitmap + 1);
            ASSERT_NE(strip, nullptr) << "strip " << e->bitmap;
            ASSERT_NE(window, nullptr) << "window " << e->bitmap + 1;
            for (int digit : {0, 1}) {
                const double shift = bench::geom::strip_shift(digit, m->y_min, m->y_max, strip->h, window->h);
                const int top = static_cast<int>(std::lround(-shift));
                const bench::Image& want = digit ? *one : *zero;
                int differ = 0;
                for (int y = 0; y < window->h; ++y)
                    for (int x = 0; x < window->w; ++x) {
                        const bench::Rgba a = strip->at(x, top + y), b = want.at(x, y);
                        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48;
                    }
                EXPECT_LE(differ, 4) << g->name << ": strip " << e->bitmap << " at " << digit << " shows "
                                     << differ << " pixels unlike the digit " << digit;
                ++checked;
            }
        }
    EXPECT_GE(checked, 20) << "drum readings checked";
}

}  // namespace

namespace {

// ---- The layout make_artwork wrote beside the bitmaps -----------------------
// Every legend and number as its ink box, every scale mark and screw, each
// as four corners in the bitmap's pixels.
struct Quad {
    int id;
    bool text;
    std::string what;
    double x[4], y[4];
};

std::vector<Quad> read_layout() {
    std::vector<Quad> out;
    std::ifstream in(b7test::build_dir() + "/resources/layout.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        Quad q{};
        std::string kind;
        f >> q.id >> kind;
        q.text = kind == "text";
        for (int i = 0; i < 4; ++i) f >> q.x[i] >> q.y[i];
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
            const double nx = q->y[(i + 1) % 4] - q->y[i], ny = q->x[i] - q->x[(i + 1) % 4];
            const double len = std::hypot(nx, ny);
            if (len < 1e-9) continue;
            double a0 = 1e18, a1 = -1e18, b0 = 1e18, b1 = -1e18;
            for (int k = 0; k < 4; ++k) {
                const double pa = (a.x[k] * nx + a.y[k] * ny) / len, pb = (b.x[k] * nx + b.y[k] * ny) / len;
                a0 = std::min(a0, pa), a1 = std::max(a1, pa), b0 = std::min(b0, pb), b1 = std::max(b1, pb);
            }
            if (a1 - slack <= b0 || b1 - slack <= a0) return false;
        }
    return true;
}

TEST(ArtworkLayout, LegendsStayInsideTheirBitmapAndClearOfEachOtherAndOfTheMarks) {
    const std::vector<Quad> layout = read_layout();
    ASSERT_GT(layout.size(), 500u) << "layout.txt beside the bitmaps has " << layout.size() << " boxes";
    std::map<int, const b7art::Art*> art;
    for (const b7art::Art& a : kArt) art[a.id] = &a;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Quad& q = layout[i];
        ASSERT_TRUE(art.count(q.id)) << "layout names bitmap " << q.id;
        if (!q.text) continue;
        const b7art::Art& a = *art[q.id];
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(q.x[k] >= -0.5 && q.x[k] <= a.w + 0.5 && q.y[k] >= -0.5 && q.y[k] <= a.h + 0.5)
                << "bitmap " << q.id << ": \"" << q.what << "\" reaches out of its " << a.w << "x" << a.h
                << " bitmap at (" << q.x[k] << ", " << q.y[k] << ")";
        for (std::size_t j = 0; j < layout.size(); ++j) {
            const Quad& o = layout[j];
            if (j == i || o.id != q.id || (o.text && j < i)) continue;
            EXPECT_FALSE(overlap(q, o, 0.5)) << "bitmap " << q.id << ": \"" << q.what << "\" overlaps "
                                             << (o.text ? "\"" + o.what + "\"" : "a " + o.what);
        }
    }
}

}  // namespace
