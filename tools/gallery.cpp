// The contact sheet of the whole catalogue: every gauge drawn by the bench
// from the module's own bitmaps, at a typical state (left of each pair) and
// at a telling one (needles off zero, lamps lit, levers moved; right), and
// a last row of the lit instruments at night.
//
//   b7gallery MODULE OUT.png [GAUGE...]
//
// With gauge names, only those, at a larger size (for a close look).
//
// tools/gallery.sh builds it and writes docs/gallery.png.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/base/geometry.h"
#include "bench/host/host.h"
#include "bench/render/render.h"
#include "bench/render/text.h"

namespace {

// One value to put in the simulator before a gauge runs. The value is a double in either case; a
// double holds every 32-bit integer exactly, so a code such as 0x1975 survives the cast in
// apply().
struct Set {
    std::uint32_t token;
    double value;
    bool integer;
};
// A press on the gauge, handed to the bench as it stands and in list order.
struct Click {
    int x, y;
};
// What a gauge is shown with: the values go in before the gauge is placed, the clicks come after
// its first frames. cell() plays clicks only for the telling side, so clicks listed in a typical
// state have no effect.
struct State {
    std::vector<Set> sets;
    std::vector<Click> clicks;
    double tail_wheel_locked = 0;  // aircraft variable 119 in "bool" units
};
// The gauge name is the key that main() looks rows up by, so it must match the module's name
// exactly. A gauge with no row is still drawn, both halves at the bench's starting values.
struct Row {
    const char* gauge;
    State typical, telling;
};

// Temperatures in the table are Celsius converted by kR + 1.8 * C: 80 degrees is 491.67 + 144 =
// 635.67 Rankine, and kR + 27 is 15 degrees, since 27 / 1.8 = 15.
constexpr double kR = 491.67;  // 0 degrees C in Rankine
// Radians in one degree, for the trim rows: 10 * kDeg is about 0.1745.
constexpr double kDeg = 0.017453292519943295;

// clang-format off
const Row kRows[] = {
    {"Airspeed_Kts",        {{{61, 0, false}}, {}},              {{{61, 140, false}}, {}}},
    {"Altimeter",           {{{74, 0, false}, {76, 29.92, false}}, {}}, {{{74, 3250, false}, {76, 30.12, false}}, {}}},
    {"Vertical_Speed",      {{{65, 0, false}}, {}},              {{{65, 1300.48 * 2, false}}, {}}},
    {"Tachometer",          {{{390, 0, false}}, {}},             {{{390, 2400, false}}, {}}},
    {"Manifold_Pressure",   {{{391, 29.9 * 70.7328, false}}, {}}, {{{391, 42 * 70.7328, false}}, {}}},
    {"Oil_Pressure",        {{{418, 0, false}}, {}},             {{{418, 80 * 144, false}}, {}}},
    {"Oil_Temperature",     {{{416, kR + 27, false}}, {}},       {{{416, kR + 1.8 * 80, false}}, {}}},
    {"CHT_Indicator",       {{{415, kR + 1.8 * 20, false}}, {}}, {{{415, kR + 1.8 * 200, false}}, {}}},
    {"Carb_Temperature",    {{{341, -10, false}, {415, kR, false}}, {}}, {{{341, 5, false}, {415, kR + 1.8 * 100, false}}, {}}},
    {"Fuel_Pressure",       {{{425, 0, false}}, {}},             {{{425, 15 * 144, false}}, {}}},
    {"Fuel_Quantity_Main",  {{{289, 0, false}}, {}},             {{{289, 30 * 142179.8, false}}, {}}},
    {"Voltmeter",           {{{753, 0, false}}, {}},             {{{753, 28, false}}, {}}},
    {"Hydr_Press_Indicator",{{{732, 0, false}}, {}},             {{{732, 10 * 14400, false}}, {}}},
    {"Elev_Trim_Indicator", {{{783, 0, false}}, {}},             {{{783, 10 * kDeg, false}}, {}}},
    {"Rudder_Trim_Indicator",{{{787, 0, false}}, {}},            {{{787, -10 * kDeg, false}}, {}}},
    {"Roll_Trim_Indicator", {{{785, 0, false}}, {}},             {{{785, 15 * kDeg, false}}, {}}},
    {"Attitude",            {{{78, 0, false}, {80, 0, false}}, {}}, {{{78, 5, false}, {80, 20, false}}, {}}},
    {"Turn_Coordinator",    {{{70, 0, false}, {69, 0, false}}, {}}, {{{70, 3 * 256, false}, {69, 40, false}}, {}}},
    {"Gyro_Compass",        {{{84, 0, false}}, {}},              {{{84, 125, false}}, {}}},
    {"Gyro_Compass_Knob",   {{{85, 0, false}}, {}},              {{{85, 4000, false}}, {}}},
    {"Magnetic_Compass",    {{{81, 0, false}, {855, 0, false}}, {}}, {{{81, 120, false}, {855, 45, false}}, {}}},
    {"Timer",               {{{557, 12 * 3600, false}}, {}},     {{{557, 10 * 3600 + 8 * 60 + 30, false}}, {}}},
    {"Flaps_Gear_Indicator",{{{753, 28, false}, {330, 0, false}, {332, 0, false}, {333, 0, false}, {334, 0, false}}, {}},
                            {{{753, 28, false}, {330, 9810, false}, {332, 16383, false}, {333, 16383, false}, {334, 8000, false}}, {}}},
    {"ADF_Indicator",       {{{22, 0, false}, {39, 0, false}}, {}}, {{{22, 30, false}, {39, 45, false}}, {}}},
    {"VOR1_Indicator",      {{{854, 0, false}}, {}},             {{{854, 60, false}, {849, 0.5, false}, {850, -0.4, false}, {43, 1, true}, {44, 1, false}}, {}}},
    {"Old_COM",             {{{23, 0x1800, true}}, {}},          {{{23, 0x1975, true}}, {{20, 105}}}},
    {"Old_COM1",            {{{23, 0x1800, true}}, {}},          {{{23, 0x2250, true}}, {{20, 105}}}},
    {"Old_COM2",            {{{870, 0x2150, true}}, {}},         {{{870, 0x3402, true}}, {{20, 105}}}},
    {"Old_NAV",             {{{24, 0x1050, true}}, {}},          {{{24, 0x1390, true}}, {{20, 105}}}},
    {"Old_NAV1",            {{{24, 0x1050, true}}, {}},          {{{24, 0x0815, true}}, {{20, 105}}}},
    {"Old_NAV2",            {{{27, 0x1390, true}}, {}},          {{{27, 0x1665, true}}, {{20, 105}}}},
    {"Old_ADF",             {{{16, 0x0350, true}}, {}},          {{{16, 0x0379, true}, {880, 1, false}}, {{20, 105}}}},
    {"Old_XPDR",            {{{38, 0x1200, true}}, {}},          {{{38, 0x7531, true}}, {{20, 100}}}},
    {"Gear_Lamp_Green",     {{{333, 0, false}, {334, 0, false}, {332, 0, false}}, {}}, {{{333, 16383, false}, {334, 16383, false}, {332, 16383, false}}, {}}},
    {"Gear_Lamp_Red",       {{{333, 16383, false}, {334, 16383, false}, {332, 16383, false}}, {}}, {{{333, 8000, false}, {334, 8000, false}, {332, 8000, false}, {604, 0.4, false}}, {}}},
    {"Stall_Warning_Light", {{{67, 0, false}}, {}},              {{{67, 1, false}}, {}}},
    {"Gear_Hook_Flaps_Levers", {{{331, 16383, false}, {869, 0, false}, {328, 0, false}}, {}}, {{{331, 0, false}, {869, 1, false}, {328, 9830, false}}, {}}},
    {"Gear_Lever",          {{{331, 16383, false}}, {}},         {{{331, 0, false}}, {}}},
    {"Tail_Hook_Lever",     {{{869, 0, false}}, {}},             {{{869, 1, false}}, {}}},
    {"Wing_Folding",        {{{866, 0, false}, {867, 0, false}}, {}}, {{{866, 1, false}, {867, 1, false}}, {}}},
    {"Flaps_Lever",         {{{328, 0, false}}, {}},             {{{328, 9830, false}}, {}}},
    {"Throttle_Quadrant",   {{{558, 0, false}, {559, 1, false}, {560, 1, false}}, {}}, {{{558, 0.8, false}, {559, 0.6, false}, {560, 0.3, false}}, {}}},
    {"Cowl_Flaps_Left",     {{{362, 0, false}}, {}},             {{{362, 1, false}}, {}}},
    {"Cowl_Flaps_Right",    {{{362, 0, false}}, {}},             {{{362, 1, false}}, {}}},
    {"Cowl_Flaps_Switch",   {{{362, 0, false}}, {}},             {{{362, 0, false}}, {}}},
    {"Fuel_Selector",       {{{307, 1, true}}, {}},              {{{307, 2, true}}, {}}},
    {"Fuel_Primer",         {{{361, 0, false}}, {}},             {{{361, 1, false}}, {}}},
    {"Starter",             {{{401, 0, false}}, {}},             {{{401, 1, false}}, {}}},
    {"Magnetos_Switch",     {{{400, 0, false}, {399, 0, false}}, {}}, {{{400, 1, false}, {399, 1, false}}, {}}},
    {"Master_Switch",       {{}, {}},                            {{}, {{10, 8}}}},
    {"Nav_Lights_Switch",   {{{619, 0, false}}, {}},             {{{619, 1, false}}, {}}},
    {"Panel_Lights_Switch", {{{10, 0, false}}, {}},              {{{10, 1, false}}, {}}},
    {"Pitot_Heat_Switch",   {{{13, 0, false}}, {}},              {{{13, 1, false}}, {}}},
    {"NAV_GPS_Switch",      {{{848, 0, false}}, {}},             {{{848, 1, false}}, {}}},
    {"Pitch_Trim_Wheel",    {{{783, 0, false}}, {}},             {{{783, 0.0087266, false}}, {}}},
    {"Rudder_Trim_Switch",  {{{787, 0, false}}, {}},             {{{787, 0, false}}, {}}},
    {"Roll_Trim_Switch",    {{{785, 0, false}}, {}},             {{{785, 0, false}}, {}}},
    {"Tail_Wheel_Lock",     {{}, {}, 0},                         {{}, {}, 1}},
};
// clang-format on

int kCell = 120;
// The strip under each pair for the gauge's name, and the gap round and between cells, in pixels.
constexpr int kLabel = 14, kPad = 6;

// Must run before the gauge is placed, so that its first frame already sees the state.
void apply(bench::Bench& b, const State& s) {
    for (const Set& v : s.sets) {
        // Token 0 marks an empty entry and sets nothing.
        if (v.token == 0) continue;
        if (v.integer)
            b.sim.set_u32(v.token, static_cast<std::uint32_t>(v.value));
        else
            b.sim.set(v.token, v.value);
    }
    // Written for every state, not only the tail wheel's rows: a row that leaves the field out
    // sets it to 0.
    b.sim.set_aircraft_var(119, b.sim.units_code("bool"), 0, s.tail_wheel_locked);
}

// Copies without mixing: a pixel with any alpha replaces the sheet's pixel, alpha included, and
// one with alpha 0 leaves the background showing. Whatever falls outside the sheet is dropped.
void blit(bench::Image& sheet, const bench::Image& img, int x0, int y0) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (sheet.inside(x0 + x, y0 + y) && img.at(x, y).a)
                sheet.at(x0 + x, y0 + y) = img.at(x, y);
}

// Gauge `g` at the typical (side 0) or telling (side 1) state of its row,
// drawn into the kCell square at (x0, y0) of the sheet, by day or at night.
void cell(bench::Module& module, const b7::GaugeHeader* g, const Row* r, int side, bool night,
          bench::Image& sheet, int x0, int y0) {
    // Bench, bitmap store and renderer are made anew for each cell, while the loaded module is
    // shared by all of them. The renderer is built on the store, so the store has to be declared
    // first and outlive it.
    bench::Bench b(module);
    bench::BitmapStore store(&module);
    bench::Renderer ren(store);
    ren.options.night = night;
    ren.options.panel_lights = night;  // the night row: panel lights on
    ren.options.luminous = 0xAAFF96;   // the example panel's radium green (170,255,150)
    // Without a row nothing is set and the gauge runs on the bench's own starting values.
    if (r) apply(b, side ? r->telling : r->typical);
    bench::Placement* p = b.place(g->name);
    // A gauge that can't be placed leaves its cell blank, and the rest of the sheet goes on.
    if (!p) return;
    b.frames(p, 2);
    // Each click gets its own two frames, so the gauge has run on it before the next click or the
    // drawing. Master_Switch depends on this: its row sets no values, and its two halves differ
    // only by the click at 10, 8.
    if (r && side)
        for (const Click& c : r->telling.clicks) {
            b.click(p, c.x, c.y);
            b.frames(p, 2);
        }
    // Drawn while the placement still exists; the image is held here by value, so the placement
    // can go right after.
    const bench::Image img = ren.draw_gauge(*p);
    b.remove(p);
    // Checked before the divisions by width and height below.
    if (img.empty()) return;
    // One factor for both axes keeps the proportions, and the cap at 1 means small gauges are
    // never enlarged. With 120 pixel cells a 240 x 160 gauge gets min(0.5, 0.75) = 0.5 and becomes
    // 120 x 80.
    const double s = std::min(1.0, std::min(double(kCell) / img.w, double(kCell) / img.h));
    // The floor of 1 keeps a very thin gauge from vanishing: 600 x 3 scales by 0.2, and its height
    // of 0.6 would truncate to 0.
    const int w = std::max(1, int(img.w * s)), h = std::max(1, int(img.h * s));
    // Starts fully transparent, so blit() skips whatever the gauge doesn't cover.
    bench::Image scaled(w, h, bench::Rgba{0, 0, 0, 0});
    bench::draw_image(scaled, img, bench::geom::scale(s, s), false, 1.0f);
    // Centres the image in its cell: one of 120 x 80 lands 20 pixels down.
    blit(sheet, scaled, x0 + (kCell - w) / 2, y0 + (kCell - h) / 2);
}

// The night row: the lit instruments as a pilot sees them with the panel
// lights on, each at its telling state.
const char* const kNight[] = {
    "Airspeed_Kts",     "Attitude",        "Altimeter",     "Turn_Coordinator",
    "Gyro_Compass",     "Vertical_Speed",  "Tachometer",    "Manifold_Pressure",
    "Oil_Pressure",     "Oil_Temperature", "CHT_Indicator", "Fuel_Quantity_Main",
    "Magnetic_Compass", "Timer",           "Old_COM1",      "Flaps_Gear_Indicator"};

}  // namespace

// Returns 2 for wrong usage, 1 when the module doesn't load or the PNG can't be written, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: b7gallery MODULE OUT.png [GAUGE...]\n");
        return 2;
    }
    std::string error;
    auto module = bench::Module::load(argv[1], error);
    if (!module) {
        std::fprintf(stderr, "b7gallery: %s\n", error.c_str());
        return 1;
    }
    // The pointers lead into kRows, which lives as long as the program. If two rows had the same
    // name, the later would win.
    std::map<std::string, const Row*> rows_by_name;
    for (const Row& r : kRows) rows_by_name[r.gauge] = &r;
    std::vector<b7::GaugeHeader*> gauges = module->gauges();
    // Named gauges keep the order of the command line, a repeated name is drawn again, and a name
    // the module doesn't have is left out.
    if (argc > 3) {
        gauges.clear();
        for (int i = 3; i < argc; ++i)
            if (b7::GaugeHeader* g = module->find(argv[i])) gauges.push_back(g);
        // Has to be set before the pair sizes below are worked out; cell() reads it too, so both
        // agree on the size.
        kCell = 300;
    }
    const int pairs_per_row = argc > 3 ? 2 : 8;
    // Three gaps across: left, between the halves, right. At the default size a pair is 2 * 120 +
    // 18 = 258 wide and 120 + 14 + 12 = 146 high.
    const int pair_w = 2 * kCell + 3 * kPad, pair_h = kCell + kLabel + 2 * kPad;
    const int n = static_cast<int>(gauges.size());
    const bool night_row = argc == 3;
    // Rounded up, so a part-filled last row counts: 76 gauges at 8 a row give 83 / 8 = 10 rows.
    const int rows = (n + pairs_per_row - 1) / pairs_per_row;
    bench::Image sheet(pairs_per_row * pair_w, (rows + (night_row ? 1 : 0)) * pair_h,
                       bench::Rgba{58, 60, 64, 255});
    int k = 0;
    for (const b7::GaugeHeader* g : gauges) {
        // Fills the sheet left to right, then down: the tenth gauge has k = 9, so column 1, row 1,
        // and its pair starts at 258, 146.
        const int col = k % pairs_per_row, row = k / pairs_per_row;
        ++k;
        const int x0 = col * pair_w, y0 = row * pair_h;
        // Asks count() first because operator[] would add a null entry for a missing name.
        const Row* r = rows_by_name.count(g->name) ? rows_by_name[g->name] : nullptr;
        for (int side = 0; side < 2; ++side)
            cell(*module, g, r, side, false, sheet, x0 + kPad + side * (kCell + kPad), y0 + kPad);
        // One label spans both halves, and it is drawn even when the cells above stayed blank.
        bench::draw_text(sheet, g->name, "Arial", 400, x0 + kPad, y0 + kPad + kCell + 1,
                         pair_w - 2 * kPad, kLabel - 2, 0x1 | bench::kTextShrinkToFit,
                         bench::Rgba{225, 225, 225, 255});
    }
    if (night_row) {
        const int y0 = rows * pair_h;
        // Darkens the whole band before any cell is drawn, since blit() lets this background show
        // through transparent pixels.
        for (int y = y0; y < sheet.h; ++y)
            for (int x = 0; x < sheet.w; ++x) sheet.at(x, y) = bench::Rgba{14, 15, 18, 255};
        int i = 0;
        for (const char* name : kNight) {
            const b7::GaugeHeader* g = module->find(name);
            // The index moves on only for gauges found, so a missing one leaves no gap.
            if (!g) continue;
            const Row* r = rows_by_name.count(name) ? rows_by_name[name] : nullptr;
            // Here the halves of a pair hold two different gauges: i = 5 goes to the right half of
            // pair 2, at x = 516 + 6 + 126 = 648. The 16 names fill the 8 pairs exactly; a
            // seventeenth would start at 2070, past the sheet's width of 2064, and be clipped
            // away.
            cell(*module, g, r, 1, true, sheet, (i / 2) * pair_w + kPad + (i % 2) * (kCell + kPad),
                 y0 + kPad);
            ++i;
        }
        // A single caption across the sheet takes the place of the gauge names in this row.
        bench::draw_text(sheet,
                         "At night with the panel lights on: the lit faces' luminous markings glow "
                         "in the luminous tint, the rest is dark",
                         "Arial", 400, kPad, y0 + kPad + kCell + 1, sheet.w - 2 * kPad, kLabel - 2,
                         0x1 | bench::kTextShrinkToFit, bench::Rgba{225, 225, 225, 255});
    }
    if (!bench::write_png(sheet, argv[2], error)) {
        std::fprintf(stderr, "b7gallery: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
