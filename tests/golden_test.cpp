// Golden images: a few gauges at chosen states, rendered from the module's
// own bitmaps (stand-ins while it has none) and compared with the PNGs in
// tests/golden. A pixel differs when a channel is off by more than
// kChannelTolerance; an image fails when more than kDifferingShare of its
// pixels differ. B7_UPDATE_GOLDEN=1 writes the files afresh instead
// (docs/bench.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "bench/render/render.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

constexpr int kChannelTolerance = 16;
constexpr double kDifferingShare = 0.005;

class GoldenTest : public b7test::BenchTest {
protected:
    void check(const std::string& name, bench::Placement* p, bool night = false) {
        ASSERT_NE(p, nullptr);
        bench.frame(p);
        bench::BitmapStore store(&bench.module());
        bench::Renderer r(store);
        r.options.night = night;
        r.options.panel_lights = night;  // at night the lit markings glow
        const bench::Image img = r.draw_gauge(*p);
        const std::string file = b7test::source_dir() + "/tests/golden/" + name + ".png";
        std::string error;
        if (const char* u = std::getenv("B7_UPDATE_GOLDEN"); u && std::string(u) == "1") {
            ASSERT_TRUE(bench::write_png(img, file, error)) << error;
            return;
        }
        bench::Image want;
        ASSERT_TRUE(bench::read_png(file, want, error))
            << error << " (B7_UPDATE_GOLDEN=1 ctest -R b7_tests writes it)";
        ASSERT_EQ(img.w, want.w) << name << " width";
        ASSERT_EQ(img.h, want.h) << name << " height";
        std::size_t differ = 0;
        for (std::size_t i = 0; i < img.px.size(); ++i) {
            const bench::Rgba a = img.px[i], b = want.px[i];
            if (std::abs(a.r - b.r) > kChannelTolerance ||
                std::abs(a.g - b.g) > kChannelTolerance ||
                std::abs(a.b - b.b) > kChannelTolerance || std::abs(a.a - b.a) > kChannelTolerance)
                ++differ;
        }
        EXPECT_LE(differ, static_cast<std::size_t>(img.px.size() * kDifferingShare))
            << name << ": " << differ << " of " << img.px.size() << " pixels differ from " << file;
    }
};

TEST_F(GoldenTest, AirspeedAt140Knots) {
    bench.sim.set(61, 140);
    check("airspeed_140kt", place("Airspeed_Kts"));
}

TEST_F(GoldenTest, AltimeterAt3250FeetAt29_92) {
    bench.sim.set(74, 3250);
    bench.sim.set(76, 29.92);
    check("altimeter_3250ft", place("Altimeter"));
}

TEST_F(GoldenTest, VerticalSpeedClimbingAtNight) {
    bench.sim.set(65, 650);
    check("vertical_speed_650_night", place("Vertical_Speed"), true);
}

}  // namespace
