// The aircraft behind the panel: what each system does, read through the
// tokens the gauges read, as the bench's simulator model flies it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cli/scenario.h"
#include "bench/host/vocabulary.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/sim/aircraft/stations.h"
#include "bench/sim/pilot.h"
#include "bench/sim/sim_model.h"
#include "module/vocabulary.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

namespace tok = b7::tok;
namespace evt = b7::evt;
namespace mvar = bench::mvar;
using b7test::BenchTest;

constexpr double kPi = 3.14159265358979323846;

// Each test drives one simulator model in fixed frames, feeds it events and named controls, and
// reads the results back as tokens from the bench. Setting a token or control shows in the
// readings only once a frame has been advanced, so tests put seconds() or a single advance between
// a change and its check. The members are public because the case tables' lambdas reach them
// through an AircraftTest reference.
class AircraftTest : public BenchTest {
public:
    using BenchTest::bench;
    // Takes the same service_event path for every event and marks it as coming from the host's
    // rectangles, so a test works a switch by its event instead of writing the switch's token.
    void send(std::uint32_t e, std::uint32_t v = 0) {
        bench.service_event(e, v, bench::Source::HostRect);
    }
    double num(std::uint32_t token) { return bench.sim.number(token); }
    // Lets a test ask for a manifold pressure in inches of mercury and get the lever position the
    // aircraft's own code gives for it, so the tests hold no copy of that relation.
    static double throttle_for(double inhg) { return bench::aircraft::throttle_for_map(inhg); }
    // ASSERT_TRUE returns from this helper alone: after a refused name or value the test is marked
    // as failed but its body runs on. The macro also needs the void return type.
    void control(const char* name, double v) {
        std::string error;
        ASSERT_TRUE(model.set_control(name, v, error)) << error;
    }
    // Runs whole frames until s is reached, so a span that is no multiple of the frame is rounded
    // up: at 18 frames a second, 0.2 s is 3.6 frames and runs 4. Zero or less runs none.
    void seconds(double s) {
        for (double t = 0; t < s; t += bench::SimModel::kFrameSeconds)
            model.advance(bench::SimModel::kFrameSeconds);
    }
    // The cold start on the deck as a pilot does it: battery, mixture rich,
    // throttle cracked, magnetos BOTH, three strokes of the primer; then
    // `crank` seconds of starter.
    void cold_start(double crank = 4, int strokes = 3) {
        // A toggle, so this turns the battery on only if it was off: call cold_start after a reset
        // or on a fresh model, not twice in a row.
        send(evt::master_circuit_1_toggle);
        control("mixture", 1);
        control("throttle", 0.1);
        control("propeller", 1);
        control("brakes", 1);  // held: the run-up's power would roll it
        // Three steps up take the switch from OFF to BOTH; one step down from there is LEFT, and
        // three down are OFF again. The magneto tests count on these steps.
        for (int i = 0; i < 3; ++i) send(evt::magnetos_up_a_position);
        for (int i = 0; i < strokes; ++i) {
            send(evt::primer_stroke);
            model.advance(bench::SimModel::kFrameSeconds);
        }
        crank_for(crank);
    }
    // The starter event is sent again before each frame, as a held switch would do it. The half
    // second after it runs without the starter, so what is read next is no longer driven by
    // cranking.
    void crank_for(double s) {
        for (double t = 0; t < s; t += bench::SimModel::kFrameSeconds) {
            send(evt::starter_while_held);
            model.advance(bench::SimModel::kFrameSeconds);
        }
        seconds(0.5);
    }
    // The model's notes since the last call, one a line.
    std::string notes() {
        std::string out;
        // next_note_ is the place reached in the model's log. Calling notes() and dropping the
        // result skips what was logged so far, which is how tests make sure that a note they look
        // for came from the step under test.
        bench::write_model_notes(model.log, next_note_,
                                 [&](const std::string& n) { out += n + "\n"; });
        return out;
    }
    // Built after the base fixture, whose bench it works on, and destroyed before it.
    bench::SimModel model{bench};
    std::uint64_t next_note_ = 0;
};

TEST_F(AircraftTest, EngineStartsAsThePeriodsProcedureOrSaysWhyNot) {
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and get the fixture as their
        // argument, so the table can be written before any case runs.
        void (*spoil)(AircraftTest& t);
        int strokes;
        const char* note;
    } cases[] = {
        {"the procedure", [](AircraftTest&) {}, 3, "engine started"},
        {"fuel selector off", [](AircraftTest& t) { t.bench.sim.set_u32(tok::fuel_selector, 0); },
         3, "engine did not catch: no fuel pressure"},
        {"the tank empty", [](AircraftTest& t) { t.model.aircraft.state().fuel_gal[0] = 0; }, 3,
         "engine did not catch: no fuel pressure"},
        {"mixture cut off", [](AircraftTest& t) { t.control("mixture", 0); }, 3,
         "engine did not catch: mixture cut off"},
        {"magnetos off",
         [](AircraftTest& t) {
             for (int i = 0; i < 3; ++i) t.send(evt::magnetos_down_a_position);
         },
         3, "engine did not catch: magnetos off"},
        {"not primed", [](AircraftTest&) {}, 0, "engine did not catch: not primed"},
        {"flooded", [](AircraftTest&) {}, 12, "engine did not catch: flooded"},
        {"no battery", [](AircraftTest& t) { t.send(evt::master_circuit_1_toggle); }, 3,
         "the starter does not turn: no power on the bus"},
    };
    for (const Case& c : cases) {
        // Every case starts from a reset model, and the notes are dropped at once so that an
        // earlier case's "engine started" cannot satisfy this one.
        model.reset();
        notes();
        send(evt::master_circuit_1_toggle);
        control("mixture", 1);
        control("throttle", 0.1);
        for (int i = 0; i < 3; ++i) send(evt::magnetos_up_a_position);
        for (int i = 0; i < c.strokes; ++i) send(evt::primer_stroke);
        // The spoiler runs last, on a correct set-up, so each case differs from the procedure in
        // one thing. The order matters: the battery case sends the same toggle a second time to
        // switch it off, and the magneto case steps down from the BOTH set just above. No frame
        // has run yet, so the model first sees the spoiled state.
        c.spoil(*this);
        crank_for(4);  // a few seconds of starter: a cold engine catches within two
        // By now the starter has been let go for over two seconds, so the rpm above 400 has to
        // come from the engine itself.
        seconds(2);
        // Whether the engine should run is read from the expected note: of all the cases, the
        // first alone wants "engine started". Making one side a std::string compares the text; two
        // char pointers would compare addresses.
        const bool runs = c.note == std::string("engine started");
        EXPECT_EQ(num(tok::engine_running) > 0, runs) << c.what;
        EXPECT_EQ(num(tok::engine_rpm) > 400, runs) << c.what << ": rpm " << num(tok::engine_rpm);
        EXPECT_NE(notes().find(c.note), std::string::npos) << c.what;
    }
    // Flooded, cranking with the throttle open blows it clear; then it starts.
    model.reset();
    // Twelve strokes flood it as in the table. The assert that follows matters: if the engine had
    // caught here, the rest would prove nothing about clearing it.
    cold_start(4, 12);
    ASSERT_EQ(num(tok::engine_running), 0);
    // Clearing takes two stages: six seconds of cranking at full throttle, then the throttle back
    // to the cracked 0.1 of a normal start and three seconds more.
    control("throttle", 1);
    crank_for(6);
    control("throttle", 0.1);
    crank_for(3);
    EXPECT_GT(num(tok::engine_running), 0) << notes();
}

TEST_F(AircraftTest, EngineStopsWhenMixtureMagnetosFuelOrTheShutdownCutIt) {
    struct Case {
        const char* what;
        void (*cut)(AircraftTest& t);
    } cases[] = {
        {"mixture cut off", [](AircraftTest& t) { t.control("mixture", 0); }},
        {"magnetos off",
         [](AircraftTest& t) {
             for (int i = 0; i < 3; ++i) t.send(evt::magnetos_down_a_position);
         }},
        {"the tank runs dry", [](AircraftTest& t) { t.model.aircraft.state().fuel_gal[0] = 0; }},
        {"the shutdown's cut", [](AircraftTest& t) { t.send(evt::engine_cut_off); }},
    };
    for (const Case& c : cases) {
        // Each cut needs its own running engine. The reset also puts the switches back, without
        // which cold_start's battery toggle would turn the power off on the second case.
        model.reset();
        cold_start();
        ASSERT_GT(num(tok::engine_running), 0) << c.what;
        c.cut(*this);
        seconds(5);
        EXPECT_EQ(num(tok::engine_running), 0) << c.what;
        // Fifteen seconds after the cut in all: five for the engine to stop, ten more for the
        // propeller to slow. On the deck, with the brakes held, no airflow keeps it turning,
        // unlike in the windmilling test.
        seconds(10);
        EXPECT_LT(num(tok::engine_rpm), 100) << c.what << ": the propeller runs down";
    }
}

TEST_F(AircraftTest, AWindmillingEngineCatchesWhenTheFuelComesBack) {
    // The arguments are height in feet, heading in degrees and speed in knots. The notes logged by
    // the start itself are dropped, so the two looked for below belong to the fuel selector.
    model.start_in_air(8000, 0, 180);
    notes();
    bench.sim.set_u32(tok::fuel_selector, 0);  // selector off: it starves
    seconds(8);
    EXPECT_EQ(num(tok::engine_running), 0);
    EXPECT_NE(notes().find("engine stopped: fuel starvation"), std::string::npos);
    // Not running yet still turning: the airstream drives the propeller at over 500 rpm. That is
    // what lets the engine catch again without any starter event.
    EXPECT_GT(num(tok::engine_rpm), 500) << "windmilling";
    bench.sim.set_u32(tok::fuel_selector, 2);  // the reserve tank
    seconds(4);
    EXPECT_GT(num(tok::engine_running), 0) << "no starter needed";
    EXPECT_NE(notes().find("engine restarted windmilling"), std::string::npos);
}

TEST_F(AircraftTest, OneMagnetoDropsFiftyToAHundredRpm) {
    cold_start();
    control("throttle", throttle_for(30));
    // Twenty seconds let the run-up speed settle, so that the difference measured below is the
    // magneto's and not what is left of the acceleration.
    seconds(20);
    const double both = num(tok::engine_rpm);
    send(evt::magnetos_down_a_position);  // BOTH to LEFT
    seconds(5);
    const double one = num(tok::engine_rpm);
    // Both limits are strict: a drop of exactly 50 or 100 rpm fails.
    EXPECT_GT(both - one, 50) << both << " -> " << one;
    EXPECT_LT(both - one, 100) << both << " -> " << one;
}

TEST_F(AircraftTest, WarmingUpBringsOilFuelVacuumGyrosAndGenerator) {
    cold_start();
    send(evt::master_circuit_2_toggle);  // generator on
    seconds(1);
    EXPECT_LT(num(mvar::gyro_spin), 0.3) << "the gyros start from rest";
    control("throttle", 0.3);
    seconds(60);
    // Pressures are tokens in pounds per square foot, so limits in psi are multiplied by 144: 50
    // psi is 7200.
    EXPECT_GT(num(tok::oil_pressure), 50 * 144) << "oil pressure, psf";
    // Temperatures are in Rankine: 15 C is 15 * 1.8 + 491.67 = 518.67, and the added 20 asks for
    // at least 538.67, about 26 C.
    EXPECT_GT(num(tok::oil_temperature), 15 * 1.8 + 491.67 + 20) << "the oil warms (Rankine)";
    EXPECT_GT(num(tok::fuel_pressure), 10 * 144);
    EXPECT_GT(num(tok::hydraulic_pressure), 900 * 144);
    EXPECT_NEAR(num(mvar::suction), 5, 0.1);
    EXPECT_GT(num(mvar::gyro_spin), 0.9) << "spun up within a minute";
    EXPECT_NEAR(num(tok::bus_voltage), 28.5, 0.1) << "the generator feeds the bus above its rpm";
    EXPECT_NEAR(num(tok::attitude_bank), 0, 1) << "the spinning horizon shows the deck level";
    control("gyro-cage", 1);
    seconds(1);
    EXPECT_EQ(num(tok::attitude_pitch), 0) << "caged: the card is held level";
}

TEST_F(AircraftTest, RpmFollowsTheGovernorAndTheSuperchargerHoldsManifoldPressure) {
    for (double lever : {0.0, 0.5, 1.0}) {
        // A fresh air start for each lever position, so no run inherits the rpm of the one before.
        // The governed speed is linear in the lever: 0 gives 1200, 0.5 gives 1950 and 1 gives 2700
        // rpm.
        model.start_in_air(5000, 0, 180);
        control("throttle", 1);
        control("propeller", lever);
        seconds(10);
        EXPECT_NEAR(num(tok::engine_rpm), 1200 + 1500 * lever, 30) << "propeller lever " << lever;
    }
    // Full throttle holds 54 inHg up to the high blower's critical height
    // (about 24,000 ft), the stage changing on the way; above it the
    // manifold pressure falls with the outside air.
    struct Case {
        double feet, inhg, tolerance;
        int stage;
    } cases[] = {
        {1000, 54, 0.5, 1},  {10000, 54, 0.5, 1}, {18000, 54, 0.5, 2},
        {23000, 54, 0.5, 2}, {30000, 41, 3, 2},
    };
    for (const Case& c : cases) {
        model.start_in_air(c.feet, 0, 180);
        // Read before any frame is advanced: start_in_air must itself leave the readings filled
        // in, already at a trimmed cruise. The divisor turns pounds per square foot into inches of
        // mercury (0.4912 psi an inch, times 144), so 54 inHg is about 3820 in the token.
        const double first = num(tok::manifold_pressure) / 70.7328;
        EXPECT_LT(first, 42) << c.feet << " ft: the air start's own, trimmed manifold pressure";
        EXPECT_LT(num(mvar::engine_power), 1100)
            << c.feet << " ft: cruise power on the first frame";
        control("throttle", 1);
        control("propeller", 1);
        seconds(3);
        EXPECT_NEAR(num(tok::manifold_pressure) / 70.7328, c.inhg, c.tolerance) << c.feet << " ft";
        // Compared exactly, since the stage is a whole number. Between the 10,000 and 18,000 ft
        // rows the blower must have changed from 1 to 2 while the pressure stayed at 54.
        EXPECT_EQ(num(mvar::blower_stage), c.stage) << c.feet << " ft";
    }
    // Carb heat costs an inch and a half.
    model.start_in_air(5000, 0, 180);
    seconds(2);
    // The throttle stays where the air start put it, so carb heat is the one control changed
    // between the two readings. A drop from 1 to 2 inches passes.
    const double cold = num(tok::manifold_pressure) / 70.7328;
    control("carb-heat", 1);
    seconds(3);
    EXPECT_NEAR(cold - num(tok::manifold_pressure) / 70.7328, 1.5, 0.5);
}

TEST_F(AircraftTest, CarbIceFormsOnlyInMoistAir) {
    // The dry run comes first and the moist one last, so the carb heat switched on in the moist
    // branch is not carried into another run.
    for (double humidity : {0.0, 0.9}) {
        // The weather is set before the air start, so the start already trims the aircraft for
        // this air.
        model.aircraft.world.humidity = humidity;
        model.aircraft.world.sea_level_c = 25;  // 15 C at 5000 ft: the venturi near freezing
        model.start_in_air(5000, 0, 150);       // part throttle
        const double map = num(tok::manifold_pressure) / 70.7328;
        seconds(240);
        // Four minutes pass with nobody at the controls. A crash on the way would make the ice and
        // pressure readings meaningless, so the test stops here instead.
        ASSERT_EQ(num(mvar::crashed), 0);
        if (humidity == 0) {
            EXPECT_EQ(num(mvar::carb_ice), 0) << "dry air does not ice";
        } else {
            EXPECT_GT(num(mvar::carb_ice), 0.2) << "moist air does";
            EXPECT_LT(num(tok::manifold_pressure) / 70.7328, map - 2) << "and chokes the engine";
            control("carb-heat", 1);
            seconds(120);
            EXPECT_LT(num(mvar::carb_ice), 0.05) << "carb heat clears it";
        }
        // Puts the default weather back, so neither value set above outlasts its round.
        model.aircraft.world = {};
    }
}

TEST_F(AircraftTest, HeadsRunCoolInCruiseAndDetonateHotUntilTheEngineFails) {
    model.start_in_air(5000, 0, 175);
    control("throttle", throttle_for(30));
    seconds(300);
    // Rankine back to Celsius: the accepted 180 to 230 C are 815.67 to 905.67 in the token.
    const double cruise = (num(tok::cylinder_head_temperature) - 491.67) / 1.8;
    EXPECT_GT(cruise, 180);
    EXPECT_LT(cruise, 230);
    // Full power climbing slowly with the cowl flaps shut: too hot.
    control("throttle", 1);
    control("propeller", 1);
    control("mixture", 1);
    control("elevator", 0.25);
    // Drops whatever the cruise logged, so a "detonation" found below was logged in the hot climb.
    notes();
    seconds(400);
    EXPECT_NE(notes().find("detonation"), std::string::npos);
    EXPECT_GT(num(mvar::engine_failed), 0) << "held, it fails";
    EXPECT_EQ(num(tok::engine_running), 0);
}

TEST_F(AircraftTest, FuelOnlyFallsAndBurnsTheSelectedTank) {
    cold_start();
    control("throttle", 0.6);
    const double reserve = num(mvar::fuel_reserve_gallons);
    double last = num(tok::fuel_quantity_main);
    // One minute at 18 frames a second, checked on every frame: a reading that rose for a single
    // frame would be missed by comparing start and end alone.
    for (int i = 0; i < 60 * 18; ++i) {
        model.advance(bench::SimModel::kFrameSeconds);
        ASSERT_LE(num(tok::fuel_quantity_main), last) << "frame " << i;
        last = num(tok::fuel_quantity_main);
    }
    EXPECT_LT(last, 8388610) << "some burnt";
    EXPECT_GT(num(mvar::fuel_flow), 20) << "gallons an hour";
    // Exact equality is meant: a tank that is not selected must not lose even a rounding error.
    EXPECT_EQ(num(mvar::fuel_reserve_gallons), reserve) << "only the selected tank";
    send(evt::fuel_selector_position_2);
    seconds(10);
    EXPECT_LT(num(mvar::fuel_reserve_gallons), reserve);
    // No frame runs between the loop's last reading and the selector event, so last still holds
    // the main tank's contents at the switch and can be compared exactly.
    EXPECT_EQ(num(tok::fuel_quantity_main), last);
}

TEST_F(AircraftTest, AltimeterSettingMovesTheHandsAThousandFeetAnInch) {
    bench::Placement* alt = place("Altimeter");
    // Sets the pressure and runs a few frames, since the model works out the indicated altitude as
    // it advances. Each call leaves its setting behind.
    auto reading = [&](double setting) {
        bench.sim.set(tok::kohlsman_setting, setting);
        seconds(0.2);
        return num(tok::indicated_altitude);
    };
    EXPECT_NEAR(reading(29.92), 60, 5) << "standard setting: the deck's height";
    EXPECT_NEAR(reading(30.92) - reading(29.92), 950, 100) << "an inch up";
    EXPECT_NEAR(reading(29.92) - reading(28.92), 1000, 100) << "an inch down";
    // Set again explicitly: C++ does not fix which operand of the subtraction above is evaluated
    // first, so either setting could be the one left.
    bench.sim.set(tok::kohlsman_setting, 29.92);
    seconds(0.2);
    bench.frame(alt);
    const double before = alt->shown(1).value[2];
    // This event and the nine in the loop make ten clicks of 0.01 inch, a tenth of an inch in all,
    // which at about 1,000 ft an inch raises the reading by roughly 100 ft.
    send(evt::altimeter_setting_up);
    for (int i = 0; i < 9; ++i) send(evt::altimeter_setting_up);
    seconds(0.2);
    bench.frame(alt);
    EXPECT_NE(alt->shown(1).value[2], before) << "the hundreds hand turns with a tenth of an inch";
    EXPECT_NEAR(num(tok::indicated_altitude), 60 + 100, 15);
}

TEST_F(AircraftTest, BankedLevelTurnTurnsAtGTanBankOverSpeed) {
    model.start_in_air(5000, 90, 160);
    // Hold 30 degrees of bank with the ailerons and the height with the
    // elevator, as a pilot would; over the last ten seconds the heading
    // turns by g tan(bank) / V.
    const double h0 = num(mvar::true_altitude);
    double held = 0, hdg = 0, want = 0;
    for (int i = 0; i < 40 * 18; ++i) {
        const double low = (h0 - num(mvar::true_altitude)) * 0.3048;  // metres
        // The height is held by a proportional term, a slowly growing sum and damping by the
        // vertical speed. At 10 m low with no vertical speed, the elevator gets 0.025 at once, and
        // held adds 0.003 for each second the error lasts. The sum finds the steady back pressure
        // the bank needs, which the proportional term alone would give only by staying low.
        held += 0.0003 * low * bench::SimModel::kFrameSeconds;
        const double elevator =
            std::clamp(held + 0.0025 * low - 0.025 * num(tok::vertical_speed) / 256, -0.5, 0.5);
        control("elevator", elevator);
        // 0.04 for each degree of bank error, so the roll starts at the stop: 0.04 * 30 is 1.2,
        // cut to 1. The term in rates.x damps the roll so the bank settles near 30 instead of
        // swinging past it.
        control("aileron", std::clamp(0.04 * (30 - num(mvar::bank_angle)) -
                                          0.2 * model.aircraft.state().rates.x,
                                      -1.0, 1.0));
        // The heading is taken before the frame that opens the last ten seconds, and want starts
        // adding in that same frame, so both cover the same 180 frames. The first thirty seconds
        // let the bank and height settle.
        if (i == 30 * 18) hdg = num(mvar::true_heading);
        model.advance(bench::SimModel::kFrameSeconds);
        // The real bank and airspeed of each frame are used, not the nominal 30 degrees and 160
        // kt, so small errors of the two control loops do not count against the turn. At the
        // nominal values, 9.80665 * 0.577 / 82.3 is 0.069 rad/s, or 3.9 degrees a second.
        const double bank = model.aircraft.state().bank * kPi / 180,
                     v = num(mvar::true_airspeed) * 0.514444;
        if (i >= 30 * 18)
            want += 9.80665 * std::tan(bank) / v * 180 / kPi * bench::SimModel::kFrameSeconds;
    }
    ASSERT_NEAR(num(mvar::true_altitude), h0, 100) << "held level";
    // Adding 360 before fmod keeps a turn through north positive: from 350 to 29 is -321, which
    // becomes 39.
    const double turned = std::fmod(num(mvar::true_heading) - hdg + 360, 360);
    EXPECT_NEAR(turned, want, 0.05 * want) << "within 5 %: the ailerons alone do not coordinate it";
    EXPECT_GT(want, 30) << "about 4 degrees a second at 30 degrees of bank and 160 kt";
    EXPECT_GT(num(tok::turn_rate), 1152) << "the needle beyond the standard-rate mark";
}

TEST_F(AircraftTest, GearFlapsAndWingsKeepTheirLimits) {
    // 230 kt is above both the gear's and the flaps' limit, so one start covers all three
    // refusals.
    model.start_in_air(5000, 0, 230);
    send(evt::gear_down);
    send(evt::flaps_down_a_detent);
    send(evt::wing_fold_toggle);
    seconds(6);
    EXPECT_EQ(num(tok::gear_left), 0) << "not above 200 kt";
    EXPECT_EQ(num(tok::flaps_handle), 0) << "not above 140 kt";
    EXPECT_EQ(num(tok::left_wing_fold), 0) << "never in the air";
    // Each refusal must also be told to the pilot, so at least three entries are expected in the
    // log.
    ASSERT_GE(model.log.size(), 3u);
    model.reset();
    send(evt::wing_fold_toggle);
    seconds(3);
    EXPECT_EQ(num(tok::left_wing_fold), 1) << "on the deck they fold";
    // Lowered at 130 kt and then flown at full power: blown up past 150 kt.
    model.start_in_air(3000, 0, 130);
    send(evt::flaps_down_a_detent, 0);
    send(evt::flaps_down_a_detent, 0);
    seconds(3);
    ASSERT_GT(num(tok::flaps_extension), 0);
    control("throttle", 1);
    control("propeller", 1);
    // A little nose-down helps the speed build past the limit within the forty seconds.
    control("elevator", -0.1);
    seconds(40);
    // The extension is checked, not the handle: it is the flaps themselves that must have come up,
    // with no event sent to raise them.
    EXPECT_EQ(num(tok::flaps_extension), 0) << "at " << num(tok::indicated_airspeed) << " kt";
}

// The ADF needle points at the beacon, and NAV1 shows its VOR, from four
// sides at any heading; out of range the sets hear nothing.
TEST_F(AircraftTest, RadiosPointAtTheirStationsFromEverySide) {
    std::vector<std::string> messages;
    ASSERT_TRUE(model.load_stations(b7test::source_dir() + "/examples/stations.cfg", messages));
    const auto& list = model.aircraft.stations.list;
    const bench::aircraft::Station* ndb = nullptr;
    // The pointer leads into the model's own station list, so the list must not be loaded again
    // while the sides are being flown.
    for (const auto& s : list)
        if (s.ident == "BR") ndb = &s;
    ASSERT_NE(ndb, nullptr);
    struct Side {
        double dn, de;   // NM from the beacon
        double bearing;  // true bearing to it
    } sides[] = {{5, 0, 180}, {0, 5, 270}, {-5, 0, 0}, {0, -5, 90}};
    for (const Side& s : sides) {
        for (double heading : {0.0, 45.0, 200.0}) {
            model.start_in_air(5000, heading, 160);
            auto& st = model.aircraft.state();
            // The aircraft is moved after the start, by nautical miles turned into metres. One
            // frame then lets the receivers work from the new position.
            st.north_m = ndb->north_m + s.dn * 1852;
            st.east_m = ndb->east_m + s.de * 1852;
            model.advance(bench::SimModel::kFrameSeconds);
            // The needle shows the bearing relative to the nose. South of the beacon, heading 200:
            // 0 - 200 + 720 is 520, which fmod brings to 160. The added 720 keeps the value
            // positive for every side and heading.
            const double want = std::fmod(s.bearing - num(mvar::true_heading) + 720, 360);
            const double got = num(tok::adf_bearing);
            // The remainder is the shortest way round, between -180 and 180, so 359.7 against 0.2
            // counts as half a degree and not as 359.5.
            EXPECT_NEAR(std::remainder(got - want, 360), 0, 1)
                << "from " << s.dn << "N " << s.de << "E heading " << heading;
        }
    }
    // NAV1 on 110.50 (KLN): the needle and the TO/FROM flag with the course.
    model.start_in_air(5000, 45, 160);
    model.advance(bench::SimModel::kFrameSeconds);
    // East before north in atan2 gives an angle clockwise from north, as a compass bearing. It is
    // measured from the map's origin, so it holds only while the aircraft is still near there, one
    // frame after the start.
    const double to = std::atan2(list[0].east_m, list[0].north_m) * 180 / kPi;
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 1) << "TO on the bearing to the station";
    EXPECT_NEAR(num(tok::course_deviation), 0, 0.1);
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to + 180)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 2) << "FROM on the reciprocal";
    // With the course set 20 degrees left of the bearing, the needle must stand at its stop, 1,
    // and not go beyond it.
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to - 20)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::course_deviation), 1) << "the station right of the course: full right";
    model.aircraft.state().north_m += 200 * 1852;
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 0) << "out of range: the flag";
    // With nothing received the distance reads -1, which no real distance can be.
    EXPECT_EQ(num(mvar::nav1_distance), -1);
}

// A beacon on the ship moves with it; every station is heard only within
// its radio horizon, further the higher the aircraft.
TEST_F(AircraftTest, TheCarrierBeaconSailsWithTheShipAndTheHorizonBoundsEveryRange) {
    namespace ac = bench::aircraft;
    std::vector<std::string> messages;
    ASSERT_TRUE(
        ac::parse_stations("carrier 14 151\n"
                           "vor FAR 112.00 15.5 151 200 a hundred miles north\n"
                           "ndb SHIP 410 carrier 60\n",
                           "s.cfg", model.aircraft.stations, messages))
        << messages[0];
    struct Case {
        double feet;
        bool heard;
    } cases[] = {{1000, false}, {20000, true}};  // 90 NM away: the horizon from 1,000 ft is 56
    for (const Case& c : cases) {
        ac::Listener at{0, 0, c.feet * 0.3048, 0, 0};
        // 112.00 MHz is asked for in kilohertz. The station lies 1.5 degrees of latitude north, 90
        // NM, well inside the 200 NM its line gives, so the horizon alone decides between the two
        // heights.
        EXPECT_EQ(ac::receive(model.aircraft.stations, ac::StationKind::Vor, 112000, at).received(),
                  c.heard)
            << c.feet << " ft";
    }
    // An hour on, 25 kt north, the beacon is 25 NM north of where it was.
    model.start_in_air(3000, 90, 180);
    // The frequency's decimal digits are written as hex digits: 0x410 is 410 on the dial, the SHIP
    // beacon's.
    bench.sim.set_u32(tok::adf_frequency, 0x410);
    model.aircraft.state().north_m = 25 * 1852, model.aircraft.state().east_m = -10 * 1852;
    // The hour is not flown: the ship's northing is set to where it would bring it. The aircraft
    // is placed level with it and 10 NM west, so on heading 090 the beacon is straight ahead. The
    // half second flown next covers about 0.025 NM, well within the tolerances.
    model.aircraft.state().ship_north_m = 25 * 1852 - 1;  // the ship after an hour
    seconds(0.5);
    EXPECT_NEAR(num(mvar::adf_distance), 10, 0.1);
    EXPECT_NEAR(bench::aircraft::wrap180(num(tok::adf_bearing)), 0, 2)
        << "dead ahead, heading east";
    EXPECT_NEAR(num(mvar::carrier_distance), 10, 0.2);
}

TEST_F(AircraftTest, RadiosAndLampsLoseTheirPowerWithTheBus) {
    std::vector<std::string> messages;
    ASSERT_TRUE(model.load_stations(b7test::source_dir() + "/examples/stations.cfg", messages));
    model.start_in_air(5000, 0, 160);
    model.advance(bench::SimModel::kFrameSeconds);
    // Proves that a signal was there to lose; without it the flag check below could pass for want
    // of any station.
    ASSERT_EQ(num(tok::vor_to_from), 1);
    // An air start has battery and generator on, so both toggles switch off here. Either one left
    // on could still feed the bus.
    send(evt::master_circuit_1_toggle);
    send(evt::master_circuit_2_toggle);
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::bus_voltage), 0);
    EXPECT_EQ(num(tok::vor_to_from), 0) << "no bus, no signal";
    EXPECT_EQ(num(tok::adf_bearing), 90) << "the ADF needle parks";
}

TEST_F(AircraftTest, StationsFileMistakesNameTheirLine) {
    std::string many = "carrier 14 151\n";  // one station over the 256 a file may hold
    for (int i = 0; i < 257; ++i) many += "ndb N" + std::to_string(100 + i) + " 350 14 151 80\n";
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {"carrier 14\n", "t.cfg:1: error: want 'carrier LAT LON'"},
        {"carrier 95 151\n", "t.cfg:1: error: bad position '95 151'"},
        {"carrier 14 151\n#" + std::string(600, 'x') + "\n",
         "t.cfg:2: error: line longer than 512"},
        {many, "t.cfg:258: error: more than 256 stations"},
        {"carrier 14 151\nvor KLN 118.50 14 151 80\n", "t.cfg:2: error: bad VOR frequency"},
        {"carrier 14 151\nndb BR 350.5 14 151 80\n", "t.cfg:2: error: bad NDB frequency"},
        {"carrier 14 151\nvor kln 110.50 14 151 80\n", "t.cfg:2: error: bad ident"},
        {"carrier 14 151\n\nvor KLN 110.50 95 151 80\n", "t.cfg:3: error: bad position"},
        {"carrier 14 151\nvor KLN 110.50 14 151 nan\n", "t.cfg:2: error: bad range"},
        {"carrier 14 151\nvor KLN 110.50 14 151\n", "t.cfg:2: error: want 'vor IDENT"},
        {"carrier 14 151\ntacan X 1 2 3\n", "t.cfg:2: error: unknown line 'tacan'"},
        {"vor KLN 110.50 14 151 80\n", "t.cfg:1: error: no 'carrier"},
        {"carrier 14 151\nvor KLN 110.50 30 151 80\n", "t.cfg:2: error: station more than 500 NM"},
        {"carrier 14 151\ncarrier 14 151\n", "t.cfg:2: error: a second carrier line"},
    };
    for (const Case& c : cases) {
        bench::aircraft::Stations out;
        // A marker no file can produce, since latitudes beyond 90 are refused. If it is still 99
        // afterwards, the parser left the caller's stations alone, even when the carrier line
        // before the mistake was good.
        out.carrier_lat = 99;
        std::vector<std::string> messages;
        EXPECT_FALSE(bench::aircraft::parse_stations(c.text, "t.cfg", out, messages)) << c.want;
        ASSERT_FALSE(messages.empty()) << c.want;
        // rfind from position 0 can match only at the very start, so this asks for a prefix: the
        // message may say more after the wanted text. Only the first message is compared.
        EXPECT_EQ(messages[0].rfind(c.want, 0), 0u) << messages[0];
        EXPECT_EQ(out.carrier_lat, 99) << "nothing taken from a file with a mistake";
    }
    std::vector<std::string> messages;
    EXPECT_FALSE(model.load_stations("/no/such/stations.cfg", messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("/no/such/stations.cfg"), std::string::npos);
}

TEST_F(AircraftTest, PilotKeysMoveTheControlsWithinTheirTravel) {
    namespace ac = bench::aircraft;
    // Thirty nudges of 0.05 would come to 1.5, so the last ones push against the stop.
    for (int i = 0; i < 30; ++i) ac::nudge(model, ac::Control::Elevator, 0.05);
    EXPECT_EQ(ac::get(model, ac::Control::Elevator), 1) << "held at the stop";
    ac::set(model, ac::Control::Throttle, 2);
    EXPECT_EQ(num(tok::quadrant_lever_1), 1) << "the throttle's token, at its top";
    // Not-a-number compares false with both ends of the travel, so a plain clamp would let it
    // through. The lever must read 0 instead.
    ac::set(model, ac::Control::Mixture, std::nan(""));
    EXPECT_EQ(num(tok::quadrant_lever_3), 0);
    ac::nudge(model, ac::Control::Aileron, -0.3);
    ac::centre(model);
    EXPECT_EQ(ac::get(model, ac::Control::Aileron), 0);
    ac::gear_toggle(model);  // down on the deck: up
    ac::flaps(model, ac::kAllDetents);
    seconds(6);
    EXPECT_EQ(num(tok::gear_handle), 0);
    EXPECT_EQ(num(tok::flaps_handle), 16383);
    ac::flaps(model, -1);
    seconds(2);
    EXPECT_EQ(num(tok::flaps_handle), 13108);
    std::string error;
    EXPECT_FALSE(model.set_control("carb-heat", 0.5, error));
    EXPECT_EQ(error, "control carb-heat takes 0 or 1");
    EXPECT_FALSE(model.set_control("flaps", 1, error));
    EXPECT_NE(error.find("unknown control 'flaps' (elevator, aileron"), std::string::npos) << error;
}

// G (the viewer's) passes what it last asked for: a gear on its way turns
// back; at rest, or when nothing was asked, it goes from where it stands.
TEST_F(AircraftTest, GearToggleReversesAGearOnItsWay) {
    namespace ac = bench::aircraft;
    // The answer is the direction asked for, -1 up and 1 down. The caller keeps it and hands it
    // back on the next call, which is how a gear still travelling is known to be on its way up.
    int asked = ac::gear_toggle(model);  // down on the deck
    EXPECT_EQ(asked, -1);
    seconds(1);  // a quarter of the way up
    ASSERT_GT(num(tok::gear_handle), 16383 / 2.0);
    // With 0 for the last request, the position alone decides: above half way counts as down, so
    // it asks for up again. This call sends an event too, and asked keeps its earlier -1.
    EXPECT_EQ(ac::gear_toggle(model, 0), -1) << "nothing asked: from where it stands (down)";
    asked = ac::gear_toggle(model, asked);
    EXPECT_EQ(asked, 1) << "asked up, still travelling: back down";
    seconds(6);
    EXPECT_EQ(num(tok::gear_handle), 16383);
    EXPECT_EQ(ac::gear_toggle(model, asked), -1) << "at rest down: up, whatever was asked";
    const std::vector<bench::KeyEvent> events = bench.events();
    // One event for each toggle: up, up again from the call with 0, down for the reversal, and up
    // from rest.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].event, evt::gear_down);
    EXPECT_EQ(events[3].event, evt::gear_up);
}

TEST_F(AircraftTest, ScenarioAircraftLinesAreCheckedBeforeTheyRun) {
    // The scenario's text is handed over directly. The path gives the name shown in messages and
    // the folder in which its stations and panel files are looked up.
    const std::string path = b7test::source_dir() + "/examples/t.scenario";
    const std::string text =
        "stations stations.cfg\n"
        "panel panel.cfg\n"
        "control flaps 1\n"
        "control elevator 2\n"
        "start air 100 0 150\n"
        "start sea\n"
        "stations no_such.cfg\n"
        "stations panel.cfg\n"
        "pilot speed 140\n"
        "pilot airspeed 500\n"
        "wind 400 5\n"
        "weather 50\n"
        "carrier 90 50\n"
        "expect crashed now\n";
    std::ostringstream out;
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, b7test::build_dir(), out);
    // One run has to report all the mistakes: checking goes on past the first bad line, and a
    // single one is enough to keep the good lines from running too.
    EXPECT_TRUE(r.refused) << "nothing runs";
    std::string all;
    for (const std::string& f : r.failures) all += f + "\n";
    for (const char* want :
         {"t.scenario:3: error: unknown control 'flaps'",
          "t.scenario:4: error: control elevator takes -1 to 1",
          "t.scenario:5: error: bad altitude '100' (500 to 40000)",
          "t.scenario:6: error: 'start' wants deck",
          "t.scenario:7: error: stations no_such.cfg not read", "panel.cfg:1: error: unknown line",
          "t.scenario:8: error: stations panel.cfg not read",
          "t.scenario:9: error: 'pilot' wants off, home, or airspeed",
          "t.scenario:10: error: pilot airspeed takes 0 to 400",
          "t.scenario:11: error: bad wind value '400' (0 to 360)",
          "t.scenario:12: error: 'weather' wants HUMIDITY% SEA-LEVEL-C",
          "t.scenario:13: error: bad carrier value '50' (0 to 35)",
          "t.scenario:14: error: 'expect crashed' wants nothing after it"})
        EXPECT_NE((all + out.str()).find(want), std::string::npos) << want << "\n"
                                                                   << all << out.str();
}

// The model owns its readings: it writes them every frame, a scenario's
// `set` of one warns, and a still model (render's) keeps a set reading.
TEST_F(AircraftTest, TheModelOwnsItsReadingsAndAStillModelKeepsASetOne) {
    EXPECT_TRUE(bench::aircraft::model_writes(tok::indicated_altitude));
    EXPECT_TRUE(bench::aircraft::model_writes(tok::indicated_airspeed));
    EXPECT_FALSE(bench::aircraft::model_writes(tok::quadrant_lever_1)) << "the pilot's lever";
    for (std::uint32_t t : {tok::indicated_altitude, tok::indicated_airspeed}) {
        // The same false value goes into both readings. On the deck the altimeter shows about 60
        // ft and the airspeed next to nothing, so anything under 100 means the model wrote over
        // it.
        bench.sim.set(t, 3250);
        seconds(0.2);
        EXPECT_LT(num(t), 100) << t << ": the model's reading on the deck";
    }
    model.still = true;
    bench.sim.set(tok::indicated_altitude, 3250);
    seconds(1);
    EXPECT_EQ(num(tok::indicated_altitude), 3250) << "a still model leaves it";
    model.still = false;

    const std::string path = b7test::source_dir() + "/examples/t.scenario";
    std::ostringstream out;
    bench::ScenarioResult r = bench::run_scenario(
        bench, "panel panel.cfg\nset indicated_altitude 3250\nset quadrant_lever_1 0.5\n", path,
        b7test::build_dir(), out);
    // Setting a reading the model owns is a warning, not an error: the scenario still runs. The
    // lever on the next line belongs to the pilot and draws no warning.
    EXPECT_FALSE(r.refused);
    EXPECT_NE(out.str().find("t.scenario:2: warning: 74 indicated_altitude is the aircraft "
                             "model's reading"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("t.scenario:3: warning"), std::string::npos) << out.str();
}

// A panel folder's stations.cfg is the aircraft's: checked with the panel,
// heard by the panel's receivers.
TEST_F(AircraftTest, StationsBesideThePanelAreCheckedAndHeard) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(b7test::build_dir()) / "stations_beside";
    // Clears what an interrupted earlier run may have left, since copy_file fails when its target
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(b7test::source_dir() + "/examples/panel.cfg", dir / "panel.cfg");
    fs::copy_file(b7test::source_dir() + "/examples/panel.bmp", dir / "panel.bmp");
    { std::ofstream(dir / "stations.cfg") << "carrier 14 151\nvor KLN 110.50 14.2 151.2 80\n"; }
    bench::LintedPanel lp = bench::lint_panel_file(bench, (dir / "panel.cfg").string());
    EXPECT_FALSE(lp.diagnostics.failed(false));
    {
        // The panel has a model of its own, so its station list is the one checked, not the
        // fixture's. The block ends the panel's life before lp is assigned again below. One
        // station is expected because the carrier line is not counted as one.
        bench::Panel panel(bench, lp.cfg);
        EXPECT_EQ(panel.model.aircraft.stations.list.size(), 1u)
            << "the receivers hear the folder's stations";
    }
    { std::ofstream(dir / "stations.cfg") << "carrier 14 151\nvor KLN 118.50 14.2 151.2 80\n"; }
    lp = bench::lint_panel_file(bench, (dir / "panel.cfg").string());
    EXPECT_TRUE(lp.diagnostics.failed(false)) << "a mistake there fails the panel's check";
    bool named = false;
    // The check may report several things, so one entry must match in line, file and text at once;
    // three matches spread over different entries would not do.
    for (const bench::Diagnostic& d : lp.diagnostics.list)
        named |= d.line == 2 && d.file.find("stations.cfg") != std::string::npos &&
                 d.text.find("bad VOR frequency") != std::string::npos;
    EXPECT_TRUE(named) << "stations.cfg:2 names the mistake";
    fs::remove_all(dir);
}

TEST_F(AircraftTest, IdentsKeyTheirMorse) {
    EXPECT_EQ(bench::aircraft::morse("KLN"), "-.- .-.. -.");
    EXPECT_EQ(bench::aircraft::morse("N09"), "-. ----- ----.") << "idents take digits too";
    // K: dash dot dash, 0.17 s a unit: on 0..0.51, off to 0.68, on to 0.85.
    EXPECT_TRUE(bench::aircraft::ident_keyed("K", 0.3));
    EXPECT_FALSE(bench::aircraft::ident_keyed("K", 0.6));
    EXPECT_TRUE(bench::aircraft::ident_keyed("K", 0.75));
    // K ends with a dash from 1.02 to 1.53 s, nine units in all, so at 5 s the ident has long
    // finished.
    EXPECT_FALSE(bench::aircraft::ident_keyed("K", 5)) << "silent between repeats";
    // 10.3 s is 0.3 s into the second round, inside the first dash again.
    EXPECT_TRUE(bench::aircraft::ident_keyed("K", 10.3)) << "again every ten seconds";
}

}  // namespace
