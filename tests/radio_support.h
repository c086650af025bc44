// What the radio tests share: the element chain as the records give it,
// event counts, and a face's shown values by element.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/bench_fixture.h"

namespace b7test {

// One element of a chain, root first: kind, bitmap, pivot position, pivot,
// image flags and the token of its (first, or y) source slot.
struct ElementRow {
    std::uint32_t kind;
    std::int32_t bitmap, x, y, pivot_x, pivot_y;
    std::uint32_t flags;
    std::uint32_t token;
};

inline std::uint32_t source_token(const b7::ElementHeader* e) {
    switch (e->kind) {
        case b7::kNeedle: return reinterpret_cast<const b7::Needle*>(e)->source.token;
        case b7::kIcon: return reinterpret_cast<const b7::Icon*>(e)->source.token;
        case b7::kMovingImage: return reinterpret_cast<const b7::MovingImage*>(e)->source_y.token;
        case b7::kSprite: return reinterpret_cast<const b7::Sprite*>(e)->source_rot.token;
        default: return 0;
    }
}

// What element i of a placed face shows: a drum's y value, else its value.
inline double shown_value(bench::Placement* p, std::size_t i) {
    const bench::ElementState& s = p->shown(i);
    return s.kind == b7::kMovingImage ? s.value[1] : s.value[0];
}

// The library's own chain of a gauge, compared row by row.
inline void expect_chain(const char* gauge, const std::vector<ElementRow>& rows) {
    b7::GaugeHeader* g = module().find(gauge);
    ASSERT_NE(g, nullptr) << gauge;
    const b7::ElementHeader* e = g->elements[0];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_NE(e, nullptr) << gauge << ": chain ends at element " << i;
        const ElementRow& r = rows[i];
        const ElementRow got{e->kind,    e->bitmap,  e->x,           e->y,
                             e->pivot_x, e->pivot_y, e->image_flags, source_token(e)};
        EXPECT_EQ(got.kind, r.kind) << gauge << " element " << i;
        EXPECT_EQ(got.bitmap, r.bitmap) << gauge << " element " << i;
        EXPECT_EQ(got.x, r.x) << gauge << " element " << i;
        EXPECT_EQ(got.y, r.y) << gauge << " element " << i;
        EXPECT_EQ(got.pivot_x, r.pivot_x) << gauge << " element " << i;
        EXPECT_EQ(got.pivot_y, r.pivot_y) << gauge << " element " << i;
        EXPECT_EQ(got.flags, r.flags) << gauge << " element " << i << std::hex << " flags 0x"
                                      << got.flags;
        EXPECT_EQ(got.token, r.token) << gauge << " element " << i;
        e = e->children ? e->children[0] : nullptr;
    }
    EXPECT_EQ(e, nullptr) << gauge << ": more elements than " << rows.size();
}

inline std::size_t count(const Events& events, std::uint32_t event) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [&](const auto& e) { return e.first == event; }));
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
    EXPECT_TRUE(b.click(p, at.x, at.y)) << p->name() << ": nothing answers at " << at.x << ","
                                        << at.y;
}

}  // namespace b7test
