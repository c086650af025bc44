// The simulator's own flight keys on the bench: gear, flaps, throttle and
// the control axes, through the key events the simulator sends for them and
// the aircraft model's controls.
#pragma once

#include "bench/panel/panel.h"
#include "bench/view/viewer.h"

namespace bench::view {

// Carries out a flight key: sends the key event the simulator would send
// (logged as the host's) or sets the variables the model keeps. False when
// `key` is not a flight key.
// `gear` is what G last asked for (+1 down, -1 up, 0 not yet): G reverses
// a gear still on its way, and otherwise moves it from where it stands.
bool flight_key(Panel& panel, Key key, int& gear);
// A flight key let go: the brakes off. False when `key` is not one.
bool flight_key_up(Panel& panel, Key key);

// A joystick or gamepad: axis 0 the ailerons, 1 the elevator (back, +,
// nose up), 2 the throttle (forward, -1, full), 3 the rudder; button 0 the
// brakes while held, button 1 the gear lever.
void joystick_axis(Panel& panel, int axis, double value);
void joystick_button(Panel& panel, int button, bool down, int& gear);

}  // namespace bench::view
