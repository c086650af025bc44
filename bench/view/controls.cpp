#include "bench/view/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/sim/pilot.h"
#include "module/vocabulary.h"

namespace bench::view {

namespace {

using aircraft::Control;

// F2 and F3 move the throttle, an arrow or keypad key a control surface, by
// this part of its travel per press (a held key repeats).
constexpr double kThrottleStep = 1.0 / 16;
constexpr double kSurfaceStep = 1.0 / 8;

const char* control_name(Control c) {
    switch (c) {
#define B7_PILOT_NAME(id, name, lo, hi, meaning) \
    case Control::id: return name;
        B7_PILOT_CONTROLS(B7_PILOT_NAME)
#undef B7_PILOT_NAME
    }
    return "";
}

}  // namespace

bool flight_key(Panel& panel, Key key, int& gear, std::string& said) {
    SimModel& m = panel.model;
    // The control a key moved, and the words of the log line.
    Control moved = Control::Throttle;
    const char* name = nullptr;
    switch (key) {
        case Key::G:
            gear = aircraft::gear_toggle(m, gear);
            said = gear > 0 ? "key G: gear down" : gear < 0 ? "key G: gear up" : "key G: gear";
            return true;
        // Keypad 7 and 1: elevator trim down and up, as the simulator's keys.
        case Key::Keypad7:
            m.bench.service_event(b7::evt::elevator_trim_down, 0, Source::HostRect);
            said = "key keypad 7: elevator trim down";
            return true;
        case Key::Keypad1:
            m.bench.service_event(b7::evt::elevator_trim_up, 0, Source::HostRect);
            said = "key keypad 1: elevator trim up";
            return true;
        case Key::Period:
            aircraft::set(m, Control::Brakes, 1);
            said = "key .: brakes on";
            return true;
        case Key::F9:
            m.reset();  // cold and dark on the deck again
            said = "key F9: the aircraft cold and dark on the deck again";
            return true;
        case Key::F5:
            aircraft::flaps(m, -aircraft::kAllDetents);
            said = "key F5: flaps up";
            return true;
        case Key::F6:
            aircraft::flaps(m, -1);
            said = "key F6: flaps one detent up";
            return true;
        case Key::F7:
            aircraft::flaps(m, 1);
            said = "key F7: flaps one detent down";
            return true;
        case Key::F8:
            aircraft::flaps(m, aircraft::kAllDetents);
            said = "key F8: flaps down";
            return true;
        case Key::F1: aircraft::set(m, Control::Throttle, 0), name = "F1"; break;
        case Key::F2: aircraft::nudge(m, Control::Throttle, -kThrottleStep), name = "F2"; break;
        case Key::F3: aircraft::nudge(m, Control::Throttle, kThrottleStep), name = "F3"; break;
        case Key::F4: aircraft::set(m, Control::Throttle, 1), name = "F4"; break;
        // Up arrow: nose down, as pushing the stick.
        case Key::Up:
            aircraft::nudge(m, moved = Control::Elevator, -kSurfaceStep), name = "Up";
            break;
        case Key::Down:
            aircraft::nudge(m, moved = Control::Elevator, kSurfaceStep), name = "Down";
            break;
        case Key::Left:
            aircraft::nudge(m, moved = Control::Aileron, -kSurfaceStep), name = "Left";
            break;
        case Key::Right:
            aircraft::nudge(m, moved = Control::Aileron, kSurfaceStep), name = "Right";
            break;
        case Key::Keypad0:
            aircraft::nudge(m, moved = Control::Rudder, -kSurfaceStep), name = "keypad 0";
            break;
        case Key::KeypadEnter:
            aircraft::nudge(m, moved = Control::Rudder, kSurfaceStep), name = "keypad Enter";
            break;
        case Key::Keypad5:
            aircraft::centre(m);
            said = "key keypad 5: elevator, aileron and rudder centred";
            return true;
        default: return false;
    }
    char b[96];
    std::snprintf(b, sizeof b, "key %s: %s %.3f", name, control_name(moved),
                  aircraft::get(m, moved));
    said = b;
    return true;
}

bool flight_key_up(Panel& panel, Key key) {
    if (key != Key::Period) return false;
    aircraft::set(panel.model, Control::Brakes, 0);
    return true;
}

void joystick_axis(Panel& panel, int axis, double value) {
    const double v = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
    SimModel& m = panel.model;
    switch (axis) {
        case 0: aircraft::set(m, Control::Aileron, v); break;
        case 1: aircraft::set(m, Control::Elevator, v); break;
        case 2: aircraft::set(m, Control::Throttle, (1 - v) / 2); break;
        case 3: aircraft::set(m, Control::Rudder, v); break;
        default: break;
    }
}

void joystick_button(Panel& panel, int button, bool down, int& gear) {
    if (button == 0) aircraft::set(panel.model, Control::Brakes, down ? 1 : 0);
    if (button == 1 && down) gear = aircraft::gear_toggle(panel.model, gear);
}

}  // namespace bench::view
