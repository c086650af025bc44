// The aircraft model's flight: a rigid body in six degrees of freedom (the
// aerodynamic forces and moments from the angle of attack, the sideslip,
// the body rates and the controls; thrust, torque and slipstream; weight),
// the roll on the carrier's deck with its wheels, brakes and arrestor
// wires, the touch of the deck or the sea; then the instruments' sources and
// the radio receivers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

namespace {

constexpr double kRho0 = 1.225;
// The lift curve: 4.8 a radian (a wing of aspect ratio 5.5), its zero-lift
// angle 2 degrees below the body's axis; a negative stall at CL -1.
constexpr double kLiftSlope = 4.8, kClMinClean = -1.0;
// Drag: 0.017 with everything up and CL^2 / (pi AR e) on top (e 0.78).
constexpr double kCd0 = 0.017, kInduced = 0.075;
// Where the stall's separation is complete, past the stall angle.
constexpr double kStallSpread = 4 * kDeg;
// The propeller: 84 % at speed; static thrust 28 kN (6,300 lb).
constexpr double kPropEfficiency = 0.84, kPropV0 = 30, kStaticThrust = 28000;
constexpr double kDiscArea = 12.4;  // m^2, a 13 ft 1 in propeller
// Rudder travel a unit of rudder trim gives.
constexpr double kRudderPerTrim = 0.3;
// Tail-wheel geometry: 7 m from the main wheels; 25 degrees of steering.
constexpr double kWheelBase = 7, kTailWheelSteer = 25 * kDeg;
// On the wheels: three-point 12 degrees nose up, tail up 1 degree.
constexpr double kThreePoint = 12 * kDeg, kTailUp = 1 * kDeg;
// The hook's point trails the main wheels by 6 m; a wire stops the
// aircraft about 110 ft on from where it caught it (its pull aimed at 100).
constexpr double kHookBehind = 6, kWireRun = 100 * kFt;

struct Controls {
    double elevator, aileron, rudder;  // -1 .. 1, trims folded in
    double pitch_trim;                 // radians
    double flaps, gear, cowl, hook, fold;
};

Controls controls_of(const Inputs& in) {
    Controls c;
    c.elevator = std::clamp(in.elevator, -1.0, 1.0);
    c.aileron = std::clamp(in.aileron + 0.1 * in.roll_trim, -1.0, 1.0);
    c.rudder = std::clamp(in.rudder + kRudderPerTrim * in.rudder_trim, -1.0, 1.0);
    c.pitch_trim = std::clamp(in.pitch_trim, -kPitchTrimRange, kPitchTrimRange);
    c.flaps = std::clamp(in.flaps, 0.0, 1.0);
    c.gear = std::clamp(in.gear, 0.0, 1.0);
    c.cowl = std::clamp(in.cowl_flaps, 0.0, 1.0);
    c.hook = std::clamp(in.hook, 0.0, 1.0);
    c.fold = std::clamp(in.wing_fold, 0.0, 1.0);
    return c;
}

// The wing's stall angles (radians) for the flaps and the wing fold.
struct Wing {
    double alpha0, alpha_stall, alpha_neg, cl_max, slope;
};
Wing wing_of(const Controls& c) {
    Wing w;
    w.alpha0 = (-2 - 10 * c.flaps) * kDeg;
    w.slope = kLiftSlope * (1 - 0.7 * c.fold);
    w.cl_max = (kClMaxClean + kClMaxFlaps * c.flaps) * (1 - 0.7 * c.fold);
    w.alpha_stall = w.alpha0 + w.cl_max / w.slope;
    w.alpha_neg = w.alpha0 + kClMinClean * (1 - 0.7 * c.fold) / w.slope;
    return w;
}

// How far past the stall the wing is at this angle (0 .. 1), either way.
double stall_target(const Wing& w, double alpha) {
    const double over = std::max(alpha - w.alpha_stall, w.alpha_neg - alpha);
    return std::clamp(over / kStallSpread, 0.0, 1.0);
}

// The elevator's share of the slipstream's gain.
double pitch_tail(double tail) { return 1 + 0.25 * (tail - 1); }

// The aerodynamic coefficients: forces in the wind axes, moments in the
// body's. `tail` is the dynamic pressure over the tail against the free
// stream's (the slipstream raises it at high power and low speed).
struct Coefficients {
    double cl, cd, cy, roll, pitch, yaw;
};
Coefficients aero(const Controls& c, const Wing& w, double alpha, double sa, double ca, double beta,
                  double ph, double qh, double rh, double depth, double tail, double t) {
    Coefficients k;
    // Attached flow: the straight lift line, held at the stall's values
    // beyond it; separated: a flat plate's 1.05 sin 2a. The stall's depth
    // blends one into the other, so lift falls past the stall.
    const double attached = w.slope * (std::clamp(alpha, w.alpha_neg, w.alpha_stall) - w.alpha0);
    const double separated = 1.05 * 2 * sa * ca;
    const double flow = std::fabs(alpha) < kPi / 2 ? 1.0 : 0.0;  // flying backwards: no wing
    k.cl = flow * (1 - depth) * attached + (1 - flow * (1 - depth)) * separated;
    k.cd = kCd0 + 0.016 * c.gear + 0.06 * c.flaps + 0.006 * c.cowl + 0.002 * c.hook +
           0.03 * c.fold + kInduced * k.cl * k.cl * (1 - depth) +
           (1 - flow * (1 - depth)) * 1.2 * sa * sa + 0.5 * beta * beta;
    k.cy = -0.7 * beta - 0.1 * c.rudder * tail;
    // Roll: dihedral, damping (lost as the stall deepens: autorotation),
    // the yaw rate's lift difference, the ailerons. Deep in the stall a
    // sideslip drops the wing the rudder yaws towards.
    k.roll = -0.15 * beta - 0.45 * (1 - 1.1 * depth) * ph + (0.03 + 0.1 * k.cl) * rh +
             0.042 * c.aileron * (1 - 0.5 * depth) + 0.004 * c.rudder * tail - 0.3 * depth * beta;
    // Pitch: stable about 3 degrees; the elevator's 0.22 full travel, the
    // trim tab's 0.42 a radian, both with a quarter of the slipstream's
    // gain (more would make the speed unstable at high power); damping;
    // flaps nose down; the stall drops the nose and buffets.
    const double buffet = depth > 0 ? 0.02 * depth * std::sin(t * 2 * kPi * 6.5) : 0.0;
    k.pitch = -0.6 * (sa - std::sin(3 * kDeg)) +
              (0.22 * c.elevator + 0.42 * c.pitch_trim) * pitch_tail(tail) - 10 * qh -
              0.04 * c.flaps - 0.12 * depth + buffet;
    // Yaw: weathercock stability, damping (less in the stall), adverse yaw
    // from the roll rate and ailerons, the rudder.
    k.yaw = 0.07 * beta - 0.15 * (1 - 0.6 * depth) * rh - 0.04 * ph - 0.004 * c.aileron +
            0.022 * c.rudder * tail;
    return k;
}

// Thrust (N) from the shaft power (hp) at the airspeed (m/s); a windmilling
// or idling propeller drags instead at the dynamic pressure `q`.
double thrust(double hp, double v, double q) {
    const double t = std::min(kStaticThrust,
                              kPropEfficiency * hp * 745.7 / std::sqrt(v * v + kPropV0 * kPropV0));
    return t - q * kWingArea * 0.016 * std::max(0.0, 1 - hp / 250);
}

// The tail's dynamic pressure against the free stream's: the slipstream adds
// 0.4 T / disc area.
double tail_factor(double q, double t) {
    return q > 1 ? 1 + 0.4 * std::max(0.0, t) / kDiscArea / q : 1.0;
}

double norm(Vec3 v) { return std::sqrt(dot(v, v)); }

// The engine's torque rolls the airframe left; the wing's rigging takes out
// what cruise power (600 hp) gives, so a quarter of the rest is felt: left
// at full power, a little right at idle. N m.
double torque_roll(double hp, double rpm) {
    const double omega = std::max(rpm, 300.0) * 2 * kPi / 60;
    return -0.25 * (hp - 600) * 745.7 / omega;
}

}  // namespace

// ---- Attitude.
Quat from_euler(double psi, double theta, double phi) {
    const double cy = std::cos(psi / 2), sy = std::sin(psi / 2), cp = std::cos(theta / 2),
                 sp = std::sin(theta / 2), cr = std::cos(phi / 2), sr = std::sin(phi / 2);
    return {cr * cp * cy + sr * sp * sy, sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
            cr * cp * sy - sr * sp * cy};
}
void to_euler(const Quat& q, double& psi, double& theta, double& phi) {
    phi = std::atan2(2 * (q.w * q.x + q.y * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    theta = std::asin(std::clamp(2 * (q.w * q.y - q.z * q.x), -1.0, 1.0));
    psi = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
}
Vec3 body_to_earth(const Quat& q, Vec3 v) {
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z,
                 yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {(1 - 2 * (yy + zz)) * v.x + 2 * (xy - wz) * v.y + 2 * (xz + wy) * v.z,
            2 * (xy + wz) * v.x + (1 - 2 * (xx + zz)) * v.y + 2 * (yz - wx) * v.z,
            2 * (xz - wy) * v.x + 2 * (yz + wx) * v.y + (1 - 2 * (xx + yy)) * v.z};
}
Vec3 earth_to_body(const Quat& q, Vec3 v) { return body_to_earth({q.w, -q.x, -q.y, -q.z}, v); }

// ---- The world.
Vec3 Aircraft::ship_velocity() const {
    const double c = world.ship_course_deg * kDeg, v = std::clamp(world.ship_kt, 0.0, 40.0) * kKt;
    return {v * std::cos(c), v * std::sin(c), 0};
}
Vec3 Aircraft::wind_velocity() const {
    // The wind blows from its direction: the air moves the other way.
    const double c = world.wind_from_deg * kDeg, v = std::clamp(world.wind_kt, 0.0, 100.0) * kKt;
    return {-v * std::cos(c), -v * std::sin(c), 0};
}
bool Aircraft::over_deck(double north_m, double east_m, double& along, double& across) const {
    double c = ship_cos_, sn = ship_sin_;
    if (world.ship_course_deg != ship_course_)
        c = std::cos(world.ship_course_deg * kDeg), sn = std::sin(world.ship_course_deg * kDeg);
    const double dn = north_m - s_.ship_north_m, de = east_m - s_.ship_east_m;
    along = dn * c + de * sn;
    across = -dn * sn + de * c;
    return std::fabs(along) < kDeckLengthM / 2 && std::fabs(across) < kDeckWidthM / 2;
}

void Aircraft::crash(const std::string& what) {
    s_.crashed = true;
    s_.outcome = Outcome::Crashed;
    s_.on_ground = s_.altitude_m <= kDeckHeightM + 1;
    s_.running = false;
    s_.velocity = {};
    s_.rates = {};
    s_.tas = 0, s_.roll_speed = 0;
    note("crashed: " + what);
}

void Aircraft::flight(const Inputs& in, double dt) {
    if (s_.crashed) {
        // Where it came to grief: the deck carries the wreck along.
        if (s_.altitude_m > 1) {
            const Vec3 v = ship_velocity();
            s_.north_m += v.x * dt, s_.east_m += v.y * dt;
        }
        s_.tas = 0, s_.vertical_speed = 0, s_.turn_rate = 0;
        return;
    }
    const bool flying = !s_.on_ground;
    if (flying)
        air_motion(in, dt);
    else
        ground_roll(in, dt);
    double psi, theta, phi;
    to_euler(s_.attitude, psi, theta, phi);
    s_.heading = wrap360(psi / kDeg), s_.pitch = theta / kDeg, s_.bank = phi / kDeg;
    s_.vertical_speed = -s_.velocity.z;
    if (flying && !s_.crashed) {
        // The heading's rate from the body rates.
        const double sp = std::sin(phi), cp = std::cos(phi);
        s_.turn_rate = (s_.rates.y * sp + s_.rates.z * cp) / std::max(std::cos(theta), 0.1) / kDeg;
    }
    if (s_.on_ground) s_.stall_warning = false;
}

void Aircraft::air_motion(const Inputs& in, double dt) {
    const Controls c = controls_of(in);
    const Wing w = wing_of(c);
    const double rho = air_.rho;
    const Vec3 air = earth_to_body(s_.attitude, s_.velocity - wind_velocity());
    const double v = norm(air), vs = std::max(v, 1.0), q = 0.5 * rho * v * v;
    s_.tas = v;
    s_.alpha = std::atan2(air.z, air.x);
    const double sb = std::clamp(air.y / vs, -1.0, 1.0), cb = std::sqrt(1 - sb * sb);
    s_.beta = std::asin(sb);
    // The angle's sine and cosine from the air's components (no trigonometry).
    const double uw = std::sqrt(air.x * air.x + air.z * air.z);
    const double sa = uw > 1e-9 ? air.z / uw : 0.0, ca = uw > 1e-9 ? air.x / uw : 1.0;
    // The stall warning vane: within 2 degrees of the stall, on the bus.
    s_.stall_warning =
        s_.alpha > w.alpha_stall - 2 * kDeg && v > 5 && s_.bus_volts >= kBusPoweredVolts;
    // The stall's depth: separation spreads in a fifth of a second and
    // heals in a third once the angle is back below the stall.
    const double target = stall_target(w, s_.alpha);
    lag(s_.stall_depth, target, target > s_.stall_depth ? 0.2 : 0.3, dt);
    const bool was_stalled = s_.stalled;
    s_.stalled = s_.stall_depth > 0.15;
    if (s_.stalled && !was_stalled) {
        s_.stall_ias_kt = s_.ias_kt / std::sqrt(std::max(s_.load_factor, 0.5));
        // Said once a stall, not at each buffet of one held (3 s apart).
        if (s_.stall_ias_kt > 0 && s_.time_s - s_.stall_noted_s > 3) {
            s_.stall_noted_s = s_.time_s;
            char buf[64];
            std::snprintf(buf, sizeof buf, "stall at %.0f kt", s_.stall_ias_kt);
            note(buf);
        }
    }
    const double t = thrust(s_.power_hp, v, q), tail = tail_factor(q, t);
    const double hb = kSpan / (2 * vs), hc = kChord / (2 * vs);
    const Coefficients k = aero(c, w, s_.alpha, sa, ca, s_.beta, s_.rates.x * hb, s_.rates.y * hc,
                                s_.rates.z * hb, s_.stall_depth, tail, s_.time_s);
    const double qs = q * kWingArea;
    const double lift = qs * k.cl, drag = qs * k.cd;
    const Vec3 force{lift * sa - drag * ca * cb + t, qs * k.cy - drag * sb,
                     -lift * ca - drag * sa * cb};
    // The engine's torque rolls the airframe, the slipstream yaws it left.
    const Vec3 moment{qs * kSpan * k.roll + torque_roll(s_.power_hp, s_.rpm), qs * kChord * k.pitch,
                      qs * kSpan * k.yaw - 0.12 * std::max(0.0, t)};
    const Vec3 r = s_.rates;
    s_.rates.x += (moment.x - (kIzz - kIyy) * r.y * r.z) / kIxx * dt;
    s_.rates.y += (moment.y - (kIxx - kIzz) * r.x * r.z) / kIyy * dt;
    s_.rates.z += (moment.z - (kIyy - kIxx) * r.x * r.y) / kIzz * dt;
    s_.load_factor = -force.z / (kMassKg * kG);
    const Vec3 acc = body_to_earth(s_.attitude, force) * (1 / kMassKg) + Vec3{0, 0, kG};
    const double before = s_.altitude_m;
    double along0, across0;
    const bool was_over = over_deck(s_.north_m, s_.east_m, along0, across0);
    s_.velocity = s_.velocity + acc * dt;
    s_.north_m += s_.velocity.x * dt, s_.east_m += s_.velocity.y * dt;
    s_.altitude_m -= s_.velocity.z * dt;
    // The attitude turns with the body rates: dq/dt = q (0, p, q, r) / 2.
    Quat& a = s_.attitude;
    const Vec3 p = s_.rates;
    const Quat d{-(a.x * p.x + a.y * p.y + a.z * p.z), a.w * p.x + a.y * p.z - a.z * p.y,
                 a.w * p.y + a.z * p.x - a.x * p.z, a.w * p.z + a.x * p.y - a.y * p.x};
    a.w += 0.5 * d.w * dt, a.x += 0.5 * d.x * dt, a.y += 0.5 * d.y * dt, a.z += 0.5 * d.z * dt;
    const double n = std::sqrt(a.w * a.w + a.x * a.x + a.y * a.y + a.z * a.z);
    a = n > 0 ? Quat{a.w / n, a.x / n, a.y / n, a.z / n} : Quat{};
    // The ball: the side force's pull, full at a sixth of a g.
    lag(s_.slip_ball, std::clamp(-force.y / (kMassKg * kG) / 0.16, -1.0, 1.0), 0.3, dt);

    // The surface under the wheels: the deck, or the sea.
    double along, across;
    const bool deck = over_deck(s_.north_m, s_.east_m, along, across);
    s_.deck_along_m = along, s_.deck_across_m = across;
    if (deck && !was_over && s_.altitude_m < kDeckHeightM - 0.5 && before < kDeckHeightM)
        return crash("struck the ship's side");
    const double surface = deck ? kDeckHeightM : 0.0;
    if (s_.altitude_m <= surface && before > surface - 0.5)
        touch(in, surface, deck, along, across);
    else if (s_.altitude_m <= 0)
        touch(in, 0, false, along, across);
}

void Aircraft::touch(const Inputs& in, double surface_m, bool deck, double, double) {
    s_.altitude_m = surface_m;
    const Vec3 rel = s_.velocity - (deck ? ship_velocity() : Vec3{});
    const double sink = rel.z, fpm = sink / kFt * 60, kt = s_.tas / kKt;
    char buf[96];
    if (!deck) {
        std::snprintf(buf, sizeof buf, "struck the sea at %.0f kt, %.0f ft/min down", kt, fpm);
        return crash(buf);
    }
    if (in.gear < 0.95) return crash("landed on the deck with the gear up");
    if (sink > kGearSinkLimit) {
        std::snprintf(buf, sizeof buf, "struck the deck at %.0f ft/min: the gear broke", fpm);
        return crash(buf);
    }
    if (std::fabs(s_.bank) > 14) return crash("a wing tip struck the deck");
    if (s_.pitch < -2) return crash("the propeller struck the deck");
    // On the wheels: the roll along the heading over the deck.
    s_.on_ground = true;
    const double hdg = s_.heading * kDeg;
    s_.roll_speed = rel.x * std::cos(hdg) + rel.y * std::sin(hdg);
    s_.rates = {0, 0, 0};
    s_.stall_depth = 0, s_.stalled = false;
    s_.attitude = from_euler(hdg, std::clamp(s_.pitch * kDeg, kTailUp, kThreePoint), 0);
    s_.outcome = Outcome::Landed;
    s_.hooked = false;
    std::snprintf(buf, sizeof buf, "touched down on the deck at %.0f kt, %.0f ft/min", kt, fpm);
    note(buf);
}

void Aircraft::ground_roll(const Inputs& in, double dt) {
    const Controls c = controls_of(in);
    const Wing w = wing_of(c);
    const double hdg = s_.heading * kDeg;
    const Vec3 fwd{std::cos(hdg), std::sin(hdg), 0};
    double along0, across0;
    over_deck(s_.north_m, s_.east_m, along0, across0);
    const Vec3 ship = ship_velocity();
    // The air over the wing, with the attitude on the wheels.
    const Vec3 earth = ship + fwd * s_.roll_speed;
    const Vec3 air = earth_to_body(s_.attitude, earth - wind_velocity());
    const double v = norm(air), vs = std::max(v, 1.0), q = 0.5 * air_.rho * v * v;
    s_.tas = v;
    s_.alpha = std::atan2(air.z, air.x);
    s_.beta = std::asin(std::clamp(air.y / vs, -1.0, 1.0));
    s_.stall_depth = 0, s_.stalled = false;
    const double t = thrust(s_.power_hp, std::max(0.0, air.x), q), tail = tail_factor(q, t);
    const double sa = std::sin(s_.alpha), ca = std::cos(s_.alpha);
    const Coefficients k = aero(c, w, s_.alpha, sa, ca, s_.beta, 0, s_.rates.y * kChord / (2 * vs),
                                0, 0, tail, s_.time_s);
    const double qs = q * kWingArea;
    const double lift = qs * k.cl, drag = qs * k.cd;
    const Vec3 force_b{lift * sa - drag * ca + t, qs * k.cy, -lift * ca - drag * sa};
    const Vec3 force = body_to_earth(s_.attitude, force_b);
    const double weight = kMassKg * kG, normal = std::max(0.0, weight + force.z);
    const double push = dot(force, fwd);
    s_.load_factor = 1;

    // Rolling friction 0.025, the brakes 0.5 more; standing, the tyres
    // hold up to 0.05 (0.65 braked) before the aircraft moves: idle power
    // does not creep it.
    const double brakes = std::clamp(in.brakes, 0.0, 1.0);
    const double mu = 0.025 + 0.5 * brakes, mu_static = 0.05 + 0.6 * brakes;
    double u = s_.roll_speed;
    if (s_.hooked) {
        // The wire's pull: the deceleration that stops it within kWireRun.
        const double run = std::max(1.0, kWireRun - (along0 - s_.hooked_at));
        u -= std::max(0.0, u) * std::max(0.0, u) / (2 * run) * dt;
        if (u < 0.3) {
            u = 0;
            if (s_.outcome == Outcome::Landed) {
                s_.outcome = Outcome::Trapped;
                s_.trap_run_ft = (along0 - s_.hooked_at) / kFt;
                char buf[64];
                std::snprintf(buf, sizeof buf, "trapped: stopped %.0f ft from the wire",
                              s_.trap_run_ft);
                note(buf);
            }
        }
    } else if (u != 0) {
        const double before = u;
        u += (push / kMassKg - (u > 0 ? 1 : -1) * mu * normal / kMassKg) * dt;
        if ((before > 0) != (u > 0) || std::fabs(u) < 1e-3) u = 0;  // friction does not reverse it
    } else if (std::fabs(push) > mu_static * normal) {
        u = (push - (push > 0 ? 1 : -1) * mu * normal) / kMassKg * dt;
        s_.takeoff_from = along0;
    }
    // Standing still in the wire (or held by it) after a trap stays put.
    if (s_.hooked && s_.outcome == Outcome::Trapped && c.hook > 0.5) u = 0;
    if (s_.hooked && c.hook < 0.5) s_.hooked = false;  // the hook raised clears the wire
    s_.roll_speed = u;

    double theta, psi, phi;
    to_euler(s_.attitude, psi, theta, phi);
    // Steering: the free tail wheel follows the pedals; locked, only the
    // rudder's air load (and the slipstream's) turns it.
    double yaw_rate = 0;
    if (u != 0) {
        // The wheel steers at taxiing speeds; its grip fades by 20 kt, and
        // it is off the deck once the tail is up.
        const double grip = std::clamp(1 - std::fabs(u) / (20 * kKt), 0.0, 1.0) *
                            std::clamp((theta - 4 * kDeg) / (4 * kDeg), 0.0, 1.0);
        const double steer = in.tail_wheel_lock ? 0.0 : kTailWheelSteer * c.rudder * grip;
        const double aero_yaw = qs * kSpan * k.yaw - 0.12 * std::max(0.0, t);
        yaw_rate = u * std::tan(steer) / kWheelBase + aero_yaw / 8e4;
        yaw_rate = std::clamp(yaw_rate, -0.6, 0.6);
    }
    // Pitch on the wheels: the aerodynamic moment about the main wheels
    // against the weight's (the centre of gravity 0.25 m behind them).
    double qrate = s_.rates.y;
    qrate += (qs * kChord * k.pitch + normal * 0.25 - 9000 * qrate) / kIyy * dt;
    theta += qrate * dt;
    if (theta >= kThreePoint) theta = kThreePoint, qrate = std::min(qrate, 0.0);
    if (theta <= kTailUp) theta = kTailUp, qrate = std::max(qrate, 0.0);
    s_.rates = {0, qrate, yaw_rate};
    s_.attitude = from_euler(psi + yaw_rate * dt, theta, 0);
    s_.turn_rate = yaw_rate / kDeg;
    const Vec3 fwd2{std::cos(psi + yaw_rate * dt), std::sin(psi + yaw_rate * dt), 0};
    s_.velocity = ship + fwd2 * u;
    s_.north_m += s_.velocity.x * dt, s_.east_m += s_.velocity.y * dt;
    lag(s_.slip_ball, std::clamp(-0.3 * c.rudder * std::min(1.0, q / 3000), -1.0, 1.0), 0.3, dt);

    double along, across;
    const bool deck = over_deck(s_.north_m, s_.east_m, along, across);
    s_.deck_along_m = along, s_.deck_across_m = across;
    // The hook's point rolling over a wire catches it.
    if (!s_.hooked && c.hook > 0.9 && s_.outcome == Outcome::Landed && u > 5) {
        for (double wire : kWiresAlongM) {
            if (along0 - kHookBehind < wire && along - kHookBehind >= wire) {
                s_.hooked = true;
                s_.hooked_at = along;
                break;
            }
        }
    }
    const bool lifts = -force.z > weight && v > 20;
    if (deck && !lifts) {
        s_.altitude_m = kDeckHeightM;
        return;
    }
    // Off the deck: flying, or off its edge and falling.
    s_.on_ground = false;
    s_.rates = {0, std::max(qrate, 0.0), yaw_rate};
    if (s_.outcome == Outcome::Landed && !s_.hooked) {
        s_.outcome = Outcome::Bolter;
        note(c.hook > 0.9 ? "bolter: the hook caught no wire" : "bolter: the hook was up");
    } else if (s_.outcome != Outcome::Landed) {
        s_.takeoff_run_ft = (along - s_.takeoff_from) / kFt;
        if (lifts) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "airborne after %.0f ft of deck", s_.takeoff_run_ft);
            note(buf);
        }
    }
    s_.hooked = false;
    if (lifts) s_.velocity.z = -0.2;
}

void Aircraft::instruments(const Inputs& in, double dt) {
    // Pitot-static: indicated airspeed from the dynamic pressure, altitude
    // from the static pressure against the altimeter's setting.
    // From the step's start: the height moved by centimetres since.
    const double rho = air_.rho;
    s_.ias_kt = s_.tas * std::sqrt(rho / kRho0) / kKt;
    if (steps_ % kStepsPerFrame == 0)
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
        const double d = std::clamp(wrap180(truth - shown), -rigid * dt, rigid * dt);
        shown = wrap180(shown + d);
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
    const double h = std::clamp(altitude_ft, 0.0, 40000.0) * kFt;
    air_ = atmosphere(h, world.sea_level_c - 15);
    const double rho = air_.rho;
    s_.on_ground = false;
    s_.altitude_m = h;
    const double psi = wrap360(heading_deg) * kDeg;
    s_.heading = s_.compass = s_.dg_heading = wrap360(heading_deg);
    s_.dg_offset = 0;
    s_.tas = std::clamp(ias_kt, 80.0, 350.0) * kKt / std::sqrt(rho / kRho0);
    const double v = s_.tas, q = 0.5 * rho * v * v, qs = q * kWingArea;
    Inputs in;
    in.gear = 0;
    const Controls c0 = controls_of(in);
    const Wing w = wing_of(c0);
    // Trimmed: the angle of attack whose lift (with the thrust's share)
    // carries the weight, the power that holds the speed at 2000 rpm, the
    // pitch trim that balances the moments.
    double rpm = 2000;
    double alpha = 2 * kDeg, hp = 800, t = 0, map = 30;
    const double t_amb = air_.t_c;
    for (int i = 0; i < 8; ++i) {
        const double cl = (kMassKg * kG - t * std::sin(alpha)) / qs;
        alpha = w.alpha0 + cl / w.slope;
        const Coefficients k =
            aero(c0, w, alpha, std::sin(alpha), std::cos(alpha), 0, 0, 0, 0, 0, 1, 0);
        // The thrust that balances the drag, and the manifold pressure
        // that gives it; beyond 2000 rpm's reach, at 2700.
        const double need = qs * k.cd / std::cos(alpha);
        const double top = stage_map(2, air_.p_inhg);
        for (double r : {2000.0, 2700.0}) {
            rpm = r;
            double lo = kIdleMapInHg, hi = std::min(kRatedMapInHg, top);
            for (int j = 0; j < 40; ++j) {
                map = (lo + hi) / 2;
                int stage = 0;
                while (stage < 2 && stage_map(stage, air_.p_inhg) < map) ++stage;
                hp = shaft_hp(map, rpm, t_amb, stage) * mixture_factor(kAutoLean);
                (thrust(hp, v, q) < need ? lo : hi) = map;
            }
            if (map < std::min(kRatedMapInHg, top) - 0.01) break;
        }
        t = thrust(hp, v, q);
    }
    const double tail = tail_factor(q, t);
    const Coefficients k =
        aero(c0, w, alpha, std::sin(alpha), std::cos(alpha), 0, 0, 0, 0, 0, tail, 0);
    AirStart out;
    out.pitch_trim =
        std::clamp(-k.pitch / (0.42 * pitch_tail(tail)), -kPitchTrimRange, kPitchTrimRange);
    out.propeller = (rpm - 1200) / 1500;
    out.mixture = kAutoLean;
    out.throttle = throttle_for_map(map);
    // Straight with the wings level: the sideslip, aileron and rudder that
    // balance the side force and the roll and yaw moments against the
    // engine's torque and the slipstream (Cramer's rule on the three
    // linear equations of aero()); the trims hold the aileron and rudder.
    const double lt = torque_roll(hp, rpm) / (qs * kSpan), nt = 0.12 * t / (qs * kSpan);
    const double m[3][3] = {
        {-0.7 - k.cd, 0, -0.1 * tail}, {-0.15, 0.042, 0.004 * tail}, {0.07, -0.004, 0.022 * tail}};
    const double rhs[3] = {0, -lt, nt};
    auto det = [](const double(&a)[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double x[3];
    for (int col = 0; col < 3; ++col) {
        double a[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a[i][j] = j == col ? rhs[i] : m[i][j];
        x[col] = det(a) / det(m);
    }
    const double beta = x[0];
    out.roll_trim = std::clamp(x[1] / 0.1, -1.0, 1.0);
    out.rudder_trim = std::clamp(x[2] / kRudderPerTrim, -1.0, 1.0);
    s_.attitude = from_euler(psi - beta, alpha, 0);
    s_.beta = beta;
    s_.velocity = Vec3{v * std::cos(psi), v * std::sin(psi), 0} + wind_velocity();
    s_.alpha = alpha;
    s_.pitch = alpha / kDeg, s_.bank = 0;
    s_.running = true;
    s_.rpm = rpm;
    s_.manifold_inhg = map;
    s_.power_hp = hp;
    s_.blower = 0;
    while (s_.blower < 2 && stage_map(s_.blower, air_.p_inhg) < map) ++s_.blower;
    s_.oil_c = t_amb + 70, s_.cht_c = t_amb + 185, s_.carb_c = t_amb;
    s_.oil_psi = 80, s_.fuel_psi = 16;
    s_.gyro_spin = 1, s_.suction_inhg = 5;
    s_.ai_pitch = s_.pitch, s_.ai_bank = 0;
    s_.ias_kt = ias_kt;
    s_.indicated_alt_ft = altitude_ft;
    s_.outcome = Outcome::None;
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
        const Listener at{s_.north_m, s_.east_m, s_.altitude_m, s_.ship_north_m, s_.ship_east_m};
        s_.nav1 = receive(stations, StationKind::Vor, in.nav1_khz, at);
        s_.nav2 = receive(stations, StationKind::Vor, in.nav2_khz, at);
        s_.adf = receive(stations, StationKind::Ndb, in.adf_khz, at);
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
