// A scenario's pilot: each hold a small loop from the reading to the control.
#include "bench/sim/holds.h"

#include <algorithm>
#include <cmath>

namespace bench::aircraft {

namespace {

constexpr double kMaxBank = 30;                // degrees in a turn to a heading
constexpr double kMaxClimb = 1500 * kFt / 60;  // m/s towards an altitude

}  // namespace

bool Holds::check(const std::string& what, double value, std::string& error) {
    struct Range {
        const char* name;
        double lo, hi;
    };
    static constexpr Range kRanges[] = {{"airspeed", 0, 400},
                                        {"altitude", 0, 40000},
                                        {"vertical-speed", -6000, 6000},
                                        {"heading", 0, 360}};
    for (const Range& r : kRanges) {
        if (what != r.name) continue;
        if (value >= r.lo && value <= r.hi) return true;
        error = "pilot " + what + " takes " + std::to_string(static_cast<int>(r.lo)) + " to " +
                std::to_string(static_cast<int>(r.hi));
        return false;
    }
    error = "'pilot' wants off, home, or airspeed, altitude, vertical-speed or heading and a value";
    return false;
}

void Holds::set(const std::string& what, double value) {
    if (what == "off") return clear();
    if (what == "airspeed") airspeed = {true, value};
    if (what == "altitude") altitude = {true, value}, vertical_speed = {};
    if (what == "vertical-speed") vertical_speed = {true, value}, altitude = {};
    if (what == "heading") heading = {true, value}, home = false;
    if (what == "home") home = true, heading = {};
}

void Holds::fly(const State& s, Inputs& in, double& throttle, double dt) {
    if (!any() || s.crashed) return;
    if (!started_) {
        // Taking over from where the hands are.
        started_ = true;
        pitch_ = s.pitch, stick_ = in.elevator, aileron_ = 0, rudder_ = in.rudder;
        power_ = throttle;
    }
    const double p = s.rates.x, q = s.rates.y;
    if (s.on_ground) {
        // On the deck: the rudder keeps the heading; the stick is the scenario's.
        if (heading.on)
            in.rudder =
                std::clamp(0.08 * wrap180(heading.value - s.heading) - 0.5 * s.rates.z, -1.0, 1.0);
        pitch_ = s.pitch, stick_ = in.elevator;
        return;
    }
    // Roll: to the bank the heading asks for (or level), the roll rate damped.
    // Homing: the heading that puts the station on the nose (the needle at
    // 0), held while the ADF hears one.
    const bool steer = heading.on || (home && s.adf.received());
    const double course = home ? s.heading + s.adf_bearing : heading.value;
    const double bank =
        steer ? std::clamp(1.5 * wrap180(course - s.heading), -kMaxBank, kMaxBank) : 0.0;
    const double bank_error = bank - s.bank;
    aileron_ = std::clamp(aileron_ + 0.004 * bank_error * dt, -0.3, 0.3);
    in.aileron = std::clamp(aileron_ + 0.05 * bank_error - 0.3 * p, -1.0, 1.0);
    // Yaw: the ball in the middle.
    rudder_ = std::clamp(rudder_ + 2 * s.beta * dt, -1.0, 1.0);
    in.rudder = std::clamp(rudder_ + 3 * s.beta, -1.0, 1.0);
    // Pitch: an attitude that gives the rate or the speed asked for; the
    // stick holds the attitude. With a speed and a rate or height, the
    // throttle holds the speed.
    const bool rate = altitude.on || vertical_speed.on;
    double attitude_error = 0;
    if (rate) {
        const double want = altitude.on ? std::clamp(0.1 * (altitude.value * kFt - s.altitude_m),
                                                     -kMaxClimb, kMaxClimb)
                                        : vertical_speed.value * kFt / 60;
        const double e = want - s.vertical_speed;  // m/s
        pitch_ += 0.05 * e * dt;
        attitude_error = pitch_ + 0.3 * e - s.pitch;
        if (airspeed.on) {
            const double se = airspeed.value - s.ias_kt;
            power_ = std::clamp(power_ + 0.01 * se * dt, 0.0, 1.0);
            throttle = std::clamp(power_ + 0.03 * se, 0.0, 1.0);
        }
    } else if (airspeed.on) {
        const double e = s.ias_kt - airspeed.value;  // knots
        pitch_ += 0.05 * e * dt;
        attitude_error = pitch_ + 0.3 * e - s.pitch;
    }
    if (rate || airspeed.on) {
        pitch_ = std::clamp(pitch_, -30.0, 30.0);
        stick_ = std::clamp(stick_ + 0.02 * attitude_error * dt, -1.0, 1.0);
        in.elevator = std::clamp(stick_ + 0.04 * attitude_error - 0.3 * q, -1.0, 1.0);
    }
}

}  // namespace bench::aircraft
