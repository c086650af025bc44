// The NAV sets through the bench: decoding, the knobs' stops, the ident
// events the two switch icons send at every update, and the first set's
// power shared with VOR1_Indicator.
#include <string>

#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::count;
using b7test::Events;
using b7test::Point;

// These are element numbers within a placed face, passed to shown(). They pick out the drum, knob,
// switch icon or lamp to read, so they have to follow the order in which the face lists its
// elements.
constexpr std::size_t kHundredths = 1, kTenths = 2, kUnits = 3, kTens = 4, kHundreds = 5;
constexpr std::size_t kFractionKnob = 6, kWholeKnob = 7, kIdent = 8, kSelector = 9, kLamp = 10;

constexpr Point kOff{20, 136}, kOn{20, 105};
constexpr Point kIdentOff{180, 118}, kIdentOn{205, 100};

// Describes one face under test: the name it is placed by, the number of the token holding its
// frequency, and the two event numbers for ident on and ident off.
struct Face {
    const char* name;
    std::uint32_t token;
    std::uint32_t ident_on, ident_off;
};
// Old_NAV and Old_NAV1 share the token and both events, so they are two faces of one set. Old_NAV2
// has its own numbers.
constexpr Face kNav{"Old_NAV", 24, 65837, 65832};
constexpr Face kNav1{"Old_NAV1", 24, 65837, 65832};
constexpr Face kNav2{"Old_NAV2", 27, 65838, 65833};

class NavTest : public BenchTest {
protected:
    // Brings a face to a known state. A false argument clicks nothing and leaves the switch where
    // it already stands. The frame draws the new state, and the log is cleared last so that a test
    // counts only events sent after this call.
    bench::Placement* place_face(const Face& f, bool on, bool ident, std::uint32_t frequency) {
        bench::Placement* p = place(f.name);
        bench.sim.set_u32(f.token, frequency);
        if (on) click(bench, p, kOn);
        if (ident) click(bench, p, kIdentOn);
        bench.frame(p);
        bench.clear_log();
        return p;
    }
    static double shown(bench::Placement* p, std::size_t i) { return b7test::shown_value(p, i); }
};

// The low four nibbles of the token are decimal digits, tens of MHz first, and the leading hundred
// is implied. For example 0x1095 gives tens 1, units 0, tenths 9 and hundredths 5, so the whole
// knob shows 100 + 10 = 110 and the fraction knob 95.
struct Decoding {
    std::uint32_t token;
    double whole_mhz, fraction;
    int tens, units, tenths, hundredths;
};

class NavDecoding : public NavTest, public ::testing::WithParamInterface<Decoding> {};

TEST_P(NavDecoding, DrumsAndKnobsShowTheDecodedFrequency) {
    const Decoding& c = GetParam();
    for (const Face& f : {kNav1, kNav2}) {
        bench::Placement* p = place_face(f, true, false, c.token);
        SCOPED_TRACE(::testing::Message() << f.name << " token 0x" << std::hex << c.token);
        EXPECT_EQ(shown(p, kWholeKnob), c.whole_mhz);
        EXPECT_EQ(shown(p, kFractionKnob), c.fraction);
        EXPECT_EQ(shown(p, kTens), c.tens);
        EXPECT_EQ(shown(p, kUnits), c.units);
        EXPECT_EQ(shown(p, kTenths), c.tenths);
        EXPECT_EQ(shown(p, kHundredths), c.hundredths);
        // The hundreds drum stays at 0 in every case, even at 199, because the hundred is not one
        // of the token's digits.
        EXPECT_EQ(shown(p, kHundreds), 0.0);
        // Takes the face off the bench before the next one is placed, so each face is tested by
        // itself.
        bench.remove(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, NavDecoding,
    ::testing::Values(Decoding{0x0800, 108, 0, 0, 8, 0, 0}, Decoding{0x1700, 117, 0, 1, 7, 0, 0},
                      Decoding{0x1095, 110, 95, 1, 0, 9, 5}, Decoding{0x1795, 117, 95, 1, 7, 9, 5},
                      Decoding{0x0905, 109, 5, 0, 9, 0, 5}, Decoding{0x1999, 119, 99, 1, 9, 9, 9},
                      // No NAV token carries these: nibbles read as digits, one
                      // above 9 as 9, bits above the fourth nibble ignored.
                      Decoding{0x1A00, 119, 0, 1, 9, 0, 0}, Decoding{0x2050, 120, 50, 2, 0, 5, 0},
                      Decoding{0xFFFFFFFF, 199, 99, 9, 9, 9, 9}));

// One setting of the two switches and what follows from it. Two events go out per update when the
// switches agree, but only a single ident-off when they differ; ident-on needs both switches on.
struct IdentCase {
    bool power, ident;
    std::size_t ident_on, ident_off;  // sent per update
    double selector, ident_frame;
};

class NavIdent : public NavTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(NavIdent, TheSwitchIconsSendTheIdentEventsAtEveryUpdate) {
    const IdentCase& c = GetParam();
    for (const Face& f : {kNav1, kNav2}) {
        bench::Placement* p = place_face(f, c.power, c.ident, 0x1095);
        // The log is not cleared between updates, so the expected counts grow with n. With both
        // switches on, the third pass expects 3 * 2 = 6 ident-on events.
        for (int n = 1; n <= 3; ++n) {
            bench.frame(p);
            SCOPED_TRACE(::testing::Message() << f.name << " power " << c.power << " ident "
                                              << c.ident << " after " << n << " updates");
            EXPECT_EQ(count(sent(), f.ident_on), n * c.ident_on);
            EXPECT_EQ(count(sent(), f.ident_off), n * c.ident_off);
            // The total must equal the two counts together, which rules out any other event.
            EXPECT_EQ(sent().size(), n * (c.ident_on + c.ident_off));
        }
        EXPECT_EQ(shown(p, kSelector), c.selector);
        EXPECT_EQ(shown(p, kIdent), c.ident_frame);
        bench.remove(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, NavIdent,
                         ::testing::Values(IdentCase{false, false, 0, 2, 0, 0},
                                           IdentCase{false, true, 0, 1, 0, 1},
                                           IdentCase{true, false, 0, 1, 1, 0},
                                           IdentCase{true, true, 2, 0, 1, 1}));

TEST_F(NavTest, InstallSwitchesBothOffAndSendsIdentOffOnce) {
    for (const Face& f : {kNav, kNav2}) {
        bench.clear_log();
        bench::Placement* p = place(f.name);
        // Checked before the first frame, so this single ident-off comes from installation and not
        // from the per-update sending.
        EXPECT_EQ(sent(), (Events{{f.ident_off, 0}})) << f.name;
        bench.frame(p);
        EXPECT_EQ(shown(p, kSelector), 0.0);
        EXPECT_EQ(shown(p, kIdent), 0.0);
        // The lamp reads -1 while the set is off and 0 when it is lit.
        EXPECT_EQ(shown(p, kLamp), -1.0);
        bench.remove(p);
    }
}

// Old_NAV keeps the ident switch at ON / VOL when switched off; Old_NAV2
// moves it to VOR ID OFF.
TEST_F(NavTest, PowerOffSendsIdentOffOnceAndOnlyNav2MovesItsIdentSwitch) {
    for (const Face& f : {kNav, kNav2}) {
        bench::Placement* p = place_face(f, true, true, 0x1095);
        click(bench, p, kOff);
        EXPECT_EQ(sent(), (Events{{f.ident_off, 0}})) << f.name;
        bench.clear_log();
        // A second OFF click must cause no event at all: ident-off goes out on the change from on
        // to off, not on each click.
        click(bench, p, kOff);
        EXPECT_TRUE(bench.events().empty()) << f.name << ": OFF while off";
        bench.frame(p);
        const bool nav2 = std::string(f.name) == kNav2.name;
        EXPECT_EQ(shown(p, kIdent), nav2 ? 0.0 : 1.0) << f.name;
        // One frame has run since the log was cleared, so these are the per-update counts of
        // NavIdent. Old_NAV2 now has both switches off and sends two, while Old_NAV still has
        // ident on and sends one.
        EXPECT_EQ(count(sent(), f.ident_off), nav2 ? 2u : 1u) << f.name;
        EXPECT_EQ(count(sent(), f.ident_on), 0u) << f.name;
        // Back on: Old_NAV's ident events return at once.
        bench.clear_log();
        click(bench, p, kOn);
        bench.frame(p);
        EXPECT_EQ(count(sent(), f.ident_on), nav2 ? 0u : 2u) << f.name;
        bench.remove(p);
    }
}

TEST_F(NavTest, IdentClicksMoveTheSwitchOnlyAndSendNothingThemselves) {
    bench::Placement* p = place_face(kNav1, false, false, 0x1095);
    click(bench, p, kIdentOn);
    // The second click on the same side shows that the icon sets a position and does not toggle:
    // ident must still read 1 below.
    click(bench, p, kIdentOn);
    EXPECT_TRUE(bench.events().empty());
    bench.frame(p);
    EXPECT_EQ(shown(p, kIdent), 1.0) << "frame 1141 while the set is off";
    EXPECT_EQ(sent(), (Events{{65832, 0}})) << "only the power selector sends, ident-off";
    bench.clear_log();
    click(bench, p, kIdentOff);
    EXPECT_TRUE(bench.events().empty());
    bench.frame(p);
    EXPECT_EQ(shown(p, kIdent), 0.0);
}

TEST_F(NavTest, TheFirstSetsFacesAndVor1IndicatorShareItsPower) {
    // Old_NAV has to be placed before Old_NAV1 is switched on, because installing it switches the
    // shared set off, as the end of this test shows.
    bench::Placement* nav = place_face(kNav, false, false, 0x1095);
    bench::Placement* nav1 = place_face(kNav1, true, true, 0x1095);
    bench::Placement* nav2 = place_face(kNav2, true, true, 0x1795);
    // Old_NAV itself was never clicked. It needs a frame of its own before its elements show the
    // state set through Old_NAV1.
    bench.frame(nav);
    EXPECT_EQ(shown(nav, kLamp), 0.0) << "ON on Old_NAV1 lights Old_NAV";
    EXPECT_EQ(shown(nav, kIdent), 1.0) << "and moves its ident switch";

    bench::Placement* vor = place("VOR1_Indicator");
    // Drops whatever installing VOR1_Indicator logged, so the one ident-off expected below comes
    // from the Old_NAV1 frame, as in the NavIdent case with power off and ident on.
    bench.clear_log();
    bench.frame(nav1);
    EXPECT_EQ(shown(nav1, kSelector), 0.0) << "installing VOR1_Indicator switches the set off";
    EXPECT_EQ(shown(nav1, kLamp), -1.0);
    EXPECT_EQ(nav1->shown(kUnits).image_flags, 0x83u);
    EXPECT_EQ(shown(nav1, kIdent), 1.0) << "the ident switch keeps its place";
    EXPECT_EQ(sent(), (Events{{65832, 0}}));
    bench.frame(nav2);
    EXPECT_EQ(shown(nav2, kLamp), 0.0) << "the second set stays on";

    // Switches the set on again so that the next installation has something to switch off. Unlike
    // VOR1_Indicator, Old_NAV also moves the ident switch.
    click(bench, nav1, kOn);
    bench::Placement* again = place("Old_NAV");
    bench.frame(nav1);
    EXPECT_EQ(shown(nav1, kSelector), 0.0) << "installing Old_NAV switches Old_NAV1 off";
    EXPECT_EQ(shown(nav1, kIdent), 0.0) << "and sets its ident to VOR ID OFF";
    bench.remove(again);
    bench.remove(vor);
}

}  // namespace
