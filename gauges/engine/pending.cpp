// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Manifold_Pressure, 100, false)
B7_PENDING_GAUGE(Gear_Lamp_Green, 16, false)
B7_PENDING_GAUGE(Gear_Lamp_Red, 16, false)
B7_PENDING_GAUGE(Stall_Warning_Light, 16, false)
B7_PENDING_GAUGE(Tachometer, 100, false)
B7_PENDING_GAUGE(Voltmeter, 100, false)
B7_PENDING_GAUGE(Carb_Temperature, 100, false)
B7_PENDING_GAUGE(CHT_Indicator, 100, false)
B7_PENDING_GAUGE(Oil_Pressure, 100, false)
B7_PENDING_GAUGE(Oil_Temperature, 100, false)
B7_PENDING_GAUGE(Fuel_Pressure, 100, false)
B7_PENDING_GAUGE(Fuel_Quantity_Main, 100, false)
B7_PENDING_GAUGE(Hydr_Press_Indicator, 80, false)
B7_PENDING_GAUGE(Elev_Trim_Indicator, 90, false)
B7_PENDING_GAUGE(Rudder_Trim_Indicator, 90, false)
B7_PENDING_GAUGE(Roll_Trim_Indicator, 90, false)
B7_PENDING_GAUGE(Flaps_Gear_Indicator, 100, false)

}  // namespace b7
