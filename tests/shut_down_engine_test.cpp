// The cold-start shutdown through the bench.
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using ShutDownEngineTest = b7test::BenchTest;

using b7test::BenchTest;
using b7test::Events;
using bench::Source;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tokens the gauge reads, in its reading order. kRunning gates the whole sequence; the other
// three are read later, each just before the event it may trigger.
constexpr std::uint32_t kRunning = 60, kLever3 = 560, kCircuit1 = 364, kLast = 565;
// The events in the order they go out. kLever1To0 and kStep2 leave as a pair; the other three
// depend on lever 3, circuit 1 and token 565 in turn.
constexpr std::uint32_t kLever1To0 = 65820, kStep2 = 65927, kLever3To0 = 65919;
constexpr std::uint32_t kCircuit1Toggle = 66241, kStep6 = 66363;

// Four readings and the event ids they should lead to; an empty list means the gauge stays silent.
struct ShutdownCase {
    double running, lever3, circuit1, last;
    std::vector<std::uint32_t> events;
};

class ShutDownEngine : public BenchTest, public ::testing::WithParamInterface<ShutdownCase> {
protected:
    // Must run before place(), which already delivers the window-connect the gauge acts on.
    void set(const ShutdownCase& c) {
        bench.sim.set(kRunning, c.running);
        bench.sim.set(kLever3, c.lever3);
        bench.sim.set(kCircuit1, c.circuit1);
        bench.sim.set(kLast, c.last);
    }
};

TEST_P(ShutDownEngine, SendsTheNeededEventsInOrderAtWindowConnect) {
    const ShutdownCase& c = GetParam();
    set(c);
    place("Shut_Down_Engine");  // install, then window-connect
    std::vector<bench::KeyEvent> want;
    // Value 0 and the module as source are compared too, along with order and count, so a stray
    // extra event fails the case.
    for (std::uint32_t e : c.events) want.push_back({e, 0, Source::Module});
    EXPECT_EQ(bench.events(), want) << "running " << c.running << ", lever 3 " << c.lever3
                                    << ", circuit 1 " << c.circuit1 << ", 565 " << c.last;
}

// Running, lever 3 and circuit 1 count when above zero: 1e-9 is enough, while 0, -1 and NaN are
// not. Token 565 counts when it differs from zero, so -0.25 triggers kStep6. In the last row NaN >
// 0 is false and skips both middle events, but NaN != 0 is true and kStep6 still goes out.
INSTANTIATE_TEST_SUITE_P(
    Readings, ShutDownEngine,
    ::testing::Values(ShutdownCase{0, 1, 1, 1, {}}, ShutdownCase{-1, 1, 1, 1, {}},
                      ShutdownCase{kNaN, 1, 1, 1, {}}, ShutdownCase{-kInf, 1, 1, 1, {}},
                      ShutdownCase{1, 0, 0, 0, {kLever1To0, kStep2}},
                      ShutdownCase{
                          1, 0.5, 1, -1, {kLever1To0, kStep2, kLever3To0, kCircuit1Toggle, kStep6}},
                      ShutdownCase{1e-9, -0.5, -1, 0, {kLever1To0, kStep2}},
                      ShutdownCase{kInf, 0, 0, -0.25, {kLever1To0, kStep2, kStep6}},
                      ShutdownCase{1, 0.01, 0, 0, {kLever1To0, kStep2, kLever3To0}},
                      ShutdownCase{1, 0, 0.5, 0, {kLever1To0, kStep2, kCircuit1Toggle}},
                      ShutdownCase{1, kNaN, kNaN, kNaN, {kLever1To0, kStep2, kStep6}}));

TEST_F(ShutDownEngineTest, ShutdownReadsEachTokenAfterTheEventsBeforeIt) {
    // Readings taken all at the start would give kCircuit1Toggle and no kStep6; the replies below
    // turn both decisions round.
    bench.sim.set(kRunning, 1);
    bench.sim.set(kLever3, 1);
    bench.sim.set(kCircuit1, 1);
    bench.sim.set(kLast, 0);
    // The simulator answers: the second step switches the circuit off, the
    // third lever's event sets 565.
    bench.on_event = [&](std::uint32_t event, std::uint32_t) {
        if (event == kStep2) bench.sim.set(kCircuit1, 0);
        if (event == kLever3To0) bench.sim.set(kLast, 1);
    };
    place("Shut_Down_Engine");
    EXPECT_EQ(sent(), (Events{{kLever1To0, 0}, {kStep2, 0}, {kLever3To0, 0}, {kStep6, 0}}));

    // The log, token reads and events interleaved.
    std::vector<std::pair<bench::LogEntry::Kind, std::uint32_t>> order;
    // For a lookup, e.a is the token read; for an event, the id sent.
    for (const bench::LogEntry& e : bench.log()) order.emplace_back(e.kind, e.a);
    using K = bench::LogEntry;
    // clang-format off
    EXPECT_EQ(order, (std::vector<std::pair<K::Kind, std::uint32_t>>{
                         {K::Lookup, kRunning},
                         {K::Event, kLever1To0},
                         {K::Event, kStep2},
                         {K::Lookup, kLever3},
                         {K::Event, kLever3To0},
                         {K::Lookup, kCircuit1},
                         {K::Lookup, kLast},
                                                                      // clang-format on
                                                                      {K::Event, kStep6}}));
}

TEST_F(ShutDownEngineTest, ShutdownActsAtEveryWindowConnectAndAtNothingElse) {
    bench.sim.set(kRunning, 1);
    bench.sim.set(kLever3, 0);
    bench.sim.set(kCircuit1, 0);
    bench.sim.set(kLast, 0);
    auto* p = place("Shut_Down_Engine");
    // place() has already run one window-connect, whose reads and sends must not count here.
    bench.clear_log();
    bench.notify(p, b7::kInstall, bench.module().handle());
    bench.frames(p, 3);
    for (std::int32_t n : {std::int32_t{b7::kUpdate}, std::int32_t{b7::kDraw},
                           std::int32_t{b7::kKill}, 0, 1, 13, 15, -1})
        bench.notify(p, n);
    EXPECT_TRUE(bench.log().empty()) << "reads or sends outside window-connect";
    for (int x = 0; x < 5; ++x) EXPECT_FALSE(bench.click(p, x, x));
    // The readings are unchanged, so two connects give the pair twice: having run once does not
    // stop the gauge from running again.
    bench.notify(p, b7::kWindowConnect);
    bench.notify(p, b7::kWindowConnect);
    EXPECT_EQ(sent(), (Events{{kLever1To0, 0}, {kStep2, 0}, {kLever1To0, 0}, {kStep2, 0}}));
}

}  // namespace
