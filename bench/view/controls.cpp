#include "bench/view/controls.h"

#include "bench/sim/pilot.h"

namespace bench::view {

namespace {

using aircraft::Control;

// F2 and F3 move the throttle, an arrow or keypad key a control surface, by
// this part of its travel per press (a held key repeats).
constexpr double kThrottleStep = 1.0 / 16;
constexpr double kSurfaceStep = 1.0 / 8;

}  // namespace

bool flight_key(Panel& panel, Key key, int& gear) {
    SimModel& m = panel.model;
    switch (key) {
        case Key::G: gear = aircraft::gear_toggle(m, gear); return true;
        case Key::F5: aircraft::flaps(m, -aircraft::kAllDetents); return true;
        case Key::F6: aircraft::flaps(m, -1); return true;
        case Key::F7: aircraft::flaps(m, 1); return true;
        case Key::F8: aircraft::flaps(m, aircraft::kAllDetents); return true;
        case Key::F1: aircraft::set(m, Control::Throttle, 0); return true;
        case Key::F2: aircraft::nudge(m, Control::Throttle, -kThrottleStep); return true;
        case Key::F3: aircraft::nudge(m, Control::Throttle, kThrottleStep); return true;
        case Key::F4: aircraft::set(m, Control::Throttle, 1); return true;
        // Up arrow: nose down, as pushing the stick.
        case Key::Up: aircraft::nudge(m, Control::Elevator, -kSurfaceStep); return true;
        case Key::Down: aircraft::nudge(m, Control::Elevator, kSurfaceStep); return true;
        case Key::Left: aircraft::nudge(m, Control::Aileron, -kSurfaceStep); return true;
        case Key::Right: aircraft::nudge(m, Control::Aileron, kSurfaceStep); return true;
        case Key::Keypad0: aircraft::nudge(m, Control::Rudder, -kSurfaceStep); return true;
        case Key::KeypadEnter: aircraft::nudge(m, Control::Rudder, kSurfaceStep); return true;
        case Key::Keypad5: aircraft::centre(m); return true;
        default: return false;
    }
}

}  // namespace bench::view
