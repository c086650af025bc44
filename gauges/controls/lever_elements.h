// What the lever, switch and trim gauges share: the repeating left click
// and the direction countdown that the cowl-flap and trim switches show.
#pragma once

#include "module/gauge_kit.h"

namespace b7 {

// A left click that repeats while the button is held.
constexpr std::uint32_t kLeftRepeating = kMouseLeft | kMouseRepeat;

// A switch whose picture says which way a reading moves. At every update
// each count that has not run out (>= 0) counts down; a rise restarts the
// rise count at 6 and stops the fall count, a fall the other way round.
// So the switch keeps its direction frame for six updates counting the one
// of the last change, then rests; both counts settle at -1. NaN readings
// compare false and change nothing.
constexpr std::int32_t kCountdownUpdates = 6;

inline std::int32_t direction_frame(double v, double& last_reading, std::int32_t& rise_count,
                                    std::int32_t& fall_count, std::int32_t rise_frame,
                                    std::int32_t fall_frame) {
    if (rise_count >= 0) --rise_count;
    if (fall_count >= 0) --fall_count;
    if (last_reading < v) {
        rise_count = kCountdownUpdates;
        fall_count = 0;
    }
    if (last_reading > v) {
        fall_count = kCountdownUpdates;
        rise_count = 0;
    }
    last_reading = v;
    if (rise_count > 0) return rise_frame;
    if (fall_count > 0) return fall_frame;
    return 0;
}

}  // namespace b7
