// The bench's simulator model: what the simulator does with the module's
// key events, as far as the bench needs it.
#include "bench/sim/sim_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;

class SimModelTest : public BenchTest {
protected:
    void send(std::uint32_t e, int times = 1, std::uint32_t v = 0) {
        for (int i = 0; i < times; ++i) bench.service_event(e, v, bench::Source::Module);
    }
    std::uint32_t u(std::uint32_t token) { return bench.sim.value(token).u; }
    bench::SimModel model{bench};
};

TEST_F(SimModelTest, RadiosStepInTheirChannelsAndWrapAtTheBandEnds) {
    struct Case {
        const char* what;
        std::uint32_t token, start, event;
        int times;
        std::uint32_t want;
    } cases[] = {
        {"COM 25 kHz: .00 -> .02", 23, 0x1800, 0x10067, 1, 0x1802},
        {"COM 25 kHz: .00 -> .05", 23, 0x1800, 0x10067, 2, 0x1805},
        {"COM 25 kHz: .00 -> .07", 23, 0x1800, 0x10067, 3, 0x1807},
        {"COM .97(5) up wraps to .00, MHz kept", 23, 0x1897, 0x10067, 1, 0x1800},
        {"COM .00 down wraps to .97(5)", 23, 0x1800, 0x10066, 1, 0x1897},
        {"COM .07(5) down -> .05", 23, 0x1807, 0x10066, 1, 0x1805},
        {"COM 136 up wraps to 118", 23, 0x3650, 0x10065, 1, 0x1850},
        {"COM 118 down wraps to 136", 23, 0x1850, 0x10064, 1, 0x3650},
        {"COM2 its own token", 870, 0x2150, 0x10388, 2, 0x2155},
        {"NAV 50 kHz: .00 -> .05", 24, 0x0800, 0x1006B, 1, 0x0805},
        {"NAV .95 up wraps to .00", 24, 0x0895, 0x1006B, 1, 0x0800},
        {"NAV 117 up wraps to 108", 24, 0x1750, 0x10069, 1, 0x0850},
        {"NAV 108 down wraps to 117", 24, 0x0850, 0x10068, 1, 0x1750},
        {"NAV2 its own token", 27, 0x1390, 0x1006F, 1, 0x1395},
        {"XPDR units 7 up wraps to 0", 38, 0x1207, 0x10076, 1, 0x1200},
        {"XPDR thousands 0 down wraps to 7", 38, 0x0200, 0x10397, 1, 0x7200},
        {"XPDR hundreds up", 38, 0x1200, 0x10074, 3, 0x1500},
        {"ADF units 9 up wraps to 0", 16, 0x0359, 0x10072, 1, 0x0350},
        {"ADF tens 0 down wraps to 9", 16, 0x0305, 0x10083, 1, 0x0395},
    };
    for (const Case& c : cases) {
        bench.sim.set_u32(c.token, c.start);
        send(c.event, c.times);
        EXPECT_EQ(u(c.token), c.want)
            << c.what << std::hex << ": 0x" << c.start << " gave 0x" << u(c.token);
    }
}

TEST_F(SimModelTest, AdfHundredsCarryTheThousands) {
    bench.sim.set_u32(16, 0x0950);
    bench.sim.set_u32(18, 0);
    send(0x10070);
    EXPECT_EQ(u(16), 0x050u);
    EXPECT_GE(u(18), 256u) << "1050 kHz: the thousands token says so";
    bench.sim.set_u32(16, 0x0750);
    bench.sim.set_u32(18, 0x100);
    send(0x10070);
    EXPECT_EQ(u(16), 0x150u) << "1750 wraps to 150";
    EXPECT_LT(u(18), 256u);
}

TEST_F(SimModelTest, MovingPartsTravelOverSeconds) {
    bench.sim.set(331, 0);
    send(0x10220);  // gear down
    model.advance(1.0);
    EXPECT_NEAR(bench.sim.number(331), 16383 / 4.0, 1) << "a quarter of the way after a second";
    model.advance(10);
    EXPECT_EQ(bench.sim.number(331), 16383);
    bench.sim.set(328, 0);
    send(0x100DE, 2);  // two flap detents from up
    model.advance(10);
    EXPECT_EQ(bench.sim.number(328), 6554);
    send(0x100DF, 9);  // more detents than there are: stops at up
    model.advance(10);
    EXPECT_EQ(bench.sim.number(328), 0);
    bench.sim.set(866, 0), bench.sim.set(867, 0);
    send(0x10356);
    model.advance(1.0);
    EXPECT_NEAR(bench.sim.number(866), 0.5, 1e-9);
    model.advance(1.5);
    EXPECT_EQ(bench.sim.number(867), 1);
    send(0x10356);
    model.advance(6);
    EXPECT_EQ(bench.sim.number(866), 0) << "the same event folds and spreads";
}

// The readings the gauges show besides the levers' own: the three gear legs
// the lamps and the indicator read, the flap extension, the bus voltage,
// the cowl flaps running, the VOR card and the gyro knob.
TEST_F(SimModelTest, EventsMoveEveryReadingTheirGaugesShow) {
    model.reset();
    send(0x1021F);  // gear up
    model.advance(10);
    for (std::uint32_t t : {331u, 332u, 333u, 334u, 808u})
        EXPECT_EQ(bench.sim.number(t), 0) << "gear token " << t << " after gear up";
    send(0x100DE, 5);
    model.advance(10);
    EXPECT_EQ(bench.sim.number(328), 16383);
    EXPECT_EQ(bench.sim.number(330), 16383) << "the indicator's flap extension follows the lever";
    struct Power {
        std::uint32_t event;
        double volts, battery;
    } power[] = {{0x102C2, 0, 0}, {0x102C1, 24, 1}, {0x102C2, 24, 1}, {0x102C1, 0, 0}};
    for (const Power& p : power) {  // the engine stands: the generator gives nothing
        send(p.event);
        EXPECT_NEAR(bench.sim.number(753), p.volts, 1e-9) << "bus after 0x" << std::hex << p.event;
        EXPECT_EQ(bench.sim.number(364), p.battery) << "battery after 0x" << std::hex << p.event;
    }
    send(0x102C3, 5);  // five steps, as the green gear lamp sends them
    EXPECT_EQ(bench.sim.number(362), 0) << "cowl flaps run, they do not jump";
    model.advance(1.5);
    EXPECT_NEAR(bench.sim.number(362), 0.5, 1e-9);
    model.advance(10);
    EXPECT_EQ(bench.sim.number(362), 1);
    send(0x102C4, 7);
    model.advance(10);
    EXPECT_EQ(bench.sim.number(362), 0) << "closed at the stop";
    send(0x100B4, 1, 275);
    EXPECT_EQ(bench.sim.number(45), 275);
    EXPECT_EQ(bench.sim.number(854), 275) << "the VOR card turns with the OBS";
    bench.sim.set(84, 359.5);
    send(0x10155);
    EXPECT_NEAR(bench.sim.number(84), 0.5, 1e-9) << "the gyro heading wraps";
    EXPECT_NEAR(bench.sim.number(85), 65536.0 / 360, 1e-6) << "the knob turns with it";
}

TEST_F(SimModelTest, SwitchesLeversKnobsAndTime) {
    bench.sim.set(759, 0);
    send(0x102C1);
    EXPECT_EQ(bench.sim.number(759), 1);
    send(0x102C1);
    EXPECT_EQ(bench.sim.number(759), 0);
    send(0x1011C, 1, 8192);
    EXPECT_DOUBLE_EQ(bench.sim.number(558), 0.5);
    send(0x1011C, 1, 0xFFFFFFFF);
    EXPECT_DOUBLE_EQ(bench.sim.number(558), 1) << "beyond the travel: the top";
    const std::uint32_t b = bench.sim.units_code("bool");
    bench.sim.set_aircraft_var(119, b, 0, 0);
    send(0x103ED);
    EXPECT_EQ(bench.sim.aircraft_var(119, b, 0), 1);
    send(0x102FC);  // the starter holds while the event repeats
    EXPECT_EQ(bench.sim.number(401), 1);
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(bench.sim.number(401), 0);
    bench.sim.set(557, 10 * 3600 + 59 * 60 + 30);
    send(0x101FC, 1, 14);
    EXPECT_DOUBLE_EQ(bench.sim.number(557), 14 * 3600 + 59 * 60 + 30);
    send(0x101FD, 1, 5);
    EXPECT_DOUBLE_EQ(bench.sim.number(557), 14 * 3600 + 5 * 60 + 30);
    bench.sim.set(557, 86399);
    model.advance(2);
    EXPECT_NEAR(bench.sim.number(557), 1, 1e-9) << "time of day wraps at midnight";
    send(0x101FA, 1, 365);
    EXPECT_EQ(bench.sim.number(855), 5);
    bench.sim.set(76, 29.92);
    send(0x1015B, 3);
    EXPECT_NEAR(bench.sim.number(76), 29.95, 1e-9);
}

// Whatever a scenario or --set left in a token, the events that read it give
// sane values: no undefined conversion, no NaN carried on.
TEST_F(SimModelTest, EventsReadingWildTokensGiveSaneValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        std::uint32_t token;
        double value;
        std::uint32_t event, event_value;
        std::uint32_t check;
        double lo, hi;
    } cases[] = {
        {400, 1e300, 0x10062, 0, 400, 0, 1},  // magnetos up from a huge low bit
        {399, -inf, 0x10063, 0, 399, 0, 1},
        {400, nan, 0x10062, 0, 400, 0, 1},
        {557, nan, 0x101FC, 7, 557, 7 * 3600, 8 * 3600},  // clock hours
        {557, 1e300, 0x101FD, 30, 557, 0, 3600},          // clock minutes
        {557, -inf, 0x101FD, 30, 557, 0, 3600},
        {84, nan, 0x10155, 0, 84, 0, 360},  // gyro knob
        {84, 1e300, 0x10156, 0, 84, 0, 360},
        {76, inf, 0x1015B, 0, 76, 28, 31},  // altimeter setting
        {362, nan, 0x102C3, 0, 362, 0, 1},  // cowl flaps run from a NaN
        {328, -1e300, 0x100DE, 0, 328, 0, 16383},
    };
    for (const Case& c : cases) {
        model.reset();
        bench.sim.set(c.token, c.value);
        send(c.event, 1, c.event_value);
        model.advance(10);
        const double v = bench.sim.number(c.check);
        EXPECT_TRUE(v >= c.lo && v <= c.hi)
            << "token " << c.token << " = " << c.value << ", event 0x" << std::hex << c.event
            << ": token " << std::dec << c.check << " reads " << v;
    }
    bench.sim.set(557, nan);
    model.advance(1);
    EXPECT_NEAR(bench.sim.number(557), 1, 1e-9) << "the clock runs on from midnight";
}

TEST_F(SimModelTest, PanelCommandsAndUnknownEvents) {
    std::vector<std::pair<bench::WindowOp, std::uint32_t>> seen;
    model.on_window = [&](bench::WindowOp op, std::uint32_t id) { seen.push_back({op, id}); };
    send(0x103CB, 1, 50);
    send(0x103CC, 1, 10);
    send(0x103CA, 1, 75);
    bench.service_panel_toggle(0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(bench::WindowOp::Open, 50u));
    EXPECT_EQ(seen[1], std::make_pair(bench::WindowOp::Close, 10u));
    EXPECT_EQ(seen[2], std::make_pair(bench::WindowOp::Toggle, 75u));
    EXPECT_EQ(seen[3], std::make_pair(bench::WindowOp::Toggle, 0u))
        << "the panel-window toggle service";
    EXPECT_FALSE(model.handle(0x1FFFF, 3));
    ASSERT_FALSE(model.log.empty());
    EXPECT_NE(model.log.back().find("0x1FFFF"), std::string::npos) << model.log.back();
}

}  // namespace
