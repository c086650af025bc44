// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Map_Toggle, 19, false)
B7_PENDING_GAUGE(Kneeboard_Toggle, 19, false)
B7_PENDING_GAUGE(ATC_Toggle, 19, false)
B7_PENDING_GAUGE(Invisible_Toggle, 19, true)
B7_PENDING_GAUGE(Radios_Toggle, 19, true)
B7_PENDING_GAUGE(GPS_Toggle, 19, true)
B7_PENDING_GAUGE(Throttle_Toggle, 19, true)
B7_PENDING_GAUGE(Compass_Toggle, 19, true)
B7_PENDING_GAUGE(Close_Subpanel, 19, true)
B7_PENDING_GAUGE(Left_Taxi_Toggle, 19, true)
B7_PENDING_GAUGE(Right_Taxi_Toggle, 19, true)
B7_PENDING_GAUGE(Nav_Instruments_Toggle, 19, true)
B7_PENDING_GAUGE(Seat_Up_Toggle, 19, true)
B7_PENDING_GAUGE(Seat_Down_Toggle, 19, true)
B7_PENDING_GAUGE(ADF_Indicator_Toggle, 19, true)
B7_PENDING_GAUGE(VOR_Indicator_Toggle, 19, true)
B7_PENDING_GAUGE(Registration, 150, true)

}  // namespace b7
