// Cold-start shutdown: placed on a panel, the gauge shuts a running engine
// down whenever its panel window connects. It draws a 5x5 placeholder and
// has nothing to click.

#include "gauges/controls/lever_elements.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

void B7_CALL shut_down_engine_callback(GaugeHeader* gauge, std::int32_t notification,
                                       std::uintptr_t extra);

// clang-format off
//                                    bitmap  x  y  px  py  gauge                    children  failures  flags
StaticImage shut_down_marker = image({  1290, 0, 0,  0,  0, &Shut_Down_Engine_gauge, nullptr,  nullptr,  kImagePlain});
// clang-format on

// At every window-connect, never at any other notification. Each reading
// is taken after the events before it have been sent, so that it sees what
// those events changed.
void B7_CALL shut_down_engine_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    if (notification != kWindowConnect) return;
    if (!(lookup_double(tok::engine_running) > 0.0)) return;
    send_event(evt::quadrant_lever_1_set);
    send_event(evt::engine_cut_off);
    if (lookup_double(tok::quadrant_lever_3) > 0.0) send_event(evt::quadrant_lever_3_set);
    if (lookup_double(tok::battery_master) > 0.0) send_event(evt::master_circuit_1_toggle);
    if (lookup_double(tok::fuel_pump) != 0.0) send_event(evt::fuel_pump_toggle);
}

}  // namespace

// clang-format off
GaugeHeader Shut_Down_Engine_gauge = gauge(row::Shut_Down_Engine, {.elements = chain<shut_down_marker>, .rects = tooltip_rects<&Shut_Down_Engine_gauge, 0>::list, .callback = shut_down_engine_callback});
// clang-format on

}  // namespace b7
