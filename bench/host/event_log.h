// One line of an event log, as `run` writes it and `view --log` streams it:
// the frame, the simulation time and what the module (or the host) sent.
#pragma once

#include <string>

#include "bench/host/host.h"

namespace bench {

// "frame F t=T event 0xNNNNN (N) value V [module] name" for a key event,
// "frame F t=T panel-window toggle N" for a panel toggle; false for the
// entries an event log leaves out (lookups).
bool event_log_line(const LogEntry& e, long frame, double time, std::string& line);

}  // namespace bench
