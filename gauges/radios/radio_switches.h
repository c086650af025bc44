// The switches of the radio sets, and the power of the two sets that the
// indicators read (1 while on; each indicator's install switches its set
// off).
#pragma once

#include <cstdint>

#include "sound/click_sound.h"

namespace b7 {

extern std::int32_t nav1_power;  // first NAV set: Old_NAV, Old_NAV1; VOR1_Indicator
extern std::int32_t adf_power;   // Old_ADF; ADF_Indicator

// A two-position switch (0 or 1) clicked towards `to`: it moves and clicks,
// or, standing there already, does nothing. Returns whether it moved.
inline bool move_switch(std::int32_t& position, std::int32_t to, ClickSound& sound) {
    if (position == to) return false;
    position = to;
    play_click(sound);
    return true;
}

}  // namespace b7
