// One line of an event log, as `run` writes it and `view --log` streams it:
// the frame, the simulation time and what the module (or the host) sent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bench/base/ring.h"
#include "bench/host/host.h"

namespace bench {

// "frame F t=T event 0xNNNNN (N) value V [module] name" for a key event,
// "frame F t=T panel-window toggle N" for a panel toggle; false for the
// entries an event log leaves out (lookups).
bool event_log_line(const LogEntry& e, long frame, double time, std::string& line);

// The event log as a reader wants it. A NAV or ADF radio reports its ident
// switch every frame (nav1_ident_off, adf_ident_off, ...): by default an
// ident event is shown only when it differs from the last one shown for
// its radio, and the repeats are counted; `all` shows every one. Equal
// entries in a row of one drain (a gauge stepping a lever five times in a
// frame) fold into one line ending "(N times)".
class EventLogLines {
public:
    explicit EventLogLines(bool all = false) : all_(all) {}

    // Lines for entries [from, log.size()) of `log`, all at `frame` and `time`.
    void write(const Ring<LogEntry>& log, std::size_t from, long frame, double time,
               const std::function<void(const std::string&)>& out);

    std::uint64_t hidden() const { return hidden_; }
    // "N repeated ident events not shown (--all-events shows them)", or
    // empty when none was left out.
    std::string hidden_note() const;

private:
    bool shown(const LogEntry& e);

    bool all_;
    std::uint32_t last_ident_[3] = {};  // NAV1, NAV2, ADF: the last ident event shown
    std::uint64_t hidden_ = 0;
};

}  // namespace bench
