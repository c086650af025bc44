/*
 * Runs a scenario text against a bench: each line is stripped of its comment, split into words and
 * carried out as one command, and what went wrong is gathered as "FILE:LINE: message". A failed
 * line does not end the run; the next one is still tried, and the stop flag or the time limit is
 * what cuts it short. A command that acts on the panel first empties the list of key events, and
 * later expect lines check what has collected there since. After every command the bench's log is
 * drained into the lines of the event log, which is written to the output folder at the end, also
 * when the run was cut short. A panel line has to come before the commands that work on windows
 * and gauges.
 */
#include "bench/scenario.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "bench/event_log.h"
#include "bench/files.h"
#include "bench/limits.h"
#include "bench/panel.h"

namespace bench {

namespace {

// Splits at blanks, except that a word opening with a quote takes in the following words until one
// ends with a quote. The pieces are joined by one blank each, so a run of blanks inside quotes
// shrinks to one.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w.front() == '"') {
            // A quoted word runs to the next quote.
            std::string rest = w;
            // The size test keeps a lone quote from counting as its own closing one: for " A B"
            // the first piece is just the quote, and reading goes on to B".
            while (rest.size() < 2 || rest.back() != '"') {
                std::string more;
                if (!(in >> more)) break;
                rest += " " + more;
            }
            // Without a closing quote the word is the rest of the line, and just the opening quote
            // is taken off.
            w = rest.size() >= 2 && rest.back() == '"' ? rest.substr(1, rest.size() - 2) : rest.substr(1);
        }
        out.push_back(w);
    }
    return out;
}

// The whole word must be used up, so 1.5x is refused. strtod also reads 0x forms, inf and nan, so
// callers that need a range must test it themselves. `out` is written even when the result is
// false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

// An empty word is refused first, since strtoll would read it as 0 with nothing left over. errno
// is cleared because strtoll reports overflow only there, returning the nearest limit as if it
// were a value. Base 0 also makes a leading 0 octal: 010 is 8.
bool integer(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 0);  // 0x... allowed
    return errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// At least five hex digits, the width of the key events that `send` takes: 0x10000 stays as it is,
// 31 becomes 0x0001F.
std::string hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%05" PRIX32, v);
    return b;
}

// The folder without its last slash; callers add one. For /a.txt this gives an empty string, which
// with that slash is the root again; a bare file name gives ".".
std::string dirname_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

// Only the last extension goes: dir/a.b.txt gives a.b.
std::string stem_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    std::string f = cut == std::string::npos ? path : path.substr(cut + 1);
    if (auto dot = f.rfind('.'); dot != std::string::npos) f.erase(dot);
    return f;
}

// A value written as 0x... or with a trailing 'u': the 32-bit integer that
// radio and selector tokens carry.
bool integer_form(const std::string& v) {
    // A bare 0x is too short to count. A lone u does count, and is then refused by the caller, as
    // no digits are left.
    return (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) ||
           (!v.empty() && v.back() == 'u');
}

// The state of one run. It is built for a single call of run(), which moves the result out at its
// end.
class Runner {
public:
    Runner(Bench& b, const std::string& path, const std::string& out_dir, std::ostream& out,
           const RunLimits& limits)
        : bench_(b),
          path_(path),
          out_dir_(out_dir.empty() ? "." : out_dir),
          out_(out),
          limits_(limits),
          start_(std::chrono::steady_clock::now()) {}

    // The limits are tested before a line is read, so a run stopped between commands is reported
    // at the last line it carried out. Blank and comment lines still count in n_, which keeps the
    // reported numbers equal to those in the file.
    ScenarioResult run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (keep_going() && std::getline(in, line)) {
            ++n_;
            if (line.find('\0') != std::string::npos) {
                fail("line holds a NUL byte");
                continue;
            }
            // A '#' starts a comment at the line's start or after a blank;
            // inside a word it is part of it (GAUGE#2).
            for (std::size_t c = line.find('#'); c != std::string::npos; c = line.find('#', c + 1))
                if (c == 0 || line[c - 1] == ' ' || line[c - 1] == '\t') {
                    // "frames 5 # wait" becomes "frames 5 ", and a line that is all comment gives
                    // no words and is skipped.
                    line.erase(c);
                    break;
                }
            std::vector<std::string> w = words(line);
            if (w.empty()) continue;
            command(w);
            // Drained after each command, so that the next line, often an expect, finds this
            // command's events in action_events_.
            drain();
        }
        // Reached on every way out of the loop, so an interrupted run leaves its log too.
        write_log();
        // A member is not moved on return by itself; without std::move the result would be copied.
        return std::move(result_);
    }

private:
    // False once the run is interrupted or over its time limit (said once,
    // at the line it reached).
    bool keep_going() {
        // Once stopped, further calls return false without a second failure. This matters because
        // the loops inside a command and the loop over the lines both ask.
        if (stopped_) return false;
        if (limits_.stop && *limits_.stop) {
            stopped_ = true;
            fail("interrupted; the event log so far is written");
        } else if (limits_.timeout_seconds > 0 &&
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start_)
                           .count() > limits_.timeout_seconds) {
            stopped_ = true;
            char b[96];
            std::snprintf(b, sizeof b, "over the time limit of %g s (--timeout); stopped here",
                          limits_.timeout_seconds);
            fail(b);
        }
        return !stopped_;
    }

    // Records and prints a failure but does not end the run. It returns void, so that command()
    // and expect() can leave with `return fail(...)`.
    void fail(const std::string& m) {
        result_.failures.push_back(path_ + ":" + std::to_string(n_) + ": " + m);
        out_ << result_.failures.back() << "\n";
    }

    bool need_panel() {
        if (panel_) return true;
        fail("no panel yet (a 'panel FILE' line comes first)");
        return false;
    }

    // GAUGE or GAUGE#n.
    Placement* gauge(const std::string& spec) {
        if (!need_panel()) return nullptr;
        std::string name = spec;
        long long nth = 1;
        // Without a number the first match is meant. A number that cannot be read, or is outside 1
        // to 1000, becomes 0, which skips the search and ends in the same failure as a gauge that
        // is not found.
        if (auto h = spec.find('#'); h != std::string::npos) {
            name = spec.substr(0, h);
            if (!integer(spec.substr(h + 1), 1, 1000, nth)) nth = 0;
        }
        Placement* p = nth ? panel_->find(name, static_cast<int>(nth)) : nullptr;
        if (!p) fail("no open window shows gauge '" + spec + "'");
        return p;
    }

    // Reads the window named from word i on. The forms are tried in order: 'window N' for the
    // number in the panel file, then an ident's name, then an ident as a number. Null means the
    // failure has already been reported, so callers just return.
    Panel::Window* window(const std::vector<std::string>& w, std::size_t i) {
        if (!need_panel()) return nullptr;
        long long v;
        std::uint32_t ident;
        Panel::Window* win = nullptr;
        if (i < w.size() && w[i] == "window" && i + 1 < w.size() && integer(w[i + 1], 0, 9999, v))
            win = panel_->by_number(static_cast<int>(v));
        else if (i < w.size() && panel_ident_by_name(w[i], ident)) win = panel_->by_ident(ident);
        else if (i < w.size() && integer(w[i], 0, 0x7FFFFFFF, v))
            win = panel_->by_ident(static_cast<std::uint32_t>(v));
        if (!win) fail("no such window (want a panel ident name or number, or 'window N')");
        return win;
    }

    // Drains before clearing, so that entries still waiting reach the event log but are not
    // counted for the new action. Commands that do not call this, such as set, night and render,
    // add their events to the action before them.
    void begin_action() {
        drain();
        action_events_.clear();
    }

    // Drains after each frame because drain() stamps entries with the panel's current frame and
    // time; drained once at the end, they would all bear the last frame's.
    void run_frames(long long n) {
        for (long long i = 0; i < n && keep_going(); ++i) {
            panel_->frame();
            drain();
        }
    }

    // When full, the earliest lines are kept and later ones just counted; write_log() gives the
    // count as a closing line.
    void add_line(std::string line) {
        if (log_lines_.size() < limits::kMaxLogEntries)
            log_lines_.push_back(std::move(line));
        else
            ++lines_dropped_;
    }

    // New log entries into the event log, with frame and time; the key
    // events also into those of the current action. The bench's own log
    // is emptied, so that a long run keeps only what it reports.
    void drain() {
        const auto& log = bench_.log();
        const long f = panel_ ? panel_->frames_run() : 0;
        const double t = panel_ ? panel_->time() : 0.0;
        std::string line;
        for (const LogEntry& e : log) {
            if (e.kind == LogEntry::Event) {
                if (action_events_.size() < limits::kMaxLogEntries)
                    action_events_.push_back(e);
                else
                    ++action_events_dropped_;
            }
            // Not every entry yields a line: event_log_line() decides, and fills `line` for those
            // that do.
            if (event_log_line(e, f, t, line)) add_line(line);
        }
        bench_.clear_log();
        if (panel_) {
            // The model's notes go to the event log alone; expect event does not see them.
            for (const std::string& m : panel_->model.log) add_line("model: " + m);
            panel_->model.log.clear();
        }
    }

    // Drains once more for entries made since the last command. A log that cannot be written is a
    // failure of the run like any other.
    void write_log() {
        drain();
        const std::string file = out_dir_ + "/" + stem_of(path_) + ".events.log";
        std::string text;
        for (const std::string& l : log_lines_) text += l + "\n";
        if (lines_dropped_)
            text += std::to_string(lines_dropped_) + " more lines dropped (the log keeps " +
                    std::to_string(limits::kMaxLogEntries) + ")\n";
        std::string error;
        if (write_output_file(file, text.data(), text.size(), error))
            result_.written.push_back(file);
        else
            fail(error);
    }

    // Picks the command by its first word and its number of words, so a known command with the
    // wrong count falls through to "cannot read". Arguments are checked before begin_action(), so
    // a mistyped line leaves the previous action's events in place for later expects.
    void command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        long long k;
        double d;
        if (c == "panel" && w.size() == 2) {
            if (panel_) return fail("a scenario loads one panel");
            // A relative panel file is looked up from the scenario's own folder, not from the
            // working folder.
            const std::string file = w[1][0] == '/' ? w[1] : dirname_of(path_) + "/" + w[1];
            PanelCfgChecks checks{bench_.module().name(), [this](const std::string& g) {
                                      return bench_.module().find(g) != nullptr;
                                  }};
            PanelCfg cfg = read_panel_cfg(file, checks);
            for (const std::string& m : cfg.messages) out_ << m << "\n";
            if (cfg.errors) return fail("panel " + file + " has errors (above)");
            if (cfg.windows.empty()) return fail("panel " + file + " has no windows");
            panel_ = std::make_unique<Panel>(bench_, std::move(cfg));
            for (const std::string& m : panel_->messages) out_ << m << "\n";
            if (!panel_->messages.empty()) {
                // Dropped again, so that later commands report that there is no panel instead of
                // working on one that cannot be drawn.
                panel_.reset();
                return fail("panel " + file + " cannot be drawn (above)");
            }
            // Events logged while the panel was loaded go to the event log but do not count for
            // the first expect.
            begin_action();
        } else if (c == "set" && w.size() == 3) {
            if (!need_panel()) return;
            if (!integer(w[1], 1, 0xFFFFFFFFLL, k)) return fail("bad token '" + w[1] + "'");
            const auto token = static_cast<std::uint32_t>(k);
            long long u;
            const std::string& v = w[2];
            // Asked before number(), because strtod would read 0x10 as well and the token would
            // get a double. So 5u and 0x5 are set as integers, 5 and 5.0 as doubles.
            if (integer_form(v)) {
                // Never read as a double instead: 0x1FFFFFFFF is an error.
                const std::string digits = v.back() == 'u' ? v.substr(0, v.size() - 1) : v;
                if (!integer(digits, 0, 0xFFFFFFFFLL, u))
                    return fail("bad value '" + v + "' (a 32-bit integer, 0 to 0xFFFFFFFF)");
                bench_.sim.set_u32(token, static_cast<std::uint32_t>(u));
            } else if (number(v, d)) {
                bench_.sim.set(token, d);
            } else {
                fail("bad value '" + v + "'");
            }
        } else if (c == "send" && w.size() >= 2 && w.size() <= 4) {
            // A key event from outside the module (the keyboard, say), as the
            // host sends a rectangle's event; COUNT times.
            if (!need_panel()) return;
            long long e, v = 0, count = 1;
            if (!integer(w[1], 0x10000, 0x1FFFF, e)) return fail("bad key event '" + w[1] + "'");
            if (w.size() > 2 && !integer(w[2], 0, 0xFFFFFFFFLL, v)) return fail("bad value '" + w[2] + "'");
            if (w.size() > 3 && !integer(w[3], 1, 10000, count)) return fail("bad count '" + w[3] + "'");
            begin_action();
            for (long long i = 0; i < count && keep_going(); ++i)
                bench_.service_event(static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(v), Source::HostRect);
            // Applied once after the whole count, not between the events.
            panel_->apply_queued();
        } else if (c == "frames" && w.size() == 2) {
            if (!need_panel()) return;
            if (!integer(w[1], 0, 1000000, k)) return fail("bad frame count '" + w[1] + "'");
            begin_action();
            run_frames(k);
        } else if (c == "seconds" && w.size() == 2) {
            if (!need_panel()) return;
            // Written as !(d >= 0) so that nan is refused as well; inf fails the upper limit.
            if (!number(w[1], d) || !(d >= 0) || d > 36000) return fail("bad seconds '" + w[1] + "'");
            begin_action();
            // Rounds up to whole frames, so a short time still runs one. The 1e-9 takes off
            // rounding noise: with frames of 1/18 s, 0.5 s is 9 frames, and a quotient of
            // 9.0000000001 must not become 10.
            run_frames(static_cast<long long>(std::ceil(d / SimModel::kFrameSeconds - 1e-9)));
        } else if ((c == "click" && (w.size() == 4 || w.size() == 5)) ||
                   (c == "hold" && (w.size() == 5 || w.size() == 6))) {
            Placement* p = gauge(w[1]);
            long long x, y, n = 0;
            if (!p) return;
            if (!integer(w[2], -100000, 100000, x) || !integer(w[3], -100000, 100000, y))
                return fail("bad point '" + w[2] + " " + w[3] + "'");
            // Index of the optional button: 4 for a click; for a hold the frame count stands there
            // and moves it on to 5.
            std::size_t at = 4;
            if (c == "hold" && !integer(w[at++], 0, 100000, n)) return fail("bad frame count '" + w[4] + "'");
            Button b = Button::Left;
            if (at < w.size()) {
                if (w[at] == "right") b = Button::Right;
                else if (w[at] != "left") return fail("bad button '" + w[at] + "' (left or right)");
            }
            begin_action();
            bool answered;
            if (c == "click") {
                answered = bench_.click(p, static_cast<int>(x), static_cast<int>(y), b);
            } else {
                // The held rectangle acts again after each frame of the panel.
                Hit hit = bench_.hit_test(p, static_cast<int>(x), static_cast<int>(y), b);
                answered = bench_.click(p, static_cast<int>(x), static_cast<int>(y), b);
                for (long long i = 0; i < n && answered && keep_going(); ++i) {
                    panel_->frame();
                    drain();
                    // The gauge's window may have closed under the button.
                    if (!panel_->placed_now(p)) break;
                    // A repeating rectangle held for 5 frames is clicked 6 times: once at the
                    // press and once after each frame. For others the frames run without further
                    // clicks.
                    if (hit.rect && (hit.rect->flags & b7::kMouseRepeat))
                        bench_.click(p, static_cast<int>(x), static_cast<int>(y), b);
                }
            }
            panel_->apply_queued();
            if (!answered) fail("nothing answers a " + c + " at " + w[2] + "," + w[3] + " of " + w[1]);
        } else if (c == "drag" && w.size() == 4) {
            // A left drag to gauge pixel X, Y (the throttle levers).
            Placement* p = gauge(w[1]);
            long long x, y;
            if (!p) return;
            if (!integer(w[2], -100000, 100000, x) || !integer(w[3], -100000, 100000, y))
                return fail("bad point '" + w[2] + " " + w[3] + "'");
            begin_action();
            const bool answered = bench_.drag(p, static_cast<int>(x), static_cast<int>(y));
            panel_->apply_queued();
            if (!answered) fail("nothing answers a drag at " + w[2] + "," + w[3] + " of " + w[1]);
        } else if ((c == "open" || c == "close" || c == "toggle") && w.size() >= 2) {
            Panel::Window* win = window(w, 1);
            if (!win) return;
            begin_action();
            // A toggle is settled by the window's state now; open and close are passed on even if
            // the window is already so.
            if (c == "open" || (c == "toggle" && !win->open)) panel_->open(*win);
            else panel_->close(*win);
        } else if (c == "night" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
            if (!need_panel()) return;
            panel_->renderer.options.night = w[1] == "on";
        } else if (c == "render" && w.size() >= 2) {
            if (!need_panel()) return;
            Panel::Window* win = nullptr;
            if (w.size() > 2) {
                win = window(w, 2);
                if (!win) return;
            } else {
                // Without a window named, the first open one in the panel's order is drawn.
                for (Panel::Window& x : panel_->windows())
                    if (x.open && !win) win = &x;
                if (!win) return fail("no window is open to render");
            }
            // Checked before the name is joined to the output folder, so that a scenario writes
            // its images inside it.
            if (!stays_inside(w[1]))
                return fail("render file '" + w[1] +
                            "' is outside the output folder (--out); a relative "
                            "name without '..' is wanted");
            const std::string file = out_dir_ + "/" + w[1];
            if (win->too_large)
                return fail("window " + std::to_string(win->cfg.number) +
                            " is over the image limits");
            std::string error;
            if (!write_png(panel_->render(*win), file, error)) return fail(error);
            result_.written.push_back(file);
        } else if (c == "expect" && w.size() >= 3) {
            expect(w);
        } else {
            fail("cannot read '" + c + "' with " + std::to_string(w.size() - 1) + " arguments");
        }
    }

    // Compares and reports without starting a new action, so several expects in a row can check
    // the same events.
    void expect(const std::vector<std::string>& w) {
        const std::string& what = w[1];
        long long k;
        double d, tol = 1e-6;
        if ((what == "event" || what == "no-event") && (w.size() == 3 || w.size() == 4)) {
            if (!integer(w[2], 0, 0xFFFFFFFFLL, k)) return fail("bad event '" + w[2] + "'");
            // -1 stands for any value; it cannot clash with a written one, as those start at 0.
            long long v = -1;
            if (w.size() == 4 && !integer(w[3], 0, 0xFFFFFFFFLL, v)) return fail("bad value '" + w[3] + "'");
            std::string seen;
            bool found = false;
            for (const LogEntry& e : action_events_) {
                // The list goes on after a match, because a failed no-event shows everything that
                // was seen.
                seen += (seen.empty() ? "" : ", ") + hex(e.a) + " " + std::to_string(e.b);
                if (e.a == k && (v < 0 || e.b == v)) found = true;
            }
            if (action_events_dropped_)
                seen += ", and " + std::to_string(action_events_dropped_) + " more not kept";
            const std::string want = hex(static_cast<std::uint32_t>(k)) + (v >= 0 ? " value " + std::to_string(v) : "");
            if (what == "event" && !found)
                fail("expected event " + want + "; seen: " + (seen.empty() ? "no events" : seen));
            if (what == "no-event" && found) fail("expected no event " + want + "; seen: " + seen);
        } else if (what == "var" && (w.size() == 4 || w.size() == 5)) {
            if (!integer(w[2], 1, 0xFFFFFFFFLL, k)) return fail("bad token '" + w[2] + "'");
            if (!number(w[3], d)) {
                long long u;
                if (!integer(w[3], 0, 0xFFFFFFFFLL, u)) return fail("bad value '" + w[3] + "'");
                d = static_cast<double>(u);
            }
            if (w.size() == 5 && !number(w[4], tol)) return fail("bad tolerance '" + w[4] + "'");
            // Read from the sim directly, so this check works without a panel.
            const double seen = bench_.sim.number(static_cast<std::uint32_t>(k));
            // Written as !(... <= tol) so that a nan fails the check; with > it would pass.
            if (!(std::fabs(seen - d) <= tol)) {
                char b[128];
                const bool integer_token = bench_.sim.is_integer(static_cast<std::uint32_t>(k));
                if (integer_token) std::snprintf(b, sizeof b, "expected token %lld = 0x%llX; seen 0x%X", k,
                                                 static_cast<long long>(d), static_cast<unsigned>(seen));
                else std::snprintf(b, sizeof b, "expected token %lld = %g (within %g); seen %g", k, d, tol, seen);
                fail(b);
            }
        } else if (what == "shown" && (w.size() == 5 || w.size() == 6)) {
            Placement* p = gauge(w[2]);
            if (!p) return;
            std::string el = w[3];
            int axis = 0;
            // 3.y is element 3, axis 1: elements count from 1 in a scenario and from 0 in shown(),
            // so value[1] of shown(2) is read. Without a suffix the axis is x, and an unknown
            // suffix gives -1, which is refused below.
            if (auto dot = el.find('.'); dot != std::string::npos) {
                const std::string a = el.substr(dot + 1);
                axis = a == "x" ? 0 : a == "y" ? 1 : a == "rot" ? 2 : -1;
                el.erase(dot);
            }
            if (axis < 0 || !integer(el, 1, static_cast<long long>(p->shown().size()), k))
                return fail("bad element '" + w[3] + "' (1 to " + std::to_string(p->shown().size()) + ", optionally .x .y .rot)");
            if (!number(w[4], d)) return fail("bad value '" + w[4] + "'");
            if (w.size() == 6 && !number(w[5], tol)) return fail("bad tolerance '" + w[5] + "'");
            const double seen = p->shown(static_cast<std::size_t>(k - 1)).value[axis];
            if (!(std::fabs(seen - d) <= tol)) {
                char b[160];
                std::snprintf(b, sizeof b, "expected element %s of %s to show %g (within %g); seen %g",
                              w[3].c_str(), w[2].c_str(), d, tol, seen);
                fail(b);
            }
        } else if (what == "window" && w.size() == 4 && (w[3] == "open" || w[3] == "closed")) {
            // The state word is cut off, so that window() sees just the words that name the
            // window.
            std::vector<std::string> spec(w.begin(), w.end() - 1);
            Panel::Window* win = window(spec, 2);
            if (!win) return;
            if (win->open != (w[3] == "open"))
                fail("expected window " + w[2] + " " + w[3] + "; it is " + (win->open ? "open" : "closed"));
        } else {
            fail("cannot read this expectation");
        }
    }

    Bench& bench_;
    std::string path_, out_dir_;
    std::ostream& out_;
    // Line being carried out, counted from 1; 0 until the first is read.
    int n_ = 0;
    std::unique_ptr<Panel> panel_;
    // A copy, but its stop flag stays the caller's: the pointer must remain valid for the whole
    // run, and the flag is read afresh at each check.
    RunLimits limits_;
    // Set when the Runner is built, so reading the scenario file does not count against the time
    // limit.
    std::chrono::steady_clock::time_point start_;
    bool stopped_ = false;
    std::vector<LogEntry> action_events_;  // key events since the action began
    std::size_t action_events_dropped_ = 0, lines_dropped_ = 0;
    std::vector<std::string> log_lines_;
    ScenarioResult result_;
};

}  // namespace

ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const std::string& out_dir, std::ostream& out,
                            const RunLimits& limits) {
    // Entries from before this run would otherwise end up in its event log. Nothing else on the
    // bench is reset here, so values set earlier carry over.
    bench.clear_log();
    Runner r(bench, path, out_dir, out, limits);
    return r.run(text);
}

ScenarioResult run_scenario_file(Bench& bench, const std::string& path, const std::string& out_dir,
                                 std::ostream& out, const RunLimits& limits) {
    std::string text, error;
    if (!read_input_file(path, limits::kMaxTextFile, text, error)) {
        ScenarioResult r;
        // No line number, as none was reached. No event log is written in this case.
        r.failures.push_back(path + ": " + error);
        out << r.failures.back() << "\n";
        return r;
    }
    return run_scenario(bench, text, path, out_dir, out, limits);
}

}  // namespace bench
