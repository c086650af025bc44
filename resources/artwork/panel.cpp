// The example panel's painted background, drawn from its panel.cfg's own
// layout: black crackle paint, a hole behind each round instrument with
// screws round the big ones, and the placards the panel carries for the
// controls whose own bitmaps cannot name them (one plate shared by several
// switches, lamps, a knob gauge, switches too narrow for their positions).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "resources/artwork/painters.h"

namespace b7art {

namespace {

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

const Art* root_art(const std::string& gauge) {
    for (const auto& [id, list] : uses())
        for (const Use& u : list)
            if (u.role == Role::Root && u.gauge && gauge == u.gauge->name)
                for (const Art& a : kArt)
                    if (a.id == id) return &a;
    return nullptr;
}

// What the panel prints round a control (window units of the gauge's box):
// a name above it and legends beside or below it.
struct Placard {
    const char* gauge;
    const char* above;
    // Up to three legends, each at (dx, dy) from the box's top left, as a
    // share of its width and height.
    struct At {
        const char* text;
        double dx, dy;
    } at[3];
    const char* also = "";  // a neighbour the same placard names (a pair)
};
// clang-format off
const Placard kPlacards[] = {
//   gauge                   above          legends (share of the box)
    {"Master_Switch",        "MASTER",      {{"ON", -0.33, 0.17}, {"OFF", -0.33, 0.5}, {"BAT", -0.33, 0.83}}},
    {"Nav_Lights_Switch",    "NAV LTS",     {}},
    {"Panel_Lights_Switch",  "PANEL LTS",   {}},
    {"Pitot_Heat_Switch",    "PITOT HT",    {}},
    {"Magnetos_Switch",      "MAGNETOS",    {}},
    {"Starter",              "STARTER",     {}},
    {"Fuel_Primer",          "PRIMER",      {}},
    {"Gear_Lamp_Green",      "",            {{"DOWN", 0.5, 1.55}}},
    {"Gear_Lamp_Red",        "",            {{"UNSAFE", 0.5, 2.3}}},
    {"Stall_Warning_Light",  "STALL",       {}},
    {"Cowl_Flaps_Switch",    "OPEN",        {{"CLOSE", 0.5, 1.14}, {"COWL", 0.5, 1.36}}},
    {"Gyro_Compass_Knob",    "",            {{"HDG SET", 0.5, 1.2}}},
    {"Pitch_Trim_Wheel",     "PITCH TRIM",  {}},
    {"Rudder_Trim_Switch",   "RUD TRIM",    {}},
    {"Roll_Trim_Switch",     "AIL TRIM",    {}},
    {"Left_Taxi_Toggle",     "",            {{"TAXI", 1.05, -0.45}}, "Right_Taxi_Toggle"},
    {"Seat_Up_Toggle",       "",            {{"SEAT", 1.05, -0.45}}, "Seat_Down_Toggle"},
};
// clang-format on

}  // namespace

bool read_panel_window(const std::string& path, PanelLayout& out, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read " + path, false;
    std::string line, section;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (const std::size_t c = line.find("//"); c != std::string::npos) line.erase(c);
        line = trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = line;
            continue;
        }
        if (section != "[Window00]") continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        std::vector<std::string> f;
        std::stringstream ss(value);
        for (std::string item; std::getline(ss, item, ',');) f.push_back(trim(item));
        const std::string where = path + ":" + std::to_string(n) + ": ";
        if (key == "size_mm") {
            if (f.size() != 2 || !number(f[0], out.w) || !number(f[1], out.h) || out.w < 1 ||
                out.h < 1 || out.w > 4096 || out.h > 4096)
                return error = where + "size_mm is not W,H (1 to 4096)", false;
        } else if (key.rfind("gauge", 0) == 0) {
            const std::size_t bang = f.empty() ? std::string::npos : f[0].find('!');
            PanelGauge g{};
            if (bang == std::string::npos || f.size() < 3 || !number(f[1], g.x) ||
                !number(f[2], g.y))
                return error = where + "not a gauge line (MODULE!GAUGE, X, Y[, W[, H]])", false;
            g.name = f[0].substr(bang + 1);
            const Art* a = root_art(g.name);
            if (!a) return error = where + "no gauge " + g.name, false;
            if (f.size() < 4 || !number(f[3], g.w)) g.w = a->w;
            if (f.size() < 5 || !number(f[4], g.h)) g.h = g.w * a->h / a->w;
            g.art = a;
            out.gauges.push_back(g);
        }
    }
    if (out.w < 1) return error = path + ": [Window00] has no size_mm", false;
    return true;
}

void panel_background(Canvas& cv, const PanelLayout& p) {
    // The crackle's grains hard-edged, a few tones only, so that the
    // palette of an 8-bit bitmap keeps room for the lettering's edges.
    cairo_set_antialias(cv.c, CAIRO_ANTIALIAS_NONE);
    crackle(cv, 0, 0, p.w, p.h, {0.075, 0.075, 0.08});
    cairo_set_antialias(cv.c, CAIRO_ANTIALIAS_DEFAULT);
    // Holes behind the round instruments, a shadow ring round each, and
    // four screws on the big ones, in the corners of their square.
    static const std::vector<std::string> round = {"face",           "turn_face", "gyro_face",
                                                   "flap_gear_face", "vor_case",  "adf_case"};
    for (const PanelGauge& g : p.gauges) {
        if (std::find(round.begin(), round.end(), g.art->recipe) == round.end()) continue;
        const Round rd = round_of(g.art->w, g.art->h);
        const double k = g.w / g.art->w, cx = g.x + rd.cx * k, cy = g.y + rd.cy * k,
                     r = rd.r_out * k;
        cv.disc(cx, cy, r + 2.5, {0.11, 0.11, 0.115});
        cv.disc(cx, cy, r + 1.2, {0.015, 0.015, 0.015});
        if (r > 40)
            for (int i = 0; i < 4; ++i) {
                const double a = rad(45 + 90 * i), d = r * 1.22;
                cv.screw(cx + d * std::cos(a), cy + d * std::sin(a), 3.2);
            }
    }
    // The registration's plate: the string element paints its grey box
    // over the whole gauge, so the panel gives it a bevelled steel frame
    // and two screws beyond its ends.
    for (const PanelGauge& g : p.gauges) {
        if (g.name != "Registration") continue;
        // Flat tones on whole pixels: the frame adds no colours to the
        // 8-bit palette's edges.
        const double x = std::round(g.x), y = std::round(g.y), w = std::round(g.w),
                     h = std::round(g.h);
        cv.fill_rect(x - 4, y - 4, w + 8, h + 8, {0.55, 0.55, 0.56});
        cv.fill_rect(x - 2, y - 2, w + 6, h + 6, {0.14, 0.14, 0.15});
        cv.fill_rect(x - 2, y - 2, w + 4, h + 4, {0.34, 0.34, 0.35});
        cv.fill_rect(x - 1, y - 1, w + 2, h + 2, {0.02, 0.02, 0.02});
        for (const double sx : {g.x - 11, g.x + g.w + 11}) cv.screw(sx, g.y + g.h / 2, 3.2);
    }
    // The placards: stencilled cream letters, condensed, 8 pixels (capitals
    // of 5.5).
    cv.mark = kCream;
    cv.font = kNarrow;
    for (const Placard& pl : kPlacards)
        for (const PanelGauge& g : p.gauges) {
            if (g.name != pl.gauge) continue;
            const std::size_t from = cv.layout.size();
            if (pl.above[0]) engraved(cv, pl.above, g.x + g.w / 2, g.y - 6, 8);
            for (const Placard::At& at : pl.at)
                if (at.text) engraved(cv, at.text, g.x + g.w * at.dx, g.y + g.h * at.dy, 8);
            // The layout names the gauge each placard is for.
            const std::string names = pl.also[0] ? g.name + "," + pl.also : g.name;
            for (std::size_t i = from; i < cv.layout.size(); ++i)
                cv.layout[i].what = names + " " + cv.layout[i].what;
        }
    cv.font = "Liberation Sans";
}

}  // namespace b7art
