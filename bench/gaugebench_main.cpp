// gaugebench: load a gauge module as the simulator does and look at it.
//
//   gaugebench list MODULE
//   gaugebench show MODULE GAUGE [--param TEXT] [--set TOKEN=VALUE]...
//                              [--click X,Y[:left|right]]...
//   gaugebench render PANEL.CFG [--window N] [--out FILE] [--module MODULE]
//                               [--frames N] [--night] [--set TOKEN=VALUE]...
//                               [--bitmaps DIR] [--repeat N]
//   gaugebench run SCENARIO [--out DIR] [--module MODULE]
//
// VALUE is a number (a double); written as 0x... or with a trailing 'u' it
// is stored as the 32-bit integer that radio and selector tokens carry.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "bench/dump.h"
#include "bench/files.h"
#include "bench/host.h"
#include "bench/limits.h"
#include "bench/panel.h"
#include "bench/scenario.h"
#include "bench/view/view_command.h"

namespace {

// Returns 2 so that callers can write `return usage()`. In the commands here 2 stands for a bad
// command line and 1 for work that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: gaugebench list MODULE\n"
                 "       gaugebench show MODULE GAUGE [--param TEXT] [--set TOKEN=VALUE]...\n"
                 "                                  [--click X,Y[:left|right]]...\n"
                 "       gaugebench render PANEL.CFG [--window N] [--out FILE] [--module MODULE]\n"
                 "                                   [--frames N] [--night] [--set TOKEN=VALUE]...\n"
                 "                                   [--bitmaps DIR] [--repeat N]\n"
                 "       gaugebench run SCENARIO [--out DIR] [--module MODULE] [--timeout SECONDS]\n"
                 "       gaugebench render PANEL.CFG --screen [--open N]... [--scale S] [options of render]\n"
                 "       gaugebench view PANEL.CFG [--module MODULE] [--log FILE] [--scale S] [--night]\n");
    return 2;
}

// Set by Ctrl+C: a scenario run stops at its next step and still writes
// its event log; a render stops before writing.
volatile std::sig_atomic_t stop_requested = 0;
// Sets a flag and does nothing else, since little more is allowed inside a signal handler. render
// polls the flag between its renders, and run hands its address to the scenario's limits.
extern "C" void on_interrupt(int) { stop_requested = 1; }

// Counts a null-terminated array of element pointers together with the children below each, depth
// first. A null list counts 0; two elements, one of them with three children, count 5.
int count_elements(b7::ElementHeader** list) {
    int n = 0;
    for (; list && *list; ++list) n += 1 + count_elements((*list)->children);
    return n;
}

// The end marker is counted too: three rectangles and their marker give 4, a list of the marker
// alone gives 1, and a null list gives 0. The walk relies on the marker being there, as nothing
// else ends it.
int count_rects(const b7::MouseRect* r) {
    int n = 0;
    for (; r && r->type != b7::kRectEndOfList; ++r) ++n;
    return n + (r ? 1 : 0);
}

// The whole text must be a number in the given base. Range is left to the callers, and `out` may
// have been written even when the result is false, so it is to be used only after true.
bool parse_long(const char* s, long long& out, int base = 10) {
    if (!*s) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s, &end, base);
    return errno == 0 && *end == '\0';
}

// `integer` tells which of the two values counts: u when it is true, d when it is false.
struct SetArg {
    std::uint32_t token;
    bool integer;
    double d;
    std::uint32_t u;
};

// Splits at the first '='. The token is decimal, from 1 to 4294967295. "300=0x1F" and "300=31u"
// both store the integer 31, while "300=31" stores the double 31.0.
bool parse_set(const std::string& arg, SetArg& out) {
    auto eq = arg.find('=');
    if (eq == std::string::npos) return false;
    long long token;
    if (!parse_long(arg.substr(0, eq).c_str(), token) || token <= 0 || token > 0xFFFFFFFFLL)
        return false;
    out.token = static_cast<std::uint32_t>(token);
    std::string v = arg.substr(eq + 1);
    long long u;
    // Hexadecimal has to be caught before strtod below, which would read "0x1F" as a double and
    // lose the choice of an integer.
    if (v.size() > 2 && (v.compare(0, 2, "0x") == 0 || v.compare(0, 2, "0X") == 0)) {
        if (!parse_long(v.c_str() + 2, u, 16) || u < 0 || u > 0xFFFFFFFFLL) return false;
        out.integer = true;
        out.u = static_cast<std::uint32_t>(u);
        return true;
    }
    // A lone "u" leaves an empty text once the suffix is off, and parse_long refuses that.
    if (!v.empty() && v.back() == 'u') {
        if (!parse_long(v.substr(0, v.size() - 1).c_str(), u) || u < 0 || u > 0xFFFFFFFFLL)
            return false;
        out.integer = true;
        out.u = static_cast<std::uint32_t>(u);
        return true;
    }
    char* end = nullptr;
    out.d = std::strtod(v.c_str(), &end);
    out.integer = false;
    // The empty test is needed: for an empty text strtod stops at once on the terminator, which
    // would look like a complete number.
    return !v.empty() && *end == '\0';
}

// Values are stored in the order of the command line. The integer form goes through set_u32 so
// that the token gets the 32-bit integer and not a double.
void apply_sets(bench::Bench& b, const std::vector<SetArg>& sets) {
    for (const SetArg& s : sets) {
        if (s.integer) b.sim.set_u32(s.token, s.u);
        else b.sim.set(s.token, s.d);
    }
}

struct ClickArg {
    int x, y;
    bench::Button button;
};

// "120,45:right" is cut at the colon into a position and a button; without a colon the button is
// left. False may leave `out` partly filled.
bool parse_click(const std::string& arg, ClickArg& out) {
    std::string pos = arg, button = "left";
    if (auto colon = arg.find(':'); colon != std::string::npos) {
        pos = arg.substr(0, colon);
        button = arg.substr(colon + 1);
    }
    auto comma = pos.find(',');
    long long x, y;
    // The comma is tested first because the substr calls depend on it, and x and y are compared
    // only after each has been parsed. The limits also keep the casts to int exact.
    if (comma == std::string::npos || !parse_long(pos.substr(0, comma).c_str(), x) ||
        !parse_long(pos.substr(comma + 1).c_str(), y) || x < -100000 || x > 100000 ||
        y < -100000 || y > 100000)
        return false;
    out.x = static_cast<int>(x);
    out.y = static_cast<int>(y);
    if (button == "left") out.button = bench::Button::Left;
    else if (button == "right") out.button = bench::Button::Right;
    else return false;
    return true;
}

// Prints the reason itself, so callers only test for null and return 1.
std::unique_ptr<bench::Module> load(const char* path) {
    std::string error;
    auto m = bench::Module::load(path, error);
    if (!m) std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
    return m;
}

// Gauges are numbered from 1. The element column includes nested children, and the rects column
// includes the list's end marker.
int list(const char* path) {
    auto m = load(path);
    if (!m) return 1;
    std::printf("%-3s %-24s %5s %8s %5s\n", "#", "gauge", "size", "elements", "rects");
    int i = 0;
    for (b7::GaugeHeader* g : m->gauges())
        std::printf("%-3d %-24s %5" PRIu32 " %8d %5d\n", ++i, g->name, g->size_mm,
                    count_elements(g->elements), count_rects(g->rects));
    return 0;
}

// Reads all options before the module is loaded, so a typing error ends the command first. Then
// the order matters: store the variables, place the gauge, click, run one frame, print what it
// shows.
int show(int argc, char** argv) {
    if (argc < 4) return usage();
    std::vector<SetArg> sets;
    std::vector<ClickArg> clicks;
    const char* param = nullptr;
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        // Tested before the branches below step to the next word with ++i, which would otherwise
        // run past the last argument.
        if ((a == "--set" || a == "--click" || a == "--param") && i + 1 >= argc) {
            std::fprintf(stderr, "gaugebench: %s needs a value\n", a.c_str());
            return 2;
        }
        if (a == "--set") {
            // Starts from zeros, as parse_set fills only the member that its form of value uses.
            SetArg s{};
            if (!parse_set(argv[++i], s)) {
                std::fprintf(stderr, "gaugebench: bad --set '%s' (want TOKEN=VALUE)\n", argv[i]);
                return 2;
            }
            sets.push_back(s);
        } else if (a == "--click") {
            ClickArg c{};
            if (!parse_click(argv[++i], c)) {
                std::fprintf(stderr, "gaugebench: bad --click '%s' (want X,Y[:left|right])\n",
                             argv[i]);
                return 2;
            }
            clicks.push_back(c);
        } else if (a == "--param") {
            param = argv[++i];
        } else {
            std::fprintf(stderr, "gaugebench: unknown option '%s'\n", a.c_str());
            return 2;
        }
    }
    auto m = load(argv[2]);
    if (!m) return 1;
    // The module is declared before the bench made from it, so on return the bench is destroyed
    // first.
    bench::Bench b(*m);
    // Set before the gauge is placed, so the values are already stored when its install events
    // run.
    apply_sets(b, sets);
    bench::Placement* p =
        param ? b.place(argv[3], std::string(param)) : b.place(argv[3]);
    if (!p) {
        std::fprintf(stderr, "gaugebench: %s has no gauge named '%s' (see: gaugebench list)\n",
                     argv[2], argv[3]);
        return 1;
    }
    // Key events and panel-window toggles in the order they came; those of
    // the placement itself (install, window-connect) marked as such.
    auto print_log = [&](const char* prefix) {
        // The log is cleared after printing, so each call shows only what was added since the one
        // before: first the placement's entries, then those of the clicks.
        for (const bench::LogEntry& e : b.log()) {
            if (e.kind == bench::LogEntry::Event)
                std::printf("%sevent 0x%05" PRIX32 " (%" PRIu32 ") value %" PRIu32 " %s\n", prefix,
                            e.a, e.a, e.b, e.c ? "[host]" : "[module]");
            else if (e.kind == bench::LogEntry::PanelToggle)
                std::printf("%spanel-window toggle %" PRIu32 "\n", prefix, e.a);
        }
        b.clear_log();
    };
    print_log("install: ");
    // A click that nothing answers is reported but is no failure; the remaining clicks still go
    // ahead and the command still returns 0.
    for (const ClickArg& c : clicks) {
        if (!b.click(p, c.x, c.y, c.button))
            std::printf("click %d,%d: nothing answers there\n", c.x, c.y);
    }
    print_log("");
    // The frame runs after the clicks, so the list below shows the elements as drawn with their
    // effect.
    b.frame(p);
    std::printf("%s\n", argv[3]);
    int i = 0;
    for (const bench::ElementState& s : p->shown()) {
        std::printf("  %2d %-7s bitmap %5" PRId32 " flags 0x%08" PRIX32, ++i,
                    bench::kind_name(s.kind), s.bitmap, s.image_flags);
        // The kind decides how many of the values are printed: one for a needle or icon, two for a
        // slider or moving image, three for a sprite. Kinds not named here get only the common
        // part of the line.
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
    return 0;
}

// Options of render and run: --name VALUE pairs and bare flags.
struct Options {
    // run uses the module, the output and the timeout; the other members serve render.
    std::string module = bench::default_module_path();
    std::string out, bitmaps;
    // -1 means that no window was asked for, as --window accepts only 0 to 9999.
    int window = -1;
    long frames = 1, repeat = 1;
    double timeout = bench::limits::kDefaultTimeout;
    bool night = false;
    std::vector<SetArg> sets;
    // render --screen: every open window on the screen, as view shows them.
    bool screen = false;
    double scale = 1.0;
    std::vector<int> open;
};

// Reads the words from index `from` on. An option given twice keeps its last value, except --set
// and --open, which collect all of theirs. The message is printed here, so callers just return 2.
bool read_options(int argc, char** argv, int from, Options& o) {
    for (int i = from; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--night") {
            o.night = true;
            continue;
        }
        if (a == "--screen") {
            o.screen = true;
            continue;
        }
        // The bare flags were handled above and may stand last; whatever gets this far needs a
        // word after it.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "gaugebench: %s needs a value\n", a.c_str());
            return false;
        }
        const char* v = argv[++i];
        long long n;
        // Each numeric test carries its range, so a bad number fails its own branch and falls
        // through to the last one: "--repeat 0" parses, fails n >= 1 and ends as a bad option.
        if (a == "--module") o.module = v;
        else if (a == "--out") o.out = v;
        else if (a == "--bitmaps") o.bitmaps = v;
        else if (a == "--window" && parse_long(v, n) && n >= 0 && n < 10000) o.window = static_cast<int>(n);
        else if (a == "--frames" && parse_long(v, n) && n >= 0 && n <= 100000) o.frames = static_cast<long>(n);
        else if (a == "--repeat" && parse_long(v, n) && n >= 1 && n <= 1000) o.repeat = static_cast<long>(n);
        else if (a == "--timeout" && parse_long(v, n) && n >= 0 && n <= 7 * 86400)
            o.timeout = static_cast<double>(n);
        else if (a == "--open" && parse_long(v, n) && n >= 0 && n < 10000) o.open.push_back(static_cast<int>(n));
        else if (a == "--scale" && bench::view::screen_scale(v, o.scale)) continue;
        else if (a == "--set") {
            SetArg s{};
            if (!parse_set(v, s)) {
                std::fprintf(stderr, "gaugebench: bad --set '%s' (want TOKEN=VALUE)\n", v);
                return false;
            }
            o.sets.push_back(s);
        } else {
            std::fprintf(stderr, "gaugebench: bad option '%s %s'\n", a.c_str(), v);
            return false;
        }
    }
    return true;
}

// render --screen: the open windows (and --open N ones) composed on the
// screen as `view` shows them.
int render_screen(bench::Panel& panel, const Options& o, const char* cfg_path) {
    // Windows are opened before the frames run, so they are open during those frames. An unknown
    // number ends the command before anything is written.
    for (int n : o.open) {
        bench::Panel::Window* w = panel.by_number(n);
        if (!w) {
            std::fprintf(stderr, "gaugebench: %s has no [Window%02d]\n", cfg_path, n);
            return 1;
        }
        panel.open(*w);
    }
    for (long i = 0; i < o.frames; ++i) panel.frame();
    const bench::Image img = bench::view::render_screen(panel, o.scale);
    const std::string out = o.out.empty() ? "screen.png" : o.out;
    std::string error;
    if (!bench::write_png(img, out, error)) {
        std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
        return 1;
    }
    // Adds up the open flags as 0 or 1, so the count covers windows that were open already as well
    // as those from --open.
    int open = 0;
    for (auto& w : panel.windows()) open += w.open;
    std::printf("screen: %dx%d, %d open windows -> %s\n", img.w, img.h, open, out.c_str());
    return 0;
}

// Goes through three gates before drawing: the options, the panel file, then the panel built from
// it. After that it sets up the panel, picks a window, runs the frames, times the renders and
// writes one PNG.
int render(int argc, char** argv) {
    if (argc < 3) return usage();
    Options o;
    if (!read_options(argc, argv, 3, o)) return 2;
    auto m = load(o.module.c_str());
    if (!m) return 1;
    bench::Bench b(*m);
    // Gives the reader of the panel file the module's name and a test for whether the module has a
    // gauge of a given name.
    bench::PanelCfgChecks checks{m->name(),
                                 [&](const std::string& g) { return m->find(g) != nullptr; }};
    bench::PanelCfg cfg = bench::read_panel_cfg(argv[2], checks);
    // Messages are printed in any case, but only a nonzero error count stops the command, so a
    // file with mere remarks is still rendered.
    for (const std::string& msg : cfg.messages) std::fprintf(stderr, "%s\n", msg.c_str());
    if (cfg.errors) {
        std::fprintf(stderr, "gaugebench: %s has errors; nothing rendered\n", argv[2]);
        return 1;
    }
    if (cfg.windows.empty()) {
        std::fprintf(stderr, "gaugebench: %s has no windows\n", argv[2]);
        return 1;
    }
    // The configuration is moved into the panel, so from here on windows are taken from `panel`
    // and not from `cfg`.
    bench::Panel panel(b, std::move(cfg));
    for (const std::string& msg : panel.messages) std::fprintf(stderr, "%s\n", msg.c_str());
    // Stricter than for the file above: any message from building the panel ends the command.
    if (!panel.messages.empty()) {
        std::fprintf(stderr, "gaugebench: %s cannot be drawn; nothing rendered\n", argv[2]);
        return 1;
    }
    // The bitmap folder, the night option and the variables are all set before the first frame and
    // render, so both work with them.
    if (!o.bitmaps.empty()) panel.bitmaps.set_folder(o.bitmaps);
    panel.bitmaps.verbose = true;
    panel.renderer.options.night = o.night;
    apply_sets(b, o.sets);
    if (o.screen) return render_screen(panel, o, argv[2]);
    // The window is the one asked for by number, else the first open one, else the first of the
    // list. That last choice needs a window to exist, and an empty configuration was refused
    // above.
    bench::Panel::Window* w = o.window >= 0 ? panel.by_number(o.window) : nullptr;
    if (o.window >= 0 && !w) {
        std::fprintf(stderr, "gaugebench: %s has no [Window%02d]\n", argv[2], o.window);
        return 1;
    }
    if (!w)
        for (auto& x : panel.windows())
            if (x.open && !w) w = &x;
    if (!w) w = &panel.windows().front();
    // A window named by number or taken as the last choice may be closed, so it is opened before
    // the frames run.
    panel.open(*w);
    for (long i = 0; i < o.frames; ++i) panel.frame();
    // The render alone is timed: --repeat N gives the median of N.
    std::vector<double> ms;
    bench::Image img;
    // Each pass draws the window anew and the last image is the one written. Ctrl+C is noticed
    // between passes, not within one.
    for (long i = 0; i < o.repeat && !stop_requested; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        img = panel.render(*w);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Has to come before the median is taken: an interrupt ahead of the first pass leaves `ms`
    // empty, and otherwise it holds at least one time because --repeat starts at 1.
    if (stop_requested) {
        std::fprintf(stderr, "gaugebench: interrupted; nothing written\n");
        return 1;
    }
    // Sorted for the median, read below at index size / 2: of five times the third smallest, of
    // four the upper of the middle two.
    std::sort(ms.begin(), ms.end());
    if (panel.bitmaps.errors) {
        std::fprintf(stderr, "gaugebench: %d bitmap(s) did not read (above); nothing written\n",
                     panel.bitmaps.errors);
        return 1;
    }
    // Without --out the name comes from the window's number, so window 3 goes to window3.png in
    // the current folder.
    std::string out = o.out.empty() ? "window" + std::to_string(w->cfg.number) + ".png" : o.out;
    std::string error;
    if (!bench::write_png(img, out, error)) {
        std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
        return 1;
    }
    std::printf("window %d \"%s\": %dx%d, %zu gauges, rendered in %.1f ms (median of %ld) -> %s\n",
                w->cfg.number, w->cfg.title.c_str(), img.w, img.h, w->gauges.size(), ms[ms.size() / 2],
                o.repeat, out.c_str());
    return 0;
}

// Returns 1 when the scenario has failed, so a script can go by the exit code.
int run(int argc, char** argv) {
    if (argc < 3) return usage();
    Options o;
    if (!read_options(argc, argv, 3, o)) return 2;
    auto m = load(o.module.c_str());
    if (!m) return 1;
    bench::Bench b(*m);
    bench::RunLimits limits;
    limits.timeout_seconds = o.timeout;
    // The limits hold the flag's address and not its value, so a Ctrl+C during the run can still
    // be seen there.
    limits.stop = &stop_requested;
    bench::ScenarioResult r = bench::run_scenario_file(b, argv[2], o.out, std::cout, limits);
    // Listed before the result is tested, so the files written by a failed run are named too.
    for (const std::string& f : r.written) std::printf("wrote %s\n", f.c_str());
    if (!r.ok()) {
        std::printf("%s: %zu expectation(s) failed\n", argv[2], r.failures.size());
        return 1;
    }
    std::printf("%s: passed\n", argv[2]);
    return 0;
}

}  // namespace

// Chooses the command by the first word and returns its result as the exit code. list has its word
// count checked here, while show, render and run check their own.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // Called before the command is chosen, so it is in place for whichever one runs.
    bench::report_file_size_limit_as_error();
    // render and run stop at Ctrl+C by themselves; the viewer's window
    // library turns it into a quit of its own.
    if (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "run") == 0)
        std::signal(SIGINT, on_interrupt);
    std::string cmd = argv[1];
    if (cmd == "list") {
        if (argc != 3) return usage();
        return list(argv[2]);
    }
    if (cmd == "dump") return bench::dump_command(argc, argv);
    if (cmd == "show") return show(argc, argv);
    if (cmd == "render") return render(argc, argv);
    if (cmd == "run") return run(argc, argv);
    if (cmd == "view") return bench::view::view_command(argc, argv);
    // The unknown word is named first, then the usage follows and supplies the exit code 2.
    std::fprintf(stderr, "gaugebench: unknown command '%s'\n", cmd.c_str());
    return usage();
}
