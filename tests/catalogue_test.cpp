// One check over every gauge of the catalogue: the published names, sizes
// and callbacks, and the structural rules every gauge's records follow.
#include "module/catalogue.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using namespace b7;

struct Row {
    const char* name;
    std::uint32_t size_mm;
    bool callback;
};

// The published catalogue, in gauge-list order.
const Row kCatalogue[] = {
    {"Map_Toggle",               19, false},
    {"Kneeboard_Toggle",         19, false},
    {"ATC_Toggle",               19, false},
    {"Invisible_Toggle",         19, true},
    {"Radios_Toggle",            19, true},
    {"GPS_Toggle",               19, true},
    {"Throttle_Toggle",          19, true},
    {"Compass_Toggle",           19, true},
    {"Close_Subpanel",           19, true},
    {"Left_Taxi_Toggle",         19, true},
    {"Right_Taxi_Toggle",        19, true},
    {"Nav_Instruments_Toggle",   19, true},
    {"Seat_Up_Toggle",           19, true},
    {"Seat_Down_Toggle",         19, true},
    {"ADF_Indicator_Toggle",     19, true},
    {"VOR_Indicator_Toggle",     19, true},
    {"Registration",            150, true},
    {"Shut_Down_Engine",         30, true},
    {"Old_ADF",                 100, true},
    {"Old_COM",                 100, true},
    {"Old_COM1",                100, true},
    {"Old_COM2",                100, true},
    {"Old_NAV",                 100, true},
    {"Old_NAV1",                100, true},
    {"Old_NAV2",                100, true},
    {"Old_XPDR",                100, true},
    {"Gyro_Compass",            100, false},
    {"Gyro_Compass_Knob",       100, false},
    {"Altimeter",               100, false},
    {"Airspeed_Kts",            100, false},
    {"Manifold_Pressure",       100, false},
    {"Gear_Lamp_Green",          16, false},
    {"Gear_Lamp_Red",            16, false},
    {"Stall_Warning_Light",      16, false},
    {"Gear_Hook_Flaps_Levers",  100, false},
    {"Vertical_Speed",          100, false},
    {"Tachometer",              100, false},
    {"Attitude",                100, false},
    {"Voltmeter",               100, false},
    {"Magnetic_Compass",        100, false},
    {"Carb_Temperature",        100, false},
    {"Turn_Coordinator",        100, false},
    {"CHT_Indicator",           100, false},
    {"Oil_Pressure",            100, false},
    {"Oil_Temperature",         100, false},
    {"Fuel_Pressure",           100, false},
    {"Fuel_Quantity_Main",      100, false},
    {"Nav_Lights_Switch",        40, true},
    {"Tail_Hook_Lever",          40, false},
    {"Gear_Lever",               40, false},
    {"Hydr_Press_Indicator",     80, false},
    {"Panel_Lights_Switch",      40, true},
    {"Pitot_Heat_Switch",        40, true},
    {"Master_Switch",            40, true},
    {"Elev_Trim_Indicator",      90, false},
    {"Rudder_Trim_Indicator",    90, false},
    {"Roll_Trim_Indicator",      90, false},
    {"NAV_GPS_Switch",           30, false},
    {"Rudder_Trim_Switch",       40, false},
    {"Roll_Trim_Switch",         40, false},
    {"Cowl_Flaps_Switch",        40, false},
    {"Timer",                   100, true},
    {"Magnetos_Switch",          36, false},
    {"Flaps_Lever",              90, false},
    {"Throttle_Quadrant",       150, true},
    {"Flaps_Gear_Indicator",    100, false},
    {"Starter",                  40, false},
    {"VOR1_Indicator",          100, true},
    {"ADF_Indicator",           100, true},
    {"Fuel_Selector",           100, false},
    {"Fuel_Primer",              36, false},
    {"Cowl_Flaps_Left",         175, false},
    {"Cowl_Flaps_Right",        175, false},
    {"Pitch_Trim_Wheel",         40, false},
    {"Wing_Folding",             40, true},
    {"Tail_Wheel_Lock",          40, true},
};
static_assert(sizeof kCatalogue / sizeof kCatalogue[0] == kGaugeCount);

TEST(Catalogue, ListsTheSeventySixGaugesInOrderThenNull) {
    LinkageRecord* l = b7test::module().linkage();
    EXPECT_EQ(l->module_id, 0x13u);
    EXPECT_EQ(l->version, 0x900u);
    EXPECT_EQ(l->reserved[0], 0u);
    EXPECT_EQ(l->reserved[1], 0u);
    ASSERT_NE(b7test::packed(l->init), nullptr);
    ASSERT_NE(b7test::packed(l->deinit), nullptr);
    l->init();
    l->deinit();
    EXPECT_EQ(b7test::module().import_table()->import_id, 0x0Fu);
    EXPECT_EQ(l->gauges[kGaugeCount], nullptr);
    std::set<std::string> names;
    for (std::size_t i = 0; i < kGaugeCount; ++i) {
        GaugeHeader* g = l->gauges[i];
        ASSERT_NE(g, nullptr) << "entry " << i + 1;
        ASSERT_NE(b7test::packed(g->name), nullptr) << "entry " << i + 1;
        EXPECT_STREQ(g->name, kCatalogue[i].name) << "entry " << i + 1;
        EXPECT_EQ(g->size_mm, kCatalogue[i].size_mm) << g->name;
        EXPECT_EQ(g->callback != nullptr, kCatalogue[i].callback) << g->name;
        EXPECT_EQ(g->version, 800u) << g->name;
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

void check_element(const GaugeHeader* g, ElementHeader* e, std::set<const void*>& seen) {
    ASSERT_LE(e->kind, 6u) << g->name << ": element kind";
    EXPECT_TRUE(seen.insert(e).second) << g->name << ": element occurs twice";
    EXPECT_EQ(e->gauge, g) << g->name << ": owning gauge not set";
    EXPECT_EQ(e->bitmap == -1, e->kind == kString)
        << g->name << ": bitmap -1 belongs to the string element alone (bitmap " << e->bitmap
        << ", kind " << e->kind << ")";
    EXPECT_TRUE(known_flags(e->image_flags))
        << g->name << ": image flags 0x" << std::hex << e->image_flags;
    check_failures(g, e->failures);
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
        check_element(g, e->children[0], seen);
    }
}

void check_rects(const GaugeHeader* g) {
    const MouseRect* r = g->rects;
    ASSERT_NE(r, nullptr) << g->name << ": no mouse rectangles";
    ASSERT_EQ(r[0].type, kRectParent) << g->name << ": list must open with the outer parent";
    EXPECT_EQ(r[0].x | r[0].y | r[0].w | r[0].h, 0) << g->name << ": outer parent box";
    int depth = 0;
    bool help_allowed = false;
    for (int i = 0; i < 256; ++i, ++r) {
        const bool plain = r->x == 0 && r->y == 0 && r->w == 0 && r->h == 0 &&
                           r->cursor == -1 && r->help_id == 0 && r->flags == 0 &&
                           r->key_event == 0 && r->function == nullptr && r->reserved == 0;
        switch (r->type) {
            case kRectParent:
                ++depth;
                help_allowed = (i == 0);
                EXPECT_EQ(r->key_event, 0u) << g->name << ": parent with a key event";
                EXPECT_EQ(b7test::packed(r->function), nullptr)
                    << g->name << ": parent with a mouse function";
                continue;
            case kRectHelpOnly:
                EXPECT_TRUE(help_allowed) << g->name << ": help-only entry " << i
                                          << " not directly after the first parent";
                EXPECT_GE(r->help_id, 0x3000u) << g->name;
                EXPECT_LE(r->help_id, 0x3300u) << g->name;
                EXPECT_TRUE(r->x == 0 && r->y == 0 && r->w == 0 && r->h == 0 &&
                            r->cursor == -1 && r->flags == 0 && r->key_event == 0 &&
                            r->function == nullptr)
                    << g->name << ": help-only entry " << i << " carries more than a help id";
                continue;
            case kRectChild:
                help_allowed = false;
                EXPECT_GE(depth, 1) << g->name << ": child outside any parent";
                EXPECT_NE(r->key_event != 0, r->function != nullptr)
                    << g->name << ": child " << i
                    << " must carry a key event or a mouse function, not both";
                EXPECT_NE(r->flags, 0u) << g->name << ": child " << i << " answers nothing";
                continue;
            case kRectEndOfParent:
                help_allowed = false;
                EXPECT_TRUE(plain) << g->name << ": end of parent " << i << " not plain";
                --depth;
                EXPECT_GE(depth, 0) << g->name << ": end of parent without a parent";
                continue;
            case kRectEndOfList:
                EXPECT_TRUE(plain) << g->name << ": end of list not plain";
                EXPECT_EQ(depth, 0) << g->name << ": parents left open";
                return;
            default:
                ADD_FAILURE() << g->name << ": entry " << i << " of type " << r->type;
                return;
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
        check_element(g, g->elements[0], seen);
        check_rects(g);
    }
}

// Gauges that are complete as data: the host draws them from their source
// tokens and sends their rectangles' key events; nothing of the module runs.
TEST(Catalogue, DataOnlyGaugesCarryNoCodeOfTheirOwn) {
    const char* const data_only[] = {
        "Map_Toggle",        "Kneeboard_Toggle",      "ATC_Toggle",
        "Gyro_Compass",      "Gyro_Compass_Knob",     "Airspeed_Kts",
        "Manifold_Pressure", "Vertical_Speed",        "Tachometer",
        "Voltmeter",         "CHT_Indicator",         "Oil_Pressure",
        "Oil_Temperature",   "Fuel_Pressure",         "Fuel_Quantity_Main",
        "Hydr_Press_Indicator", "Elev_Trim_Indicator", "Rudder_Trim_Indicator",
        "Roll_Trim_Indicator", "NAV_GPS_Switch",      "Starter",
    };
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

// Gauges that stand in the catalogue by name only so far: a root image with
// bitmap 0. The list is printed so that what remains to build is visible.
TEST(Catalogue, ListsTheGaugesNotYetBuilt) {
    std::vector<std::string> pending;
    for (GaugeHeader* g : b7test::module().gauges())
        if (g->elements && g->elements[0] && g->elements[0]->bitmap == 0) pending.push_back(g->name);
    std::string text;
    for (const std::string& n : pending) text += " " + n;
    std::printf("[ pending  ] %zu of %zu gauges not yet built:%s\n", pending.size(), kGaugeCount,
                text.c_str());
    RecordProperty("not_yet_built", static_cast<int>(pending.size()));
    EXPECT_LE(pending.size(), kGaugeCount);
}

}  // namespace
