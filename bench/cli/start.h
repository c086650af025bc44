// How gaugebench was started when it was given no command: a panel.cfg
// dropped on it (or named alone on the command line) opens the live view
// of it; on Windows, a double-click in Explorer (no argument, a console of
// its own) asks for a panel.cfg with the file dialog.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The command line to run in place of argv: {"gaugebench", "view", FILE,
// the rest...} when argv[1] is a file named *.cfg (any case); else empty.
std::vector<std::string> dropped_panel(int argc, char** argv);

// True on Windows when the console is this process's alone: Explorer made
// it for a double-click (a console user's shell shares its console).
bool started_by_double_click();

// The panel.cfg picked in the file dialog; "" when it was cancelled (and
// always off Windows).
std::string ask_for_panel();

}  // namespace bench
