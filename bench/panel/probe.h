// Sandbox placements: what a gauge does when it is placed and clicked, found
// by doing it on the bench (no window, no simulator model) and watching the
// key events and panel-window toggles it sends. `show`, `list --rects`,
// `events`, the panel lint and docs/panel.md read the module through these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/host/host.h"
#include "bench/render/render.h"

namespace bench {

// While it lives the bench's log starts empty and its event handlers are
// off; at its end the handlers, the simulation variables and an empty log
// are as before. What a sandbox does (placements, clicks, a model of its
// own) is then not seen by the bench's owner.
class Sandbox {
public:
    explicit Sandbox(Bench& bench);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    Bench& bench_;
    decltype(Bench::on_event) on_event_;
    decltype(Bench::on_panel_toggle) on_panel_toggle_;
    Sim sim_;
};

// A mouse rectangle of a gauge, its box in gauge pixels (parents' offsets
// added), and what clicking it does.
struct RectInfo {
    int index = 0;  // in the gauge's rectangle list, from 0
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::int32_t cursor = 0;
    std::uint32_t help_id = 0;  // its own, else the parent's standing over it
    std::uint32_t flags = 0;
    std::uint32_t key_event = 0;  // sent by the host, when there is no function
    bool function = false;
    // Key events the rectangle sends, its own or its function's, found by
    // clicking a grid of points of its box with each button it answers and
    // running a frame after each click, the simulator model answering, in
    // order of first sending; and the panel idents it toggles.
    std::vector<std::uint32_t> events;
    std::vector<std::uint32_t> panel_toggles;
    // The open, close and toggle events it sends, each with its panel ident.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> window_events;
};

// What one gauge does in a sandbox placement.
struct GaugeProbe {
    std::string name;
    std::uint32_t size_mm = 0;
    Size root;  // its own coordinates (the root bitmap's size, else the stand-in's)
    std::vector<RectInfo> rects;                // the clickable children
    std::vector<std::uint32_t> install_events;  // sent while placed
    // Panel idents the gauge's commands name (the values of the open,
    // close and toggle events it sends, and its panel-window toggles).
    std::vector<std::uint32_t> panel_idents;
    // Variable tokens its elements show and it looks up while placed and
    // running a frame, in number order.
    std::vector<std::uint32_t> tokens;
    // Its string elements' texts after the frame, each with the characters
    // its buffer holds (the terminator included), its box and the width the
    // text takes in its font (0 when no font was found).
    struct Text {
        std::string text;
        std::size_t capacity = 0;
        std::int32_t box_w = 0, box_h = 0;
        double width = 0;
    };
    std::vector<Text> texts;
    // Every key event it sends, in order of first sending.
    std::vector<std::uint32_t> events() const;
    // Every panel ident its rectangles toggle through the host.
    std::vector<std::uint32_t> panel_toggles() const;
};

// Places `gauge` (with `parameters`, if given) in a sandbox, runs a frame,
// clicks every rectangle (unless `click` is false), and removes it again.
// The bench's log is cleared before and after; Bench::on_event and
// on_panel_toggle are not called meanwhile (a model of its own answers the
// clicks), and the simulation variables are as before. Clicks can change state the
// module keeps for all its gauges (the stopwatch): a bench that goes on to
// run a panel clicks only gauges that keep none, such as the toggles.
GaugeProbe probe_gauge(Bench& bench, BitmapStore& bitmaps, const std::string& gauge,
                       const std::string* parameters = nullptr, bool click = true);

// Whether the gauge reads a parameter string at all: placed with and without
// a probing string (no clicks), does anything it sends or shows differ. Every
// gauge that reads one takes settings at install that show (a toggle's
// picture and tooltip, the placard's text).
bool reads_parameters(Bench& bench, const std::string& gauge);

// "hand", "upper-left", ... for a cursor number.
std::string cursor_name(std::int32_t cursor);

}  // namespace bench
