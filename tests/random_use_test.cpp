// All 76 gauges worked at random, as a careless user and a faulty simulator
// would: clicks and holds anywhere (inside, on the edges, far outside),
// drags to extreme points, frames, variables set to NaN, infinities, huge,
// tiny and denormal values or integers, kills and new placements, and the
// service notifications in odd orders. Seeded and bounded, so a failure
// repeats; under the sanitizer build (the asan preset) any memory or
// undefined-behaviour fault of module or bench fails it too.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;

constexpr std::uint32_t kSeed = 16;
constexpr int kSteps = 100000;
// Log entries one step may add: a frame of every placed gauge looks up a
// few hundred variables; a runaway loop would add millions.
constexpr std::size_t kMostLogPerStep = 20000;

double nasty(std::mt19937& rng) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                                    kInf,
                                    -kInf,
                                    1e300,
                                    -1e300,
                                    std::numeric_limits<double>::denorm_min(),
                                    -std::numeric_limits<double>::denorm_min(),
                                    std::numeric_limits<double>::max(),
                                    2147483648.0,
                                    -2147483649.0,
                                    4294967296.0,
                                    0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    0.5,
                                    86400.0,
                                    65536.0};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values));
    const std::size_t i = pick(rng);
    if (i < std::size(values)) return values[i];
    return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
}

std::int32_t coordinate(std::mt19937& rng) {
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: return std::numeric_limits<std::int32_t>::min();
        case 1: return std::numeric_limits<std::int32_t>::max();
        case 2: return std::uniform_int_distribution<std::int32_t>(-100000, 100000)(rng);
        default: return std::uniform_int_distribution<std::int32_t>(-5, 400)(rng);
    }
}

TEST_F(BenchTest, RandomUseOfEveryGauge) {
    std::mt19937 rng(kSeed);
    const std::vector<b7::GaugeHeader*> all = bench.module().gauges();
    ASSERT_EQ(all.size(), 76u);
    std::vector<bench::Placement*> placed;
    for (b7::GaugeHeader* g : all) placed.push_back(place(g->name));
    std::set<std::uint32_t> tokens;  // every variable the gauges looked up
    int steps_run = 0;
    auto any = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    for (int step = 0; step < kSteps; ++step) {
        bench.clear_log();
        const std::size_t at = any(placed.size());
        bench::Placement* p = placed[at];
        const int action = static_cast<int>(any(10));
        SCOPED_TRACE("step " + std::to_string(step) + ", " + p->name() + ", action " +
                     std::to_string(action));
        switch (action) {
            case 0: bench.frame(p); break;
            case 1:
                bench.click(p, coordinate(rng), coordinate(rng),
                            any(2) ? bench::Button::Left : bench::Button::Right);
                break;
            case 2:
                bench.hold(p, coordinate(rng), coordinate(rng), static_cast<int>(any(5)));
                break;
            case 3:
                bench.drag(
                    p, coordinate(rng), coordinate(rng),
                    {{coordinate(rng), coordinate(rng)}, {coordinate(rng), coordinate(rng)}});
                break;
            case 4: {
                // A variable a gauge looked up, or any of the simulator's
                // token numbers (the host fills element sources unlooked).
                std::uint32_t t = static_cast<std::uint32_t>(1 + any(1000));
                if (!tokens.empty() && any(2)) {
                    auto it = tokens.begin();
                    std::advance(it, static_cast<long>(any(tokens.size())));
                    t = *it;
                }
                if (any(4) == 0)
                    bench.sim.set_u32(t, static_cast<std::uint32_t>(rng()));
                else
                    bench.sim.set(t, nasty(rng));
                break;
            }
            case 5: {
                // Kill and place again, with a parameter string now and then.
                const std::string name = p->name();
                bench.remove(p);
                placed[at] = any(3) ? bench.place(name)
                                    : bench.place(name, "a" + std::to_string(any(300)) + " p" +
                                                            std::to_string(any(40)) + " b" +
                                                            std::to_string(any(200)));
                ASSERT_NE(placed[at], nullptr);
                break;
            }
            case 6: {
                // Notifications out of their order: install again, update
                // or draw without the other, a stray connect.
                static const std::int32_t kinds[] = {b7::kInstall,       b7::kUpdate, b7::kDraw,
                                                     b7::kWindowConnect, 7,           -1};
                const std::int32_t n = kinds[any(std::size(kinds))];
                bench.notify(p, n, n == b7::kInstall ? bench.module().handle() : 0);
                break;
            }
            case 7: bench.redraw(p); break;
            default:
                for (bench::Placement* q : placed) bench.frame(q);
                break;
        }
        ASSERT_LE(bench.log().size(), kMostLogPerStep);
        for (const bench::LogEntry& e : bench.log())
            if (e.kind == bench::LogEntry::Lookup) tokens.insert(e.a);
        ASSERT_FALSE(placed[at]->text_overflowed()) << "the module wrote past a string's buffer";
        ++steps_run;
    }
    for (bench::Placement* p : placed) bench.remove(p);
    EXPECT_EQ(steps_run, kSteps);
}

}  // namespace
