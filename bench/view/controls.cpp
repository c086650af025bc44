#include "bench/view/controls.h"

#include <algorithm>
#include <cmath>

#include "module/host.h"

namespace bench::view {

namespace {

// Key events (0x10000 plus the command number) and the tokens they move.
constexpr std::uint32_t kGearUp = 0x1021F, kGearDown = 0x10220;
constexpr std::uint32_t kFlapsDownDetent = 0x100DE, kFlapsUpDetent = 0x100DF;
constexpr std::uint32_t kThrottleSet = 0x1011C;  // value 0..16384
constexpr std::uint32_t kElevTrimDown = 0x10047, kElevTrimUp = 0x1004F;
constexpr std::uint32_t kRollTrimLeft = 0x102E4, kRollTrimRight = 0x102E5;
constexpr std::uint32_t kRudderTrimLeft = 0x102E6, kRudderTrimRight = 0x102E7;
constexpr std::uint32_t kGearLeverToken = 331;  // 0 up .. 16383 down
constexpr std::uint32_t kThrottleToken = 558;   // 0..1
// More detents than the flaps have: the model stops at the last.
constexpr int kFlapDetents = 8;
// F2 and F3 move the throttle by this fraction of its travel.
constexpr double kThrottleStep = 1.0 / 16;

void send(Panel& panel, std::uint32_t event, std::uint32_t value = 0, int times = 1) {
    for (int i = 0; i < times; ++i) panel.bench.service_event(event, value, Source::HostRect);
}

void throttle(Panel& panel, double to) {
    const double v = std::clamp(to, 0.0, 1.0) * 16384;
    send(panel, kThrottleSet, static_cast<std::uint32_t>(b7::saturate_i32(std::round(v))));
}

}  // namespace

bool flight_key(Panel& panel, Key key) {
    const double thr = panel.bench.sim.number(kThrottleToken);
    switch (key) {
        case Key::G:
            send(panel, panel.bench.sim.number(kGearLeverToken) > 8191 ? kGearUp : kGearDown);
            return true;
        case Key::F5: send(panel, kFlapsUpDetent, 0, kFlapDetents); return true;
        case Key::F6: send(panel, kFlapsUpDetent); return true;
        case Key::F7: send(panel, kFlapsDownDetent); return true;
        case Key::F8: send(panel, kFlapsDownDetent, 0, kFlapDetents); return true;
        case Key::F1: throttle(panel, 0); return true;
        case Key::F2: throttle(panel, thr - kThrottleStep); return true;
        case Key::F3: throttle(panel, thr + kThrottleStep); return true;
        case Key::F4: throttle(panel, 1); return true;
        // The control axes: until the aircraft flies, the trims the model
        // keeps (up arrow: nose down, as pushing the stick).
        case Key::Up: send(panel, kElevTrimDown); return true;
        case Key::Down: send(panel, kElevTrimUp); return true;
        case Key::Left: send(panel, kRollTrimLeft); return true;
        case Key::Right: send(panel, kRollTrimRight); return true;
        case Key::Keypad0: send(panel, kRudderTrimLeft); return true;
        case Key::KeypadEnter: send(panel, kRudderTrimRight); return true;
        default: return false;
    }
}

}  // namespace bench::view
