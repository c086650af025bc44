// The engine and systems indicators and the lamps as the host reads them:
// each gauge's chain of elements (bitmaps, places, pivots, flags, tokens,
// failure lists, update functions) and its tooltips. Seventeen of these
// gauges are wholly data, so their records are what the host draws.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using namespace b7;

using Failures = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// One expected element of whatever kind. The test reads token, update and count for needles and
// icons; in a static image's row they are filler.
struct El {
    std::uint32_t kind;
    std::int32_t bitmap, x, y, pivot_x, pivot_y;
    std::uint32_t flags, token;
    Failures failures;
    bool update;
    std::uint32_t count;  // calibration points of a needle, frames of an icon
};

// A help of 0 still expects a parent rectangle with that id, whereas a help_only of 0 expects no
// entry at all.
struct GaugeRow {
    const char* name;
    std::uint32_t help;        // the outer parent's tooltip
    std::uint32_t help_only;   // the help-only entry after it; 0: none
    std::vector<El> chain;     // root first
};

std::ostream& operator<<(std::ostream& os, const GaugeRow& r) { return os << r.name; }

// Pairs of key and action, compared in list order. They stand above kGauges because its rows copy
// them while the file's globals are built in order of definition.
const Failures kNeedleFails = {{2, 0}, {20, 2}};
const Failures kTrimFails = {{20, 2}};
const Failures kGearLampFails = {{20, 3}};
const Failures kNone = {};

// A dial: face, needle, glass.
GaugeRow dial(const char* name, std::uint32_t help, std::uint32_t help_only, std::int32_t face,
              El needle, std::int32_t glass, Failures face_fails = {}) {
    // The face takes face_fails and the needle brings its own list, so Oil_Pressure expects
    // kNeedleFails on both. Oil_Temperature becomes bitmaps 2380, 2390, 2400 with flags 0x4003,
    // 0x4083, 0x3.
    return {name,
            help,
            help_only,
            {{kStaticImage, face, 0, 0, 0, 0, 0x4003, 0, std::move(face_fails), false, 0},
             std::move(needle),
             {kStaticImage, glass, 0, 0, 0, 0, 0x3, 0, kNone, false, 0}}};
}

// A needle with no failure list must pass kNone, because leaving the argument out expects
// kNeedleFails.
El needle(std::int32_t bitmap, std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py,
          std::uint32_t token, std::uint32_t points, Failures f = kNeedleFails,
          bool update = false) {
    return {kNeedle, bitmap, x, y, px, py, 0x4083, token, std::move(f), update, points};
}

// A lamp: unlit image, lit icon.
GaugeRow lamp(const char* name, std::uint32_t help, std::uint32_t help_only, std::int32_t unlit,
              std::uint32_t icon_flags, std::uint32_t token, Failures f) {
    // The lit bitmap's number is derived: unlit 1440 gives icon 1450. Each lamp's icon expects one
    // frame and an update function.
    return {name,
            help,
            help_only,
            {{kStaticImage, unlit, 0, 0, 0, 0, 0x3, 0, kNone, false, 0},
             {kIcon, unlit + 10, 0, 0, 0, 0, icon_flags, token, std::move(f), true, 1}}};
}

// Rows with more than one moving element spell out their chain. Bitmaps may repeat, as the trim
// dials share glass 3100. A needle or icon with token 0 has an update function expected.
const GaugeRow kGauges[] = {
    {"Tachometer", 0xAB68, 0x3210,
     {{kStaticImage, 2040, 0, 0, 0, 0, 0x4003, 0, kNone, false, 0},
      needle(2060, 120, 138, 8, 3, 390, 7),
      needle(2050, 120, 120, 35, 7, 390, 2),
      {kStaticImage, 2070, 0, 0, 0, 0, 0x3, 0, kNone, false, 0}}},
    dial("Manifold_Pressure", 0xAB46, 0x30A1, 1410, needle(1420, 132, 133, 53, 9, 391, 7), 1430),
    dial("Oil_Pressure", 0xAB4E, 0x3100, 2350, needle(2360, 112, 114, 44, 7, 418, 5), 2370,
         kNeedleFails),
    dial("Oil_Temperature", 0, 0x30F1, 2380, needle(2390, 42, 52, 2, 2, 416, 4), 2400),
    dial("CHT_Indicator", 0xAB15, 0x30D0, 2320, needle(2330, 123, 200, 0, 5, 415, 5), 2340),
    dial("Carb_Temperature", 0xA00F, 0, 2240,
         needle(2250, 174, 123, 0, 6, 0, 5, kNeedleFails, true), 2260),
    dial("Fuel_Pressure", 0, 0, 2410, needle(2420, 112, 113, 44, 7, 425, 4), 2430),
    dial("Fuel_Quantity_Main", 0, 0x3265, 2450, needle(2460, 120, 120, 44, 8, 289, 7), 2470),
    dial("Voltmeter", 0, 0, 2160, needle(2170, 107, 157, 0, 4, 753, 5), 2180),
    dial("Hydr_Press_Indicator", 0xA41B, 0, 3040, needle(3050, 40, 40, 15, 4, 732, 5, kNone),
         3060),
    dial("Elev_Trim_Indicator", 0xAB54, 0, 3080, needle(3090, 46, 47, 15, 2, 783, 7, kTrimFails),
         3100),
    dial("Rudder_Trim_Indicator", 0xAB79, 0, 3110,
         needle(3090, 46, 47, 15, 2, 787, 7, kTrimFails), 3100),
    dial("Roll_Trim_Indicator", 0xAB5D, 0, 3120, needle(3130, 46, 46, 31, 2, 785, 7, kTrimFails),
         3100),
    {"Flaps_Gear_Indicator", 0xA903, 0,
     {{kStaticImage, 3350, 0, 0, 0, 0, 0x4003, 0, kNone, false, 0},
      {kIcon, 3370, 107, 86, 0, 0, 0x4083, 334, kNone, true, 3},  // right gear
      {kIcon, 3370, 69, 86, 0, 0, 0x4083, 332, kNone, true, 3},   // centre gear
      {kIcon, 3370, 31, 86, 0, 0, 0x4083, 333, kNone, true, 3},   // left gear
      {kIcon, 3380, 72, 26, 0, 0, 0x4083, 0, kNone, true, 1},     // OFF flag
      needle(3360, 69, 29, 6, 6, 330, 6, kNone, true),
      {kStaticImage, 3390, 0, 0, 0, 0, 0x3, 0, kNone, false, 0}}},
    lamp("Gear_Lamp_Green", 0xAB31, 0x3130, 1440, 0x7, 0, kGearLampFails),
    lamp("Gear_Lamp_Red", 0xAB31, 0, 1460, 0x7, 0, kGearLampFails),
    lamp("Stall_Warning_Light", 0xAB8E, 0, 1480, 0x3, 67, {{2, 0}, {20, 3}}),
};

// Copies records up to the one whose key is 0; a null list gives an empty result. The limit of
// four ends the walk if no such record comes, and a list cut there still differs from the expected
// ones, which hold two at most.
Failures failures_of(const ElementHeader* e) {
    Failures out;
    for (const FailureRecord* f = e->failures; f && f->key && out.size() < 4; ++f)
        out.emplace_back(f->key, f->action);
    return out;
}

class EngineRecords : public ::testing::TestWithParam<GaugeRow> {};

TEST_P(EngineRecords, ChainAndTooltipsAreThoseOfTheGauge) {
    const GaugeRow& row = GetParam();
    GaugeHeader* g = b7test::module().find(row.name);
    ASSERT_NE(g, nullptr) << row.name;
    std::vector<ElementHeader*> chain;
    // Follows the first child only, so the tree is read as one line. The limit of 16 stops a chain
    // that loops, and the size check below then fails, as the longest row has seven elements.
    for (ElementHeader* e = g->elements[0]; e && chain.size() < 16;
         e = e->children ? e->children[0] : nullptr)
        chain.push_back(e);
    // Fatal, because the loop indexes row.chain with the same i.
    ASSERT_EQ(chain.size(), row.chain.size()) << row.name << ": elements in the chain";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const ElementHeader* e = chain[i];
        const El& want = row.chain[i];
        SCOPED_TRACE(std::string(row.name) + " element " + std::to_string(i));
        // Fatal too: after a wrong kind, the fields beyond the header would be compared with
        // values meant for another record.
        ASSERT_EQ(e->kind, want.kind);
        EXPECT_EQ(e->bitmap, want.bitmap);
        EXPECT_EQ(e->x, want.x);
        EXPECT_EQ(e->y, want.y);
        EXPECT_EQ(e->pivot_x, want.pivot_x);
        EXPECT_EQ(e->pivot_y, want.pivot_y);
        EXPECT_EQ(e->image_flags, want.flags) << std::hex << e->image_flags;
        EXPECT_EQ(failures_of(e), want.failures);
        if (e->kind == kNeedle) {
            auto* n = reinterpret_cast<const Needle*>(e);
            EXPECT_EQ(n->source.token, want.token);
            EXPECT_EQ(n->points, want.count);
            // Only the presence of a function is checked, not which one it is.
            EXPECT_EQ(n->update != nullptr, want.update);
        } else if (e->kind == kIcon) {
            auto* c = reinterpret_cast<const Icon*>(e);
            EXPECT_EQ(c->source.token, want.token);
            EXPECT_EQ(c->frames, want.count);
            EXPECT_EQ(b7test::packed(c->scale), 1.0);
            EXPECT_EQ(c->update != nullptr, want.update);
        }
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> rects, expected;
    // The end-of-list entry is stored before the break, so it takes part in the comparison. The
    // limit of eight ends the walk if that entry never comes.
    for (const MouseRect* r = g->rects; rects.size() < 8; ++r) {
        rects.emplace_back(r->type, r->help_id);
        if (r->type == kRectEndOfList) break;
    }
    // Tachometer gives parent 0xAB68, help-only 0x3210, end of parent, end of list; Voltmeter
    // gives three entries, its parent with id 0.
    expected.emplace_back(kRectParent, row.help);
    if (row.help_only) expected.emplace_back(kRectHelpOnly, row.help_only);
    expected.emplace_back(kRectEndOfParent, 0);
    expected.emplace_back(kRectEndOfList, 0);
    EXPECT_EQ(rects, expected) << row.name << ": (type, help id) of each mouse rectangle";
}

// The gauge name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Gauges, EngineRecords, ::testing::ValuesIn(kGauges),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
