// The aircraft behind the panel: a deterministic fixed-step model of a
// 1940s single-engine carrier fighter (a 2000 hp radial with a two-stage
// supercharger and a constant-speed propeller, 12,000 lb loaded): engine,
// fuel, electrics, a rigid body in six degrees of freedom, the deck of a
// moving carrier with its arrestor wires, the instruments' sources and the
// radio receivers.
//
// The core knows nothing of the simulator's tokens: it reads `Inputs` (the
// switches, levers and knobs as the panel set them) and keeps `State` in
// SI units and degrees; bench/sim/tokens.cpp maps both to tokens.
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

// ---- Vectors and attitude. Earth axes: x north, y east, z down. Body
// axes: x forward, y out of the right wing, z down through the floor.
struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The body's attitude: the unit quaternion turning body axes into earth
// axes. No Euler angles are kept, so there are no gimbal stops.
struct Quat {
    double w = 1, x = 0, y = 0, z = 0;
};
Quat from_euler(double heading, double pitch, double bank);  // radians
void to_euler(const Quat& q, double& heading, double& pitch, double& bank);
Vec3 body_to_earth(const Quat& q, Vec3 v);
Vec3 earth_to_body(const Quat& q, Vec3 v);

// How the last touch of the surface ended.
enum class Outcome { None, Landed, Trapped, Bolter, Crashed };

struct State {
    // ---- Position and motion (true north; the made-up area has no
    // magnetic variation, so magnetic and true headings agree).
    double north_m = 0, east_m = 0, altitude_m = 0;  // altitude of the wheels above the sea
    Vec3 velocity;                                   // earth axes, m/s over the sea
    Quat attitude;
    Vec3 rates;                               // body rates p, q, r, radians per second
    double tas = 0;                           // true airspeed, m/s
    double alpha = 0, beta = 0;               // angle of attack and sideslip, radians
    double stall_depth = 0;                   // 0 flying .. 1 deep in the stall
    double load_factor = 1;                   // g along the body's -z
    double gamma = 0;                         // flight-path angle, radians
    double heading = 0, pitch = 0, bank = 0;  // degrees; bank + right
    double turn_rate = 0;                     // degrees per second, + right
    double turn_needle = 0;     // what the electric turn needle shows, degrees per second
    double slip_ball = 0;       // -1..1, + ball right
    double vertical_speed = 0;  // m/s
    bool on_ground = true;      // rolling on (or standing on) the deck
    double roll_speed = 0;      // on the deck: m/s along the heading over the deck
    bool stalled = false;
    bool crashed = false;
    Outcome outcome = Outcome::None;
    bool hooked = false;         // the hook holds a wire
    double hooked_at = 0;        // along the deck where the wire was caught, m
    double takeoff_from = 0;     // along the deck where the roll started, m
    double takeoff_run_ft = 0;   // the last take-off's run over the deck, feet
    double trap_run_ft = 0;      // the last trap's run from the wire, feet
    double stall_ias_kt = 0;     // indicated airspeed at the last stall's onset
    double stall_noted_s = -10;  // when the last stall's note was made
    // ---- The carrier: its deck centre; the aircraft from it, along the
    // ship's course and across to its right, metres.
    double ship_north_m = 0, ship_east_m = 0;
    double deck_along_m = 0, deck_across_m = 0;
    // ---- Engine.
    bool running = false;
    double rpm = 0;
    double manifold_inhg = 29.92;
    double power_hp = 0;
    int blower = 0;  // the auxiliary stage: 0 neutral, 1 low, 2 high
    double oil_psi = 0, oil_c = 15, cht_c = 15, carb_c = 15;
    double carb_ice = 0;    // 0 clear .. 1 choked
    double detonation = 0;  // seconds of detonation the engine has taken
    bool detonating = false;
    bool failed = false;  // the engine has failed and will not run again
    double fuel_psi = 0;
    double hydraulic_psi = 0;  // the engine-driven pump: 1000 psi from 1000 rpm
    double fuel_flow_gph = 0;
    double fuel_gal[kTanks] = {236, 60, 100};
    double crank_s = 0;   // how long the starter has cranked
    double catch_s = 0;   // how long it has turned with all it needs to fire
    double prime_cc = 0;  // primed fuel waiting in the cylinders
    int selected_tank = 0;
    bool start_noted = false, starter_noted = false;  // a failed start's note is out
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

// The world around the aircraft: the wind, the weather and the carrier.
struct World {
    double wind_from_deg = 0, wind_kt = 0;  // the wind at every height
    double humidity = 0;                    // relative, 0 .. 1: dry standard air by default
    double sea_level_c = 15;                // the sea-level temperature (standard 15)
    double ship_course_deg = 360, ship_kt = 25;
};

// The outside air: static pressure (inHg), density (kg/m^3), temperature (C).
struct Air {
    double p_inhg = 29.92, rho = 1.225, t_c = 15;
};

// The levers that hold the in-air start's speed and height.
struct AirStart {
    double throttle = 0, propeller = 0, mixture = 0, pitch_trim = 0, roll_trim = 0, rudder_trim = 0;
};

class Aircraft {
public:
    Aircraft();
    // Cold and dark on the carrier's deck, spotted aft for a take-off,
    // heading along the deck, tanks full.
    void start_on_deck();
    // In the air: engine running at cruise power, gear and flaps up, gyros
    // spun up, trimmed for level flight at that speed. The caller sets the
    // cockpit's switches and levers to agree (tokens.cpp: start_in_air).
    AirStart start_in_air(double altitude_ft, double heading_deg, double ias_kt);

    void step(const Inputs& in);
    // The cold-start shutdown's cut: the engine stops at once.
    void cut_engine();
    // A stroke of the primer: 5 cc of fuel from the selected tank into the
    // cylinders.
    void prime();
    // The directional gyro's knob: turns the card and its setting.
    void set_gyro_heading_by(double degrees);
    // Electrics alone, so that a switch shows its bus at once.
    void electrics(const Inputs& in, double dt);

    const State& state() const { return s_; }
    State& state() { return s_; }
    Stations stations;
    World world;
    // What the model noticed for the pilot (a start that did not catch, a
    // stall, a crash, a trap), oldest first; the caller takes them away.
    std::vector<std::string> notes;

    // The deck under a point, if any: along (+ forward of the deck's centre)
    // and across (+ right) in metres.
    bool over_deck(double north_m, double east_m, double& along, double& across) const;
    Vec3 ship_velocity() const;  // earth axes, m/s
    Vec3 wind_velocity() const;  // earth axes, m/s (the air's motion)

private:
    State s_;
    // The outside air and what follows from it, worked out once a gauge
    // frame (the height moves by metres in that time): the altimeter's
    // reading and the engine's cold-air factor with it.
    Air air_;
    double cold_ = 1;
    double ship_cos_ = 1, ship_sin_ = 0, ship_course_ = 360;  // the course's cosine and sine
    std::uint64_t steps_ = 0;
    void engine(const Inputs& in, double dt);
    void flight(const Inputs& in, double dt);
    void air_motion(const Inputs& in, double dt);
    void ground_roll(const Inputs& in, double dt);
    void touch(const Inputs& in, double surface_m, bool deck, double along, double across);
    void crash(const std::string& what);
    void instruments(const Inputs& in, double dt);
    void radios(const Inputs& in);
    void note(const std::string& what) {
        if (notes.size() < 64) notes.push_back(what);
    }
};

// ---- Atmosphere (standard day to 20 km, sea-level pressure 29.92 inHg;
// `dt_c` warmer or colder at every height).
Air atmosphere(double altitude_m, double dt_c = 0);
double pressure_inhg(double altitude_m);
double density(double altitude_m);  // kg/m^3
double temperature_c(double altitude_m);
// What an altimeter set to `setting` shows at static pressure `p` (inHg), feet.
double altimeter_reading(double p_inhg, double setting_inhg);

double tank_capacity(int tank);  // gallons

// ---- Engine: the throttle sets the manifold pressure (10 inHg closed, 54
// open: take-off power), which the two-stage supercharger holds up to its
// critical heights.
constexpr double kRatedMapInHg = 54, kIdleMapInHg = 10;
double map_for_throttle(double throttle);
double throttle_for_map(double map);
// The most manifold pressure each stage of the auxiliary blower gives at
// outside pressure `p_amb` (inHg): 0 neutral, 1 low, 2 high.
double stage_map(int stage, double p_amb);
// Shaft horsepower at a manifold pressure, rpm and outside temperature,
// with the blower stage's drive taken off.
double shaft_hp(double map_inhg, double rpm, double t_amb_c, int stage);
// The same with the cold-air factor worked out: cold_factor(t_amb_c).
double cold_factor(double t_amb_c);
double shaft_hp_cold(double map_inhg, double rpm, double cold, int stage);
// Mixture 0 (cut-off) .. 1 (auto-rich): the share of the power it allows;
// auto-lean is 0.8.
double mixture_factor(double mixture);
constexpr double kAutoLean = 0.8;

// ---- Helpers the systems share.
// Moves `v` towards `target` with time constant `tau` seconds.
inline void lag(double& v, double target, double tau, double dt) {
    v += (target - v) * std::min(1.0, dt / tau);
}
inline double wrap360(double a) {
    // Most angles are a turn or less out: no division for them.
    if (a >= 0 && a < 360) return a;
    if (a < 0 && a >= -360) return a + 360 < 360 ? a + 360 : 0.0;
    if (a >= 360 && a < 720) return a - 360;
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
constexpr double kMassKg = 5443;                            // 12,000 lb
constexpr double kWingArea = 31, kSpan = 13;                // m^2 (334 sq ft), m (42.7 ft)
constexpr double kChord = kWingArea / kSpan;                // mean chord, m
constexpr double kIxx = 16000, kIyy = 22000, kIzz = 34000;  // kg m^2
constexpr double kClMaxClean = 1.8, kClMaxFlaps = 0.7;      // flaps fully down add
constexpr double kPitchTrimRange = 0.35;                    // radians either way
constexpr double kG = 9.80665;
constexpr double kKt = 0.514444;  // m/s per knot
constexpr double kFt = 0.3048;    // m per foot
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
// The deck: 60 ft above the sea, 260 m (853 ft) long, 30 m wide, its
// centre the ship's position. The aircraft is spotted 40 m from the stern;
// four wires cross the deck 12 to 30 m from the stern.
constexpr double kDeckHeightM = 60 * kFt;
constexpr double kDeckLengthM = 260, kDeckWidthM = 30;
constexpr double kSpotAlongM = -kDeckLengthM / 2 + 40;
constexpr double kWiresAlongM[] = {-118, -112, -106, -100};
// The gear's limit: a sink rate it takes without breaking, m/s (22 ft/s).
constexpr double kGearSinkLimit = 22 * kFt;

}  // namespace bench::aircraft
