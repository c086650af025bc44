// The live cockpit's core, shared by both platform backends (SDL2 natively,
// plain Win32 in gaugebench.exe): the panel on its screen, the mouse as the
// simulator gives it (press, hold-to-repeat, drag, right click; cursors and
// tooltips), the simulator's keys and the bench's own, the clock at the
// gauges' 18 updates a second, watching the panel.cfg and its bitmaps, and
// the event log. A backend feeds it input and the time, and shows frame().
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/base/files.h"
#include "bench/host/event_log.h"
#include "bench/host/host.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/probe.h"
#include "bench/panel/screen.h"
#include "bench/render/image.h"
#include "bench/sim/flightgear.h"
#include "bench/sim/sim_model.h"

namespace bench::view {

using screen::Placed;
class EditMode;

struct ViewOptions {
    std::string panel_path;
    std::string log_path;     // empty: no log
    bool all_events = false;  // the log shows every repeated ident event too
    double scale = 1.0;       // screen pixels per window unit (screen 1024 x 768 units)
    bool night = false;
    double run_for = 0;   // seconds; 0: until quit
    bool in_air = false;  // starts in a climbing turn, everything moving
    bool edit = false;    // starts in the edit mode
    int feed_port = 0;    // FlightGear's stream on this UDP port; 0: the bench's aircraft
};

// Keys the viewer knows, as the backends translate them.
enum class Key {
    None,
    Escape,
    G,
    N,
    R,
    P,
    H,
    W,
    Plus,
    Minus,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    Keypad0,
    Keypad1,
    Keypad5,
    Keypad7,
    KeypadEnter,
    Period,  // the brakes while held
    C,       // the controls overlay
    F9,      // back on the deck (after a crash)
    // The edit mode's.
    A,
    D,
    E,
    S,
    Y,
    Z,
    Delete,
    Backspace,
    Tab,
    Return,
};

struct Input {
    enum Type {
        Move,
        Press,
        Release,
        KeyDown,
        KeyUp,
        Text,
        Resize,
        Quit,
        Axis,
        JoyButton
    } type = Move;
    int x = 0, y = 0;  // screen pixels (Move, Press, Release); size (Resize)
    Button button = Button::Left;
    Key key = Key::None;
    bool shift = false, ctrl = false, alt = false;  // held, with every input
    char text = 0;                                  // Text: a printable ASCII character typed
    // A joystick's axis (its number in x, the value -1 .. 1 in value) or
    // button (its number in x, pressed or not in down).
    double value = 0;
    bool down = false;
};

// System cursor shapes for the rectangles' cursor numbers.
enum class Cursor { Arrow, Hand, UpDown, LeftRight, Grab, Cross };
// -1 and 0 the arrow, 1 and 2 (the two halves of a two-way control) up/down
// or left/right by the rectangle's shape, 3 and 4 left/right, 5 the hand,
// 6 a cross, 7 the grab.
Cursor cursor_for(std::int32_t number, const MouseRect* rect);

class Viewer {
public:
    Viewer(Module& module, ViewOptions options);
    ~Viewer();
    // Reads the panel; messages go to stderr. False when it has no windows.
    bool start();
    // Closes the --log file and puts it in place; false (with the reason on
    // stderr) when it cannot.
    bool finish();

    void input(const Input& in);
    // Runs the gauge frames due at `now` (seconds since start) and redraws
    // what changed; true when frame() changed, in the rectangles changed()
    // lists (screen pixels, within the screen).
    bool tick(double now);
    const Image& frame() const { return screen_; }
    const std::vector<Rect>& changed() const { return changed_; }
    // When (seconds since start) tick() has work next: the next gauge
    // frame, look at the watched files or tooltip; the backend waits for
    // input until then.
    double next_due() const;
    int screen_w() const { return sw_; }
    int screen_h() const { return sh_; }
    // The size the screen wants after a zoom (+/-); the backend resizes.
    bool wants_resize() const { return resize_; }
    void resized() { resize_ = false; }
    Cursor cursor() const { return cursor_; }
    std::string title() const;
    bool quit() const { return quit_; }
    // The Morse ident to play now; silent while paused.
    SimModel::IdentTone ident_tone() const;

    // Counts for the closing statistics line.
    void presented(double now);
    std::string statistics() const;

    Panel* panel() { return panel_.get(); }

private:
    bool load(bool first);
    void check_files(double now);
    void after_action();
    void gauge_frame();
    void redraw();
    void draw_overlays();
    std::string overlay_state() const;
    std::vector<std::string> shown_notes() const;
    void draw_world(bool whole);
    bool tip_shown() const;
    void draw_controls();
    void toggle_window(int index);
    void log_line(const std::string& line);
    void drain_log();
    void update_hover();
    // The edit mode's hooks: E, the input it takes, the file it watches.
    bool toggle_edit();
    bool edit_input(const Input& in);
    bool edit_watch();

    Module& module_;
    ViewOptions opt_;
    std::unique_ptr<Bench> bench_;
    std::unique_ptr<Panel> panel_;
    // FlightGear's stream in the aircraft's place (--feed); after panel_,
    // so that it lets go of the model before the model goes.
    std::unique_ptr<FlightGearFeed> feed_;
    std::string banner_;          // the feed's banner as last drawn
    std::vector<double> lag_ms_;  // datagram's arrival to its frame on the screen
    double lag_seen_ = 0;         // the arrival last measured
    StreamFile log_;
    std::size_t logged_ = 0;
    EventLogLines log_writer_{opt_.all_events};
    std::uint64_t noted_ = 0;  // the model log's next sequence number to write
    std::vector<bool> was_open_;
    std::vector<int> order_;  // window numbers, first opened first
    std::vector<Placed> placed_;
    Image screen_;                      // the windows composed, the overlays over them
    std::vector<Rect> changed_;         // by the last redraw
    std::vector<Rect> overlays_;        // where the overlays were drawn
    std::string overlay_key_;           // what they showed
    std::vector<const Image*> images_;  // scratch: the placed windows' frames
    Image world_;                       // the outside view as last drawn
    int sw_ = 0, sh_ = 0;
    bool resize_ = false, quit_ = false, paused_ = false, rects_ = false, help_ = false;
    bool controls_ = false;  // the controls overlay
    // The model's notes (a start that did not catch, a stall, a crash, a
    // trap) shown for a few seconds each: the text and when it came.
    std::vector<std::pair<std::string, double>> notes_;
    bool dirty_ = true, layout_dirty_ = true;
    int gear_ = 0;                // what G last asked for: +1 down, -1 up
    double now_ = 0, clock_ = 0;  // clock_: gauge time run so far
    // The mouse: where it is, what it pressed and holds.
    int mx_ = -1, my_ = -1;
    double hover_since_ = 0;
    const MouseRect* hover_rect_ = nullptr;
    std::string tooltip_;
    // What each gauge's areas send, by (gauge, parameter string), found in
    // sandboxes at each load: the tooltips and the overlay say it in words.
    std::map<std::pair<std::string, std::string>, GaugeProbe> probes_;
    const RectInfo* rect_info(const Panel::PlacedGauge& g, const MouseRect* rect) const;
    Cursor cursor_ = Cursor::Arrow;
    Held held_;
    Panel::Window* held_window_ = nullptr;  // the held gauge's window
    // Watching: files and what they were when read.
    struct Watched {
        std::string path;
        long long stamp = 0;
    };
    std::vector<Watched> watched_;
    double next_check_ = 0;
    std::string error_;  // shown in the window until a good reload
    PanelCfg good_;      // the last panel that read without an error
    Diagnostics lint_;   // the lint of the panel shown
    std::unique_ptr<EditMode> edit_;
    // Statistics.
    long presents_ = 0, gauge_frames_ = 0;
    double first_present_ = -1, last_present_ = 0;
    std::vector<double> compose_ms_, click_ms_;
    double click_at_ = -1;  // -2 pressed, -3 drawn, -1 shown
    std::chrono::steady_clock::time_point clicked_;
};

}  // namespace bench::view
