// The host's main window, as the simulator has one: the window that sound
// devices take their cooperative level for.
#pragma once

#include <string>

namespace bench {

// The main-window class for a host executable path: "MSCFSMAIN" when the
// file name's fourth character is '2' or its first is 'C', else "FS98MAIN".
std::string main_window_class(const std::string& executable_path);

// Creates, once per process, a top-level window of the class that this
// program's name calls for (under Windows a real hidden window; on Linux
// one registered with the platform layer).
void ensure_main_window();

}  // namespace bench
