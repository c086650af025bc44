// The world outside the cockpit, seen over the panel: sky, horizon, sea and
// the carrier in perspective from the pilot's eye, drawn from the aircraft
// model's attitude and position wherever no window covers the screen.
#pragma once

#include <vector>

#include "bench/panel/screen.h"
#include "bench/render/image.h"
#include "bench/sim/aircraft/aircraft.h"

namespace bench::screen {

// Draws the outside view into the screen pixels the placed windows leave
// open (a pixel is covered as compose() covers it).
void draw_outside(Image& screen, const std::vector<Placed>& placed,
                  const aircraft::Aircraft& aircraft);

}  // namespace bench::screen
