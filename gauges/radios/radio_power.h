// Power of the radio sets that the indicators read: 1 while the set is on.
// Each indicator's install switches its set off.
#pragma once

#include <cstdint>

namespace b7 {

extern std::int32_t nav1_power;  // first NAV set: Old_NAV, Old_NAV1; VOR1_Indicator
extern std::int32_t adf_power;   // Old_ADF; ADF_Indicator

}  // namespace b7
