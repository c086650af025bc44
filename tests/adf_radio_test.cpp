// Old_ADF through the bench: the two-token decoding on every digit and
// knob, the hundreds knob's stops, the tone switch and ident events, and
// the power shared with ADF_Indicator.
#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;
using b7test::click;
using b7test::count;
using b7test::Events;
using b7test::Point;

// These index the elements of the Old_ADF face as shown() reads them. The drums run from the
// lowest digit up, so kUnitsDrum is 1 and kThousands is 4.
constexpr std::size_t kUnitsDrum = 1, kTensDrum = 2, kHundredsDrum = 3, kThousands = 4;
constexpr std::size_t kHundredsKnob = 5, kTensKnob = 6, kUnitsKnob = 7;
constexpr std::size_t kTone = 8, kLamp = 9;

// The two halves of a knob share a y and lie 15 apart in x. The tests tell the hundreds knob's
// halves apart by x alone, so their x values must stay distinct.
constexpr Point kOff{20, 131}, kOn{20, 100};
constexpr Point kUnitsDown{194, 75}, kUnitsUp{209, 75};
constexpr Point kTensDown{142, 75}, kTensUp{157, 75};
constexpr Point kHundredsDown{90, 75}, kHundredsUp{105, 75};
constexpr Point kToneOff{180, 106}, kToneOn{205, 100};

constexpr std::uint32_t kHundredsUpEvent = 65648, kHundredsDownEvent = 65666;
constexpr std::uint32_t kIdentOn = 65841, kIdentOff = 65836;

class AdfTest : public BenchTest {
protected:
    // Installs the set, feeds both tokens, works the switches and runs one update, so that the
    // frequency is decoded before a test clicks a knob. The log is cleared last: installing and
    // updating send ident events and look up tokens, which would otherwise count in the test's own
    // totals.
    bench::Placement* place_set(bool on, bool tone, std::uint32_t digits, std::uint32_t thousands) {
        bench::Placement* p = place("Old_ADF");
        bench.sim.set_u32(16, digits);
        bench.sim.set_u32(18, thousands);
        if (on) click(bench, p, kOn);
        if (tone) click(bench, p, kToneOn);
        bench.frame(p);
        bench.clear_log();
        return p;
    }
    static double shown(bench::Placement* p, std::size_t i) { return b7test::shown_value(p, i); }
};

// One pair of token values with the expected digits from thousands to units. The hundreds knob
// carries the thousands too, as 10 * t + h: 0x0350 with 256 gives digits 1, 3, 5, 0 and knob
// position 13.
struct Decoding {
    std::uint32_t digits, thousands;
    int t, h, d, u;
    double hundreds_knob;
};

class AdfDecoding : public AdfTest, public ::testing::WithParamInterface<Decoding> {};

TEST_P(AdfDecoding, DigitsAndKnobsShowTheFrequency) {
    const Decoding& c = GetParam();
    bench::Placement* p = place_set(true, false, c.digits, c.thousands);
    SCOPED_TRACE(::testing::Message() << "token 16 0x" << std::hex << c.digits << " token 18 "
                                      << std::dec << c.thousands);
    EXPECT_EQ(shown(p, kThousands), c.t);
    EXPECT_EQ(shown(p, kHundredsDrum), c.h);
    EXPECT_EQ(shown(p, kTensDrum), c.d);
    EXPECT_EQ(shown(p, kUnitsDrum), c.u);
    EXPECT_EQ(shown(p, kHundredsKnob), c.hundreds_knob);
    EXPECT_EQ(shown(p, kTensKnob), c.d);
    EXPECT_EQ(shown(p, kUnitsKnob), c.u);
}

// Token 16 holds one decimal digit per hex digit. Token 18 adds a thousand from 256 up, and never
// more than one: 255 gives 0, while 256, 300 and 0x10000 give 1. The last has its low 16 bits
// clear, so it shows that the whole value counts.
INSTANTIATE_TEST_SUITE_P(Frequencies, AdfDecoding,
                         ::testing::Values(Decoding{0x0350, 0, 0, 3, 5, 0, 3},
                                           Decoding{0x0350, 256, 1, 3, 5, 0, 13},
                                           Decoding{0x0199, 255, 0, 1, 9, 9, 1},
                                           Decoding{0x0199, 256, 1, 1, 9, 9, 11},
                                           Decoding{0x0000, 0x10000, 1, 0, 0, 0, 10},
                                           Decoding{0x0699, 300, 1, 6, 9, 9, 16}));

// Each digit and knob reads both tokens afresh (two lookups each), the
// update notification once more; the lamp and switches read nothing.
TEST_F(AdfTest, EveryDigitAndKnobDecodesAfresh) {
    // Four drums, three knobs and the update make eight readers, hence 8 lookups per token and 16
    // in all. The count covers the one frame below, since place_set clears the log after its own.
    bench::Placement* p = place_set(false, false, 0x0350, 0);
    bench.frame(p);
    EXPECT_EQ(b7test::lookups(bench, 16), 8u);
    EXPECT_EQ(b7test::lookups(bench, 18), 8u);
    EXPECT_EQ(b7test::all_lookups(bench), 16u);
}

// A click on one half of the hundreds knob at a given frequency, and whether it may send its
// event. `at` must be kHundredsUp or kHundredsDown, because the test takes any other x for the
// down half.
struct StopCase {
    std::uint32_t digits, thousands;
    Point at;
    bool sends;
    const char* what;
};

class AdfHundredsKnob : public AdfTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AdfHundredsKnob, StopsBelow100AndAbove1600s) {
    const StopCase& c = GetParam();
    const std::uint32_t event = c.at.x == kHundredsUp.x ? kHundredsUpEvent : kHundredsDownEvent;
    bench::Placement* p = place_set(true, false, c.digits, c.thousands);
    click(bench, p, c.at);
    EXPECT_EQ(sent(), (c.sends ? Events{{event, 0}} : Events{})) << c.what;
    EXPECT_EQ(b7test::all_lookups(bench), 0u) << "the knob uses the stored frequency";
}

// Down is refused where a step of 100 would fall below 100: 199 stays, 200 may go to 100. Up is
// refused from the 1600s on: 1550 may go to 1650, 1650 stays. The 1000 kHz row has hundreds digit
// 0 yet still steps down, so the stop must weigh the thousands as well.
INSTANTIATE_TEST_SUITE_P(
    Stops, AdfHundredsKnob,
    ::testing::Values(StopCase{0x0199, 0, kHundredsDown, false, "199 kHz down"},
                      StopCase{0x0200, 0, kHundredsDown, true, "200 kHz down"},
                      StopCase{0x0950, 0, kHundredsUp, true, "950 kHz up"},
                      StopCase{0x0950, 256, kHundredsUp, false, "1950 kHz up"},
                      StopCase{0x0000, 256, kHundredsDown, true, "1000 kHz down"},
                      StopCase{0x0550, 256, kHundredsUp, true, "1550 kHz up"},
                      StopCase{0x0650, 256, kHundredsUp, false, "1650 kHz up"},
                      StopCase{0x0199, 255, kHundredsUp, true, "199 kHz (token 18 at 255) up"}));

// The hundreds knob works from what the last update decoded, not from a
// fresh read of the tokens.
TEST_F(AdfTest, TheHundredsKnobUsesTheLastDecodedFrequency) {
    bench::Placement* p = place_set(true, false, 0x0199, 0);
    bench.sim.set_u32(16, 0x0500);
    click(bench, p, kHundredsDown);
    EXPECT_TRUE(bench.events().empty()) << "still 199 kHz";
    // This update decodes 500 kHz, and only then is the knob free to step down. It also sends an
    // ident event, as the tone switch is off, so the log is cleared before the click.
    bench.frame(p);
    bench.clear_log();
    click(bench, p, kHundredsDown);
    EXPECT_EQ(sent(), (Events{{kHundredsDownEvent, 0}}));
}

TEST_F(AdfTest, TensAndUnitsKnobsHaveNoStopsAndNothingSendsWhileOff) {
    const std::pair<Point, std::uint32_t> knobs[] = {{kUnitsDown, 65668},  {kUnitsUp, 65650},
                                                     {kTensDown, 65667},   {kTensUp, 65649},
                                                     {kHundredsUp, 65648}, {kHundredsDown, 65666}};
    // 1999 kHz has both digits at 9, and the tens and units knobs still send in both directions.
    // The hundreds points are skipped here because that knob does have stops.
    bench::Placement* p = place_set(true, false, 0x0999, 256);
    for (auto [at, event] : knobs) {
        if (at.x == kHundredsUp.x || at.x == kHundredsDown.x) continue;
        bench.clear_log();
        click(bench, p, at);
        EXPECT_EQ(sent(), (Events{{event, 0}})) << "at " << at.x;
    }
    bench.remove(p);
    // 500 kHz lies clear of both hundreds stops, so silence from all six points can only come from
    // the power being off.
    p = place_set(false, false, 0x0500, 0);
    for (auto [at, event] : knobs) click(bench, p, at);
    EXPECT_TRUE(bench.events().empty()) << "the set is off";
    EXPECT_TRUE(bench.hold(p, kUnitsUp.x, kUnitsUp.y, 3));
    bench.clear_log();
    click(bench, p, kOn);
    EXPECT_TRUE(bench.hold(p, kUnitsUp.x, kUnitsUp.y, 3));
    EXPECT_EQ(count(sent(), 65650), 4u) << "one click and three repeats";
}

// The digits show the frequency whatever the power (the lit bit is the
// radio faces' table).
TEST_F(AdfTest, TheDigitsShowWhileOff) {
    bench::Placement* p = place_set(false, false, 0x0350, 256);
    bench.frame(p);
    EXPECT_EQ(shown(p, kThousands), 1.0);
    EXPECT_EQ(shown(p, kHundredsDrum), 3.0);
}

// An ident-on event needs both switches on, and then two go out per update. Otherwise each switch
// that is off accounts for one ident-off event.
struct IdentCase {
    bool power, tone;
    std::size_t ident_on, ident_off;  // per update
};

class AdfIdent : public AdfTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(AdfIdent, TheSwitchIconsSendTheIdentEventsAtEveryUpdate) {
    const IdentCase& c = GetParam();
    bench::Placement* p = place_set(c.power, c.tone, 0x0350, 0);
    // Two updates with the switches untouched: the doubled counts below show that the events are
    // repeated each time and not sent only on a change.
    bench.frames(p, 2);
    EXPECT_EQ(count(sent(), kIdentOn), 2 * c.ident_on) << "power " << c.power << " tone " << c.tone;
    EXPECT_EQ(count(sent(), kIdentOff), 2 * c.ident_off)
        << "power " << c.power << " tone " << c.tone;
    EXPECT_EQ(sent().size(), 2 * (c.ident_on + c.ident_off));
    EXPECT_EQ(shown(p, kTone), c.tone ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AdfIdent,
                         ::testing::Values(IdentCase{false, false, 0, 2},
                                           IdentCase{false, true, 0, 1},
                                           IdentCase{true, false, 0, 1},
                                           IdentCase{true, true, 2, 0}));

TEST_F(AdfTest, InstallSendsIdentOffOnceAndSwitchesClickWithoutSending) {
    bench.clear_log();
    bench::Placement* p = place("Old_ADF");
    EXPECT_EQ(sent(), (Events{{kIdentOff, 0}}));
    bench.clear_log();
    // The sequence also clicks positions that are already set, and it ends with both switches off.
    // The frame below therefore sends two ident-off events.
    for (Point at : {kOn, kToneOn, kToneOn, kOn, kToneOff, kOff, kOff}) click(bench, p, at);
    EXPECT_TRUE(bench.events().empty()) << "the icons send, not the switches";
    bench.frame(p);
    EXPECT_EQ(sent(), (Events{{kIdentOff, 0}, {kIdentOff, 0}}));
}

TEST_F(AdfTest, AdfIndicatorFollowsTheSetsPowerAndSwitchesItOff) {
    bench::Placement* adf = place_set(true, true, 0x0350, 0);
    bench::Placement* ind = place("ADF_Indicator");
    // Neither 45 nor 123 equals the parking angle of 90, so a parked arrow cannot be mistaken for
    // one that follows its token.
    bench.sim.set(39, 45.0);
    bench.sim.set(22, 123.0);
    bench.frame(ind);
    EXPECT_EQ(ind->shown(2).value[0], 90.0) << "the arrow parks at 90 while the set is off";
    EXPECT_EQ(ind->shown(1).value[2], 123.0) << "the card turns with token 22";
    EXPECT_EQ(ind->shown(4).value[0], 123.0) << "the HDG knob too";
    bench.frame(adf);
    EXPECT_EQ(shown(adf, kLamp), 0.0) << "installing the indicator switched the set off";
    EXPECT_EQ(shown(adf, kTone), 1.0) << "the tone switch keeps its place";
    // Only the indicator is updated after this click, so the power reaches it without an update of
    // the set in between.
    click(bench, adf, kOn);
    bench.frame(ind);
    EXPECT_EQ(ind->shown(2).value[0], 45.0);
    bench.sim.set(39, 270.5);
    bench.frame(ind);
    EXPECT_EQ(ind->shown(2).value[0], 270.5);
    // Installing the set again switches it off for the indicator too.
    bench::Placement* again = place("Old_ADF");
    bench.frame(ind);
    EXPECT_EQ(ind->shown(2).value[0], 90.0);
    bench.remove(again);
    bench.remove(ind);
}

}  // namespace
