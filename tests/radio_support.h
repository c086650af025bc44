// What the radio tests share: event counts and a face's shown values by
// element.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/bench_fixture.h"

namespace b7test {

// What element i of a placed face shows: a drum's y value, else its value.
inline double shown_value(bench::Placement* p, std::size_t i) {
    const bench::ElementState& s = p->shown(i);
    return s.kind == b7::kMovingImage ? s.value[1] : s.value[0];
}

inline std::size_t count(const Events& events, std::uint32_t event) {
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(),
                                                  [&](const auto& e) { return e.first == event; }));
}

// Lookups of one token logged since the last clear.
inline std::size_t lookups(const bench::Bench& b, std::uint32_t token) {
    std::size_t n = 0;
    for (const bench::LogEntry& e : b.log())
        if (e.kind == bench::LogEntry::Lookup && e.a == token) ++n;
    return n;
}

inline std::size_t all_lookups(const bench::Bench& b) {
    std::size_t n = 0;
    for (const bench::LogEntry& e : b.log())
        if (e.kind == bench::LogEntry::Lookup) ++n;
    return n;
}

struct Point {
    int x, y;
};

inline void click(bench::Bench& b, bench::Placement* p, Point at) {
    EXPECT_TRUE(b.click(p, at.x, at.y))
        << p->name() << ": nothing answers at " << at.x << "," << at.y;
}

}  // namespace b7test
