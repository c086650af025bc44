// gaugebench: load a gauge module as the simulator does and look at it.
// `gaugebench --help` lists the commands, `gaugebench COMMAND --help` the
// options of one. The commands and their options are the table kCommands
// below: a new command is one row and one function.
//
// Conventions (bench/base/command_line.h reads them for every command):
// --opt=value or --opt value; options before or after the files; `--` ends
// the options. Messages about the user's input go to stderr (FILE:LINE:
// where there is one). Exit 0: done; 1: failed (a lint error, a failed
// expectation, a file that does not read); 2: usage.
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
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "b7_version.h"
#include "bench/base/command_line.h"
#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/base/text.h"
#include "bench/cli/panel_doc.h"
#include "bench/cli/scenario.h"
#include "bench/cli/start.h"
#include "bench/host/dump.h"
#include "bench/host/host.h"
#include "bench/host/names.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/probe.h"
#include "bench/panel/screen.h"
#include "bench/render/text.h"
#include "bench/sim/sim_model.h"
#include "bench/sim/tokens.h"
#include "bench/view/view_command.h"

namespace {

// Set by Ctrl+C: a scenario run stops at its next step and still writes
// its event log; a render stops before it writes.
volatile std::sig_atomic_t stop_requested = 0;
// Stores to a sig_atomic_t and does nothing else, since a signal handler may do little more than
// that. The loops in render_windows and render_window test the flag between steps, and cmd_run
// hands its address to the scenario run.
extern "C" void on_interrupt(int) { stop_requested = 1; }

using bench::command_line::Args;
using bench::command_line::Command;
using bench::command_line::Option;
using bench::command_line::usage_error;

// A failure about an input: the message (already FILE:LINE: where it has
// one), exit 1.
int failure(const std::string& message) {
    // The message goes in as an argument and not as the format, so a percent sign in a file name
    // is printed as it stands.
    std::fprintf(stderr, "gaugebench: %s\n", message.c_str());
    return 1;
}

// ---- Values of options ------------------------------------------------------------

bool parse_long(const std::string& s, long long& out, int base = 10) {
    // strtoll reads an empty string as 0 and leaves `end` on the terminator, so without this test
    // the empty string would pass as a number.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success; an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, base);
    // The whole string must be used up: "12x" leaves `end` on the x and fails, and a number beyond
    // 64 bits fails through errno. `out` has been written by then, so callers must look at the
    // result before they use it. Leading blanks and a sign pass, as strtoll takes them.
    return errno == 0 && *end == '\0';
}

// One parsed --set, kept until there is a Bench to apply it to.
struct SetArg {
    std::uint32_t token;
    bench::TokenValue value;
};

// TOKEN=VALUE: TOKEN a name or a number; VALUE as bench::read_value reads it.
bool parse_set(const std::string& arg, SetArg& out, std::string& error) {
    // The first '=' splits the two, so a further one belongs to VALUE.
    auto eq = arg.find('=');
    if (eq == std::string::npos) {
        error = "--set '" + arg + "' wants TOKEN=VALUE";
        return false;
    }
    // The order matters: VALUE is read only when TOKEN was read and is not 0. A 0 that read_token
    // accepts comes with no message of its own, which is why one is filled in below when `error`
    // is still empty.
    if (!bench::read_token(arg.substr(0, eq), out.token, error) || out.token == 0 ||
        !bench::read_value(arg.substr(eq + 1), out.value, error)) {
        if (error.empty()) error = "token 0 is no token";
        error = "--set '" + arg + "': " + error;
        return false;
    }
    return true;
}

// Reads the values in command-line order and stops at the first bad one. False means that the
// usage error is already printed, so the caller only has to return 2.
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

// Applies them in the order given: a token named twice is set twice, with the later value last.
void apply_sets(bench::Bench& b, const std::vector<SetArg>& sets) {
    for (const SetArg& s : sets) {
        // The flag picks which member of the value is read, `u` for a 32-bit integer and `d` for a
        // number, and with it the setter that stores it.
        if (s.value.integer)
            b.sim.set_u32(s.token, s.value.u);
        else
            b.sim.set(s.token, s.value.d);
    }
}

// One parsed --click: a point in the gauge's own pixels and the mouse button pressed there.
struct ClickArg {
    int x, y;
    bench::Button button;
};

// Splits at the colon first, then at the comma: "12,30:right" becomes pos "12,30" and button
// "right", then x 12 and y 30. False leaves the message to read_clicks, and `out` may then be
// partly filled.
bool parse_click(const std::string& arg, ClickArg& out) {
    std::string pos = arg, button = "left";
    // Without a colon the button stays "left". With a colon and nothing after it the button is
    // empty, which matches neither name below and is refused.
    if (auto colon = arg.find(':'); colon != std::string::npos) {
        pos = arg.substr(0, colon);
        button = arg.substr(colon + 1);
    }
    auto comma = pos.find(',');
    long long x, y;
    // The tests run left to right, so x and y are compared only after parse_long has set them. The
    // range check comes before the casts below, which keeps a large 64-bit number from being cut
    // to some other int.
    if (comma == std::string::npos || !parse_long(pos.substr(0, comma), x) ||
        !parse_long(pos.substr(comma + 1), y) || x < -100000 || x > 100000 || y < -100000 ||
        y > 100000)
        return false;
    out.x = static_cast<int>(x);
    out.y = static_cast<int>(y);
    // The names are compared exactly, case included, unlike the gauge and window names elsewhere.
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
    // For a bare name such as "screen.png" the parent path is empty: the file goes into the
    // current folder and there is nothing to make.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // The error_code forms are used throughout so that a path that cannot be read gives a message
    // and not an exception.
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // The error code decides and not the returned bool, because create_directories also returns
    // false, without an error, when the folder is there already.
    if (ec) error = "cannot make folder '" + folder.string() + "': " + ec.message();
    return !ec;
}

// ---- Loading ----------------------------------------------------------------------

std::unique_ptr<bench::Module> load(const std::string& path) {
    // A null result has had its message printed here, so the commands just return 1 on it.
    std::string error;
    auto m = bench::Module::load(path, error);
    if (!m) std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
    return m;
}

// An explicit --module wins over the default path.
std::string module_option(const Args& a) {
    return a.value("--module", bench::default_module_path());
}

// Copies the names in the module's own order. The events command takes this list when no gauge is
// named, and the messages about unknown gauges search it for a near match.
std::vector<std::string> gauge_names(const bench::Module& m) {
    std::vector<std::string> out;
    for (const bench::GaugeHeader* g : m.gauges()) out.push_back(g->name);
    return out;
}

// `list [MODULE]` and `show [MODULE] GAUGE`: the module is the first of two
// files, else --module, else the one next to gaugebench.
std::string module_of(const Args& a, std::size_t files_with_module) {
    // The count tells the two forms apart. `show GAUGE` has one file where two would include a
    // module, so the option or the default is used; `show MODULE GAUGE` has two, and the first is
    // the module.
    return a.files.size() == files_with_module ? a.files.front() : module_option(a);
}

// Counts an element tree in depth. Each list is an array of pointers ended by a null, and a null
// list counts as 0, which ends the recursion at the leaves. An element with two childless children
// counts 1 + 2 = 3.
int count_elements(b7::ElementHeader** list) {
    int n = 0;
    for (; list && *list; ++list) n += 1 + count_elements((*list)->children);
    return n;
}

// `digits` is the least number of digits, filled with zeros: 0x42 gives "0x00042" with the default
// 5. A larger value prints in full, at most 8 digits, so "0x", the digits and the terminator take
// 11 of the 16 bytes.
std::string hex(std::uint32_t v, int digits = 5) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%0*" PRIX32, digits, v);
    return b;
}

// One rectangle: box, cursor, help id, what it sends.
void print_rect(const bench::RectInfo& r, const char* indent) {
    // Builds the button list from the flag bits, with a plus sign only between buttons: left and
    // right with repeat give "left+right repeat".
    std::string buttons;
    if (r.flags & b7::kMouseLeft) buttons += "left";
    if (r.flags & b7::kMouseRight) buttons += buttons.empty() ? "right" : "+right";
    if (r.flags & b7::kMouseLeftDrag) buttons += buttons.empty() ? "drag" : "+drag";
    if (r.flags & b7::kMouseRepeat) buttons += " repeat";
    std::printf("%srect %d,%d %dx%d  cursor %s  help %s  %s  ", indent, r.x, r.y, r.w, r.h,
                bench::cursor_name(r.cursor).c_str(),
                r.help_id ? hex(r.help_id, 4).c_str() : "none",
                buttons.empty() ? "no buttons" : buttons.c_str());
    // A rectangle with a function has no fixed event to name, so what it sends comes from the
    // lists the probe filled; the others name their key event directly.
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
            // One event can have been sent with several panel idents, so all pairs for this event
            // are gathered, with a blank between them.
            for (const auto& [e, ident] : r.window_events)
                if (e == r.events[i]) idents += (idents.empty() ? "" : " ") + std::to_string(ident);
            if (!idents.empty()) std::printf(" (ident %s)", idents.c_str());
        }
        // The comma is also needed before the first toggle when events were printed ahead of it,
        // since both lists share one line.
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
    // A gauge that reads no variable gets no "reads" line at all.
    if (p.tokens.empty()) return;
    std::printf("  reads");
    for (std::size_t i = 0; i < p.tokens.size(); ++i)
        std::printf("%s %s", i ? "," : "", bench::describe_token(p.tokens[i]).c_str());
    std::printf("\n");
}

// ---- Commands --------------------------------------------------------------------

int cmd_list(const Args& a) {
    // With one file given that file is the module, otherwise --module or the default.
    auto m = load(module_of(a, 1));
    if (!m) return 1;
    const bool rects = a.has("--rects");
    std::unique_ptr<bench::Bench> b;
    // The store is built on the module `m` owns, and so is the Bench below; `m` is declared first
    // and therefore destroyed after both.
    bench::BitmapStore bitmaps(m.get());
    // Only --rects places gauges, so the plain table is made from the module's records alone and
    // `b` stays null.
    if (rects) b = std::make_unique<bench::Bench>(*m);
    if (!rects) std::printf("%-3s %-24s %5s %8s %5s\n", "#", "gauge", "size", "elements", "rects");
    int i = 0;
    for (b7::GaugeHeader* g : m->gauges()) {
        int n = 0;
        // Walks the rectangles up to the end marker, which is a record of its own type and not a
        // null.
        for (const b7::MouseRect* r = g->rects; r && r->type != b7::kRectEndOfList; ++r) ++n;
        // The marker is counted too: three rectangles and the marker give 4, while a gauge without
        // a list gives 0.
        if (g->rects) ++n;  // the end of the list
        if (!rects) {
            std::printf("%-3d %-24s %5" PRIu32 " %8d %5d\n", ++i, g->name, g->size_mm,
                        count_elements(g->elements), n);
            continue;
        }
        // `b` is set here, because the branch above has left the loop turn whenever --rects is
        // absent.
        const bench::GaugeProbe p = bench::probe_gauge(*b, bitmaps, g->name);
        std::printf("%d ", ++i);
        print_size(p);
        for (const bench::RectInfo& r : p.rects) print_rect(r, "  ");
    }
    return 0;
}

// Key events and panel-window toggles logged, in the order they came, each
// line after `prefix` ("install: " for the placement's own); the log
// emptied after.
void print_log(bench::Bench& b, const char* prefix) {
    // Entries of other kinds are passed over without a word, but the clearing at the end drops
    // them as well.
    for (const bench::LogEntry& e : b.log()) {
        if (e.kind == bench::LogEntry::Event) {
            // An event number outside the known names gives null; the line then ends after the
            // [host] or [module] mark.
            const bench::VocabularyName* n = bench::event_by_number(e.a);
            std::printf("%sevent 0x%05" PRIX32 " (%" PRIu32 ") value %" PRIu32 " %s%s%s\n", prefix,
                        e.a, e.a, e.b, e.c ? "[host]" : "[module]", n ? " " : "", n ? n->name : "");
        } else if (e.kind == bench::LogEntry::PanelToggle) {
            std::printf("%spanel-window toggle %" PRIu32 "\n", prefix, e.a);
        }
    }
    // Each call thus prints only what came since the last one, which lets cmd_show tell the
    // install's events from those of each click.
    b.clear_log();
}

// What each element shows, one line each.
void print_shown(const std::vector<bench::ElementState>& shown) {
    int i = 0;
    for (const bench::ElementState& s : shown) {
        std::printf("  %2d %-7s bitmap %5" PRId32 " flags 0x%08" PRIX32, ++i,
                    bench::kind_name(s.kind), s.bitmap, s.image_flags);
        // The meaning of the `value` slots depends on the kind: one reading for a needle or an
        // icon, x and y for a slider or a moving image, and a rotation in the third slot for a
        // sprite. Kinds not named here print only the bitmap and the flags.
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
}

// Works as read_sets does: command-line order is kept, since each click acts on the state the one
// before it left, and the first bad value ends the reading with its usage error printed.
bool read_clicks(const Args& a, std::vector<ClickArg>& clicks) {
    for (const std::string& v : a.values("--click")) {
        ClickArg c{};
        if (!parse_click(v, c)) {
            usage_error(a, "--click '" + v + "' wants X,Y[:left|right]");
            return false;
        }
        clicks.push_back(c);
    }
    return true;
}

int cmd_show(const Args& a) {
    std::vector<SetArg> sets;
    std::vector<ClickArg> clicks;
    // All options are read before the module is loaded, so a usage mistake gives exit 2 even when
    // the module would not load.
    if (!read_sets(a, sets) || !read_clicks(a, clicks)) return 2;
    auto m = load(module_of(a, 2));
    if (!m) return 1;
    // GAUGE is the last file whether or not a module stands before it.
    const std::string gauge = a.files.back();
    if (!m->find(gauge))
        return failure("no gauge named '" + gauge + "'" +
                       bench::did_you_mean(gauge, gauge_names(*m)) +
                       " (gaugebench list shows them all)");
    bench::Bench b(*m);
    bench::BitmapStore bitmaps(m.get());
    // An empty string comes back both for no --param and for an empty one, so the code below asks
    // has() to tell them apart.
    const std::string param = a.value("--param");
    // The variables are set before the gauge is placed, so that its install already runs with
    // them.
    apply_sets(b, sets);
    // A given parameter string, even an empty one, goes through the two-argument place; without
    // the option the gauge is placed with no string named.
    bench::Placement* p = a.has("--param") ? b.place(gauge, param) : b.place(gauge);
    // Prints and empties the log before the first click, otherwise the install's events would be
    // shown as that click's.
    print_log(b, "install: ");
    // Each click as a scenario's `click` and the frame after it: what the
    // click sends and what the gauge's next update sends for it (a switch
    // sends its toggles then), the simulator model answering.
    std::optional<bench::SimModel> model;
    // The model is made only when there are clicks to answer. Without one the --set values are all
    // that the gauge reads.
    if (!clicks.empty()) model.emplace(b);
    // A click that nothing answers is the user's mistake: said, and exit 1.
    bool missed = false;
    for (const ClickArg& c : clicks) {
        // A click that hits nothing runs no frame and prints no events. The clicks after it are
        // still tried.
        if (!b.click(p, c.x, c.y, c.button)) {
            std::fprintf(stderr, "gaugebench: --click %d,%d: nothing of %s answers there\n", c.x,
                         c.y, gauge.c_str());
            missed = true;
            continue;
        }
        // The frame comes before the log is read, so events the gauge sends only at its next
        // update are listed under this click.
        b.frame(p);
        const std::string prefix =
            "click " + std::to_string(c.x) + "," + std::to_string(c.y) + ": ";
        // The log can hold entries of kinds that print_log does not show, so a log that is not
        // empty is no proof that something was sent.
        bool any = false;
        for (const bench::LogEntry& e : b.log())
            any = any || e.kind == bench::LogEntry::Event || e.kind == bench::LogEntry::PanelToggle;
        if (!any) std::printf("%snothing sent\n", prefix.c_str());
        print_log(b, prefix.c_str());
    }
    print_log(b, "");
    // With no clicks no frame has run yet; this one updates the elements before their state is
    // read below.
    if (clicks.empty()) b.frame(p);
    // Ends the model here, so it takes no part in the probe's own placements and clicks.
    model.reset();
    // What it shows, then its rectangles: the sandbox clicks that find what
    // they send come after the user's own.
    const std::vector<bench::ElementState> shown = p->shown();
    // `p` must not be used after this; what it showed is already held in `shown`.
    b.remove(p);
    // A null pointer stands for no parameter string and a pointer to an empty string for an empty
    // one, the same distinction as at the placement above.
    const bench::GaugeProbe probe =
        bench::probe_gauge(b, bitmaps, gauge, a.has("--param") ? &param : nullptr);
    print_size(probe);
    for (const bench::RectInfo& r : probe.rects) print_rect(r, "  ");
    print_shown(shown);
    // The output is printed in full even when a click missed; only the exit status tells of it.
    return missed ? 1 : 0;
}

// Here every file is a gauge name, so the module can come only from --module or the default.
int cmd_events(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    std::vector<std::string> which = a.files;
    // No names given means all gauges, in the module's order.
    if (which.empty()) which = gauge_names(*m);
    // Every name is checked before anything is printed, so a wrong third name does not leave the
    // events of the first two on stdout.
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
        // "none" is printed only when both lists are empty; a gauge that sends nothing but a
        // panel-window toggle still has something to show.
        std::printf("%s:%s\n", g.c_str(), events.empty() && toggles.empty() ? " none" : "");
        for (std::uint32_t t : toggles) std::printf("  panel-window toggle %" PRIu32 "\n", t);
        for (std::uint32_t e : events) {
            // An event without a known name is still listed by its number, with a dash in the name
            // column.
            const bench::VocabularyName* n = bench::event_by_number(e);
            std::printf("  %s %-30s %s\n", hex(e).c_str(), n ? n->name : "-", n ? n->meaning : "");
        }
    }
    return 0;
}

bench::LintOptions lint_options(const Args& a) {
    // Without --bitmaps the folder is an empty string.
    return bench::LintOptions{.bitmaps_folder = a.value("--bitmaps")};
}

int cmd_check(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    const bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
    lp.diagnostics.print(stderr);
    // --strict changes only this verdict; the messages printed are the same with and without it.
    const bool failed = lp.diagnostics.failed(a.has("--strict"));
    // The remark is added only when warnings alone made the check fail, so that a summary with 0
    // errors and exit 1 explains itself.
    std::fprintf(stderr, "%s: %s%s\n", a.files[0].c_str(), lp.diagnostics.summary().c_str(),
                 failed && lp.diagnostics.errors() == 0 ? " (--strict: warnings count)" : "");
    return failed ? 1 : 0;
}

// --window: a window number, a title, or a panel ident (name or number
// after the window numbers).
bench::Panel::Window* choose_window(const Args& a, bench::Panel& panel, const std::string& which) {
    // The lookup goes from exact to loose: window number first, then title or ident text, then the
    // ident itself. A title made of digits is therefore found only when no window has that number.
    long long n;
    // A number past the window numbers names none (4294967297 is not 1).
    if (parse_long(which, n) && n >= 0 && n <= INT32_MAX)
        if (bench::Panel::Window* w = panel.by_number(static_cast<int>(n))) return w;
    // Gathers the titles and idents passed on the way. The loop returns at a match, so the list is
    // complete whenever the message below needs it.
    std::vector<std::string> known;
    for (bench::Panel::Window& w : panel.windows()) {
        if (!w.cfg.title.empty() && bench::same_fold(w.cfg.title, which)) return &w;
        if (!w.cfg.ident_text.empty() && bench::same_fold(w.cfg.ident_text, which)) return &w;
        if (!w.cfg.title.empty()) known.push_back(w.cfg.title);
        if (!w.cfg.ident_text.empty()) known.push_back(w.cfg.ident_text);
    }
    // The last try compares ident values and not texts, so it can find a window whose ident the
    // panel file writes in another form than the user did.
    std::uint32_t ident;
    if (bench::panel_ident_by_name(which, ident))
        if (bench::Panel::Window* w = panel.by_ident(ident)) return w;
    // Lists all windows, those without a title or ident too, so the user can at least choose by
    // number.
    std::string list;
    for (bench::Panel::Window& w : panel.windows())
        list += "\n  " + std::to_string(w.cfg.number) +
                (w.cfg.title.empty() ? "" : "  \"" + w.cfg.title + "\"") +
                (w.cfg.ident_text.empty() ? "" : "  " + w.cfg.ident_text);
    // The status failure() returns is dropped: null tells the callers that the window was not
    // found and that this has been said.
    failure(a.files[0] + ": no window '" + which + "'" + bench::did_you_mean(which, known) +
            "; its windows (number, title, ident):" + list);
    return nullptr;
}

// Which placement of its gauge `g` is among the open ones, from 1 (as a
// scenario's GAUGE#N counts them).
int nth_placement(bench::Panel& panel, const bench::Panel::PlacedGauge* g) {
    // Counts in window order, then in gauge order within a window, and skips gauges without a
    // placement. With two open placements of one gauge the second gives 2. If `g` itself has no
    // placement, the loop does not return and the result is the total.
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
    // Number errors are reported by the readers themselves, so only the usage status 2 is returned
    // here.
    double scale;
    long long frames;
    if (!bench::command_line::number(a, "--scale", bench::screen::kMinScale,
                                     bench::screen::kMaxScale, 1.0, scale) ||
        !bench::command_line::whole_number(a, "--frames", 0, 100000, 1, frames))
        return 2;
    // The windows are opened before the frames run, so that their gauges are updated along with
    // the rest. A name that matches none ends the command before anything is drawn.
    for (const std::string& which : a.values("--open")) {
        bench::Panel::Window* w = choose_window(a, panel, which);
        if (!w) return 1;
        panel.open(*w);
    }
    for (long long i = 0; i < frames; ++i) panel.frame();
    const bench::Image img = bench::screen::render(panel, scale);
    const std::string out = a.value("--out", "screen.png");
    // Asked after the drawing and before the write, so an image that lacks a text never reaches
    // the file.
    if (bench::text_without_font())
        return failure("no font found for a text of the panel; " + out + " not written");
    std::string error;
    if (!make_folder_of(out, error) || !bench::write_png(img, out, error)) return failure(error);
    int open = 0;
    // `open` is a bool in each window, so the sum is the number of open windows.
    for (auto& w : panel.windows()) open += w.open;
    std::printf("screen: %dx%d, %d open windows -> %s\n", img.w, img.h, open, out.c_str());
    if (a.has("--rects")) {
        // Where each mouse rectangle stands: on the screen, and in its
        // gauge's own pixels (as a scenario's click gives them).
        // What each sends, by name: found in sandbox placements after the
        // render (a probe puts the module's state back as it found it).
        const int sw = bench::screen::pixels(bench::screen::kScreenUnitsW, scale);
        // The width and height in pixels come from the same scale as the image, so the rectangles
        // printed match the positions in the PNG.
        const int sh = bench::screen::pixels(bench::screen::kScreenUnitsH, scale);
        bench::BitmapStore bitmaps(&panel.bench.module());
        // Keeps each probe by gauge name and parameter string. A gauge that stands on the panel
        // several times with the same parameters is probed once, and its rectangles are all
        // answered from that result.
        std::map<std::pair<std::string, std::string>, bench::GaugeProbe> probes;
        for (const auto& r :
             bench::screen::rects_on_screen(panel, bench::screen::layout(panel, sw, sh))) {
            const bench::GaugeLine& l = r.gauge->line;
            const auto key = std::make_pair(l.gauge, l.has_params ? l.params : std::string());
            if (!probes.count(key))
                probes[key] = bench::probe_gauge(panel.bench, bitmaps, l.gauge,
                                                 l.has_params ? &l.params : nullptr);
            // Stays "nothing" when the probe has no rectangle of this index. The match is by index
            // and not by position, because the probe's box is in the gauge's own pixels and this
            // one may be scaled.
            std::string sends = "nothing";
            for (const bench::RectInfo& ri : probes[key].rects)
                if (ri.index == r.index) sends = bench::rect_sends(ri);
            std::printf(
                "rect window %d gauge %s#%d rect %d screen %d %d %d %d gauge %d %d %d %d "
                "flags 0x%08" PRIX32 " cursor %" PRId32 " event %s sends %s\n",
                r.window->cfg.number, l.gauge.c_str(), nth_placement(panel, r.gauge), r.index,
                r.box.x, r.box.y, r.box.w, r.box.h, r.in_gauge.x, r.in_gauge.y, r.in_gauge.w,
                r.in_gauge.h, r.rect->flags, r.rect->cursor,
                r.rect->key_event ? hex(r.rect->key_event).c_str() : "function", sends.c_str());
        }
    }
    return 0;
}

// The windows `render` draws: --all, --window W, else the first open one
// (the first of all when none is open). Empty when W names none (said).
std::vector<bench::Panel::Window*> windows_to_render(const Args& a, bench::Panel& panel) {
    // Holds pointers into the panel's own window list, so they are good only as long as that list
    // is not changed.
    std::vector<bench::Panel::Window*> which;
    if (a.has("--all")) {
        for (bench::Panel::Window& w : panel.windows()) which.push_back(&w);
    } else if (a.has("--window")) {
        if (bench::Panel::Window* w = choose_window(a, panel, a.value("--window")))
            which.push_back(w);
    } else {
        // Testing that `which` is empty keeps the first open window only; later ones are passed
        // over.
        for (bench::Panel::Window& x : panel.windows())
            if (x.open && which.empty()) which.push_back(&x);
        // front() needs at least one window. cmd_render makes sure of that by refusing a panel
        // without windows before it comes here.
        if (which.empty()) which.push_back(&panel.windows().front());
    }
    return which;
}

// One window drawn `repeat` times (the render alone timed, the median
// said) and written to `out`.
int render_window(bench::Panel& panel, bench::Panel::Window& w, long long repeat,
                  const std::string& out) {
    // Holds one time per drawing. The caller passes a `repeat` of at least 1, so unless the run is
    // interrupted the list is not empty when the median is taken.
    std::vector<double> ms;
    bench::Image img;
    // The interrupt is looked at between drawings, so a drawing under way is finished first.
    for (long long i = 0; i < repeat && !stop_requested; ++i) {
        // The steady clock does not jump when the system time is set, so a difference cannot come
        // out negative.
        auto t0 = std::chrono::steady_clock::now();
        img = panel.render(w);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    // Checked before any writing: an interrupted run leaves no PNG for this window, even if some
    // of its drawings were done.
    if (stop_requested) return failure("interrupted; " + out + " not written");
    // --bitmaps files that are there but do not read (each said above).
    if (panel.bitmaps.errors)
        return failure(std::to_string(panel.bitmaps.errors) + " bitmap(s) did not read; " + out +
                       " not written");
    if (bench::text_without_font())
        return failure("no font found for a text of the panel; " + out + " not written");
    // Sorted so that the middle entry is the median: of 5 times index 2 is taken, and of 4 also
    // index 2, the upper of the two middle ones.
    std::sort(ms.begin(), ms.end());
    std::string error;
    // The folder is made first, and the PNG is tried only if that worked; `error` holds the
    // message of whichever step failed.
    if (!make_folder_of(out, error) || !bench::write_png(img, out, error)) return failure(error);
    std::printf("window %d \"%s\": %dx%d, %zu gauges, rendered in %.1f ms (median of %ld) -> %s\n",
                w.cfg.number, w.cfg.title.c_str(), img.w, img.h, w.gauges.size(), ms[ms.size() / 2],
                static_cast<long>(repeat), out.c_str());
    return 0;
}

// The windows opened, `frames` frames run, then each drawn: with --all as
// windowNN.png in the folder --out names (made if missing), else to --out
// (default windowN.png).
int render_windows(const Args& a, bench::Panel& panel,
                   const std::vector<bench::Panel::Window*>& which, long long frames,
                   long long repeat) {
    // An empty `folder` stands for a single window without --all, and the choice of the file name
    // below depends on it.
    const std::string folder = a.has("--all") ? a.value("--out", ".") : "";
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return failure("cannot make folder '" + folder + "': " + ec.message());
    }
    // All windows are checked before the first is opened or drawn, so one over its limits stops
    // the whole command with no file written.
    for (bench::Panel::Window* w : which)
        if (!w->over_limits.empty()) return failure(w->over_limits + "; not rendered");
    // All windows are open before the frames run and no frame runs between the drawings, so the
    // pictures of --all show the same moment of the simulation.
    for (bench::Panel::Window* w : which) panel.open(*w);
    for (long long i = 0; i < frames && !stop_requested; ++i) panel.frame();
    std::size_t written = 0;
    for (bench::Panel::Window* w : which) {
        // Large enough for any int: "window", up to 11 characters, ".png" and the terminator take
        // 22 bytes. Number 3 gives window03.png, and 120 gives window120.png.
        char name[32];
        std::snprintf(name, sizeof name, "window%02d.png", w->cfg.number);
        // With --all the numbered name goes into the folder. Otherwise `which` holds a single
        // window, so one name from --out or the default cannot be written twice.
        const std::string out = !folder.empty() ? folder + "/" + name
                                : a.value("--out").empty()
                                    ? "window" + std::to_string(w->cfg.number) + ".png"
                                    : a.value("--out");
        // The first failure ends the loop; the windows after it are not tried.
        if (int status = render_window(panel, *w, repeat, out)) {
            // What was written before stays, and is said exactly.
            if (written > 0)
                std::fprintf(stderr, "gaugebench: %zu of %zu windows written (above)\n", written,
                             which.size());
            return status;
        }
        ++written;
    }
    return 0;
}

int cmd_render(const Args& a) {
    // Numbers and --set values are read first, so a usage mistake ends with 2 before the module or
    // the panel is touched.
    long long frames, repeat;
    std::vector<SetArg> sets;
    if (!bench::command_line::whole_number(a, "--frames", 0, 100000, 1, frames) ||
        !bench::command_line::whole_number(a, "--repeat", 1, 1000, 1, repeat) ||
        !read_sets(a, sets))
        return 2;
    // Each has() counts as 0 or 1, so a sum above 1 means that at least two of the three were
    // given.
    if (a.has("--all") + a.has("--window") + a.has("--screen") > 1)
        return usage_error(a, "--all, --window and --screen exclude each other");
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
    lp.diagnostics.print(stderr);
    // Kept for the end: errors in the panel do not stop the drawing, but they make the exit status
    // 1 even when the PNG was written.
    const bool failed = lp.diagnostics.failed(a.has("--strict"));
    // A panel with no windows cannot go on, since windows_to_render takes the first one when none
    // is open.
    if (lp.cfg.windows.empty()) return failure(a.files[0] + ": no window to render");
    // The configuration is moved into the panel, so lp.cfg must not be read after this.
    // lp.diagnostics stays whole and is used again at the end.
    bench::Panel panel(b, std::move(lp.cfg));
    if (a.has("--bitmaps")) panel.bitmaps.set_folder(a.value("--bitmaps"));
    panel.bitmaps.verbose = true;
    panel.renderer.options.night = a.has("--night");
    // A still model unless it is to fly: a designer's --set reading stays.
    panel.model.still = !a.has("--fly");
    // Only a warning: the value is set all the same and stands until the model writes over it in a
    // frame.
    for (const SetArg& s : sets)
        if (!panel.model.still && bench::aircraft::model_writes(s.token))
            std::fprintf(stderr,
                         "gaugebench: warning: --set %s: the aircraft model writes it every frame "
                         "(render without --fly keeps it)\n",
                         bench::describe_token(s.token).c_str());
    // Set before the frames run, so that the gauges update with these values.
    apply_sets(b, sets);
    if (a.has("--screen")) {
        const int status = render_screen(a, panel);
        // A failure of the drawing comes first with its own status; otherwise the verdict of the
        // check decides.
        return status ? status : failed ? 1 : 0;
    }
    const std::vector<bench::Panel::Window*> which = windows_to_render(a, panel);
    // Empty only when --window named no window, and choose_window has already said so.
    if (which.empty()) return 1;
    if (int status = render_windows(a, panel, which, frames, repeat)) return status;
    if (!failed) return 0;
    // Reached when the drawing worked but the check failed, so the user learns why a run that
    // wrote its picture exits with 1.
    std::fprintf(stderr, "gaugebench: %s: %s; rendered what loads\n", a.files[0].c_str(),
                 lp.diagnostics.summary().c_str());
    return 1;
}

int cmd_run(const Args& a) {
    // Taken before the module is loaded and handed on as `started`, so the scenario can count the
    // loading time towards its timeout.
    const auto started = std::chrono::steady_clock::now();
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    long long timeout;
    // Up to 7 * 86400 = 604800 seconds, a week, is accepted, and 0 means no limit.
    if (!bench::command_line::whole_number(a, "--timeout", 0, 7 * 86400,
                                           bench::limits::kDefaultTimeout, timeout))
        return 2;
    bench::ScenarioOptions o;
    o.out_dir = a.value("--out");
    o.strict = a.has("--strict");
    o.all_events = a.has("--all-events");
    o.timeout_seconds = static_cast<double>(timeout);
    // The run gets the address and not the value, so that it sees a Ctrl+C that comes while it is
    // under way.
    o.stop = &stop_requested;
    o.started = started;
    bench::ScenarioResult r = bench::run_scenario_file(b, a.files[0], o, std::cerr);
    // Printed before the result is judged, so files written by a run that then failed are named
    // too.
    for (const std::string& f : r.written) std::printf("wrote %s\n", f.c_str());
    // A refused scenario did not run at all, so its failures are errors found in checking it. This
    // must be tested before ok(), whose message speaks of expectations.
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
// (bench/view).
int cmd_view(const Args& a) {
    bench::view::ViewOptions o;
    // The option reader has printed its own message by the time it returns false.
    if (!bench::view::read_view_options(a, o)) return 2;
    auto m = load(module_option(a));
    if (!m) return 1;
    bool failed;
    {
        // The block ends this Bench before the viewer starts. Only `failed` is carried out of it,
        // and the viewer is given the module's path and not this checked panel.
        bench::Bench b(*m);
        const bench::LintedPanel lp = bench::lint_panel_file(b, a.files[0], lint_options(a));
        lp.diagnostics.print(stderr);
        failed = lp.diagnostics.failed(a.has("--strict"));
        // Only --strict keeps the window from opening. Without it a panel with errors is still
        // shown, and the exit status is 1 once the viewer has ended well.
        if (failed && a.has("--strict"))
            return failure(a.files[0] + ": " + lp.diagnostics.summary() + "; not shown");
    }
    const int status = bench::view::view_command(module_option(a), o);
    return status ? status : failed ? 1 : 0;
}

int cmd_dump(const Args& a) {
    auto m = load(module_of(a, 1));
    if (!m) return 1;
    bench::dump_records(*m, std::cout);
    // Without the flush a write error, such as a full disk, could come up only after the status
    // was chosen; the stream state is tested after it for that reason.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int cmd_doc(const Args& a) {
    auto m = load(module_option(a));
    if (!m) return 1;
    bench::Bench b(*m);
    const std::string text = bench::panel_doc(b);
    // The size is passed and no format is used, so the text goes out as it is, percent signs
    // included.
    if (!a.has("--out")) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // Whole or not at all: a file beside it, then renamed over.
    const std::string out = a.value("--out");
    std::string error;
    // Either step leaves its message in `error`, and the file is not tried when its folder could
    // not be made.
    if (!make_folder_of(out, error) ||
        !bench::write_output_file(out, text.data(), text.size(), error))
        return failure(error);
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

// clang-format off
const Option kModule  {"--module",  "MODULE", "the gauge module (default: the one next to gaugebench)"};
// The last field, true, marks an option that may be given more than once; read_sets takes all its
// values.
const Option kSet     {"--set",     "TOKEN=VALUE", "sets a simulation variable first (TOKEN a name or number; VALUE a number, 0x... or ...u a 32-bit integer); repeatable", true};
const Option kAllEvents{"--all-events", nullptr,
                        "the event log shows every ident event a radio repeats each frame"};
const Option kStrict  {"--strict",  nullptr, "warnings about the panel or scenario count as errors"};
const Option kBitmaps {"--bitmaps", "DIR", "reads DIR/<id>.bmp before the module's own bitmaps"};

// A row holds the name, the usage line, the summary, the options, the least and the greatest
// number of files, and the function. The functions lean on these counts: cmd_check reads files[0]
// and cmd_show files.back() without a test, so a minimum must not be lowered alone. The shared
// options stand above because objects in one source file are initialised in order, and the rows
// copy them.
const std::vector<Command> kCommands = {
    {"list", "[MODULE] [--rects]", "the module's gauges: name, default size, elements, rectangles",
     {kModule, {"--rects", nullptr, "each gauge's size and mouse rectangles, with the events they send"}},
     0, 1, cmd_list},
    {"dump", "[MODULE]", "every record of every gauge as text (the snapshot in tests/golden/records.txt)",
     {kModule}, 0, 1, cmd_dump},
    {"show", "[MODULE] GAUGE [--param TEXT] [--set TOKEN=VALUE]... [--click X,Y[:left|right]]...",
     "places one gauge, clicks it, runs a frame, prints its size, rectangles and what each element shows",
     {kModule, {"--param", "TEXT", "the gauge's parameter string"}, kSet,
      {"--click", "X,Y[:left|right]", "clicks gauge pixel X,Y first, runs a frame and prints the key events sent; repeatable", true}},
     1, 2, cmd_show},
    {"events", "[GAUGE]... [--module MODULE]", "the key events each gauge sends, by number and name",
     {kModule}, 0, 1000, cmd_events},
    {"check", "PANEL.CFG [--module MODULE] [--strict]",
     "checks a panel.cfg: every message FILE:LINE: error|warning: ...; exit 1 on an error",
     {kModule, kStrict, kBitmaps}, 1, 1, cmd_check},
    {"render", "PANEL.CFG [--window W | --all | --screen [--open W]... [--scale S] [--rects]] [--out FILE] [--frames N] [--fly] [--night] [--set TOKEN=VALUE]...",
     "draws a window of a panel.cfg as PNG (the panel checked as `check` does)",
     {kModule, {"--window", "W", "the window: its number, its title or its ident (default: the first open one)"},
      {"--all", nullptr, "every window, as windowNN.png in the folder --out names (made if missing)"},
      {"--out", "FILE", "the PNG to write (default windowN.png); with --all a folder"},
      {"--frames", "N", "frames run before drawing (default 1)"},
      {"--fly", nullptr, "the aircraft model flies in those frames (without it the model stands still, so --set readings stay)"},
      {"--night", nullptr, "night lighting"}, kSet, kBitmaps,
      {"--repeat", "N", "draws N times and prints the median time"}, kStrict,
      {"--screen", nullptr, "the open windows composed on the screen, as view shows them (default screen.png)"},
      {"--open", "W", "with --screen: opens window W first; repeatable", true},
      {"--scale", "S", "with --screen: S pixels per screen unit (0.1 to 4, default 1)"},
      {"--rects", nullptr, "with --screen: prints where each mouse rectangle stands on the screen"}},
     1, 1, cmd_render},
    {"view", "PANEL.CFG [--module MODULE] [--log FILE] [--all-events] [--scale S] [--night] [--edit] [--run-for SECONDS] [--in-air] [--feed flightgear[:PORT]] [--strict]",
     "the panel in a live window, checked as `check` does first (keys: H in the window)",
     {kModule, {"--log", "FILE", "streams the event log to FILE"}, kAllEvents,
      {"--scale", "S", "S pixels per screen unit (0.1 to 4, default 1)"}, {"--night", nullptr, "night lighting"},
      {"--run-for", "SECONDS", "closes the window after SECONDS"},
      {"--in-air", nullptr, "starts in a climbing turn at 5000 ft, 170 kt"},
      {"--edit", nullptr, "starts in the edit mode (E): move, resize, add and remove gauges"},
      {"--feed", "flightgear[:PORT]", "the readings from FlightGear's stream on UDP PORT (default 5510), clicks sent back (tools/flightgear.sh)"},
      kStrict},
     1, 1, cmd_view},
    {"run", "SCENARIO [--out DIR] [--module MODULE] [--strict] [--all-events] [--timeout SECONDS]",
     "checks a scenario whole, then runs it; exit 1 on an error or a failed expectation",
     {kModule, {"--out", "DIR", "folder for renders and SCENARIO-STEM.events.log (made if missing; default .)"}, kAllEvents,
      kStrict, {"--timeout", "SECONDS", "stops the run after SECONDS of wall-clock time (default 600; 0: none)"}},
     1, 1, cmd_run},
    {"doc", "[--module MODULE] [--out FILE]", "writes docs/panel.md, the designers' guide, from the module's records",
     {kModule, {"--out", "FILE", "the file to write (default: stdout)"}}, 0, 0, cmd_doc},
};
// clang-format on

void print_help() {
    std::printf(
        "usage: gaugebench COMMAND [ARGS]...\n"
        "Loads the Brenn7_Instr gauge module as the simulator does: lists, shows, checks\n"
        "and draws its gauges and panels, and runs scenarios.\n\ncommands:\n");
    // The list comes from the table itself, so a new row shows up here with no further change.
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

}  // namespace

namespace {

// The command line as written.
int run_line(int argc, char** argv) {
    Args a;
    // argv[1] is read below, so a line without a command must end here.
    if (argc < 2) {
        std::fprintf(stderr, "gaugebench: no command\nTry 'gaugebench --help'.\n");
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        // `help render` prints the same as `render --help`. A word after `help` that is no command
        // falls through to the general help, also with exit 0.
        if (cmd == "help" && argc > 2) {
            for (const Command& c : kCommands)
                if (argv[2] == std::string(c.name)) return bench::command_line::print_help(c), 0;
        }
        print_help();
        return 0;
    }
    if (cmd == "--version") {
        std::printf(
            "gaugebench (Brenn7_Instr) %s\n%s\nLicence: %s (the file LICENSE).\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n\n"
            "Report problems to %s.\n",
            B7_VERSION, B7_COPYRIGHT, B7_LICENCE, B7_REPORT_TO);
        return 0;
    }
    // Points into the constant table, which outlives `a`. The name must match exactly; case or a
    // typo only leads to a suggestion below.
    for (const Command& c : kCommands)
        if (cmd == c.name) a.command = &c;
    if (!a.command) {
        // A lone "-" is not taken for an option and is answered as an unknown command.
        if (cmd.size() > 1 && cmd[0] == '-') return usage_error(a, "unknown option '" + cmd + "'");
        return usage_error(
            a, "unknown command '" + cmd + "'" + bench::did_you_mean(cmd, command_names()));
    }
    // Starts at index 2, after the program and command names. `a.command` has to be set before,
    // since the command's row tells which options and how many files are allowed.
    switch (bench::command_line::parse(argc, argv, 2, a)) {
        case bench::command_line::Parsed::Run: break;
        case bench::command_line::Parsed::Help:
            bench::command_line::print_help(*a.command);
            return 0;
        case bench::command_line::Parsed::Wrong: return 2;
    }
    bench::report_file_size_limit_as_error();
    // render and run stop at Ctrl+C by themselves; the viewer's window
    // library turns it into a quit of its own.
    // SIGTERM (what `timeout` and CI send) ends them as Ctrl+C does.
    if (cmd == "render" || cmd == "run") {
        // Installed only for the two commands that test the flag. In any other the handler would
        // swallow Ctrl+C and the program would go on.
        std::signal(SIGINT, on_interrupt);
        std::signal(SIGTERM, on_interrupt);
    }
    // The budgets of docs/bench.md keep every panel within memory; should an
    // allocation still fail, it is a message and exit 1, never an abort.
    try {
        // The Bench and the module are local to the command's function, so they are released on
        // the way out when an allocation throws.
        return a.command->run(a);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "gaugebench: %s: out of memory; stopped\n", cmd.c_str());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A panel.cfg dropped on the program (or named with no command) opens
    // its live view; so does the one picked after a double-click, whose
    // console stays until Enter when something went wrong.
    std::vector<std::string> line = bench::dropped_panel(argc, argv);
    // The argument count is tested first, so with any argument given the program neither looks for
    // a double-click nor asks for a panel.
    const bool double_click = argc < 2 && bench::started_by_double_click();
    if (double_click) {
        const std::string panel = bench::ask_for_panel();
        // No panel picked is the user's choice and no error, so the exit status is 0.
        if (panel.empty()) return 0;
        // Builds the line as if `view` had been typed with this panel, so that both ways go
        // through the same parsing.
        line = {argv[0], "view", panel};
    }
    // An empty line means that no panel was dropped or picked, so the arguments are used just as
    // they came.
    if (line.empty()) return run_line(argc, argv);
    std::vector<char*> args;
    // The pointers lead into the strings of `line`, which must stay unchanged until run_line
    // returns. The null added after them closes the array as in a real argv, and it is not counted
    // in the size passed on.
    for (std::string& s : line) args.push_back(s.data());
    args.push_back(nullptr);
    const int status = run_line(static_cast<int>(line.size()), args.data());
    // A console opened by a double-click goes away with the program, and the error message would
    // go with it; after a good run there is nothing to keep it open for.
    if (double_click && status != 0) {
        std::fprintf(stderr, "\nPress Enter to close this window.\n");
        std::getchar();
    }
    return status;
}
