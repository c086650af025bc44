// Gauges of this family whose behaviour is not built yet: each stands in
// the catalogue with its name, size and callback presence only. Remove a
// line when its gauge is built.
#include "module/catalogue.h"
#include "module/gauge_kit.h"

namespace b7 {

B7_PENDING_GAUGE(Old_ADF, 100, true)
B7_PENDING_GAUGE(Old_COM, 100, true)
B7_PENDING_GAUGE(Old_COM1, 100, true)
B7_PENDING_GAUGE(Old_COM2, 100, true)
B7_PENDING_GAUGE(Old_NAV, 100, true)
B7_PENDING_GAUGE(Old_NAV1, 100, true)
B7_PENDING_GAUGE(Old_NAV2, 100, true)
B7_PENDING_GAUGE(Old_XPDR, 100, true)
B7_PENDING_GAUGE(VOR1_Indicator, 100, true)
B7_PENDING_GAUGE(ADF_Indicator, 100, true)

}  // namespace b7
