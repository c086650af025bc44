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

class AircraftTest : public BenchTest {
public:
    using BenchTest::bench;
    void send(std::uint32_t e, std::uint32_t v = 0) {
        bench.service_event(e, v, bench::Source::HostRect);
    }
    double num(std::uint32_t token) { return bench.sim.number(token); }
    void control(const char* name, double v) {
        std::string error;
        ASSERT_TRUE(model.set_control(name, v, error)) << error;
    }
    void seconds(double s) {
        for (double t = 0; t < s; t += bench::SimModel::kFrameSeconds)
            model.advance(bench::SimModel::kFrameSeconds);
    }
    // The cold-start steps on the deck: battery, mixture, magnetos BOTH,
    // boost pump; then `crank` seconds of starter.
    void cold_start(double crank = 8) {
        send(evt::master_circuit_1_toggle);
        control("mixture", 1);
        control("throttle", 0.1);
        control("propeller", 1);
        for (int i = 0; i < 3; ++i) send(evt::magnetos_up_a_position);
        send(evt::fuel_pump_toggle);
        seconds(1);
        for (double t = 0; t < crank; t += bench::SimModel::kFrameSeconds) {
            send(evt::starter_while_held);
            model.advance(bench::SimModel::kFrameSeconds);
        }
    }
    bench::SimModel model{bench};
};

TEST_F(AircraftTest, EngineStartsOnlyWithFuelMixtureSparkStarterAndBus) {
    struct Case {
        const char* what;
        void (*spoil)(AircraftTest& t);
        bool runs;
    } cases[] = {
        {"everything set", [](AircraftTest&) {}, true},
        {"fuel selector off", [](AircraftTest& t) { t.bench.sim.set_u32(tok::fuel_selector, 0); },
         false},
        {"the tank empty", [](AircraftTest& t) { t.model.aircraft.state().fuel_gal[0] = 0; },
         false},
        {"mixture cut off", [](AircraftTest& t) { t.control("mixture", 0); }, false},
        {"magnetos off",
         [](AircraftTest& t) {
             t.send(evt::magnetos_down_a_position), t.send(evt::magnetos_down_a_position),
                 t.send(evt::magnetos_down_a_position);
         },
         false},
        {"no battery", [](AircraftTest& t) { t.send(evt::master_circuit_1_toggle); }, false},
    };
    for (const Case& c : cases) {
        model.reset();
        send(evt::master_circuit_1_toggle);
        control("mixture", 1);
        control("throttle", 0.1);
        for (int i = 0; i < 3; ++i) send(evt::magnetos_up_a_position);
        send(evt::fuel_pump_toggle);
        c.spoil(*this);
        seconds(1);
        for (int i = 0; i < 8 * 18; ++i) {  // eight seconds of starter
            send(evt::starter_while_held);
            model.advance(bench::SimModel::kFrameSeconds);
        }
        seconds(2);
        EXPECT_EQ(num(tok::engine_running) > 0, c.runs) << c.what;
        EXPECT_EQ(num(tok::engine_rpm) > 400, c.runs) << c.what << ": rpm " << num(tok::engine_rpm);
    }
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
        model.reset();
        cold_start();
        ASSERT_GT(num(tok::engine_running), 0) << c.what;
        c.cut(*this);
        seconds(5);
        EXPECT_EQ(num(tok::engine_running), 0) << c.what;
        seconds(10);
        EXPECT_LT(num(tok::engine_rpm), 100) << c.what << ": the propeller runs down";
    }
}

TEST_F(AircraftTest, WarmingUpBringsOilFuelVacuumGyrosAndGenerator) {
    cold_start();
    send(evt::master_circuit_2_toggle);  // generator on
    seconds(1);
    EXPECT_LT(num(mvar::gyro_spin), 0.3) << "the gyros start from rest";
    control("throttle", 0.3);
    seconds(60);
    EXPECT_GT(num(tok::oil_pressure), 50 * 144) << "oil pressure, psf";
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

TEST_F(AircraftTest, RpmFollowsTheGovernorAndManifoldPressureFallsWithHeight) {
    for (double lever : {0.0, 0.5, 1.0}) {
        model.start_in_air(5000, 0, 180);
        control("throttle", 1);
        control("propeller", lever);
        seconds(10);
        EXPECT_NEAR(num(tok::engine_rpm), 1200 + 1500 * lever, 30) << "propeller lever " << lever;
    }
    double map[2];
    int i = 0;
    for (double feet : {1000.0, 15000.0}) {
        model.start_in_air(feet, 0, 180);
        control("throttle", 0.9);
        seconds(3);
        map[i++] = num(tok::manifold_pressure) / 70.7;  // inHg
    }
    EXPECT_GT(map[0], map[1] * 1.4) << map[0] << " inHg low, " << map[1] << " high";
}

TEST_F(AircraftTest, FuelOnlyFallsAndBurnsTheSelectedTank) {
    cold_start();
    control("throttle", 0.6);
    const double reserve = num(mvar::fuel_reserve_gallons);
    double last = num(tok::fuel_quantity_main);
    for (int i = 0; i < 60 * 18; ++i) {
        model.advance(bench::SimModel::kFrameSeconds);
        ASSERT_LE(num(tok::fuel_quantity_main), last) << "frame " << i;
        last = num(tok::fuel_quantity_main);
    }
    EXPECT_LT(last, 8388610) << "some burnt";
    EXPECT_GT(num(mvar::fuel_flow), 20) << "gallons an hour";
    EXPECT_EQ(num(mvar::fuel_reserve_gallons), reserve) << "only the selected tank";
    send(evt::fuel_selector_position_2);
    seconds(10);
    EXPECT_LT(num(mvar::fuel_reserve_gallons), reserve);
    EXPECT_EQ(num(tok::fuel_quantity_main), last);
}

TEST_F(AircraftTest, AltimeterSettingMovesTheHandsAThousandFeetAnInch) {
    bench::Placement* alt = place("Altimeter");
    auto reading = [&](double setting) {
        bench.sim.set(tok::kohlsman_setting, setting);
        seconds(0.2);
        return num(tok::indicated_altitude);
    };
    EXPECT_NEAR(reading(29.92), 60, 5) << "standard setting: the deck's height";
    EXPECT_NEAR(reading(30.92) - reading(29.92), 950, 100) << "an inch up";
    EXPECT_NEAR(reading(29.92) - reading(28.92), 1000, 100) << "an inch down";
    bench.sim.set(tok::kohlsman_setting, 29.92);
    seconds(0.2);
    bench.frame(alt);
    const double before = alt->shown(1).value[2];
    send(evt::altimeter_setting_up);
    for (int i = 0; i < 9; ++i) send(evt::altimeter_setting_up);
    seconds(0.2);
    bench.frame(alt);
    EXPECT_NE(alt->shown(1).value[2], before) << "the hundreds hand turns with a tenth of an inch";
    EXPECT_NEAR(num(tok::indicated_altitude), 60 + 100, 15);
}

TEST_F(AircraftTest, BankedLevelTurnTurnsAtGTanBankOverSpeed) {
    model.start_in_air(5000, 90, 160);
    control("aileron", 0.5);
    // A right bank reads negative: the attitude card turns by -1 x bank.
    while (num(tok::attitude_bank) > -30) model.advance(bench::SimModel::kFrameSeconds);
    control("aileron", 0);
    // Hold the height with the elevator, as a pilot would; over the last
    // ten seconds the heading turns by g tan(bank) / V.
    const double h0 = num(mvar::true_altitude);
    double held = 0, hdg = 0, want = 0;
    for (int i = 0; i < 40 * 18; ++i) {
        const double low = (h0 - num(mvar::true_altitude)) * 0.3048;  // metres
        held += 0.0003 * low * bench::SimModel::kFrameSeconds;
        const double elevator =
            std::clamp(held + 0.0025 * low - 0.025 * num(tok::vertical_speed) / 256, -0.5, 0.5);
        control("elevator", elevator);
        if (i == 30 * 18) hdg = num(mvar::true_heading);
        model.advance(bench::SimModel::kFrameSeconds);
        const double bank = model.aircraft.state().bank * kPi / 180,
                     v = num(mvar::true_airspeed) * 0.514444;
        if (i >= 30 * 18)
            want += 9.80665 * std::tan(bank) / v * 180 / kPi * bench::SimModel::kFrameSeconds;
    }
    ASSERT_NEAR(num(mvar::true_altitude), h0, 100) << "held level";
    const double turned = std::fmod(num(mvar::true_heading) - hdg + 360, 360);
    EXPECT_NEAR(turned, want, 0.03 * want);
    EXPECT_GT(want, 30) << "about 4 degrees a second at 30 degrees of bank and 160 kt";
    EXPECT_GT(num(tok::turn_rate), 1152) << "the needle beyond the standard-rate mark";
}

TEST_F(AircraftTest, StallsNearSeventyKnotsCleanAfterItsWarning) {
    model.start_in_air(5000, 0, 120);
    control("throttle", 0);
    double warned = 0, stalled = 0;
    for (int i = 0; i < 120 * 18 && !stalled; ++i) {
        control("elevator", std::min(1.0, i / (60.0 * 18)));
        model.advance(bench::SimModel::kFrameSeconds);
        if (!warned && num(tok::stall_warning) > 0) warned = num(tok::indicated_airspeed);
        if (num(mvar::stalled) > 0) stalled = num(tok::indicated_airspeed);
    }
    EXPECT_NEAR(stalled, 70, 8);
    EXPECT_GT(warned, stalled) << "the warning comes first";
}

TEST_F(AircraftTest, GearFlapsAndWingsKeepTheirLimits) {
    model.start_in_air(5000, 0, 230);
    send(evt::gear_down);
    send(evt::flaps_down_a_detent);
    send(evt::wing_fold_toggle);
    seconds(6);
    EXPECT_EQ(num(tok::gear_left), 0) << "not above 200 kt";
    EXPECT_EQ(num(tok::flaps_handle), 0) << "not above 140 kt";
    EXPECT_EQ(num(tok::left_wing_fold), 0) << "never in the air";
    ASSERT_GE(model.log.size(), 3u);
    model.reset();
    send(evt::wing_fold_toggle);
    seconds(3);
    EXPECT_EQ(num(tok::left_wing_fold), 1) << "on the deck they fold";
}

// The ADF needle points at the beacon, and NAV1 shows its VOR, from four
// sides at any heading; out of range the sets hear nothing.
TEST_F(AircraftTest, RadiosPointAtTheirStationsFromEverySide) {
    std::vector<std::string> messages;
    ASSERT_TRUE(model.load_stations(b7test::source_dir() + "/examples/stations.cfg", messages));
    const auto& list = model.aircraft.stations.list;
    const bench::aircraft::Station* ndb = nullptr;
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
            st.north_m = ndb->north_m + s.dn * 1852;
            st.east_m = ndb->east_m + s.de * 1852;
            model.advance(bench::SimModel::kFrameSeconds);
            const double want = std::fmod(s.bearing - num(mvar::true_heading) + 720, 360);
            const double got = num(tok::adf_bearing);
            EXPECT_NEAR(std::remainder(got - want, 360), 0, 1)
                << "from " << s.dn << "N " << s.de << "E heading " << heading;
        }
    }
    // NAV1 on 110.50 (KLN): the needle and the TO/FROM flag with the course.
    model.start_in_air(5000, 45, 160);
    model.advance(bench::SimModel::kFrameSeconds);
    const double to = std::atan2(list[0].east_m, list[0].north_m) * 180 / kPi;
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 1) << "TO on the bearing to the station";
    EXPECT_NEAR(num(tok::course_deviation), 0, 0.1);
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to + 180)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 2) << "FROM on the reciprocal";
    send(evt::vor1_obs_set, static_cast<std::uint32_t>(std::lround(to - 20)));
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::course_deviation), 1) << "the station right of the course: full right";
    model.aircraft.state().north_m += 200 * 1852;
    model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_EQ(num(tok::vor_to_from), 0) << "out of range: the flag";
    EXPECT_EQ(num(mvar::nav1_distance), -1);
}

TEST_F(AircraftTest, RadiosAndLampsLoseTheirPowerWithTheBus) {
    std::vector<std::string> messages;
    ASSERT_TRUE(model.load_stations(b7test::source_dir() + "/examples/stations.cfg", messages));
    model.start_in_air(5000, 0, 160);
    model.advance(bench::SimModel::kFrameSeconds);
    ASSERT_EQ(num(tok::vor_to_from), 1);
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
        out.carrier_lat = 99;
        std::vector<std::string> messages;
        EXPECT_FALSE(bench::aircraft::parse_stations(c.text, "t.cfg", out, messages)) << c.want;
        ASSERT_FALSE(messages.empty()) << c.want;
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
    for (int i = 0; i < 30; ++i) ac::nudge(model, ac::Control::Elevator, 0.05);
    EXPECT_EQ(ac::get(model, ac::Control::Elevator), 1) << "held at the stop";
    ac::set(model, ac::Control::Throttle, 2);
    EXPECT_EQ(num(tok::quadrant_lever_1), 1) << "the throttle's token, at its top";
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
    int asked = ac::gear_toggle(model);  // down on the deck
    EXPECT_EQ(asked, -1);
    seconds(1);  // a quarter of the way up
    ASSERT_GT(num(tok::gear_handle), 16383 / 2.0);
    EXPECT_EQ(ac::gear_toggle(model, 0), -1) << "nothing asked: from where it stands (down)";
    asked = ac::gear_toggle(model, asked);
    EXPECT_EQ(asked, 1) << "asked up, still travelling: back down";
    seconds(6);
    EXPECT_EQ(num(tok::gear_handle), 16383);
    EXPECT_EQ(ac::gear_toggle(model, asked), -1) << "at rest down: up, whatever was asked";
    const std::vector<bench::KeyEvent> events = bench.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].event, evt::gear_down);
    EXPECT_EQ(events[3].event, evt::gear_up);
}

TEST_F(AircraftTest, ScenarioAircraftLinesAreCheckedBeforeTheyRun) {
    const std::string path = b7test::source_dir() + "/examples/t.scenario";
    const std::string text =
        "stations stations.cfg\n"
        "panel panel.cfg\n"
        "control flaps 1\n"
        "control elevator 2\n"
        "start air 100 0 150\n"
        "start sea\n"
        "stations no_such.cfg\n"
        "stations panel.cfg\n";
    std::ostringstream out;
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, b7test::build_dir(), out);
    EXPECT_TRUE(r.refused) << "nothing runs";
    std::string all;
    for (const std::string& f : r.failures) all += f + "\n";
    for (const char* want :
         {"t.scenario:3: error: unknown control 'flaps'",
          "t.scenario:4: error: control elevator takes -1 to 1",
          "t.scenario:5: error: bad altitude '100' (500 to 30000)",
          "t.scenario:6: error: 'start' wants deck",
          "t.scenario:7: error: stations no_such.cfg not read", "panel.cfg:1: error: unknown line",
          "t.scenario:8: error: stations panel.cfg not read"})
        EXPECT_NE((all + out.str()).find(want), std::string::npos) << want << "\n"
                                                                   << all << out.str();
}

// A panel folder's stations.cfg is the aircraft's: checked with the panel,
// heard by the panel's receivers.
TEST_F(AircraftTest, StationsBesideThePanelAreCheckedAndHeard) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(b7test::build_dir()) / "stations_beside";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(b7test::source_dir() + "/examples/panel.cfg", dir / "panel.cfg");
    fs::copy_file(b7test::source_dir() + "/examples/panel.bmp", dir / "panel.bmp");
    { std::ofstream(dir / "stations.cfg") << "carrier 14 151\nvor KLN 110.50 14.2 151.2 80\n"; }
    bench::LintedPanel lp = bench::lint_panel_file(bench, (dir / "panel.cfg").string());
    EXPECT_FALSE(lp.diagnostics.failed(false));
    {
        bench::Panel panel(bench, lp.cfg);
        EXPECT_EQ(panel.model.aircraft.stations.list.size(), 1u)
            << "the receivers hear the folder's stations";
    }
    { std::ofstream(dir / "stations.cfg") << "carrier 14 151\nvor KLN 118.50 14.2 151.2 80\n"; }
    lp = bench::lint_panel_file(bench, (dir / "panel.cfg").string());
    EXPECT_TRUE(lp.diagnostics.failed(false)) << "a mistake there fails the panel's check";
    bool named = false;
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
    EXPECT_FALSE(bench::aircraft::ident_keyed("K", 5)) << "silent between repeats";
    EXPECT_TRUE(bench::aircraft::ident_keyed("K", 10.3)) << "again every ten seconds";
}

}  // namespace
