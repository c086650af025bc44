// The aircraft model's flight: a point mass with lift, drag, thrust and
// weight in the wind axes, attitude from the controls and trims, the ground
// and the deck; then the instruments' sources and the radio receivers.
#include <algorithm>
#include <cmath>

#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kRho0 = 1.225;

// The dynamic pressure (Pa) at which the controls have their full effect: 100 kt.
constexpr double kQFull = 0.5 * kRho0 * (100 * kKt) * (100 * kKt);

// The yaw the propeller's torque asks for, in rudder travel: a tenth at
// full power up to 60 kt, less with the airspeed's weathervaning.
double propeller_torque(double hp, double ias_kt) {
    return 0.1 * (hp / 2000) * std::min(1.0, 60 / std::max(ias_kt, 1.0));
}

struct Aero {
    double cl, cd, alpha_stall;
};

Aero aero(const Inputs& in, double alpha) {
    const double flaps = std::clamp(in.flaps, 0.0, 1.0), fold = std::clamp(in.wing_fold, 0.0, 1.0);
    const double alpha0 = (-2 - 6 * flaps) * kDeg;  // zero-lift angle
    const double cla = 5.0 * (1 - 0.7 * fold);      // per radian
    const double clmax = (kClMaxClean + 0.55 * flaps) * (1 - 0.7 * fold);
    Aero a;
    a.alpha_stall = alpha0 + clmax / cla;
    if (alpha <= a.alpha_stall)
        a.cl = cla * (alpha - alpha0);
    else
        a.cl = clmax * (1 - 0.35 * std::min(1.0, (alpha - a.alpha_stall) / (5 * kDeg)));
    a.cd = 0.024 + 0.06 * a.cl * a.cl + 0.018 * std::clamp(in.gear, 0.0, 1.0) + 0.05 * flaps +
           0.006 * std::clamp(in.cowl_flaps, 0.0, 1.0) + 0.03 * fold +
           0.003 * std::clamp(in.hook, 0.0, 1.0) + (alpha > a.alpha_stall ? 0.12 : 0.0);
    return a;
}

}  // namespace

// The angle of attack that the elevator and pitch trim hold, radians.
// Neutral stick holds 3 degrees; full back stick 21, beyond the clean
// stall's 18; a radian of trim is worth 0.7 radian.
double commanded_alpha(const Inputs& in) {
    return (kAlphaNeutralDeg + 18 * std::clamp(in.elevator, -1.0, 1.0)) * kDeg +
           kAlphaPerTrim * std::clamp(in.pitch_trim, -0.35, 0.35);
}

bool on_deck(double north_m, double east_m) {
    // The deck lies along kDeckHeading (north) from 40 m behind the start.
    return north_m > -40 && north_m < kDeckLengthM - 40 && std::fabs(east_m) < kDeckWidthM / 2;
}

void Aircraft::flight(const Inputs& in, double dt) {
    const double rho = air_.rho;
    const double v = s_.tas, q = 0.5 * rho * v * v;
    const double authority = std::min(1.0, q / kQFull);
    const double weight = kMassKg * kG;
    const double thrust = s_.power_hp * 745.7 * 0.82 / std::max(v, 33.0);
    const double ground = on_deck(s_.north_m, s_.east_m) ? kDeckHeightM : 0.0;

    // Yaw: rudder and rudder trim against the propeller's torque, which
    // wants right rudder at high power and low speed.
    const double torque = propeller_torque(s_.power_hp, s_.ias_kt);
    const double yaw = std::clamp(in.rudder + kRudderPerTrim * in.rudder_trim, -1.5, 1.5) - torque;

    if (s_.on_ground) {
        // The tail sits on its wheel (11 degrees) until forward stick and
        // speed lift it; the wings stay level.
        const double tail_up =
            in.elevator < 0 && s_.ias_kt > 40 ? std::min(1.0, -in.elevator * 2) : 0.0;
        lag(s_.pitch, 11 - 9 * tail_up, 1.0, dt);
        s_.alpha = s_.pitch * kDeg;
        s_.bank = 0, s_.gamma = 0;
        const Aero a = aero(in, s_.alpha);
        const double lift = q * kWingArea * a.cl, drag = q * kWingArea * a.cd;
        const double normal = std::max(0.0, weight - lift);
        const double mu = 0.03 + 0.45 * std::clamp(in.brakes, 0.0, 1.0);
        double acc = (thrust - drag) / kMassKg;
        const double friction = mu * normal / kMassKg;
        if (v > 0.05)
            acc -= friction;
        else if (acc <= friction)
            acc = 0;  // standing: thrust within friction holds it
        s_.tas = std::max(0.0, v + acc * dt);
        // Steering: the free tail wheel follows the rudder pedals; locked,
        // only the rudder's air load turns it.
        const double steer = in.tail_wheel_lock ? 0.0 : 25 * std::min(1.0, v / 3);
        s_.turn_rate = yaw * (steer + 6 * authority);
        s_.stalled = false;
        if (lift > weight && v > 20) {
            s_.on_ground = false;
            s_.gamma = 0.01;
        } else if (s_.altitude_m > ground + 0.1) {
            // Rolled off the deck's bow or side: in the air, level.
            s_.on_ground = false;
            s_.gamma = 0;
        } else {
            s_.altitude_m = ground;
        }
    } else {
        // The angle of attack runs to what the elevator and trim hold, the
        // slower the less air there is over the tail. The tail's damping
        // takes some off while the path curves upward, so the speed and
        // height settle in a few swings (a damped phugoid) rather than for ever.
        lag(s_.alpha, commanded_alpha(in) - 12.0 * s_.gamma_rate, 0.35 / std::max(authority, 0.15),
            dt);
        const Aero a = aero(in, s_.alpha);
        s_.stalled = s_.alpha > a.alpha_stall;
        const double lift = q * kWingArea * a.cl, drag = q * kWingArea * a.cd;
        // Roll: ailerons and roll trim; a stall drops the left wing.
        double roll = 80 * std::clamp(in.aileron + 0.1 * in.roll_trim, -1.0, 1.0) * authority;
        if (s_.stalled) roll -= 15;
        // Wings held within 85 degrees: no aerobatics.
        s_.bank = std::clamp(s_.bank + roll * dt, -85.0, 85.0);
        const double phi = s_.bank * kDeg, vv = std::max(v, 10.0);
        s_.tas =
            std::max(0.0, v + (thrust * std::cos(s_.alpha) - drag - weight * std::sin(s_.gamma)) /
                                  kMassKg * dt);
        s_.gamma_rate =
            (lift * std::cos(phi) + thrust * std::sin(s_.alpha) - weight * std::cos(s_.gamma)) /
            (kMassKg * vv);
        s_.gamma += s_.gamma_rate * dt;
        s_.gamma = std::clamp(s_.gamma, -80 * kDeg, 80 * kDeg);
        // A banked lift vector turns the aircraft: g tan(bank) / V in a level turn.
        s_.turn_rate =
            lift * std::sin(phi) / (kMassKg * vv * std::cos(s_.gamma)) / kDeg + 3 * yaw * authority;
        s_.pitch = (s_.gamma + s_.alpha) / kDeg;
        s_.altitude_m += v * std::sin(s_.gamma) * dt;
        if (s_.altitude_m <= ground) {
            // Touch-down (on the deck or the sea: no crash is modelled).
            s_.altitude_m = ground;
            s_.on_ground = true;
            s_.gamma = 0;
            s_.bank = 0;
        }
    }
    s_.heading = wrap360(s_.heading + s_.turn_rate * dt);
    s_.vertical_speed = s_.on_ground ? 0 : v * std::sin(s_.gamma);
    const double along = s_.tas * std::cos(s_.gamma) * dt;
    s_.north_m += along * std::cos(s_.heading * kDeg);
    s_.east_m += along * std::sin(s_.heading * kDeg);
    // The ball swings out of a skid: right rudder puts it left.
    lag(s_.slip_ball, std::clamp(-0.8 * yaw * (s_.on_ground ? 0.2 : authority), -1.0, 1.0), 0.3,
        dt);
    const Aero a = aero(in, s_.alpha);
    // The stall warning vane: within 2 degrees of the stall, in the air, on the bus.
    s_.stall_warning =
        !s_.on_ground && s_.alpha > a.alpha_stall - 2 * kDeg && s_.bus_volts >= kBusPoweredVolts;
}

void Aircraft::instruments(const Inputs& in, double dt) {
    // Pitot-static: indicated airspeed from the dynamic pressure, altitude
    // from the static pressure against the altimeter's setting.
    // From the step's start: the height moved by centimetres since.
    const double rho = air_.rho;
    s_.ias_kt = s_.tas * std::sqrt(rho / kRho0) / kKt;
    s_.indicated_alt_ft = altimeter_reading(air_.p_inhg, in.altimeter_setting);
    // The vertical-speed needle lags the altimeter by about 1.5 s; a change
    // of the setting is not a climb.
    const double static_rate = s_.vertical_speed / kFt * 60;
    lag(s_.vsi_fpm, static_rate, 1.5, dt);

    // The turn needle's gyro is electric: it runs down without the bus.
    lag(s_.turn_needle, s_.bus_volts >= kBusPoweredVolts ? s_.turn_rate : 0.0, 0.5, dt);
    // Vacuum from the engine-driven pump: 5 inHg from 900 rpm; the gyros
    // spin up in about 20 s and run down over two minutes.
    s_.suction_inhg = 5 * std::min(1.0, s_.rpm / 900);
    const double spin_target = s_.suction_inhg / 5;
    lag(s_.gyro_spin, spin_target, spin_target > s_.gyro_spin ? 20.0 : 120.0, dt);
    // A spinning gyro holds the true attitude; a slow one lets the card
    // wander and lean (its rest: 8 degrees nose down, 12 right).
    const double rigid = 200 * s_.gyro_spin * s_.gyro_spin;
    auto follow = [&](double& shown, double truth, double rest) {
        const double d = std::clamp(truth - shown, -rigid * dt, rigid * dt);
        shown += d;
        shown += (rest - shown) * std::min(1.0, dt * 0.5 * (1 - s_.gyro_spin) * (1 - s_.gyro_spin));
    };
    if (in.gyro_caged) {
        // Caged: the card is held level.
        s_.ai_pitch = 0, s_.ai_bank = 0;
    } else {
        follow(s_.ai_pitch, s_.pitch, -8);
        follow(s_.ai_bank, s_.bank, 12);
    }
    // The directional gyro keeps its setting from the aircraft's heading
    // while it spins; stopped, its card stays put as the aircraft turns.
    if (s_.gyro_spin > 0.5) {
        const double want = wrap360(s_.heading + s_.dg_offset);
        s_.dg_heading = wrap360(s_.dg_heading +
                                std::clamp(wrap180(want - s_.dg_heading), -rigid * dt, rigid * dt));
    } else {
        s_.dg_offset = wrap180(s_.dg_heading - s_.heading);
    }
    // The magnetic compass card, damped (no turning or acceleration errors).
    s_.compass = wrap360(s_.compass + wrap180(s_.heading - s_.compass) * std::min(1.0, dt / 1.0));
}

AirStart Aircraft::start_in_air(double altitude_ft, double heading_deg, double ias_kt) {
    start_on_deck();
    const double h = std::clamp(altitude_ft, 0.0, 30000.0) * kFt;
    const double rho = density(h);
    s_.on_ground = false;
    s_.altitude_m = h;
    s_.heading = s_.compass = s_.dg_heading = wrap360(heading_deg);
    s_.dg_offset = 0;
    s_.tas = std::clamp(ias_kt, 80.0, 300.0) * kKt / std::sqrt(rho / kRho0);
    s_.gamma = 0, s_.bank = 0;
    // Trimmed: the angle of attack whose lift carries the weight.
    Inputs in;
    in.gear = 0;
    const double q = 0.5 * rho * s_.tas * s_.tas;
    const double cl = kMassKg * kG / (q * kWingArea);
    s_.alpha = (-2 * kDeg) + cl / 5.0;
    s_.pitch = s_.alpha / kDeg;
    const Aero a = aero(in, s_.alpha);
    AirStart out;
    out.pitch_trim = std::clamp((s_.alpha - kAlphaNeutralDeg * kDeg) / kAlphaPerTrim, -0.35, 0.35);
    // The power that holds the speed, at 2100 rpm, auto-rich.
    const double drag = q * kWingArea * a.cd;
    const double hp = drag * std::max(s_.tas, 33.0) / (745.7 * 0.82);
    out.propeller = (2100.0 - 1200) / 1500;
    out.mixture = 1;
    const double map =
        kFrictionMapInHg + hp / 2000 * (kRatedMapInHg - kFrictionMapInHg) * 2700 / 2100;
    out.throttle = throttle_for_manifold(map, pressure_inhg(h));
    // Rudder trim against the torque.
    out.rudder_trim = propeller_torque(hp, ias_kt) / kRudderPerTrim;
    s_.running = true;
    s_.rpm = 2100;
    s_.manifold_inhg = map;
    s_.power_hp = hp;
    const double t = temperature_c(h);
    s_.oil_c = t + 60, s_.cht_c = t + 120, s_.carb_c = t;
    s_.oil_psi = 80, s_.fuel_psi = 16;
    s_.gyro_spin = 1, s_.suction_inhg = 5;
    s_.ai_pitch = s_.pitch, s_.ai_bank = 0;
    s_.ias_kt = ias_kt;
    s_.indicated_alt_ft = altitude_ft;
    return out;
}

void Aircraft::set_gyro_heading_by(double degrees) {
    s_.dg_heading = wrap360(s_.dg_heading + degrees);
    s_.dg_offset = wrap180(s_.dg_offset + degrees);
}

void Aircraft::radios(const Inputs& in) {
    const bool powered = s_.bus_volts >= kBusPoweredVolts && in.avionics;
    if (!powered) {
        s_.nav1 = s_.nav2 = s_.adf = Reception{};
    } else {
        s_.nav1 = receive(stations, StationKind::Vor, in.nav1_khz, s_.north_m, s_.east_m);
        s_.nav2 = receive(stations, StationKind::Vor, in.nav2_khz, s_.north_m, s_.east_m);
        s_.adf = receive(stations, StationKind::Ndb, in.adf_khz, s_.north_m, s_.east_m);
    }
    if (s_.nav1.received()) {
        // TO while the course points within 90 degrees of the station; the
        // needle's full scale is 10 degrees off the course.
        const double to = s_.nav1.bearing_to, from = wrap360(to + 180);
        const bool is_to = std::fabs(wrap180(to - in.obs)) < 90;
        s_.to_from = is_to ? 1 : 2;
        const double off = is_to ? wrap180(to - in.obs) : wrap180(in.obs - from);
        s_.cdi = std::clamp(off / 10, -1.0, 1.0);
    } else {
        s_.to_from = 0;
        s_.cdi = 0;
    }
    // The ADF needle: the station's bearing from the nose; without a
    // station it rests at 90, as the indicator parks it.
    s_.adf_bearing = s_.adf.received() ? wrap360(s_.adf.bearing_to - s_.heading) : 90;
}

}  // namespace bench::aircraft
