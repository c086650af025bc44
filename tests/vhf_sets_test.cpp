// The six VHF faces through the bench, COM and NAV alike: decoding onto the
// drums, the knobs' stops, power and the state two faces of one set share;
// then what only the NAV faces do, the ident events their two switch icons
// send at every update and the first set's power shared with
// VOR1_Indicator.
#include <ostream>
#include <string>
#include <tuple>

#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::count;
using b7test::Events;
using b7test::Point;

// Element indexes in tree order, the same on every face; element 8 is the
// COM's volume knob and the NAV's ident switch.
constexpr std::size_t kHundredths = 1, kTenths = 2, kUnits = 3, kTens = 4, kHundreds = 5;
constexpr std::size_t kFractionKnob = 6, kWholeKnob = 7, kIdent = 8, kSelector = 9, kLamp = 10;

// Knob halves, power selector and ident switch positions, gauge pixels.
constexpr Point kWholeDown{90, 75}, kWholeUp{105, 75};
constexpr Point kOff{20, 136}, kOn{20, 105};
constexpr Point kIdentOff{180, 118}, kIdentOn{205, 100};

struct Face {
    const char* name;
    int set;  // faces of one set share its state
    std::uint32_t token;
    double lowest_mhz, highest_mhz;
    std::uint32_t whole_down, whole_up;
    std::uint32_t off_event;            // sent when switched off; 0 for none
    std::uint32_t ident_on, ident_off;  // 0: no ident switch
};

std::ostream& operator<<(std::ostream& os, const Face& f) { return os << f.name; }

// clang-format off
//                      name        set  token  MHz stops  whole down/up       at OFF   ident on/off
constexpr Face kCom  {"Old_COM",   1,   23,   118, 135,  0x10064, 0x10065, 0,       0,       0};
constexpr Face kCom1 {"Old_COM1",  1,   23,   118, 135,  0x10064, 0x10065, 0x10128, 0,       0};
constexpr Face kCom2 {"Old_COM2",  2,  870,   118, 135,  0x10384, 0x10385, 0,       0,       0};
constexpr Face kNav  {"Old_NAV",   3,   24,   108, 117,  0x10068, 0x10069, 0x10128, 0x1012D, 0x10128};
constexpr Face kNav1 {"Old_NAV1",  3,   24,   108, 117,  0x10068, 0x10069, 0x10128, 0x1012D, 0x10128};
constexpr Face kNav2 {"Old_NAV2",  4,   27,   108, 117,  0x1006C, 0x1006D, 0x10129, 0x1012E, 0x10129};
// clang-format on
constexpr Face kFaces[] = {kCom, kCom1, kCom2, kNav, kNav1, kNav2};
constexpr Face kNavFaces[] = {kNav, kNav1, kNav2};

class VhfTest : public BenchTest {
protected:
    // A face placed (which switches its set off) and, if asked, switched on
    // and its ident switched on.
    bench::Placement* place_face(const Face& f, bool on, std::uint32_t frequency,
                                 bool ident = false) {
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

// ---- Every face ----------------------------------------------------------------

// The kinds decode alike within their own range; out of range some tokens
// read apart.
enum Kinds { kBoth, kComOnly, kNavOnly };

struct Decoding {
    std::uint32_t token;
    double whole_mhz, fraction;
    int tens, units, tenths, hundredths;
    Kinds kinds = kBoth;
};

class VhfDecoding : public VhfTest, public ::testing::WithParamInterface<Decoding> {};

// The hundredths drum shows the hundredths digit: the COM strip letters
// cell 5 as 50 and cell 2 as 25, so 121.25 reads 121.250 in the window.
// Only the update notification reads the token: two lookups per update.
TEST_P(VhfDecoding, DrumsAndKnobsShowTheDecodedFrequency) {
    const Decoding& c = GetParam();
    for (const Face& f : kFaces) {
        if (c.kinds == (f.ident_on ? kComOnly : kNavOnly)) continue;
        bench::Placement* p = place_face(f, true, c.token);
        SCOPED_TRACE(::testing::Message() << f.name << " token 0x" << std::hex << c.token);
        bench.frame(p);
        EXPECT_EQ(b7test::lookups(bench, f.token), 2u);
        EXPECT_EQ(b7test::all_lookups(bench), 2u);
        EXPECT_EQ(shown(p, kWholeKnob), c.whole_mhz);
        EXPECT_EQ(shown(p, kFractionKnob), c.fraction);
        EXPECT_EQ(shown(p, kTens), c.tens);
        EXPECT_EQ(shown(p, kUnits), c.units);
        EXPECT_EQ(shown(p, kTenths), c.tenths);
        EXPECT_EQ(shown(p, kHundredths), c.hundredths);
        EXPECT_EQ(shown(p, kHundreds), 0.0) << "the leading 1 is frame 0";
        bench.remove(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, VhfDecoding,
    ::testing::Values(Decoding{0x1800, 118, 0, 1, 8, 0, 0}, Decoding{0x1850, 118, 50, 1, 8, 5, 0},
                      Decoding{0x2125, 121, 25, 2, 1, 2, 5}, Decoding{0x3697, 136, 97, 3, 6, 9, 7},
                      Decoding{0x1000, 110, 0, 1, 0, 0, 0}, Decoding{0x2105, 121, 5, 2, 1, 0, 5},
                      Decoding{0x0800, 108, 0, 0, 8, 0, 0}, Decoding{0x1795, 117, 95, 1, 7, 9, 5},
                      Decoding{0x0905, 109, 5, 0, 9, 0, 5},
                      // No token of its kind carries these: each nibble reads as a
                      // digit, one above 9 as 9, bits above the fourth nibble ignored.
                      Decoding{0x0000, 100, 0, 0, 0, 0, 0}, Decoding{0x4000, 140, 0, 4, 0, 0, 0},
                      Decoding{0x0FFF, 109, 99, 0, 9, 9, 9, kComOnly},
                      Decoding{0x1A00, 119, 0, 1, 9, 0, 0, kNavOnly},
                      Decoding{0xFFFFFFFF, 199, 99, 9, 9, 9, 9}));

class VhfFaces : public VhfTest, public ::testing::WithParamInterface<Face> {};

// Held two megahertz from a stop, the knob steps twice and no further.
TEST_P(VhfFaces, TheMhzKnobStepsUpToItsStopsAndNoFurther) {
    const Face& f = GetParam();
    // Whole megahertz as the token packs them (no fraction).
    auto packed = [](double mhz) {
        const auto m = static_cast<std::uint32_t>(mhz) - 100;
        return (m / 10) << 12 | (m % 10) << 8;
    };
    // The simulator's side: a step of one megahertz.
    bench.on_event = [&](std::uint32_t event, std::uint32_t) {
        const std::uint32_t v = bench.sim.value(f.token).u;
        const double mhz = 100 + 10 * (v >> 12 & 0xF) + (v >> 8 & 0xF);
        if (event == f.whole_up) bench.sim.set_u32(f.token, packed(mhz + 1));
        if (event == f.whole_down) bench.sim.set_u32(f.token, packed(mhz - 1));
    };
    for (const bool up : {true, false}) {
        const double start = up ? f.highest_mhz - 2 : f.lowest_mhz + 2;
        const double stop = up ? f.highest_mhz : f.lowest_mhz;
        const std::uint32_t event = up ? f.whole_up : f.whole_down;
        bench::Placement* p = place_face(f, true, packed(start));
        EXPECT_TRUE(bench.hold(p, (up ? kWholeUp : kWholeDown).x, kWholeUp.y, 6));
        EXPECT_EQ(count(sent(), event), 2u) << (up ? "up" : "down");
        EXPECT_EQ(bench.sim.value(f.token).u, packed(stop));
        EXPECT_EQ(shown(p, kWholeKnob), stop);
        bench.remove(p);
    }
    bench.on_event = nullptr;
}

// Switching off sends the face's own event, once; ON while on and OFF while
// off send nothing.
TEST_P(VhfFaces, PowerOffSendsTheFacesOffEventOnce) {
    const Face& f = GetParam();
    bench::Placement* p = place_face(f, true, 0x1095);
    click(bench, p, kOn);
    EXPECT_TRUE(bench.events().empty()) << "ON while on";
    click(bench, p, kOff);
    EXPECT_EQ(sent(), (f.off_event ? Events{{f.off_event, 0}} : Events{})) << "OFF";
    bench.clear_log();
    click(bench, p, kOff);
    EXPECT_TRUE(bench.events().empty()) << "OFF while off";
    bench.frame(p);
    EXPECT_EQ(shown(p, kSelector), 0.0);
    EXPECT_EQ(shown(p, kLamp), -1.0);
}

INSTANTIATE_TEST_SUITE_P(Faces, VhfFaces, ::testing::ValuesIn(kFaces));

// Per kind: two faces of the first set and the second set's face.
TEST_F(VhfTest, TheFirstSetsFacesShareItsStateAndTheSecondSetKeepsItsOwn) {
    for (const auto& [a, b, second] : {std::tuple{kCom, kCom1, kCom2}, {kNav, kNav1, kNav2}}) {
        SCOPED_TRACE(a.name);
        bench::Placement* pa = place_face(a, false, 0x1095);
        bench::Placement* pb = place_face(b, false, 0x1095);
        bench::Placement* p2 = place_face(second, false, 0x1795);
        click(bench, p2, kOn);
        bench.frame(pa);
        bench.frame(pb);
        EXPECT_EQ(shown(pa, kLamp), -1.0) << "the second set's ON leaves the first set off";
        EXPECT_EQ(shown(pb, kLamp), -1.0);

        click(bench, pa, kOn);
        bench.frame(pb);
        EXPECT_EQ(shown(pb, kLamp), 0.0) << "ON on one face lights the other";
        EXPECT_EQ(pb->shown(kUnits).image_flags, 0x4083u);

        // A second install of either face switches the first set off.
        bench::Placement* again = place(b.name);
        bench.frame(pa);
        EXPECT_EQ(shown(pa, kLamp), -1.0) << "installing " << b.name << " switches it off";
        EXPECT_EQ(shown(pa, kSelector), 0.0);
        bench.frame(p2);
        EXPECT_EQ(shown(p2, kLamp), 0.0) << "the second set stays on";
        for (bench::Placement* p : {again, p2, pb, pa}) bench.remove(p);
    }
}

// ---- The NAV faces' ident switch ---------------------------------------------------

struct IdentCase {
    bool power, ident;
    std::size_t ident_on, ident_off;  // sent per update
    double selector, ident_frame;
};

class NavIdent : public VhfTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(NavIdent, TheSwitchIconsSendTheIdentEventsAtEveryUpdate) {
    const IdentCase& c = GetParam();
    for (const Face& f : kNavFaces) {
        bench::Placement* p = place_face(f, c.power, 0x1095, c.ident);
        for (int n = 1; n <= 3; ++n) {
            bench.frame(p);
            SCOPED_TRACE(::testing::Message() << f.name << " power " << c.power << " ident "
                                              << c.ident << " after " << n << " updates");
            EXPECT_EQ(count(sent(), f.ident_on), n * c.ident_on);
            EXPECT_EQ(count(sent(), f.ident_off), n * c.ident_off);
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

TEST_F(VhfTest, NavInstallSwitchesBothOffAndSendsIdentOffOnce) {
    for (const Face& f : kNavFaces) {
        bench.clear_log();
        bench::Placement* p = place(f.name);
        EXPECT_EQ(sent(), (Events{{f.ident_off, 0}})) << f.name;
        bench.frame(p);
        EXPECT_EQ(shown(p, kSelector), 0.0);
        EXPECT_EQ(shown(p, kIdent), 0.0);
        EXPECT_EQ(shown(p, kLamp), -1.0);
        bench.remove(p);
    }
}

// Old_NAV keeps the ident switch at ON / VOL when switched off; Old_NAV2
// moves it to VOR ID OFF.
TEST_F(VhfTest, OnlyNav2PowerOffMovesItsIdentSwitch) {
    for (const Face& f : {kNav, kNav2}) {
        bench::Placement* p = place_face(f, true, 0x1095, true);
        click(bench, p, kOff);
        bench.clear_log();
        bench.frame(p);
        const bool nav2 = std::string(f.name) == kNav2.name;
        EXPECT_EQ(shown(p, kIdent), nav2 ? 0.0 : 1.0) << f.name;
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

TEST_F(VhfTest, IdentClicksMoveTheSwitchOnlyAndSendNothingThemselves) {
    bench::Placement* p = place_face(kNav1, false, 0x1095);
    click(bench, p, kIdentOn);
    click(bench, p, kIdentOn);
    EXPECT_TRUE(bench.events().empty());
    bench.frame(p);
    EXPECT_EQ(shown(p, kIdent), 1.0) << "frame 1141 while the set is off";
    EXPECT_EQ(sent(), (Events{{kNav1.ident_off, 0}})) << "only the power selector sends, ident-off";
    bench.clear_log();
    click(bench, p, kIdentOff);
    EXPECT_TRUE(bench.events().empty());
    bench.frame(p);
    EXPECT_EQ(shown(p, kIdent), 0.0);
}

TEST_F(VhfTest, VorIndicatorSharesTheFirstNavSetsPower) {
    bench::Placement* nav = place_face(kNav, false, 0x1095);
    bench::Placement* nav1 = place_face(kNav1, true, 0x1095, true);
    bench.frame(nav);
    EXPECT_EQ(shown(nav, kIdent), 1.0) << "ON / VOL on Old_NAV1 moves Old_NAV's ident switch";

    bench::Placement* vor = place("VOR1_Indicator");
    bench.clear_log();
    bench.frame(nav1);
    EXPECT_EQ(shown(nav1, kSelector), 0.0) << "installing VOR1_Indicator switches the set off";
    EXPECT_EQ(shown(nav1, kLamp), -1.0);
    EXPECT_EQ(nav1->shown(kUnits).image_flags, 0x83u);
    EXPECT_EQ(shown(nav1, kIdent), 1.0) << "the ident switch keeps its place";
    EXPECT_EQ(sent(), (Events{{kNav1.ident_off, 0}}));

    click(bench, nav1, kOn);
    bench::Placement* again = place("Old_NAV");
    bench.frame(nav1);
    EXPECT_EQ(shown(nav1, kSelector), 0.0) << "installing Old_NAV switches Old_NAV1 off";
    EXPECT_EQ(shown(nav1, kIdent), 0.0) << "and sets its ident to VOR ID OFF";
    bench.remove(again);
    bench.remove(vor);
}

}  // namespace
