// A scenario is read whole and checked before any line runs. Each verb is
// one row of kVerbs (its name, the arguments it takes, how it reads, how
// it is checked against the panel, how it runs) and one step type: a new
// verb is a row, a type, a read() and a run().
#include "bench/cli/scenario.h"

#include <strings.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <variant>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/base/text.h"
#include "bench/cli/scenario_steps.h"
#include "bench/host/event_log.h"
#include "bench/host/names.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/screen.h"
#include "bench/sim/flightgear.h"
#include "bench/sim/pilot.h"
#include "bench/sim/tokens.h"

namespace bench {

namespace {

using namespace scenario;

// Both kinds of slash count. "runs/a.txt" gives "runs" and "a.txt" gives ".", while "/a.txt" gives
// an empty string, to which the caller's added "/" restores the root.
std::string dirname_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

// Drops the folder first and then the last extension, so a dot in a folder's name does no harm:
// "my.runs/a.b.txt" becomes "a.b". The event log is named after it.
std::string stem_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    std::string f = cut == std::string::npos ? path : path.substr(cut + 1);
    if (auto dot = f.rfind('.'); dot != std::string::npos) f.erase(dot);
    return f;
}

// ---- The verbs ----------------------------------------------------------------------

class Runner;

// Holds plain function pointers, so that the table of verbs can be constexpr. The functions are
// called in the order parse, check, run, and the run comes after the whole scenario has been
// checked.
struct Verb {
    const char* name;   // its first word; an expectation's two ("expect event")
    const char* usage;  // its arguments, as "'NAME' wants USAGE" says
    std::size_t min_args, max_args;
    // Gets the arguments after the verb's own words, their count already within the limits. A
    // false return with `problem` left empty makes parse_line answer with the usage text.
    bool (*parse)(Args, Step&, std::string& problem);
    // Before anything runs: the panel loaded, the names checked against
    // it; a problem, or empty.
    std::string (*check)(Runner&, Step&);
    // The step is const here, so whatever running needs must have been stored in it by parse or
    // check.
    void (*run)(Runner&, const Step&);
};

// One line of a scenario, read and checked.
struct Line {
    // Counted from 1, as the messages print it.
    int number = 0;
    // Points into the static table kVerbs, so it stays valid when the line is moved.
    const Verb* verb = nullptr;
    // Holds the step type of the verb's row; check_as and run_as depend on that match.
    Step step;
};

// A line's words as its verb and step; the problem, or empty.
std::string parse_line(const Words& w, Line& l);

// Carries one scenario from text to result. Checking fills lines_, panel_cfg_ and stations_;
// running then builds panel_run_ from the checked panel and goes through the lines in file order.
// The result is moved out at the end, so a Runner serves for one run.
class Runner {
public:
    // The clock can start before this object exists: with `started` given, time spent earlier
    // counts towards the limit. logged_ is initialised from action_start_, so action_start_ must
    // stay declared before it.
    Runner(Bench& b, const std::string& path, const ScenarioOptions& o, std::ostream& out)
        : bench_(b),
          path_(path),
          out_dir_(o.out_dir.empty() ? "." : o.out_dir),
          strict_(o.strict),
          out_(out),
          timeout_(o.timeout_seconds),
          stop_(o.stop),
          start_(o.started ? *o.started : std::chrono::steady_clock::now()),
          action_start_(b.event_log().pushed()),
          logged_(action_start_),
          log_writer_(o.all_events) {}

    // A mistake in the scenario, or an output folder that cannot be made, refuses the run before
    // its first step and leaves no event log. Failures met while running do not set `refused`, and
    // the log is written even when the run stops early.
    ScenarioResult run(const std::string& text) {
        if (!check(text) || !make_out_dir()) {
            result_.refused = true;
            return std::move(result_);
        }
        // The check's lint probes ran the gauges in a sandbox that emptied
        // the log behind them: the run's log starts here, not at what they
        // pushed.
        action_start_ = logged_ = bench_.event_log().pushed();
        // n_ is set before the stop test, so an interruption or timeout is reported at the line
        // that was about to run.
        for (const Line& l : lines_) {
            n_ = l.number;
            if (!keep_going()) break;
            run_line(l);
        }
        write_log();
        return std::move(result_);
    }

    template <class S>
    static std::string check_as(Runner& r, Step& s) {
        // std::get throws when the step holds another type, so parse must have stored an S.
        // Overload resolution picks the check for S; the step is passed non-const because the
        // stations check writes its index into it.
        return r.check(std::get<S>(s));
    }
    template <class S>
    static void run_as(Runner& r, const Step& s) {
        r.run(std::get<S>(s));
    }

private:
    // ---- Reading and checking, before anything runs ----

    void error(int line, const std::string& m) {
        result_.failures.push_back(path_ + (line ? ":" + std::to_string(line) : std::string()) +
                                   ": error: " + m);
        out_ << printable(result_.failures.back()) << "\n";
    }

    bool check(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        // Goes on after a bad line, so that one pass reports the mistakes of the whole file.
        for (int n = 1; std::getline(in, line); ++n) check_line(n, line);
        // A file of nothing (or comments only) is no scenario: it would pass
        // without testing anything.
        if (result_.failures.empty() && lines_.empty())
            error(0, "no steps (a scenario starts with 'panel FILE')");
        return result_.failures.empty();
    }

    void check_line(int n, std::string text) {
        // getline leaves the carriage return of a CRLF file on the line, where it would become
        // part of the last word.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find('\0') != std::string::npos) return error(n, "line holds a NUL byte");
        const Words w = words(without_comment(text));
        // Blank and comment-only lines are skipped but still counted, so later numbers match the
        // file.
        if (w.empty()) return;
        Line l;
        l.number = n;
        std::string problem = parse_line(w, l);
        // This rule is what lets the checks dereference panel_cfg_, and the steps panel_run_,
        // without testing them: a panel line has to be checked, and later run, before the others.
        if (problem.empty() && !panel_cfg_ && !std::holds_alternative<PanelStep>(l.step))
            problem = "no panel yet (a 'panel FILE' line comes first)";
        // Set before the check is called, because the warning about a set step takes its line
        // number from here.
        checking_ = n;
        if (problem.empty()) problem = l.verb->check(*this, l.step);
        if (!problem.empty()) return error(n, problem);
        lines_.push_back(std::move(l));
    }

    // Relative names start from the scenario's folder, not the working directory: panel.cfg named
    // in runs/a.txt is runs/panel.cfg. Images and the log go to out_dir_ instead.
    std::string scenario_relative(const std::string& file) const {
        return file[0] == '/' ? file : dirname_of(path_) + "/" + file;
    }

    // The panel, checked as `gaugebench check` does; its messages are the
    // scenario's.
    std::string check(const PanelStep& s) {
        // A non-null panel_cfg_ means that an earlier line's panel passed its check.
        if (panel_cfg_) return "a scenario loads one panel";
        const std::string file = scenario_relative(s.file);
        LintedPanel lp = lint_panel_file(bench_, file);
        for (const Diagnostic& d : lp.diagnostics.list) {
            out_ << d.str() << "\n";
            // In strict mode a warning counts as a failure as well. The messages are recorded one
            // by one here, and the returned summary adds one more failure for the scenario's own
            // line.
            if (d.error || strict_) result_.failures.push_back(d.str());
        }
        if (lp.diagnostics.failed(strict_))
            return "panel " + s.file + ": " + lp.diagnostics.summary() +
                   (lp.diagnostics.errors() ? "" : " (strict)");
        if (lp.cfg.windows.empty()) return "panel " + file + " has no windows";
        // Reached by a panel that passed; from here on the later lines are checked against this
        // configuration.
        panel_cfg_ = std::make_unique<PanelCfg>(std::move(lp.cfg));
        return {};
    }

    // A set of a reading the model writes: said, as it will not stay.
    std::string check(const SetStep& s) {
        // The line is kept and will run, as the value may still matter until the model's next
        // frame. In strict mode the recorded failure refuses the whole scenario, although this
        // function reports no problem.
        if (aircraft::model_writes(s.token)) {
            const std::string w = path_ + ":" + std::to_string(checking_) +
                                  ": warning: " + describe_token(s.token) +
                                  " is the aircraft model's reading: the model writes it every "
                                  "frame (docs/aircraft.md)";
            out_ << printable(w) << "\n";
            if (strict_) result_.failures.push_back(w);
        }
        return {};
    }

    // A stations file, read whole now; its mistakes are FILE:LINE messages.
    std::string check(StationsStep& s) {
        aircraft::Stations st;
        std::vector<std::string> messages;
        // Reading the file during the check means that a bad one refuses the scenario before
        // anything has run.
        const bool ok = aircraft::read_stations(scenario_relative(s.file), st, messages);
        for (const std::string& m : messages) out_ << printable(m) << "\n";
        if (!ok) return "stations " + s.file + " not read";
        // An index rather than a pointer, since later stations lines can make the vector move its
        // elements. It is taken before the push, so the first file gets 0.
        s.index = stations_.size();
        stations_.push_back(std::move(st));
        return {};
    }

    // The gauge or window a line names is in the panel.
    template <class S>
    std::string check(const S& s) const {
        // The case for step types without a check of their own, chosen at compile time by the
        // members they have. A new step with a `gauge` or `window` member is therefore checked
        // without more code.
        if constexpr (requires { s.gauge; })
            return check_gauge(s.gauge);
        else if constexpr (requires { s.window; })
            return check_window(s.window);
        else
            return {};
    }

    // Counts through the windows in file order, whether they will be open or not; whether an open
    // one shows the gauge is left to placement() at run time. With one Altimeter in the panel, a
    // request for the second finds count 1 below nth 2 and is refused.
    std::string check_gauge(const GaugeRef& g) const {
        int count = 0;
        std::vector<std::string> names;
        for (const WindowCfg& w : panel_cfg_->windows)
            for (const GaugeLine& line : w.gauges) {
                // The comparison respects case; a name in the wrong case can still turn up as the
                // suggestion.
                if (line.gauge == g.name) ++count;
                names.push_back(line.gauge);
            }
        if (count == 0)
            return "the panel has no gauge '" + g.name + "'" + did_you_mean(g.name, names);
        if (count < g.nth)
            return "the panel has " + std::to_string(count) + " " + g.name + " gauge(s), not " +
                   std::to_string(g.nth);
        return {};
    }

    std::string check_window(const WindowRef& r) const {
        // None means that the line named no window, which a render may do.
        if (r.kind == WindowRef::None || find_window_cfg(r)) return {};
        // An ident's typo is nearer an ident than a title.
        std::vector<std::string> idents, titles;
        for (const WindowCfg& w : panel_cfg_->windows) {
            if (!w.title.empty()) titles.push_back(w.title);
            if (!w.ident_text.empty()) idents.push_back(w.ident_text);
        }
        std::string near = did_you_mean(r.text, idents);
        if (near.empty()) near = did_you_mean(r.text, titles);
        return "the panel has no window '" + r.text + "'" + near;
    }

    // The first match in panel order wins. A number is compared with the window's number and an
    // ident with its ident, so the same figure can mean different windows by kind; titles ignore
    // case. The pointer leads into panel_cfg_.
    const WindowCfg* find_window_cfg(const WindowRef& r) const {
        for (const WindowCfg& w : panel_cfg_->windows)
            if ((r.kind == WindowRef::Number && w.number == static_cast<int>(r.n)) ||
                (r.kind == WindowRef::Ident && w.has_ident && w.ident == r.n) ||
                (r.kind == WindowRef::Title && strcasecmp(w.title.c_str(), r.text.c_str()) == 0))
                return &w;
        return nullptr;
    }

    // A folder that exists already is no error to create_directories. The error-code form is used
    // so that a failure becomes a message instead of an exception.
    bool make_out_dir() {
        std::error_code ec;
        std::filesystem::create_directories(out_dir_, ec);
        if (ec) error(0, "cannot make the output folder '" + out_dir_ + "': " + ec.message());
        return !ec;
    }

    // ---- Running ----

    void run_line(const Line& l) {
        // The bench's count is cumulative, so the difference across the step gives the events this
        // line lost.
        const std::uint64_t dropped = bench_.events_dropped();
        l.verb->run(*this, l.step);
        // Logs what the step left over, before the next line can change the frame and time written
        // beside it.
        drain();
        if (bench_.events_dropped() > dropped)
            fail("a call into the module sent more than " +
                 std::to_string(limits::kMaxEventsPerAction) + " key events; " +
                 std::to_string(bench_.events_dropped() - dropped) +
                 " more were dropped (not logged, not seen by the model)");
    }

    // False once the run is interrupted or over its time limit (said once,
    // at the line it reached).
    bool keep_going() {
        // Steps with loops ask this between rounds too, so a long one can stop midway. Once false
        // it stays false, and the reason is reported a single time.
        if (stopped_) return false;
        // stop_ may be null when the caller offers no way to interrupt. The flag's type is one
        // that a signal handler may set.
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

    // Records a failure at the running line and lets the run go on; a step that must end the run
    // sets stopped_ as well.
    void fail(const std::string& m) {
        result_.failures.push_back(path_ + ":" + std::to_string(n_) + ": " + m);
        out_ << printable(result_.failures.back()) << "\n";
    }

    // Looked up again for each step, because windows open and close during a run. A null return
    // has been reported already, so callers just return.
    Placement* placement(const GaugeRef& g) {
        Placement* p = panel_run_->find(g.name, g.nth);
        if (!p)
            fail("no open window shows gauge '" + g.name +
                 (g.nth > 1 ? "#" + std::to_string(g.nth) : "") + "'");
        return p;
    }

    // Goes from the words to the configured window and then, by its number, to the running one, so
    // a line finds the same window here as in its check.
    Panel::Window* window(const WindowRef& r) {
        const WindowCfg* c = find_window_cfg(r);
        Panel::Window* win = c ? panel_run_->by_number(c->number) : nullptr;
        if (!win) fail("no window '" + r.text + "'");
        return win;
    }

    // Event expectations look back to this mark. Steps such as set, night and control leave it
    // alone, so an expectation after them still sees the events of the action before.
    void begin_action() { action_start_ = bench_.event_log().pushed(); }

    void add_line(std::string line) {
        // Keeps a long run's memory bounded: past the limit lines are counted, not stored, and
        // write_log states the count.
        if (log_lines_.size() < limits::kMaxLogEntries)
            log_lines_.push_back(std::move(line));
        else
            ++lines_dropped_;
    }

    // New log entries into the event log, with frame and time.
    void drain() {
        const auto& log = bench_.event_log();
        // Without a panel, as when the run is stopped before its first line, frame and time are
        // written as 0.
        const long f = panel_run_ ? panel_run_->frames_run() : 0;
        const double t = panel_run_ ? panel_run_->time() : 0.0;
        const auto since = log.since(logged_);
        // The bench's log keeps a limited number of entries; a gap since the last drain is noted
        // in the output rather than passed over.
        if (since.lost) add_line(std::to_string(since.lost) + " events dropped (log full)");
        log_writer_.write(log, since.from, f, t, [this](const std::string& l) { add_line(l); });
        // Moves the mark to the end of the log, so that the next drain starts with new entries.
        logged_ = log.pushed();
        if (panel_run_)
            write_model_notes(panel_run_->model.log, noted_,
                              [this](const std::string& l) { add_line(l); });
    }

    // STEM.events.log, whole or not at all; "\n" line ends in both hosts.
    void write_log() {
        // Takes in what the last step, or one cut short, left in the log.
        drain();
        const std::string file = out_dir_ + "/" + stem_of(path_) + ".events.log";
        std::string text;
        for (const std::string& l : log_lines_) text += l + "\n";
        if (log_writer_.hidden()) text += log_writer_.hidden_note() + "\n";
        if (lines_dropped_)
            text += std::to_string(lines_dropped_) + " more lines dropped (the log keeps " +
                    std::to_string(limits::kMaxLogEntries) + ")\n";
        std::string error;
        // A write that fails is a failure of the run at the last line reached, and the file is
        // then not listed as written.
        if (!write_output_file(file, text.data(), text.size(), error)) return fail(error);
        result_.written.push_back(file);
    }

    void run(const PanelStep& s) {
        // Building the panel places its gauges. The action starts after that, so events sent
        // during placement do not count for an expectation that follows the panel line.
        panel_run_ = std::make_unique<Panel>(bench_, *panel_cfg_);
        if (panel_run_->problems.empty()) return begin_action();
        // Found only now: what the gauges make of a window's size.
        for (const Panel::Problem& p : panel_run_->problems) out_ << panel_run_->message(p) << "\n";
        fail("panel " + s.file + " cannot be drawn (above)");
        // A panel with problems ends the run here, so no later step works on it.
        stopped_ = true;
    }

    void run(const SetStep& s) {
        // A value read as an integer goes in as its 32 bits; others go in as a double.
        if (s.value.integer)
            bench_.sim.set_u32(s.token, s.value.u);
        else
            bench_.sim.set(s.token, s.value.d);
    }

    void run(const SendStep& s) {
        begin_action();
        // The count may be large, hence the stop test for each event. The events share one action,
        // so one expectation covers them together, and what they queued is applied once after the
        // last.
        for (long long i = 0; i < s.count && keep_going(); ++i)
            bench_.service_event(s.event, s.value, Source::HostRect);
        panel_run_->apply_queued();
    }

    void run(const FramesStep& s) {
        begin_action();
        for (long long i = 0; i < s.frames && keep_going(); ++i) {
            frame();
            // Draining inside the loop gives the log lines their own frame number and time, and
            // takes entries out before a long run can push them from the log.
            drain();
        }
    }

    // A gauge frame; fed by FlightGear, at the gauges' rate in real time.
    void frame() {
        // Without a feed there is no waiting, and frames run as fast as the machine allows.
        if (feed_) {
            // The due time advances by a fixed step from the last due time, not from now, so small
            // delays do not add up.
            next_frame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(SimModel::kFrameSeconds));
            const auto now = std::chrono::steady_clock::now();
            // A short delay, say 0.4 s, is caught up by frames that do not wait. After more than a
            // second, say 1.5 s, the schedule restarts from now instead of rushing through the
            // missed frames.
            if (next_frame_ < now - std::chrono::seconds(1)) next_frame_ = now;
            std::this_thread::sleep_until(next_frame_);
        }
        panel_run_->frame();
    }

    // The old value is tested: 0 for the first feed line, which passes, and 1 or more for another.
    std::string check(FeedStep&) { return feed_checked_++ ? "a scenario has one feed" : ""; }

    void run(const FeedStep& s) {
        feed_ = std::make_unique<FlightGearFeed>(panel_run_->model, s.port);
        std::string e;
        if (!feed_->open(e)) {
            // With feed_ empty again the feed is gone; stopped_ then ends the run, since the later
            // lines were written for a live stream.
            feed_.reset();
            fail("feed: " + e);
            stopped_ = true;
            return;
        }
        // Pacing starts now. Left at its default, the first due time would lie far in the past.
        next_frame_ = std::chrono::steady_clock::now();
        // Frames in real time until the stream comes.
        const long long most = b7::saturate_i64(kFeedWaitSeconds / SimModel::kFrameSeconds);
        for (long long i = 0; i < most && keep_going(); ++i) {
            frame();
            drain();
            // Tested after a frame has run, so at least one passes before the stream can count as
            // live.
            if (feed_->state() == FlightGearFeed::State::Live) return;
        }
        // An interruption or timeout has been reported by keep_going(), and a second failure about
        // the stream would mislead.
        if (stopped_) return;
        fail("feed: no FlightGear stream on UDP port " + std::to_string(s.port) + " within " +
             std::to_string(static_cast<int>(kFeedWaitSeconds)) +
             " s (tools/flightgear.sh --port " + std::to_string(s.port) + ")");
        stopped_ = true;
    }

    // A click is a press held for no frames: it acts once, at the press.
    void run(const ClickStep& s) { press("click", s.gauge, s.at, s.button, 0); }
    void run(const HoldStep& s) { press("hold", s.gauge, s.at, s.button, s.frames); }

    // A press held over `frames` frames of the panel: a rectangle that
    // repeats acts again after each.
    void press(const char* verb, const GaugeRef& g, Point at, Button button, long long frames) {
        Placement* p = placement(g);
        if (!p) return;
        begin_action();
        // The press itself acts the first time. With 3 frames the loop then repeats after each of
        // them, four acts in all for a rectangle that repeats. If nothing answered, `held` is
        // false and no frame passes.
        const Held held = bench_.press(p, at.x, at.y, button);
        for (long long i = 0; held && i < frames && keep_going(); ++i) {
            frame();
            drain();
            // The gauge's window may have closed under the button.
            if (!panel_run_->placed_now(p)) break;
            bench_.repeat(held);
        }
        // Queued work is applied after the button's last act, also when the hold was cut short or
        // nothing answered, so the next line finds the panel up to date.
        panel_run_->apply_queued();
        if (!held) fail(nothing_answers(verb, g, at));
    }

    void run(const DragStep& s) {
        Placement* p = placement(s.gauge);
        if (!p) return;
        begin_action();
        // The answer is kept and reported after apply_queued(), in the same order as in press().
        const bool answered = bench_.drag(p, s.at.x, s.at.y);
        panel_run_->apply_queued();
        if (!answered) fail(nothing_answers("drag", s.gauge, s.at));
    }

    static std::string nothing_answers(const char* verb, const GaugeRef& g, Point at) {
        return std::string("nothing answers a ") + verb + " at " + std::to_string(at.x) + "," +
               std::to_string(at.y) + " of " + g.name;
    }

    void run(const OpenStep& s) { open_or_close(s.window, true); }
    void run(const CloseStep& s) { open_or_close(s.window, false); }
    void run(const ToggleStep& s) { open_or_close(s.window, std::nullopt); }

    // Opens or closes a window; none: the other way from how it stands.
    void open_or_close(const WindowRef& r, std::optional<bool> open) {
        Panel::Window* win = window(r);
        if (!win) return;
        // Marked before the window changes, so events sent while it opens or closes count as this
        // action's.
        begin_action();
        // With no wish given, a closed window opens and an open one closes.
        if (open.value_or(!win->open))
            panel_run_->open(*win);
        else
            panel_run_->close(*win);
    }

    // Only remembered here; a render step passes it to the renderer before it draws.
    void run(const NightStep& s) { night_ = s.on; }

    void run(const RenderStep& s) {
        // The screen: every open window, composed as the live viewer shows them.
        if (s.screen) {
            panel_run_->renderer.options.night = night_;
            return write_image(screen::render(*panel_run_, 1.0), s.file);
        }
        Panel::Window* win = window_to_render(s.window);
        if (!win) return;
        panel_run_->renderer.options.night = night_;
        // A window beyond the size limits carries its message in over_limits, and no image is made
        // of it.
        if (!win->over_limits.empty()) return fail(win->over_limits);
        write_image(panel_run_->render(*win), s.file);
    }

    // Without a window named, the first open one in panel order is drawn. A named window is
    // returned even when it is closed.
    Panel::Window* window_to_render(const WindowRef& r) {
        if (r.kind != WindowRef::None) return window(r);
        for (Panel::Window& w : panel_run_->windows())
            if (w.open) return &w;
        fail("no window is open to render");
        return nullptr;
    }

    void write_image(const Image& image, const std::string& name) {
        const std::string file = out_dir_ + "/" + name;
        std::string problem;
        // The link test comes first and ends the condition when it refuses, so write_png does not
        // touch the file then. Both put their reason into `problem`.
        if (!no_link_between(out_dir_, name, problem) || !write_png(image, file, problem))
            return fail(problem);
        result_.written.push_back(file);
    }

    void run(const ControlStep& s) {
        std::string problem;
        // Whether the control exists and takes the value is decided by the model now, not in the
        // check, so a refusal is a failure of this line and the run goes on.
        if (!panel_run_->model.set_control(s.name, s.value, problem)) fail(problem);
    }

    void run(const StartStep& s) {
        // A start on deck is a full reset of the model; the height, heading and speed matter for a
        // start in the air.
        if (s.air)
            panel_run_->model.start_in_air(s.feet, s.heading, s.knots);
        else
            panel_run_->model.reset();
    }

    // Copies the file's contents read during the check, so a change to the file since then has no
    // effect.
    void run(const StationsStep& s) { panel_run_->model.aircraft.stations = stations_[s.index]; }
    void run(const PilotStep& s) { panel_run_->model.holds.set(s.what, s.value); }
    void run(const WeatherStep& s) {
        // Weather, wind and carrier steps set two fields of the world apiece and leave the others
        // as earlier lines set them.
        panel_run_->model.aircraft.world.humidity = s.humidity;
        panel_run_->model.aircraft.world.sea_level_c = s.sea_level_c;
    }
    void run(const WindStep& s) {
        panel_run_->model.aircraft.world.wind_from_deg = s.from;
        panel_run_->model.aircraft.world.wind_kt = s.knots;
    }
    void run(const CarrierStep& s) {
        panel_run_->model.aircraft.world.ship_course_deg = s.course;
        panel_run_->model.aircraft.world.ship_kt = s.knots;
    }
    void run(const ExpectCrashedStep&) {
        if (!panel_run_->model.aircraft.state().crashed)
            fail("expected a crash; the aircraft has not crashed");
    }
    void run(const ExpectTrappedStep&) {
        const aircraft::State& st = panel_run_->model.aircraft.state();
        // Any outcome but a trap fails. The crash is named first, because a crashed aircraft may
        // be on the ground as well.
        if (st.outcome != aircraft::Outcome::Trapped)
            fail(std::string("expected a trap; ") + (st.crashed     ? "the aircraft crashed"
                                                     : st.on_ground ? "no wire holds it"
                                                                    : "it is flying"));
    }

    // The key events since the last action, as a failure lists them, and
    // whether the expected one is among them.
    struct Seen {
        // Events in the order sent, as "NAME VALUE" joined by commas; empty when there were none.
        std::string list;
        bool found = false;
    };
    Seen events_seen(const ExpectEventStep& s) const {
        Seen seen;
        const auto& log = bench_.event_log();
        const auto since = log.since(action_start_);
        for (std::size_t i = since.from; i < log.size(); ++i) {
            // The log holds entries of other kinds too, which are no key events.
            if (log[i].kind != LogEntry::Event) continue;
            seen.list += (seen.list.empty() ? "" : ", ") + describe_event(log[i].a) + " " +
                         std::to_string(log[i].b);
            // Without an expected value the event matches whatever value it carried. The loop does
            // not end at a match, since the list must be complete for a failed no-event
            // expectation.
            if (log[i].a == s.event && (!s.value || log[i].b == *s.value)) seen.found = true;
        }
        // Events that have left the log cannot be matched any more, so the message says how many
        // there were.
        if (since.lost) seen.list += " (and " + std::to_string(since.lost) + " earlier, not kept)";
        return seen;
    }

    static std::string wanted(const ExpectEventStep& s) {
        return describe_event(s.event) + (s.value ? " value " + std::to_string(*s.value) : "");
    }

    void run(const ExpectEventStep& s) {
        const Seen seen = events_seen(s);
        if (!seen.found)
            fail("expected event " + wanted(s) +
                 "; seen: " + (seen.list.empty() ? "no events" : seen.list));
    }

    void run(const ExpectNoEventStep& s) {
        const Seen seen = events_seen(s);
        // Other events since the last action are allowed; just the named one, with its value if
        // given, fails.
        if (seen.found) fail("expected no event " + wanted(s) + "; seen: " + seen.list);
    }

    void run(const ExpectVarStep& s) {
        const double want = s.value.integer ? static_cast<double>(s.value.u) : s.value.d;
        const double seen = bench_.sim.number(s.token);
        // The bounds are inclusive, so a tolerance of 0 asks for equality. A NaN compares false
        // and goes on to the failure.
        if (std::fabs(seen - want) <= s.tolerance) return;
        char b[160];
        const std::string token = describe_token(s.token);
        // Integer tokens are reported in hex, since their digits or bits say more there than a
        // decimal number; others show the tolerance as well.
        if (bench_.sim.is_integer(s.token))
            std::snprintf(b, sizeof b, "expected token %s = 0x%llX; seen 0x%X", token.c_str(),
                          static_cast<unsigned long long>(want), static_cast<unsigned>(seen));
        else
            std::snprintf(b, sizeof b, "expected token %s = %g (within %g); seen %g", token.c_str(),
                          want, s.tolerance, seen);
        fail(b);
    }

    void run(const ExpectShownStep& s) {
        Placement* p = placement(s.gauge);
        if (!p) return;
        // The number of elements is known from the placed gauge, so this is tested here and not in
        // the check. Elements count from 1 in a scenario: with 4 of them, 4 passes and 5 is
        // refused.
        if (static_cast<std::size_t>(s.element) > p->shown().size())
            return fail(s.gauge.name + " has " + std::to_string(p->shown().size()) +
                        " elements, not " + std::to_string(s.element));
        // Turns the scenario's count from 1 into an index from 0.
        const double seen = p->shown(static_cast<std::size_t>(s.element - 1)).value[s.axis];
        if (std::fabs(seen - s.value) <= s.tolerance) return;
        // Indexed by s.axis, so the order must match that of `value`; axis 0 is printed without a
        // suffix.
        static const char* const kAxis[] = {"", ".y", ".rot"};
        char b[200];
        std::snprintf(b, sizeof b, "expected element %d%s of %s to show %g (within %g); seen %g",
                      s.element, kAxis[s.axis], s.gauge.name.c_str(), s.value, s.tolerance, seen);
        fail(b);
    }

    void run(const ExpectWindowStep& s) {
        Panel::Window* win = window(s.window);
        // A missing window has been reported by window(), so nothing is added for it.
        if (win && win->open != s.open)
            fail("expected window " + s.window.text + " " + (s.open ? "open" : "closed") +
                 "; it is " + (win->open ? "open" : "closed"));
    }

    Bench& bench_;
    std::string path_, out_dir_;
    bool strict_;
    std::ostream& out_;
    int n_ = 0;  // the line running
    std::vector<Line> lines_;
    // Declared before panel_run_ and so destroyed after it: the configuration outlives the panel
    // built from it.
    std::unique_ptr<PanelCfg> panel_cfg_;       // as checked
    std::vector<aircraft::Stations> stations_;  // each stations line's file, as checked
    int checking_ = 0;                          // the line being checked
    std::unique_ptr<Panel> panel_run_;          // while running
    // FlightGear's stream (feed flightgear PORT); after panel_run_, so that
    // it goes first.
    std::unique_ptr<FlightGearFeed> feed_;
    // Counts the feed lines checked, to refuse a second one.
    int feed_checked_ = 0;
    // When the next frame is due; used while feed_ is set.
    std::chrono::steady_clock::time_point next_frame_;
    static constexpr double kFeedWaitSeconds = 60;
    bool night_ = false;
    // In seconds, measured from start_.
    double timeout_;
    // Borrowed from the caller, who must keep it alive during the run; may be null.
    const volatile std::sig_atomic_t* stop_;
    std::chrono::steady_clock::time_point start_;
    // Set once and not cleared; the loops end on it through keep_going().
    bool stopped_ = false;
    std::size_t lines_dropped_ = 0;
    std::uint64_t action_start_ = 0, logged_ = 0;  // sequence numbers in the event log
    EventLogLines log_writer_;
    std::uint64_t noted_ = 0;  // the model log's next sequence number to write
    // Held in memory until write_log() writes the file in one go.
    std::vector<std::string> log_lines_;
    ScenarioResult result_;
};

// Ties a row to its step type, so the three functions of a row cannot belong to different types.
template <class S>
constexpr Verb verb(const char* name, const char* usage, std::size_t min_args,
                    std::size_t max_args) {
    return {name, usage, min_args, max_args, parse_as<S>, Runner::check_as<S>, Runner::run_as<S>};
}

// No upper limit, for a window title of several words.
constexpr std::size_t kAny = ~std::size_t{0};

// clang-format off
constexpr Verb kVerbs[] = {
    verb<PanelStep>        ("panel",           "FILE",                                 1, 1),
    verb<SetStep>          ("set",             "TOKEN VALUE",                          2, 2),
    verb<SendStep>         ("send",            "EVENT [VALUE [COUNT]]",                1, 3),
    verb<FramesStep>       ("frames",          "N",                                    1, 1),
    verb<SecondsStep>      ("seconds",         "T",                                    1, 1),
    verb<ClickStep>        ("click",           "GAUGE X Y [left|right]",               3, 4),
    verb<HoldStep>         ("hold",            "GAUGE X Y N [left|right] (held N frames: a repeating rectangle acts N+1 times, at the press and after each frame)", 4, 5),
    verb<DragStep>         ("drag",            "GAUGE X Y",                            3, 3),
    verb<OpenStep>         ("open",            "a window",                             1, 2),
    verb<CloseStep>        ("close",           "a window",                             1, 2),
    verb<ToggleStep>       ("toggle",          "a window",                             1, 2),
    verb<NightStep>        ("night",           "on or off",                            1, 1),
    verb<RenderStep>       ("render",          "FILE [WINDOW | screen]",               1, 3),
    verb<ControlStep>      ("control",         "NAME VALUE",                           2, 2),
    verb<StartStep>        ("start",           "deck, or air FEET HEADING KNOTS",      1, 4),
    verb<StationsStep>     ("stations",        "FILE",                                 1, 1),
    verb<PilotStep>        ("pilot",           "off, home, or airspeed, altitude, vertical-speed or heading and a value", 1, 2),
    verb<WeatherStep>      ("weather",         "HUMIDITY% SEA-LEVEL-C",                2, 2),
    verb<WindStep>         ("wind",            "FROM-DEGREES KNOTS",                   2, 2),
    verb<CarrierStep>      ("carrier",         "COURSE-DEGREES KNOTS",                 2, 2),
    verb<FeedStep>         ("feed",            "flightgear PORT",                      2, 2),
    verb<ExpectEventStep>  ("expect event",    "EVENT [VALUE]",                        1, 2),
    verb<ExpectNoEventStep>("expect no-event", "EVENT [VALUE]",                        1, 2),
    verb<ExpectVarStep>    ("expect var",      "TOKEN VALUE [TOL]",                    2, 3),
    verb<ExpectShownStep>  ("expect shown",    "GAUGE N[.x|.y|.rot] VALUE [TOL]",      3, 4),
    verb<ExpectWindowStep> ("expect window",   "a window and open or closed",          2, kAny),
    verb<ExpectCrashedStep>("expect crashed",  "nothing after it",                     0, 0),
    verb<ExpectTrappedStep>("expect trapped",  "nothing after it",                     0, 0),
};
// clang-format on

// The words a verb's name takes when the line's words start with it, else 0.
std::size_t name_words(const Verb& v, const Words& w) {
    // The line must have at least one word. A name holds at most one space: "expect var X 1" takes
    // 2 words for "expect var", while a lone "expect" takes 0 for every row.
    const std::string_view name = v.name;
    const std::size_t space = name.find(' ');
    if (space == std::string_view::npos) return w[0] == name ? 1 : 0;
    return w.size() >= 2 && w[0] == name.substr(0, space) && w[1] == name.substr(space + 1) ? 2 : 0;
}

const Verb* find_verb(const Words& w, std::size_t& n) {
    // The count goes out through n, telling the caller where the arguments start; without a match
    // it is left at 0.
    for (const Verb& v : kVerbs)
        if ((n = name_words(v, w))) return &v;
    return nullptr;
}

// Each verb's first word, once: "panel", ..., "expect".
std::vector<std::string> command_names() {
    std::vector<std::string> out;
    for (const Verb& v : kVerbs) {
        const std::string_view name = v.name;
        const std::string first(name.substr(0, name.find(' ')));
        // Comparing with the last entry is enough while rows with the same first word stand
        // together in kVerbs; apart, the word would be listed twice.
        if (out.empty() || out.back() != first) out.push_back(first);
    }
    return out;
}

// The second words of the expectations: "event", ..., "window".
std::vector<std::string> expectation_names() {
    std::vector<std::string> out;
    for (const Verb& v : kVerbs)
        if (const char* space = std::strchr(v.name, ' ')) out.emplace_back(space + 1);
    return out;
}

std::string unknown_verb(const Words& w) {
    // A lone "expect" has no second word to look up and is reported as an unknown command instead.
    if (w[0] == "expect" && w.size() >= 2)
        return "unknown expectation '" + w[1] + "'" + did_you_mean(w[1], expectation_names());
    return "unknown command '" + w[0] + "'" + did_you_mean(w[0], command_names());
}

std::string parse_line(const Words& w, Line& l) {
    std::size_t taken = 0;
    l.verb = find_verb(w, taken);
    if (!l.verb) return unknown_verb(w);
    const Args a = Args(w).subspan(taken);
    std::string problem;
    // The count is tested first, so a parse function can rely on at least min_args arguments.
    if (a.size() >= l.verb->min_args && a.size() <= l.verb->max_args &&
        l.verb->parse(a, l.step, problem))
        return {};
    // A wrong count, or a parse that gave no reason of its own, is answered with the verb's usage.
    if (problem.empty()) problem = "'" + std::string(l.verb->name) + "' wants " + l.verb->usage;
    return problem;
}

}  // namespace

ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const ScenarioOptions& options, std::ostream& out) {
    // Must come before the Runner is made, as its constructor takes its first marks from the log.
    bench.clear_log();
    Runner r(bench, path, options, out);
    return r.run(text);
}

ScenarioResult run_scenario_file(Bench& bench, const std::string& path,
                                 const ScenarioOptions& options, std::ostream& out) {
    std::string text, error;
    // A file that cannot be read, or is larger than the limit, is reported as refused in the same
    // form as a scenario that fails its check, so callers need not tell the two apart.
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
