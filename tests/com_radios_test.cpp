// The COM sets through the bench: decoding onto the drums, the lit bit,
// the knobs' stops, power and the state the first set's two faces share.
#include <string>

#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::count;
using b7test::Events;
using b7test::Point;

// Element indexes in tree order.
constexpr std::size_t kHundredths = 1, kTenths = 2, kUnits = 3, kTens = 4, kHundreds = 5;
constexpr std::size_t kFractionKnob = 6, kWholeKnob = 7, kSelector = 9, kLamp = 10;

// Knob halves and power selector positions, gauge pixels.
constexpr Point kWholeUp{105, 75};
constexpr Point kOff{20, 136}, kOn{20, 105};

struct Face {
    const char* name;
    std::uint32_t token;
};
constexpr Face kCom{"Old_COM", 23};
constexpr Face kCom1{"Old_COM1", 23};
constexpr Face kCom2{"Old_COM2", 870};

class ComTest : public BenchTest {
protected:
    // A face placed (which switches its set off) and, if asked, switched on.
    bench::Placement* place_face(const Face& f, bool on, std::uint32_t frequency) {
        bench::Placement* p = place(f.name);
        bench.sim.set_u32(f.token, frequency);
        if (on) click(bench, p, kOn);
        bench.frame(p);
        bench.clear_log();
        return p;
    }
    static double shown(bench::Placement* p, std::size_t i) { return b7test::shown_value(p, i); }
};

struct Decoding {
    std::uint32_t token;
    double whole_mhz, fraction;
    int tens, units, tenths, hundredths;
};

class ComDecoding : public ComTest, public ::testing::WithParamInterface<Decoding> {};

// The hundredths drum shows the hundredths digit: its strip letters cell 5
// as 50 and cell 2 as 25, so 121.25 reads 121.250 in the window.
TEST_P(ComDecoding, DrumsAndKnobsShowTheDecodedFrequency) {
    const Decoding& c = GetParam();
    for (const Face& f : {kCom1, kCom2}) {
        bench::Placement* p = place_face(f, true, c.token);
        SCOPED_TRACE(::testing::Message() << f.name << " token 0x" << std::hex << c.token);
        EXPECT_EQ(shown(p, kWholeKnob), c.whole_mhz);
        EXPECT_EQ(shown(p, kFractionKnob), c.fraction);
        EXPECT_EQ(shown(p, kTens), c.tens);
        EXPECT_EQ(shown(p, kUnits), c.units);
        EXPECT_EQ(shown(p, kTenths), c.tenths);
        EXPECT_EQ(shown(p, kHundredths), c.hundredths);
        EXPECT_EQ(shown(p, kHundreds), 0.0) << "the leading 1 is frame 0";
        EXPECT_TRUE(bench.events().empty());
        bench.remove(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, ComDecoding,
    ::testing::Values(Decoding{0x1800, 118, 0, 1, 8, 0, 0}, Decoding{0x1850, 118, 50, 1, 8, 5, 0},
                      Decoding{0x2125, 121, 25, 2, 1, 2, 5}, Decoding{0x3697, 136, 97, 3, 6, 9, 7},
                      Decoding{0x3500, 135, 0, 3, 5, 0, 0}, Decoding{0x1000, 110, 0, 1, 0, 0, 0},
                      Decoding{0x3999, 139, 99, 3, 9, 9, 9}, Decoding{0x2105, 121, 5, 2, 1, 0, 5},
                      // No COM token carries these: each nibble reads as a digit,
                      // one above 9 as 9, bits above the fourth nibble ignored.
                      Decoding{0x0800, 108, 0, 0, 8, 0, 0}, Decoding{0x0000, 100, 0, 0, 0, 0, 0},
                      Decoding{0x0FFF, 109, 99, 0, 9, 9, 9}, Decoding{0x4000, 140, 0, 4, 0, 0, 0},
                      Decoding{0xFFFFFFFF, 199, 99, 9, 9, 9, 9}));

// Only the update notification (and the knobs) read the token: two lookups
// per update, none from the display functions.
TEST_F(ComTest, AnUpdateLooksUpTheFrequencyTwiceAndNothingElse) {
    bench::Placement* p = place_face(kCom2, true, 0x2125);
    bench.frame(p);
    EXPECT_EQ(b7test::lookups(bench, 870), 2u);
    EXPECT_EQ(b7test::all_lookups(bench), 2u);
}

TEST_F(ComTest, HoldingTheMhzKnobAt133StepsUntil135) {
    bench::Placement* p = place_face(kCom1, true, 0x3300);
    bench.on_event = [&](std::uint32_t event, std::uint32_t) {
        if (event == 65637) bench.sim.set_u32(23, bench.sim.value(23).u + 0x100);
    };
    EXPECT_TRUE(bench.hold(p, kWholeUp.x, kWholeUp.y, 6));
    EXPECT_EQ(sent(), (Events{{65637, 0}, {65637, 0}}));
    EXPECT_EQ(bench.sim.value(23).u, 0x3500u);
    EXPECT_EQ(shown(p, kWholeKnob), 135.0);
    EXPECT_EQ(shown(p, kUnits), 5.0);
    bench.on_event = nullptr;
}

TEST_F(ComTest, OnlyCom1SendsItsExtraEventWhenSwitchedOff) {
    for (const Face& f : {kCom, kCom1, kCom2}) {
        bench::Placement* p = place_face(f, true, 0x1850);
        click(bench, p, kOn);
        EXPECT_TRUE(bench.events().empty()) << f.name << ": ON while on";
        click(bench, p, kOff);
        const bool com1 = std::string(f.name) == kCom1.name;
        EXPECT_EQ(sent(), (com1 ? Events{{65832, 0}} : Events{})) << f.name << ": OFF";
        bench.clear_log();
        click(bench, p, kOff);
        EXPECT_TRUE(bench.events().empty()) << f.name << ": OFF while off";
        bench.frame(p);
        EXPECT_EQ(shown(p, kSelector), 0.0);
        bench.remove(p);
    }
}

TEST_F(ComTest, TheFirstSetsFacesShareItsStateAndTheSecondSetKeepsItsOwn) {
    bench::Placement* com = place_face(kCom, false, 0x1850);
    bench::Placement* com1 = place_face(kCom1, false, 0x1850);
    bench::Placement* com2 = place_face(kCom2, false, 0x2125);
    click(bench, com2, kOn);
    bench.frame(com);
    bench.frame(com1);
    EXPECT_EQ(shown(com, kLamp), -1.0) << "COM2 ON leaves the first set off";
    EXPECT_EQ(shown(com1, kLamp), -1.0);

    click(bench, com, kOn);
    bench.frame(com1);
    EXPECT_EQ(shown(com1, kLamp), 0.0) << "ON on Old_COM lights Old_COM1";
    EXPECT_EQ(com1->shown(kUnits).image_flags, 0x4083u);

    // A second install of either face switches the first set off.
    bench::Placement* again = place("Old_COM1");
    bench.frame(com);
    EXPECT_EQ(shown(com, kLamp), -1.0) << "installing Old_COM1 switches Old_COM off";
    EXPECT_EQ(shown(com, kSelector), 0.0);
    bench.frame(com2);
    EXPECT_EQ(shown(com2, kLamp), 0.0) << "the second set stays on";
    bench.remove(again);
}

}  // namespace
