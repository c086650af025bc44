// Old_XPDR through the bench: the code on drums and knobs, the knobs while
// on and off, the lamp and the IDENT button.
#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::Events;
using b7test::Point;

// Knobs 1..4 are the fourth to the first digit; drums 5..8 likewise.
constexpr std::size_t kFourthKnob = 1, kFirstKnob = 4, kFourthDrum = 5, kFirstDrum = 8;
constexpr std::size_t kIdentIcon = 9, kSelector = 11;

constexpr Point kOff{20, 131}, kOn{20, 100}, kIdent{200, 110};

struct Knob {
    Point at;
    std::uint32_t event;
};
// First digit down, up; second down, up; ...
constexpr Knob kKnobs[] = {{{80, 75}, 66455},  {{95, 75}, 65651},  {{121, 75}, 66456},
                           {{136, 75}, 65652}, {{162, 75}, 66457}, {{177, 75}, 65653},
                           {{203, 75}, 66458}, {{218, 75}, 65654}};

class XpdrTest : public BenchTest {
protected:
    bench::Placement* place_set(bool on, std::uint32_t code) {
        bench::Placement* p = place("Old_XPDR");
        bench.sim.set_u32(38, code);
        if (on) click(bench, p, kOn);
        bench.frame(p);
        bench.clear_log();
        return p;
    }
    static double shown(bench::Placement* p, std::size_t i) { return b7test::shown_value(p, i); }
    // The four digits as the drums show them, first to fourth, and as the
    // knobs show them.
    static std::vector<double> drums(bench::Placement* p) {
        std::vector<double> d;
        for (std::size_t i = kFirstDrum; i >= kFourthDrum; --i) d.push_back(shown(p, i));
        return d;
    }
    static std::vector<double> knobs(bench::Placement* p) {
        std::vector<double> d;
        for (std::size_t i = kFirstKnob; i >= kFourthKnob; --i) d.push_back(shown(p, i));
        return d;
    }
};

TEST_F(XpdrTest, DrumsAndKnobsShowTheCode) {
    struct Case {
        std::uint32_t code;
        std::vector<double> digits;
    };
    for (const Case& c :
         {Case{0x1200, {1, 2, 0, 0}}, Case{0x7777, {7, 7, 7, 7}}, Case{0x0000, {0, 0, 0, 0}},
          Case{0x7700, {7, 7, 0, 0}}, Case{0x0017, {0, 0, 1, 7}}}) {
        bench::Placement* p = place_set(true, c.code);
        EXPECT_EQ(drums(p), c.digits) << std::hex << "code 0x" << c.code;
        EXPECT_EQ(knobs(p), c.digits) << std::hex << "code 0x" << c.code;
        bench.remove(p);
    }
    // 7 on a knob whose table sets 8 straight down: seven sixteenths of a turn.
    auto* knob =
        reinterpret_cast<b7::Needle*>(b7test::module().find("Old_XPDR")->elements[0]->children[0]);
    ASSERT_EQ(knob->points, 2u);
    EXPECT_EQ(knob->table[1].value, 8.0);
    EXPECT_EQ(knob->table[1].y - knob->table[0].y, 30);
}

// Every drum and knob reads the code afresh; nothing is kept.
TEST_F(XpdrTest, EveryDrumAndKnobReadsTheCode) {
    bench::Placement* p = place_set(false, 0x1200);
    bench.frame(p);
    EXPECT_EQ(b7test::lookups(bench, 38), 8u);
    EXPECT_EQ(b7test::all_lookups(bench), 8u);
}

TEST_F(XpdrTest, KnobsSendTheirDigitsEventsOnlyWhileOn) {
    bench::Placement* p = place_set(true, 0x7777);
    for (const Knob& k : kKnobs) {
        bench.clear_log();
        click(bench, p, k.at);
        EXPECT_EQ(sent(), (Events{{k.event, 0}})) << "knob at " << k.at.x;
    }
    bench.clear_log();
    EXPECT_TRUE(bench.hold(p, kKnobs[7].at.x, kKnobs[7].at.y, 5));
    EXPECT_EQ(sent(), (Events(6, {65654, 0}))) << "no stop of its own at 7";
    click(bench, p, kOff);
    bench.clear_log();
    for (const Knob& k : kKnobs) click(bench, p, k.at);
    EXPECT_TRUE(bench.events().empty());
}

// The drums show the code whatever the power (the lit bit is the radio
// faces' table).
TEST_F(XpdrTest, TheCodeShowsWhileOff) {
    bench::Placement* p = place_set(false, 0x1200);
    bench.frame(p);
    EXPECT_EQ(drums(p), (std::vector<double>{1, 2, 0, 0}));
}

TEST_F(XpdrTest, IdentOnlyClicksAndItsIconStaysAtFrame0) {
    for (bool on : {false, true}) {
        bench::Placement* p = place_set(on, 0x1200);
        click(bench, p, kIdent);
        click(bench, p, kIdent);
        EXPECT_TRUE(bench.events().empty());
        bench.frame(p);
        EXPECT_EQ(shown(p, kIdentIcon), 0.0);
        EXPECT_EQ(shown(p, kSelector), on ? 1.0 : 0.0) << "IDENT leaves the power alone";
        bench.remove(p);
    }
}

}  // namespace
