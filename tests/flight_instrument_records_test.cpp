// The records of the attitude, turn, compass and clock gauges as the host
// reads them: every element of each chain in tree order and every mouse
// rectangle, against the published values. A mistyped number here moves a
// needle or a click area without any behaviour test noticing.
#include <string>
#include <vector>

#include "tests/bench_fixture.h"

namespace {

using namespace b7;

// One calibration point: the place on the dial, in x and y, where the needle points when its
// reading is value.
struct Point {
    std::int32_t x, y;
    double value;
};

// One expected element of whatever kind. The kind decides which columns are filled; the others
// must be empty, since check_element compares them all and collects nothing for a column the kind
// does not have.
struct ElementRow {
    std::uint32_t kind;
    std::int32_t bitmap, x, y, pivot_x, pivot_y;
    std::uint32_t flags;
    std::vector<std::uint32_t> tokens;  // needle: source; slider, moving: x, y; sprite: x, y, rotation
    std::vector<double> scales;         // slider: x, y; moving: x limits, y limits;
                                        // sprite: x, y, rotation, two texture scales
    std::vector<std::uint32_t> updates;  // which update functions are set (needle: 1; sprite: x, y, rot)
    std::vector<std::uint32_t> failures;  // key, action, key, action, ...
    std::vector<Point> table;
};

// A click area has either a key event or a function: rows with function true have event 0. The
// function column says only whether a pointer is set.
struct RectRow {
    std::uint32_t type;
    std::int32_t x, y, w, h, cursor;
    std::uint32_t help, flags, event;
    bool function;
};

struct GaugeRows {
    const char* name;
    std::vector<ElementRow> elements;
    std::vector<RectRow> rects;
};

constexpr std::uint32_t S = kStaticImage, N = kNeedle, L = kSlider, M = kMovingImage, P = kSprite;
const std::vector<std::uint32_t> kAttitudeFailures = {8, 0, 2, 0, 4, 0};
const std::vector<std::uint32_t> kCompassFailures = {20, 1, 12, 0};
// 65536 / 6, the reading at which the knob needles have made half a turn, as from (31, 11) to (31,
// 51) about (31, 31). The test compares it exactly, so its digits matter.
const double kSixth = 10922.666666666666;
std::vector<RectRow> no_clicks(std::uint32_t help, std::uint32_t help_only) {
    // Parent, help-only entry, end of parent, end of list, by type 1, 4, 3, 0. Cursor -1 marks
    // rows that are not click areas.
    return {{1, 0, 0, 0, 0, -1, help, 0, 0, false},
            {4, 0, 0, 0, 0, -1, help_only, 0, 0, false},
            {3, 0, 0, 0, 0, -1, 0, 0, 0, false},
            {0, 0, 0, 0, 0, -1, 0, 0, 0, false}};
}
// Closes one parent, so a list needs as many as it has rows of type 1: Gyro_Compass_Knob opens two
// and has two.
constexpr RectRow kEnd{3, 0, 0, 0, 0, -1, 0, 0, 0, false};
// A list must end with this row: a longer list in the module then fails on the type compared with
// it.
constexpr RectRow kEndList{0, 0, 0, 0, 0, -1, 0, 0, 0, false};

// Areas inside a nested parent count from its corner: in Magnetic_Compass the parent at (11, 235)
// is 56 wide and its two halves start at x 0 and 28. The Timer's hands read one token, 557, and
// differ in the value at the bottom of the dial: 21600, 1800 and 30 for half a turn.
const GaugeRows kGauges[] = {
    {"Attitude",
     {
         // kind bitmap x  y  pivot   flags   tokens  scales  updates  failures  calibration table
         {S, 2080,   0,   0,   0,   0, 0x4003, {}, {}, {}, {}, {}},
         {P, 2090,   0,   0, 125, 122, 0x4083, {0, 78, 80}, {0, 1.3, -1, 1.0, 0.9f}, {0, 1, 0}, kAttitudeFailures, {}},
         {N, 2100, 125, 122,  95,   5, 0x4083, {80}, {}, {0}, kAttitudeFailures, {{175, 122, -90}, {75, 122, 90}}},
         {L, 2120,  62, 119,   0,   0, 0x4083, {0, 612}, {0, -0.14}, {0}, {}, {}},
         {S, 2130,   0,   0,   0,   0, 0x3, {}, {}, {}, {}, {}},
         {S, 2110,   0,   0,   0,   0, 0x4083, {}, {}, {}, {}, {}},
     },
     {{1, 0, 0, 0, 0, -1, 0xAB0D, 0, 0, false},
      {2, 100, 235, 25, 41, 2, 0, 0x20200000, 66319, false},
      {2, 125, 235, 25, 41, 1, 0, 0x20200000, 66318, false},
      kEnd, kEndList}},
    {"Turn_Coordinator",
     {
         {S, 2270,  0,   0,  0,  0, 0x4003, {}, {}, {}, {}, {}},
         {L, 2290, 88, 119,  0,  0, 0x4083, {69, 69}, {0.46875, -0.00054931640625}, {1}, {}, {}},
         {N, 2280, 99, 161, 22, 13, 0x4083, {70}, {}, {1}, {18, 1, 20, 2},
          {{66, 128, -5}, {66, 128, -4.5}, {132, 128, 4.5}, {132, 128, 5}}},
         {S, 2310,  0,   0,  0,  0, 0x3, {}, {}, {}, {}, {}},
     },
     no_clicks(0xAB71, 0x3090)},
    {"Gyro_Compass",
     {
         {S, 210,  0,  0, 0, 0, 0x3, {}, {}, {}, {}, {}},
         {M, 220, 48, 65, 0, 0, 0x4083, {84, 0}, {360, 0, 360, 360}, {0}, {4, 0}, {}},
     },
     no_clicks(0xAB34, 0x3208)},
    {"Gyro_Compass_Knob",
     {
         {S, 240,  0,  0,  0,  0, 0x3, {}, {}, {}, {}, {}},
         {N, 230, 31, 31, 31, 31, 0x83, {85}, {}, {0}, {}, {{31, 11, 0}, {31, 51, kSixth}}},
     },
     {{1, 0, 0, 0, 0, -1, 0xAB34, 0, 0, false},
      {1, 0, 0, 62, 62, -1, 0xAB35, 0, 0, false},
      {2, 0, 0, 31, 62, 2, 0, 0x20200000, 65878, false},
      {2, 31, 0, 31, 62, 1, 0, 0x20200000, 65877, false},
      kEnd, kEnd, kEndList}},
    {"Magnetic_Compass",
     {
         {S, 2190,   0,   0,   0,  0, 0x4003, {}, {}, {}, {}, {}},
         {N, 2210, 150, 150,  91, 14, 0x4083, {855}, {}, {0}, kCompassFailures, {{150, 20, 0}, {150, 280, 180}}},
         {N, 2200, 150, 150, 104, 11, 0x4083, {81}, {}, {0}, kCompassFailures, {{150, 20, 0}, {150, 280, 180}}},
         {S, 2220,   0,   0,   0,  0, 0x3, {}, {}, {}, {}, {}},
         {N, 2230,  39, 263,  28, 28, 0x83, {855}, {}, {0}, {}, {{39, 253, 0}, {39, 273, kSixth}}},
     },
     {{1, 0, 0, 0, 0, -1, 0xAB77, 0, 0, false},
      {4, 0, 0, 0, 0, -1, 0x31B8, 0, 0, false},
      {1, 11, 235, 56, 56, -1, 0xAB35, 0, 0, false},
      {2, 0, 0, 28, 56, 2, 0, 0xA0200000, 0, true},
      {2, 28, 0, 28, 56, 1, 0, 0xA0200000, 0, true},
      kEnd, kEnd, kEndList}},
    {"Timer",
     {
         {S, 3210,   0,   0,  0,  0, 0x4003, {}, {}, {}, {}, {}},
         {N, 3240, 151, 150, 15, 15, 0x4083, {557}, {}, {1}, {}, {{151, 100, 0}, {151, 200, 21600}}},
         {N, 3230, 151, 150, 15, 15, 0x4083, {557}, {}, {1}, {}, {{151, 100, 0}, {151, 200, 1800}}},
         {N, 3220, 151, 150, 23,  8, 0x4083, {557}, {}, {1}, {}, {{151, 100, 0}, {151, 200, 30}}},
         {S, 3250,   0,   0,  0,  0, 0x3, {}, {}, {}, {}, {}},
     },
     {{1, 0, 0, 0, 0, -1, 0xAB16, 0, 0, false},
      {4, 0, 0, 0, 0, -1, 0x3018, 0, 0, false},
      {2, 248, 248, 22, 44, 2, 0, 0xA0200000, 0, true},
      {2, 270, 248, 22, 44, 1, 0, 0xA0200000, 0, true},
      {2, 12, 248, 40, 40, 5, 0, 0xA0000000, 0, true},
      kEnd, kEndList}},
};

// Copies records as key, action, key, action up to the one with key 0; null gives an empty vector.
// At most four records, eight numbers, are read if that end never comes.
std::vector<std::uint32_t> failures_of(const FailureRecord* f) {
    std::vector<std::uint32_t> out;
    for (int i = 0; f && f->key && i < 4; ++f, ++i) {
        out.push_back(f->key);
        out.push_back(f->action);
    }
    return out;
}

// Compares the header fields common to all kinds, then gathers the rest into vectors by kind and
// compares them with the row's. The checks before the table go on after a mismatch, so one run
// lists each wrong field.
void check_element(const ElementRow& row, ElementHeader* e) {
    EXPECT_EQ(e->kind, row.kind);
    EXPECT_EQ(e->bitmap, row.bitmap);
    EXPECT_EQ(e->x, row.x);
    EXPECT_EQ(e->y, row.y);
    EXPECT_EQ(e->pivot_x, row.pivot_x);
    EXPECT_EQ(e->pivot_y, row.pivot_y);
    EXPECT_EQ(e->image_flags, row.flags) << std::hex << "0x" << e->image_flags;
    EXPECT_EQ(failures_of(e->failures), row.failures);
    std::vector<std::uint32_t> tokens, updates;
    std::vector<double> scales;
    std::vector<Point> table;
    // Switches on the record's own kind, not the row's, so the cast matches the record even when
    // the kinds differ.
    switch (e->kind) {
        case kNeedle: {
            auto* n = reinterpret_cast<Needle*>(e);
            tokens = {n->source.token};
            updates = {n->update != nullptr};
            // The limit of 16 bounds the copy if points is far too large; the size check below
            // then fails, as the longest table here has four.
            for (std::uint32_t i = 0; i < n->points && i < 16; ++i)
                table.push_back({n->table[i].x, n->table[i].y, n->table[i].value});
            break;
        }
        case kSlider: {
            auto* s = reinterpret_cast<Slider*>(e);
            tokens = {s->source_x.token, s->source_y.token};
            scales = {s->scale_x, s->scale_y};
            updates = {s->update_y != nullptr};
            break;
        }
        case kMovingImage: {
            auto* m = reinterpret_cast<MovingImage*>(e);
            tokens = {m->source_x.token, m->source_y.token};
            // Min may exceed max: Gyro_Compass has x limits 360 and 0.
            scales = {m->x_min, m->x_max, m->y_min, m->y_max};
            updates = {m->update_y != nullptr};
            break;
        }
        case kSprite: {
            auto* s = reinterpret_cast<Sprite*>(e);
            tokens = {s->source_x.token, s->source_y.token, s->source_rot.token};
            // These are compared exactly, which is why the sprite's row says 0.9f: a float 0.9
            // widened to double is not the double 0.9.
            scales = {s->scale_x, s->scale_y, s->scale_rot, s->texture_scale_x, s->texture_scale_y};
            updates = {s->update_x != nullptr, s->update_y != nullptr, s->update_rot != nullptr};
            break;
        }
        // Static images have nothing beyond the header to compare, so their rows leave the other
        // columns empty.
        default: break;
    }
    EXPECT_EQ(tokens, row.tokens);
    EXPECT_EQ(scales, row.scales);
    EXPECT_EQ(updates, row.updates);
    // Fatal, as the loop indexes both tables. It leaves check_element only; the caller goes on
    // with the next element.
    ASSERT_EQ(table.size(), row.table.size()) << "calibration points";
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].x, row.table[i].x) << "point " << i;
        EXPECT_EQ(table[i].y, row.table[i].y) << "point " << i;
        EXPECT_EQ(table[i].value, row.table[i].value) << "point " << i;
    }
}

TEST(FlightInstrumentRecords, ChainsAndRectanglesAreThePublishedOnes) {
    for (const GaugeRows& g : kGauges) {
        SCOPED_TRACE(g.name);
        GaugeHeader* gauge = b7test::module().find(g.name);
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->size_mm, 100u);
        EXPECT_EQ(gauge->callback != nullptr, std::string(g.name) == "Timer");
        ElementHeader* e = gauge->elements[0];
        for (std::size_t i = 0; i < g.elements.size(); ++i) {
            SCOPED_TRACE("element " + std::to_string(i + 1));
            // Must stop here, before check_element reads through e; it ends the whole test, later
            // gauges included.
            ASSERT_NE(e, nullptr) << "the chain ends early";
            check_element(g.elements[i], e);
            e = e->children ? e->children[0] : nullptr;
        }
        // With the rows used up, the last element must have no child.
        EXPECT_EQ(e, nullptr) << "the chain is longer than published";

        const MouseRect* r = gauge->rects;
        for (std::size_t i = 0; i < g.rects.size(); ++i, ++r) {
            SCOPED_TRACE("rectangle " + std::to_string(i));
            const RectRow& w = g.rects[i];
            EXPECT_EQ(r->type, w.type);
            EXPECT_EQ(r->x, w.x);
            EXPECT_EQ(r->y, w.y);
            EXPECT_EQ(r->w, w.w);
            EXPECT_EQ(r->h, w.h);
            EXPECT_EQ(r->cursor, w.cursor);
            EXPECT_EQ(r->help_id, w.help) << std::hex << "0x" << r->help_id;
            EXPECT_EQ(r->flags, w.flags) << std::hex << "0x" << r->flags;
            EXPECT_EQ(r->key_event, w.event);
            EXPECT_EQ(r->function != nullptr, w.function);
            // If the module's list is shorter than the row's, the type mismatch is already
            // reported, and this keeps the loop from reading past its end.
            if (r->type == kRectEndOfList) break;
        }
    }
}

}  // namespace
