// gaugebench: load a gauge module as the simulator does and look at it.
// `gaugebench --help` lists the commands, `gaugebench COMMAND --help` the
// options of one. The commands and their options are the table kCommands
// below: a new command is one row and one function.
//
// Conventions: --opt=value or --opt value; options before or after the
// files; `--` ends the options. Messages about the user's input go to
// stderr (FILE:LINE: where there is one). Exit 0: done; 1: failed (a lint
// error, a failed expectation, a file that does not read); 2: usage.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/cli/panel_doc.h"
#include "bench/cli/scenario.h"
#include "bench/host/dump.h"
#include "bench/host/host.h"
#include "bench/host/names.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/probe.h"
#include "bench/panel/screen.h"
#include "bench/view/view_command.h"

namespace {

constexpr const char* kVersion = "1.0";

// Set by Ctrl+C: a scenario run stops at its next step and still writes
// its event log; a render stops before it writes.
volatile std::sig_atomic_t stop_requested = 0;
extern "C" void on_interrupt(int) { stop_requested = 1; }

// ---- The command table ------------------------------------------------------------

struct Option {
    const char* name;   // "--out"
    const char* value;  // "FILE"; null: a flag
    const char* help;
};

struct Args;
struct Command {
    const char* name;
    const char* synopsis;  // after "gaugebench NAME "
    const char* summary;
    std::vector<Option> options;
    std::size_t min_files, max_files;
    int (*run)(const Args&);
};

// What the command line gave a command: its files in order and its options
// by name, each value as written (a flag's value is empty).
struct Args {
    const Command* command = nullptr;
    std::vector<std::string> files;
    std::multimap<std::string, std::string> options;
    bool has(const std::string& name) const { return options.count(name) > 0; }
    std::string value(const std::string& name, const std::string& otherwise = {}) const {
        auto it = options.equal_range(name);
        if (it.first == it.second) return otherwise;
        return std::prev(it.second)->second;  // the last one given counts
    }
    std::vector<std::string> values(const std::string& name) const {
        std::vector<std::string> out;
        for (auto [it, end] = options.equal_range(name); it != end; ++it) out.push_back(it->second);
        return out;
    }
};

// A usage error: the message, the pointer to --help, exit 2.
int usage_error(const Args& a, const std::string& message) {
    const std::string cmd = a.command ? std::string(" ") + a.command->name : "";
    std::fprintf(stderr, "gaugebench%s: %s\nTry 'gaugebench%s --help'.\n", cmd.c_str(),
                 message.c_str(), cmd.c_str());
    return 2;
}

// A failure about an input: the message (already FILE:LINE: where it has
// one), exit 1.
int failure(const std::string& message) {
    std::fprintf(stderr, "gaugebench: %s\n", message.c_str());
    return 1;
}

// ---- Values of options ------------------------------------------------------------

bool parse_long(const std::string& s, long long& out, int base = 10) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, base);
    return errno == 0 && *end == '\0';
}

// An integer option within [lo, hi]; `ok` false (and the message said)
// when it is not.
long long int_option(const Args& a, const char* name, long long lo, long long hi,
                     long long otherwise, bool& ok) {
    if (!a.has(name)) return otherwise;
    long long n;
    const std::string v = a.value(name);
    if (!parse_long(v, n) || n < lo || n > hi) {
        usage_error(a, std::string(name) + " '" + v + "' is not a whole number from " +
                           std::to_string(lo) + " to " + std::to_string(hi));
        ok = false;
        return otherwise;
    }
    return n;
}

struct SetArg {
    std::uint32_t token;
    bench::TokenValue value;
};

// TOKEN=VALUE: TOKEN a name or a number; VALUE as bench::read_value reads it.
bool parse_set(const std::string& arg, SetArg& out, std::string& error) {
    auto eq = arg.find('=');
    if (eq == std::string::npos) {
        error = "--set '" + arg + "' wants TOKEN=VALUE";
        return false;
    }
    if (!bench::read_token(arg.substr(0, eq), out.token, error) || out.token == 0 ||
        !bench::read_value(arg.substr(eq + 1), out.value, error)) {
        if (error.empty()) error = "token 0 is no token";
        error = "--set '" + arg + "': " + error;
        return false;
    }
    return true;
}

bool read_sets(const Args& a, std::vector<SetArg>& sets) {
    for (const std::string& v : a.values("--set")) {
        SetArg s{};
        std::string error;
        if (!parse_set(v, s, error)) {
            usage_error(a, error);
            return false;
        }
        sets.push_back(s);
    }
    return true;
}

void apply_sets(bench::Bench& b, const std::vector<SetArg>& sets) {
    for (const SetArg& s : sets) {
        if (s.value.integer)
            b.sim.set_u32(s.token, s.value.u);
        else
            b.sim.set(s.token, s.value.d);
    }
}

struct ClickArg {
    int x, y;
    bench::Button button;
};

bool parse_click(const std::string& arg, ClickArg& out) {
    std::string pos = arg, button = "left";
    if (auto colon = arg.find(':'); colon != std::string::npos) {
        pos = arg.substr(0, colon);
        button = arg.substr(colon + 1);
    }
    auto comma = pos.find(',');
    long long x, y;
    if (comma == std::string::npos || !parse_long(pos.substr(0, comma), x) ||
        !parse_long(pos.substr(comma + 1), y) || x < -100000 || x > 100000 || y < -100000 ||
        y > 100000)
        return false;
    out.x = static_cast<int>(x);
    out.y = static_cast<int>(y);
    if (button == "left")
        out.button = bench::Button::Left;
    else if (button == "right")
        out.button = bench::Button::Right;
    else
        return false;
    return true;
}

// The folder an output file goes into, made if missing.
bool make_folder_of(const std::string& file, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot make folder '" + folder.string() + "': " + ec.message();
    return !ec;
}

// ---- Loading ----------------------------------------------------------------------

std::unique_ptr<bench::Module> load(const std::string& path) {
    std::string error;
    auto m = bench::Module::load(path, error);
    if (!m) std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
    return m;
}

std::string module_option(const Args& a) {
    return a.value("--module", bench::default_module_path());
}

std::vector<std::string> gauge_names(const bench::Module& m) {
    std::vector<std::string> out;
    for (const bench::GaugeHeader* g : m.gauges()) out.push_back(g->name);
    return out;
}

// `list [MODULE]` and `show [MODULE] GAUGE`: the module is the first of two
// files, else --module, else the one next to gaugebench.
std::string module_of(const Args& a, std::size_t files_with_module) {
    return a.files.size() == files_with_module ? a.files.front() : module_option(a);
}

int count_elements(b7::ElementHeader** list) {
    int n = 0;
    for (; list && *list; ++list) n += 1 + count_elements((*list)->children);
    return n;
}

std::string hex(std::uint32_t v, int digits = 5) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%0*" PRIX32, digits, v);
    return b;
}

// One rectangle: box, cursor, help id, what it sends.
void print_rect(const bench::RectInfo& r, const char* indent) {
    std::string buttons;
    if (r.flags & b7::kMouseLeft) buttons += "left";
    if (r.flags & b7::kMouseRight) buttons += buttons.empty() ? "right" : "+right";
    if (r.flags & b7::kMouseLeftDrag) buttons += buttons.empty() ? "drag" : "+drag";
    if (r.flags & b7::kMouseRepeat) buttons += " repeat";
    std::printf("%srect %d,%d %dx%d  cursor %s  help %s  %s  ", indent, r.x, r.y, r.w, r.h,
                bench::cursor_name(r.cursor).c_str(),
                r.help_id ? hex(r.help_id, 4).c_str() : "none",
                buttons.empty() ? "no buttons" : buttons.c_str());
    if (r.function)
        std::printf("function");
    else
        std::printf("event %s", bench::describe_event(r.key_event).c_str());
    if (r.function) {
        std::printf(", sends ");
        if (r.events.empty() && r.panel_toggles.empty()) std::printf("nothing");
        for (std::size_t i = 0; i < r.events.size(); ++i) {
            std::printf("%s%s", i ? ", " : "", bench::describe_event(r.events[i]).c_str());
            // The window events with the panel idents they carry.
            std::string idents;
            for (const auto& [e, ident] : r.window_events)
                if (e == r.events[i]) idents += (idents.empty() ? "" : " ") + std::to_string(ident);
            if (!idents.empty()) std::printf(" (ident %s)", idents.c_str());
        }
        for (std::size_t i = 0; i < r.panel_toggles.size(); ++i)
            std::printf("%spanel-window toggle %" PRIu32, i || !r.events.empty() ? ", " : "",
                        r.panel_toggles[i]);
    }
    std::printf("\n");
}

// Its size, and the variables it reads by name.
void print_size(const bench::GaugeProbe& p) {
    std::printf("%s: default size %" PRIu32 ", own size %dx%d pixels\n", p.name.c_str(), p.size_mm,
                p.root.w, p.root.h);
    if (p.tokens.empty()) return;
    std::printf("  reads");
    for (std::size_t i = 0; i < p.tokens.size(); ++i)
        std::printf("%s %s", i ? "," : "", bench::describe_token(p.tokens[i]).c_str());
    std::printf("\n");
}

// ---- Commands --------------------------------------------------------------------

int cmd_list(const Args& a) {
    auto m = load(module_of(a, 1));
    if (!m) return 1;
    const bool rects = a.has("--rects");
    std::unique_ptr<bench::Bench> b;
    bench::BitmapStore bitmaps(m.get());
    if (rects) b = std::make_unique<bench::Bench>(*m);
    if (!rects) std::printf("%-3s %-24s %5s %8s %5s\n", "#", "gauge", "size", "elements", "rects");
    int i = 0;
    for (b7::GaugeHeader* g : m->gauges()) {
        int n = 0;
        for (const b7::MouseRect* r = g->rects; r && r->type != b7::kRectEndOfList; ++r) ++n;
        if (g->rects) ++n;  // the end of the list
        if (!rects) {
            std::printf("%-3d %-24s %5" PRIu32 " %8d %5d\n", ++i, g->name, g->size_mm,
                        count_elements(g->elements), n);
            continue;
        }
        const bench::GaugeProbe p = bench::probe_gauge(*b, bitmaps, g->name);
        std::printf("%d ", ++i);
        print_size(p);
        for (const bench::RectInfo& r : p.rects) print_rect(r, "  ");
    }
    return 0;
}

int cmd_show(const Args& a) {
    std::vector<SetArg> sets;
    std::vector<ClickArg> clicks;
    if (!read_sets(a, sets)) return 2;
    for (const std::string& v : a.values("--click")) {
        ClickArg c{};
        if (!parse_click(v, c)) return usage_error(a, "--click '" + v + "' wants X,Y[:left|right]");
        clicks.push_back(c);
    }
    auto m = load(module_of(a, 2));
    if (!m) return 1;
    const std::string gauge = a.files.back();
    if (!m->find(gauge))
        return failure("no gauge named '" + gauge + "'" +
                       bench::did_you_mean(gauge, gauge_names(*m)) +
                       " (gaugebench list shows them all)");
    bench::Bench b(*m);
    bench::BitmapStore bitmaps(m.get());
    const std::string param = a.value("--param");
    apply_sets(b, sets);
    bench::Placement* p = a.has("--param") ? b.place(gauge, param) : b.place(gauge);
    // Key events and panel-window toggles in the order they came; those of
    // the placement itself (install, window-connect) marked as such.
    auto print_log = [&](const char* prefix) {
        for (const bench::LogEntry& e : b.log()) {
            if (e.kind == bench::LogEntry::Event) {
                const bench::VocabularyName* n = bench::event_by_number(e.a);
                std::printf("%sevent 0x%05" PRIX32 " (%" PRIu32 ") value %" PRIu32 " %s%s%s\n",
                            prefix, e.a, e.a, e.b, e.c ? "[host]" : "[module]", n ? " " : "",
                            n ? n->name : "");
            } else if (e.kind == bench::LogEntry::PanelToggle) {
                std::printf("%spanel-window toggle %" PRIu32 "\n", prefix, e.a);
            }
        }
        b.clear_log();
    };
    print_log("install: ");
    // A click that nothing answers is the user's mistake: said, and exit 1.
    bool missed = false;
    for (const ClickArg& c : clicks)
        if (!b.click(p, c.x, c.y, c.button)) {
            std::fprintf(stderr, "gaugebench: --click %d,%d: nothing of %s answers there\n", c.x,
                         c.y, gauge.c_str());
            missed = true;
        }
    print_log("");
    b.frame(p);
    // What it shows, then its rectangles: the sandbox clicks that find what
    // they send come after the user's own.
    const std::vector<bench::ElementState> shown = p->shown();
    b.remove(p);
    const bench::GaugeProbe probe =
        bench::probe_gauge(b, bitmaps, gauge, a.has("--param") ? &param : nullptr);
    print_size(probe);
    for (const bench::RectInfo& r : probe.rects) print_rect(r, "  ");
    int i = 0;
    for (const bench::ElementState& s : shown) {
        std::printf("  %2d %-7s bitmap %5" PRId32 " flags 0x%08" PRIX32, ++i,
                    bench::kind_name(s.kind), s.bitmap, s.image_flags);
        switch (s.kind) {
            case b7::kNeedle:
            case b7::kIcon: std::printf("  value %g", s.value[0]); break;
            case b7::kSlider:
            case b7::kMovingImage: std::printf("  x %g  y %g", s.value[0], s.value[1]); break;
            case b7::kSprite:
                std::printf("  x %g  y %g  rotation %g", s.value[0], s.value[1], s.value[2]);
                break;
            case b7::kString: std::printf("  text \"%s\"", s.text.c_str()); break;
            default: break;
        }
        std::printf("\n");
    }
    return missed ? 1 : 0;
}

int cmd_events(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    std::vector<std::string> which = a.files;
    if (which.empty()) which = gauge_names(*m);
    for (const std::string& g : which)
        if (!m->find(g))
            return failure("no gauge named '" + g + "'" + bench::did_you_mean(g, gauge_names(*m)) +
                           " (gaugebench list shows them all)");
    bench::Bench b(*m);
    bench::BitmapStore bitmaps(m.get());
    for (const std::string& g : which) {
        const bench::GaugeProbe p = bench::probe_gauge(b, bitmaps, g);
        const std::vector<std::uint32_t> events = p.events();
        const std::vector<std::uint32_t> toggles = p.panel_toggles();
        std::printf("%s:%s\n", g.c_str(), events.empty() && toggles.empty() ? " none" : "");
        for (std::uint32_t t : toggles) std::printf("  panel-window toggle %" PRIu32 "\n", t);
        for (std::uint32_t e : events) {
            const bench::VocabularyName* n = bench::event_by_number(e);
            std::printf("  %s %-30s %s\n", hex(e).c_str(), n ? n->name : "-", n ? n->meaning : "");
        }
    }
    return 0;
}

bench::LintOptions lint_options(const Args& a) {
    return bench::LintOptions{.bitmaps_folder = a.value("--bitmaps")};
}

int cmd_check(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    const bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
    lp.diagnostics.print(stderr);
    const bool failed = lp.diagnostics.failed(a.has("--strict"));
    std::fprintf(stderr, "%s: %s%s\n", a.files[0].c_str(), lp.diagnostics.summary().c_str(),
                 failed && lp.diagnostics.errors() == 0 ? " (--strict: warnings count)" : "");
    return failed ? 1 : 0;
}

// --window: a window number, a title, or a panel ident (name or number
// after the window numbers).
bench::Panel::Window* choose_window(const Args& a, bench::Panel& panel, const std::string& which) {
    long long n;
    if (parse_long(which, n))
        if (bench::Panel::Window* w = panel.by_number(static_cast<int>(n))) return w;
    std::vector<std::string> known;
    for (bench::Panel::Window& w : panel.windows()) {
        if (!w.cfg.title.empty() && strcasecmp(w.cfg.title.c_str(), which.c_str()) == 0) return &w;
        if (!w.cfg.ident_text.empty() && strcasecmp(w.cfg.ident_text.c_str(), which.c_str()) == 0)
            return &w;
        if (!w.cfg.title.empty()) known.push_back(w.cfg.title);
        if (!w.cfg.ident_text.empty()) known.push_back(w.cfg.ident_text);
    }
    std::uint32_t ident;
    if (bench::panel_ident_by_name(which, ident))
        if (bench::Panel::Window* w = panel.by_ident(ident)) return w;
    std::string list;
    for (bench::Panel::Window& w : panel.windows())
        list += "\n  " + std::to_string(w.cfg.number) +
                (w.cfg.title.empty() ? "" : "  \"" + w.cfg.title + "\"") +
                (w.cfg.ident_text.empty() ? "" : "  " + w.cfg.ident_text);
    failure(a.files[0] + ": no window '" + which + "'" + bench::did_you_mean(which, known) +
            "; its windows (number, title, ident):" + list);
    return nullptr;
}

// Which placement of its gauge `g` is among the open ones, from 1 (as a
// scenario's GAUGE#N counts them).
int nth_placement(bench::Panel& panel, const bench::Panel::PlacedGauge* g) {
    int n = 0;
    for (auto& w : panel.windows())
        for (auto& x : w.gauges)
            if (x.placement && x.line.gauge == g->line.gauge) {
                ++n;
                if (&x == g) return n;
            }
    return n;
}

// render --screen: the open windows (and the --open ones) composed on the
// screen as `view` shows them.
int render_screen(const Args& a, bench::Panel& panel) {
    double scale = 1.0;
    if (a.has("--scale") && !bench::screen::read_scale(a.value("--scale").c_str(), scale))
        return usage_error(a, "--scale '" + a.value("--scale") + "' is not a number from 0.1 to 8");
    for (const std::string& which : a.values("--open")) {
        bench::Panel::Window* w = choose_window(a, panel, which);
        if (!w) return 1;
        panel.open(*w);
    }
    bool ok = true;
    const long frames = static_cast<long>(int_option(a, "--frames", 0, 100000, 1, ok));
    if (!ok) return 2;
    for (long i = 0; i < frames; ++i) panel.frame();
    const bench::Image img = bench::screen::render(panel, scale);
    const std::string out = a.value("--out", "screen.png");
    std::string error;
    if (!make_folder_of(out, error) || !bench::write_png(img, out, error)) return failure(error);
    int open = 0;
    for (auto& w : panel.windows()) open += w.open;
    std::printf("screen: %dx%d, %d open windows -> %s\n", img.w, img.h, open, out.c_str());
    if (a.has("--rects")) {
        // Where each mouse rectangle stands: on the screen, and in its
        // gauge's own pixels (as a scenario's click gives them).
        const int sw = bench::screen::pixels(bench::screen::kScreenUnitsW, scale);
        const int sh = bench::screen::pixels(bench::screen::kScreenUnitsH, scale);
        for (const auto& r :
             bench::screen::rects_on_screen(panel, bench::screen::layout(panel, sw, sh)))
            std::printf(
                "rect window %d gauge %s#%d rect %d screen %d %d %d %d gauge %d %d %d %d "
                "flags 0x%08" PRIX32 " cursor %" PRId32 " event 0x%05" PRIX32 "\n",
                r.window->cfg.number, r.gauge->line.gauge.c_str(), nth_placement(panel, r.gauge),
                r.index, r.box.x, r.box.y, r.box.w, r.box.h, r.in_gauge.x, r.in_gauge.y,
                r.in_gauge.w, r.in_gauge.h, r.rect->flags, r.rect->cursor, r.rect->key_event);
    }
    return 0;
}

int cmd_render(const Args& a) {
    bool ok = true;
    const long frames = static_cast<long>(int_option(a, "--frames", 0, 100000, 1, ok));
    const long repeat = static_cast<long>(int_option(a, "--repeat", 1, 1000, 1, ok));
    std::vector<SetArg> sets;
    if (!ok || !read_sets(a, sets)) return 2;
    if (a.has("--all") + a.has("--window") + a.has("--screen") > 1)
        return usage_error(a, "--all, --window and --screen exclude each other");
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
    lp.diagnostics.print(stderr);
    const bool failed = lp.diagnostics.failed(a.has("--strict"));
    if (lp.cfg.windows.empty()) return failure(a.files[0] + ": no window to render");
    bench::Panel panel(b, std::move(lp.cfg));
    if (a.has("--bitmaps")) panel.bitmaps.set_folder(a.value("--bitmaps"));
    panel.bitmaps.verbose = true;
    panel.renderer.options.night = a.has("--night");
    apply_sets(b, sets);

    if (a.has("--screen")) {
        int status = render_screen(a, panel);
        return status ? status : failed ? 1 : 0;
    }
    std::vector<bench::Panel::Window*> which;
    if (a.has("--all")) {
        for (bench::Panel::Window& w : panel.windows()) which.push_back(&w);
    } else if (a.has("--window")) {
        bench::Panel::Window* w = choose_window(a, panel, a.value("--window"));
        if (!w) return 1;
        which.push_back(w);
    } else {
        for (bench::Panel::Window& x : panel.windows())
            if (x.open && which.empty()) which.push_back(&x);
        if (which.empty()) which.push_back(&panel.windows().front());
    }
    // --all: --out is a folder (made if missing), each window windowNN.png in it.
    const std::string folder = a.has("--all") ? a.value("--out", ".") : "";
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return failure("cannot make folder '" + folder + "': " + ec.message());
    }
    for (bench::Panel::Window* w : which)
        if (!w->over_limits.empty()) return failure(w->over_limits + "; not rendered");
    for (bench::Panel::Window* w : which) panel.open(*w);
    for (long i = 0; i < frames; ++i) panel.frame();
    for (bench::Panel::Window* w : which) {
        // The render alone is timed: --repeat N gives the median of N.
        std::vector<double> ms;
        bench::Image img;
        for (long i = 0; i < repeat && !stop_requested; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            img = panel.render(*w);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        if (stop_requested) return failure("interrupted; nothing written");
        // --bitmaps files that are there but do not read (each said above).
        if (panel.bitmaps.errors)
            return failure(std::to_string(panel.bitmaps.errors) +
                           " bitmap(s) did not read; nothing written");
        std::sort(ms.begin(), ms.end());
        char name[32];
        std::snprintf(name, sizeof name, "window%02d.png", w->cfg.number);
        const std::string out = !folder.empty() ? folder + "/" + name
                                : a.value("--out").empty()
                                    ? "window" + std::to_string(w->cfg.number) + ".png"
                                    : a.value("--out");
        std::string error;
        if (!make_folder_of(out, error) || !bench::write_png(img, out, error))
            return failure(error);
        std::printf(
            "window %d \"%s\": %dx%d, %zu gauges, rendered in %.1f ms (median of %ld) -> %s\n",
            w->cfg.number, w->cfg.title.c_str(), img.w, img.h, w->gauges.size(), ms[ms.size() / 2],
            repeat, out.c_str());
    }
    if (failed) {
        std::fprintf(stderr, "gaugebench: %s: %s; rendered what loads\n", a.files[0].c_str(),
                     lp.diagnostics.summary().c_str());
        return 1;
    }
    return 0;
}

int cmd_run(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    bool ok = true;
    bench::ScenarioOptions o;
    o.out_dir = a.value("--out");
    o.strict = a.has("--strict");
    o.timeout_seconds = static_cast<double>(
        int_option(a, "--timeout", 0, 7 * 86400, bench::limits::kDefaultTimeout, ok));
    o.stop = &stop_requested;
    if (!ok) return 2;
    bench::ScenarioResult r = bench::run_scenario_file(b, a.files[0], o, std::cerr);
    for (const std::string& f : r.written) std::printf("wrote %s\n", f.c_str());
    if (r.refused) {
        std::fprintf(stderr, "%s: not run: %zu error(s)\n", a.files[0].c_str(), r.failures.size());
        return 1;
    }
    if (!r.ok()) {
        std::fprintf(stderr, "%s: %zu expectation(s) failed\n", a.files[0].c_str(),
                     r.failures.size());
        return 1;
    }
    std::printf("%s: passed\n", a.files[0].c_str());
    return 0;
}

// view: the panel checked as `check` does, then the live window
// (bench/view), which reads the same options but --strict.
int cmd_view(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bool failed;
    {
        bench::Bench b(*m);
        const bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
        lp.diagnostics.print(stderr);
        failed = lp.diagnostics.failed(a.has("--strict"));
        if (failed && a.has("--strict"))
            return failure(a.files[0] + ": " + lp.diagnostics.summary() + "; not shown");
    }
    std::vector<std::string> args = {"gaugebench", "view", a.files[0]};
    for (const auto& [name, value] : a.options)
        if (name != "--strict") args.push_back(value.empty() ? name : name + "=" + value);
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int status = bench::view::view_command(static_cast<int>(args.size()), argv.data());
    return status ? status : failed ? 1 : 0;
}

int cmd_dump(const Args& a) {
    auto m = load(module_of(a, 1));
    if (!m) return 1;
    bench::dump_records(*m, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int cmd_doc(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    const std::string text = bench::panel_doc(b);
    if (!a.has("--out")) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // Whole or not at all: a file beside it, then renamed over.
    const std::string out = a.value("--out");
    std::string error;
    if (!make_folder_of(out, error) ||
        !bench::write_output_file(out, text.data(), text.size(), error))
        return failure(error);
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

// clang-format off
const Option kModule  {"--module",  "MODULE", "the gauge module (default: the one next to gaugebench)"};
const Option kSet     {"--set",     "TOKEN=VALUE", "sets a simulation variable first (TOKEN a name or number; VALUE a number, 0x... or ...u a 32-bit integer); repeatable"};
const Option kStrict  {"--strict",  nullptr, "warnings about the panel or scenario count as errors"};
const Option kBitmaps {"--bitmaps", "DIR", "reads DIR/<id>.bmp before the module's own bitmaps"};

const std::vector<Command> kCommands = {
    {"list", "[MODULE] [--rects]", "the module's gauges: name, default size, elements, rectangles",
     {kModule, {"--rects", nullptr, "each gauge's size and mouse rectangles, with the events they send"}},
     0, 1, cmd_list},
    {"dump", "[MODULE]", "every record of every gauge as text (the snapshot in tests/golden/records.txt)",
     {kModule}, 0, 1, cmd_dump},
    {"show", "[MODULE] GAUGE [--param TEXT] [--set TOKEN=VALUE]... [--click X,Y[:left|right]]...",
     "places one gauge, clicks it, runs a frame, prints its size, rectangles and what each element shows",
     {kModule, {"--param", "TEXT", "the gauge's parameter string"}, kSet,
      {"--click", "X,Y[:left|right]", "clicks gauge pixel X,Y first and prints the key events sent; repeatable"}},
     1, 2, cmd_show},
    {"events", "[GAUGE]... [--module MODULE]", "the key events each gauge sends, by number and name",
     {kModule}, 0, 1000, cmd_events},
    {"check", "PANEL.CFG [--module MODULE] [--strict]",
     "checks a panel.cfg: every message FILE:LINE: error|warning: ...; exit 1 on an error",
     {kModule, kStrict, kBitmaps}, 1, 1, cmd_check},
    {"render", "PANEL.CFG [--window W | --all] [--out FILE] [--frames N] [--night] [--set TOKEN=VALUE]...",
     "draws a window of a panel.cfg as PNG (the panel checked as `check` does)",
     {kModule, {"--window", "W", "the window: its number, its title or its ident (default: the first open one)"},
      {"--all", nullptr, "every window, as windowNN.png in the folder --out names (made if missing)"},
      {"--out", "FILE", "the PNG to write (default windowN.png); with --all a folder"},
      {"--frames", "N", "frames run before drawing (default 1)"},
      {"--night", nullptr, "night lighting"}, kSet, kBitmaps,
      {"--repeat", "N", "draws N times and prints the median time"}, kStrict,
      {"--screen", nullptr, "the open windows composed on the screen, as view shows them (default screen.png)"},
      {"--open", "W", "with --screen: opens window W first; repeatable"},
      {"--scale", "S", "with --screen: S pixels per screen unit (0.1 to 8, default 1)"},
      {"--rects", nullptr, "with --screen: prints where each mouse rectangle stands on the screen"}},
     1, 1, cmd_render},
    {"view", "PANEL.CFG [--module MODULE] [--log FILE] [--scale S] [--night] [--run-for SECONDS] [--in-air] [--strict]",
     "the panel in a live window, checked as `check` does first (keys: H in the window)",
     {kModule, {"--log", "FILE", "streams the event log to FILE"},
      {"--scale", "S", "S pixels per screen unit (0.1 to 8, default 1)"}, {"--night", nullptr, "night lighting"},
      {"--run-for", "SECONDS", "closes the window after SECONDS"},
      {"--in-air", nullptr, "starts in a climbing turn at 5000 ft, 170 kt"}, kStrict},
     1, 1, cmd_view},
    {"run", "SCENARIO [--out DIR] [--module MODULE] [--strict] [--timeout SECONDS]",
     "checks a scenario whole, then runs it; exit 1 on an error or a failed expectation",
     {kModule, {"--out", "DIR", "folder for renders and SCENARIO-STEM.events.log (made if missing; default .)"},
      kStrict, {"--timeout", "SECONDS", "stops the run after SECONDS of wall-clock time (default 600; 0: none)"}},
     1, 1, cmd_run},
    {"doc", "[--module MODULE] [--out FILE]", "writes docs/panel.md, the designers' guide, from the module's records",
     {kModule, {"--out", "FILE", "the file to write (default: stdout)"}}, 0, 0, cmd_doc},
};
// clang-format on

void print_command_help(const Command& c) {
    std::printf("usage: gaugebench %s %s\n\n%s\n\noptions:\n", c.name, c.synopsis, c.summary);
    for (const Option& o : c.options) {
        const std::string left = std::string(o.name) + (o.value ? std::string("=") + o.value : "");
        std::printf("  %-22s %s\n", left.c_str(), o.help);
    }
    std::printf("  %-22s %s\n", "-h, --help", "this text");
}

void print_help() {
    std::printf(
        "usage: gaugebench COMMAND [ARGS]...\n"
        "Loads the Brenn7_Instr gauge module as the simulator does: lists, shows, checks\n"
        "and draws its gauges and panels, and runs scenarios.\n\ncommands:\n");
    for (const Command& c : kCommands) std::printf("  %-8s %s\n", c.name, c.summary);
    std::printf(
        "\n'gaugebench COMMAND --help' shows a command's options. --opt=value and --opt value\n"
        "are the same; '--' ends the options. Exit status: 0 done, 1 failed, 2 usage.\n");
}

std::vector<std::string> command_names() {
    std::vector<std::string> out;
    for (const Command& c : kCommands) out.push_back(c.name);
    return out;
}

// Splits argv after the command into files and options, as the command's
// row allows. Returns 0 when it is to run, else the exit status.
int parse(int argc, char** argv, Args& a, bool& help) {
    const Command& c = *a.command;
    bool options_end = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            a.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            help = true;
            return 0;
        }
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const Option* o = nullptr;
        std::vector<std::string> names;
        for (const Option& x : c.options) {
            if (name == x.name) o = &x;
            names.push_back(x.name);
        }
        if (!o)
            return usage_error(a,
                               "unknown option '" + name + "'" + bench::did_you_mean(name, names));
        if (!o->value) {
            if (eq != std::string::npos)
                return usage_error(a, "option '" + name + "' takes no value");
            a.options.emplace(name, "");
        } else if (eq != std::string::npos) {
            if (eq + 1 == arg.size())
                return usage_error(a, "option '" + name + "' needs a value (" + o->value + ")");
            a.options.emplace(name, arg.substr(eq + 1));
        } else if (i + 1 < argc) {
            a.options.emplace(name, argv[++i]);
        } else {
            return usage_error(a, "option '" + name + "' needs a value (" + o->value + ")");
        }
    }
    if (a.files.size() < c.min_files || a.files.size() > c.max_files)
        return usage_error(a, a.files.size() < c.min_files
                                  ? "missing arguments (usage: gaugebench " + std::string(c.name) +
                                        " " + c.synopsis + ")"
                                  : "too many arguments: '" + a.files.back() + "'");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (argc < 2) {
        std::fprintf(stderr, "gaugebench: no command\nTry 'gaugebench --help'.\n");
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        if (cmd == "help" && argc > 2) {
            for (const Command& c : kCommands)
                if (argv[2] == std::string(c.name)) return print_command_help(c), 0;
        }
        print_help();
        return 0;
    }
    if (cmd == "--version") {
        std::printf("gaugebench %s (the Brenn7_Instr bench)\n", kVersion);
        return 0;
    }
    for (const Command& c : kCommands)
        if (cmd == c.name) a.command = &c;
    if (!a.command) {
        if (cmd.size() > 1 && cmd[0] == '-') return usage_error(a, "unknown option '" + cmd + "'");
        return usage_error(
            a, "unknown command '" + cmd + "'" + bench::did_you_mean(cmd, command_names()));
    }
    bool help = false;
    if (int status = parse(argc, argv, a, help)) return status;
    if (help) {
        print_command_help(*a.command);
        return 0;
    }
    bench::report_file_size_limit_as_error();
    // render and run stop at Ctrl+C by themselves; the viewer's window
    // library turns it into a quit of its own.
    if (cmd == "render" || cmd == "run") std::signal(SIGINT, on_interrupt);
    // The budgets of docs/bench.md keep every panel within memory; should an
    // allocation still fail, it is a message and exit 1, never an abort.
    try {
        return a.command->run(a);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "gaugebench: %s: out of memory; stopped\n", cmd.c_str());
        return 1;
    }
}
