#include "bench/view/viewer.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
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
    return static_cast<long long>(t.time_since_epoch().count()) ^ static_cast<long long>(size << 1);
}

std::string hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%05" PRIX32, v);
    return b;
}

constexpr Rgba kOverlayBox{16, 16, 16, 230};
constexpr Rgba kOverlayText{240, 240, 240, 255};
constexpr Rgba kRectLine{255, 210, 0, 255};
constexpr Rgba kErrorBox{120, 0, 0, 240};
constexpr double kHoverSeconds = 0.6;   // before a tooltip shows
constexpr double kNoteSeconds = 5;      // a model note stays on the screen
constexpr double kWatchSeconds = 0.25;  // between looks at the watched files
constexpr int kMaxCatchUp = 5;          // gauge frames run at most per tick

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

// A box of text lines at (x, y), kept on the screen.
void text_box(Image& img, int x, int y, const std::vector<std::string>& lines, Rgba box,
              int line_h = 16) {
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    const int w = static_cast<int>(longest) * line_h * 55 / 100 + 12;
    const int h = static_cast<int>(lines.size()) * line_h + 8;
    x = std::clamp(x, 0, std::max(0, img.w - w));
    y = std::clamp(y, 0, std::max(0, img.h - h));
    fill(img, x, y, w, h, box);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw_text(img, lines[i], "Liberation Mono", 400, x + 6,
                  y + 4 + static_cast<int>(i) * line_h, w - 12, line_h, 0, kOverlayText);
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
    "N            night lighting",
    "R            mouse rectangles",
    "+ / -        zoom",
    "P            pause",
    "H            this help",
    "Esc          quit",
};

}  // namespace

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
    shown_ = screen_;
}

Viewer::~Viewer() {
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
    return load(true);
}

bool Viewer::finish() {
    if (!log_.is_open()) return true;
    drain_log();
    if (!log_.close()) {
        std::fprintf(stderr, "gaugebench: %s: a write failed; the log is cut short\n",
                     opt_.log_path.c_str());
        return false;
    }
    return true;
}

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
        std::vector<int> open;
    };
    std::unique_ptr<Kept> kept;
    const bool night = panel_ ? panel_->renderer.options.night : opt_.night;
    if (panel_) {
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
        lp = lint_panel_file(*bench_, opt_.panel_path);
    } catch (const std::bad_alloc&) {
        if (first) throw;
        lp = LintedPanel{};
        lp.diagnostics.error(opt_.panel_path, 0, "out of memory while reading the panel");
    }
    PanelCfg cfg = std::move(lp.cfg);
    if (!first) lp.diagnostics.print(stderr);
    std::vector<std::string> errors;
    for (const Diagnostic& d : lp.diagnostics.list)
        if (d.error) errors.push_back(d.str());
    if (cfg.windows.empty() && errors.empty())
        errors.push_back(opt_.panel_path + ": error: no windows");
    if (first && cfg.windows.empty()) {
        std::fprintf(stderr, "gaugebench: %s has no windows\n", opt_.panel_path.c_str());
        return false;
    }
    // Watch the file and the bitmaps it names, whether or not it read well.
    watched_.clear();
    watched_.push_back({opt_.panel_path, stamp_of(opt_.panel_path)});
    for (const WindowCfg& w : cfg.windows)
        for (const std::string* f : {&w.file, &w.file_1024})
            if (!f->empty()) {
                const std::string p = find_in_folder(cfg.folder, *f);
                watched_.push_back({p, stamp_of(p)});
            }
    const bool good = first || errors.empty();
    if (good) {
        good_ = cfg;
        error_.clear();
        if (kept) log_line("panel reloaded from " + opt_.panel_path);
    } else {
        // The last good panel comes back as it was.
        error_.clear();
        for (std::size_t i = 0; i < errors.size() && i < 8; ++i) error_ += errors[i] + "\n";
        error_ += "(the last good panel stays up)";
        cfg = good_;
    }
    logged_ = 0;
    noted_ = 0;
    bench_->clear_log();
    panel_ = std::make_unique<Panel>(*bench_, std::move(cfg));
    panel_->renderer.options.night = night;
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
        for (auto& w : panel_->windows()) panel_->close(w);
        bench_->sim = kept->sim;
        panel_->model.flags = kept->flags;
        panel_->model.aircraft = kept->aircraft;
        panel_->model.controls = kept->controls;
        for (auto& w : panel_->windows())
            if (std::find(kept->open.begin(), kept->open.end(), w.cfg.number) != kept->open.end())
                panel_->open(w);
    }
    held_ = {};
    hover_rect_ = nullptr;
    was_open_.assign(panel_->windows().size(), false);
    order_.clear();
    // One frame so that every gauge shows its state before the first draw.
    panel_->frame();
    after_action();
    return good;
}

void Viewer::check_files(double now) {
    if (now < next_check_) return;
    next_check_ = now + kWatchSeconds;
    bool changed = false;
    for (Watched& w : watched_) {
        const long long s = stamp_of(w.path);
        if (s != w.stamp) changed = true;
    }
    if (!changed) return;
    std::fprintf(stderr, "gaugebench: %s changed; reloading\n", opt_.panel_path.c_str());
    load(false);
    layout_dirty_ = dirty_ = true;
}

void Viewer::log_line(const std::string& line) {
    if (!log_.is_open()) return;
    log_.write(line + '\n');
}

void Viewer::drain_log() {
    if (!panel_) return;
    const auto& log = bench_->log();
    std::string line;
    for (; logged_ < log.size(); ++logged_)
        if (event_log_line(log[logged_], panel_->frames_run(), panel_->time(), line))
            log_line(line);
    write_model_notes(panel_->model.log, noted_, [this](const std::string& l) {
        log_line(l);
        // The aircraft's own notes on the screen for a while (not the idents).
        if (l.find(" ident") == std::string::npos &&
            l.find("unknown key event") == std::string::npos) {
            notes_.emplace_back(l.substr(l.find(' ') + 1), now_);
            if (notes_.size() > 4) notes_.erase(notes_.begin());
        }
    });
    // Lookups are not kept: a live panel would grow the log without end.
    if (log.size() > 4096) {
        bench_->clear_log();
        logged_ = 0;
    }
}

void Viewer::after_action() {
    panel_->apply_queued();
    drain_log();
    auto& ws = panel_->windows();
    for (std::size_t i = 0; i < ws.size(); ++i) {
        if (ws[i].open == was_open_[i]) continue;
        was_open_[i] = ws[i].open;
        const int n = ws[i].cfg.number;
        order_.erase(std::remove(order_.begin(), order_.end(), n), order_.end());
        if (ws[i].open) order_.push_back(n);
        char b[200];
        std::snprintf(b, sizeof b, "frame %ld t=%.2f window %d \"%s\" %s", panel_->frames_run(),
                      panel_->time(), n, ws[i].cfg.title.c_str(), ws[i].open ? "opened" : "closed");
        log_line(b);
        layout_dirty_ = true;
    }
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

void Viewer::toggle_window(int index) {
    auto& ws = panel_->windows();
    if (index < 0 || index >= static_cast<int>(ws.size())) return;
    if (ws[index].open)
        panel_->close(ws[index]);
    else
        panel_->open(ws[index]);
}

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
            tooltip_.clear();
            if (help) {
                char b[32];
                std::snprintf(b, sizeof b, "help 0x%04" PRIX32, help);
                tooltip_ = b;
            }
            if (rect) {
                std::string what = rect->key_event ? hex(rect->key_event) + " " +
                                                         SimModel::event_name(rect->key_event)
                                                   : std::string("mouse function");
                tooltip_ += (tooltip_.empty() ? "" : ": ") + g.gauge->line.gauge + " " + what;
            } else if (!tooltip_.empty()) {
                tooltip_ += ": " + g.gauge->line.gauge;
            }
        }
        break;
    }
    if (held_) cursor = held_.hit.cursor, rect = held_.hit.rect;
    const Cursor c = cursor_for(cursor, rect);
    if (rect != hover_rect_ || (!rect && !help)) {
        hover_rect_ = rect;
        hover_since_ = now_;
        if (!rect && !help) tooltip_.clear();
        dirty_ = true;
    }
    cursor_ = c;
}

void Viewer::input(const Input& in) {
    if (!panel_) return;
    switch (in.type) {
        case Input::Quit: quit_ = true; return;
        case Input::Resize:
            if (in.x > 0 && in.y > 0 && in.x <= 16384 && in.y <= 16384 &&
                (in.x != sw_ || in.y != sh_)) {
                sw_ = in.x, sh_ = in.y;
                screen_ = Image(sw_, sh_, kScreenFill);
                layout_dirty_ = dirty_ = true;
            }
            return;
        case Input::Move: {
            mx_ = in.x, my_ = in.y;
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
                break;
            }
            update_hover();
            return;
        }
        case Input::Release:
            held_ = {};
            update_hover();
            return;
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
            opt_.scale =
                std::clamp(opt_.scale * (in.key == Key::Plus ? 1.25 : 0.8), 0.25, kMaxScale);
            sw_ = b7::saturate_i32(std::round(kScreenUnitsW * opt_.scale));
            sh_ = b7::saturate_i32(std::round(kScreenUnitsH * opt_.scale));
            screen_ = Image(sw_, sh_, kScreenFill);
            resize_ = layout_dirty_ = true;
            break;
        default:
            if (!flight_key(*panel_, in.key, gear_)) return;
            break;
    }
    after_action();
}

bool Viewer::tick(double now) {
    if (!panel_) return false;
    now_ = now;
    if (opt_.run_for > 0 && now >= opt_.run_for) quit_ = true;
    check_files(now);
    if (feed_) feed_->receive();
    if (paused_) {
        clock_ = now;
    } else {
        if (now - clock_ > kMaxCatchUp * SimModel::kFrameSeconds)
            clock_ = now - SimModel::kFrameSeconds;
        while (clock_ + SimModel::kFrameSeconds <= now) {
            clock_ += SimModel::kFrameSeconds;
            gauge_frame();
        }
    }
    if (!tooltip_.empty() && now - hover_since_ >= kHoverSeconds &&
        now - hover_since_ < kHoverSeconds + 0.1)
        dirty_ = true;
    if (feed_ && feed_->banner() != banner_) dirty_ = true;
    if (!dirty_) return false;
    redraw();
    return true;
}

void Viewer::redraw() {
    const auto t0 = Clock::now();
    const bool whole = layout_dirty_;
    if (layout_dirty_) {
        placed_ = layout(*panel_, sw_, sh_, order_);
        layout_dirty_ = false;
    }
    std::vector<const Image*> images;
    std::vector<Rect> changed;  // screen pixels to compose again
    panel_->light();
    for (const Placed& p : placed_) {
        WindowRenderer& r = panel_->live(*p.window);
        r.draw();
        images.push_back(&r.frame());
        for (const Rect& d : r.dirty()) changed.push_back(to_screen(p, d));
    }
    if (whole)
        compose(screen_, placed_, images);
    else
        for (const Rect& c : changed) compose(screen_, placed_, images, c);
    // The world over the panel, where the windows leave the screen open.
    draw_outside(screen_, placed_, panel_->model.aircraft);
    shown_ = screen_;
    draw_overlays();
    compose_ms_.push_back(ms_since(t0));
    if (compose_ms_.size() > 100000)
        compose_ms_.erase(compose_ms_.begin(), compose_ms_.begin() + 50000);
    if (click_at_ == -2) click_at_ = -3;  // the next present shows the click
    dirty_ = false;
}

void Viewer::draw_overlays() {
    if (rects_)
        for (const RectOnScreen& r : rects_on_screen(*panel_, placed_)) {
            const int w = std::max(2, r.box.w), h = std::max(2, r.box.h);
            outline(shown_, r.box.x, r.box.y, w, h, kRectLine);
            const std::string label = r.rect->key_event ? hex(r.rect->key_event) : "fn";
            draw_text(shown_, label, "Liberation Sans", 400, r.box.x + 1, r.box.y + 1,
                      std::max(w - 2, 30), 10, 0, kRectLine);
        }
    if (!tooltip_.empty() && now_ - hover_since_ >= kHoverSeconds && !held_)
        text_box(shown_, mx_ + 14, my_ + 18, {tooltip_}, kOverlayBox, 14);
    if (help_)
        text_box(shown_, 40, 40, std::vector<std::string>(std::begin(kHelp), std::end(kHelp)),
                 kOverlayBox);
    if (paused_) text_box(shown_, sw_ / 2 - 40, 8, {"PAUSED"}, kOverlayBox);
    if (feed_) {
        banner_ = feed_->banner();
        if (!banner_.empty()) text_box(shown_, 8, sh_ - 40, {banner_}, kErrorBox, 14);
    }
    // The model's notes of the last few seconds, at the top; a crash stays.
    std::vector<std::string> shown_notes;
    const bool crashed = panel_->model.aircraft.state().crashed;
    for (const auto& n : notes_)
        if (now_ - n.second < kNoteSeconds || (crashed && n.first.rfind("crashed", 0) == 0))
            shown_notes.push_back(n.first);
    if (crashed) shown_notes.push_back("F9: back on the deck");
    if (!shown_notes.empty()) text_box(shown_, sw_ / 2 - 200, 30, shown_notes, kOverlayBox);
    if (controls_) draw_controls();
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
        text_box(shown_, 0, 0, lines, kErrorBox, 14);
    }
}

// The controls overlay: the stick in its box (a dot: aileron across,
// elevator down for back), the rudder bar, the pitch trim's mark, the
// brakes' and the throttle's bars.
void Viewer::draw_controls() {
    const aircraft::Inputs& in = panel_->model.controls;
    const int x = 12, y = sh_ - 150, box = 100;
    fill(shown_, x - 6, y - 22, box + 70, box + 52, kOverlayBox);
    draw_text(shown_, "stick  trim brk thr", "Liberation Mono", 400, x, y - 18, box + 60, 12, 0,
              kOverlayText);
    outline(shown_, x, y, box, box, kOverlayText);
    fill(shown_, x + box / 2, y, 1, box, {120, 120, 120, 255});
    fill(shown_, x, y + box / 2, box, 1, {120, 120, 120, 255});
    const int sx = x + b7::saturate_i32((in.aileron + 1) / 2 * (box - 6)),
              sy = y + b7::saturate_i32((1 - in.elevator) / 2 * (box - 6));
    fill(shown_, sx, sy, 6, 6, {255, 210, 0, 255});
    // Rudder under the box.
    outline(shown_, x, y + box + 6, box, 10, kOverlayText);
    fill(shown_, x + b7::saturate_i32((in.rudder + 1) / 2 * (box - 4)), y + box + 7, 4, 8,
         {255, 210, 0, 255});
    // Pitch trim (radians, +-0.35), the brakes and the throttle: bars.
    const double trim = panel_->model.sim.number(b7::tok::elevator_trim) / 0.35;
    auto bar = [&](int bx, double share, bool centred) {
        outline(shown_, bx, y, 12, box, kOverlayText);
        const double s = std::clamp(share, centred ? -1.0 : 0.0, 1.0);
        if (centred)
            fill(shown_, bx + 1, y + box / 2 - b7::saturate_i32(s * box / 2) - 1, 10, 3,
                 {255, 210, 0, 255});
        else
            fill(shown_, bx + 1, y + box - b7::saturate_i32(s * box), 10, b7::saturate_i32(s * box),
                 {255, 210, 0, 255});
    };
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
    if (feed_ && feed_->state() != FlightGearFeed::State::Live)
        t += feed_->state() == FlightGearFeed::State::Lost ? " (FlightGear stream lost)"
                                                           : " (waiting for FlightGear)";
    return t;
}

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
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double span = last_present_ - first_present_;
    char b[320];
    std::snprintf(b, sizeof b,
                  "view: %ld frames in %.1f s (%.1f frames/s), %ld gauge updates (%.1f/s); "
                  "composing a frame: "
                  "median %.1f ms; click to redrawn frame: median %.1f ms over %zu clicks",
                  presents_, span, span > 0 && presents_ > 1 ? (presents_ - 1) / span : 0.0,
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
