#include "bench/panel/panel_cfg.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/base/text.h"

namespace bench {

namespace {

std::string trim(std::string s) {
    auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && sp(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && sp(s[i])) ++i;
    return s.substr(i);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(trim(cur));
    return out;
}

bool to_int(const std::string& s, long long lo, long long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !*end && out == out;
}

// "gauge07" -> 7 for prefix "gauge".
bool numbered(const std::string& key, const std::string& prefix, int& n) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    return to_int(digits, 0, 9999, n);
}

// A field that begins like a number (a digit, a sign or a point).
bool size_like(const std::string& s) {
    return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' ||
                          s[0] == '+' || s[0] == '.');
}

using limits::kMaxCoord;
using limits::kMaxSide;
// The simulator reads [Window Titles] from Window00 up to the first gap, and
// at most this many windows.
constexpr int kMaxWindows = 64;

// Window keys the bench reads, and the simulator's own window keys that it
// knows and passes over (its window styling, other screen widths' bitmaps).
// clang-format off
const char* const kWindowKeys[] = {
    "file", "file_1024", "size_mm", "position", "visible", "ident", "window_size",
    "window_pos", "window_size_ratio", "pixel_size", "zorder", "background_color",
};
const char* const kPassedOverWindowKeys[] = {
    "file_640", "file_800", "file_1280", "file_1600", "zoom_factor", "nomenu", "type",
    "no_luminous", "child_3d", "render_3d_window", "texture", "alpha_blend", "sizeable",
};
// Sections: read by the bench, or the simulator's own and passed over.
const char* const kSections[] = {"window titles", "fltsim", "color"};
const char* const kPassedOverSections[] = {"views", "default view"};
// clang-format on

// Edits (insert, delete, replace) between two names.
std::size_t edits(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

// " (did you mean 'x'?)" for the nearest of `names` within a third of the
// name's length, else empty.
template <std::size_t N>
std::string nearest(const std::string& name, const char* const (&names)[N]) {
    const char* best = nullptr;
    std::size_t best_d = name.size() / 3 + 1;
    for (const char* n : names)
        if (const std::size_t d = edits(name, n); d < best_d) best = n, best_d = d;
    return best ? std::string(" (did you mean '") + best + "'?)" : std::string();
}

// "R,G,B" with each 0..255 as 0xRRGGBB.
bool to_rgb(const std::string& s, std::uint32_t& out) {
    const std::vector<std::string> f = split(s, ',');
    int c[3];
    if (f.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!to_int(f[i], 0, 255, c[i])) return false;
    out = static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
    return true;
}

}  // namespace

namespace {
// clang-format off
const std::pair<const char*, std::uint32_t> kPanelIdents[] = {
    {"MAIN_PANEL", 0},         {"RADIO_STACK_PANEL", 50},    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},    {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},        {"OVERHEAD_PANEL", 250},
};
// clang-format on
}  // namespace

std::vector<std::string> panel_ident_names() {
    std::vector<std::string> out;
    for (const auto& [n, id] : kPanelIdents) out.push_back(n);
    return out;
}

bool panel_ident_by_name(const std::string& name, std::uint32_t& ident) {
    for (const auto& [n, id] : kPanelIdents)
        if (name == n) {
            ident = id;
            return true;
        }
    return false;
}

PanelCfg parse_panel_cfg(const std::string& text, const std::string& path,
                         const PanelCfgChecks& checks) {
    PanelCfg cfg;
    cfg.path = path;
    const auto cut = path.find_last_of("/\\");
    cfg.folder = cut == std::string::npos ? "." : path.substr(0, cut);
    auto say = [&](int line, const std::string& m) {
        cfg.messages.push_back(path + ":" + std::to_string(line) + ": " + m);
    };
    // What the bench cannot go on with: a size beyond its limits, a line it
    // cannot read whole, a window or gauge number given twice.
    auto error = [&](int line, const std::string& m) {
        say(line, m);
        ++cfg.errors;
    };

    std::map<int, WindowCfg> windows;
    std::map<int, std::pair<std::string, int>> titles;  // window number -> title, line
    enum class In { None, Titles, Window, Fltsim, Color, Other } in = In::None;
    WindowCfg* win = nullptr;
    std::map<std::string, int> seen_keys;  // in the current section: key -> line
    std::map<std::string, int> seen_sections;
    std::map<int, GaugeLine>* gauges = nullptr;
    std::map<int, std::map<int, GaugeLine>> gauge_maps;

    std::istringstream in_text(text);
    std::string raw;
    int n = 0;
    while (std::getline(in_text, raw)) {
        ++n;
        if (raw.find('\0') != std::string::npos) {
            error(n, "line holds a NUL byte; ignored");
            continue;
        }
        std::string line = raw;
        if (auto c = line.find("//"); c != std::string::npos) line.erase(c);
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                say(n, "malformed section header '" + line + "'");
                in = In::Other;
                continue;
            }
            const std::string name = lower(trim(line.substr(1, line.size() - 2)));
            seen_keys.clear();
            if (auto s = seen_sections.find(name); s != seen_sections.end()) {
                say(n, "duplicate section [" + name + "] (first at line " +
                           std::to_string(s->second) + "); ignored");
                in = In::Other;
                continue;
            }
            seen_sections[name] = n;
            int wn;
            in = In::Other;
            if (name == "window titles") {
                in = In::Titles;
            } else if (name == "fltsim") {
                in = In::Fltsim;
            } else if (name == "color") {
                in = In::Color;
            } else if (numbered(name, "window", wn)) {
                if (auto w = windows.find(wn); w != windows.end()) {
                    error(n, "[" + name + "] is window " + std::to_string(wn) +
                                 " again (first at line " + std::to_string(w->second.line) +
                                 "); ignored");
                    in = In::Other;
                    continue;
                }
                in = In::Window;
                win = &windows[wn];
                win->number = wn;
                win->line = n;
                gauges = &gauge_maps[wn];
            } else if (numbered(name, "vcockpit", wn)) {
                cfg.not_drawn.push_back(trim(line.substr(1, line.size() - 2)));
                say(n, "warning: [" + cfg.not_drawn.back() +
                           "] is a virtual cockpit (gauges on the 3D model); not drawn");
            } else if (std::find(std::begin(kPassedOverSections), std::end(kPassedOverSections),
                                 name) == std::end(kPassedOverSections)) {
                say(n, "warning: unknown section [" + name + "]" + nearest(name, kSections) +
                           "; passed over");
            }
            continue;
        }
        if (in == In::Other) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            say(n, "malformed line '" + line + "' (want key=value)");
            continue;
        }
        const std::string key = lower(trim(line.substr(0, eq)));
        const std::string value = trim(line.substr(eq + 1));
        if (in == In::None) {
            say(n, "key '" + key + "' outside any section; ignored");
            continue;
        }
        if (auto k = seen_keys.find(key); k != seen_keys.end()) {
            say(n, "duplicate key '" + key + "' (first at line " + std::to_string(k->second) +
                       "); ignored");
            continue;
        }
        seen_keys[key] = n;
        int num;
        if (in == In::Titles) {
            if (numbered(key, "window", num))
                titles[num] = {value, n};
            else
                say(n, "warning: unknown key '" + key + "' in [Window Titles]; ignored");
            continue;
        }
        if (in == In::Fltsim) {
            if (key == "alias") cfg.alias = value, cfg.alias_line = n;
            continue;  // the aircraft's other keys are not the panel's
        }
        if (in == In::Color) {
            std::uint32_t* c = key == "day"        ? &cfg.colors.day
                               : key == "night"    ? &cfg.colors.night
                               : key == "luminous" ? &cfg.colors.luminous
                                                   : nullptr;
            if (!c) {
                static const char* const kColorKeys[] = {"day", "night", "luminous"};
                say(n, "warning: unknown key '" + key + "' in [Color]" + nearest(key, kColorKeys) +
                           "; ignored");
            } else if (!to_rgb(value, *c)) {
                say(n, "malformed " + key + " '" + value + "' (want R,G,B, each 0 to 255)");
            }
            continue;
        }
        // A window section.
        if (numbered(key, "gauge", num)) {
            GaugeLine g;
            g.number = num;
            g.line = n;
            std::vector<std::string> f = split(value, ',');
            const auto bang = f[0].find('!');
            if (bang == std::string::npos || f.size() < 3) {
                say(n, "malformed gauge line '" + value +
                           "' (want Module!Gauge, x, y[, w[, h]][, parameters])");
                continue;
            }
            g.module = trim(f[0].substr(0, bang));
            g.gauge = trim(f[0].substr(bang + 1));
            if (!to_int(f[1], -kMaxCoord, kMaxCoord, g.x) ||
                !to_int(f[2], -kMaxCoord, kMaxCoord, g.y)) {
                say(n, "malformed gauge position in '" + value + "'");
                continue;
            }
            std::size_t i = 3;
            if (i < f.size() && to_int(f[i], 0, kMaxSide, g.w)) ++i;
            if (i == 4 && i < f.size() && to_int(f[i], 0, kMaxSide, g.h)) ++i;
            // A size field that starts as a number is one: 18O, -50 or
            // "180 ; comment" is a typo, not a parameter string.
            if (i < f.size() && i <= 4 && size_like(f[i])) {
                error(n, "size field '" + f[i] + "' is not a whole number from 0 to " +
                             std::to_string(kMaxSide) +
                             (f[i].find(';') != std::string::npos
                                  ? " (';' starts no comment here; use //)"
                                  : ""));
                continue;
            }
            std::size_t pixels = 0;
            if (!limits::pixels(g.w, g.h, pixels)) {
                error(n, "gauge size " + std::to_string(g.w) + "x" + std::to_string(g.h) +
                             " is over the limit of " + std::to_string(limits::kMaxPixels) +
                             " pixels");
                continue;
            }
            if (i < f.size()) {
                // The rest, commas and spaces as written, is the parameter
                // string: it starts after the i-th comma.
                std::size_t at = 0;
                for (std::size_t k = 0; k < i; ++k) at = value.find(',', at) + 1;
                g.params = trim(value.substr(at));
                g.has_params = true;
            }
            if (!checks.module_name.empty() && lower(g.module) != lower(checks.module_name)) {
                say(n, "unknown module '" + g.module + "' (this bench loads " + checks.module_name +
                           "); gauge skipped");
                continue;
            }
            if (checks.known_gauge && !checks.known_gauge(g.gauge)) {
                say(n, "unknown gauge '" + g.gauge + "' in module " + g.module + "; skipped");
                continue;
            }
            if (auto d = gauges->find(num); d != gauges->end()) {
                error(n, "'" + key + "' is gauge " + std::to_string(num) +
                             " again (first at line " + std::to_string(d->second.line) +
                             "); ignored");
                continue;
            }
            (*gauges)[num] = g;
        } else if (key == "file") {
            win->file = value;
            win->file_line = n;
        } else if (key == "file_1024") {
            win->file_1024 = value;
            win->file_1024_line = n;
        } else if (key == "size_mm") {
            auto f = split(value, ',');
            std::size_t pixels = 0;
            if (!to_int(f[0], 1, kMaxSide, win->size_w) ||
                (f.size() > 1 && !to_int(f[1], 1, kMaxSide, win->size_h)) || f.size() > 2 ||
                !limits::pixels(win->size_w, win->size_h, pixels)) {
                error(n, "bad size_mm '" + value + "' (1 to " + std::to_string(kMaxSide) +
                             " a side, at most " + std::to_string(limits::kMaxPixels) + " pixels)");
                win->size_w = win->size_h = 0;
            }
            win->size_line = n;
        } else if (key == "position") {
            if (!to_int(value, 0, 8, win->position))
                say(n, "malformed position '" + value + "' (0 to 8)");
        } else if (key == "visible") {
            int v;
            if (to_int(value, 0, 1, v))
                win->visible = v;
            else
                say(n, "malformed visible '" + value + "' (0 or 1)");
        } else if (key == "ident") {
            win->ident_text = value;
            int v;
            if (panel_ident_by_name(value, win->ident))
                win->has_ident = true;
            else if (to_int(value, 0, 0x7FFFFFFF, v))
                win->ident = static_cast<std::uint32_t>(v), win->has_ident = true;
            else
                say(n,
                    "unknown ident '" + value + "' (a panel name such as MAIN_PANEL, or a number)");
        } else if (key == "window_size" || key == "window_pos") {
            // Fractions of the screen; window_size may give the width alone
            // (the height then keeps the window's aspect).
            auto f = split(value, ',');
            double a = 0, b = 0;
            const bool one = key == "window_size" && f.size() == 1;
            if ((f.size() != 2 && !one) || !to_double(f[0], a) || (!one && !to_double(f[1], b)) ||
                a < -4 || a > 4 || b < -4 || b > 4 || (key == "window_size" && (a <= 0 || b < 0))) {
                say(n, "malformed " + key + " '" + value + "' (want two fractions of the screen)");
            } else if (key == "window_size") {
                win->window_size[0] = a, win->window_size[1] = b, win->has_window_size = true;
            } else {
                win->window_pos[0] = a, win->window_pos[1] = b, win->has_window_pos = true;
            }
        } else if (key == "window_size_ratio") {
            if (!to_double(value, win->size_ratio) || win->size_ratio <= 0 || win->size_ratio > 16)
                say(n,
                    "malformed window_size_ratio '" + value + "' (a number above 0, at most 16)");
            if (!(win->size_ratio > 0 && win->size_ratio <= 16)) win->size_ratio = 1;
        } else if (key == "pixel_size") {
            auto f = split(value, ',');
            if (!to_int(f[0], 1, kMaxCoord, win->pixel_w) ||
                (f.size() > 1 && !to_int(f[1], 1, kMaxCoord, win->pixel_h)) || f.size() > 2)
                say(n, "malformed pixel_size '" + value + "' (want W[,H] in pixels)");
        } else if (key == "zorder") {
            if (!to_int(value, -1000000, 1000000, win->zorder))
                say(n, "malformed zorder '" + value + "'");
        } else if (key == "background_color") {
            if (to_rgb(value, win->background_color))
                win->has_background_color = true;
            else
                say(n, "malformed background_color '" + value + "' (want R,G,B, each 0 to 255)");
        } else if (std::find(std::begin(kPassedOverWindowKeys), std::end(kPassedOverWindowKeys),
                             key) != std::end(kPassedOverWindowKeys)) {
            // The simulator's own: the bench draws without it.
        } else {
            say(n, "warning: unknown key '" + key + "'" + nearest(key, kWindowKeys) + "; ignored");
        }
    }
    // With [Window Titles], the simulator opens the windows it lists from
    // Window00 up to the first gap; without it the bench takes every section.
    int listed = static_cast<int>(windows.size() ? windows.rbegin()->first + 1 : 0);
    if (!titles.empty()) {
        listed = 0;
        while (listed < kMaxWindows && titles.count(listed)) ++listed;
        for (auto& [num, t] : titles)
            if (num >= listed)
                say(t.second,
                    "warning: Window" + std::to_string(num) + " comes after " +
                        (listed == kMaxWindows ? "the 64th title"
                                               : "the gap at Window" + std::to_string(listed)) +
                        ", where the simulator stops reading titles; window not loaded");
    }
    for (auto& [num, w] : windows) {
        if (num >= listed) {
            if (!titles.empty() && !titles.count(num))
                say(w.line, "warning: [Window" + std::to_string(num) +
                                "] has no title in [Window Titles]; window not loaded");
            continue;
        }
        if (auto t = titles.find(num); t != titles.end()) w.title = t->second.first;
        for (auto& [gn, g] : gauge_maps[num]) w.gauges.push_back(g);
        if (w.size_w == 0 && w.size_line == 0)
            say(w.line, "window " + std::to_string(num) + " has no size_mm; 1024 assumed");
        cfg.windows.push_back(w);
    }
    for (auto& [num, t] : titles)
        if (num < listed && !windows.count(num))
            say(t.second, "title of window " + std::to_string(num) + ", which has no section");
    return cfg;
}

namespace {

// Follows `relative` (either slash) from `base`, each part matched without
// regard to case as on Windows.
std::string find_path(std::string base, const std::string& relative) {
    std::string part;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        const char c = i < relative.size() ? relative[i] : '/';
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (!part.empty() && part != ".") base = find_in_folder(base, part);
        part.clear();
    }
    return base;
}

// The simulator follows at most a few aliases; beyond, a loop is likelier.
constexpr int kMaxAliases = 8;

// A panel file: a regular file within the size limit.
bool read_text(const std::string& path, std::string& text, std::string& error) {
    return read_input_file(path, limits::kMaxTextFile, text, error);
}

}  // namespace

std::string aliased_panel(const std::string& path, std::vector<std::string>& messages) {
    std::string at = path;
    for (int depth = 0;; ++depth) {
        std::string text, error;
        if (!read_text(at, text, error)) return at;  // the reader says why it cannot
        const PanelCfg cfg = parse_panel_cfg(text, at, PanelCfgChecks{});
        if (cfg.alias.empty()) return at;
        // [fltsim] alias=Other\panel names the panel folder of another
        // aircraft, from the folder that holds the aircraft folders.
        const std::string where = at + ":" + std::to_string(cfg.alias_line) + ": ";
        if (depth >= kMaxAliases) {
            messages.push_back(where + "alias '" + cfg.alias + "': more than " +
                               std::to_string(kMaxAliases) + " aliases in a row; not followed");
            return {};
        }
        std::error_code ec;
        const std::filesystem::path folder =
            std::filesystem::absolute(cfg.folder, ec).lexically_normal();
        std::string target = find_path(folder.parent_path().parent_path().string(), cfg.alias);
        if (std::filesystem::is_directory(target, ec)) target = find_in_folder(target, "panel.cfg");
        if (!std::filesystem::is_regular_file(target, ec)) {
            messages.push_back(where + "alias '" + cfg.alias + "' names no panel (looked for " +
                               target + ")");
            return {};
        }
        if (!cfg.windows.empty())
            messages.push_back(where + "warning: the file has windows as well as an alias; the " +
                               "aliased panel is used, as the simulator does");
        messages.push_back(where + "warning: the panel is the alias's, " + target);
        at = target;
    }
}

PanelCfg read_panel_cfg(const std::string& path, const PanelCfgChecks& checks) {
    std::vector<std::string> chain;
    const std::string real = aliased_panel(path, chain);
    std::string text;
    PanelCfg cfg;
    if (real.empty()) {
        cfg.path = path;
    } else if (std::string error; !read_text(real, text, error)) {
        cfg.path = real;
        chain.push_back(real + ": " + error);
        cfg.errors = 1;
    } else {
        cfg = parse_panel_cfg(text, real, checks);
    }
    chain.insert(chain.end(), cfg.messages.begin(), cfg.messages.end());
    cfg.messages = std::move(chain);
    return cfg;
}

bool is_warning(const std::string& message) {
    return message.find(": warning: ") != std::string::npos;
}

}  // namespace bench

namespace bench {}  // namespace bench
