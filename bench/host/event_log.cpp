#include "bench/host/event_log.h"

#include <cinttypes>
#include <cstdio>

#include "bench/host/names.h"

namespace bench {

bool event_log_line(const LogEntry& e, long frame, double time, std::string& line) {
    char b[200];
    if (e.kind == LogEntry::Event) {
        const VocabularyName* v = event_by_number(e.a);
        const std::string name = v ? v->name : "";
        std::snprintf(b, sizeof b, "frame %ld t=%.2f event 0x%05" PRIX32 " (%u) value %u %s%s%s",
                      frame, time, e.a, static_cast<unsigned>(e.a), static_cast<unsigned>(e.b),
                      e.c ? "[host]" : "[module]", name.empty() ? "" : " ", name.c_str());
    } else if (e.kind == LogEntry::PanelToggle) {
        std::snprintf(b, sizeof b, "frame %ld t=%.2f panel-window toggle %u", frame, time,
                      static_cast<unsigned>(e.a));
    } else {
        return false;
    }
    line = b;
    return true;
}

}  // namespace bench
