/*
 * Turns the text of a panel.cfg into a PanelCfg, and finds which file to read when a panel is an
 * alias of another. read_panel_cfg first follows [fltsim] alias= through aliased_panel, then hands
 * the text to parse_panel_cfg, which feeds a Reader line by line and calls finish at the end. The
 * Reader keeps the current section as state: a header sets it, and each key=value line is sent to
 * the handler for that section. Windows, titles and gauges collect in maps by number, and finish
 * puts them together in number order. Problems become messages in the PanelCfg instead of stopping
 * the read.
 */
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

// Takes '\r' off as well, so lines of a file with Windows line ends read like the others. A blank
// string comes back empty.
std::string trim(std::string s) {
    auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && sp(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && sp(s[i])) ++i;
    return s.substr(i);
}

// The result has at least one field, even for an empty string, so callers may read f[0] without a
// check. Empty fields are kept: "a,,b" gives "a", "", "b".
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

// Reads the whole of `s` as a decimal number from lo to hi. On failure `out` is left as it was,
// and callers count on that: a malformed value keeps the field's default. lo and hi must fit an
// int, as the result is cast to one.
bool to_int(const std::string& s, long long lo, long long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // `*end` is the first character not read: "12px" stops at 'p' and fails, and a text without
    // digits stops at its start.
    if (errno || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Unlike to_int, this writes `out` even when it fails, so a caller that passes a field directly
// must put it right afterwards (read_size_ratio does).
bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // NaN is the one value not equal to itself; refusing it here keeps it out of the range checks
    // of the callers, where comparisons with it come out false.
    return !*end && out == out;
}

// "gauge07" -> 7 for prefix "gauge".
bool numbered(const std::string& key, const std::string& prefix, int& n) {
    // At least one character must follow the prefix, so a bare "gauge" is not numbered.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string digits = key.substr(prefix.size());
    // to_int alone would take a sign, and "gauge+7" would pass as gauge 7.
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Leading zeros do not count, so "gauge7" and "gauge07" give the same number; the callers have
    // to catch that, as the two keys differ as text. Above 9999 the key is not a numbered one.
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

// "R,G,B" with each 0..255 as 0xRRGGBB.
bool to_rgb(const std::string& s, std::uint32_t& out) {
    // The count of fields is checked before f[i] is read, and `out` is written once all three have
    // passed.
    const std::vector<std::string> f = split(s, ',');
    int c[3];
    if (f.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!to_int(f[i], 0, 255, c[i])) return false;
    // "255,128,0" gives 0xFF8000: red in the high byte, blue in the low one.
    out = static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
    return true;
}

// Takes the array by reference so that its length comes from its type. The words are compared as
// text, exactly, so lists of section and key names must be in lower case.
template <std::size_t N>
bool among(const std::string& word, const char* const (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// clang-format off
const std::pair<const char*, std::uint32_t> kPanelIdents[] = {
    {"MAIN_PANEL", 0},         {"RADIO_STACK_PANEL", 50},    {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},    {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},        {"OVERHEAD_PANEL", 250},
};
// clang-format on

// Messages about the file, "FILE:LINE: text". An error is what the bench
// cannot go on with: a size beyond its limits, a line it cannot read whole,
// a window or gauge number given twice.
void say(PanelCfg& cfg, int line, const std::string& m) {
    // The FILE:LINE prefix is added here, so callers pass the text alone; a warning starts that
    // text with "warning: ", which is_warning looks for.
    cfg.messages.push_back(cfg.path + ":" + std::to_string(line) + ": " + m);
}
// Besides the message, counts towards PanelCfg::errors; a plain say() does not.
void error(PanelCfg& cfg, int line, const std::string& m) {
    say(cfg, line, m);
    ++cfg.errors;
}

// One key=value line of a section: the key in lower case, both trimmed.
struct Entry {
    // Kept with the key so that a handler can report at it, or store it for problems found after
    // parsing.
    int line;
    std::string key, value;
};

// ---- Window keys ------------------------------------------------------------------

void read_file(PanelCfg&, WindowCfg& w, const Entry& e) {
    w.file = e.value;
    w.file_line = e.line;
}

// The name is stored as written, without looking for the file. The line goes with it so that a
// bitmap which does not read can still be reported where it was named.
void read_file_1024(PanelCfg&, WindowCfg& w, const Entry& e) {
    w.file_1024 = e.value;
    w.file_1024_line = e.line;
}

void read_size_mm(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    const std::vector<std::string> f = split(e.value, ',');
    std::size_t pixels = 0;
    // Both sides may be in range and still make too many pixels together, hence the separate
    // limits::pixels check.
    if (!to_int(f[0], 1, kMaxSide, w.size_w) ||
        (f.size() > 1 && !to_int(f[1], 1, kMaxSide, w.size_h)) || f.size() > 2 ||
        !limits::pixels(w.size_w, w.size_h, pixels)) {
        error(cfg, e.line,
              "bad size_mm '" + e.value + "' (1 to " + std::to_string(kMaxSide) +
                  " a side, at most " + std::to_string(limits::kMaxPixels) + " pixels)");
        // A bad size is dropped whole: the width may already have been stored when the height
        // failed.
        w.size_w = w.size_h = 0;
    }
    // Set for a bad size too. finish() takes a zero line to mean that size_mm was not given, and
    // would otherwise report the window a second time.
    w.size_line = e.line;
}

void read_position(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    // When it fails, position keeps its -1, which stays apart from the valid 0 to 8.
    if (!to_int(e.value, 0, 8, w.position))
        say(cfg, e.line, "malformed position '" + e.value + "' (0 to 8)");
}

void read_visible(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    int v;
    if (to_int(e.value, 0, 1, v))
        w.visible = v;
    else
        say(cfg, e.line, "malformed visible '" + e.value + "' (0 or 1)");
}

void read_ident(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    // Kept even if the ident turns out unknown, so the text as written remains available while
    // has_ident stays false.
    w.ident_text = e.value;
    int v;
    // Names come first and must match in case; what is not a name is tried as a number, up to the
    // largest an int holds.
    if (panel_ident_by_name(e.value, w.ident))
        w.has_ident = true;
    else if (to_int(e.value, 0, 0x7FFFFFFF, v))
        w.ident = static_cast<std::uint32_t>(v), w.has_ident = true;
    else
        say(cfg, e.line,
            "unknown ident '" + e.value + "' (a panel name such as MAIN_PANEL, or a number)");
}

// window_size and window_pos: fractions of the screen; window_size may give
// the width alone (the height then keeps the window's aspect).
void read_fractions(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    const std::vector<std::string> f = split(e.value, ',');
    // One function serves both keys, and the key decides the rules: a position needs two numbers
    // and may be negative, a size must have a width above 0.
    const bool size = e.key == "window_size";
    const bool one = size && f.size() == 1;
    double a = 0, b = 0;
    // The order matters: f[1] is read only once the count of fields is known to be two.
    // "window_size=0.5" leaves b at 0, which stands for a height taken from the aspect; "0.5,0"
    // comes to the same.
    if ((f.size() != 2 && !one) || !to_double(f[0], a) || (!one && !to_double(f[1], b)) || a < -4 ||
        a > 4 || b < -4 || b > 4 || (size && (a <= 0 || b < 0))) {
        say(cfg, e.line,
            "malformed " + e.key + " '" + e.value + "' (want two fractions of the screen)");
    } else if (size) {
        w.window_size[0] = a, w.window_size[1] = b, w.has_window_size = true;
    } else {
        w.window_pos[0] = a, w.window_pos[1] = b, w.has_window_pos = true;
    }
}

void read_size_ratio(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    if (!to_double(e.value, w.size_ratio) || w.size_ratio <= 0 || w.size_ratio > 16)
        say(cfg, e.line,
            "malformed window_size_ratio '" + e.value + "' (a number above 0, at most 16)");
    // to_double has already overwritten the field, so a refused ratio such as 0 or 20 must be set
    // back to 1.
    if (!(w.size_ratio > 0 && w.size_ratio <= 16)) w.size_ratio = 1;
}

void read_pixel_size(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    const std::vector<std::string> f = split(e.value, ',');
    // The height may be left out; pixel_h then stays 0.
    if (!to_int(f[0], 1, kMaxCoord, w.pixel_w) ||
        (f.size() > 1 && !to_int(f[1], 1, kMaxCoord, w.pixel_h)) || f.size() > 2)
        say(cfg, e.line, "malformed pixel_size '" + e.value + "' (want W[,H] in pixels)");
}

void read_zorder(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    if (!to_int(e.value, -1000000, 1000000, w.zorder))
        say(cfg, e.line, "malformed zorder '" + e.value + "'");
}

void read_background_color(PanelCfg& cfg, WindowCfg& w, const Entry& e) {
    if (to_rgb(e.value, w.background_color))
        w.has_background_color = true;
    else
        say(cfg, e.line,
            "malformed background_color '" + e.value + "' (want R,G,B, each 0 to 255)");
}

// The window keys the bench reads, and the simulator's own window keys that
// it knows and passes over (its window styling, other screen widths'
// bitmaps).
struct WindowKey {
    // Compared with Entry::key, which is already in lower case, so names in the table must be too.
    const char* name;
    // Gets the whole entry, not just the value, so that it can report at the line and tell apart
    // keys that share a reader.
    void (*read)(PanelCfg&, WindowCfg&, const Entry&);
};
// clang-format off
const WindowKey kWindowKeys[] = {
    {"file", read_file},                {"file_1024", read_file_1024},
    {"size_mm", read_size_mm},          {"position", read_position},
    {"visible", read_visible},          {"ident", read_ident},
    {"window_size", read_fractions},    {"window_pos", read_fractions},
    {"window_size_ratio", read_size_ratio}, {"pixel_size", read_pixel_size},
    {"zorder", read_zorder},            {"background_color", read_background_color},
};
const char* const kPassedOverWindowKeys[] = {
    "file_640", "file_800", "file_1280", "file_1600", "zoom_factor", "nomenu", "type",
    "no_luminous", "child_3d", "render_3d_window", "texture", "alpha_blend", "sizeable",
};
// clang-format on

std::vector<std::string> window_key_names() {
    // Taken from the table, so a key added there is also suggested for a misspelt one. The keys
    // passed over are not offered.
    std::vector<std::string> out;
    for (const WindowKey& k : kWindowKeys) out.push_back(k.name);
    return out;
}

// ---- Sections ---------------------------------------------------------------------

enum class In { None, Titles, Window, Fltsim, Color, Other };

// Sections: read by the bench, or the simulator's own and passed over.
// clang-format off
const std::pair<const char*, In> kSections[] = {
    {"window titles", In::Titles}, {"fltsim", In::Fltsim}, {"color", In::Color},
};
const char* const kPassedOverSections[] = {"views", "default view"};
// clang-format on

// The file read line by line: the section it is in, what it has seen, and
// the windows, titles and gauges it has read so far.
class Reader {
public:
    // Keeps a reference to `checks`, which must outlive the Reader. The path is not opened; it
    // labels the messages and gives the folder, the part before the last slash of either kind.
    Reader(const std::string& path, const PanelCfgChecks& checks) : checks_(checks) {
        cfg_.path = path;
        const auto cut = path.find_last_of("/\\");
        cfg_.folder = cut == std::string::npos ? "." : path.substr(0, cut);
    }
    void line(int n, const std::string& raw);
    // To be called once, after the last line: it moves the result out of the Reader.
    PanelCfg finish();

private:
    void section(int n, const std::string& header);
    void open_window(int n, const std::string& name, int number);
    void entry(const Entry& e);
    void title_key(const Entry& e);
    void color_key(const Entry& e);
    void window_key(const Entry& e);
    void gauge_line(const Entry& e, int number);
    // The three gauge_ checks return false once they have reported the line, and gauge_line then
    // drops it without a further message.
    bool gauge_place(const Entry& e, const std::vector<std::string>& f, GaugeLine& g);
    bool gauge_size(const Entry& e, const std::vector<std::string>& f, GaugeLine& g,
                    std::size_t& i);
    bool gauge_known(const Entry& e, const GaugeLine& g);
    int listed_windows();

    const PanelCfgChecks& checks_;
    PanelCfg cfg_;
    // None lasts until the first section header; after that a section the bench does not read is
    // Other.
    In in_ = In::None;
    // Points into windows_ and is used only while in_ is Window. Map elements do not move when
    // others are added, so it stays good.
    WindowCfg* win_ = nullptr;
    std::map<int, GaugeLine>* gauges_ = nullptr;  // the current window's
    std::map<std::string, int> seen_keys_;        // in the current section: key -> line
    // By name in lower case. [Window0] and [Window00] are two names here, so open_window checks
    // the number as well.
    std::map<std::string, int> seen_sections_;
    std::map<int, WindowCfg> windows_;
    std::map<int, std::pair<std::string, int>> titles_;  // window number -> title, line
    // Window number, then gauge number. Holding the lines in a map puts them in gauge order
    // whatever their order in the file; finish() copies them into the windows.
    std::map<int, std::map<int, GaugeLine>> gauge_maps_;
};

void Reader::line(int n, const std::string& raw) {
    // The number readers work on C strings, which end at a NUL: "12", a NUL and more text would
    // read as 12.
    if (raw.find('\0') != std::string::npos)
        return error(cfg_, n, "line holds a NUL byte; ignored");
    std::string line = raw;
    // "//" starts a comment anywhere in the line, even inside a gauge's parameters, while ';' does
    // so only as the first character.
    if (auto c = line.find("//"); c != std::string::npos) line.erase(c);
    line = trim(line);
    if (line.empty() || line[0] == ';') return;
    if (line.front() == '[') return section(n, line);
    // Comes before the search for '=', so that lines of a skipped section are not reported as
    // malformed.
    if (in_ == In::Other) return;
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return say(cfg_, n, "malformed line '" + line + "' (want key=value)");
    // Splits at the first '=', so the value may hold more of them.
    const Entry e{n, lower(trim(line.substr(0, eq))), trim(line.substr(eq + 1))};
    if (in_ == In::None) return say(cfg_, n, "key '" + e.key + "' outside any section; ignored");
    if (auto k = seen_keys_.find(e.key); k != seen_keys_.end())
        return say(cfg_, n,
                   "duplicate key '" + e.key + "' (first at line " + std::to_string(k->second) +
                       "); ignored");
    // Noted before the value is read: a key with a malformed value still counts as seen, and a
    // second one does not replace it.
    seen_keys_[e.key] = n;
    entry(e);
}

void Reader::section(int n, const std::string& header) {
    // Set first, so that each early return below leaves the section's lines skipped instead of
    // adding them to the section before.
    in_ = In::Other;
    // Also catches a lone "[", for which the substr below would have no characters to take away.
    if (header.back() != ']') return say(cfg_, n, "malformed section header '" + header + "'");
    const std::string written = trim(header.substr(1, header.size() - 2));
    const std::string name = lower(written);
    // Duplicate keys are counted per section; without this, file= in a second window would be
    // refused.
    seen_keys_.clear();
    if (auto s = seen_sections_.find(name); s != seen_sections_.end())
        return say(cfg_, n,
                   "duplicate section [" + name + "] (first at line " + std::to_string(s->second) +
                       "); ignored");
    seen_sections_[name] = n;
    std::vector<std::string> known;
    for (const auto& [section_name, in] : kSections) {
        if (name == section_name) {
            in_ = in;
            return;
        }
        // Only names of sections the bench reads are collected, for the suggestion in the warning
        // for an unknown one.
        known.push_back(section_name);
    }
    int number;
    if (numbered(name, "window", number)) {
        open_window(n, name, number);
    } else if (numbered(name, "vcockpit", number)) {
        cfg_.not_drawn.push_back(written);
        say(cfg_, n,
            "warning: [" + written + "] is a virtual cockpit (gauges on the 3D model); not drawn");
    } else if (!among(name, kPassedOverSections)) {
        say(cfg_, n,
            "warning: unknown section [" + name + "]" + did_you_mean(name, known) +
                "; passed over");
    }
}

void Reader::open_window(int n, const std::string& name, int number) {
    // Reached when one number is written in two ways, as in [Window1] and [Window01]. in_ is still
    // Other here, so the second section's lines are skipped and the first window stands.
    if (auto w = windows_.find(number); w != windows_.end())
        return error(cfg_, n,
                     "[" + name + "] is window " + std::to_string(number) +
                         " again (first at line " + std::to_string(w->second.line) + "); ignored");
    in_ = In::Window;
    win_ = &windows_[number];
    win_->number = number;
    win_->line = n;
    gauges_ = &gauge_maps_[number];
}

void Reader::entry(const Entry& e) {
    switch (in_) {
        case In::Titles: return title_key(e);
        case In::Fltsim:
            // The aircraft's other keys are not the panel's.
            if (e.key == "alias") cfg_.alias = e.value, cfg_.alias_line = e.line;
            return;
        case In::Color: return color_key(e);
        case In::Window: return window_key(e);
        case In::None:
        case In::Other: return;
    }
}

void Reader::title_key(const Entry& e) {
    int number;
    if (numbered(e.key, "window", number))
        titles_[number] = {e.value, e.line};
    else
        say(cfg_, e.line, "warning: unknown key '" + e.key + "' in [Window Titles]; ignored");
}

void Reader::color_key(const Entry& e) {
    // Points at the colour to set, or null for an unknown key. A malformed value leaves the
    // default colour, as to_rgb writes only on success.
    std::uint32_t* c = e.key == "day"        ? &cfg_.colors.day
                       : e.key == "night"    ? &cfg_.colors.night
                       : e.key == "luminous" ? &cfg_.colors.luminous
                                             : nullptr;
    if (!c)
        say(cfg_, e.line,
            "warning: unknown key '" + e.key + "' in [Color]" +
                did_you_mean(e.key, {"day", "night", "luminous"}) + "; ignored");
    else if (!to_rgb(e.value, *c))
        say(cfg_, e.line, "malformed " + e.key + " '" + e.value + "' (want R,G,B, each 0 to 255)");
}

void Reader::window_key(const Entry& e) {
    // Gauge keys carry a number and cannot be in the table, so they are tried first.
    if (int number; numbered(e.key, "gauge", number)) return gauge_line(e, number);
    for (const WindowKey& k : kWindowKeys)
        if (e.key == k.name) return k.read(cfg_, *win_, e);
    // The simulator's own: the bench draws without it.
    if (among(e.key, kPassedOverWindowKeys)) return;
    say(cfg_, e.line,
        "warning: unknown key '" + e.key + "'" + did_you_mean(e.key, window_key_names()) +
            "; ignored");
}

// ---- Gauge lines ------------------------------------------------------------------

// gaugeNN=Module!Gauge, x, y[, w[, h]][, parameters]
void Reader::gauge_line(const Entry& e, int number) {
    GaugeLine g;
    g.number = number;
    g.line = e.line;
    const std::vector<std::string> f = split(e.value, ',');
    // The first field after Module!Gauge, x and y. gauge_size moves it past the sizes it reads,
    // and what is left from there on is the parameter string.
    std::size_t i = 3;
    if (!gauge_place(e, f, g) || !gauge_size(e, f, g, i)) return;
    if (i < f.size()) {
        // The rest, commas and spaces as written, is the parameter string:
        // it starts after the i-th comma.
        std::size_t at = 0;
        // Goes back to the written value because split has trimmed the fields. With i below
        // f.size() there are at least i commas, so find succeeds each time. For "M!G,1,2,80,60,a,
        // b" i is 5 and params becomes "a, b".
        for (std::size_t k = 0; k < i; ++k) at = e.value.find(',', at) + 1;
        g.params = trim(e.value.substr(at));
        g.has_params = true;
    }
    // Comes before the duplicate check, so a skipped gauge does not take up its number.
    if (!gauge_known(e, g)) return;
    if (auto d = gauges_->find(number); d != gauges_->end())
        return error(cfg_, e.line,
                     "'" + e.key + "' is gauge " + std::to_string(number) +
                         " again (first at line " + std::to_string(d->second.line) + "); ignored");
    (*gauges_)[number] = g;
}

// Module!Gauge, x, y: the first three fields.
bool Reader::gauge_place(const Entry& e, const std::vector<std::string>& f, GaugeLine& g) {
    // The name may have spaces around the '!'; both halves are trimmed below.
    const auto bang = f[0].find('!');
    if (bang == std::string::npos || f.size() < 3) {
        say(cfg_, e.line,
            "malformed gauge line '" + e.value +
                "' (want Module!Gauge, x, y[, w[, h]][, parameters])");
        return false;
    }
    g.module = trim(f[0].substr(0, bang));
    g.gauge = trim(f[0].substr(bang + 1));
    // Negative positions are allowed, so a gauge may start left of or above its window's corner.
    if (!to_int(f[1], -kMaxCoord, kMaxCoord, g.x) || !to_int(f[2], -kMaxCoord, kMaxCoord, g.y)) {
        say(cfg_, e.line, "malformed gauge position in '" + e.value + "'");
        return false;
    }
    return true;
}

// w and h, when given, from field `i` on; `i` past them after.
bool Reader::gauge_size(const Entry& e, const std::vector<std::string>& f, GaugeLine& g,
                        std::size_t& i) {
    // A field that is not a number leaves w at 0, meaning not given, and i at 3.
    if (i < f.size() && to_int(f[i], 0, kMaxSide, g.w)) ++i;
    // i is 4 only if a width was read; otherwise the field at 3 already begins the parameters and
    // no height is looked for.
    if (i == 4 && i < f.size() && to_int(f[i], 0, kMaxSide, g.h)) ++i;
    // A size field that starts as a number is one: 18O, -50 or
    // "180 ; comment" is a typo, not a parameter string.
    if (i < f.size() && i <= 4 && size_like(f[i])) {
        // With "M!G,1,2,180,18O" the width is read, i is 4 and "18O" is refused. Past both sizes
        // the check no longer applies: in "M!G,1,2,180,90,5" the "5" is the parameter string. So
        // parameters that begin like a number need both sizes before them.
        error(cfg_, e.line,
              "size field '" + f[i] + "' is not a whole number from 0 to " +
                  std::to_string(kMaxSide) +
                  (f[i].find(';') != std::string::npos ? " (';' starts no comment here; use //)"
                                                       : ""));
        return false;
    }
    std::size_t pixels = 0;
    if (!limits::pixels(g.w, g.h, pixels)) {
        error(cfg_, e.line,
              "gauge size " + std::to_string(g.w) + "x" + std::to_string(g.h) +
                  " is over the limit of " + std::to_string(limits::kMaxPixels) + " pixels");
        return false;
    }
    return true;
}

// Whether the gauge is one of the module the bench loads.
bool Reader::gauge_known(const Entry& e, const GaugeLine& g) {
    // An empty module_name lets every module pass, as aliased_panel needs when it parses only to
    // find the alias.
    if (!checks_.module_name.empty() && !same_fold(g.module, checks_.module_name)) {
        say(cfg_, e.line,
            "unknown module '" + g.module + "' (this bench loads " + checks_.module_name +
                "); gauge skipped");
        return false;
    }
    // An empty std::function tests false and would throw if called, so it is tested first.
    if (checks_.known_gauge && !checks_.known_gauge(g.gauge)) {
        say(cfg_, e.line, "unknown gauge '" + g.gauge + "' in module " + g.module + "; skipped");
        return false;
    }
    return true;
}

// ---- The windows loaded -----------------------------------------------------------

// With [Window Titles], the simulator opens the windows it lists from
// Window00 up to the first gap; without it the bench takes every section.
// The number of window numbers loaded.
int Reader::listed_windows() {
    // One past the highest section number, so that no window falls outside. A [Window Titles]
    // section without titles counts as none.
    if (titles_.empty()) return windows_.empty() ? 0 : windows_.rbegin()->first + 1;
    int listed = 0;
    while (listed < kMaxWindows && titles_.count(listed)) ++listed;
    // With titles for 00, 01 and 03, listed is 2 and Window03 is reported as coming after the gap
    // at Window02.
    for (const auto& [number, t] : titles_)
        if (number >= listed)
            say(cfg_, t.second,
                "warning: Window" + std::to_string(number) + " comes after " +
                    (listed == kMaxWindows ? "the 64th title"
                                           : "the gap at Window" + std::to_string(listed)) +
                    ", where the simulator stops reading titles; window not loaded");
    return listed;
}

PanelCfg Reader::finish() {
    const int listed = listed_windows();
    for (auto& [number, w] : windows_) {
        if (number >= listed) {
            // A window past the gap that does have a title was already reported by listed_windows;
            // this adds those without one.
            if (!titles_.empty() && !titles_.count(number))
                say(cfg_, w.line,
                    "warning: [Window" + std::to_string(number) +
                        "] has no title in [Window Titles]; window not loaded");
            continue;
        }
        if (auto t = titles_.find(number); t != titles_.end()) w.title = t->second.first;
        for (auto& [gauge_number, g] : gauge_maps_[number]) w.gauges.push_back(g);
        // The line tells a size that was not given from one refused by read_size_mm, which has its
        // own error. size_w itself stays 0 here.
        if (w.size_w == 0 && w.size_line == 0)
            say(cfg_, w.line, "window " + std::to_string(number) + " has no size_mm; 1024 assumed");
        cfg_.windows.push_back(w);
    }
    for (const auto& [number, t] : titles_)
        if (number < listed && !windows_.count(number))
            say(cfg_, t.second,
                "title of window " + std::to_string(number) + ", which has no section");
    // A member is not moved by a plain return, so the move is spelled out to avoid copying all the
    // windows.
    return std::move(cfg_);
}

}  // namespace

std::vector<std::string> panel_ident_names() {
    std::vector<std::string> out;
    for (const auto& [n, id] : kPanelIdents) out.push_back(n);
    return out;
}

// The match is exact, case included. `ident` is written only when the name is found.
bool panel_ident_by_name(const std::string& name, std::uint32_t& ident) {
    for (const auto& [n, id] : kPanelIdents)
        if (name == n) {
            ident = id;
            return true;
        }
    return false;
}

// Works on the text alone and does not follow an alias; it only records it in the result. Lines
// count from 1, as the messages show them.
PanelCfg parse_panel_cfg(const std::string& text, const std::string& path,
                         const PanelCfgChecks& checks) {
    Reader reader(path, checks);
    std::istringstream in(text);
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) reader.line(n, raw);
    return reader.finish();
}

namespace {

// Follows `relative` (either slash) from `base`, each part matched without
// regard to case as on Windows.
std::string find_path(std::string base, const std::string& relative) {
    std::string part;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        // A slash is supplied after the last character so that the final part is looked up like
        // the others: "Other\panel" gives two steps, "Other" and then "panel".
        const char c = i < relative.size() ? relative[i] : '/';
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        // Empty parts and "." are passed over, so doubled or leading slashes change nothing.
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
        // Returning the unreadable path, not an empty one, lets read_panel_cfg fail on the same
        // file and report the reason.
        if (!read_text(at, text, error)) return at;  // the reader says why it cannot
        // Parsed without checks, for its alias and whether it has windows. Its messages are
        // dropped, since read_panel_cfg parses the final file again with the caller's checks.
        const PanelCfg cfg = parse_panel_cfg(text, at, PanelCfgChecks{});
        if (cfg.alias.empty()) return at;
        // [fltsim] alias=Other\panel names the panel folder of another
        // aircraft, from the folder that holds the aircraft folders.
        const std::string where = at + ":" + std::to_string(cfg.alias_line) + ": ";
        // Depth counts the aliases already followed, so eight are followed and a ninth stops the
        // search. This is also what ends a loop of files that name each other.
        if (depth >= kMaxAliases) {
            messages.push_back(where + "alias '" + cfg.alias + "': more than " +
                               std::to_string(kMaxAliases) + " aliases in a row; not followed");
            return {};
        }
        std::error_code ec;
        // Made absolute because the two steps up need names to remove: a relative "panel" has
        // nothing above it.
        const std::filesystem::path folder =
            std::filesystem::absolute(cfg.folder, ec).lexically_normal();
        // From Airplanes/A/panel two steps up is Airplanes, and the alias "B\panel" then leads to
        // Airplanes/B/panel.
        std::string target = find_path(folder.parent_path().parent_path().string(), cfg.alias);
        // The alias may name the folder or the file itself; for a folder its panel.cfg is taken.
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
        // The next round reads this file, which may have an alias of its own.
        at = target;
    }
}

PanelCfg read_panel_cfg(const std::string& path, const PanelCfgChecks& checks) {
    std::vector<std::string> chain;
    const std::string real = aliased_panel(path, chain);
    std::string text;
    PanelCfg cfg;
    // aliased_panel has already said why there is no panel, so an empty cfg under the asked path
    // is enough.
    if (real.empty()) {
        cfg.path = path;
    } else if (std::string error; !read_text(real, text, error)) {
        cfg.path = real;
        chain.push_back(real + ": " + error);
        cfg.errors = 1;
    } else {
        // Given the real path, so that messages and the folder for bitmaps belong to the aliased
        // file.
        cfg = parse_panel_cfg(text, real, checks);
    }
    // The messages about following aliases go first, then those of the file they led to.
    chain.insert(chain.end(), cfg.messages.begin(), cfg.messages.end());
    cfg.messages = std::move(chain);
    return cfg;
}

bool is_warning(const std::string& message) {
    return message.find(": warning: ") != std::string::npos;
}

}  // namespace bench
