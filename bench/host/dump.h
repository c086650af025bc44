// The record snapshot: every record of every gauge of a loaded module as
// text (numbers, strings, which functions are set, the shape of every chain
// and list; never an address), the same in both hosts. tests/golden/
// records.txt holds the module's snapshot; `gaugebench dump [MODULE]` prints it.
#pragma once

#include <ostream>

#include "bench/host/host.h"

namespace bench {

// Writes the snapshot of `module` to `out`.
void dump_records(const Module& module, std::ostream& out);

}  // namespace bench
