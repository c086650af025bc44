// The aircraft behind the panel: a deterministic fixed-step model of a
// 1940s single-engine carrier aircraft (a 2000 hp radial with a
// constant-speed propeller, 12,000 lb loaded): engine, fuel, electrics,
// point-mass flight with attitude from the controls, ground handling, the
// instruments' sources and the radio receivers.
//
// The core knows nothing of the simulator's tokens: it reads `Inputs` (the
// switches, levers and knobs as the panel set them) and keeps `State` in
// SI units and degrees; bench/aircraft/tokens.cpp maps both to tokens.
// Every step is `kStep` seconds, so a run is the same on every host.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/sim/aircraft/stations.h"

namespace bench::aircraft {

// 72 steps a second: four per gauge frame at 18 frames a second.
constexpr int kStepsPerFrame = 4;
constexpr double kStep = 1.0 / (18 * kStepsPerFrame);

// What the cockpit's controls say. Positions 0..1 unless noted.
struct Inputs {
    // Flight controls, -1..1: elevator + nose up, aileron + roll right,
    // rudder + yaw right; brakes 0..1.
    double elevator = 0, aileron = 0, rudder = 0, brakes = 0;
    // Trims: pitch in radians (+ nose up, -0.35..0.35), roll and rudder -1..1.
    double pitch_trim = 0, roll_trim = 0, rudder_trim = 0;
    double throttle = 0, propeller = 0, mixture = 0;  // quadrant levers 1, 2, 3
    bool magneto_left = false, magneto_right = false, starter = false, primer = false;
    bool fuel_pump = false, carb_heat = false;
    int fuel_selector = 1;  // 0 off, 1 main, 2 reserve, 3 auxiliary
    bool master_battery = false, master_generator = false, avionics = true;
    bool panel_lights = false, nav_lights = false, pitot_heat = false;
    double gear = 1, flaps = 0, cowl_flaps = 0, hook = 0, wing_fold = 0;  // extensions
    bool tail_wheel_lock = false;
    double altimeter_setting = 29.92;  // inches of mercury
    bool gyro_caged = false;
    double obs = 0;  // VOR course, degrees
    double nav1_khz = 110500, nav2_khz = 113900, adf_khz = 350;
};

enum class Tank { Main, Reserve, Auxiliary };
constexpr int kTanks = 3;

struct State {
    // ---- Position and motion (true north; the made-up area has no
    // magnetic variation, so magnetic and true headings agree).
    double north_m = 0, east_m = 0, altitude_m = 0;  // altitude above sea level
    double tas = 0;                                  // true airspeed, m/s
    double gamma = 0;                                // flight-path angle, radians
    double gamma_rate = 0;                           // its rate, radians per second
    double alpha = 0;                                // angle of attack, radians
    double heading = 0, pitch = 0, bank = 0;         // degrees; bank + right
    double turn_rate = 0;                            // degrees per second, + right
    double turn_needle = 0;     // what the electric turn needle shows, degrees per second
    double slip_ball = 0;       // -1..1, + ball right
    double vertical_speed = 0;  // m/s
    bool on_ground = true;
    bool stalled = false;
    // ---- Engine.
    bool running = false;
    double rpm = 0;
    double manifold_inhg = 29.92;
    double power_hp = 0;
    double oil_psi = 0, oil_c = 15, cht_c = 15, carb_c = 15;
    double carb_ice = 0;  // 0 clear .. 1 choked
    double fuel_psi = 0;
    double hydraulic_psi = 0;  // the engine-driven pump: 1000 psi from 1000 rpm
    double fuel_flow_gph = 0;
    double fuel_gal[kTanks] = {236, 60, 100};
    double crank_s = 0;   // how long the starter has cranked with fuel and spark
    double prime_cc = 0;  // primed fuel waiting in the cylinders
    double starve_s = 0;  // seconds the engine has run without fuel feed
    // ---- Electrics.
    double battery_ah = 34;  // charge left, ampere-hours
    double bus_volts = 0, bus_amps = 0;
    bool generator_online = false;
    // ---- Instruments' sources.
    double ias_kt = 0, indicated_alt_ft = 0, vsi_fpm = 0;
    double suction_inhg = 0, gyro_spin = 0;  // 0 stopped .. 1 full speed
    double ai_pitch = 0, ai_bank = 0;        // what the attitude indicator shows
    double dg_heading = 0, dg_offset = 0;    // directional gyro: shown, and its set offset
    double compass = 0;                      // magnetic compass card
    bool stall_warning = false;
    // ---- Radios.
    Reception nav1, nav2, adf;
    double cdi = 0;           // -1..1, + needle right
    int to_from = 0;          // 0 no signal, 1 TO, 2 FROM
    double adf_bearing = 90;  // relative, degrees
    double time_s = 0;        // model time since the start state
};

// The outside air: static pressure (inHg), density (kg/m^3), temperature (C).
struct Air {
    double p_inhg = 29.92, rho = 1.225, t_c = 15;  // static pressure, density kg/m^3, temperature
};

// The levers that hold the in-air start's speed and height.
struct AirStart {
    double throttle = 0, propeller = 0, mixture = 0, pitch_trim = 0, rudder_trim = 0;
};

class Aircraft {
public:
    Aircraft();
    // Cold and dark on the carrier's deck at the stations' carrier position,
    // heading along the deck, tanks full.
    void start_on_deck();
    // In the air: engine running at cruise power, gear and flaps up, gyros
    // spun up, trimmed for level flight at that speed. The caller sets the
    // cockpit's switches and levers to agree (tokens.cpp: start_in_air).
    AirStart start_in_air(double altitude_ft, double heading_deg, double ias_kt);

    void step(const Inputs& in);
    // The cold-start shutdown's cut: the engine stops at once.
    void cut_engine();
    // The directional gyro's knob: turns the card and its setting.
    void set_gyro_heading_by(double degrees);
    // Electrics alone, so that a switch shows its bus at once.
    void electrics(const Inputs& in, double dt);

    const State& state() const { return s_; }
    State& state() { return s_; }
    Stations stations;

private:
    State s_;
    Air air_;  // the outside air at the step's start
    std::uint64_t steps_ = 0;
    void engine(const Inputs& in, double dt);
    void flight(const Inputs& in, double dt);
    void instruments(const Inputs& in, double dt);
    void radios(const Inputs& in);
};

// ---- Atmosphere (standard day, sea-level pressure 29.92 inHg, 15 C).
Air atmosphere(double altitude_m);
double pressure_inhg(double altitude_m);
double density(double altitude_m);  // kg/m^3
double temperature_c(double altitude_m);
// What an altimeter set to `setting` shows at static pressure `p` (inHg), feet.
double altimeter_reading(double p_inhg, double setting_inhg);

double tank_capacity(int tank);  // gallons
// The angle of attack (radians) that the elevator and pitch trim hold in flight.
double commanded_alpha(const Inputs& in);
constexpr double kAlphaNeutralDeg = 3, kAlphaPerTrim = 0.7;
constexpr double kRudderPerTrim = 0.3;  // rudder travel a radian of rudder trim gives
bool on_deck(double north_m, double east_m);

// ---- Engine: full throttle gives 54 inHg at sea level.
constexpr double kRatedMapInHg = 54, kFrictionMapInHg = 10;
double power_share(double map_inhg);
// Manifold pressure (inHg) for a throttle position 0..1 at outside pressure
// `p_amb` (inHg), and the throttle for a manifold pressure.
double manifold_for_throttle(double throttle, double p_amb);
double throttle_for_manifold(double map, double p_amb);

// ---- Helpers the systems share.
// Moves `v` towards `target` with time constant `tau` seconds.
inline void lag(double& v, double target, double tau, double dt) {
    v += (target - v) * std::min(1.0, dt / tau);
}
inline double wrap360(double a) {
    a = std::isfinite(a) ? std::fmod(a, 360.0) : 0.0;
    return a < 0 ? a + 360 : a;
}
inline double wrap180(double a) {
    a = wrap360(a);
    return a > 180 ? a - 360 : a;
}

// ---- Electrics.
constexpr double kBatteryAh = 34;
// The bus runs its loads (gyro, radios, lamps, starter) from this voltage.
constexpr double kBusPoweredVolts = 18;

// ---- Airframe figures (for tests and the docs).
constexpr double kMassKg = 5443;      // 12,000 lb
constexpr double kWingArea = 38;      // m^2
constexpr double kClMaxClean = 1.75;  // stall near 70 kt clean
constexpr double kG = 9.80665;
constexpr double kKt = 0.514444;  // m/s per knot
constexpr double kFt = 0.3048;    // m per foot
// The deck: 60 ft above the sea, 260 m long along its heading, 30 m wide.
constexpr double kDeckHeightM = 60 * kFt;
constexpr double kDeckLengthM = 260, kDeckWidthM = 30, kDeckHeading = 360;

}  // namespace bench::aircraft
