// Airspeed, altimeter and vertical speed through the bench.
#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using PressureInstrumentsTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares false with every number, so each clamp or comparison has to settle which side it
// falls on; the setting cases below pin that down.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Element indexes in tree order.
constexpr std::size_t kAltimeterCard = 1;
constexpr std::size_t kAltimeter10000 = 2, kAltimeter1000 = 3, kAltimeter100 = 4;

struct CardCase {
    double setting;
    double shown;  // the update function's result; the card turns 90 x this
};

class PressureCard : public BenchTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(PressureCard, ClampsToTheCardAndCentresOn29_9) {
    auto* p = place("Altimeter");
    bench.sim.set(76, GetParam().setting);
    bench.frame(p);
    const bench::ElementState& card = p->shown(kAltimeterCard);
    ASSERT_EQ(card.kind, b7::kSprite);
    EXPECT_NEAR(card.value[2], GetParam().shown, 1e-9) << "setting " << GetParam().setting;
    // The same result as an angle: 29.92 shows 0.02, which turns the card by 1.8. The tolerance
    // grows with the factor of 90.
    EXPECT_NEAR(card.value[2] * 90.0, GetParam().shown * 90.0, 1e-7);
    EXPECT_TRUE(bench.events().empty()) << "the card update sends nothing";
}

// Both stops are tried exactly (27.9, 31.5), just inside (27.95, 31.49) and beyond. Infinities end
// at the stop on their own side, and NaN ends at the lower one.
INSTANTIATE_TEST_SUITE_P(Settings, PressureCard,
                         ::testing::Values(CardCase{29.92, 0.02}, CardCase{29.9, 0.0},
                                           CardCase{27.0, -2.0}, CardCase{27.9, -2.0},
                                           CardCase{27.95, 0.05 - 2.0}, CardCase{31.5, 1.6},
                                           CardCase{31.49, 1.59}, CardCase{33.0, 1.6},
                                           CardCase{kNaN, -2.0}, CardCase{kInf, 1.6},
                                           CardCase{-kInf, -2.0}));

TEST_F(PressureInstrumentsTest, AltimeterPointersFollowIndicatedAltitude) {
    auto* p = place("Altimeter");
    bench.sim.set(74, -250.0);
    bench.frame(p);
    // All three pointers receive the same raw altitude, negative sign included; what sets them
    // apart is the table each one is drawn from.
    for (std::size_t i : {kAltimeter10000, kAltimeter1000, kAltimeter100})
        EXPECT_EQ(p->shown(i).value[0], -250.0) << "pointer " << i;
    // The 100-feet pointer alone rests at 0 below 0: its table repeats the
    // top point under -1 and 0.
    auto* hundred = reinterpret_cast<b7::Needle*>(p->elements()[kAltimeter100]);
    // Stops the test before table entries are read if the count is not the expected one.
    ASSERT_EQ(hundred->points, 3u);
    EXPECT_EQ(hundred->table[0].x, hundred->table[1].x);
    EXPECT_EQ(hundred->table[0].y, hundred->table[1].y);
    // The values must still rise while the points coincide: a reading between -1 and 0 then lies
    // on a stretch of no length, and the pointer stays put.
    EXPECT_LT(hundred->table[0].value, hundred->table[1].value);
    auto* thousand = reinterpret_cast<b7::Needle*>(p->elements()[kAltimeter1000]);
    EXPECT_EQ(thousand->points, 2u);
}

struct KnobCase {
    int x, y;
    std::uint32_t event;  // 0: nothing answers
    std::int32_t cursor;
    std::uint32_t help;
};

class AltimeterKnob : public BenchTest, public ::testing::WithParamInterface<KnobCase> {};

// The knob parent stands at (12,203), 42 pixels square; its left half
// (gauge x 12..32) lowers the setting, its right half (33..53) raises it.
TEST_P(AltimeterKnob, HalvesSendTheirEventsThroughTheHost) {
    const KnobCase& c = GetParam();
    auto* p = place("Altimeter");
    // Drops whatever placing the gauge logged, so the event checks below see this click alone.
    bench.clear_log();
    bench::Hit hit = bench.hit_test(p, c.x, c.y, bench::Button::Left);
    EXPECT_EQ(hit.cursor, c.cursor) << "at " << c.x << "," << c.y;
    EXPECT_EQ(hit.help_id, c.help) << "at " << c.x << "," << c.y;
    // The click's return value tells whether a rectangle answered, which must agree with the case
    // having an event.
    EXPECT_EQ(bench.click(p, c.x, c.y), c.event != 0);
    auto events = bench.events();
    if (c.event == 0) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        // The source is compared too: the same event sent by any route other than the host's own
        // rectangle handling would fail here.
        EXPECT_EQ(events[0], (bench::KeyEvent{c.event, 0, bench::Source::HostRect}));
    }
}

// The square covers x 12..53 and y 203..244, since 12 + 42 = 54 and 203 + 42 = 245 are the first
// pixels outside. Opposite corners of each half are tried, then one pixel beyond each side, where
// the tooltip falls back to 0xAB07.
INSTANTIATE_TEST_SUITE_P(
    Points, AltimeterKnob,
    ::testing::Values(KnobCase{12, 203, 65884, 2, 0xAB3A}, KnobCase{32, 244, 65884, 2, 0xAB3A},
                      KnobCase{33, 203, 65883, 1, 0xAB3A}, KnobCase{53, 244, 65883, 1, 0xAB3A},
                      KnobCase{54, 220, 0, -1, 0xAB07}, KnobCase{11, 220, 0, -1, 0xAB07},
                      KnobCase{30, 202, 0, -1, 0xAB07}, KnobCase{30, 245, 0, -1, 0xAB07},
                      KnobCase{131, 127, 0, -1, 0xAB07}));

TEST_F(PressureInstrumentsTest, AltimeterKnobRepeatsWhileHeldAndIgnoresTheRightButton) {
    auto* p = place("Altimeter");
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 20, 220, 4));
    // A hold sends one event for the press and one for each repeat, so 4 repeats make 5. The
    // parentheses matter: they build five copies of the pair.
    EXPECT_EQ(sent(), (Events(5, {65884, 0})));
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, 40, 220, 2));
    EXPECT_EQ(sent(), (Events(3, {65883, 0})));
    bench.clear_log();
    EXPECT_FALSE(bench.click(p, 20, 220, bench::Button::Right));
    EXPECT_TRUE(bench.events().empty());
}

TEST_F(PressureInstrumentsTest, AirspeedAndVerticalSpeedShowTheirTokensAndOfferNoClicks) {
    auto* asi = place("Airspeed_Kts");
    auto* vsi = place("Vertical_Speed");
    bench.sim.set(61, -5.0);
    // 8000 ft/min is 40.64 m/s, times 256 gives 10403.84. That lies past the table's last mark at
    // -7000, and the element must still show it unclamped.
    bench.sim.set(65, -8000 * 256.0 / 196.8504);
    bench.frame(asi);
    bench.frame(vsi);
    EXPECT_EQ(asi->shown(1).value[0], -5.0);
    EXPECT_NEAR(vsi->shown(1).value[0], -10403.84, 0.01);
    bench.clear_log();
    // A 15-pixel grid from 0 to 225 tries 256 points on each gauge.
    for (auto* p : {asi, vsi})
        for (int x = 0; x < 226; x += 15)
            for (int y = 0; y < 226; y += 15) EXPECT_FALSE(bench.click(p, x, y));
    EXPECT_TRUE(bench.events().empty());
    EXPECT_EQ(bench.hit_test(asi, 100, 100, bench::Button::Left).help_id, 0xAB02u);
    EXPECT_EQ(bench.hit_test(vsi, 100, 100, bench::Button::Left).help_id, 0xAB76u);
}

// The vertical-speed table's values are whole thousands of feet per minute
// in 1/256 m/s; a mistyped digit would move a mark.
TEST(VerticalSpeedTable, ValuesAreThousandsOfFeetPerMinute) {
    b7::GaugeHeader* g = b7test::module().find("Vertical_Speed");
    ASSERT_NE(g, nullptr);
    auto* needle = reinterpret_cast<b7::Needle*>(g->elements[0]->children[0]);
    // The marks are uneven: 0 and both fives have no entry, so the expected values are listed
    // rather than counted up.
    const int fpm[] = {-7, -6, -4, -3, -2, -1, 1, 2, 3, 4, 6, 7};
    // The count also keeps the loop below inside the 12 entries of fpm.
    ASSERT_EQ(needle->points, 12u);
    for (std::uint32_t i = 0; i < needle->points; ++i)
        EXPECT_NEAR(needle->table[i].value, fpm[i] * 256000.0 / 196.8504, 1e-9) << "point " << i;
}

}  // namespace
