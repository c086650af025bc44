#include "bench/cli/scenario.h"

#include <strings.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/host/event_log.h"
#include "bench/host/names.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/screen.h"
#include "bench/sim/pilot.h"
#include "bench/sim/tokens.h"

namespace bench {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w.front() == '"') {
            // A quoted word runs to the next quote.
            std::string rest = w;
            while (rest.size() < 2 || rest.back() != '"') {
                std::string more;
                if (!(in >> more)) break;
                rest += " " + more;
            }
            w = rest.size() >= 2 && rest.back() == '"' ? rest.substr(1, rest.size() - 2)
                                                       : rest.substr(1);
        }
        out.push_back(w);
    }
    return out;
}

bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

bool integer(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Decimal, or hexadecimal after 0x; a leading 0 is no octal.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    out = std::strtoll(s.c_str(), &end, hex ? 16 : 10);
    return errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

std::string dirname_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

std::string stem_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    std::string f = cut == std::string::npos ? path : path.substr(cut + 1);
    if (auto dot = f.rfind('.'); dot != std::string::npos) f.erase(dot);
    return f;
}

// A window as a line names it: `window N`, a panel ident (name or number)
// or a title.
struct WindowRef {
    enum Kind { None, Number, Ident, Title } kind = None;
    std::uint32_t n = 0;
    std::string text;  // as written
};

// One line of a scenario, read and checked: what it does and its arguments.
struct Step {
    int line = 0;
    std::string command;  // "panel", "set", ..., "expect event", ...
    std::string text;     // the panel file, the render file
    std::string gauge;    // GAUGE of GAUGE#n
    int nth = 1;
    WindowRef window;
    std::uint32_t number = 0;    // token or key event
    TokenValue value;            // set, expect var
    long long count = 0;         // frames, hold frames, send count
    long long event_value = -1;  // send, expect event: -1 any
    int x = 0, y = 0;
    Button button = Button::Left;
    double tolerance = 1e-6;
    int element = 0, axis = 0;  // expect shown
    bool flag = false;          // night on, window open, start air
    double numbers[3] = {};     // control: value; start air: feet, heading, knots
};

class Runner {
public:
    Runner(Bench& b, const std::string& path, const ScenarioOptions& o, std::ostream& out)
        : bench_(b),
          path_(path),
          out_dir_(o.out_dir.empty() ? "." : o.out_dir),
          strict_(o.strict),
          out_(out),
          timeout_(o.timeout_seconds),
          stop_(o.stop),
          action_start_(b.event_log().pushed()),
          logged_(action_start_) {}

    ScenarioResult run(const std::string& text) {
        if (!check(text)) {
            result_.refused = true;
            return std::move(result_);
        }
        std::error_code ec;
        std::filesystem::create_directories(out_dir_, ec);
        if (ec) {
            error(0, "cannot make the output folder '" + out_dir_ + "': " + ec.message());
            result_.refused = true;
            return std::move(result_);
        }
        start_ = std::chrono::steady_clock::now();
        for (const Step& s : steps_) {
            n_ = s.line;
            if (!keep_going()) break;
            const std::uint64_t dropped = bench_.events_dropped();
            act(s);
            drain();
            if (bench_.events_dropped() > dropped)
                fail("a call into the module sent more than " +
                     std::to_string(limits::kMaxEventsPerAction) + " key events; " +
                     std::to_string(bench_.events_dropped() - dropped) +
                     " more were dropped (not logged, not seen by the model)");
        }
        write_log();
        return std::move(result_);
    }

private:
    // ---- Reading and checking, before anything runs ----

    void error(int line, const std::string& m) {
        result_.failures.push_back(path_ + (line ? ":" + std::to_string(line) : std::string()) +
                                   ": error: " + m);
        out_ << result_.failures.back() << "\n";
    }

    void warning(int line, const std::string& m) {
        const std::string w = path_ + ":" + std::to_string(line) + ": warning: " + m;
        out_ << w << "\n";
        if (strict_) result_.failures.push_back(w);
    }

    bool check(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find('\0') != std::string::npos) {
                error(n, "line holds a NUL byte");
                continue;
            }
            // A '#' starts a comment at the line's start or after a blank;
            // inside a word it is part of it (GAUGE#2).
            for (std::size_t c = line.find('#'); c != std::string::npos; c = line.find('#', c + 1))
                if (c == 0 || line[c - 1] == ' ' || line[c - 1] == '\t') {
                    line.erase(c);
                    break;
                }
            std::vector<std::string> w = words(line);
            if (w.empty()) continue;
            Step s;
            s.line = n;
            std::string problem;
            if (read_step(w, s, problem)) {
                if (s.command == "panel")
                    problem = load_panel(s);
                else if (!panel_cfg_)
                    problem = "no panel yet (a 'panel FILE' line comes first)";
                else if (s.command == "stations")
                    problem = load_stations(s);
                else
                    problem = check_references(s);
            }
            if (!problem.empty()) {
                error(n, problem);
                continue;
            }
            if (s.command == "set" && aircraft::model_writes(s.number))
                warning(n, describe_token(s.number) +
                               " is the aircraft model's reading: the model writes it every frame "
                               "(docs/aircraft.md)");
            steps_.push_back(std::move(s));
        }
        return result_.failures.empty();
    }

    // The panel, checked as `gaugebench check` does; its messages are the
    // scenario's.
    std::string load_panel(const Step& s) {
        if (panel_cfg_) return "a scenario loads one panel";
        const std::string file = s.text[0] == '/' ? s.text : dirname_of(path_) + "/" + s.text;
        LintedPanel lp = lint_panel_file(bench_, file);
        for (const Diagnostic& d : lp.diagnostics.list) {
            out_ << d.str() << "\n";
            if (d.error || strict_) result_.failures.push_back(d.str());
        }
        if (lp.diagnostics.failed(strict_))
            return "panel " + s.text + ": " + lp.diagnostics.summary() +
                   (lp.diagnostics.errors() ? "" : " (strict)");
        if (lp.cfg.windows.empty()) return "panel " + file + " has no windows";
        panel_cfg_ = std::make_unique<PanelCfg>(std::move(lp.cfg));
        return {};
    }

    // A stations file, read whole now; its mistakes are FILE:LINE messages.
    std::string load_stations(Step& s) {
        const std::string file = s.text[0] == '/' ? s.text : dirname_of(path_) + "/" + s.text;
        aircraft::Stations st;
        std::vector<std::string> messages;
        const bool ok = aircraft::read_stations(file, st, messages);
        for (const std::string& m : messages) out_ << m << "\n";
        if (!ok) return "stations " + s.text + " not read";
        s.count = static_cast<long long>(stations_.size());
        stations_.push_back(std::move(st));
        return {};
    }

    // The gauges and windows a line names are in the panel.
    std::string check_references(const Step& s) {
        if (!s.gauge.empty()) {
            int count = 0;
            std::vector<std::string> names;
            for (const WindowCfg& w : panel_cfg_->windows)
                for (const GaugeLine& g : w.gauges) {
                    if (g.gauge == s.gauge) ++count;
                    names.push_back(g.gauge);
                }
            if (count == 0)
                return "the panel has no gauge '" + s.gauge + "'" + did_you_mean(s.gauge, names);
            if (count < s.nth)
                return "the panel has " + std::to_string(count) + " " + s.gauge +
                       " gauge(s), not " + std::to_string(s.nth);
        }
        if (s.window.kind != WindowRef::None && !find_window_cfg(s.window)) {
            // An ident's typo is nearer an ident than a title.
            std::vector<std::string> idents, titles;
            for (const WindowCfg& w : panel_cfg_->windows) {
                if (!w.title.empty()) titles.push_back(w.title);
                if (!w.ident_text.empty()) idents.push_back(w.ident_text);
            }
            std::string near = did_you_mean(s.window.text, idents);
            if (near.empty()) near = did_you_mean(s.window.text, titles);
            return "the panel has no window '" + s.window.text + "'" + near;
        }
        return {};
    }

    const WindowCfg* find_window_cfg(const WindowRef& r) const {
        for (const WindowCfg& w : panel_cfg_->windows)
            if ((r.kind == WindowRef::Number && w.number == static_cast<int>(r.n)) ||
                (r.kind == WindowRef::Ident && w.has_ident && w.ident == r.n) ||
                (r.kind == WindowRef::Title && strcasecmp(w.title.c_str(), r.text.c_str()) == 0))
                return &w;
        return nullptr;
    }

    static bool read_window(const std::vector<std::string>& w, std::size_t i, std::size_t end,
                            WindowRef& r, std::string& problem) {
        long long v;
        std::uint32_t ident;
        if (i + 2 == end && w[i] == "window") {
            if (!integer(w[i + 1], 0, 9999, v))
                return problem = "bad window number '" + w[i + 1] + "'", false;
            r = {WindowRef::Number, static_cast<std::uint32_t>(v), "window " + w[i + 1]};
            return true;
        }
        if (i + 1 != end)
            return problem =
                       "want one window: a panel ident name or number, a title, or 'window N'",
                   false;
        if (panel_ident_by_name(w[i], ident))
            r = {WindowRef::Ident, ident, w[i]};
        else if (integer(w[i], 0, 0x7FFFFFFF, v))
            r = {WindowRef::Ident, static_cast<std::uint32_t>(v), w[i]};
        else
            r = {WindowRef::Title, 0, w[i]};
        return true;
    }

    static bool read_point(const std::vector<std::string>& w, std::size_t i, Step& s,
                           std::string& problem) {
        long long x, y;
        if (!integer(w[i], -100000, 100000, x) || !integer(w[i + 1], -100000, 100000, y))
            return problem = "bad point '" + w[i] + " " + w[i + 1] + "' (gauge pixels)", false;
        s.x = static_cast<int>(x), s.y = static_cast<int>(y);
        return true;
    }

    static bool read_gauge(const std::string& named, Step& s, std::string& problem) {
        s.gauge = named;
        long long nth = 1;
        if (auto h = named.find('#'); h != std::string::npos) {
            s.gauge = named.substr(0, h);
            if (!integer(named.substr(h + 1), 1, 1000, nth))
                return problem = "bad placement '" + named + "' (GAUGE or GAUGE#N, N from 1)",
                       false;
        }
        s.nth = static_cast<int>(nth);
        return true;
    }

    // A key event's value: a number, or a panel ident name (the window
    // events carry an ident).
    static bool read_event_value(const std::string& v, long long& out, std::string& problem) {
        std::uint32_t ident;
        if (panel_ident_by_name(v, ident)) return out = ident, true;
        if (integer(v, 0, 0xFFFFFFFFLL, out)) return true;
        return problem =
                   "bad value '" + v + "' (a whole number from 0 to 4294967295, or a panel ident)",
               false;
    }

    static bool read_number(const std::string& v, const char* what, double& out,
                            std::string& problem) {
        if (number(v, out)) return true;
        return problem = std::string("bad ") + what + " '" + v + "' (a number)", false;
    }

    static bool arity(const std::vector<std::string>& w, std::size_t lo, std::size_t hi,
                      const char* form, std::string& problem) {
        const std::size_t n = w.size() - 1;
        if (n >= lo && n <= hi) return true;
        problem = "'" + w[0] + "' wants " + form;
        return false;
    }

    // A line's words as a step; false with `problem` when they do not read.
    static bool read_step(const std::vector<std::string>& w, Step& s, std::string& problem) {
        const std::string& c = w[0];
        s.command = c;
        long long k;
        if (c == "panel") {
            if (!arity(w, 1, 1, "FILE", problem)) return false;
            s.text = w[1];
        } else if (c == "set") {
            if (!arity(w, 2, 2, "TOKEN VALUE", problem) || !read_token(w[1], s.number, problem))
                return false;
            if (s.number == 0) return problem = "token 0 is no token", false;
            return read_value(w[2], s.value, problem);
        } else if (c == "send") {
            // A key event from outside the module (the keyboard, say), as the
            // host sends a rectangle's event; COUNT times.
            if (!arity(w, 1, 3, "EVENT [VALUE [COUNT]]", problem) ||
                !read_event(w[1], s.number, problem))
                return false;
            if (s.number < 0x10000 || s.number > 0x1FFFF)
                return problem = "bad key event '" + w[1] + "' (0x10000 to 0x1FFFF)", false;
            s.event_value = 0;
            s.count = 1;
            if (w.size() > 2 && !read_event_value(w[2], s.event_value, problem)) return false;
            if (w.size() > 3 && !integer(w[3], 1, 10000, s.count))
                return problem = "bad count '" + w[3] + "' (1 to 10000)", false;
        } else if (c == "frames") {
            if (!arity(w, 1, 1, "N", problem)) return false;
            if (!integer(w[1], 0, 1000000, s.count))
                return problem = "bad frame count '" + w[1] + "'", false;
        } else if (c == "seconds") {
            double d;
            if (!arity(w, 1, 1, "T", problem)) return false;
            if (!number(w[1], d) || !(d >= 0) || d > 36000)
                return problem = "bad seconds '" + w[1] + "' (0 to 36000)", false;
            s.count = b7::saturate_i64(std::ceil(d / SimModel::kFrameSeconds - 1e-9));
        } else if (c == "click" || c == "hold") {
            const bool hold = c == "hold";
            if (!arity(w, hold ? 4 : 3, hold ? 5 : 4,
                       hold ? "GAUGE X Y N [left|right]" : "GAUGE X Y [left|right]", problem) ||
                !read_gauge(w[1], s, problem) || !read_point(w, 2, s, problem))
                return false;
            std::size_t at = 4;
            if (hold && !integer(w[at++], 0, 100000, s.count))
                return problem = "bad frame count '" + w[4] + "'", false;
            if (at < w.size()) {
                if (w[at] == "right")
                    s.button = Button::Right;
                else if (w[at] != "left")
                    return problem = "bad button '" + w[at] + "' (left or right)", false;
            }
        } else if (c == "drag") {
            // A left drag to gauge pixel X, Y (the throttle levers).
            if (!arity(w, 3, 3, "GAUGE X Y", problem) || !read_gauge(w[1], s, problem))
                return false;
            return read_point(w, 2, s, problem);
        } else if (c == "open" || c == "close" || c == "toggle") {
            if (!arity(w, 1, 2, "a window", problem)) return false;
            return read_window(w, 1, w.size(), s.window, problem);
        } else if (c == "night") {
            if (!arity(w, 1, 1, "on or off", problem)) return false;
            if (w[1] != "on" && w[1] != "off") return problem = "'night' wants on or off", false;
            s.flag = w[1] == "on";
        } else if (c == "render") {
            if (!arity(w, 1, 3, "FILE [WINDOW | screen]", problem)) return false;
            if (!stays_inside(w[1]))
                return problem = "render file '" + w[1] +
                                 "' is outside the output folder (--out); a relative name "
                                 "without '..' is wanted",
                       false;
            s.text = w[1];
            s.flag = w.size() == 3 && w[2] == "screen";  // every open window on the screen
            if (w.size() > 2 && !s.flag) return read_window(w, 2, w.size(), s.window, problem);
        } else if (c == "control") {
            // A flight control, engine lever or model switch: `control elevator 0.2`.
            if (!arity(w, 2, 2, "NAME VALUE", problem) ||
                !read_number(w[2], "value", s.numbers[0], problem))
                return false;
            s.text = w[1];
            return aircraft::check_control(w[1], s.numbers[0], problem);
        } else if (c == "start") {
            // The aircraft's start: `start deck` (cold and dark on the
            // carrier) or `start air FEET HEADING KNOTS`.
            s.flag = w.size() > 1 && w[1] == "air";
            if (!(w.size() == 2 && w[1] == "deck") && !(s.flag && w.size() == 5))
                return problem = "'start' wants deck, or air FEET HEADING KNOTS", false;
            if (!s.flag) return true;
            // clang-format off
            const struct { const char* what; double lo, hi; } limits[] = {
                {"altitude", 500, 40000}, {"heading", 0, 360}, {"airspeed", 90, 350}};
            // clang-format on
            for (int i = 0; i < 3; ++i) {
                double& v = s.numbers[i];
                if (!number(w[static_cast<std::size_t>(i) + 2], v) ||
                    !(v >= limits[i].lo && v <= limits[i].hi)) {
                    char b[96];
                    std::snprintf(b, sizeof b, "bad %s '%s' (%g to %g)", limits[i].what,
                                  w[static_cast<std::size_t>(i) + 2].c_str(), limits[i].lo,
                                  limits[i].hi);
                    return problem = b, false;
                }
            }
        } else if (c == "stations") {
            if (!arity(w, 1, 1, "FILE", problem)) return false;
            s.text = w[1];
        } else if (c == "pilot") {
            // A pilot's hold: `pilot airspeed 140`, `pilot off`.
            s.text = w.size() > 1 ? w[1] : "";
            if (w.size() == 2 && (w[1] == "off" || w[1] == "home")) return true;
            if (w.size() != 3) return aircraft::Holds::check("", 0, problem);
            return read_number(w[2], "value", s.numbers[0], problem) &&
                   aircraft::Holds::check(w[1], s.numbers[0], problem);
        } else if (c == "weather" || c == "wind" || c == "carrier") {
            // `weather HUMIDITY% SEA-LEVEL-C`, `wind FROM KNOTS`, `carrier COURSE KNOTS`.
            // clang-format off
            const struct { const char* verb; const char* usage; double lo[2], hi[2]; } forms[] = {
                {"weather", "HUMIDITY% SEA-LEVEL-C", {0, -40}, {100, 50}},
                {"wind",    "FROM-DEGREES KNOTS",    {0, 0},   {360, 100}},
                {"carrier", "COURSE-DEGREES KNOTS",  {0, 0},   {360, 35}},
            };
            // clang-format on
            for (const auto& f : forms) {
                if (c != f.verb) continue;
                if (!arity(w, 2, 2, f.usage, problem)) return false;
                for (int i = 0; i < 2; ++i) {
                    double& v = s.numbers[i];
                    const std::string& word = w[static_cast<std::size_t>(i) + 1];
                    if (!number(word, v) || !(v >= f.lo[i] && v <= f.hi[i])) {
                        char b[128];
                        std::snprintf(b, sizeof b, "bad %s value '%s' (%g to %g)", f.verb,
                                      word.c_str(), f.lo[i], f.hi[i]);
                        return problem = b, false;
                    }
                }
            }
        } else if (c == "expect" && w.size() == 2 && (w[1] == "crashed" || w[1] == "trapped")) {
            s.command = "expect " + w[1];
        } else if (c == "expect" && w.size() >= 2) {
            const std::string& what = w[1];
            s.command = "expect " + what;
            if (what == "event" || what == "no-event") {
                if (w.size() < 3 || w.size() > 4)
                    return problem = "'expect " + what + "' wants EVENT [VALUE]", false;
                if (!read_event(w[2], s.number, problem)) return false;
                return w.size() < 4 || read_event_value(w[3], s.event_value, problem);
            }
            if (what == "var") {
                if (w.size() < 4 || w.size() > 5)
                    return problem = "'expect var' wants TOKEN VALUE [TOL]", false;
                if (!read_token(w[2], s.number, problem) || !read_value(w[3], s.value, problem))
                    return false;
                return w.size() < 5 || read_number(w[4], "tolerance", s.tolerance, problem);
            }
            if (what == "shown") {
                if (w.size() < 5 || w.size() > 6)
                    return problem = "'expect shown' wants GAUGE N[.x|.y|.rot] VALUE [TOL]", false;
                if (!read_gauge(w[2], s, problem)) return false;
                std::string el = w[3];
                if (auto dot = el.find('.'); dot != std::string::npos) {
                    const std::string a = el.substr(dot + 1);
                    s.axis = a == "x" ? 0 : a == "y" ? 1 : a == "rot" ? 2 : -1;
                    el.erase(dot);
                }
                if (s.axis < 0 || !integer(el, 1, 100000, k))
                    return problem = "bad element '" + w[3] + "' (N from 1, optionally .x .y .rot)",
                           false;
                s.element = static_cast<int>(k);
                double d;
                if (!read_number(w[4], "value", d, problem)) return false;
                s.value = {false, d, 0};
                return w.size() < 6 || read_number(w[5], "tolerance", s.tolerance, problem);
            }
            if (what == "window") {
                if (w.size() < 4 || (w.back() != "open" && w.back() != "closed"))
                    return problem = "'expect window' wants a window and open or closed", false;
                s.flag = w.back() == "open";
                return read_window(w, 2, w.size() - 1, s.window, problem);
            }
            if (what == "crashed" || what == "trapped")
                return problem = "'expect " + what + "' wants nothing after it", false;
            problem = "unknown expectation '" + what + "'" +
                      did_you_mean(what, {"event", "no-event", "var", "shown", "window", "crashed",
                                          "trapped"});
            return false;
        } else {
            static const std::vector<std::string> kCommands = {
                "panel", "set",      "send",   "frames", "seconds", "click",  "hold",
                "drag",  "open",     "close",  "toggle", "night",   "render", "control",
                "start", "stations", "expect", "pilot",  "weather", "wind",   "carrier"};
            problem = "unknown command '" + c + "'" + did_you_mean(c, kCommands);
            return false;
        }
        return true;
    }

    // ---- Running ----

    // False once the run is interrupted or over its time limit (said once,
    // at the line it reached).
    bool keep_going() {
        if (stopped_) return false;
        if (stop_ && *stop_) {
            stopped_ = true;
            fail("interrupted; the event log so far is written");
        } else if (timeout_ > 0 &&
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start_)
                           .count() > timeout_) {
            stopped_ = true;
            char b[96];
            std::snprintf(b, sizeof b, "over the time limit of %g s (--timeout); stopped here",
                          timeout_);
            fail(b);
        }
        return !stopped_;
    }

    void fail(const std::string& m) {
        result_.failures.push_back(path_ + ":" + std::to_string(n_) + ": " + m);
        out_ << result_.failures.back() << "\n";
    }

    Placement* gauge(const Step& s) {
        Placement* p = panel_run_->find(s.gauge, s.nth);
        if (!p)
            fail("no open window shows gauge '" + s.gauge +
                 (s.nth > 1 ? "#" + std::to_string(s.nth) : "") + "'");
        return p;
    }

    Panel::Window* window(const WindowRef& r) {
        const WindowCfg* c = find_window_cfg(r);
        Panel::Window* win = c ? panel_run_->by_number(c->number) : nullptr;
        if (!win) fail("no window '" + r.text + "'");
        return win;
    }

    void begin_action() { action_start_ = bench_.event_log().pushed(); }

    void run_frames(long long n) {
        for (long long i = 0; i < n && keep_going(); ++i) {
            panel_run_->frame();
            drain();
        }
    }

    void add_line(std::string line) {
        if (log_lines_.size() < limits::kMaxLogEntries)
            log_lines_.push_back(std::move(line));
        else
            ++lines_dropped_;
    }

    // New log entries into the event log, with frame and time.
    void drain() {
        const auto& log = bench_.event_log();
        const long f = panel_run_ ? panel_run_->frames_run() : 0;
        const double t = panel_run_ ? panel_run_->time() : 0.0;
        const auto since = log.since(logged_);
        if (since.lost) add_line(std::to_string(since.lost) + " events dropped (log full)");
        std::string line;
        for (std::size_t i = since.from; i < log.size(); ++i)
            if (event_log_line(log[i], f, t, line)) add_line(line);
        logged_ = log.pushed();
        if (panel_run_)
            write_model_notes(panel_run_->model.log, noted_,
                              [this](const std::string& l) { add_line(l); });
    }

    // STEM.events.log, whole or not at all; "\n" line ends in both hosts.
    void write_log() {
        drain();
        const std::string file = out_dir_ + "/" + stem_of(path_) + ".events.log";
        std::string text;
        for (const std::string& l : log_lines_) text += l + "\n";
        if (lines_dropped_)
            text += std::to_string(lines_dropped_) + " more lines dropped (the log keeps " +
                    std::to_string(limits::kMaxLogEntries) + ")\n";
        std::string error;
        if (!write_output_file(file, text.data(), text.size(), error)) return fail(error);
        result_.written.push_back(file);
    }

    void act(const Step& s) {
        const std::string& c = s.command;
        if (c == "panel") {
            panel_run_ = std::make_unique<Panel>(bench_, *panel_cfg_);
            if (!panel_run_->problems.empty()) {
                // Found only now: what the gauges make of a window's size.
                for (const Panel::Problem& p : panel_run_->problems)
                    out_ << panel_run_->message(p) << "\n";
                fail("panel " + s.text + " cannot be drawn (above)");
                stopped_ = true;
                return;
            }
            begin_action();
        } else if (c == "set") {
            if (s.value.integer)
                bench_.sim.set_u32(s.number, s.value.u);
            else
                bench_.sim.set(s.number, s.value.d);
        } else if (c == "send") {
            begin_action();
            for (long long i = 0; i < s.count && keep_going(); ++i)
                bench_.service_event(s.number, static_cast<std::uint32_t>(s.event_value),
                                     Source::HostRect);
            panel_run_->apply_queued();
        } else if (c == "frames" || c == "seconds") {
            begin_action();
            run_frames(s.count);
        } else if (c == "click" || c == "hold") {
            Placement* p = gauge(s);
            if (!p) return;
            begin_action();
            bool answered;
            if (c == "click") {
                answered = bench_.click(p, s.x, s.y, s.button);
            } else {
                // The held rectangle acts again after each frame of the panel.
                Hit hit = bench_.hit_test(p, s.x, s.y, s.button);
                answered = bench_.click(p, s.x, s.y, s.button);
                for (long long i = 0; i < s.count && answered && keep_going(); ++i) {
                    panel_run_->frame();
                    drain();
                    // The gauge's window may have closed under the button.
                    if (!panel_run_->placed_now(p)) break;
                    if (hit.rect && (hit.rect->flags & b7::kMouseRepeat))
                        bench_.click(p, s.x, s.y, s.button);
                }
            }
            panel_run_->apply_queued();
            if (!answered)
                fail("nothing answers a " + c + " at " + std::to_string(s.x) + "," +
                     std::to_string(s.y) + " of " + s.gauge);
        } else if (c == "drag") {
            Placement* p = gauge(s);
            if (!p) return;
            begin_action();
            const bool answered = bench_.drag(p, s.x, s.y);
            panel_run_->apply_queued();
            if (!answered)
                fail("nothing answers a drag at " + std::to_string(s.x) + "," +
                     std::to_string(s.y) + " of " + s.gauge);
        } else if (c == "open" || c == "close" || c == "toggle") {
            Panel::Window* win = window(s.window);
            if (!win) return;
            begin_action();
            if (c == "open" || (c == "toggle" && !win->open))
                panel_run_->open(*win);
            else
                panel_run_->close(*win);
        } else if (c == "night") {
            night_ = s.flag;
        } else if (c == "render" && s.flag) {
            // Every open window, composed as the live viewer shows them.
            panel_run_->renderer.options.night = night_;
            const std::string file = out_dir_ + "/" + s.text;
            std::string problem;
            if (!write_png(screen::render(*panel_run_, 1.0), file, problem)) return fail(problem);
            result_.written.push_back(file);
        } else if (c == "render") {
            Panel::Window* win = nullptr;
            if (s.window.kind != WindowRef::None) {
                win = window(s.window);
                if (!win) return;
            } else {
                for (Panel::Window& x : panel_run_->windows())
                    if (x.open && !win) win = &x;
                if (!win) return fail("no window is open to render");
            }
            panel_run_->renderer.options.night = night_;
            if (!win->over_limits.empty()) return fail(win->over_limits);
            const std::string file = out_dir_ + "/" + s.text;
            std::string problem;
            if (!write_png(panel_run_->render(*win), file, problem)) return fail(problem);
            result_.written.push_back(file);
        } else if (c == "control" || c == "start" || c == "stations" || c == "pilot" ||
                   c == "weather" || c == "wind" || c == "carrier") {
            aircraft_step(s);
        } else {
            expect(s);
        }
    }

    // The aircraft model's lines, checked when read.
    void aircraft_step(const Step& s) {
        SimModel& m = panel_run_->model;
        if (s.command == "control") {
            std::string problem;
            if (!m.set_control(s.text, s.numbers[0], problem)) fail(problem);
        } else if (s.command == "start") {
            if (s.flag)
                m.start_in_air(s.numbers[0], s.numbers[1], s.numbers[2]);
            else
                m.reset();
        } else if (s.command == "pilot") {
            m.holds.set(s.text, s.numbers[0]);
        } else if (s.command == "weather") {
            m.aircraft.world.humidity = s.numbers[0] / 100;
            m.aircraft.world.sea_level_c = s.numbers[1];
        } else if (s.command == "wind") {
            m.aircraft.world.wind_from_deg = s.numbers[0];
            m.aircraft.world.wind_kt = s.numbers[1];
        } else if (s.command == "carrier") {
            m.aircraft.world.ship_course_deg = s.numbers[0];
            m.aircraft.world.ship_kt = s.numbers[1];
        } else {
            m.aircraft.stations = stations_[static_cast<std::size_t>(s.count)];
        }
    }

    void expect(const Step& s) {
        const std::string& what = s.command;
        if (what == "expect event" || what == "expect no-event") {
            std::string seen;
            bool found = false;
            const auto& log = bench_.event_log();
            const auto since = log.since(action_start_);
            for (std::size_t i = since.from; i < log.size(); ++i) {
                if (log[i].kind != LogEntry::Event) continue;
                seen += (seen.empty() ? "" : ", ") + describe_event(log[i].a) + " " +
                        std::to_string(log[i].b);
                if (log[i].a == s.number && (s.event_value < 0 || log[i].b == s.event_value))
                    found = true;
            }
            if (since.lost) seen += " (and " + std::to_string(since.lost) + " earlier, not kept)";
            const std::string want =
                describe_event(s.number) +
                (s.event_value >= 0 ? " value " + std::to_string(s.event_value) : "");
            if (what == "expect event" && !found)
                fail("expected event " + want + "; seen: " + (seen.empty() ? "no events" : seen));
            if (what == "expect no-event" && found)
                fail("expected no event " + want + "; seen: " + seen);
        } else if (what == "expect var") {
            const double d = s.value.integer ? static_cast<double>(s.value.u) : s.value.d;
            const double seen = bench_.sim.number(s.number);
            if (!(std::fabs(seen - d) <= s.tolerance)) {
                char b[160];
                const std::string token = describe_token(s.number);
                if (bench_.sim.is_integer(s.number))
                    std::snprintf(b, sizeof b, "expected token %s = 0x%llX; seen 0x%X",
                                  token.c_str(), static_cast<unsigned long long>(d),
                                  static_cast<unsigned>(seen));
                else
                    std::snprintf(b, sizeof b, "expected token %s = %g (within %g); seen %g",
                                  token.c_str(), d, s.tolerance, seen);
                fail(b);
            }
        } else if (what == "expect shown") {
            Placement* p = gauge(s);
            if (!p) return;
            if (static_cast<std::size_t>(s.element) > p->shown().size())
                return fail(s.gauge + " has " + std::to_string(p->shown().size()) +
                            " elements, not " + std::to_string(s.element));
            const double seen = p->shown(static_cast<std::size_t>(s.element - 1)).value[s.axis];
            if (!(std::fabs(seen - s.value.d) <= s.tolerance)) {
                static const char* const kAxis[] = {"", ".y", ".rot"};
                char b[200];
                std::snprintf(
                    b, sizeof b, "expected element %d%s of %s to show %g (within %g); seen %g",
                    s.element, kAxis[s.axis], s.gauge.c_str(), s.value.d, s.tolerance, seen);
                fail(b);
            }
        } else if (what == "expect crashed" || what == "expect trapped") {
            const aircraft::State& st = panel_run_->model.aircraft.state();
            const bool crashed = st.crashed;
            const bool trapped = st.outcome == aircraft::Outcome::Trapped;
            if (what == "expect crashed" && !crashed)
                fail("expected a crash; the aircraft has not crashed");
            if (what == "expect trapped" && !trapped)
                fail(std::string("expected a trap; ") + (crashed        ? "the aircraft crashed"
                                                         : st.on_ground ? "no wire holds it"
                                                                        : "it is flying"));
        } else if (what == "expect window") {
            Panel::Window* win = window(s.window);
            if (!win) return;
            if (win->open != s.flag)
                fail("expected window " + s.window.text + " " + (s.flag ? "open" : "closed") +
                     "; it is " + (win->open ? "open" : "closed"));
        }
    }

    Bench& bench_;
    std::string path_, out_dir_;
    bool strict_;
    std::ostream& out_;
    int n_ = 0;
    std::vector<Step> steps_;
    std::unique_ptr<PanelCfg> panel_cfg_;       // as checked
    std::vector<aircraft::Stations> stations_;  // each stations line's file, as checked
    std::unique_ptr<Panel> panel_run_;          // while running
    bool night_ = false;
    double timeout_;
    const volatile std::sig_atomic_t* stop_;
    std::chrono::steady_clock::time_point start_;
    bool stopped_ = false;
    std::size_t lines_dropped_ = 0;
    std::uint64_t action_start_ = 0, logged_ = 0;  // sequence numbers in the event log
    std::uint64_t noted_ = 0;                      // the model log's next sequence number to write
    std::vector<std::string> log_lines_;
    ScenarioResult result_;
};

}  // namespace

ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const ScenarioOptions& options, std::ostream& out) {
    bench.clear_log();
    Runner r(bench, path, options, out);
    return r.run(text);
}

ScenarioResult run_scenario_file(Bench& bench, const std::string& path,
                                 const ScenarioOptions& options, std::ostream& out) {
    std::string text, error;
    if (!read_input_file(path, limits::kMaxTextFile, text, error)) {
        ScenarioResult r;
        r.refused = true;
        r.failures.push_back(path + ": error: " + error);
        out << r.failures.back() << "\n";
        return r;
    }
    return run_scenario(bench, text, path, options, out);
}

}  // namespace bench
