// The pilot's controls: one table row per control.
#include "bench/sim/pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/sim/sim_model.h"
#include "module/vocabulary.h"

namespace bench::aircraft {

namespace {

// Both the table below and the Control enum expand from B7_PILOT_CONTROLS, so a control's row sits
// at its enum value and row() can index with it. The limits serve twice: set() clamps to them,
// while find() refuses a scenario's value beyond them.
struct Row {
    const char* name;
    double lo, hi;
};
constexpr Row kRows[] = {
#define B7_PILOT_ROW(id, name, lo, hi, meaning) {name, lo, hi},
    B7_PILOT_CONTROLS(B7_PILOT_ROW)
#undef B7_PILOT_ROW
};
const Row& row(Control c) { return kRows[static_cast<std::size_t>(c)]; }
// Rests on the order of the control list: the switches stand last, from CarbHeat on. A lever or
// axis added after CarbHeat would be taken for a switch by find() and accept 0 and 1 alone.
bool is_switch(Control c) { return c >= Control::CarbHeat; }

// Where each control lives: the quadrant levers in their tokens (the
// panel's levers move them too), the others in the model's inputs.
template <class In>
auto field(In& in, Control c) -> decltype(&in.elevator) {
    // A null result means the control lives elsewhere. get() and set() try field(), then flag(),
    // then token(), so a control needs a case in one of the three; without one it ends at token 0.
    switch (c) {
        case Control::Elevator: return &in.elevator;
        case Control::Aileron: return &in.aileron;
        case Control::Rudder: return &in.rudder;
        case Control::Brakes: return &in.brakes;
        default: return nullptr;
    }
}
template <class In>
auto flag(In& in, Control c) -> decltype(&in.carb_heat) {
    switch (c) {
        case Control::CarbHeat: return &in.carb_heat;
        case Control::Avionics: return &in.avionics;
        case Control::GyroCage: return &in.gyro_caged;
        default: return nullptr;
    }
}
std::uint32_t token(Control c) {
    switch (c) {
        case Control::Throttle: return b7::tok::quadrant_lever_1;
        case Control::Propeller: return b7::tok::quadrant_lever_2;
        case Control::Mixture: return b7::tok::quadrant_lever_3;
        default: return 0;
    }
}

}  // namespace

double get(const SimModel& m, Control c) {
    if (const double* f = field(m.controls, c)) return *f;
    if (const bool* b = flag(m.controls, c)) return *b ? 1 : 0;
    const double v = m.sim.number(token(c));
    return std::isnan(v) ? row(c).lo : std::clamp(v, row(c).lo, row(c).hi);
}

// NaN is caught before the clamp because std::clamp hands NaN back unchanged. For a switch the
// threshold is strict: 0.5 is off, 0.51 is on.
void set(SimModel& m, Control c, double value) {
    const Row& r = row(c);
    const double v = std::isnan(value) ? r.lo : std::clamp(value, r.lo, r.hi);
    if (double* f = field(m.controls, c))
        *f = v;
    else if (bool* b = flag(m.controls, c))
        *b = v > 0.5;
    else
        m.sim.set(token(c), v);
}

// A `by` that is NaN or infinite moves nothing; passed on, it would throw the control to an end of
// its travel. A throttle at 0.97 nudged by 1/16 comes to 1.0325 and stops at 1.
void nudge(SimModel& m, Control c, double by) {
    set(m, c, get(m, c) + (std::isfinite(by) ? by : 0.0));
}

void centre(SimModel& m) {
    for (Control c : {Control::Elevator, Control::Aileron, Control::Rudder}) set(m, c, 0);
}

int gear_toggle(SimModel& m, int asked) {
    // The handle token: 0 up .. 16383 down, in between while travelling.
    const double lever = m.sim.number(b7::tok::gear_handle);
    const bool moving = lever > 0 && lever < 16383 && asked != 0;
    // With the lever at 6000 and `asked` +1 the gear is on its way down, so this asks -1. At rest,
    // or with `asked` 0, the half of the travel decides: 16383 gives -1, 0 gives +1.
    const int ask = moving ? -asked : lever > 16383 / 2.0 ? -1 : 1;
    m.bench.service_event(ask < 0 ? b7::evt::gear_up : b7::evt::gear_down, 0, Source::HostRect);
    return ask;
}

void flaps(SimModel& m, int detents) {
    const int n = std::clamp(detents, -kAllDetents, kAllDetents);
    // One event per detent. The model counts each from the detent the lever is already running to,
    // so several in a row add up.
    for (int i = 0; i < std::abs(n); ++i)
        m.bench.service_event(n > 0 ? b7::evt::flaps_down_a_detent : b7::evt::flaps_up_a_detent, 0,
                              Source::HostRect);
}

namespace {

// The control a name means, or -1 with `error` set.
int find(const std::string& name, double value, std::string& error) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        const auto c = static_cast<Control>(i);
        if (name != r.name) continue;
        // Written as negated ranges so that NaN, which fails each comparison, is refused too.
        if (is_switch(c) ? !(value == 0 || value == 1) : !(value >= r.lo && value <= r.hi)) {
            char b[96];
            if (is_switch(c))
                std::snprintf(b, sizeof b, "control %s takes 0 or 1", r.name);
            else
                std::snprintf(b, sizeof b, "control %s takes %g to %g", r.name, r.lo, r.hi);
            error = b;
            return -1;
        }
        return static_cast<int>(i);
    }
    error = "unknown control '" + name + "' (" + control_names() + ")";
    return -1;
}

}  // namespace

bool check_control(const std::string& name, double value, std::string& error) {
    return find(name, value, error) >= 0;
}

// A refused name or value leaves the model as it was.
bool set_by_name(SimModel& m, const std::string& name, double value, std::string& error) {
    const int i = find(name, value, error);
    if (i >= 0) set(m, static_cast<Control>(i), value);
    return i >= 0;
}

std::string control_names() {
    std::string out;
    for (const Row& r : kRows) out += (out.empty() ? "" : ", ") + std::string(r.name);
    return out;
}

}  // namespace bench::aircraft
