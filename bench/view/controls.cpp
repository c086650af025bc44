/*
 * Turns flight keys and joystick input into calls on the panel's SimModel: trim goes out as key
 * events logged under HostRect, the other controls through the aircraft helpers. The gear request
 * is held by the caller and passed in by reference, so the G key and the joystick button can share
 * one state. The brakes are the one key held down, so a press in flight_key needs its release in
 * flight_key_up.
 */
#include "bench/view/controls.h"

#include <algorithm>
#include <cmath>

#include "bench/sim/pilot.h"
#include "module/vocabulary.h"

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
        // Keypad 7 and 1: elevator trim down and up, as the simulator's keys.
        case Key::Keypad7:
            m.bench.service_event(b7::evt::elevator_trim_down, 0, Source::HostRect);
            return true;
        case Key::Keypad1:
            m.bench.service_event(b7::evt::elevator_trim_up, 0, Source::HostRect);
            return true;
        case Key::Period: aircraft::set(m, Control::Brakes, 1); return true;
        case Key::F9: m.reset(); return true;  // cold and dark on the deck again
        // The sign is the direction and the size the number of detents: F5 and F8 ask for the full
        // range at once, F6 and F7 for one step.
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

// The other flight keys act on the press alone, so their release is reported as not handled.
bool flight_key_up(Panel& panel, Key key) {
    if (key != Key::Period) return false;
    aircraft::set(panel.model, Control::Brakes, 0);
    return true;
}

void joystick_axis(Panel& panel, int axis, double value) {
    // std::clamp would let a NaN through, since its comparisons are false; NaN and the infinities
    // become 0 here.
    const double v = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
    SimModel& m = panel.model;
    switch (axis) {
        case 0: aircraft::set(m, Control::Aileron, v); break;
        case 1: aircraft::set(m, Control::Elevator, v); break;
        // The axis runs backwards: -1 gives (1 + 1) / 2 = 1, 0 gives 0.5 and 1 gives 0.
        case 2: aircraft::set(m, Control::Throttle, (1 - v) / 2); break;
        case 3: aircraft::set(m, Control::Rudder, v); break;
        default: break;
    }
}

void joystick_button(Panel& panel, int button, bool down, int& gear) {
    if (button == 0) aircraft::set(panel.model, Control::Brakes, down ? 1 : 0);
    // Acts on the press alone; toggling on the release too would reverse the gear just asked for.
    if (button == 1 && down) gear = aircraft::gear_toggle(panel.model, gear);
}

}  // namespace bench::view
