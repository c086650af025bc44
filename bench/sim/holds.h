// A scenario's pilot: hands on the stick, the rudder and (asked for a speed
// and a height or a rate together) the throttle, holding what the scenario
// asks: an indicated airspeed, an altitude or a vertical speed, a heading.
// With any hold on it keeps the wings level (or banks to the heading) and
// the ball in the middle; on the deck it steers with the rudder alone.
// It flies as a pilot does, from what the aircraft shows, once a gauge
// frame, so a scenario's run stays deterministic.
#pragma once

#include <string>

#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

struct Holds {
    struct Hold {
        bool on = false;
        double value = 0;
    };
    Hold airspeed;        // knots indicated
    Hold altitude;        // feet above the sea
    Hold vertical_speed;  // feet a minute, + up (instead of an altitude)
    Hold heading;         // degrees true
    bool home = false;    // steers the ADF's needle onto the nose (instead of a heading)

    bool any() const {
        return airspeed.on || altitude.on || vertical_speed.on || heading.on || home;
    }
    void clear() { *this = Holds{}; }
    // The stick, rudder and throttle (0..1, in and out) for the next frame
    // of `dt` seconds.
    void fly(const State& s, Inputs& controls, double& throttle, double dt);

    // A scenario line's words after `pilot`: "off", "home", or "airspeed
    // KNOTS", "altitude FEET", "vertical-speed FPM", "heading DEGREES";
    // false with `error` set for anything else.
    static bool check(const std::string& what, double value, std::string& error);
    void set(const std::string& what, double value);

private:
    bool started_ = false;
    double pitch_ = 0, stick_ = 0, aileron_ = 0, rudder_ = 0, power_ = 0;
};

}  // namespace bench::aircraft
