// The switches of the radio sets, and the power of the two sets that the
// indicators read (1 while on; each indicator's install switches its set
// off).
#pragma once

#include <cstdint>

#include "module/host.h"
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

// One of the two switch icons of a set with ident audio (the power selector
// and the NAV ident or ADF tone switch), at every update: standing at off
// (`own` 0) it sends the ident-off event, standing at on it sends ident-on
// if the other switch is on too. Returns the frame: 1 at on, 0 at off.
inline double ident_switch_icon(std::int32_t own, std::int32_t other, std::uint32_t ident_on,
                                std::uint32_t ident_off) {
    if (own == 0) {
        send_event(ident_off);
        return 0.0;
    }
    if (other == 1) send_event(ident_on);
    return 1.0;
}

}  // namespace b7
