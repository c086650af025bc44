// The simulator's own flight keys on the bench: gear, flaps, throttle and
// the control axes, through the key events the simulator sends for them and
// the aircraft model's controls.
#pragma once

#include <string>

#include "bench/panel/panel.h"
#include "bench/view/viewer.h"

namespace bench::view {

// Carries out a flight key: sends the key event the simulator would send
// (logged as the host's) or sets the variables the model keeps. False when
// `key` is not a flight key.
// `gear` is what G last asked for (+1 down, -1 up, 0 not yet): G reverses
// a gear still on its way, and otherwise moves it from where it stands.
// `said` gets what the key did, in words, for the event log ("key F3:
// throttle 0.562").
bool flight_key(Panel& panel, Key key, int& gear, std::string& said);

}  // namespace bench::view
