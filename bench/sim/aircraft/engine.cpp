// The aircraft model's engine, fuel and electrics; the atmosphere, the
// start states and the step that runs every system in order.
#include <algorithm>
#include <cmath>

#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

namespace {

// ---- Engine figures: a 2000 hp radial at 54 inHg and 2700 rpm, its
// governor holding 1200..2700 rpm.
constexpr double kRatedHp = 2000, kRatedRpm = 2700;
constexpr double kGovernorLow = 1200, kGovernorHigh = 2700;
constexpr double kCrankRpm = 160;
// Below this the generator does not make the bus voltage.
constexpr double kGeneratorRpm = 1100;
constexpr double kTankCapacity[kTanks] = {236, 60, 100};  // gallons: main, reserve, auxiliary
// The auxiliary blower's stages: the pressure ratio each gives at full
// throttle (54 inHg held to about 300, 13,000 and 24,000 ft) and the
// horsepower each takes to drive at rated rpm and manifold pressure.
constexpr double kStageRatio[3] = {1.82, 2.95, 4.6};
constexpr double kStageDriveHp[3] = {0, 100, 220};
// Heads: above this the engine detonates; held a minute of it, it fails.
constexpr double kDetonationC = 260, kDetonationLimitS = 60;
// Fuel in the cylinders (cc) the cold engine needs to fire (two strokes of
// the primer), and beyond which it is flooded (eight).
constexpr double kPrimeNeeded = 10, kFlooded = 40, kPrimeStroke = 5;

}  // namespace

double mixture_factor(double m) {
    if (m < 0.1) return 0;
    return std::max(0.0, 1 - 1.6 * (0.95 - std::min(m, 0.95)) * (0.95 - std::min(m, 0.95)));
}

double map_for_throttle(double throttle) {
    return kIdleMapInHg + (kRatedMapInHg - kIdleMapInHg) * std::clamp(throttle, 0.0, 1.0);
}
double throttle_for_map(double map) {
    return std::clamp((map - kIdleMapInHg) / (kRatedMapInHg - kIdleMapInHg), 0.0, 1.0);
}
double stage_map(int stage, double p_amb) {
    return kStageRatio[std::clamp(stage, 0, 2)] * std::max(0.0, p_amb);
}
double cold_factor(double t_amb_c) {
    return std::pow(288.15 / std::max(200.0, t_amb_c + 273.15), 0.4);
}
double shaft_hp(double map, double rpm, double t_amb_c, int stage) {
    return shaft_hp_cold(map, rpm, cold_factor(t_amb_c), stage);
}
double shaft_hp_cold(double map, double rpm, double cold, int stage) {
    // Indicated power with the manifold pressure above the 8 inHg the pumping
    // and friction take, and the rpm; cold intake air is denser. The blower's drive
    // grows with the air it moves and the cube of its speed.
    const int st = std::clamp(stage, 0, 2);
    const double r = std::max(0.0, rpm) / kRatedRpm;
    const double hp = kRatedHp * std::max(0.0, map - 8) / (kRatedMapInHg - 8) * r * cold -
                      kStageDriveHp[st] * std::max(0.0, map) / kRatedMapInHg * r * r * r;
    return std::max(0.0, hp);
}

// ---- Atmosphere: the standard day to 20 km, `dt_c` warmer at every height.
Air atmosphere(double h, double dt_c) {
    const double hc = std::clamp(h, -500.0, 20000.0);
    const double ht = std::min(hc, 11000.0);
    const double theta = 1 - 0.0065 * ht / 288.15;  // temperature ratio
    Air a;
    a.p_inhg = 29.92 * std::pow(theta, 5.25588) * std::exp(-(hc - ht) / 6341.6);
    const double t_std = 288.15 * theta;
    a.t_c = t_std - 273.15 + dt_c;
    a.rho = 1.225 * (a.p_inhg / 29.92) * 288.15 / std::max(150.0, t_std + dt_c);
    return a;
}
double temperature_c(double h) { return atmosphere(h).t_c; }
double pressure_inhg(double h) { return atmosphere(h).p_inhg; }
double density(double h) { return atmosphere(h).rho; }
double altimeter_reading(double p, double setting) {
    if (!(p > 0) || !(setting > 0)) return 0;
    return 145442.16 * (1 - std::pow(p / setting, 0.190263));
}

Aircraft::Aircraft() { start_on_deck(); }

void Aircraft::start_on_deck() {
    const Stations keep = stations;
    s_ = State{};
    stations = keep;
    notes.clear();
    // The ship at the stations' carrier position; the aircraft spotted aft,
    // heading along the deck.
    const double c = world.ship_course_deg * kDeg;
    s_.north_m = kSpotAlongM * std::cos(c), s_.east_m = kSpotAlongM * std::sin(c);
    s_.takeoff_from = kSpotAlongM;
    s_.altitude_m = kDeckHeightM;
    s_.heading = wrap360(world.ship_course_deg);
    s_.compass = s_.heading;
    s_.attitude = from_euler(s_.heading * kDeg, 12 * kDeg, 0);
    s_.pitch = 12;  // three-point attitude on the tail wheel
    s_.alpha = 12 * kDeg;
    s_.velocity = ship_velocity();
    air_ = atmosphere(s_.altitude_m, world.sea_level_c - 15);
    cold_ = cold_factor(air_.t_c);
    const double t = air_.t_c;
    s_.oil_c = s_.cht_c = s_.carb_c = t;
    s_.manifold_inhg = air_.p_inhg;
    for (int i = 0; i < kTanks; ++i) s_.fuel_gal[i] = kTankCapacity[i];
    // A gyro at rest: the horizon card leans; the heading card stopped at 0.
    s_.ai_pitch = -8, s_.ai_bank = 12;
    s_.dg_heading = 0, s_.dg_offset = wrap180(-s_.heading);
}

void Aircraft::cut_engine() {
    s_.running = false;
    s_.crank_s = 0;
}

void Aircraft::prime() {
    const int tank = s_.selected_tank;
    if (tank >= 0 && tank < kTanks && s_.fuel_gal[tank] > 0)
        s_.prime_cc = std::min(80.0, s_.prime_cc + kPrimeStroke);
}

void Aircraft::step(const Inputs& in) {
    const double dt = kStep;
    s_.time_s += dt;
    if (world.ship_course_deg != ship_course_) {
        ship_course_ = world.ship_course_deg;
        ship_cos_ = std::cos(ship_course_ * kDeg), ship_sin_ = std::sin(ship_course_ * kDeg);
    }
    const Vec3 ship = ship_velocity();
    s_.ship_north_m += ship.x * dt, s_.ship_east_m += ship.y * dt;
    if (steps_ % kStepsPerFrame == 0) {
        air_ = atmosphere(s_.altitude_m, world.sea_level_c - 15);
        cold_ = cold_factor(air_.t_c);
    }
    electrics(in, dt);
    engine(in, dt);
    flight(in, dt);
    instruments(in, dt);
    // The receivers once a gauge frame: their needles need no more.
    if (++steps_ % kStepsPerFrame == 0) radios(in);
}

void Aircraft::electrics(const Inputs& in, double dt) {
    s_.generator_online = in.master_generator && s_.rpm > kGeneratorRpm;
    // Loads in amperes, each on its own switch.
    double amps = 2;  // the instruments and lamps always on the bus
    if (in.avionics) amps += 6;
    if (in.panel_lights) amps += 3;
    if (in.nav_lights) amps += 4;
    if (in.pitot_heat) amps += 12;
    if (in.fuel_pump) amps += 6;
    if (in.starter && !s_.running) amps += 180;
    if (s_.generator_online) {
        s_.bus_volts = 28.5;
        s_.battery_ah = std::min(kBatteryAh, s_.battery_ah + 10 * dt / 3600);  // charging at 10 A
    } else if (in.master_battery && s_.battery_ah > 0) {
        // 24.1 V open-circuit down to a quarter charge, then falling to 22 V
        // flat; 0.0125 ohm inside, so the standing 8 A load reads 24.0 V.
        const double open = 22 + 2.1 * std::min(1.0, s_.battery_ah / (0.25 * kBatteryAh));
        s_.bus_volts = std::max(0.0, open - 0.0125 * amps);
        s_.battery_ah = std::max(0.0, s_.battery_ah - amps * dt / 3600);
    } else {
        s_.bus_volts = 0;
    }
    s_.bus_amps = s_.bus_volts > 0 ? amps : 0;
}

void Aircraft::engine(const Inputs& in, double dt) {
    const double p_amb = air_.p_inhg, t_amb = air_.t_c;
    const bool powered = s_.bus_volts >= kBusPoweredVolts;
    const int tank =
        in.fuel_selector >= 1 && in.fuel_selector <= kTanks ? in.fuel_selector - 1 : -1;
    s_.selected_tank = tank;
    const bool feed = tank >= 0 && s_.fuel_gal[tank] > 0;
    const bool spark = in.magneto_left || in.magneto_right;
    const bool cranking = !s_.running && in.starter && powered && !s_.crashed;
    const double mix = mixture_factor(in.mixture);

    // Fuel pressure: the engine-driven pump with the engine turning (the
    // starter's crank gives it 4 psi), the electric boost pump on the bus.
    double psi = 0;
    if (feed)
        psi = std::max(16 * std::min(1.0, s_.rpm / 600), in.fuel_pump && powered ? 12.0 : 0.0);
    lag(s_.fuel_psi, psi, 0.4, dt);

    if (!s_.running) {
        // Why it would not fire now, or nothing.
        const bool cold = s_.cht_c < 40;
        const char* why = nullptr;
        if (s_.failed || s_.crashed)
            why = "the engine has failed";
        else if (!feed || s_.fuel_psi < 3)
            why = "no fuel pressure";
        else if (mix <= 0)
            why = "mixture cut off";
        else if (!spark)
            why = "magnetos off";
        else if (s_.prime_cc > kFlooded)
            why = "flooded (crank it with the throttle open to clear it)";
        else if (cold && s_.prime_cc < kPrimeNeeded)
            why = "not primed";
        const bool turning = cranking || s_.rpm > 350;  // the starter, or windmilling
        if (cranking) {
            // Cranking blows primed fuel through, the more so with the throttle open.
            s_.prime_cc =
                std::max(0.0, s_.prime_cc - (0.5 + 6 * std::clamp(in.throttle, 0.0, 1.0)) * dt);
            s_.crank_s += dt;
        }
        if (turning && !why && s_.rpm > 100) {
            s_.catch_s += dt;
            if (s_.catch_s >= (cold ? 1.0 : 0.5)) {
                s_.running = true;
                s_.prime_cc = 0;
                note(cranking ? "engine started" : "engine restarted windmilling");
            }
        } else {
            s_.catch_s = 0;
        }
        if (cranking && why && s_.crank_s >= 3 && !s_.start_noted) {
            s_.start_noted = true;
            note(std::string("engine did not catch: ") + why);
        }
        if (!cranking) s_.crank_s = 0, s_.start_noted = false;
        if (in.starter && !powered && !s_.starter_noted && !s_.running) {
            s_.starter_noted = true;
            note("the starter does not turn: no power on the bus");
        }
        if (!in.starter) s_.starter_noted = false;
    } else {
        s_.starve_s = feed ? 0 : s_.starve_s + dt;
        s_.catch_s = 0;
        // Fuel in the lines lasts three seconds after the tank runs dry.
        const char* why = !spark            ? "magnetos off"
                          : mix <= 0        ? "mixture cut off"
                          : s_.starve_s > 3 ? "fuel starvation"
                                            : nullptr;
        if (why) {
            s_.running = false;
            note(std::string("engine stopped: ") + why);
        }
    }
    s_.prime_cc = std::max(0.0, s_.prime_cc - 0.05 * dt);  // primed fuel evaporates

    const double governor =
        kGovernorLow + (kGovernorHigh - kGovernorLow) * std::clamp(in.propeller, 0.0, 1.0);
    const double mags = in.magneto_left && in.magneto_right ? 1.0 : 0.92;  // one magneto: 8 % less
    // Carb heat: warm intake air, 1.5 inHg less at any throttle.
    const double heat = in.carb_heat ? std::min(1.0, s_.rpm / 1500) : 0.0;
    double rpm_target, map;
    if (s_.running) {
        // The throttle asks for a manifold pressure; the lowest blower stage
        // that gives it runs, the high one beyond.
        const double want = map_for_throttle(in.throttle);
        int stage = 0;
        while (stage < 2 && stage_map(stage, p_amb) < want) ++stage;
        s_.blower = stage;
        map = std::min(want, stage_map(stage, p_amb)) * (1 - 0.5 * s_.carb_ice) - 1.5 * heat;
        map = std::max(map, 0.3 * p_amb);
        // At low power the blades sit on their fine-pitch stop and the
        // engine turns slower than the governor asks.
        const double share = shaft_hp_cold(map, kRatedRpm, cold_, stage) / kRatedHp * mix * mags;
        const double fine = 500 + 2000 * std::sqrt(std::max(0.0, share)) + 6 * s_.ias_kt;
        rpm_target = std::min(governor, fine);
    } else {
        map = p_amb;
        // Windmilling above 80 kt, the starter's crank, else at rest.
        rpm_target = cranking ? kCrankRpm : s_.ias_kt > 80 ? std::min(governor, 8 * s_.ias_kt) : 0;
        if (s_.crashed) rpm_target = 0;
    }
    lag(s_.manifold_inhg, map, 0.3, dt);
    lag(s_.rpm, rpm_target, s_.running ? 0.8 : cranking ? 0.4 : 1.5, dt);
    if (s_.rpm < 1) s_.rpm = std::max(0.0, rpm_target);
    const bool detonating = s_.running && s_.cht_c > kDetonationC;
    s_.power_hp = s_.running ? shaft_hp_cold(s_.manifold_inhg, s_.rpm, cold_, s_.blower) * mix *
                                   mags * (detonating ? 0.85 : 1.0)
                             : 0.0;
    const double share = s_.power_hp / kRatedHp;
    s_.detonating = detonating;
    if (detonating) {
        if (!s_.detonating) note("detonation: the heads are above 260 C");
        s_.detonation += dt;
        if (s_.detonation > kDetonationLimitS) {
            s_.running = false;
            s_.failed = true;
            note("engine failed: detonation held too long");
        }
    } else {
        s_.detonation = std::max(0.0, s_.detonation - 0.2 * dt);
    }

    // Oil: pressure with the engine's speed, higher while the oil is cold.
    const double oil_target = s_.rpm > 50 ? 80 * std::min(1.0, s_.rpm / 1400) *
                                                std::clamp(1 + (40 - s_.oil_c) / 200, 1.0, 1.3)
                                          : 0.0;
    lag(s_.oil_psi, oil_target, 1.0, dt);
    lag(s_.hydraulic_psi, 1000 * std::min(1.0, s_.rpm / 1000), 2.0, dt);
    lag(s_.oil_c, s_.running ? t_amb + 45 + 40 * share - 10 * in.cowl_flaps : t_amb, 90, dt);
    // Cylinder heads: heat with power, cooled by the air through the cowl
    // flaps and by airspeed, and by a rich mixture: about 200 C in cruise
    // with the cowl flaps shut, 240 in a full-power climb with them open.
    const double rich = std::clamp((in.mixture - 0.8) / 0.15, 0.0, 1.0);
    const double cooling = 0.31 + 0.55 * std::clamp(in.cowl_flaps, 0.0, 1.0) +
                           0.47 * std::min(s_.ias_kt / 150, 2.4) + 0.08 * rich;
    lag(s_.cht_c, s_.running ? t_amb + (70 + 250 * share) / cooling : t_amb, 40, dt);
    // Carburettor: the venturi cools the air the more the throttle is
    // closed; carb heat warms it with the engine turning. Ice forms only from
    // moist air (above 40 % humidity) between -10 and 5 C at the venturi.
    lag(s_.carb_c,
        t_amb - (s_.running ? 5 + 15 * (1 - std::clamp(in.throttle, 0.0, 1.0)) : 0.0) + 35 * heat,
        5, dt);
    const double moist = std::clamp((world.humidity - 0.4) / 0.6, 0.0, 1.0);
    if (s_.running && moist > 0 && s_.carb_c > -10 && s_.carb_c < 5)
        s_.carb_ice = std::min(1.0, s_.carb_ice + moist * dt / 600);
    // It melts the faster the warmer the venturi: within a minute at 35 C
    // of carb heat.
    if (s_.carb_c > 5 || !s_.running)
        s_.carb_ice = std::max(0.0, s_.carb_ice - std::max(0.05, (s_.carb_c - 5) / 30) * dt / 60);

    // Fuel burnt from the selected tank: 0.53 lb per hp an hour auto-lean,
    // up to 0.69 at take-off power auto-rich; 6 lb a gallon.
    const double sfc = 0.53 + rich * (0.03 + 0.13 * share);
    s_.fuel_flow_gph = s_.running ? (s_.power_hp + 40) * sfc / 6 : 0.0;
    if (tank >= 0)
        s_.fuel_gal[tank] = std::max(0.0, s_.fuel_gal[tank] - s_.fuel_flow_gph * dt / 3600);
}

double tank_capacity(int tank) { return tank >= 0 && tank < kTanks ? kTankCapacity[tank] : 0; }

}  // namespace bench::aircraft
