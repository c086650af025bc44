// One check over every gauge of the catalogue: the list the host reads
// against the module's catalogue table, and the structural rules every
// gauge's records follow. The values themselves are held by the record
// snapshot (records_snapshot_test.cpp); these rules say what any value must
// satisfy, so that a refreshed snapshot cannot take in a broken record.
#include "module/catalogue.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/artwork_table.h"
#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using namespace b7;

#define B7_CATALOGUE_ROW(name, size) row::name,
const CatalogueRow kRows[] = {B7_GAUGE_CATALOGUE(B7_CATALOGUE_ROW)};
#undef B7_CATALOGUE_ROW

// The list the host reads is the catalogue table, row for row: each entry
// is the definition that names that row (a definition naming another row
// shows here as a name out of place).
TEST(Catalogue, TheGaugeListIsTheCatalogueInOrderThenNull) {
    LinkageRecord* l = b7test::module().linkage();
    EXPECT_EQ(l->module_id, kModuleId);
    EXPECT_EQ(l->version, kModuleVersion);
    EXPECT_EQ(l->reserved[0], 0u);
    EXPECT_EQ(l->reserved[1], 0u);
    ASSERT_NE(b7test::packed(l->init), nullptr);
    ASSERT_NE(b7test::packed(l->deinit), nullptr);
    l->init();
    l->deinit();
    EXPECT_EQ(b7test::module().import_table()->import_id, kImportId);
    const std::vector<GaugeHeader*> gauges = b7test::module().gauges();
    ASSERT_EQ(gauges.size(), kGaugeCount);
    EXPECT_EQ(l->gauges[kGaugeCount], nullptr);
    std::set<std::string> names;
    for (std::size_t i = 0; i < kGaugeCount; ++i) {
        const GaugeHeader* g = gauges[i];
        ASSERT_NE(b7test::packed(g->name), nullptr) << "entry " << i + 1;
        EXPECT_STREQ(g->name, kRows[i].name) << "entry " << i + 1;
        EXPECT_EQ(g->size_mm, kRows[i].size_mm) << g->name << ": size differs from its row";
        EXPECT_EQ(g->version, kHeaderVersion) << g->name;
        EXPECT_EQ(g->user_data, 0u) << g->name;
        EXPECT_EQ(b7test::packed(g->parameters), nullptr) << g->name;
        EXPECT_TRUE(names.insert(g->name).second) << "duplicate name " << g->name;
    }
}

bool known_flags(std::uint32_t f) {
    for (std::uint32_t k : {0x3u, 0x7u, 0x83u, 0x87u, 0x4003u, 0x4083u})
        if (f == k) return true;
    return false;
}

void check_failures(const GaugeHeader* g, const FailureRecord* f) {
    if (!f) return;
    const std::set<std::uint32_t> keys = {2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 17, 18, 19, 20, 21};
    int n = 0;
    for (; f->key != 0 && n < 4; ++f, ++n) {
        EXPECT_TRUE(keys.count(f->key)) << g->name << ": failure key " << f->key;
        EXPECT_LE(f->action, 3u) << g->name << ": failure action";
        EXPECT_EQ(f->reserved, 0u) << g->name;
    }
    EXPECT_GE(n, 1) << g->name << ": empty failure list";
    EXPECT_LE(n, 3) << g->name << ": failure list not closed within three records";
}

// The gauge's area in pixels: its root bitmap's size in the art table.
struct Area {
    int w = 0, h = 0;
};

Area area_of(const GaugeHeader* g) {
    for (const b7art::Art& a : b7art::kArt)
        if (a.id == g->elements[0]->bitmap) return {a.w, a.h};
    return {};
}

void check_element(const GaugeHeader* g, Area area, ElementHeader* e, std::set<const void*>& seen) {
    ASSERT_LE(e->kind, 6u) << g->name << ": element kind";
    EXPECT_TRUE(seen.insert(e).second) << g->name << ": element occurs twice";
    EXPECT_EQ(e->gauge, g) << g->name << ": owning gauge not set";
    EXPECT_EQ(e->bitmap == -1, e->kind == kString)
        << g->name << ": bitmap -1 belongs to the string element alone (bitmap " << e->bitmap
        << ", kind " << e->kind << ")";
    EXPECT_TRUE(known_flags(e->image_flags))
        << g->name << ": image flags 0x" << std::hex << e->image_flags;
    check_failures(g, e->failures);
    // Positions are where the element's pivot stands on the root bitmap.
    EXPECT_TRUE(e->x >= 0 && e->y >= 0 && e->x <= area.w && e->y <= area.h)
        << g->name << ": element of bitmap " << e->bitmap << " placed at " << e->x << "," << e->y
        << ", outside the " << area.w << "x" << area.h << " gauge";
    if (e->kind == kNeedle) {
        auto* n = reinterpret_cast<Needle*>(e);
        // A knob needle may have no table at all (the host maps its token);
        // a table has two points or more.
        if (n->table)
            EXPECT_GE(n->points, 2u) << g->name << ": calibration table of " << n->points;
        else
            EXPECT_EQ(n->points, 0u) << g->name << ": points counted without a table";
    }
    if (e->children) {
        ASSERT_NE(e->children[0], nullptr) << g->name << ": empty child list";
        EXPECT_EQ(e->children[1], nullptr) << g->name << ": child list of more than one";
        check_element(g, area, e->children[0], seen);
    }
}

// A box (relative to the innermost open parent) starts on the gauge and
// has an area. Its far edge may run past the gauge's: the published boxes
// of some buttons and power switches do (Map_Toggle's 13x13 on a 12x12
// picture, the radio sets' power switches below the face).
void check_inside(const GaugeHeader* g, Area area, int i, const MouseRect& r, int ox, int oy) {
    const long long x = ox + r.x, y = oy + r.y;
    EXPECT_TRUE(r.w > 0 && r.h > 0 && x >= 0 && y >= 0 && x < area.w && y < area.h)
        << g->name << ": rectangle " << i << " at (" << x << "," << y << ") " << r.w << "x" << r.h
        << " is not on the " << area.w << "x" << area.h << " gauge";
}

void check_rects(const GaugeHeader* g, Area area) {
    const MouseRect* r = g->rects;
    ASSERT_NE(r, nullptr) << g->name << ": no mouse rectangles";
    ASSERT_EQ(r[0].type, kRectParent) << g->name << ": list must open with the outer parent";
    EXPECT_EQ(r[0].x | r[0].y | r[0].w | r[0].h, 0) << g->name << ": outer parent box";
    int depth = 0;
    bool help_allowed = false;
    std::vector<std::pair<int, int>> origins;  // of the open parents
    for (int i = 0; i < 256; ++i, ++r) {
        const int ox = origins.empty() ? 0 : origins.back().first;
        const int oy = origins.empty() ? 0 : origins.back().second;
        const bool plain = r->x == 0 && r->y == 0 && r->w == 0 && r->h == 0 && r->cursor == -1 &&
                           r->help_id == 0 && r->flags == 0 && r->key_event == 0 &&
                           r->function == nullptr && r->reserved == 0;
        switch (r->type) {
            case kRectParent:
                ++depth;
                help_allowed = (i == 0);
                EXPECT_EQ(r->key_event, 0u) << g->name << ": parent with a key event";
                EXPECT_EQ(b7test::packed(r->function), nullptr)
                    << g->name << ": parent with a mouse function";
                if (r->x | r->y | r->w | r->h) check_inside(g, area, i, *r, ox, oy);
                origins.emplace_back(ox + r->x, oy + r->y);
                continue;
            case kRectHelpOnly:
                EXPECT_TRUE(help_allowed) << g->name << ": help-only entry " << i
                                          << " not directly after the first parent";
                EXPECT_GE(r->help_id, 0x3000u) << g->name;
                EXPECT_LE(r->help_id, 0x3300u) << g->name;
                EXPECT_TRUE(r->x == 0 && r->y == 0 && r->w == 0 && r->h == 0 && r->cursor == -1 &&
                            r->flags == 0 && r->key_event == 0 && r->function == nullptr)
                    << g->name << ": help-only entry " << i << " carries more than a help id";
                continue;
            case kRectChild:
                help_allowed = false;
                EXPECT_GE(depth, 1) << g->name << ": child outside any parent";
                EXPECT_NE(r->key_event != 0, r->function != nullptr)
                    << g->name << ": child " << i
                    << " must carry a key event or a mouse function, not both";
                EXPECT_NE(r->flags, 0u) << g->name << ": child " << i << " answers nothing";
                check_inside(g, area, i, *r, ox, oy);
                continue;
            case kRectEndOfParent:
                help_allowed = false;
                EXPECT_TRUE(plain) << g->name << ": end of parent " << i << " not plain";
                --depth;
                EXPECT_GE(depth, 0) << g->name << ": end of parent without a parent";
                if (!origins.empty()) origins.pop_back();
                continue;
            case kRectEndOfList:
                EXPECT_TRUE(plain) << g->name << ": end of list not plain";
                EXPECT_EQ(depth, 0) << g->name << ": parents left open";
                return;
            default: ADD_FAILURE() << g->name << ": entry " << i << " of type " << r->type; return;
        }
    }
    ADD_FAILURE() << g->name << ": no end of list within 256 entries";
}

TEST(Catalogue, EveryGaugeFollowsTheRecordRules) {
    std::set<const void*> seen;
    for (GaugeHeader* g : b7test::module().gauges()) {
        SCOPED_TRACE(g->name);
        ASSERT_NE(b7test::packed(g->elements), nullptr) << g->name;
        ASSERT_NE(g->elements[0], nullptr) << g->name << ": no root element";
        EXPECT_EQ(g->elements[1], nullptr) << g->name << ": more than one root";
        EXPECT_EQ(g->elements[0]->kind, kStaticImage) << g->name << ": root is not a static image";
        const Area area = area_of(g);
        ASSERT_GT(area.w, 0) << g->name << ": root bitmap " << g->elements[0]->bitmap
                             << " is not in the art table";
        check_element(g, area, g->elements[0], seen);
        check_rects(g, area);
    }
}

// Gauges that are complete as data: the host draws them from their source
// tokens and sends their rectangles' key events; nothing of the module runs.
TEST(Catalogue, DataOnlyGaugesCarryNoCodeOfTheirOwn) {
    // clang-format off
    const char* const data_only[] = {
        "Map_Toggle",        "Kneeboard_Toggle",      "ATC_Toggle",
        "Gyro_Compass",      "Gyro_Compass_Knob",     "Airspeed_Kts",
        "Manifold_Pressure", "Vertical_Speed",        "Tachometer",
        "Voltmeter",         "CHT_Indicator",         "Oil_Pressure",
        "Oil_Temperature",   "Fuel_Pressure",         "Fuel_Quantity_Main",
        "Hydr_Press_Indicator", "Elev_Trim_Indicator", "Rudder_Trim_Indicator",
        "Roll_Trim_Indicator", "NAV_GPS_Switch",      "Starter",
    };
    // clang-format on
    static_assert(sizeof data_only / sizeof data_only[0] == 21);
    for (const char* name : data_only) {
        GaugeHeader* g = b7test::module().find(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->callback, nullptr) << name << ": gauge callback";
        int depth = 0;
        for (ElementHeader* e = g->elements ? g->elements[0] : nullptr; e && depth < 32;
             e = e->children ? e->children[0] : nullptr, ++depth) {
            bool code = false;
            switch (e->kind) {
                case kNeedle: code = reinterpret_cast<Needle*>(e)->update != nullptr; break;
                case kString: code = reinterpret_cast<StringElement*>(e)->update != nullptr; break;
                case kSlider: code = reinterpret_cast<Slider*>(e)->update_y != nullptr; break;
                case kIcon: code = reinterpret_cast<Icon*>(e)->update != nullptr; break;
                case kMovingImage:
                    code = reinterpret_cast<MovingImage*>(e)->update_y != nullptr;
                    break;
                case kSprite: {
                    auto* s = reinterpret_cast<Sprite*>(e);
                    code = s->update_x || s->update_y || s->update_rot;
                    break;
                }
                default: break;
            }
            EXPECT_FALSE(code) << name << ": element " << depth << " has an update function";
        }
        for (const MouseRect* r = g->rects; r && r->type != kRectEndOfList; ++r)
            EXPECT_EQ(b7test::packed(r->function), nullptr)
                << name << ": a rectangle calls a mouse function";
    }
}

}  // namespace
