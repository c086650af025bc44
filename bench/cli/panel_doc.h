// docs/panel.md, the designers' guide to placing the module's gauges, made
// from the module itself: each gauge's default size, its bitmaps' size,
// whether it reads a parameter string, the variables it reads and the key
// events it sends come from placing and clicking it on the bench, so the
// guide cannot drift from the module. `gaugebench doc` writes it; a test
// checks the committed file is current.
#pragma once

#include <string>

#include "bench/host/host.h"

namespace bench {

std::string panel_doc(Bench& bench);

}  // namespace bench
