// Attitude indicator and turn coordinator through the bench.
#include <cmath>
#include <limits>
#include <numbers>

#include "tests/bench_fixture.h"

namespace {

using AttitudeTurnTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Element indexes in tree order.
constexpr std::size_t kCard = 1, kBankPointer = 2, kMiniatureAircraft = 3;
// Each gauge's tree counts from its own root at 0, so index 1 is the card on one gauge and the
// ball on the other.
constexpr std::size_t kBall = 1, kTurnNeedle = 2;

// The clamped reading and the pixels are separate expectations, so a wrong scale shows up apart
// from a wrong limit: a pitch of 55 must read 40 and then move the card 40 x 1.3 = 52.
struct PitchCase {
    double pitch;
    double shown;   // the clamped reading
    double pixels;  // how far the card moves: shown x 1.3
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

class AttitudePitch : public BenchTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AttitudePitch, CardMovesWithThePitchClampedTo40) {
    const PitchCase& c = GetParam();
    auto* p = place("Attitude");
    bench.sim.set(78, c.pitch);
    // A bank that is neither zero nor one of the pitch cases shows that value[2] comes from token
    // 80: a rotation stuck at zero or fed by the pitch would fail.
    bench.sim.set(80, 30.0);
    bench.frame(p);
    const bench::ElementState& card = p->shown(kCard);
    ASSERT_EQ(card.kind, b7::kSprite);
    EXPECT_EQ(card.value[1], c.shown) << "pitch " << c.pitch;
    // The cast holds only for a sprite record; the ASSERT on the kind above leaves the test before
    // a different record could be read through it.
    const auto* sprite = reinterpret_cast<const b7::Sprite*>(card.element);
    EXPECT_NEAR(card.value[1] * sprite->scale_y, c.pixels, 1e-9) << "pitch " << c.pitch;
    EXPECT_EQ(card.value[2], 30.0) << "the card turns with the bank alone";
    EXPECT_EQ(card.value[0], 0.0) << "the card does not move sideways";
}

// The cases close in on both limits: 39.99 passes through unchanged, 40.01 is already cut to 40,
// and the infinities must end on the limits just as 55 does.
INSTANTIATE_TEST_SUITE_P(Readings, AttitudePitch,
                         ::testing::Values(PitchCase{0, 0, 0}, PitchCase{12, 12, 15.6},
                                           PitchCase{-12, -12, -15.6},
                                           PitchCase{39.99, 39.99, 51.987}, PitchCase{40, 40, 52},
                                           PitchCase{40.01, 40, 52}, PitchCase{55, 40, 52},
                                           PitchCase{-40, -40, -52}, PitchCase{-40.01, -40, -52},
                                           PitchCase{-55, -40, -52}, PitchCase{1e300, 40, 52},
                                           PitchCase{kInf, 40, 52}, PitchCase{-kInf, -40, -52}));

TEST_F(AttitudeTurnTest, AttitudeBankPointerAndMiniatureAircraftFollowTheirTokens) {
    auto* p = place("Attitude");
    bench.sim.set(80, -90.0);
    bench.sim.set(612, 100.0);
    bench.frame(p);
    EXPECT_EQ(p->shown(kBankPointer).value[0], -90.0);
    auto* pointer = reinterpret_cast<b7::Needle*>(p->elements()[kBankPointer]);
    ASSERT_EQ(pointer->points, 2u);
    EXPECT_EQ(pointer->table[0].value, -90.0);
    // With the centre at x 125, 175 is 50 pixels to the right and the other end's 75 is 50 pixels
    // to the left, so the pointer moves against the sign of the bank.
    EXPECT_EQ(pointer->table[0].x, 175) << "-90 points to 3 o'clock of the centre (125,122)";
    EXPECT_EQ(pointer->table[1].x, 75) << "+90 points to 9 o'clock";
    const bench::ElementState& aircraft = p->shown(kMiniatureAircraft);
    ASSERT_EQ(aircraft.kind, b7::kSlider);
    const auto* slider = reinterpret_cast<const b7::Slider*>(aircraft.element);
    EXPECT_NEAR(aircraft.value[1] * slider->scale_y, -14.0, 1e-9)
        << "the symbol moves -0.14 pixel per unit of token 612";
    EXPECT_EQ(aircraft.value[0] * slider->scale_x, 0.0);
}

// The knob halves at the bottom of the face: gauge x 100..124 and 125..149,
// y 235..275.
TEST_F(AttitudeTurnTest, AttitudeKnobHalvesRepeatWhileHeld) {
    auto* p = place("Attitude");
    // clang-format off
    struct Case {
        int x, y, frames;
        // The press itself sends one event and each held frame one more, so 3 frames expect 4
        // events. An empty list marks a point one pixel outside the knob, where hold() must also
        // return false.
        Events expected;
    } cases[] = {
        {100, 235, 3, Events(4, {66319, 0})}, {124, 275, 0, Events(1, {66319, 0})},
        {125, 235, 2, Events(3, {66318, 0})}, {149, 275, 1, Events(2, {66318, 0})},
        {99, 250, 2, {}},                     {150, 250, 2, {}},
        {120, 234, 2, {}},                    {120, 276, 2, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        bench.clear_log();
        EXPECT_EQ(bench.hold(p, c.x, c.y, c.frames), !c.expected.empty()) << c.x << "," << c.y;
        EXPECT_EQ(sent(), c.expected) << "held at " << c.x << "," << c.y;
        for (const bench::KeyEvent& e : bench.events())
            EXPECT_EQ(e.source, bench::Source::HostRect) << "the host sends the knob's events";
    }
    bench.clear_log();
    EXPECT_FALSE(bench.click(p, 110, 250, bench::Button::Right));
    EXPECT_TRUE(bench.events().empty()) << "the knob answers the left button only";
    EXPECT_EQ(bench.hit_test(p, 110, 250, bench::Button::Left).cursor, 2);
    EXPECT_EQ(bench.hit_test(p, 130, 250, bench::Button::Left).cursor, 1);
    EXPECT_EQ(bench.hit_test(p, 10, 10, bench::Button::Left).help_id, 0xAB0Du);
}

struct TurnCase {
    double rate;   // token 70
    double shown;  // token 70 / 256
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << "token 70 " << c.rate; }

class TurnNeedle : public BenchTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnNeedle, ScalesTheTurnRateBy1Over256) {
    auto* p = place("Turn_Coordinator");
    bench.sim.set(70, GetParam().rate);
    bench.frame(p);
    // Dividing by 256 only changes the binary exponent, so the comparison can be exact, even for 1
    // / 256 = 0.00390625; infinity stays infinity and equals itself.
    EXPECT_EQ(p->shown(kTurnNeedle).value[0], GetParam().shown) << "token 70 " << GetParam().rate;
}

// 2560 must give 10, beyond the needle table's last mark at 5: the scaled value itself has no
// limit there, unlike the pitch.
INSTANTIATE_TEST_SUITE_P(Readings, TurnNeedle,
                         ::testing::Values(TurnCase{0, 0}, TurnCase{1152, 4.5},
                                           TurnCase{-1152, -4.5}, TurnCase{1280, 5},
                                           TurnCase{2560, 10}, TurnCase{-1280, -5},
                                           TurnCase{1, 0.00390625}, TurnCase{kInf, kInf}));

// Table T: the needle spans 45 degrees either side of straight up from its
// pivot (99,161) for +-4.5, and rests on the marks from 4.5 to 5.
TEST(TurnTable, MarksLie45DegreesEitherSideOfStraightUp) {
    b7::GaugeHeader* g = b7test::module().find("Turn_Coordinator");
    ASSERT_NE(g, nullptr);
    // Root, then ball, then needle: the chain of children reaches the same element that
    // kTurnNeedle names by index 2.
    auto* needle = reinterpret_cast<b7::Needle*>(g->elements[0]->children[0]->children[0]);
    ASSERT_EQ(needle->header.kind, b7::kNeedle);
    ASSERT_EQ(needle->points, 4u);
    const double values[] = {-5, -4.5, 4.5, 5};
    for (std::uint32_t i = 0; i < 4; ++i) {
        const b7::CalibrationPoint& pt = needle->table[i];
        EXPECT_EQ(pt.value, values[i]) << "point " << i;
        // Taking the x offset first and the y offset upwards (pixel rows grow downwards) measures
        // from straight up, clockwise positive: a point 50 right of and 50 above the pivot gives
        // atan2(50, 50) = 45 degrees.
        const double angle =
            std::atan2(pt.x - needle->header.x, needle->header.y - pt.y) * 180 / std::numbers::pi;
        EXPECT_NEAR(angle, values[i] < 0 ? -45 : 45, 1e-9) << "point " << i;
    }
}

struct BallCase {
    double v;       // token 69
    double dx, dy;  // the ball's displacement in pixels
};
void PrintTo(const BallCase& c, std::ostream* os) { *os << "token 69 " << c.v; }

class TurnBall : public BenchTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(TurnBall, RidesUpTheTubeWhicheverWayItRolls) {
    const BallCase& c = GetParam();
    auto* p = place("Turn_Coordinator");
    bench.sim.set(69, c.v);
    bench.frame(p);
    const bench::ElementState& ball = p->shown(kBall);
    ASSERT_EQ(ball.kind, b7::kSlider);
    const auto* slider = reinterpret_cast<const b7::Slider*>(ball.element);
    const double dx = ball.value[0] * slider->scale_x, dy = ball.value[1] * slider->scale_y;
    EXPECT_NEAR(dx, c.dx, 1e-9) << "token 69 " << c.v;
    EXPECT_NEAR(dy, c.dy, 1e-9) << "token 69 " << c.v;
    // Checks the two axes against each other rather than against the case: 30 and -30 both square
    // to 900, and 900 / 400 is a lift of 2.25, so the direction of the roll drops out.
    EXPECT_NEAR(dy, -dx * dx / 400, 1e-9) << "the ball climbs on y = -x^2/400";
}

// 64 and -64 move the ball 30 pixels and lift it 2.25; 20 and 40 pixels off
// centre lift it 1 and 4.
INSTANTIATE_TEST_SUITE_P(Readings, TurnBall,
                         ::testing::Values(BallCase{0, 0, 0}, BallCase{64, 30, -2.25},
                                           BallCase{-64, -30, -2.25}, BallCase{128 / 3.0, 20, -1},
                                           BallCase{-256 / 3.0, -40, -4}, BallCase{128, 60, -9}));

TEST_F(AttitudeTurnTest, TurnCoordinatorOffersNoClicks) {
    auto* p = place("Turn_Coordinator");
    bench.clear_log();
    // The grid steps by 10 pixels over 0..190 both ways, 400 clicks in all; the log must still be
    // empty afterwards, which catches a click that sends an event yet returns false.
    for (int x = 0; x < 200; x += 10)
        for (int y = 0; y < 200; y += 10) EXPECT_FALSE(bench.click(p, x, y));
    EXPECT_TRUE(bench.events().empty());
    EXPECT_EQ(bench.hit_test(p, 99, 161, bench::Button::Left).help_id, 0xAB71u);
}

}  // namespace
