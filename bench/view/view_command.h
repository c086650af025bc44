// `gaugebench view`: the panel in a live window.
#pragma once

#include <string>

#include "bench/base/command_line.h"
#include "bench/view/viewer.h"

namespace bench::view {

// The viewer's options as `gaugebench view PANEL.CFG` gives them (--log,
// --scale, --night, --run-for); false when one is wrong (said as a usage
// mistake).
bool read_view_options(const command_line::Args& a, ViewOptions& o);

// Loads the module file `module` and shows the panel until the window
// closes (or --run-for ends it); the exit status.
int view_command(const std::string& module, const ViewOptions& o);

}  // namespace bench::view
