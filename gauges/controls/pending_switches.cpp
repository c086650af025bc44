// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Nav_Lights_Switch, 40, true)
B7_PENDING_GAUGE(Panel_Lights_Switch, 40, true)
B7_PENDING_GAUGE(Pitot_Heat_Switch, 40, true)
B7_PENDING_GAUGE(Master_Switch, 40, true)
B7_PENDING_GAUGE(NAV_GPS_Switch, 30, false)
B7_PENDING_GAUGE(Magnetos_Switch, 36, false)
B7_PENDING_GAUGE(Starter, 40, false)

}  // namespace b7
