#include "bench/view/controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "module/host.h"
#include "module/vocabulary.h"

namespace bench::view {

namespace {

// More detents than the flaps have: the model stops at the last.
constexpr int kFlapDetents = 8;
// F2 and F3 move the throttle, an arrow or keypad key a control surface, by
// this part of its travel per press (a held key repeats).
constexpr double kThrottleStep = 1.0 / 16;
constexpr double kSurfaceStep = 1.0 / 8;

void send(Panel& panel, std::uint32_t event, std::uint32_t value = 0, int times = 1) {
    for (int i = 0; i < times; ++i) panel.bench.service_event(event, value, Source::HostRect);
}

// The throttle as the simulator's throttle keys set it: the lever-set event
// with the position in 0..16384.
void throttle(Panel& panel, double to) {
    const double v = std::clamp(to, 0.0, 1.0) * 16384;
    send(panel, b7::evt::quadrant_lever_1_set, static_cast<std::uint32_t>(b7::saturate_i32(std::round(v))));
}

// A control surface of the aircraft model, moved by `by` within -1..1.
void surface(Panel& panel, double aircraft::Inputs::*field, const char* name, double by) {
    std::string error;
    panel.model.set_control(name, std::clamp(panel.model.controls.*field + by, -1.0, 1.0), error);
}

}  // namespace

bool flight_key(Panel& panel, Key key) {
    const double thr = panel.bench.sim.number(b7::tok::quadrant_lever_1);
    switch (key) {
        case Key::G:
            send(panel, panel.bench.sim.number(b7::tok::gear_handle) > 8191 ? b7::evt::gear_up : b7::evt::gear_down);
            return true;
        case Key::F5: send(panel, b7::evt::flaps_up_a_detent, 0, kFlapDetents); return true;
        case Key::F6: send(panel, b7::evt::flaps_up_a_detent); return true;
        case Key::F7: send(panel, b7::evt::flaps_down_a_detent); return true;
        case Key::F8: send(panel, b7::evt::flaps_down_a_detent, 0, kFlapDetents); return true;
        case Key::F1: throttle(panel, 0); return true;
        case Key::F2: throttle(panel, thr - kThrottleStep); return true;
        case Key::F3: throttle(panel, thr + kThrottleStep); return true;
        case Key::F4: throttle(panel, 1); return true;
        // Up arrow: nose down, as pushing the stick.
        case Key::Up: surface(panel, &aircraft::Inputs::elevator, "elevator", -kSurfaceStep); return true;
        case Key::Down: surface(panel, &aircraft::Inputs::elevator, "elevator", kSurfaceStep); return true;
        case Key::Left: surface(panel, &aircraft::Inputs::aileron, "aileron", -kSurfaceStep); return true;
        case Key::Right: surface(panel, &aircraft::Inputs::aileron, "aileron", kSurfaceStep); return true;
        case Key::Keypad0: surface(panel, &aircraft::Inputs::rudder, "rudder", -kSurfaceStep); return true;
        case Key::KeypadEnter: surface(panel, &aircraft::Inputs::rudder, "rudder", kSurfaceStep); return true;
        case Key::Keypad5:
            // Centres the stick and the rudder.
            for (const char* c : {"elevator", "aileron", "rudder"}) {
                std::string error;
                panel.model.set_control(c, 0, error);
            }
            return true;
        default: return false;
    }
}

}  // namespace bench::view
