// The renderer's rules, on a gauge of the test's own records with bitmaps
// the test puts in the store: one element of each kind, each in its own
// corner of an 80x80 root.
#include "bench/render/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "bench/render/text.h"
#include "module/gauge_kit.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using namespace b7;
using bench::Image;
using bench::Rgba;

constexpr Rgba kGrey{100, 100, 100, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255},
    kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// The records name these tokens and draw() sets their values. They must stay distinct, or one
// value would drive two elements.
enum Tok : std::uint32_t { kNeedleTok = 9001, kIconTok, kStripTok, kSpriteTok, kSliderTok };

// Declared ahead because each element points to the gauge while the gauge, defined last, points to
// the root.
extern GaugeHeader test_gauge;

// clang-format off
const CalibrationPoint needle_table[] = {
    //  x   y  value
    cal(20,  0,  0),  // straight up from (20,20)
    cal(40, 20, 50),  // 3 o'clock
};
// clang-format on

// clang-format off
//                                     bitmap   x   y  px  py  gauge        children       failures  flags
StringElement text   = string_element({    -1,  2, 40,  0,  0, &test_gauge, nullptr,       nullptr,  kImageFace},
                                      {.box_w = 30, .box_h = 12, .text_colour = 0xFFFFFF,
                                       .background_colour = 0xFF0000 /* blue */, .font = "Arial",
                                       .weight = 400, .charset = 1, .format = 0x25, .length = 3});
StaticImage   lamp   = b7::image     ({   920, 70, 70,  0,  0, &test_gauge, chain<text>,   nullptr,  0x1});
Slider        slider = b7::slider    ({   950,  0, 70,  0,  0, &test_gauge, chain<lamp>,   nullptr,  kImagePlain},
                                      {.token = kSliderTok, .scale = 10}, {});
Sprite        sprite = b7::sprite    ({   940, 40, 50, 50, 60, &test_gauge, chain<slider>, nullptr,  kImagePlain},
                                      {.x = {}, .y = {}, .rot = {.token = kSpriteTok, .scale = 180}});
MovingImage   strip  = drum          ({   930, 60, 20,  0,  0, &test_gauge, chain<sprite>, nullptr,  kImagePlain},
                                      kStripTok, 3, nullptr);
Icon          icon   = b7::icon      ({   910, 50,  5,  0,  0, &test_gauge, chain<strip>,  nullptr,  kImagePlain},
                                      {.token = kIconTok, .scale = 1, .frames = 3});
Needle        needle = b7::needle    ({   901, 20, 20,  0,  1, &test_gauge, chain<icon>,   nullptr,  kImagePlain},
                                      {.token = kNeedleTok, .table = needle_table});
StaticImage   root   = b7::image     ({   900,  0,  0,  0,  0, &test_gauge, chain<needle>, nullptr,  0x1});
// clang-format on
MouseRect rects[] = {rect_parent(0, 0, 0, 0, 0), rect_end_parent(), rect_end_list()};
GaugeHeader test_gauge =
    gauge({.name = "Render_Test", .size_mm = 80}, {.elements = chain<root>, .rects = rects});

Image filled(int w, int h, Rgba c) { return Image(w, h, c); }

// Fills the store with flat colours, places the test gauge and draws it for a given set of values.
// Every bitmap number used by the records must be in the store before the drawing, and each
// element has its own colours so that a single pixel tells what was drawn there.
class RenderTest : public b7test::BenchTest {
protected:
    void SetUp() override {
        Image r = filled(80, 80, kGrey);
        r.at(0, 0) = kBlack;  // keyed out: transparent
        store.put(900, r);
        store.put(901, filled(10, 3, kWhite));
        store.put(910, filled(4, 4, kRed));
        store.put(911, filled(4, 4, kGreen));
        store.put(912, filled(4, 4, kBlue));
        store.put(920, filled(4, 4, kWhite));
        // Four bands of 10 rows, each as high as the window, so each whole value of the strip
        // shows exactly one colour.
        Image s(4, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 4; ++x)
                s.at(x, y) = y < 10 ? kRed : y < 20 ? kGreen : y < 30 ? kBlue : kWhite;
        store.put(930, s);
        // The strip's companion has the next number, 931. The strip shows through where it is
        // black, and its white top row stays in front.
        Image window = filled(4, 10, kBlack);
        for (int x = 0; x < 4; ++x) window.at(x, 0) = kWhite;  // the window's frame
        store.put(931, window);
        // The left half is red and the right half blue, so a half turn swaps the colours on the
        // two sides of the pivot.
        Image tex(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) tex.at(x, y) = x < 5 ? kRed : kBlue;
        store.put(940, tex);
        // Put at the sprite's position (40,50), a 20x20 square has its centre on the pivot
        // (50,60).
        store.put(941, filled(20, 20, kBlack));
        store.put(950, filled(2, 2, kGreen));
        p = bench.place_definition(&test_gauge);
        ASSERT_NE(p, nullptr);
    }
    // Sets all five values each time, so nothing is left over from an earlier draw. The frame
    // comes before the rendering because it brings the new values into the elements that the
    // renderer reads.
    Image draw(double needle_v, double icon_v, double strip_v, double rot_v, double slider_v) {
        bench.sim.set(kNeedleTok, needle_v);
        bench.sim.set(kIconTok, icon_v);
        bench.sim.set(kStripTok, strip_v);
        bench.sim.set(kSpriteTok, rot_v);
        bench.sim.set(kSliderTok, slider_v);
        bench.frame(p);
        return renderer.draw_gauge(*p);
    }
    bench::BitmapStore store;
    // The renderer is built from the store, and members are initialised in the order they are
    // declared, so the store has to stay above it.
    bench::Renderer renderer{store};
    bench::Placement* p = nullptr;
};

::testing::AssertionResult near(Rgba seen, Rgba want, int tol = 8) {
    // All four channels, alpha included, must be within the tolerance. The default of 8 leaves
    // room for blending where a bitmap is turned or scaled.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(seen.r, want.r) <= tol && d(seen.g, want.g) <= tol && d(seen.b, want.b) <= tol &&
        d(seen.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    // The channels are bytes, which a stream would print as characters, so each is converted to
    // int.
    return ::testing::AssertionFailure()
           << "pixel (" << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << ","
           << int(seen.a) << "), want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
           << "," << int(want.a) << ")";
}

TEST_F(RenderTest, RootKeyAndNeedleByItsTable) {
    Image g = draw(50, 0, 0, 0, 0);
    ASSERT_EQ(g.w, 80);
    EXPECT_EQ(g.at(0, 0).a, 0) << "pure black of a 0x1 element is transparent";
    EXPECT_TRUE(near(g.at(1, 1), kGrey));
    // The needle covers x from 20 to about 29 here, so (26,20) is well inside it, while (20,15)
    // above the pivot is bare root.
    EXPECT_TRUE(near(g.at(26, 20), kWhite)) << "at 50 the needle points to 3 o'clock";
    EXPECT_TRUE(near(g.at(20, 15), kGrey));
    g = draw(0, 0, 0, 0, 0);
    EXPECT_TRUE(near(g.at(20, 14), kWhite)) << "at 0 it points up";
    EXPECT_TRUE(near(g.at(26, 20), kGrey));
    g = draw(25, 0, 0, 0, 0);  // half way: 45 degrees up and right
    // This pixel is 4 right of and 5 above the pivot, just off the diagonal, so it may be partly
    // blended. A tolerance of 60 accepts 195 and up, still far from the grey of 100.
    EXPECT_TRUE(near(g.at(24, 15), kWhite, 60));
}

// A needle whose bitmap is missing is drawn as a line from its place to the
// farthest point of its table (20 pixels here), turned by its value.
TEST_F(RenderTest, NeedleWithoutItsBitmapIsALineAlongItsTable) {
    bench::BitmapStore root_only;
    root_only.put(900, filled(80, 80, kGrey));
    bench::Renderer bare{root_only};
    auto draw_bare = [&](double v) {
        bench.sim.set(kNeedleTok, v);
        bench.frame(p);
        return bare.draw_gauge(*p);
    };
    Image g = draw_bare(50);
    EXPECT_TRUE(near(g.at(38, 20), bench::kStandInNeedle, 40)) << "at 50, to 3 o'clock";
    EXPECT_TRUE(near(g.at(42, 20), kGrey)) << "no further than the table's reach";
    EXPECT_TRUE(near(g.at(20, 4), kGrey));
    g = draw_bare(0);
    EXPECT_TRUE(near(g.at(20, 2), bench::kStandInNeedle, 40)) << "at 0, up";
    EXPECT_TRUE(near(g.at(38, 20), kGrey));
}

TEST_F(RenderTest, IconFramesAndHiding) {
    struct Case {
        double v;
        Rgba want;
    } cases[] = {{0, kRed}, {1, kGreen}, {2.5, kBlue}, {7, kBlue}, {-1, kGrey}};
    // Values past the last frame keep the last one, so 7 is blue like 2.5, and a negative value
    // hides the icon and leaves the grey root.
    for (const Case& c : cases) {
        Image g = draw(0, c.v, 0, 0, 0);
        EXPECT_TRUE(near(g.at(51, 6), c.want)) << "icon value " << c.v;
    }
}

TEST_F(RenderTest, MovingImageShowsThroughItsCompanion) {
    // The value 1 shifts the strip by 10 rows. The window covers y 20 to 29, so y 25 shows strip
    // row 15, which is in the green band of rows 10 to 19.
    Image g = draw(0, 0, 1, 0, 0);  // a third of the way: the green band
    EXPECT_TRUE(near(g.at(61, 25), kGreen));
    EXPECT_TRUE(near(g.at(61, 20), kWhite))
        << "the companion's own pixels are drawn over the strip";
    EXPECT_TRUE(near(g.at(61, 31), kGrey)) << "nothing of the strip outside its window";
    // The value 3 shifts it by 30 rows, so y 25 shows row 35, in the last, white band.
    g = draw(0, 0, 3, 0, 0);
    EXPECT_TRUE(near(g.at(61, 25), kWhite)) << "at the upper limit the strip's end shows";
}

TEST_F(RenderTest, SpriteTurnsAboutThePivot) {
    Image g = draw(0, 0, 0, 0, 0);
    // The two probes lie either side of the pivot at x 50, and a turn about any other point would
    // not simply swap them.
    EXPECT_TRUE(near(g.at(47, 60), kRed));
    EXPECT_TRUE(near(g.at(52, 60), kBlue));
    g = draw(0, 0, 0, 1, 0);  // half a turn
    EXPECT_TRUE(near(g.at(47, 60), kBlue));
    EXPECT_TRUE(near(g.at(52, 60), kRed));
}

TEST_F(RenderTest, SliderMovesByValueTimesScale) {
    Image g = draw(0, 0, 0, 0, 2);
    // The 2x2 square starts at x 20 after the move, and the second probe checks that nothing is
    // left at the resting place.
    EXPECT_TRUE(near(g.at(20, 70), kGreen));
    EXPECT_TRUE(near(g.at(0, 70), kGrey));
}

// The night rule: the panel darkened to the night tint, the lit elements in
// the luminous tint while the panel lights are on.
TEST_F(RenderTest, NightDarkensThePanelAndTheLitElementsGlowWithThePanelLights) {
    // The lamp is element 7 in tree order; flags change on the placement's copy.
    ElementHeader* lamp_copy = p->elements().at(6);
    // The lamp's bitmap is white, so a darkened pixel is the night tint itself. Adding 0.5 before
    // the cast rounds instead of cutting off.
    const std::uint8_t dim = static_cast<std::uint8_t>(255 * bench::kNightDim + 0.5f);
    // The cases show what the flags do: 0x4000 marks an element as lit and 0x40000000 hides it. In
    // the hidden case the grey root, 100, is seen darkened to about 35.
    struct Case {
        bool night, lights;
        std::uint32_t flags;
        Rgba want;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {false, false, 0x4001, kWhite,                "lit by day: as drawn"},
        {true,  false, 0x0001, {dim, dim, dim, 255},  "unlit at night"},
        {true,  false, 0x4001, {dim, dim, dim, 255},  "lit, panel lights off: as dark as the rest"},
        {true,  true,  0x0001, {dim, dim, dim, 255},  "unlit, panel lights on"},
        {true,  true,  0x4001, {255, 0xD8, 0xA8, 255}, "lit, panel lights on: in the luminous tint"},
        {true,  true,  0x40004001, {35, 35, 35, 255}, "hidden: the darkened root shows"},
    };
    // clang-format on
    for (const Case& c : cases) {
        renderer.options.night = c.night;
        renderer.options.panel_lights = c.lights;
        lamp_copy->image_flags = c.flags;
        const Image g = draw(0, 0, 0, 0, 0);
        EXPECT_TRUE(near(g.at(71, 71), c.want, 2)) << c.what;
    }
    // [Color] tints instead of the bench's own.
    renderer.options.night_tint = 0x204080;
    // Night and panel lights are both still on from the last case above. These options hold red in
    // the high byte, so 0x204080 is red 0x20, green 0x40, blue 0x80, the reverse of the string
    // colours in the records.
    renderer.options.luminous = 0x00FF00;
    lamp_copy->image_flags = 0x4001;
    EXPECT_TRUE(near(draw(0, 0, 0, 0, 0).at(71, 71), kGreen, 2)) << "luminous=0,255,0";
    renderer.options.panel_lights = false;
    EXPECT_TRUE(near(draw(0, 0, 0, 0, 0).at(71, 71), {0x20, 0x40, 0x80, 255}, 2))
        << "night=32,64,128";
}

TEST_F(RenderTest, StringOnItsBackground) {
    Image g = draw(0, 0, 0, 0, 0);
    EXPECT_TRUE(near(g.at(3, 41), kBlue)) << "background colour 0x00BBGGRR";
    // The text is empty (no update function): nothing but the background.
    for (int y = 40; y < 52; ++y)
        for (int x = 2; x < 32; ++x) ASSERT_TRUE(near(g.at(x, y), kBlue)) << x << "," << y;
    Image t(40, 20, kBlue);
    bench::draw_text(t, "88", "Arial", 400, 0, 0, 40, 20, 0x25, kWhite);
    int lit = 0;
    for (const Rgba& px : t.px) lit += px.r > 128;
    EXPECT_GT(lit, 20) << "\"88\" in Arial (" << bench::font_file("Arial", 400) << ") drew pixels";
    // The face a name finds: natively fontconfig's file (Liberation for the
    // Windows faces, Liberation Sans for a name nobody has); on Windows the
    // face GDI chose, the named one or (under Wine) its Liberation stand-in.
    struct Face {
        const char* name;
        int weight;
        const char* file;      // natively
        const char* stand_in;  // on Windows, the face when the named one is not installed
    };
    for (const Face& f : {Face{"Arial", 400, "LiberationSans-Regular", "Liberation Sans"},
                          Face{"Courier New", 700, "LiberationMono-Bold", "Liberation Mono"},
                          Face{"No Such Font", 400, "LiberationSans-Regular", nullptr}}) {
        const std::string found = bench::font_file(f.name, f.weight);
#if defined(_WIN32)
        EXPECT_FALSE(found.empty()) << f.name;
        if (f.stand_in) {
            EXPECT_TRUE(found == f.name || found == f.stand_in) << f.name << ": " << found;
        }
#else
        EXPECT_NE(found.find(f.file), std::string::npos) << f.name << ": " << found;
#endif
    }
}

TEST_F(RenderTest, NonFiniteValuesDrawWithoutFault) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // Each value goes to the needle, icon, strip, sprite and slider together. 1e300 is finite but
    // far outside the range of int, so a plain conversion to a pixel position or frame number
    // would be undefined. The check is only that a drawing of the right size comes back.
    for (double v : {nan, inf, -inf, 1e300}) {
        Image g = draw(v, v, v, v, v);
        EXPECT_EQ(g.w, 80) << v;
    }
}

TEST(Dib, DecodesPalettisedAndTrueColourRows) {
    // 2x2, 8-bit, two palette entries, bottom-up, rows padded to 4 bytes.
    std::vector<std::uint8_t> d(40 + 8 + 8, 0);
    // Writes the low byte first, as the bitmap format wants on every host. It refers to d itself,
    // so it goes on working after the swap below.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Header size 40, width 2, height 2, one plane, 8 bits per pixel and 2 palette entries. The
    // palette then fills bytes 40 to 47 and the pixel rows start at 48.
    put32(0, 40), put32(4, 2), put32(8, 2), d[12] = 1, d[14] = 8, put32(32, 2);
    d[40] = 255;           // entry 0: blue (B, G, R, 0)
    d[44 + 2] = 255;       // entry 1: red
    d[48] = 1, d[49] = 0;  // bottom row: red, blue
    d[52] = 0, d[53] = 1;  // top row: blue, red
    Image img;
    std::string error;
    ASSERT_TRUE(bench::decode_dib(d.data(), d.size(), img, error)) << error;
    EXPECT_TRUE(near(img.at(0, 0), kBlue));
    EXPECT_TRUE(near(img.at(1, 0), kRed));
    // The row stored first, at byte 48, must come out at the bottom, y 1.
    EXPECT_TRUE(near(img.at(0, 1), kRed));
    // 24-bit, 1x1, top-down.
    std::vector<std::uint8_t> t(40 + 4, 0);
    d.swap(t);
    // A height of -1 means one row stored top-down. Its 3 bytes are padded to 4, which is why the
    // data is 44 bytes long.
    put32(0, 40), put32(4, 1), put32(8, static_cast<std::uint32_t>(-1)), d[12] = 1, d[14] = 24;
    d[40] = 1, d[41] = 2, d[42] = 3;
    ASSERT_TRUE(bench::decode_dib(d.data(), d.size(), img, error)) << error;
    EXPECT_TRUE(near(img.at(0, 0), {3, 2, 1, 255}, 0));
    // Truncated and unsupported data are refused, not read past.
    EXPECT_FALSE(bench::decode_dib(d.data(), d.size() - 1, img, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
    d[14] = 32;
    EXPECT_FALSE(bench::decode_dib(d.data(), d.size(), img, error));
    // The depth goes back to 24 below, so the width alone is to blame for the refusal. At 3 bytes
    // a pixel the row size would no longer fit in 32 bits.
    put32(4, 0x7FFFFFFF);
    d[14] = 24;
    EXPECT_FALSE(bench::decode_dib(d.data(), d.size(), img, error)) << "absurd width";
    // 20 bytes are fewer than the 40-byte header, so even the header's fields cannot be read.
    EXPECT_FALSE(bench::decode_dib(d.data(), 20, img, error));
}

// A .bmp file's bfOffBits says where its pixels are: a gap after the
// headers is skipped, an offset inside them or past the end refused.
TEST(Dib, PixelsStandWhereTheFileHeaderSays) {
    std::vector<std::uint8_t> f(14 + 40 + 6 + 4, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B', f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.size())), put32(10, 60);
    put32(14, 40), put32(18, 1), put32(22, 1), f[26] = 1, f[28] = 24;
    f[54] = 99;                          // the gap: not a pixel
    f[60] = 30, f[61] = 20, f[62] = 10;  // B, G, R
    Image img;
    std::string error;
    ASSERT_TRUE(bench::decode_bmp_file(f.data(), f.size(), img, error)) << error;
    EXPECT_TRUE(near(img.at(0, 0), {10, 20, 30, 255}, 0));
    for (std::uint32_t bad : {20u, 50u, 200u}) {
        put32(10, bad);
        EXPECT_FALSE(bench::decode_bmp_file(f.data(), f.size(), img, error)) << bad;
        EXPECT_NE(error.find("pixels said to start at byte " + std::to_string(bad)),
                  std::string::npos)
            << error;
    }
}

}  // namespace

namespace {

// Artwork not yet embedded: <id>.bmp files in a folder come before the
// module's resources.
TEST(BitmapStore, ReadsBmpFilesFromAFolder) {
    const std::string dir = b7test::build_dir();
    std::vector<std::uint8_t> f(14 + 40 + 4, 0);
    f[0] = 'B', f[1] = 'M';
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte bitmap header.
    put32(2, static_cast<std::uint32_t>(f.size())), put32(10, 54);
    // These are the same header fields as in the test above, each 14 bytes further on because of
    // the file header.
    put32(14, 40), put32(18, 1), put32(22, 1), f[26] = 1, f[28] = 24;
    f[54] = 30, f[55] = 20, f[56] = 10;  // B, G, R
    const std::string path = dir + "/64999.bmp";
    {
        // The inner braces close the stream, and so flush the file, before the store reads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    }
    bench::BitmapStore store(&b7test::module());
    store.set_folder(dir);
    const Image* img = store.get(64999);
    ASSERT_NE(img, nullptr) << path;
    EXPECT_TRUE(near(img->at(0, 0), {10, 20, 30, 255}, 0));
    EXPECT_EQ(store.get(64998), nullptr) << "neither a file nor a resource";
    std::remove(path.c_str());
}

}  // namespace

namespace {

// Two string elements of different lengths: each has its own buffer, and
// a write past either one's capacity is seen.
const char* first_text = "";
// The update functions receive only the element, so the test hands them their texts through these
// two variables.
const char* second_text = "";
// strcpy copies the whole text whatever the element's length says, so a text that is too long
// really does run past the buffer. The placement must then notice it.
double B7_CALL write_first(ElementHeader* e) {
    std::strcpy(reinterpret_cast<StringElement*>(e)->text, first_text);
    return 0;
}
double B7_CALL write_second(ElementHeader* e) {
    std::strcpy(reinterpret_cast<StringElement*>(e)->text, second_text);
    return 0;
}

extern GaugeHeader two_strings_gauge;
// clang-format off
//                                       bitmap  x   y  px  py  gauge               children        failures  flags
StringElement second_string = string_element({-1, 0, 20,  0,  0, &two_strings_gauge, nullptr,        nullptr,  kImageFace},
                                             {.box_w = 40, .box_h = 12, .font = "Arial", .weight = 400,
                                              .format = 0x25, .length = 8, .update = write_second});
StringElement first_string  = string_element({-1, 0,  0,  0,  0, &two_strings_gauge, chain<second_string>, nullptr, kImageFace},
                                             {.box_w = 20, .box_h = 12, .font = "Arial", .weight = 400,
                                              .format = 0x25, .length = 3, .update = write_first});
// clang-format on
GaugeHeader two_strings_gauge =
    gauge({.name = "Two_Strings", .size_mm = 40}, {.elements = chain<first_string>});

using TwoStrings = b7test::BenchTest;

TEST_F(TwoStrings, EachStringKeepsItsOwnBufferAndGuard) {
    struct Case {
        const char *first, *second;
        bool overflow;
    };
    // clang-format off
    const Case cases[] = {
        {"abc",  "12345678",  false},  // both at their capacity
        {"",     "",          false},
        {"abcd", "1",         true},   // the first, shorter one, overrun
        {"a",    "123456789", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Placed afresh for each case and removed at the end, so an overflow seen in one case
        // cannot count in the next.
        bench::Placement* p = bench.place_definition(&two_strings_gauge);
        ASSERT_NE(p, nullptr);
        // The capacity is the declared length and one byte for the terminator: 3 gives 4. So "abc"
        // just fits and "abcd", which needs 5 bytes, does not.
        EXPECT_EQ(p->text_capacity(0), 4u);
        EXPECT_EQ(p->text_capacity(1), 9u);
        // Must be set before the frame, which is when the update functions read them.
        first_text = c.first, second_text = c.second;
        bench.frame(p);
        // After an overrun only the overflow report is checked, since the texts themselves are no
        // longer dependable.
        if (!c.overflow) {
            EXPECT_EQ(p->shown(0).text, c.first);
            EXPECT_EQ(p->shown(1).text, c.second);
        }
        EXPECT_EQ(p->text_overflowed(), c.overflow) << c.first << " / " << c.second;
        bench.remove(p);
    }
}

}  // namespace
