// `gaugebench view` (the live window) and the screen that `render --screen`
// writes: the same composition as the window shows.
#pragma once

#include "bench/image.h"
#include "bench/panel.h"

namespace bench::view {

// gaugebench view PANEL.CFG [--module MODULE] [--log FILE] [--scale S]
//                 [--night] [--run-for SECONDS]; argv[1] is "view".
int view_command(int argc, char** argv);

// Every open window of the panel on a screen of 1024 x 768 units at
// `scale` pixels each, as the viewer composes it.
Image render_screen(Panel& panel, double scale);
// Reads a --scale value (0.1 to 8); false when it is not one.
bool screen_scale(const char* text, double& scale);

}  // namespace bench::view
