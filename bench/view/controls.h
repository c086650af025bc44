// The simulator's own flight keys on the bench: gear, flaps, throttle and
// the control axes. One function answers them, so that the aircraft model
// can take them over in one place.
#pragma once

#include "bench/panel.h"
#include "bench/view/viewer.h"

namespace bench::view {

// Carries out a flight key: sends the key event the simulator would send
// (logged as the host's) or sets the variables the model keeps. False when
// `key` is not a flight key.
bool flight_key(Panel& panel, Key key);

}  // namespace bench::view
