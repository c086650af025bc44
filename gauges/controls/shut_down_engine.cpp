// Cold-start shutdown: placed on a panel, the gauge shuts a running engine
// down whenever its panel window connects. It draws a 5x5 placeholder and
// has nothing to click.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

// Tokens.
constexpr std::uint32_t kEngineRunning = 60;      // above 0: the engine runs
constexpr std::uint32_t kMixtureLever = 560;      // third quadrant lever, 0 .. 1
constexpr std::uint32_t kMasterCircuit1 = 364;    // above 0: first circuit on
constexpr std::uint32_t kShutdownLast = 565;      // non-zero: its event is needed

// Key events, all sent with the value 0.
constexpr std::uint32_t kQuadrantLever1Set = 0x1011C;  // 65820: first lever to 0
constexpr std::uint32_t kShutdownStep2 = 0x10187;      // 65927
constexpr std::uint32_t kQuadrantLever3Set = 0x1017F;  // 65919: third lever to 0
constexpr std::uint32_t kMasterCircuit1Toggle = 0x102C1;  // 66241
constexpr std::uint32_t kShutdownStep6 = 0x1033B;      // 66363

void B7_CALL shut_down_engine_callback(GaugeHeader* gauge, std::int32_t notification,
                                       std::uintptr_t extra);

namespace {

StaticImage shut_down_marker = static_image(1290, 0, 0, &Shut_Down_Engine_gauge, nullptr);
ElementHeader* shut_down_elements[] = {&shut_down_marker.header, nullptr};

MouseRect shut_down_rects[] = {rect_parent(0, 0, 0, 0, 0), rect_end_parent(), rect_end_list()};

}  // namespace

// At every window-connect, never at any other notification. Each reading
// is taken after the events before it have been sent, so that it sees what
// those events changed.
void B7_CALL shut_down_engine_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification != kWindowConnect) return;
    if (!(lookup_double(kEngineRunning) > 0.0)) return;
    send_event(kQuadrantLever1Set);
    send_event(kShutdownStep2);
    if (lookup_double(kMixtureLever) > 0.0) send_event(kQuadrantLever3Set);
    if (lookup_double(kMasterCircuit1) > 0.0) send_event(kMasterCircuit1Toggle);
    if (lookup_double(kShutdownLast) != 0.0) send_event(kShutdownStep6);
}

GaugeHeader Shut_Down_Engine_gauge = gauge_definition("Shut_Down_Engine", shut_down_elements, 30,
                                                      shut_down_rects, shut_down_engine_callback);

}  // namespace b7
