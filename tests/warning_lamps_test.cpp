// The gear and stall warning lamps through the bench, and the green lamp's
// cowl-flap events with their once-per-extension latch.
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;
using b7test::Events;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::size_t kLamp = 1;  // the lit-lamp icon
// Compared with the first shown value of the lamp icon: 0 when it is lit, -1 when it is dark.
constexpr double kLit = 0, kDark = -1;
constexpr std::uint32_t kCowlFlapsRaise = 66243;
// Tests compare the whole list of sent events with this one, so a sixth raise, a missing one or
// any other event fails them.
const Events kFiveRaises(5, {kCowlFlapsRaise, 0});

// M and X are two readings of the centre gear: the cases below let either one stand in for the
// other, while L and R have no substitute.
struct Gear {
    double m, l, r, x;  // tokens 332, 333, 334, 808
};
constexpr Gear kDown{16383, 16383, 16383, 16383};
constexpr Gear kUp{0, 0, 0, 0};

class Lamps : public BenchTest {
protected:
    // Sets all four readings at once, so none is left over from an earlier step.
    void gear(const Gear& g) {
        bench.sim.set(332, g.m);
        bench.sim.set(333, g.l);
        bench.sim.set(334, g.r);
        bench.sim.set(808, g.x);
    }
    // One frame; the lamp's shown value. The log holds only this frame.
    double frame(bench::Placement* p) {
        // Clearing before the update means sent() and lookups() describe this one frame
        // afterwards; read them before the next call to frame().
        bench.clear_log();
        bench.frame(p);
        return p->shown(kLamp).value[0];
    }
    // The green lamp with its latch cleared: the latch lives as long as the
    // module, so no test may rely on what another left.
    bench::Placement* green() {
        // The order matters: the frame must run with the gear up for the latch to clear. Token 362
        // stays at 0, below one, so the next extension raises the flaps unless the test sets
        // another reading.
        auto* p = place("Gear_Lamp_Green");
        gear(kUp);
        bench.sim.set(362, 0);
        frame(p);
        return p;
    }
    // Keeps the order and any repeats, so a comparison checks the sequence of reads as well as
    // which tokens were read.
    std::vector<std::uint32_t> lookups() const {
        std::vector<std::uint32_t> out;
        for (const bench::LogEntry& e : bench.log())
            if (e.kind == bench::LogEntry::Lookup) out.push_back(e.a);
        return out;
    }
};

// ---- Green lamp ----------------------------------------------------------------

TEST_F(Lamps, GreenRaisesTheCowlFlapsOncePerExtension) {
    // The steps build on each other through the latch, so their order matters. With R at 100 the
    // gear does not count as up, the latch holds and the next extension sends nothing; with R at
    // 60 it clears, and the next extension sends five raises again. The lamp follows the gear
    // alone.
    auto* p = green();
    // clang-format off
    struct Step {
        const char* what;
        Gear gear;
        double lamp;
        bool raises;
    } steps[] = {
        {"gear down", kDown, kLit, true},
        {"still down", kDown, kLit, false},
        {"still down", kDown, kLit, false},
        {"half up", {8000, 8000, 8000, 8000}, kDark, false},
        {"down again, not seen up", kDown, kLit, false},
        {"up but the right gear at 100", {0, 0, 100, 0}, kDark, false},
        {"down, still not seen up", kDown, kLit, false},
        {"up, the right gear at 60", {0, 0, 60, 0}, kDark, false},
        {"down after being up", kDown, kLit, true},
        {"down", kDown, kLit, false},
    };
    // clang-format on
    for (const Step& s : steps) {
        gear(s.gear);
        EXPECT_EQ(frame(p), s.lamp) << s.what;
        EXPECT_EQ(sent(), s.raises ? kFiveRaises : Events{}) << s.what;
        for (const bench::KeyEvent& e : bench.events())
            EXPECT_EQ(e.source, bench::Source::Module) << "the update function sends them";
    }
}

TEST_F(Lamps, GreenWaitsForTheCowlFlapReadingToFallBelowOne) {
    auto* p = green();
    // The gear stays down throughout, so only the cowl-flap reading decides. Readings of 1, 5, NaN
    // and infinity send nothing and leave the latch unset; 0.99 then sends the five raises and
    // sets it, which is why the final 0 sends nothing.
    gear(kDown);
    struct Step {
        double cowl;
        bool raises;
    } steps[] = {{1, false}, {5, false}, {kNaN, false}, {kInf, false}, {0.99, true}, {0, false}};
    for (const Step& s : steps) {
        bench.sim.set(362, s.cowl);
        EXPECT_EQ(frame(p), kLit) << "cowl flaps " << s.cowl;
        EXPECT_EQ(sent(), s.raises ? kFiveRaises : Events{}) << "cowl flaps " << s.cowl;
    }
}

// The latch governs only the events: the second lamp is lit like the first but sends nothing. The
// first must be updated first, as whichever lamp sees the extension first sends the raises.
TEST_F(Lamps, GreenLatchIsSharedByEveryPlacement) {
    auto* first = green();
    auto* second = place("Gear_Lamp_Green");
    gear(kDown);
    EXPECT_EQ(frame(first), kLit);
    EXPECT_EQ(sent(), kFiveRaises);
    EXPECT_EQ(frame(second), kLit);
    EXPECT_TRUE(sent().empty()) << "the second lamp sees the latch the first one set";
}

struct DownCase {
    const char* what;
    Gear gear;
    bool down;
};

// GoogleTest prints a failing parameter through this operator, giving the case's text instead of
// its raw bytes.
std::ostream& operator<<(std::ostream& os, const DownCase& c) { return os << c.what; }

class GreenDown : public Lamps, public ::testing::WithParamInterface<DownCase> {};

TEST_P(GreenDown, LitOnlyWithEveryGearLocked) {
    const DownCase& c = GetParam();
    auto* p = green();
    gear(c.gear);
    bench.sim.set(362, 5);  // cowl-flap reading of 1 or more: nothing to send
    EXPECT_EQ(frame(p), c.down ? kLit : kDark) << c.what;
    EXPECT_TRUE(sent().empty()) << c.what;
    // The same list is expected in each case, so a gear that fails the check does not cut the
    // remaining reads short.
    EXPECT_EQ(lookups(), (std::vector<std::uint32_t>{332, 333, 334, 808, 362}))
        << "reads M, L, R, X and the cowl flaps, in that order";
}

// The lock lies between 16350 and 16351. With M at 16000 and X at 16351 the centre still counts as
// down; with both at 16350 it does not. NaN fails the comparison, infinity passes it. Cases are
// named by index because GoogleTest allows no spaces or punctuation in test names.
INSTANTIATE_TEST_SUITE_P(
    Readings, GreenDown,
    ::testing::Values(DownCase{"X stands in for M", {16000, 16351, 16351, 16351}, true},
                      DownCase{"M alone", {16351, 16351, 16351, 0}, true},
                      DownCase{"all at 16383", kDown, true},
                      DownCase{"L at 16350", {16383, 16350, 16383, 16383}, false},
                      DownCase{"R at 16350", {16383, 16383, 16350, 16383}, false},
                      DownCase{"M and X at 16350", {16350, 16383, 16383, 16350}, false},
                      DownCase{"all up", kUp, false},
                      DownCase{"L NaN", {16383, kNaN, 16383, 16383}, false},
                      DownCase{"M NaN, X down", {kNaN, 16383, 16383, 16383}, true},
                      DownCase{"all NaN", {kNaN, kNaN, kNaN, kNaN}, false},
                      DownCase{"all infinite", {kInf, kInf, kInf, kInf}, true}),
    [](const auto& test_case) { return "case" + std::to_string(test_case.index); });

struct UpCase {
    const char* what;
    Gear gear;
    bool clears;
};

std::ostream& operator<<(std::ostream& os, const UpCase& c) { return os << c.what; }

class GreenUp : public Lamps, public ::testing::WithParamInterface<UpCase> {};

// The latch clears on L and the centre (M or X) below 10 and R below 100;
// whether it did shows at the next extension.
TEST_P(GreenUp, ClearsTheLatchOnlyWhenTheGearIsSeenUp) {
    const UpCase& c = GetParam();
    auto* p = green();
    gear(kDown);
    frame(p);
    ASSERT_EQ(sent(), kFiveRaises) << "the extension before the case";
    gear(c.gear);
    EXPECT_EQ(frame(p), kDark) << c.what;
    EXPECT_TRUE(sent().empty()) << c.what;
    gear(kDown);
    frame(p);
    EXPECT_EQ(sent(), c.clears ? kFiveRaises : Events{}) << c.what;
}

// The limits are exclusive: L at 10 or R at 100 keeps the latch, 9.9 and 99.9 clear it. M at 500
// with X at 9 clears it too, since one low centre reading is enough. A NaN is not below any limit,
// so it keeps the latch.
INSTANTIATE_TEST_SUITE_P(
    Readings, GreenUp,
    ::testing::Values(UpCase{"all 0", kUp, true}, UpCase{"R at 60", {0, 0, 60, 0}, true},
                      UpCase{"R at 99.9, others 9.9", {9.9, 9.9, 99.9, 9.9}, true},
                      UpCase{"X stands in for M", {500, 0, 0, 9}, true},
                      UpCase{"M stands in for X", {9, 0, 0, 500}, true},
                      UpCase{"R at 100", {0, 0, 100, 0}, false},
                      UpCase{"L at 10", {0, 10, 0, 0}, false},
                      UpCase{"M and X at 10", {10, 0, 0, 10}, false},
                      UpCase{"L NaN", {0, kNaN, 0, 0}, false},
                      UpCase{"all NaN", {kNaN, kNaN, kNaN, kNaN}, false},
                      UpCase{"all -infinity", {-kInf, -kInf, -kInf, -kInf}, true}),
    [](const auto& test_case) { return "case" + std::to_string(test_case.index); });

// ---- Red lamp ------------------------------------------------------------------

struct FlashCase {
    double time;
    double lamp;
};

std::ostream& operator<<(std::ostream& os, const FlashCase& c) { return os << "T = " << c.time; }

class RedFlash : public Lamps, public ::testing::WithParamInterface<FlashCase> {};

// Gear half extended: dark for the first half, lit for the second half of
// every 0.51 s; the remainder keeps the sign of the time.
TEST_P(RedFlash, FlashesWithTheRunningTime) {
    auto* p = place("Gear_Lamp_Red");
    gear({8000, 8000, 8000, 8000});
    bench.sim.set(604, GetParam().time);
    EXPECT_EQ(frame(p), GetParam().lamp) << "T = " << GetParam().time;
    EXPECT_TRUE(sent().empty());
    // Holds for the dark times as well: the gear is read whatever the flash phase.
    EXPECT_EQ(lookups(), (std::vector<std::uint32_t>{604, 332, 333, 334, 808}))
        << "reads T, then M, L, R and X";
}

// T = 10.0 leaves 10.0 - 19 * 0.51 = 0.31, past the half period of 0.255, so the lamp is lit;
// 10.45 leaves 0.25 and is dark, as is exactly 0.255. A negative time leaves a negative remainder,
// -0.31 for -10.0, so it never reaches the lit half. NaN and infinite times stay dark.
INSTANTIATE_TEST_SUITE_P(Times, RedFlash,
                         ::testing::Values(FlashCase{10.0, kLit},    // r = 0.31
                                           FlashCase{10.3, kDark},   // r = 0.1
                                           FlashCase{10.45, kDark},  // r = 0.25
                                           FlashCase{0.3, kLit}, FlashCase{0.255, kDark},
                                           FlashCase{0, kDark}, FlashCase{-10.0, kDark},
                                           FlashCase{-0.3, kDark}, FlashCase{-10.45, kDark},
                                           FlashCase{kNaN, kDark}, FlashCase{kInf, kDark},
                                           FlashCase{-kInf, kDark}));

struct RedGearCase {
    const char* what;
    Gear gear;
    double lamp;  // at T = 10.0, in the lit half of the flash
};

std::ostream& operator<<(std::ostream& os, const RedGearCase& c) { return os << c.what; }

class RedGear : public Lamps, public ::testing::WithParamInterface<RedGearCase> {};

TEST_P(RedGear, DarkWithTheGearAllDownOrAllUp) {
    auto* p = place("Gear_Lamp_Red");
    gear(GetParam().gear);
    bench.sim.set(604, 10.0);
    EXPECT_EQ(frame(p), GetParam().lamp) << GetParam().what;
}

// For this lamp up means below 50 on L, R and one of M and X: 49 is dark, 50 is lit. R at 60
// therefore still lights it, though the green lamp's latch already clears there. All NaN is
// neither up nor down, so it is lit; infinity counts as down.
INSTANTIATE_TEST_SUITE_P(
    Readings, RedGear,
    ::testing::Values(RedGearCase{"all down", kDown, kDark},
                      RedGearCase{"down with X for M", {0, 16383, 16383, 16383}, kDark},
                      RedGearCase{"all up", kUp, kDark},
                      RedGearCase{"up with M for X", {0, 0, 0, 100}, kDark},
                      RedGearCase{"up with X for M", {100, 49, 49, 49}, kDark},
                      RedGearCase{"R at 60", {0, 0, 60, 0}, kLit},
                      RedGearCase{"L at 50", {0, 50, 0, 0}, kLit},
                      RedGearCase{"locks not yet made", {16350, 16383, 16383, 16350}, kLit},
                      RedGearCase{"half", {8000, 8000, 8000, 8000}, kLit},
                      RedGearCase{"all NaN", {kNaN, kNaN, kNaN, kNaN}, kLit},
                      RedGearCase{"all infinite", {kInf, kInf, kInf, kInf}, kDark}),
    [](const auto& test_case) { return "case" + std::to_string(test_case.index); });

// ---- Stall lamp ----------------------------------------------------------------

TEST_F(Lamps, StallLampLitWhileTheWarningIsPositive) {
    // Any value above zero lights the lamp, even 1e-300, so there is no threshold or rounding; NaN
    // is not above zero and leaves it dark.
    auto* p = place("Stall_Warning_Light");
    struct Case {
        double warning;
        double lamp;
    } cases[] = {{0, kDark},     {-1, kDark},   {0.5, kLit},  {1, kLit},
                 {1e-300, kLit}, {kNaN, kDark}, {kInf, kLit}, {-kInf, kDark}};
    for (const Case& c : cases) {
        bench.sim.set(67, c.warning);
        EXPECT_EQ(frame(p), c.lamp) << "token 67 at " << c.warning;
        // Token 67 drives the lamp, yet the update logs no lookup for it.
        EXPECT_TRUE(lookups().empty()) << "the stall lamp reads only its own source";
        EXPECT_TRUE(sent().empty());
    }
}

}  // namespace
