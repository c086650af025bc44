/*
 * Runs a panel live: it turns inputs and elapsed time into gauge frames and keeps a composed
 * screen image up to date. A backend calls start once, then input, tick and presented in turn, and
 * finish at the end. load builds the panel, at the start and again whenever a watched file or the
 * edited document changes. Actions on the panel mostly end in after_action, which applies what
 * they queued, writes the log and sets dirty_. redraw then composes the changed rectangles, or the
 * whole screen when layout_dirty_ is set.
 */
#include "bench/view/viewer.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "bench/base/files.h"
#include "bench/host/event_log.h"
#include "bench/panel/check.h"
#include "bench/panel/outside.h"
#include "bench/render/render.h"
#include "bench/render/text.h"
#include "bench/sim/sim_model.h"
#include "bench/view/controls.h"
#include "bench/view/edit_mode.h"
#include "module/vocabulary.h"

namespace bench::view {

using namespace bench::screen;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A file's modification time and size, -1 when it is not there.
long long stamp_of(const std::string& path) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return -1;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return -1;
    // Time and size are folded into one number that is compared for equality only; when two writes
    // share a time, a different size still gives a different stamp.
    return static_cast<long long>(t.time_since_epoch().count()) ^ static_cast<long long>(size << 1);
}

constexpr Rgba kOverlayBox{16, 16, 16, 230};
constexpr Rgba kOverlayText{240, 240, 240, 255};
constexpr Rgba kRectLine{255, 210, 0, 255};
constexpr Rgba kErrorBox{120, 0, 0, 240};
constexpr double kHoverSeconds = 0.6;   // before a tooltip shows
constexpr double kNoteSeconds = 5;      // a model note stays on the screen
constexpr double kWatchSeconds = 0.25;  // between looks at the watched files
constexpr int kMaxCatchUp = 5;          // gauge frames run at most per tick

// Blends a colour over a rectangle, clipped to the image, and leaves the pixels' own alpha alone.
// Grey 16 at alpha 230 over 200 gives (16*230 + 200*25) / 255 = 34. A rectangle wholly outside
// draws nothing.
void fill(Image& img, int x, int y, int w, int h, Rgba c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(img.w, x + w), y1 = std::min(img.h, y + h);
    const int a = c.a;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            Rgba& p = img.at(xx, yy);
            p.r = static_cast<std::uint8_t>((c.r * a + p.r * (255 - a)) / 255);
            p.g = static_cast<std::uint8_t>((c.g * a + p.g * (255 - a)) / 255);
            p.b = static_cast<std::uint8_t>((c.b * a + p.b * (255 - a)) / 255);
        }
}

void outline(Image& img, int x, int y, int w, int h, Rgba c) {
    fill(img, x, y, w, 1, c);
    fill(img, x, y + h - 1, w, 1, c);
    fill(img, x, y, 1, h, c);
    fill(img, x + w - 1, y, 1, h, c);
}

// A box of text lines at (x, y), kept on the screen; where it went.
Rect text_box(Image& img, int x, int y, const std::vector<std::string>& lines, Rgba box,
              int line_h = 16) {
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    // Allows 55% of the line height for each byte of the longest line: 20 characters at height 16
    // give 176 pixels, plus 12 for the margins.
    const int w = static_cast<int>(longest) * line_h * 55 / 100 + 12;
    const int h = static_cast<int>(lines.size()) * line_h + 8;
    // The inner max keeps the clamp's upper bound from falling below 0 when the box is larger than
    // the image; such a box starts at 0 and is cut off on the far side.
    x = std::clamp(x, 0, std::max(0, img.w - w));
    y = std::clamp(y, 0, std::max(0, img.h - h));
    fill(img, x, y, w, h, box);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw_text(img, lines[i], "Liberation Mono", 400, x + 6,
                  y + 4 + static_cast<int>(i) * line_h, w - 12, line_h, 0, kOverlayText);
    return {x, y, w, h};
}

const char* const kHelp[] = {
    "G            gear up / down",
    "F5 F6 F7 F8  flaps up fully, up, down, down fully",
    "F1 F2 F3 F4  throttle cut, less, more, full",
    "Shift+1..9   open or close panel window 1..9",
    "W            close the topmost window",
    "arrows       elevator (up: nose down) and ailerons",
    "keypad 0/Ent rudder left / right; keypad 5 centres",
    "keypad 7 / 1 elevator trim down / up",
    ".            brakes while held",
    "C            the controls: stick, rudder, trim, brakes, throttle",
    "F9           cold and dark on the deck again (after a crash)",
    "joystick     axes: ailerons, elevator, throttle, rudder; buttons: brakes, gear",
    "E            edit mode: move, resize, add, remove gauges; save panel.cfg",
    "N            night lighting",
    "R            mouse rectangles",
    "+ / -        zoom",
    "P            pause",
    "H            this help",
    "Esc          quit",
};

}  // namespace

// Numbers 1 and 2 depend on the area's shape: a rectangle 40 wide and 10 high gets LeftRight, one
// 10 wide and 40 high, or none at all, gets UpDown.
Cursor cursor_for(std::int32_t number, const MouseRect* rect) {
    switch (number) {
        case 1:
        case 2: return rect && rect->w > rect->h ? Cursor::LeftRight : Cursor::UpDown;
        case 3:
        case 4: return Cursor::LeftRight;
        case 5: return Cursor::Hand;
        case 6: return Cursor::Cross;
        case 7: return Cursor::Grab;
        default: return Cursor::Arrow;
    }
}

Viewer::Viewer(Module& module, ViewOptions options) : module_(module), opt_(std::move(options)) {
    opt_.scale = std::clamp(opt_.scale, kMinScale, kMaxScale);
    sw_ = b7::saturate_i32(std::round(kScreenUnitsW * opt_.scale));
    sh_ = b7::saturate_i32(std::round(kScreenUnitsH * opt_.scale));
    screen_ = Image(sw_, sh_, kScreenFill);
}

Viewer::~Viewer() {
    // The feed leaves the panel's model before the panel goes.
    feed_.reset();
    // The panel was built on the bench and refers to it, so it goes first.
    panel_.reset();
    bench_.reset();
}

bool Viewer::start() {
    if (!opt_.log_path.empty()) {
        // The log streams to FILE line by line while the viewer runs, so it
        // can be followed (tail -f); only a regular file is written.
        std::string error;
        if (!log_.open(opt_.log_path, error)) {
            std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
            return false;
        }
    }
    bench_ = std::make_unique<Bench>(module_);
    // Opened before load so that the first panel is already read from the document; with no panel
    // yet, toggle_edit does not load one itself.
    if (opt_.edit && !toggle_edit()) return false;
    if (!load(true)) return false;
    // The first frame drawn before the window opens: it shows at once.
    redraw();
    return true;
}

// Autosaves unsaved edits, then writes out the rest of the log and closes it. False means the log
// could not be written in full; a failed autosave is reported but does not change the result.
bool Viewer::finish() {
    // Unsaved edits are kept beside the file, never lost with the window.
    if (edit_ && edit_->doc().modified()) {
        std::string error;
        if (edit_->doc().autosave(error))
            std::fprintf(stderr, "gaugebench: unsaved edits kept in %s.autosave\n",
                         edit_->doc().path().c_str());
        else
            std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
    }
    if (!log_.is_open()) return true;
    drain_log();
    if (log_writer_.hidden()) log_line(log_writer_.hidden_note());
    if (!log_.close()) {
        std::fprintf(stderr, "gaugebench: %s: a write failed; the log is cut short\n",
                     opt_.log_path.c_str());
        return false;
    }
    return true;
}

// Builds the panel, first or again. A first load accepts diagnostics with errors as long as there
// are windows, and fails without windows or when the feed cannot open. A reload with errors puts
// the last good configuration back, shows the errors on the screen and returns false.
bool Viewer::load(bool first) {
    // A reload keeps the simulator's state and the open windows: the new
    // panel's gauges are installed again over the kept state, as the
    // simulator installs a panel over a flight. The state is taken first:
    // the lint's sandboxes run on the same bench.
    struct Kept {
        Sim sim;
        decltype(SimModel::flags) flags;
        aircraft::Aircraft aircraft;
        aircraft::Inputs controls;
        // Window numbers, not positions, since the file read next may list its windows in another
        // order.
        std::vector<int> open;
    };
    std::unique_ptr<Kept> kept;
    // Taken from the running panel where there is one, because the N key may have changed it since
    // the start.
    const bool night = panel_ ? panel_->renderer.options.night : opt_.night;
    if (panel_) {
        // Has to come before the panel is reset: the pending lines take their frame and time from
        // it, and its model's notes go with it.
        drain_log();
        kept = std::make_unique<Kept>(Kept{
            bench_->sim, panel_->model.flags, panel_->model.aircraft, panel_->model.controls, {}});
        for (auto& w : panel_->windows())
            if (w.open) kept->open.push_back(w.cfg.number);
        // Its gauges go before the sandboxes come.
        panel_.reset();
    }
    // The panel checked as `gaugebench check` does; the command has printed
    // the first look already, a reload prints its own. Memory that runs out
    // while reading a new panel leaves the last good one up.
    LintedPanel lp;
    try {
        // While editing, the panel is the edited text.
        lp = edit_ ? lint_panel_text(*bench_, edit_->doc().bytes(), edit_->doc().path())
                   : lint_panel_file(*bench_, opt_.panel_path);
    } catch (const std::bad_alloc&) {
        // At the first load there is no earlier panel to fall back on.
        if (first) throw;
        lp = LintedPanel{};
        lp.diagnostics.error(opt_.panel_path, 0, "out of memory while reading the panel");
    }
    PanelCfg cfg = std::move(lp.cfg);
    if (!first) lp.diagnostics.print(stderr);
    lint_ = lp.diagnostics;
    std::vector<std::string> errors;
    for (const Diagnostic& d : lp.diagnostics.list)
        if (d.error) errors.push_back(d.str());
    // A reload that finds no windows and reports nothing else would otherwise count as good and
    // replace the running panel with an empty one.
    if (cfg.windows.empty() && errors.empty())
        errors.push_back(opt_.panel_path + ": error: no windows");
    if (first && cfg.windows.empty()) {
        std::fprintf(stderr, "gaugebench: %s has no windows\n", opt_.panel_path.c_str());
        return false;
    }
    // Watch the file and the bitmaps it names, whether or not it read well.
    watched_.clear();
    // The panel file must stay the first entry: edit_watch treats the entries after it as the
    // bitmaps.
    watched_.push_back({opt_.panel_path, stamp_of(opt_.panel_path)});
    for (const WindowCfg& w : cfg.windows)
        for (const std::string* f : {&w.file, &w.file_1024})
            if (!f->empty()) {
                const std::string p = find_in_folder(cfg.folder, *f);
                // A bitmap that is not there is watched as well, with stamp -1, so the panel
                // reloads when the file appears.
                watched_.push_back({p, stamp_of(p)});
            }
    const bool good = first || errors.empty();
    if (good) {
        // Copied before cfg is moved into the new Panel; this is what a later reload with errors
        // falls back to.
        good_ = cfg;
        error_.clear();
        if (kept) log_line("panel reloaded from " + opt_.panel_path);
    } else {
        // The last good panel comes back as it was.
        error_.clear();
        // At most eight errors are kept, so the message box stays short.
        for (std::size_t i = 0; i < errors.size() && i < 8; ++i) error_ += errors[i] + "\n";
        error_ += "(the last good panel stays up)";
        cfg = good_;
    }
    // Both counters are positions in logs that start afresh here: the bench's log is cleared
    // below, and the notes belong to the new panel's model.
    logged_ = 0;
    noted_ = 0;
    // Before the panel's gauges are placed: a probe's install and kill
    // would take a live gauge's click sound.
    probes_.clear();
    {
        BitmapStore bitmaps(&module_);
        for (const WindowCfg& w : cfg.windows)
            for (const GaugeLine& g : w.gauges) {
                // A gauge placed several times with the same parameters is probed once; rect_info
                // looks the result up by the same pair.
                const auto key = std::make_pair(g.gauge, g.has_params ? g.params : std::string());
                if (!probes_.count(key))
                    probes_[key] =
                        probe_gauge(*bench_, bitmaps, g.gauge, g.has_params ? &g.params : nullptr);
            }
    }
    bench_->clear_log();
    panel_ = std::make_unique<Panel>(*bench_, std::move(cfg));
    panel_->renderer.options.night = night;
    // The feed is created once and survives reloads, so its port stays open; the attach below
    // points it at the new panel's model.
    if (opt_.feed_port && !feed_) {
        feed_ = std::make_unique<FlightGearFeed>(panel_->model, opt_.feed_port);
        std::string e;
        if (!feed_->open(e)) {
            std::fprintf(stderr, "gaugebench: --feed: %s\n", e.c_str());
            return false;
        }
        std::fprintf(stderr, "view: waiting for FlightGear's stream on UDP port %d\n",
                     opt_.feed_port);
    }
    if (feed_) feed_->attach(panel_->model);
    if (kept) {
        // All windows are closed first, then the state is put back, then those that were open are
        // opened again. A window that is new in the file therefore stays closed after a reload.
        for (auto& w : panel_->windows()) panel_->close(w);
        bench_->sim = kept->sim;
        panel_->model.flags = kept->flags;
        panel_->model.aircraft = kept->aircraft;
        panel_->model.controls = kept->controls;
        for (auto& w : panel_->windows())
            if (std::find(kept->open.begin(), kept->open.end(), w.cfg.number) != kept->open.end())
                panel_->open(w);
    }
    if (first && opt_.in_air) {
        // As the speed figures fly it: a gentle climbing turn.
        panel_->model.start_in_air(5000, 45, 170);
        std::string unused;
        panel_->model.set_control("aileron", 0.05, unused);
        panel_->model.set_control("elevator", 0.05, unused);
    }
    // The hold and the hovered rectangle point into the panel that has just been replaced, so they
    // are dropped before anything can follow them.
    held_ = {};
    hover_rect_ = nullptr;
    // With every window marked closed and order_ empty, the after_action below sees the open
    // windows as just opened, so it logs them and gives them their places.
    was_open_.assign(panel_->windows().size(), false);
    order_.clear();
    if (edit_) edit_->reloaded(*panel_);
    // One frame so that every gauge shows its state before the first draw.
    panel_->frame();
    after_action();
    // The windows placed on the screen are the new panel's from here on
    // (the pointer may be over a gauge before the next frame is drawn).
    placed_ = layout(*panel_, sw_, sh_, order_);
    return good;
}

// Looks at the watched files at most every 0.25 s. Stamps are not updated here: load builds the
// list anew, and edit_watch refreshes them itself when it decides against a reload.
void Viewer::check_files(double now) {
    if (now < next_check_) return;
    next_check_ = now + kWatchSeconds;
    bool changed = false;
    for (Watched& w : watched_) {
        const long long s = stamp_of(w.path);
        if (s != w.stamp) changed = true;
    }
    // edit_watch has side effects, merging and messages, so it is asked only after a change was
    // found.
    if (!changed || edit_watch()) return;
    std::fprintf(stderr, "gaugebench: %s changed; reloading\n", opt_.panel_path.c_str());
    load(false);
    layout_dirty_ = dirty_ = true;
}

void Viewer::log_line(const std::string& line) {
    if (!log_.is_open()) return;
    log_.write(line + '\n');
}

// Writes what was added to the bench's log and the model's notes since the last call; logged_ and
// noted_ remember how far it got. Notes reach the screen even without a log file, as log_line then
// does nothing.
void Viewer::drain_log() {
    if (!panel_) return;
    const auto& log = bench_->log();
    log_writer_.write(log, logged_, panel_->frames_run(), panel_->time(),
                      [this](const std::string& l) { log_line(l); });
    logged_ = log.size();
    write_model_notes(panel_->model.log, noted_, [this](const std::string& l) {
        log_line(l);
        // The aircraft's own notes on the screen for a while (not the idents).
        if (l.find(" ident") == std::string::npos &&
            l.find("unknown key event") == std::string::npos) {
            // Drops the line's first word. In a line without a space, npos + 1 wraps to 0 and the
            // whole text is kept.
            notes_.emplace_back(l.substr(l.find(' ') + 1), now_);
            if (notes_.size() > 4) notes_.erase(notes_.begin());
        }
    });
    // Lookups are not kept: a live panel would grow the log without end.
    if (log.size() > 4096) {
        bench_->clear_log();
        // logged_ is a position in the log just cleared; left as it was, it would skip the entries
        // that follow.
        logged_ = 0;
    }
}

// Called after whatever may have changed the panel. It finds opened and closed windows by
// comparing them with was_open_, which load sizes to the window list, so the two must keep the
// same length.
void Viewer::after_action() {
    panel_->apply_queued();
    drain_log();
    auto& ws = panel_->windows();
    for (std::size_t i = 0; i < ws.size(); ++i) {
        if (ws[i].open == was_open_[i]) continue;
        was_open_[i] = ws[i].open;
        const int n = ws[i].cfg.number;
        // The number is taken out before it is added again, so a reopened window goes to the end
        // of order_ and appears once.
        order_.erase(std::remove(order_.begin(), order_.end(), n), order_.end());
        if (ws[i].open) order_.push_back(n);
        char b[200];
        std::snprintf(b, sizeof b, "frame %ld t=%.2f window %d \"%s\" %s", panel_->frames_run(),
                      panel_->time(), n, ws[i].cfg.title.c_str(), ws[i].open ? "opened" : "closed");
        log_line(b);
        layout_dirty_ = true;
    }
    // A gauge that is no longer placed cannot stay held; the next frame would otherwise repeat on
    // it.
    if (held_ && !panel_->placed_now(held_.placement)) held_ = {};
    dirty_ = true;
}

void Viewer::gauge_frame() {
    panel_->frame();
    ++gauge_frames_;
    // A held rectangle that repeats acts again after each frame.
    if (held_ && panel_->placed_now(held_.placement)) bench_->repeat(held_);
    after_action();
}

// Takes a position in the window list, not a window's number: Shift+3 arrives as 2. A position
// past the end is ignored, and the caller runs after_action to log the change and place the
// window.
void Viewer::toggle_window(int index) {
    auto& ws = panel_->windows();
    if (index < 0 || index >= static_cast<int>(ws.size())) return;
    if (ws[index].open)
        panel_->close(ws[index]);
    else
        panel_->open(ws[index]);
}

// Finds what is under the pointer and sets the cursor and tooltip from it. The windows are
// searched from the last placed, and the search ends at the first that contains the pointer, so
// one lying beneath it does not answer.
void Viewer::update_hover() {
    const MouseRect* rect = nullptr;
    std::int32_t cursor = b7::kCursorNone;
    std::uint32_t help = 0;
    for (auto p = placed_.rbegin(); p != placed_.rend(); ++p) {
        if (!p->rect.contains(mx_, my_)) continue;
        GaugeAt g = gauge_at(*panel_, *p->window, to_window(*p, mx_, my_));
        if (g.gauge) {
            rect = g.hit.rect;
            cursor = g.hit.cursor;
            help = g.hit.help_id;
            // In words: the gauge, and what the area sends by name.
            tooltip_.clear();
            if (const RectInfo* ri = rect_info(*g.gauge, rect))
                tooltip_ = rect_words(g.gauge->line.gauge, *ri);
            else if (rect || help)
                tooltip_ = gauge_words(g.gauge->line.gauge);
        }
        break;
    }
    // While a button holds an area, its cursor stays even when the pointer has left it.
    if (held_) cursor = held_.hit.cursor, rect = held_.hit.rect;
    const Cursor c = cursor_for(cursor, rect);
    // Moving within one rectangle does not restart the timer, so the 0.6 s before the tooltip
    // count from entering it. Over nothing the timer restarts and the text is cleared.
    if (rect != hover_rect_ || (!rect && !help)) {
        hover_rect_ = rect;
        hover_since_ = now_;
        if (!rect && !help) tooltip_.clear();
        dirty_ = true;
    }
    cursor_ = c;
}

const RectInfo* Viewer::rect_info(const Panel::PlacedGauge& g, const MouseRect* rect) const {
    if (!rect || !g.placement) return nullptr;
    const auto it = probes_.find({g.line.gauge, g.line.has_params ? g.line.params : std::string()});
    if (it == probes_.end()) return nullptr;
    const std::vector<MouseRect>& list = g.placement->rect_list();
    // The position is worked out from the pointer, which has to lie inside this gauge's own list.
    // The third entry gives 2, and the probe's record with that index describes it; otherwise
    // there is no information.
    if (list.empty() || rect < list.data() || rect >= list.data() + list.size()) return nullptr;
    const int index = static_cast<int>(rect - list.data());
    for (const RectInfo& ri : it->second.rects)
        if (ri.index == index) return &ri;
    return nullptr;
}

// The first call opens the document and builds the editor; later calls switch it on and off while
// the document stays loaded. False means the file could not be opened as a document, and the
// viewer goes on without an editor.
bool Viewer::toggle_edit() {
    if (!edit_) {
        auto e = std::make_unique<EditMode>();
        std::string error;
        if (!e->open(opt_.panel_path, error)) {
            std::fprintf(stderr, "gaugebench: %s; no edit mode\n", error.c_str());
            return false;
        }
        std::vector<EditMode::Entry> catalogue;
        for (const b7::GaugeHeader* g : module_.gauges())
            catalogue.push_back(
                {g->name, g->size_mm, g->elements && g->elements[0] ? g->elements[0]->bitmap : -1});
        e->set_catalogue(std::move(catalogue), module_.name());
        // Set before the load below, which reads the document's text instead of the file as soon
        // as edit_ exists.
        edit_ = std::move(e);
        edit_->set_active(true);
        // The panel from here on is the document's.
        if (panel_) load(false);
    } else {
        edit_->set_active(!edit_->active());
    }
    layout_dirty_ = dirty_ = true;
    return true;
}

// Offers an input to the editor first and then looks for the E key; true means it was used up. An
// edit or a reread replaces the panel, so pointers into the old one are no longer valid after this
// call.
bool Viewer::edit_input(const Input& in) {
    // Passed on with every input because zooming and resizing change the size, and window
    // positions are fractions of it.
    if (edit_) edit_->set_screen(sw_, sh_);
    if (edit_) switch (edit_->input(in, *panel_, placed_)) {
            case EditMode::Did::Nothing: break;
            case EditMode::Did::Shown: dirty_ = true; return true;
            case EditMode::Did::Preview: layout_dirty_ = dirty_ = true; return true;
            case EditMode::Did::Edited:
            case EditMode::Did::Reread:
                load(false);
                layout_dirty_ = dirty_ = true;
                return true;
        }
    if (in.type == Input::KeyDown && in.key == Key::E && !in.ctrl) {
        toggle_edit();
        return true;
    }
    return false;
}

// A change on disk while editing: merged with the edits, or reported; true
// when nothing is to be read again (the editor's own save, a conflict).
bool Viewer::edit_watch() {
    if (!edit_) return false;
    std::string message;
    const PanelDocument::Disk d = edit_->doc().check_disk(message);
    // True when none of the bitmaps changed. It must be worked out before the next loop refreshes
    // the stamps it compares.
    const bool panel_file_only = [&] {
        for (std::size_t i = 1; i < watched_.size(); ++i)
            if (stamp_of(watched_[i].path) != watched_[i].stamp) return false;
        return true;
    }();
    for (Watched& w : watched_) w.stamp = stamp_of(w.path);
    if (!message.empty()) {
        std::fprintf(stderr, "gaugebench: %s\n", message.c_str());
        edit_->say(message);
        dirty_ = true;
    }
    switch (d) {
        // The document is up to date, for instance after the editor's own save, but a changed
        // bitmap still needs a reload.
        case PanelDocument::Disk::Unchanged: return panel_file_only;
        case PanelDocument::Disk::Reloaded:
        case PanelDocument::Disk::Merged:
            edit_->say(d == PanelDocument::Disk::Merged
                           ? "the file changed on disk: merged with the edits"
                           : "the file changed on disk: read again");
            return false;
        case PanelDocument::Disk::Conflict:
        // The edits stay as they are and no reload follows. As the stamps are already refreshed,
        // the same change is not reported again.
        case PanelDocument::Disk::Unreadable: return true;
    }
    return false;
}

void Viewer::input(const Input& in) {
    if (!panel_) return;
    if (in.type != Input::Quit && in.type != Input::Resize && edit_input(in)) {
        // The editor may have moved gauges or replaced the panel under a pointer that did not
        // move.
        update_hover();
        return;
    }
    switch (in.type) {
        case Input::Quit: quit_ = true; return;
        case Input::Resize:
            // A size equal to the current one is ignored, so the event that follows the viewer's
            // own zoom does not allocate the screen again.
            if (in.x > 0 && in.y > 0 && in.x <= 16384 && in.y <= 16384 &&
                (in.x != sw_ || in.y != sh_)) {
                sw_ = in.x, sh_ = in.y;
                screen_ = Image(sw_, sh_, kScreenFill);
                layout_dirty_ = dirty_ = true;
            }
            return;
        case Input::Move: {
            mx_ = in.x, my_ = in.y;
            // The movement goes to the gauge that was pressed, in its own coordinates, even when
            // the pointer is outside its area. after_action may only mark the layout as outdated
            // here; placed_ itself is not rebuilt during the loop.
            if (held_.drags())
                for (const Placed& p : placed_) {
                    if (p.window != held_window_) continue;
                    for (auto& g : p.window->gauges) {
                        if (g.placement != held_.placement) continue;
                        const GaugePixel at =
                            to_gauge(*panel_, *p.window, g, to_window(p, mx_, my_));
                        bench_->drag_to(held_, at.x, at.y);
                        after_action();
                    }
                }
            update_hover();
            return;
        }
        case Input::Press: {
            mx_ = in.x, my_ = in.y;
            const std::uint32_t want = in.button == Button::Left ? b7::kMouseLeft : b7::kMouseRight;
            for (auto p = placed_.rbegin(); p != placed_.rend(); ++p) {
                if (!p->rect.contains(mx_, my_)) continue;
                GaugeAt g = gauge_at(*panel_, *p->window, to_window(*p, mx_, my_));
                if (g.gauge && g.hit.rect) {
                    const bool answers = g.hit.rect->flags & want;
                    const bool drags =
                        want == b7::kMouseLeft && (g.hit.rect->flags & b7::kMouseLeftDrag);
                    if (answers || drags) {
                        // click_at_ steps through the timing of a click: -2 waits for a redraw, -3
                        // for that frame to be presented, and -1 is idle.
                        click_at_ = -2;  // timed from here to the frame that shows it
                        clicked_ = Clock::now();
                        held_ = bench_->press(g.gauge->placement, g.hit, g.gx, g.gy, want);
                        held_window_ = p->window;
                        // The gauges show the click's effect at once, not at
                        // the next update.
                        after_action();
                        for (auto& w : panel_->windows())
                            if (w.open)
                                for (auto& pg : w.gauges)
                                    if (pg.placement) bench_->redraw(pg.placement);
                    }
                }
                // The topmost window under the pointer takes the press, even where it has no gauge
                // or the area does not answer this button.
                break;
            }
            update_hover();
            return;
        }
        case Input::Release:
            held_ = {};
            update_hover();
            return;
        case Input::Text: return;
        case Input::KeyUp:
            if (flight_key_up(*panel_, in.key)) after_action();
            return;
        case Input::Axis:
            joystick_axis(*panel_, in.x, in.value);
            dirty_ = true;
            return;
        case Input::JoyButton:
            joystick_button(*panel_, in.x, in.down, gear_);
            after_action();
            return;
        case Input::KeyDown: break;
    }
    if (in.shift && in.key >= Key::Digit1 && in.key <= Key::Digit9) {
        toggle_window(static_cast<int>(in.key) - static_cast<int>(Key::Digit1));
        after_action();
        return;
    }
    switch (in.key) {
        case Key::Escape: quit_ = true; return;
        case Key::N: panel_->renderer.options.night = !panel_->renderer.options.night; break;
        case Key::R: rects_ = !rects_; break;
        case Key::P: paused_ = !paused_; break;
        case Key::H: help_ = !help_; break;
        case Key::C: controls_ = !controls_; break;
        case Key::W:
            if (!placed_.empty()) panel_->close(*placed_.back().window);
            break;
        case Key::Plus:
        case Key::Minus:
            // The factors are reciprocal, so plus and then minus returns to the same scale, 1.0 to
            // 1.25 to 1.0, as long as neither limit is met.
            opt_.scale =
                std::clamp(opt_.scale * (in.key == Key::Plus ? 1.25 : 0.8), 0.25, kMaxScale);
            sw_ = b7::saturate_i32(std::round(kScreenUnitsW * opt_.scale));
            sh_ = b7::saturate_i32(std::round(kScreenUnitsH * opt_.scale));
            screen_ = Image(sw_, sh_, kScreenFill);
            resize_ = layout_dirty_ = true;
            break;
        default: {
            std::string said;
            // A key that is not a flight control either leaves here, without a log line or a
            // redraw.
            if (!flight_key(*panel_, in.key, gear_, said)) return;
            char at[64];
            std::snprintf(at, sizeof at, "frame %ld t=%.2f ", panel_->frames_run(), panel_->time());
            log_line(at + said);
            break;
        }
    }
    after_action();
}

// Checks the files and the feed, runs the gauge frames that are due and redraws when something
// asked for it. True means pixels changed. Reaching the run time only sets quit_; the rest of the
// tick is still carried out.
bool Viewer::tick(double now) {
    if (!panel_) return false;
    now_ = now;
    if (opt_.run_for > 0 && now >= opt_.run_for) quit_ = true;
    check_files(now);
    if (feed_) feed_->receive();
    if (paused_) {
        // The clock follows along while paused, so resuming does not run the frames of the whole
        // pause.
        clock_ = now;
    } else {
        // After a lag of more than five frames the backlog is dropped: seven frames behind, clock_
        // jumps to one frame before now. Shorter lags are caught up in full by the loop below.
        if (now - clock_ > kMaxCatchUp * SimModel::kFrameSeconds)
            clock_ = now - SimModel::kFrameSeconds;
        while (clock_ + SimModel::kFrameSeconds <= now) {
            clock_ += SimModel::kFrameSeconds;
            gauge_frame();
        }
    }
    // The key's first character tells whether the last drawn screen had the tooltip; a difference
    // means it has to appear or go, though no gauge changed.
    if (tip_shown() != (overlay_key_.size() > 0 && overlay_key_[0] == 't')) dirty_ = true;
    if (feed_ && feed_->banner() != banner_) dirty_ = true;
    changed_.clear();
    if (!dirty_) return false;
    redraw();
    return !changed_.empty();
}

// The earliest time at which tick has something to do: at once when a redraw is pending, otherwise
// the next file check, gauge frame, tooltip or end of the run.
double Viewer::next_due() const {
    if (dirty_ || !panel_) return now_;
    double t = next_check_;
    if (!paused_) t = std::min(t, clock_ + SimModel::kFrameSeconds);
    if (!tooltip_.empty() && !tip_shown()) t = std::min(t, hover_since_ + kHoverSeconds);
    if (opt_.run_for > 0) t = std::min(t, opt_.run_for);
    return t;
}

bool Viewer::tip_shown() const {
    return !tooltip_.empty() && now_ - hover_since_ >= kHoverSeconds && !held_;
}

// What the overlays show, as a key: a redraw that changes no gauge and no
// overlay changes no pixel.
std::string Viewer::overlay_state() const {
    // This letter must stay first, as tick reads it to learn whether the tooltip is on the screen.
    std::string k = tip_shown() ? "t" : "-";
    if (tip_shown()) k += std::to_string(mx_) + "," + std::to_string(my_) + tooltip_;
    k += rects_ ? "r" : "-";
    k += help_ ? "h" : "-";
    k += paused_ ? "p" : "-";
    k += controls_ ? "c" : "-";
    for (const std::string& n : shown_notes()) k += n + "\n";
    return k + error_;
}

std::vector<std::string> Viewer::shown_notes() const {
    std::vector<std::string> shown;
    const bool crashed = panel_->model.aircraft.state().crashed;
    // rfind at position 0 tests for a beginning. A note starting with "crashed" stays past its
    // five seconds while the aircraft is crashed, as long as it is among the four notes kept.
    for (const auto& n : notes_)
        if (now_ - n.second < kNoteSeconds || (crashed && n.first.rfind("crashed", 0) == 0))
            shown.push_back(n.first);
    if (crashed) shown.push_back("F9: back on the deck");
    return shown;
}

// The world over the panel, where the windows leave the screen open: drawn
// whole each time, and the box of the open pixels named as changed when
// any of them moved.
void Viewer::draw_world(bool whole) {
    Rect open{};
    int x0 = sw_, x1 = 0, y0 = sh_, y1 = 0;
    std::vector<std::pair<int, int>> spans;  // the windows' [x0, x1) on a row
    // Sweeps the sorted spans of each row to find the first and last open pixel. With a width of
    // 100 and windows on [0,30) and [60,100), x reaches 30, the gap sets first = 30 and last = 60,
    // and nothing is left at the right. The rows together give one bounding box, which can include
    // covered pixels.
    for (int y = 0; y < sh_; ++y) {
        spans.clear();
        for (const Placed& p : placed_) {
            const Rect b = pixel_box(p.rect);
            if (y >= b.y && y < b.y + b.h) spans.push_back({b.x, b.x + b.w});
        }
        std::sort(spans.begin(), spans.end());
        int x = 0, first = -1, last = -1;  // the row's open pixels: [first, last)
        for (const auto& [from, to] : spans) {
            if (from > x) {
                if (first < 0) first = x;
                last = from;
            }
            // The max handles overlapping windows: one that ends inside an earlier one must not
            // move x back.
            x = std::max(x, to);
        }
        if (x < sw_) {
            if (first < 0) first = x;
            last = sw_;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x1 > x0 && y1 > y0) open = {x0, y0, x1 - x0, y1 - y0};
    if (open.empty()) return;
    draw_outside(screen_, placed_, panel_->model.aircraft);
    if (world_.w != sw_ || world_.h != sh_) {
        world_.reset(sw_, sh_);
        whole = true;
    }
    bool moved = whole;
    const std::size_t bytes = static_cast<std::size_t>(open.w) * sizeof(Rgba);
    // world_ keeps the box as it was last drawn, and rows that differ are copied into it. This
    // runs before the overlays are drawn, so they do not count as movement.
    for (int y = open.y; y < open.y + open.h; ++y) {
        const Rgba* now = &screen_.at(open.x, y);
        Rgba* was = &world_.at(open.x, y);
        if (std::memcmp(now, was, bytes) == 0) continue;
        std::memcpy(static_cast<void*>(was), now, bytes);
        moved = true;
    }
    if (moved) changed_.push_back(open);
}

// Updates screen_ in a fixed order: layout, windows, composing the changed areas, the world, then
// the overlays on top. changed_ collects the rectangles that differ from the frame before; tick
// clears it first.
void Viewer::redraw() {
    const auto t0 = Clock::now();
    dirty_ = false;
    // Remembered here because the flag is cleared below, while the later steps still need to know
    // that the whole screen is due.
    const bool whole = layout_dirty_;
    if (layout_dirty_) {
        placed_ = layout(*panel_, sw_, sh_, order_);
        layout_dirty_ = false;
    }
    images_.clear();
    panel_->light();
    // Each window drawn at its size on the screen: composing is a copy.
    for (const Placed& p : placed_) {
        const Rect box = pixel_box(p.rect);
        WindowRenderer& r = panel_->live(*p.window, box.w, box.h);
        r.draw();
        // Pushed in the order of placed_, so that images_[i] is the picture of placed_[i] when
        // compose is given both.
        images_.push_back(&r.frame());
        for (const Rect& d : r.dirty()) changed_.push_back(to_screen(p, r.frame(), d));
    }
    const std::string key = overlay_state();
    // The overlays are drawn over the windows: where they were is composed
    // again, and they are drawn anew over what changed.
    changed_.insert(changed_.end(), overlays_.begin(), overlays_.end());
    const Rect all{0, 0, sw_, sh_};
    if (whole) changed_.assign(1, all);
    for (Rect& c : changed_) {
        c = intersect(c, all);
        if (!c.empty()) compose(screen_, placed_, images_, c);
    }
    draw_world(whole);
    // With nothing changed this redraw takes no timing sample, and a click still waiting at -2 is
    // left for the next one.
    if (changed_.empty() && key == overlay_key_) return;
    overlays_.clear();
    overlay_key_ = key;
    draw_overlays();
    for (const Rect& o : overlays_) changed_.push_back(intersect(o, all));
    std::erase_if(changed_, [](const Rect& c) { return c.empty(); });
    compose_ms_.push_back(ms_since(t0));
    // Keeps the sample list bounded by dropping the oldest 50000 timings.
    if (compose_ms_.size() > 100000)
        compose_ms_.erase(compose_ms_.begin(), compose_ms_.begin() + 50000);
    if (click_at_ == -2) click_at_ = -3;  // the next present shows the click
}

// Draws the overlays from the lowest to the topmost, the error box last. Each one's area must be
// added to overlays_: the next redraw composes those areas again, and an area left out would keep
// old pixels on the screen.
void Viewer::draw_overlays() {
    if (rects_) {
        // Each area's first event, short, on a dark tag placed clear of the
        // tags before it (inside the box, below, above or right of it;
        // none when all four are taken): the full text is the tooltip.
        const std::vector<RectOnScreen> on = rects_on_screen(*panel_, placed_);
        std::vector<Rect> tags;
        for (const RectOnScreen& r : on)
            outline(screen_, r.box.x, r.box.y, std::max(2, r.box.w), std::max(2, r.box.h),
                    kRectLine);
        for (const RectOnScreen& r : on) {
            const RectInfo* ri = rect_info(*r.gauge, r.rect);
            std::string label = ri ? rect_sends(*ri) : std::string("?");
            // Cuts the label to the first event, at most 14 characters, with " +" when more
            // follow. A first event of 20 characters with others after it becomes 13 characters,
            // "~" and " +", 16 in all, so the tag is 16*5 + 4 = 84 pixels wide.
            const std::size_t comma = label.find(',');
            const bool more = comma != std::string::npos;
            if (more) label.erase(comma);
            if (label.size() > 14) label = label.substr(0, 13) + "~";
            if (more) label += " +";
            const int tw = static_cast<int>(label.size()) * 5 + 4, th = 11;
            const Rect tries[] = {{r.box.x + 1, r.box.y + 1, tw, th},
                                  {r.box.x, r.box.y + r.box.h + 1, tw, th},
                                  {r.box.x, r.box.y - th - 1, tw, th},
                                  {r.box.x + r.box.w + 1, r.box.y, tw, th}};
            for (const Rect& t : tries) {
                if (t.x < 0 || t.y < 0 || t.x + t.w > sw_ || t.y + t.h > sh_) continue;
                bool clear = true;
                for (const Rect& o : tags)
                    if (!intersect(o, t).empty()) clear = false;
                if (!clear) continue;
                tags.push_back(t);
                fill(screen_, t.x, t.y, t.w, t.h, kOverlayBox);
                draw_text(screen_, label, "Liberation Sans", 400, t.x + 2, t.y, t.w - 2, th, 0,
                          kRectLine);
                break;
            }
        }
        // The outlines can lie anywhere, so the whole screen counts as covered.
        overlays_.push_back({0, 0, sw_, sh_});
    }
    if (tip_shown())
        overlays_.push_back(text_box(screen_, mx_ + 14, my_ + 18, {tooltip_}, kOverlayBox, 14));
    if (help_)
        overlays_.push_back(text_box(screen_, 40, 40,
                                     std::vector<std::string>(std::begin(kHelp), std::end(kHelp)),
                                     kOverlayBox));
    if (paused_) overlays_.push_back(text_box(screen_, sw_ / 2 - 40, 8, {"PAUSED"}, kOverlayBox));
    if (feed_) {
        // Kept so that tick can tell when the feed's text has changed since it was drawn.
        banner_ = feed_->banner();
        if (!banner_.empty())
            overlays_.push_back(text_box(screen_, 8, sh_ - 40, {banner_}, kErrorBox, 14));
    }
    // The model's notes of the last few seconds, at the top; a crash stays.
    const std::vector<std::string> notes = shown_notes();
    if (!notes.empty())
        overlays_.push_back(text_box(screen_, sw_ / 2 - 200, 30, notes, kOverlayBox));
    if (controls_) {
        draw_controls();
        // Must enclose what draw_controls paints: its backdrop begins at x 6, 172 above the bottom
        // edge, and is 170 by 152, which fits in this area.
        overlays_.push_back({0, sh_ - 180, 200, 180});
    }
    if (edit_) {
        edit_->draw(screen_, *panel_, placed_, lint_);
        overlays_.push_back({0, 0, sw_, sh_});
    }
    if (!error_.empty()) {
        std::vector<std::string> lines;
        std::string cur;
        for (char ch : error_) {
            if (ch == '\n')
                lines.push_back(cur), cur.clear();
            else
                cur += ch;
        }
        if (!cur.empty()) lines.push_back(cur);
        overlays_.push_back(text_box(screen_, 0, 0, lines, kErrorBox, 14));
    }
}

// The controls overlay: the stick in its box (a dot: aileron across,
// elevator down for back), the rudder bar, the pitch trim's mark, the
// brakes' and the throttle's bars.
void Viewer::draw_controls() {
    const aircraft::Inputs& in = panel_->model.controls;
    const int x = 12, y = sh_ - 150, box = 100;
    fill(screen_, x - 6, y - 22, box + 70, box + 52, kOverlayBox);
    draw_text(screen_, "stick  trim brk thr", "Liberation Mono", 400, x, y - 18, box + 60, 12, 0,
              kOverlayText);
    outline(screen_, x, y, box, box, kOverlayText);
    fill(screen_, x + box / 2, y, 1, box, {120, 120, 120, 255});
    fill(screen_, x, y + box / 2, box, 1, {120, 120, 120, 255});
    // The dot is 6 wide, so it travels 94 of the 100 pixels: aileron 0 puts it at 47, in the
    // middle. The elevator is subtracted because y grows downwards, so 1 is the top of the box.
    const int sx = x + b7::saturate_i32((in.aileron + 1) / 2 * (box - 6)),
              sy = y + b7::saturate_i32((1 - in.elevator) / 2 * (box - 6));
    fill(screen_, sx, sy, 6, 6, {255, 210, 0, 255});
    // Rudder under the box.
    outline(screen_, x, y + box + 6, box, 10, kOverlayText);
    fill(screen_, x + b7::saturate_i32((in.rudder + 1) / 2 * (box - 4)), y + box + 7, 4, 8,
         {255, 210, 0, 255});
    // Pitch trim (radians, +-0.35), the brakes and the throttle: bars.
    const double trim = panel_->model.sim.number(b7::tok::elevator_trim) / 0.35;
    // A centred bar shows a mark at -1 to 1 around the middle, the other kind a column from the
    // bottom at 0 to 1. A share of 0.5 centred puts the mark's top at y + 24; 0.7 uncentred fills
    // 70 pixels from y + 30 down.
    auto bar = [&](int bx, double share, bool centred) {
        outline(screen_, bx, y, 12, box, kOverlayText);
        const double s = std::clamp(share, centred ? -1.0 : 0.0, 1.0);
        if (centred)
            fill(screen_, bx + 1, y + box / 2 - b7::saturate_i32(s * box / 2) - 1, 10, 3,
                 {255, 210, 0, 255});
        else
            fill(screen_, bx + 1, y + box - b7::saturate_i32(s * box), 10,
                 b7::saturate_i32(s * box), {255, 210, 0, 255});
    };
    // clamp would let a NaN through, so a trim that is not finite is shown as centred.
    bar(x + box + 8, std::isfinite(trim) ? trim : 0, true);
    bar(x + box + 26, in.brakes, false);
    bar(x + box + 44, panel_->model.sim.number(b7::tok::quadrant_lever_1), false);
}

SimModel::IdentTone Viewer::ident_tone() const {
    if (paused_ || !panel_) return {};
    return panel_->model.ident_tone();
}

std::string Viewer::title() const {
    std::string t = "gaugebench view - " + opt_.panel_path;
    if (paused_) t += " (paused)";
    if (edit_ && edit_->active())
        t += edit_->doc().modified() ? " (editing, unsaved)" : " (editing)";
    if (feed_ && feed_->state() != FlightGearFeed::State::Live)
        t += feed_->state() == FlightGearFeed::State::Lost ? " (FlightGear stream lost)"
                                                           : " (waiting for FlightGear)";
    return t;
}

// To be called right after a frame is shown: it ends the timing of a click whose effect was
// redrawn and counts the frame for the statistics.
void Viewer::presented(double now) {
    ++presents_;
    if (first_present_ < 0) first_present_ = now;
    last_present_ = now;
    if (click_at_ == -3) {
        click_ms_.push_back(ms_since(clicked_));
        click_at_ = -1;
    }
    // The newest datagram's values are on the screen now.
    if (feed_ && feed_->arrived_at() != lag_seen_ && lag_ms_.size() < 1000000) {
        lag_seen_ = feed_->arrived_at();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        lag_ms_.push_back((s - lag_seen_) * 1000);
    }
}

std::string Viewer::statistics() const {
    // Takes its list by value because sorting must not reorder the recorded one. For an even count
    // it gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // From the first present to the last tick: a panel at rest presents
    // seldom.
    const double span = std::max(last_present_, now_) - first_present_;
    char b[320];
    std::snprintf(b, sizeof b,
                  "view: %ld frames in %.1f s (%.1f frames/s), %ld gauge updates (%.1f/s); "
                  "composing a frame: "
                  "median %.1f ms; click to redrawn frame: median %.1f ms over %zu clicks",
                  presents_, span, span > 0 && presents_ > 1 ? presents_ / span : 0.0,
                  gauge_frames_, span > 0 ? gauge_frames_ / span : 0.0, median(compose_ms_),
                  median(click_ms_), click_ms_.size());
    std::string out = b;
    if (feed_) {
        const auto& c = feed_->counts();
        std::snprintf(
            b, sizeof b,
            "; feed: %llu datagrams (%.1f/s), %llu dropped (%llu short, %llu long, %llu "
            "not numbers, %llu garbage), %llu sets sent; datagram to screen: median "
            "%.1f ms",
            static_cast<unsigned long long>(c.good), feed_->rate_hz(),
            static_cast<unsigned long long>(c.dropped()), static_cast<unsigned long long>(c.short_),
            static_cast<unsigned long long>(c.long_), static_cast<unsigned long long>(c.not_number),
            static_cast<unsigned long long>(c.garbage),
            static_cast<unsigned long long>(feed_->sets_sent()), median(lag_ms_));
        out += b;
    }
    return out;
}

}  // namespace bench::view
