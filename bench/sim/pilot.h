// What a pilot's hands do: the flight controls, the engine levers and the
// model-only switches, by name (scenarios' `control NAME VALUE`) or by
// `Control` (a live viewer's keys), and the gear and flap keys. The
// controls act at the aircraft model's next step.
//
// A viewer maps the simulator's default keys onto these, for example:
//   keypad 8 / 2 (or Up / Down)   nudge(m, Control::Elevator, -0.05 / +0.05)
//   keypad 4 / 6 (or Left / Right) nudge(m, Control::Aileron, -0.05 / +0.05)
//   keypad 0 / Enter              nudge(m, Control::Rudder, -0.05 / +0.05)
//   keypad 5                      centre(m)
//   F1 / F2 / F3 / F4             set(m, Control::Throttle, 0), nudge(.., -1/16), nudge(.., +1/16),
//   set(.., 1) Ctrl+F1..F4, Ctrl+Shift+F1..F4 the same for Control::Propeller and Control::Mixture
//   . (held)                       set(m, Control::Brakes, 1), released: 0
//   G                             gear = gear_toggle(m, gear)
//   F5 / F6 / F7 / F8             flaps(m, -kAllDetents / -1 / +1 / +kAllDetents)
// and plays SimModel::ident_tone() for the Morse idents.
#pragma once

#include <string>

namespace bench {
class SimModel;
}

namespace bench::aircraft {

// clang-format off
#define B7_PILOT_CONTROLS(X) \
    X(Elevator,  "elevator",  -1, 1, "+ stick back, nose up") \
    X(Aileron,   "aileron",   -1, 1, "+ roll right") \
    X(Rudder,    "rudder",    -1, 1, "+ yaw right") \
    X(Brakes,    "brakes",     0, 1, "wheel brakes") \
    X(Throttle,  "throttle",   0, 1, "quadrant lever 1") \
    X(Propeller, "propeller",  0, 1, "quadrant lever 2: 0 1200 rpm .. 1 2700 rpm") \
    X(Mixture,   "mixture",    0, 1, "quadrant lever 3: 0 cut-off .. 1 auto-rich") \
    X(CarbHeat,  "carb-heat",  0, 1, "carburettor heat, 0 or 1") \
    X(Avionics,  "avionics",   0, 1, "avionics on the bus, 0 or 1") \
    X(GyroCage,  "gyro-cage",  0, 1, "attitude gyro caged, 0 or 1")
// clang-format on

enum class Control {
#define B7_PILOT_ENUM(id, name, lo, hi, meaning) id,
    B7_PILOT_CONTROLS(B7_PILOT_ENUM)
#undef B7_PILOT_ENUM
};

// Where the control is now, within its travel.
double get(const SimModel& m, Control c);
// Sets the control; a value beyond its travel (or NaN) goes to the
// nearer end (NaN to the low end); a switch is on above half.
void set(SimModel& m, Control c, double value);
// Moves the control by `by` within its travel.
void nudge(SimModel& m, Control c, double by);
// Elevator, ailerons and rudder to neutral.
void centre(SimModel& m);

// The gear lever the other way, as the simulator's gear-up or gear-down
// key event (the model refuses gear down above 200 kt). `asked` is what
// the last toggle asked for (its result; 0 for none): a gear still on its
// way reverses that, a gear at rest moves from where it stands. Returns
// what this one asks for: +1 down, -1 up.
int gear_toggle(SimModel& m, int asked = 0);
// `detents` flap detents down (positive) or up, as the flap key events.
constexpr int kAllDetents = 5;
void flaps(SimModel& m, int detents);

// By name, for scenarios: false with `error` set for an unknown name or a
// value beyond the travel (a switch takes 0 or 1).
bool check_control(const std::string& name, double value, std::string& error);
bool set_by_name(SimModel& m, const std::string& name, double value, std::string& error);
// "elevator, aileron, ..."
std::string control_names();

}  // namespace bench::aircraft
