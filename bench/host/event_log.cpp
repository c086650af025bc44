/*
 * Turns the bench's log entries into readable lines and thins out repeats. EventLogLines::write
 * drops entries that shown or event_log_line refuses, folds runs of equal ones and hands each
 * finished line to the caller. The last ident event per radio and the hidden count live in the
 * object, so one EventLogLines must serve a whole log, drain after drain.
 */
#include "bench/host/event_log.h"

#include <cinttypes>
#include <cstdio>

#include "bench/host/names.h"
#include "module/vocabulary.h"

namespace bench {

bool event_log_line(const LogEntry& e, long frame, double time, std::string& line) {
    char b[200];
    if (e.kind == LogEntry::Event) {
        // Null for a number the vocabulary does not hold; the line then ends after the sender.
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

namespace {

namespace evt = b7::evt;

// The radio an ident event reports (0 NAV1, 1 NAV2, 2 ADF), or -1.
int ident_radio(std::uint32_t event) {
    switch (event) {
        case evt::nav1_ident_on:
        case evt::nav1_ident_off: return 0;
        case evt::nav2_ident_on:
        case evt::nav2_ident_off: return 1;
        case evt::adf_ident_on:
        case evt::adf_ident_off: return 2;
        default: return -1;
    }
}

bool same(const LogEntry& a, const LogEntry& b) {
    return a.kind == b.kind && a.a == b.a && a.b == b.b && a.c == b.c;
}

}  // namespace

bool EventLogLines::shown(const LogEntry& e) {
    if (e.kind != LogEntry::Event) return true;
    const int radio = ident_radio(e.a);
    if (all_ || radio < 0) return true;
    // Only a change passes: off, off, on, off gives three lines and one hidden entry. The value
    // sent with the event is not compared.
    if (last_ident_[radio] == e.a) {
        ++hidden_;
        return false;
    }
    last_ident_[radio] = e.a;
    return true;
}

void EventLogLines::write(const Ring<LogEntry>& log, std::size_t from, long frame, double time,
                          const std::function<void(const std::string&)>& out) {
    std::string line;
    for (std::size_t i = from; i < log.size(); ++i) {
        if (!shown(log[i]) || !event_log_line(log[i], frame, time, line)) continue;
        // Lookups between equal entries do not break the row.
        std::size_t n = 1, last = i;
        for (std::size_t j = i + 1; j < log.size(); ++j) {
            const LogEntry& e = log[j];
            if (e.kind != LogEntry::Event && e.kind != LogEntry::PanelToggle) continue;
            if (!same(e, log[i])) break;
            ++n, last = j;
        }
        // The loop goes on after the last folded entry. Folded entries never pass through shown(),
        // so ident repeats among them count in "(N times)" and not in hidden_.
        i = last;
        if (n > 1) line += " (" + std::to_string(n) + " times)";
        out(line);
    }
}

std::string EventLogLines::hidden_note() const {
    if (!hidden_) return {};
    return std::to_string(hidden_) + " repeated ident events not shown (--all-events shows them)";
}

}  // namespace bench
