// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Gyro_Compass, 100, false)
B7_PENDING_GAUGE(Gyro_Compass_Knob, 100, false)
B7_PENDING_GAUGE(Attitude, 100, false)
B7_PENDING_GAUGE(Magnetic_Compass, 100, false)
B7_PENDING_GAUGE(Turn_Coordinator, 100, false)
B7_PENDING_GAUGE(Timer, 100, true)

}  // namespace b7
