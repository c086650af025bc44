// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Shut_Down_Engine, 30, true)
B7_PENDING_GAUGE(Gear_Hook_Flaps_Levers, 100, false)
B7_PENDING_GAUGE(Tail_Hook_Lever, 40, false)
B7_PENDING_GAUGE(Gear_Lever, 40, false)
B7_PENDING_GAUGE(Rudder_Trim_Switch, 40, false)
B7_PENDING_GAUGE(Roll_Trim_Switch, 40, false)
B7_PENDING_GAUGE(Cowl_Flaps_Switch, 40, false)
B7_PENDING_GAUGE(Flaps_Lever, 90, false)
B7_PENDING_GAUGE(Throttle_Quadrant, 150, true)
B7_PENDING_GAUGE(Fuel_Selector, 100, false)
B7_PENDING_GAUGE(Fuel_Primer, 36, false)
B7_PENDING_GAUGE(Cowl_Flaps_Left, 175, false)
B7_PENDING_GAUGE(Cowl_Flaps_Right, 175, false)
B7_PENDING_GAUGE(Pitch_Trim_Wheel, 40, false)
B7_PENDING_GAUGE(Wing_Folding, 40, true)
B7_PENDING_GAUGE(Tail_Wheel_Lock, 40, true)

}  // namespace b7
