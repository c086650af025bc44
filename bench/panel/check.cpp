#include "bench/panel/check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "bench/base/files.h"
#include "bench/base/geometry.h"
#include "bench/base/limits.h"
#include "bench/base/text.h"
#include "bench/host/names.h"
#include "bench/panel/panel.h"
#include "bench/panel/probe.h"
#include "bench/render/bitmaps.h"
#include "bench/sim/aircraft/stations.h"

namespace bench {

// ---- Diagnostics ----------------------------------------------------------------

std::string Diagnostic::str() const {
    return printable(file + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                     (error ? ": error: " : ": warning: ") + text);
}

void Diagnostics::error(const std::string& file, int line, std::string text) {
    list.push_back({file, line, true, std::move(text)});
}
void Diagnostics::warning(const std::string& file, int line, std::string text) {
    list.push_back({file, line, false, std::move(text)});
}
int Diagnostics::errors() const {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Diagnostic& d) { return d.error; }));
}
int Diagnostics::warnings() const { return static_cast<int>(list.size()) - errors(); }

void Diagnostics::print(std::FILE* to) const {
    std::vector<const Diagnostic*> sorted;
    for (const Diagnostic& d : list) sorted.push_back(&d);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic* a, const Diagnostic* b) {
        return std::tie(a->file, a->line) < std::tie(b->file, b->line);
    });
    for (const Diagnostic* d : sorted) std::fprintf(to, "%s\n", d->str().c_str());
}

std::string Diagnostics::summary() const {
    auto count = [](int n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return count(errors(), "error") + ", " + count(warnings(), "warning");
}

namespace {

// The reader's "FILE:LINE: text" (or "FILE: text") as a diagnostic. What the
// simulator itself passes over (keys it has and the bench does not read, a
// size it assumes) is a warning; a line the bench had to skip is an error.
Diagnostic from_reader(const std::string& path, const std::string& message) {
    Diagnostic d;
    d.file = path;
    std::string rest = message.compare(0, path.size() + 1, path + ":") == 0
                           ? message.substr(path.size() + 1)
                           : message;
    std::size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits > 0 && digits < rest.size() && rest[digits] == ':') {
        d.line = std::atoi(rest.substr(0, digits).c_str());
        rest.erase(0, digits + 1);
    }
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    for (const char* severity : {"error: ", "warning: "})
        if (rest.compare(0, std::strlen(severity), severity) == 0) {
            d.error = severity[0] == 'e';
            d.text = rest.substr(std::strlen(severity));
            return d;
        }
    d.text = rest;
    d.error = !(rest.find("unknown key") != std::string::npos ||
                rest.find("assumed") != std::string::npos ||
                rest.find("which has no section") != std::string::npos);
    return d;
}

// A message of the alias chain, "FILE:LINE: [severity: ]text" of whichever
// file of the chain said it: the file is what stands before the first
// ":digits: " (a drive letter's colon is followed by no digits).
Diagnostic from_chain(const std::string& message) {
    for (std::size_t i = message.find(':'); i != std::string::npos; i = message.find(':', i + 1)) {
        std::size_t j = i + 1;
        while (j < message.size() && std::isdigit(static_cast<unsigned char>(message[j]))) ++j;
        if (j > i + 1 && message.compare(j, 2, ": ") == 0)
            return from_reader(message.substr(0, i), message);
    }
    return from_reader(std::string(), message);
}

struct Box {
    double x0, y0, x1, y1;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

// A length or a factor as a designer reads it: at most two decimals.
std::string fmt(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

std::string box_text(const Box& b) {
    return fmt(b.x0) + "," + fmt(b.y0) + " " + fmt(b.w()) + "x" + fmt(b.h());
}

// A kind of warning says itself this many times a window at the most, then
// once how many more there are: a panel of thousands of stacked gauges is
// still a short report.
constexpr std::size_t kMaxWarningsOfAKind = 20;

// "3,996"
std::string thousands(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Warnings of one kind in one window: the first kMaxWarningsOfAKind said,
// the rest counted, then said as one line at the window's own.
class CappedWarnings {
public:
    CappedWarnings(Diagnostics& d, const std::string& path, const char* what)
        : d_(d), path_(path), what_(what) {}
    void warn(int line, std::string text) {
        if (said_ < kMaxWarningsOfAKind)
            ++said_, d_.warning(path_, line, std::move(text));
        else
            ++more_;
    }
    void finish(int window_line, const std::string& wname) {
        if (more_ > 0)
            d_.warning(path_, window_line,
                       wname + ": ... and " + thousands(more_) + " more " + what_);
        said_ = more_ = 0;
    }

private:
    Diagnostics& d_;
    const std::string& path_;
    const char* what_;
    std::size_t said_ = 0, more_ = 0;
};

// Overlapping gauges of one window, `placed` in line order. The invisible
// toggle is made to lie over other gauges and is not in `placed`; a gauge
// wholly inside an earlier one is drawn over it (a knob on its
// instrument); any other overlap hides a part, and is said at the later
// gauge's line. Found by a sweep along x over the boxes sorted by their
// left edges, so that a panel's gauges are compared only with those whose
// columns they share; the first kMaxWarningsOfAKind overlaps in line order
// are said, the rest counted.
void warn_overlaps(const std::vector<std::pair<Box, const GaugeLine*>>& placed,
                   const std::string& path, int window_line, const std::string& wname,
                   Diagnostics& d) {
    std::vector<std::size_t> by_x(placed.size());
    for (std::size_t i = 0; i < by_x.size(); ++i) by_x[i] = i;
    std::sort(by_x.begin(), by_x.end(), [&](std::size_t a, std::size_t b) {
        return placed[a].first.x0 < placed[b].first.x0;
    });
    // The first overlaps in line order: (later, earlier) pairs, a max-heap
    // of at most kMaxWarningsOfAKind.
    std::vector<std::pair<std::size_t, std::size_t>> first;
    std::size_t count = 0;
    std::vector<std::size_t> active;  // boxes whose right edge is not yet passed
    for (std::size_t i : by_x) {
        const Box& bi = placed[i].first;
        // Overlaps below 1 unit are not counted, so a box that ends within
        // 1 of this one's left edge is passed.
        std::erase_if(active, [&](std::size_t k) { return placed[k].first.x1 - bi.x0 < 1; });
        for (std::size_t k : active) {
            const std::size_t later = std::max(i, k), earlier = std::min(i, k);
            const Box& b = placed[later].first;
            const Box& o = placed[earlier].first;
            const double ix = std::min(o.x1, b.x1) - std::max(o.x0, b.x0);
            const double iy = std::min(o.y1, b.y1) - std::max(o.y0, b.y0);
            const bool on_it = b.x0 >= o.x0 && b.y0 >= o.y0 && b.x1 <= o.x1 && b.y1 <= o.y1;
            if (ix < 1 || iy < 1 || on_it) continue;
            ++count;
            const std::pair<std::size_t, std::size_t> key{later, earlier};
            if (first.size() < kMaxWarningsOfAKind) {
                first.push_back(key);
                std::push_heap(first.begin(), first.end());
            } else if (key < first.front()) {
                std::pop_heap(first.begin(), first.end());
                first.back() = key;
                std::push_heap(first.begin(), first.end());
            }
        }
        active.push_back(i);
    }
    std::sort(first.begin(), first.end());
    for (const auto& [later, earlier] : first) {
        const Box& b = placed[later].first;
        const Box& o = placed[earlier].first;
        const GaugeLine& g = *placed[later].second;
        const GaugeLine& og = *placed[earlier].second;
        const double ix = std::min(o.x1, b.x1) - std::max(o.x0, b.x0);
        const double iy = std::min(o.y1, b.y1) - std::max(o.y0, b.y0);
        d.warning(path, g.line,
                  g.gauge + " at " + box_text(b) + " overlaps " + og.gauge + " at " + box_text(o) +
                      " (line " + std::to_string(og.line) + ") by " + fmt(ix) + "x" + fmt(iy));
    }
    if (count > first.size())
        d.warning(path, window_line,
                  wname + ": ... and " + thousands(count - first.size()) + " more overlaps");
}

// Words of a parameter string that name a panel: a command letter (t, o,
// c, a) right before a capital letter, up to the next blank, before any
// comment marker. The module takes the panel name the word begins with.
void check_panel_names(const std::string& params, const std::string& file, int line,
                       const std::string& gauge, Diagnostics& d) {
    std::string text = params;
    if (auto c = text.find_first_of("/#'"); c != std::string::npos) text.erase(c);
    std::istringstream in(text);
    std::string word;
    const std::vector<std::string> names = panel_ident_names();
    while (in >> word) {
        if (word.size() < 2 || std::string("toca").find(word[0]) == std::string::npos ||
            !std::isupper(static_cast<unsigned char>(word[1])))
            continue;
        const std::string name = word.substr(1);
        bool known = false;
        for (const std::string& n : names)
            if (name.compare(0, n.size(), n) == 0) known = true;
        if (!known)
            d.error(file, line,
                    gauge + ": '" + word + "' names no panel ident" + did_you_mean(name, names) +
                        " (a panel name such as RADIO_STACK_PANEL, or a number)");
    }
}

}  // namespace

LintedPanel lint_panel_text(Bench& bench, const std::string& text, const std::string& path,
                            const LintOptions& options) {
    LintedPanel out;
    out.cfg = parse_panel_cfg(text, path, PanelCfgChecks{});
    Diagnostics& d = out.diagnostics;
    for (const std::string& m : out.cfg.messages) d.list.push_back(from_reader(path, m));
    out.cfg.messages.clear();
    // An empty file (or one of comments only) is no panel: check, render,
    // run and view all refuse it.
    if (out.cfg.windows.empty())
        d.error(path, 0, "no [WindowNN] section: a panel.cfg needs at least one window");

    // Module and gauge names. The module's own name is its file's stem.
    const std::string module_name = bench.module().name();
    std::vector<std::string> gauge_names;
    for (const GaugeHeader* g : bench.module().gauges()) gauge_names.push_back(g->name);
    for (WindowCfg& w : out.cfg.windows) {
        std::vector<GaugeLine> kept;
        for (GaugeLine& g : w.gauges) {
            if (lower(g.module) != lower(module_name)) {
                const std::string near = did_you_mean(g.module, {module_name});
                if (!near.empty())
                    d.error(path, g.line, "unknown module '" + g.module + "'" + near);
                else
                    d.warning(path, g.line,
                              "gauge of module '" + g.module + "' skipped (the bench loads " +
                                  module_name + " only)");
                continue;
            }
            if (!bench.module().find(g.gauge)) {
                d.error(path, g.line,
                        "unknown gauge '" + g.gauge + "' in " + module_name +
                            did_you_mean(g.gauge, gauge_names));
                continue;
            }
            kept.push_back(g);
        }
        w.gauges = kept;
    }

    // What each placed gauge is: its own size and the panel idents it names.
    BitmapStore bitmaps(&bench.module());
    if (!options.bitmaps_folder.empty()) bitmaps.set_folder(options.bitmaps_folder);
    std::map<std::string, bool> reads;  // gauge -> reads a parameter string
    std::map<std::pair<std::string, std::string>, GaugeProbe> probes;
    for (const WindowCfg& w : out.cfg.windows)
        for (const GaugeLine& g : w.gauges) {
            const auto key = std::make_pair(g.gauge, g.has_params ? g.params : std::string());
            if (!reads.count(g.gauge)) reads[g.gauge] = reads_parameters(bench, g.gauge);
            // Only the gauges that read a parameter string are clicked: they
            // keep no state of the module's, and their clicks name panels.
            if (!probes.count(key))
                probes[key] = probe_gauge(bench, bitmaps, g.gauge,
                                          g.has_params ? &g.params : nullptr, reads[g.gauge]);
            if (g.has_params && !g.params.empty()) {
                if (!reads[g.gauge])
                    d.warning(
                        path, g.line,
                        g.gauge + " reads no parameter string; '" + g.params + "' is ignored");
                else if (!probes[key].panel_idents.empty())
                    // It works windows: its words name panels.
                    check_panel_names(g.params, path, g.line, g.gauge, d);
            }
            // A text longer than its box: wider than the box is drawn (its
            // end cut at the box's edge), or more characters than the
            // buffer holds (the module cuts the parameter string's text,
            // where "_" stands for a space, to fit).
            for (const GaugeProbe::Text& t : probes[key].texts) {
                if (t.width > t.box_w)
                    d.warning(path, g.line,
                              g.gauge + " shows '" + t.text + "', " + fmt(std::ceil(t.width)) +
                                  " pixels wide in its text box of " + std::to_string(t.box_w) +
                                  ": the end is cut off");
                if (!g.has_params || t.text.empty() || t.text.size() + 1 != t.capacity) continue;
                std::string written = t.text;
                std::replace(written.begin(), written.end(), ' ', '_');
                const std::size_t at = g.params.find(written), end = at + written.size();
                if (at != std::string::npos && end < g.params.size() && g.params[end] != ' ') {
                    const std::string whole = g.params.substr(at, g.params.find(' ', at) - at);
                    d.warning(path, g.line,
                              g.gauge + " shows '" + t.text + "' of '" + whole +
                                  "': its text holds " + std::to_string(t.text.size()) +
                                  " characters");
                }
            }
        }

    // The windows as the panel makes them (size, background), without
    // opening any: a sandbox panel of its own.
    std::set<std::uint32_t> idents;
    for (const WindowCfg& w : out.cfg.windows)
        if (w.has_ident) idents.insert(w.ident);
    {
        // Its model takes the bench's handlers and sets its variables.
        Sandbox sandbox(bench);
        PanelCfg closed = out.cfg;
        for (WindowCfg& w : closed.windows) w.visible = false, w.gauges.clear();
        Panel panel(bench, std::move(closed));
        // Backgrounds outside the folder, not regular files, too large or
        // not decoding; windows over the image limits.
        for (const Panel::Problem& p : panel.problems) d.error(path, p.line, p.text);
        // The gauges' layers, box-sized within their windows, against the
        // panel's budget of images with the windows and backgrounds.
        std::uint64_t image_bytes = panel.image_bytes();
        bool over_budget = false;
        for (Panel::Window& pw : panel.windows()) {
            const WindowCfg* wc = nullptr;
            for (const WindowCfg& w : out.cfg.windows)
                if (w.number == pw.cfg.number) wc = &w;
            if (!wc) continue;
            const std::string wname = "window " + std::to_string(wc->number) +
                                      (wc->title.empty() ? "" : " \"" + wc->title + "\"");
            if (wc->gauges.empty()) d.warning(path, wc->line, wname + " has no gauges");
            const Box win{0, 0, double(pw.width()), double(pw.height())};
            std::vector<std::pair<Box, const GaugeLine*>> placed;
            CappedWarnings off_edges(d, path, "gauges off the window's edges");
            CappedWarnings scales(d, path, "gauges at a blurry or unreadable scale");
            for (const GaugeLine& g : wc->gauges) {
                const GaugeProbe& pr = probes[{g.gauge, g.has_params ? g.params : std::string()}];
                const geom::Placed at =
                    geom::placed_size(g.x, g.y, g.w, g.h, pr.root.w, pr.root.h, pr.size_mm);
                const Box b{at.x, at.y, at.x + at.w, at.y + at.h};
                const std::string where = g.gauge + " at " + box_text(b);
                const double cw = std::min(b.x1, win.x1) - std::max(b.x0, 0.0);
                const double ch = std::min(b.y1, win.y1) - std::max(b.y0, 0.0);
                if (!over_budget) {
                    image_bytes += limits::gauge_bytes(cw, ch);
                    if (image_bytes > limits::kMaxPanelBytes) {
                        over_budget = true;
                        d.error(path, g.line,
                                where + ": with this gauge the panel's images come to about " +
                                    std::to_string(image_bytes >> 20) +
                                    " MiB (windows, backgrounds, gauges), over its budget of " +
                                    std::to_string(limits::kMaxPanelBytes >> 20) +
                                    " MiB: make gauges or windows smaller or fewer");
                    }
                }
                const std::string wsize = fmt(win.w()) + "x" + fmt(win.h());
                if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= win.x1 || b.y0 >= win.y1) {
                    d.error(path, g.line,
                            where + " is outside " + wname + " (" + wsize + "); it is never seen");
                } else {
                    std::vector<std::string> edges;
                    if (b.x0 < 0) edges.push_back("left edge by " + fmt(-b.x0));
                    if (b.y0 < 0) edges.push_back("top edge by " + fmt(-b.y0));
                    if (b.x1 > win.x1) edges.push_back("right edge by " + fmt(b.x1 - win.x1));
                    if (b.y1 > win.y1) edges.push_back("bottom edge by " + fmt(b.y1 - win.y1));
                    for (const std::string& e : edges)
                        off_edges.warn(g.line, where + " runs off the " + e + " of " + wname +
                                                   " (" + wsize + ")");
                }
                // Scaled bilinearly: blurry above twice its bitmaps' size,
                // too small to read below half.
                if (pr.root.w > 0 && pr.root.h > 0) {
                    const double sx = at.w / pr.root.w, sy = at.h / pr.root.h;
                    const std::string own =
                        std::to_string(pr.root.w) + "x" + std::to_string(pr.root.h);
                    if (std::max(sx, sy) > 2.0)
                        scales.warn(g.line, where + " is drawn at " + fmt(std::max(sx, sy)) +
                                                " times its bitmaps' size (" + own +
                                                "): blurry above 2");
                    else if (std::min(sx, sy) < 0.5)
                        scales.warn(g.line, where + " is drawn at " + fmt(std::min(sx, sy)) +
                                                " times its bitmaps' size (" + own +
                                                "): unreadable below 0.5");
                }
                if (g.gauge != "Invisible_Toggle") placed.push_back({b, &g});
                // Panel idents its commands name that no window has.
                for (std::uint32_t ident : pr.panel_idents)
                    if (!idents.count(ident))
                        d.error(
                            path, g.line,
                            g.gauge + " opens, closes or toggles panel ident " +
                                std::to_string(ident) +
                                ", which no window has (add ident=" + std::to_string(ident) +
                                " to a window, or change its parameter string" +
                                (g.has_params && !g.params.empty()
                                     ? ")"
                                     : "; without one a toggle toggles ident 0, the main panel)"));
            }
            off_edges.finish(wc->line, wname);
            scales.finish(wc->line, wname);
            warn_overlaps(placed, path, wc->line, wname, d);
        }
    }
    return out;
}

LintedPanel lint_panel_file(Bench& bench, const std::string& path, const LintOptions& options) {
    // A [fltsim] alias= stands for the aliased panel, which is checked.
    std::vector<std::string> chain;
    const std::string real = aliased_panel(path, chain);
    std::string text, error;
    if (real.empty() || !read_input_file(real, limits::kMaxTextFile, text, error)) {
        LintedPanel out;
        out.cfg.path = path;
        for (const std::string& m : chain) out.diagnostics.list.push_back(from_chain(m));
        if (!real.empty()) out.diagnostics.error(real, 0, error);
        return out;
    }
    LintedPanel out = lint_panel_text(bench, text, real, options);
    std::vector<Diagnostic> followed;
    for (const std::string& m : chain) followed.push_back(from_chain(m));
    out.diagnostics.list.insert(out.diagnostics.list.begin(), followed.begin(), followed.end());
    // The radio stations beside the panel, which the aircraft model hears.
    aircraft::Stations st;
    std::vector<std::string> messages;
    const std::string file = aircraft::read_stations_beside(out.cfg.folder, st, messages);
    for (const std::string& m : messages) out.diagnostics.list.push_back(from_reader(file, m));
    return out;
}

}  // namespace bench
