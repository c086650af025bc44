// The platform backend of the live viewer: a window, its event loop and the
// frame clock. SDL2 natively (sdl_backend.cpp), plain Win32 in
// gaugebench.exe (win32_backend.cpp); each a thin layer over the Viewer.
#pragma once

#include "bench/view/viewer.h"

namespace bench::view {

// Opens the window, starts the viewer (Viewer::start) and runs until it
// quits; the exit status.
int run_window(Viewer& viewer);

}  // namespace bench::view
