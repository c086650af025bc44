// The aircraft model's engine, fuel and electrics; the atmosphere, the
// start states and the step that runs every system in order.
#include <algorithm>
#include <cmath>

#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

namespace {

// ---- Engine figures: a 2000 hp radial, supercharged to 54 inHg at full
// throttle at sea level, its governor holding 1200..2700 rpm.
constexpr double kRatedHp = 2000, kRatedRpm = 2700;
constexpr double kGovernorLow = 1200, kGovernorHigh = 2700;
constexpr double kCrankRpm = 160, kIdleRpm = 600;
// Below this the generator does not make the bus voltage.
constexpr double kGeneratorRpm = 1100;
constexpr double kTankCapacity[kTanks] = {236, 60, 100};  // gallons: main, reserve, auxiliary

// Mixture 0 (cut-off) .. 1 (auto-rich): the share of the power it allows.
double mixture_factor(double m) {
    if (m < 0.1) return 0;
    return std::max(0.0, 1 - 1.6 * (0.95 - std::min(m, 0.95)) * (0.95 - std::min(m, 0.95)));
}

}  // namespace

// The share of rated power a manifold pressure gives at rated rpm: none at
// the 10 inHg the engine's own friction takes, all at 54.
double power_share(double map_inhg) {
    return (map_inhg - kFrictionMapInHg) / (kRatedMapInHg - kFrictionMapInHg);
}

// Closed, the throttle leaves a third of the outside pressure; open, the
// supercharger gives 1.83 times it, up to the rated 54 inHg.
double manifold_for_throttle(double throttle, double p_amb) {
    return std::min(kRatedMapInHg, p_amb * (0.33 + 1.5 * throttle));
}
double throttle_for_manifold(double map, double p_amb) {
    return p_amb > 0 ? std::clamp((map / p_amb - 0.33) / 1.5, 0.0, 1.0) : 1.0;
}

// ---- Atmosphere: the standard day, below 11 km.
Air atmosphere(double h) {
    const double hc = std::clamp(h, -500.0, 11000.0);
    const double theta = 1 - 0.0065 * hc / 288.15;  // temperature ratio
    Air a;
    a.t_c = 15 - 0.0065 * hc;
    a.p_inhg = 29.92 * std::pow(theta, 5.25588);
    a.rho = 1.225 * (a.p_inhg / 29.92) / theta;  // p / (R T), against sea level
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
    s_.altitude_m = kDeckHeightM;
    s_.heading = kDeckHeading;
    s_.compass = kDeckHeading;
    const double t = temperature_c(s_.altitude_m);
    s_.oil_c = s_.cht_c = s_.carb_c = t;
    s_.manifold_inhg = pressure_inhg(s_.altitude_m);
    for (int i = 0; i < kTanks; ++i) s_.fuel_gal[i] = kTankCapacity[i];
    // A gyro at rest: the horizon card leans; the heading card stopped at 0
    // (the deck runs north, 360).
    s_.ai_pitch = -8, s_.ai_bank = 12;
    s_.dg_heading = 0, s_.dg_offset = wrap180(-kDeckHeading);
    s_.pitch = 11;  // three-point attitude on the tail wheel
    s_.alpha = 11 * 3.14159265358979323846 / 180;
}

void Aircraft::cut_engine() {
    s_.running = false;
    s_.crank_s = 0;
}

void Aircraft::step(const Inputs& in) {
    const double dt = kStep;
    s_.time_s += dt;
    air_ = atmosphere(s_.altitude_m);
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
    const bool feed = tank >= 0 && s_.fuel_gal[tank] > 0;
    const bool spark = in.magneto_left || in.magneto_right;
    const bool cranking = !s_.running && in.starter && powered;

    // Fuel pressure: the engine-driven pump with the engine turning, the
    // electric boost pump on the bus, the primer while it is pushed.
    double psi = 0;
    if (feed) {
        psi = std::max(16 * std::min(1.0, s_.rpm / 1000), in.fuel_pump && powered ? 12.0 : 0.0);
        if (in.primer) psi = std::max(psi, 8.0);
    }
    lag(s_.fuel_psi, psi, 0.4, dt);
    if (in.primer && feed) s_.prime_cc = std::min(30.0, s_.prime_cc + 20 * dt);  // 5 cc a stroke

    const double mix = mixture_factor(in.mixture);
    if (!s_.running) {
        // It catches after cranking with spark and fuel: a second when warm,
        // three when cold; cold it needs the primer's or the pump's fuel.
        const bool cold = s_.cht_c < 40;
        const bool fuel_ready =
            feed && mix > 0 &&
            (cold ? s_.prime_cc >= 5 || s_.fuel_psi > 6 : s_.fuel_psi > 1 || s_.prime_cc > 0);
        if (cranking && spark && fuel_ready && s_.rpm > 100) {
            s_.crank_s += dt;
            if (s_.crank_s >= (cold ? 3.0 : 1.0)) {
                s_.running = true;
                s_.prime_cc = 0;
            }
        } else if (!cranking) {
            s_.crank_s = 0;
        }
    } else {
        s_.starve_s = feed ? 0 : s_.starve_s + dt;
        // Fuel in the lines lasts three seconds after the tank runs dry.
        if (!spark || mix <= 0 || s_.starve_s > 3) s_.running = false;
    }
    s_.prime_cc = std::max(0.0, s_.prime_cc - 0.2 * dt);  // primed fuel evaporates

    const double throttle = std::clamp(in.throttle, 0.0, 1.0) * (1 - 0.7 * s_.carb_ice);
    const double governor =
        kGovernorLow + (kGovernorHigh - kGovernorLow) * std::clamp(in.propeller, 0.0, 1.0);
    double rpm_target, map;
    if (s_.running) {
        // Manifold pressure from the throttle, falling with the outside pressure.
        map = manifold_for_throttle(throttle, p_amb);
        // At low power the blades sit on their fine-pitch stop and the
        // engine turns slower than the governor asks.
        const double fine = kIdleRpm + 2900 * throttle * std::sqrt(mix) + 12 * s_.ias_kt;
        rpm_target = std::min(governor, fine);
    } else {
        map = p_amb;
        // Windmilling above 80 kt, the starter's crank, else at rest.
        rpm_target = cranking ? kCrankRpm : s_.ias_kt > 80 ? std::min(governor, 8 * s_.ias_kt) : 0;
    }
    lag(s_.manifold_inhg, map, 0.3, dt);
    lag(s_.rpm, rpm_target, s_.running ? 0.8 : 1.5, dt);
    if (s_.rpm < 1) s_.rpm = std::max(0.0, rpm_target);
    const double mags =
        in.magneto_left && in.magneto_right ? 1.0 : 0.95;  // one magneto drops power
    s_.power_hp = s_.running ? std::max(0.0, kRatedHp * power_share(s_.manifold_inhg) *
                                                 (s_.rpm / kRatedRpm) * mix * mags)
                             : 0.0;
    const double share = s_.power_hp / kRatedHp;

    // Oil: pressure with the engine's speed, higher while the oil is cold.
    const double oil_target = s_.rpm > 50 ? 80 * std::min(1.0, s_.rpm / 1400) *
                                                std::clamp(1 + (40 - s_.oil_c) / 200, 1.0, 1.3)
                                          : 0.0;
    lag(s_.oil_psi, oil_target, 1.0, dt);
    lag(s_.hydraulic_psi, 1000 * std::min(1.0, s_.rpm / 1000), 2.0, dt);
    lag(s_.oil_c, s_.running ? t_amb + 45 + 40 * share - 10 * in.cowl_flaps : t_amb, 90, dt);
    // Cylinder heads: heat with power, cooled by the air through the cowl
    // flaps and by airspeed.
    const double cooling = 0.4 + 0.6 * std::clamp(in.cowl_flaps, 0.0, 1.0) + s_.ias_kt / 150;
    lag(s_.cht_c, s_.running ? t_amb + (60 + 260 * share) / cooling : t_amb, 40, dt);
    // Carburettor: the venturi cools the air the more the throttle is
    // closed; carb heat warms it with the engine turning.
    const double heat = in.carb_heat ? 35 * std::min(1.0, s_.rpm / 1500) : 0.0;
    lag(s_.carb_c, t_amb - (s_.running ? 20 * (1 - std::clamp(in.throttle, 0.0, 1.0)) : 0.0) + heat,
        5, dt);
    if (s_.running && s_.carb_c > -10 && s_.carb_c < 4)
        s_.carb_ice = std::min(1.0, s_.carb_ice + dt / 1200);
    if (s_.carb_c > 5) s_.carb_ice = std::max(0.0, s_.carb_ice - dt / 30);

    // Fuel burnt from the selected tank: 0.45 lb per hp an hour, more when
    // rich; 6 lb a gallon.
    s_.fuel_flow_gph =
        s_.running ? (s_.power_hp + 60) * (0.45 + 0.3 * std::max(0.0, in.mixture - 0.8)) / 6 : 0.0;
    if (tank >= 0)
        s_.fuel_gal[tank] = std::max(0.0, s_.fuel_gal[tank] - s_.fuel_flow_gph * dt / 3600);
}

double tank_capacity(int tank) { return tank >= 0 && tank < kTanks ? kTankCapacity[tank] : 0; }

}  // namespace bench::aircraft
