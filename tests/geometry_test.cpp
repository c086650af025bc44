// The drawing geometry the renderer and the artwork generator share.
#include "bench/base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace bench::geom;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A dial centred at (100,100): 0 straight up, 50 at 3 o'clock, 100 at
// 6 o'clock (half a turn from 0), a rest point repeated below 0.
const CalPoint dial[] = {{100, 20, -1}, {100, 20, 0}, {180, 100, 50}, {100, 180, 100}};
// Each distinct dial point lies 80 px from this centre. The table holds only points on the rim, so
// needle_angle must be given the centre to turn them into directions.
const Point centre{100, 100};

// Angles are in degrees, 0 at 3 o'clock and growing clockwise, since y grows downwards; straight
// up is therefore -90. 25 is half of the segment from 0 (-90) to 50 (0), so -45. 150 lies 50 past
// the end at 90 degrees per 50, so 90 + 90 = 180. Below 0 the two entries at (100,20) make a
// segment without slope, which keeps -40 at -90.
TEST(NeedleAngle, InterpolatesExtrapolatesAndHolds) {
    // clang-format off
    struct Case {
        double value, angle;
        const char* what;
    } cases[] = {
        {0, -90, "first real point: straight up"},
        {25, -45, "half way up to 3 o'clock"},
        {50, 0, "3 o'clock"},
        {75, 45, "between 3 and 6 o'clock"},
        {100, 90, "6 o'clock"},
        {150, 180, "beyond the last point: the end segment goes on"},
        {-1, -90, "rest point"},
        {-40, -90, "a repeated end point holds the needle still"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(needle_angle(dial, 4, centre, c.value), c.angle, 1e-9)
            << c.what << " (value " << c.value << ")";
}

TEST(NeedleAngle, TurnsClockwiseFromEachListedPointToTheNext) {
    // Up, then down: exactly half a turn, by 3 o'clock.
    const CalPoint rising[] = {{131, 77, 0}, {131, 177, 5000}};
    EXPECT_NEAR(needle_angle(rising, 2, {131, 127}, 2500), 0, 1e-9);
    EXPECT_NEAR(needle_angle(rising, 2, {131, 127}, 7500), 180, 1e-9);
    // A table listed falling (1 then -1, the course bar hanging from the
    // top): from the first point clockwise to the second, so the needle
    // swings right (counter-clockwise) as the value grows.
    const CalPoint bar[] = {{100, 71, 1}, {41, 71, -1}};
    const Point hub{70, 33};
    const double right = std::atan2(38.0, 30.0) * 180 / std::numbers::pi,
                 left = std::atan2(38.0, -29.0) * 180 / std::numbers::pi;
    EXPECT_NEAR(needle_angle(bar, 2, hub, 1), right, 1e-9);
    EXPECT_NEAR(needle_angle(bar, 2, hub, -1), left, 1e-9);
    EXPECT_NEAR(needle_angle(bar, 2, hub, 0), (left + right) / 2, 1e-9) << "straight down between";
    // Lower left to lower right, a quarter turn apart through the bottom
    // but listed rising: three quarters clockwise over the top, as a
    // pressure dial reads (the middle of the scale straight up).
    const CalPoint pressure[] = {{52, 175, 0}, {175, 175, 3600}};
    const double a = needle_angle(pressure, 2, {112, 113}, 1800);
    EXPECT_LT(a, -80) << "half the scale points up, not down: " << a;
    EXPECT_GT(a, -100) << a;
    const double quarter = needle_angle(pressure, 2, {112, 113}, 900);
    EXPECT_TRUE(quarter > -180 && quarter < -90)
        << "a quarter of the scale: upper left, " << quarter;
    // Two points on one ray: no turn at all, whatever the rounding.
    const CalPoint ray[] = {{131, 77, 0}, {131, 27, 10}};
    EXPECT_NEAR(needle_angle(ray, 2, {131, 127}, 5), -90, 1e-9);
}

// Without a table the value itself is the angle, wrapped, so 390 reads as 30. A single point has
// no slope, so its own direction holds for any value: dial + 2 is the 3 o'clock point, angle 0.
TEST(NeedleAngle, NoTableOnePointAndBadValues) {
    EXPECT_NEAR(needle_angle(nullptr, 0, centre, 30), 30, 1e-9);
    EXPECT_NEAR(needle_angle(nullptr, 0, centre, 390), 30, 1e-9);
    EXPECT_NEAR(needle_angle(dial + 2, 1, centre, 1234), 0, 1e-9);
    for (double v : {kNaN, kInf, -kInf, 1e300, -1e300}) {
        const double a = needle_angle(dial, 4, centre, v);
        // For huge and non-finite values only the range (-180, 180] is required, not a particular
        // angle.
        EXPECT_TRUE(std::isfinite(a) && a > -180 && a <= 180) << "value " << v << " gave " << a;
        EXPECT_TRUE(std::isfinite(needle_angle(nullptr, 0, centre, v))) << v;
    }
    EXPECT_NEAR(needle_angle(dial, 4, centre, kNaN), -90, 1e-9) << "NaN reads as 0";
}

// The pivot is a point of the needle's bitmap and must land on the position at any angle. With y
// downwards, 90 degrees turns +x into +y.
TEST(NeedleTransform, PivotLandsOnThePositionAndXTurns) {
    const Affine m = needle_transform({47, 7}, {114, 113}, 90);
    const Point p = m.apply({47, 7});
    EXPECT_NEAR(p.x, 114, 1e-9);
    EXPECT_NEAR(p.y, 113, 1e-9);
    const Point tip = m.apply({57, 7});  // 10 px along +x: now 10 px down
    EXPECT_NEAR(tip.x, 114, 1e-9);
    EXPECT_NEAR(tip.y, 123, 1e-9);
}

// The frame is the floor of value times scale, held within 0 and frames - 1: 1.5 * 2 = 3. A
// negative or NaN value gives -1, no frame. It is the value's sign that hides, not the product's:
// 3 * -1 clamps to frame 0. No frames at all also gives 0, and a product that overflows gives the
// last frame.
TEST(IconFrame, FloorClampAndHide) {
    // clang-format off
    struct Case {
        double value, scale;
        std::uint32_t frames;
        std::int32_t frame;
    } cases[] = {
        {0, 1, 3, 0},      {1, 1, 3, 1},      {2.99, 1, 3, 2},  {7, 1, 3, 2},
        {1.5, 2, 4, 3},    {5, 0, 3, 0},      {0.4, 1, 1, 0},   {-1, 1, 3, -1},
        {-0.01, 1, 3, -1}, {kNaN, 1, 3, -1},  {kInf, 1, 3, 2},  {3, -1, 3, 0},
        {2, 1, 0, 0},      {1e300, 1e300, 5, 4},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(icon_frame(c.value, c.scale, c.frames), c.frame)
            << "value " << c.value << " scale " << c.scale << " frames " << c.frames;
}

TEST(SliderAndStrip, OffsetsAndShifts) {
    const Point o = slider_offset(2, 3, -4, 0.5);
    EXPECT_DOUBLE_EQ(o.x, 6);
    EXPECT_DOUBLE_EQ(o.y, -2);
    // NaN must become 0, and infinity times infinity a finite number, or the offset would spoil
    // each coordinate it is added to.
    const Point bad = slider_offset(kNaN, 1, kInf, kInf);
    EXPECT_DOUBLE_EQ(bad.x, 0);
    EXPECT_TRUE(std::isfinite(bad.y));

    // A ten-digit drum strip 280 px tall behind a 28 px window, limits 0..9.
    EXPECT_DOUBLE_EQ(strip_shift(0, 0, 9, 280, 28), 0);
    // The strip can travel 280 - 28 = 252 px. 3 is a third of the way from 0 to 9, so it moves up
    // by 84.
    EXPECT_DOUBLE_EQ(strip_shift(3, 0, 9, 280, 28), -84);
    EXPECT_DOUBLE_EQ(strip_shift(9, 0, 9, 280, 28), -252);
    EXPECT_DOUBLE_EQ(strip_shift(12, 0, 9, 280, 28), -252) << "clamped at the limit";
    // With limits 9 to 0 the value 3 is (3 - 9) / (0 - 9) = 2/3 of the way: 168 px.
    EXPECT_DOUBLE_EQ(strip_shift(3, 9, 0, 280, 28), -168) << "falling limits";
    EXPECT_DOUBLE_EQ(strip_shift(3, 5, 5, 280, 28), 0) << "equal limits";
    EXPECT_DOUBLE_EQ(strip_shift(kNaN, 0, 9, 280, 28), 0);
    EXPECT_DOUBLE_EQ(strip_shift(3, 0, 9, 20, 28), 0) << "a strip smaller than its window";
}

TEST(SpriteTransform, CentredShiftedThenTurnedAboutThePivot) {
    SpriteParams s{.texture_w = 100,
                   .texture_h = 60,
                   .texture_scale_x = 1,
                   .texture_scale_y = 1,
                   .pivot = {131, 127},
                   .value_x = 0,
                   .scale_x = 1,
                   .value_y = 0,
                   .scale_y = 1,
                   .value_rot = 0,
                   .scale_rot = 90};
    Point c = sprite_transform(s).apply({50, 30});
    EXPECT_NEAR(c.x, 131, 1e-9);
    EXPECT_NEAR(c.y, 127, 1e-9);
    // Shift 10 down, then a quarter turn counter-clockwise (a positive
    // rotation): the shift now points right.
    s.value_y = 10;
    s.value_rot = 1;
    c = sprite_transform(s).apply({50, 30});
    EXPECT_NEAR(c.x, 141, 1e-9);
    EXPECT_NEAR(c.y, 127, 1e-9);
    // Texture scale 0.5: the right edge lands 25 px right of the centre.
    s = {.texture_w = 100,
         .texture_h = 60,
         .texture_scale_x = 0.5,
         .texture_scale_y = 0.5,
         .pivot = {0, 0},
         .value_x = 0,
         .scale_x = 1,
         .value_y = 0,
         .scale_y = 1,
         .value_rot = 0,
         .scale_rot = 1};
    EXPECT_NEAR(sprite_transform(s).apply({100, 30}).x, 25, 1e-9);
    Affine inv;
    EXPECT_TRUE(sprite_transform(s).invert(inv));
    s.texture_scale_x = 0;
    EXPECT_FALSE(sprite_transform(s).invert(inv)) << "a texture scaled to nothing";
    s.texture_scale_x = 1;
    s.value_rot = kNaN;
    s.value_x = kInf;
    const Affine m = sprite_transform(s);
    EXPECT_TRUE(std::isfinite(m.a) && std::isfinite(m.c)) << "saturated, not NaN";
}

TEST(GaugeInWindow, SizesAndScale) {
    // A height of 0 is worked out from the given width, and the last argument plays no part: 113 *
    // 226 / 226 = 113.
    Placed p = placed_size(10, 20, 113, 0, 226, 226, 100);
    EXPECT_DOUBLE_EQ(p.h, 113) << "height keeps the root's aspect";
    // With neither width nor height given, the last argument serves as the width: 40, and 40 * 100
    // / 200 = 20 high.
    p = placed_size(10, 20, 0, 0, 200, 100, 40);
    EXPECT_DOUBLE_EQ(p.w, 40);
    EXPECT_DOUBLE_EQ(p.h, 20);
    p = placed_size(10, 20, 100, 50, 200, 200, 40);
    // Given sizes are taken as they are, so x scales by 0.5 and y by 0.25: the root's far corner
    // lands on (10 + 100, 20 + 50).
    const Point q = gauge_to_window(p, 200, 200).apply({200, 200});
    EXPECT_DOUBLE_EQ(q.x, 110);
    EXPECT_DOUBLE_EQ(q.y, 70);
    Affine inv;
    ASSERT_TRUE(gauge_to_window(p, 200, 200).invert(inv));
    const Point back = inv.apply(q);
    EXPECT_NEAR(back.x, 200, 1e-9);
    EXPECT_NEAR(back.y, 200, 1e-9);
}

// Conversion cuts towards zero, and wrapping yields (-180, 180], so -180 comes out as 180 and 540
// loses one turn.
TEST(Saturation, ToI32AndWrap) {
    EXPECT_EQ(b7::saturate_i32(kNaN), 0);
    EXPECT_EQ(b7::saturate_i32(kInf), INT32_MAX);
    EXPECT_EQ(b7::saturate_i32(-kInf), INT32_MIN);
    EXPECT_EQ(b7::saturate_i32(-2.7), -2);
    EXPECT_DOUBLE_EQ(wrap_degrees(-180), 180);
    EXPECT_DOUBLE_EQ(wrap_degrees(540), 180);
    EXPECT_DOUBLE_EQ(wrap_degrees(kNaN), 0);
}

}  // namespace
