// How the aircraft flies and meets the deck and the sea: the rigid body's
// answers to the stick, the stall and the spin, crashes, the arrestor wires,
// and a long run; read through the model's readings as the bench flies it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bench/host/vocabulary.h"
#include "bench/sim/sim_model.h"
#include "module/vocabulary.h"
#include "tests/bench_fixture.h"

namespace {

namespace tok = b7::tok;
namespace mvar = bench::mvar;
namespace ac = bench::aircraft;
using b7test::BenchTest;

// Every loop below that advances the model does so by this step, so a limit such as t < 3 counts
// simulated seconds, not wall time.
constexpr double kFrame = bench::SimModel::kFrameSeconds;

// The model is flown on the bench inherited from BenchTest. Tests read it in two ways: num()
// fetches a published reading by its token, as an instrument would, while state() reaches the
// rigid body itself for rates and positions, and lets a test overwrite them.
class HandlingTest : public BenchTest {
public:
    double num(std::uint32_t token) { return bench.sim.number(token); }
    // An ASSERT in a helper returns from the helper only: a refused control marks the test as
    // failed, but the test body runs on.
    void control(const char* name, double v) {
        std::string error;
        ASSERT_TRUE(model.set_control(name, v, error)) << error;
    }
    // Runs whole frames until s is reached, so the time flown can exceed s by part of a frame.
    void seconds(double s) {
        for (double t = 0; t < s; t += kFrame) model.advance(kFrame);
    }
    // The place reached in the log is kept in next_note_ between calls, so each test reads its own
    // stretch of notes. Call it once and keep the string if several checks need the same text.
    std::string notes() {
        std::string out;
        bench::write_model_notes(model.log, next_note_,
                                 [&](const std::string& n) { out += n + "\n"; });
        return out;
    }
    const ac::State& state() { return model.aircraft.state(); }
    // Over the deck's centre line `along` metres from its centre, `height`
    // metres above it, closing on the deck at `knots` and sinking at `fpm`,
    // nose 8 degrees up, gear and full flaps down, the hook as asked, the
    // throttle closed.
    void on_approach(double along, double height, double knots, double fpm, bool hook) {
        // Starts from an ordinary flying state and then overwrites position, velocity and
        // attitude, so the 2000 and 100 given here do not last. The order matters: a start made
        // later would undo the placing.
        model.start_in_air(2000, 0, 100);
        for (std::uint32_t t : {tok::gear_handle, tok::gear_centre, tok::gear_left, tok::gear_right,
                                tok::gear_centre_second, tok::flaps_handle, tok::flaps_extension})
            bench.sim.set(t, 16383);
        bench.sim.set(tok::tail_hook, hook ? 1 : 0);
        control("throttle", 0);
        ac::State& s = model.aircraft.state();
        // The closing speed is relative to the deck, so the ship's own velocity is added. The z
        // axis points down, which makes a sink positive: 600 fpm is 10 ft/s, about 3.05 m/s.
        const ac::Vec3 ship = model.aircraft.ship_velocity();
        s.north_m = s.ship_north_m + along;  // the ship steams north
        s.east_m = s.ship_east_m;
        s.altitude_m = ac::kDeckHeightM + height;
        s.velocity = ship + ac::Vec3{knots * ac::kKt, 0, fpm * ac::kFt / 60};
        s.attitude = ac::from_euler(0, 8 * ac::kDeg, 0);
        s.rates = {};
        // Drops the notes made so far, so that a caller's search finds only what the approach
        // itself brings about.
        notes();
    }
    bench::SimModel model{bench};
    std::uint64_t next_note_ = 0;
};

// Each row gives a speed, a stick position and the range the extreme load factor must fall in. A
// pull is judged by its highest g and a push by its lowest.
TEST_F(HandlingTest, TheElevatorSetsPitchRateAndLoadFactor) {
    struct Case {
        double knots, stick, g_lo, g_hi;
        bool may_stall;
    } cases[] = {
        {200, 0.3, 2.0, 4.0, false},
        {200, 1.0, 5.0, 7.0, true},  // 5 to 7 g, or the stall
        {250, -0.3, -2.5, 0.5, false},
        {120, 1.0, 1.0, 2.5, true},  // slow: the wing stalls before much g
    };
    for (const Case& c : cases) {
        model.start_in_air(10000, 0, c.knots);
        control("elevator", c.stick);
        // The starting value lies on the far side of the expected extreme, so that real readings
        // replace it: 0 before a pull, 9 before a push.
        double most = c.stick > 0 ? 0 : 9, rate = 0;
        bool stalled = false;
        for (double t = 0; t < 3; t += kFrame) {
            model.advance(kFrame);
            most = c.stick > 0 ? std::max(most, num(mvar::load_factor))
                               : std::min(most, num(mvar::load_factor));
            rate = std::max(rate, std::fabs(state().rates.y) / ac::kDeg);
            stalled |= num(mvar::stalled) > 0;
        }
        const std::string what = std::to_string(c.knots) + " kt, stick " + std::to_string(c.stick);
        // Where a stall is allowed and came, the g range says nothing about the elevator and is
        // passed over; the pitch rate is still checked.
        if (!(c.may_stall && stalled)) {
            EXPECT_GE(most, c.g_lo) << what;
            EXPECT_LE(most, c.g_hi) << what;
        }
        EXPECT_GT(rate, 5) << what << ": the nose answers";
    }
    model.start_in_air(10000, 0, 120);
    control("elevator", 1);
    seconds(4);
    EXPECT_GT(num(mvar::stall_speed), 0) << "full back stick at 120 kt stalls";
}

TEST_F(HandlingTest, FullAileronRollsSixtyToNinetyDegreesASecondAt200Knots) {
    model.start_in_air(8000, 0, 200);
    control("aileron", 1);
    double most = 0;
    for (double t = 0; t < 1.5; t += kFrame) {
        model.advance(kFrame);
        // The rate is signed, right roll positive: a roll to the wrong side would leave the peak
        // at 0 and fail the lower bound.
        most = std::max(most, state().rates.x / ac::kDeg);
    }
    EXPECT_GT(most, 60);
    EXPECT_LT(most, 90);
}

// Loops and rolls: the attitude has no stops. Pitch reads within +-90
// throughout, the bank goes through 180 at the loop's top.
TEST_F(HandlingTest, LoopsAndRollsGoRoundWithoutGimbalStops) {
    model.start_in_air(6000, 0, 300);
    control("throttle", 1);
    control("propeller", 1);
    control("elevator", 0.45);
    double pitched = 0, most_bank = 0;
    // The turn is summed from the body's pitch rate, because the pitch angle folds back at 90
    // degrees and cannot count a loop. The 30 seconds bound the run if the loop is never
    // completed.
    for (double t = 0; t < 30 && pitched < 2 * ac::kPi; t += kFrame) {
        model.advance(kFrame);
        pitched += state().rates.y * kFrame;
        most_bank = std::max(most_bank, std::fabs(num(mvar::bank_angle)));
        ASSERT_LE(std::fabs(num(mvar::pitch_angle)), 90);
        ASSERT_LE(std::fabs(num(tok::attitude_pitch)), 90.001);
    }
    EXPECT_GE(pitched, 2 * ac::kPi) << "a whole loop";
    EXPECT_GT(most_bank, 170) << "inverted over the top";
    EXPECT_EQ(num(mvar::crashed), 0);
    model.start_in_air(6000, 0, 250);
    control("aileron", 1);
    double rolled = 0;
    // Eight seconds for 360 degrees asks for an average of at least 45 degrees a second.
    for (double t = 0; t < 8 && rolled < 2 * ac::kPi; t += kFrame) {
        model.advance(kFrame);
        rolled += state().rates.x * kFrame;
    }
    EXPECT_GE(rolled, 2 * ac::kPi) << "an aileron roll all the way round";
}

TEST_F(HandlingTest, TheStallBuffetsDropsTheNoseAndRecoversWithTheStickForward) {
    model.start_in_air(6000, 0, 110);
    control("throttle", 0);
    notes();
    bool warned_first = false, stalled = false;
    double nose_down = 0, least_g = 9;
    for (double t = 0; t < 40 && !stalled; t += kFrame) {
        // The stick comes back slowly, half way at 10 seconds and fully at 20, so that the horn
        // has time to sound before the wing lets go.
        control("elevator", std::min(1.0, t / 20));
        model.advance(kFrame);
        // Only a frame with the horn on and the wing not yet stalled counts; a horn that starts
        // together with the stall does not.
        if (num(tok::stall_warning) > 0 && num(mvar::stalled) == 0) warned_first = true;
        stalled = num(mvar::stalled) > 0;
    }
    ASSERT_TRUE(stalled);
    EXPECT_TRUE(warned_first) << "the horn before the break";
    // The stick stays where the stall found it for these three seconds, so the nose drop and the
    // loss of lift are the aircraft's own doing.
    for (double t = 0; t < 3; t += kFrame) {
        model.advance(kFrame);
        nose_down = std::min(nose_down, state().rates.y / ac::kDeg);
        least_g = std::min(least_g, num(mvar::load_factor));
        ASSERT_LE(std::fabs(num(mvar::pitch_angle)), 90);
    }
    EXPECT_LT(nose_down, -5) << "the nose drops, degrees a second";
    EXPECT_LT(least_g, 0.8) << "the lift falls away past the stall";
    EXPECT_NE(notes().find("stall at"), std::string::npos);
    control("elevator", -0.3);
    // -1 stands for not yet recovered. The loop runs a second past the allowed two, so a late
    // recovery is reported with its time.
    double recovered = -1;
    for (double t = 0; t < 3 && recovered < 0; t += kFrame) {
        model.advance(kFrame);
        // The angle of attack must also be below 12, so a stall flag that clears at the edge is
        // not taken for a recovery.
        if (num(mvar::stalled) == 0 && num(mvar::angle_of_attack) < 12) recovered = t;
    }
    EXPECT_GE(recovered, 0);
    EXPECT_LE(recovered, 2) << "recovered within two seconds";
}

// The row with no rudder is the comparison: the same full stall held for 12 seconds without yaw
// must not turn into a spin.
TEST_F(HandlingTest, UncoordinatedRudderDropsAWingAndOnlyHeldProSpinItSpins) {
    struct Case {
        double rudder;
        bool spins;
    } cases[] = {{0, false}, {1, true}, {-1, true}};
    for (const Case& c : cases) {
        model.start_in_air(12000, 0, 100);
        control("throttle", 0);
        control("elevator", 1);
        control("rudder", c.rudder);
        double most_yaw = 0, most_bank = 0;
        for (double t = 0; t < 12; t += kFrame) {
            model.advance(kFrame);
            // Yaw is taken only after six seconds, leaving out the entry, so a brief swing does
            // not pass for a spin. Bank is taken from the start.
            if (t > 6) most_yaw = std::max(most_yaw, std::fabs(state().rates.z / ac::kDeg));
            most_bank = std::max(most_bank, std::fabs(num(mvar::bank_angle)));
        }
        // Comparing with c.spins checks both ways: over 50 degrees a second in a spin, no more
        // than that otherwise.
        EXPECT_EQ(most_yaw > 50, c.spins) << "rudder " << c.rudder << ": yaw " << most_yaw;
        EXPECT_EQ(most_bank > 45, c.spins) << "rudder " << c.rudder << ": bank " << most_bank;
        if (!c.spins) continue;
        EXPECT_GT(c.rudder * state().rates.z, 0) << "the spin goes the rudder's way";
        // Opposite rudder and the stick to neutral: out of the spin.
        control("rudder", -c.rudder);
        control("elevator", -0.1);
        seconds(5);
        // The rudder is centred before the last check, since opposite rudder held on would itself
        // yaw the aircraft.
        control("rudder", 0);
        seconds(1);
        EXPECT_EQ(num(mvar::stalled), 0) << "rudder " << c.rudder;
        EXPECT_LT(std::fabs(state().rates.z / ac::kDeg), 20) << "rudder " << c.rudder;
    }
}

TEST_F(HandlingTest, AnImpactIsACrash) {
    // Along and height are those of on_approach, so -3 is three metres below deck level, and the
    // note is a piece of text the log must contain.
    struct Case {
        const char* what;
        double along, height, knots, fpm, bank;
        bool gear;
        const char* note;
    } cases[] = {
        {"the sea, gently", -400, 1, 50, 300, 0, true, "struck the sea"},
        {"the deck, gear up", -90, 1, 70, 300, 0, false, "gear up"},
        {"the deck, too hard", -90, 1, 70, 1800, 0, true, "the gear broke"},
        {"the deck, banked", -90, 1, 70, 300, 20, true, "a wing tip struck the deck"},
        {"the round-down", -150, -3, 75, 300, 0, true, "struck the ship's side"},
    };
    for (const Case& c : cases) {
        on_approach(c.along, c.height, c.knots, c.fpm, true);
        ac::State& s = model.aircraft.state();
        // on_approach measures height from the deck; the one row this far astern needs it from the
        // water, so 1 means a metre above the sea.
        if (c.along < -300) s.altitude_m = c.height;  // over the open sea
        // Replaces the approach's 8 degrees nose up with 3 and adds the row's bank, the third
        // angle.
        s.attitude = ac::from_euler(0, 3 * ac::kDeg, c.bank * ac::kDeg);
        if (!c.gear)
            for (std::uint32_t t : {tok::gear_handle, tok::gear_centre, tok::gear_left,
                                    tok::gear_right, tok::gear_centre_second})
                bench.sim.set(t, 0);
        control("elevator", -0.3);
        seconds(3);
        EXPECT_EQ(num(mvar::crashed), 1) << c.what;
        EXPECT_NE(notes().find(c.note), std::string::npos) << c.what;
        // Taken once the crash has happened, and compared exactly five seconds later.
        const double n = num(mvar::position_north), alt = num(mvar::true_altitude);
        seconds(5);
        EXPECT_EQ(num(tok::engine_running), 0) << c.what;
        EXPECT_EQ(num(mvar::true_altitude), alt) << c.what << ": the model stops";
        // The north position is held to only for a wreck at sea level; the ship steams north, and
        // one on board may be carried along.
        if (alt < 1) {
            EXPECT_EQ(num(mvar::position_north), n) << c.what;
        }
    }
    // Rolling off the bow below flying speed: into the sea.
    model.start_on_deck();
    model.aircraft.state().roll_speed = 15;
    model.aircraft.state().north_m = 120;
    seconds(8);
    EXPECT_EQ(num(mvar::crashed), 1);
    EXPECT_NE(notes().find("struck the sea"), std::string::npos);
}

// All three rows come down alike and differ in hook and starting point. Were the sink steady, 3 m
// at 600 fpm would take about a second, some 28 m of deck at 55 kt, so the starts at -150 and -70
// touch well apart.
TEST_F(HandlingTest, TheHookCatchesAWireOrTheAircraftBolters) {
    struct Case {
        const char* what;
        double along;
        bool hook;
        const char* note;
    } cases[] = {
        {"hook down in the wire zone", -150, true, "trapped"},
        {"hook up", -150, false, "bolter: the hook was up"},
        {"long, past the wires", -70, true, "bolter: the hook caught no wire"},
    };
    for (const Case& c : cases) {
        on_approach(c.along, 3, 55, 600, c.hook);  // 80 kt through the air
        const bool trap = c.note == std::string("trapped");
        for (double t = 0; t < 12 && num(mvar::on_ground) == 0; t += kFrame) model.advance(kFrame);
        // The text after << is evaluated only on failure, so on a pass this notes() call does not
        // run and the touchdown notes are left for the one below.
        ASSERT_EQ(num(mvar::on_ground), 1) << c.what << "\n" << notes();
        if (!trap) control("throttle", 1);  // a bolter: full power and off again
        seconds(10);
        const std::string n = notes();
        EXPECT_EQ(num(mvar::crashed), 0) << c.what << "\n" << n;
        EXPECT_NE(n.find(c.note), std::string::npos) << c.what << "\n" << n;
        EXPECT_EQ(num(mvar::trapped), trap ? 1 : 0) << c.what;
        if (trap) {
            EXPECT_GT(num(mvar::trap_run), 40) << c.what;
            EXPECT_LT(num(mvar::trap_run), 125) << "within about 120 ft of the wire";
            EXPECT_EQ(state().roll_speed, 0) << "stopped";
        } else {
            EXPECT_EQ(num(mvar::on_ground), 0) << c.what << ": flying again";
        }
    }
}

// Six hours on the deck of the moving ship into the wind: at rest to the
// last bit, wherever the ship has steamed; six hours hands-off in the air:
// never a NaN.
TEST_F(HandlingTest, SixHoursComeToRestWithoutANaN) {
    model.aircraft.world.wind_kt = 20;
    model.aircraft.world.wind_from_deg = 30;
    model.start_on_deck();
    // The long run steps the aircraft directly with its own copy of the inputs, so the checks use
    // state() rather than the readings.
    ac::Inputs in = model.controls;
    in.throttle = 0.1;  // and the engine idling, brakes off
    in.mixture = 1, in.magneto_left = in.magneto_right = true;
    model.aircraft.state().running = true;
    const double along0 = state().north_m - state().ship_north_m,
                 across0 = state().east_m - state().ship_east_m, heading = state().heading;
    // At 72 steps a second, six hours are 1,555,200 steps.
    for (long i = 0; i < 6L * 3600 * 72; ++i) model.aircraft.step(in);
    EXPECT_EQ(state().roll_speed, 0);
    EXPECT_EQ(state().heading, heading);
    // Speed and heading must match exactly, but these offsets are differences of coordinates
    // beyond 100000, so a little rounding is allowed.
    EXPECT_NEAR(state().north_m - state().ship_north_m, along0, 1e-6);
    EXPECT_NEAR(state().east_m - state().ship_east_m, across0, 1e-6);
    EXPECT_GT(state().ship_north_m, 100000) << "the ship has steamed on";
    EXPECT_EQ(state().on_ground, true);

    // Puts the world back to its defaults, so the deck run's wind does not carry over into the
    // flight.
    model.aircraft.world = {};
    model.start_in_air(8000, 0, 180);
    in = model.controls;
    in.throttle = bench::aircraft::throttle_for_map(30);
    in.magneto_left = in.magneto_right = true;
    for (long i = 0; i < 6L * 3600 * 72; ++i) {
        model.aircraft.step(in);
        // One look every 720 steps, ten seconds of flight, is enough: a NaN in a state carried
        // from step to step does not go away.
        if (i % 720 == 0) {
            const ac::State& s = state();
            for (double v : {s.north_m, s.east_m, s.altitude_m, s.velocity.x, s.velocity.z,
                             s.attitude.w, s.rates.x, s.alpha, s.beta, s.rpm, s.cht_c})
                ASSERT_TRUE(std::isfinite(v)) << "step " << i;
        }
    }
    EXPECT_TRUE(state().crashed || state().fuel_gal[0] > 0) << "flying, or down once dry";
}

}  // namespace
