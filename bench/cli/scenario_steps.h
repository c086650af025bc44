// A scenario's lines as steps (docs/bench.md has the format): a line's
// words, the gauges, windows and points it names, and a step type for
// each verb with its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bench/host/host.h"
#include "bench/host/names.h"

namespace bench::scenario {

using Words = std::vector<std::string>;
// A line's words after its verb's name.
using Args = std::span<const std::string>;

// A '#' starts a comment at the line's start or after a blank; inside a
// word it is part of it (GAUGE#2).
std::string without_comment(std::string line);
// A quoted word ("Radio Stack") runs to the next quote.
Words words(const std::string& line);

// ---- What a line names ------------------------------------------------------------

// A window as a line names it: `window N`, a panel ident (name or number)
// or a title.
struct WindowRef {
    enum Kind { None, Number, Ident, Title } kind = None;
    std::uint32_t n = 0;
    std::string text;  // as written
};

// A gauge as a line names it: GAUGE, or GAUGE#N for its Nth placement.
struct GaugeRef {
    std::string name;
    int nth = 1;
};

struct Point {
    int x = 0, y = 0;  // gauge pixels
};

// ---- The steps: one type a verb ---------------------------------------------------

// A file as a line names it: relative to the scenario's folder.
struct FileStep {
    std::string file;
};
struct PanelStep : FileStep {};
struct SetStep {
    std::uint32_t token = 0;
    TokenValue value;
};
// A key event from outside the module (the keyboard, say), as the host
// sends a rectangle's event; `count` times.
struct SendStep {
    std::uint32_t event = 0, value = 0;
    long long count = 1;
};
struct FramesStep {
    long long frames = 0;
};
// The seconds in whole frames, rounded up.
struct SecondsStep : FramesStep {};
struct ClickStep {
    GaugeRef gauge;
    Point at;
    Button button = Button::Left;
};
struct HoldStep {
    GaugeRef gauge;
    Point at;
    long long frames = 0;
    Button button = Button::Left;
};
// A left drag to a gauge pixel (the throttle levers).
struct DragStep {
    GaugeRef gauge;
    Point at;
};
struct WindowStep {
    WindowRef window;
};
struct OpenStep : WindowStep {};
struct CloseStep : WindowStep {};
struct ToggleStep : WindowStep {};
struct NightStep {
    bool on = false;
};
struct RenderStep {
    std::string file;     // in the output folder
    WindowRef window;     // None: the first open window
    bool screen = false;  // every open window on the screen
};
// A flight control, engine lever or model switch: `control elevator 0.2`.
struct ControlStep {
    std::string name;
    double value = 0;
};
// The aircraft's start: `start deck` (cold and dark on the carrier) or
// `start air FEET HEADING KNOTS`.
struct StartStep {
    bool air = false;
    double feet = 0, heading = 0, knots = 0;
};
struct StationsStep : FileStep {
    std::size_t index = 0;  // of the file as read when checked
};
// The scenario's pilot: `pilot airspeed 140`, `pilot home`, `pilot off`.
struct PilotStep {
    std::string what;
    double value = 0;
};
// `weather HUMIDITY% SEA-LEVEL-C`, `wind FROM KNOTS`, `carrier COURSE KNOTS`.
struct WeatherStep {
    double humidity = 0, sea_level_c = 15;
};
struct WindStep {
    double from = 0, knots = 0;
};
struct CarrierStep {
    double course = 0, knots = 0;
};
struct ExpectCrashedStep {};
struct ExpectTrappedStep {};
// FlightGear's stream on a UDP port in the aircraft's place: `feed
// flightgear PORT`; the scenario's time runs in real time after it.
struct FeedStep {
    int port = 0;
};
struct ExpectEventStep {
    std::uint32_t event = 0;
    std::optional<std::uint32_t> value;  // none: any
};
struct ExpectNoEventStep : ExpectEventStep {};
struct ExpectVarStep {
    std::uint32_t token = 0;
    TokenValue value;
    double tolerance = 1e-6;
};
struct ExpectShownStep {
    GaugeRef gauge;
    int element = 0;  // from 1, in tree order
    int axis = 0;     // 0 (x, or the one value), 1 y, 2 rot
    double value = 0, tolerance = 1e-6;
};
struct ExpectWindowStep {
    WindowRef window;
    bool open = false;
};

using Step =
    std::variant<PanelStep, SetStep, SendStep, FramesStep, SecondsStep, ClickStep, HoldStep,
                 DragStep, OpenStep, CloseStep, ToggleStep, NightStep, RenderStep, ControlStep,
                 StartStep, StationsStep, PilotStep, WeatherStep, WindStep, CarrierStep, FeedStep,
                 ExpectEventStep, ExpectNoEventStep, ExpectVarStep, ExpectShownStep,
                 ExpectWindowStep, ExpectCrashedStep, ExpectTrappedStep>;

// ---- Reading them ----------------------------------------------------------------

// A step from its line's arguments (their count is the verb's, checked
// before). False with `problem` set, or with `problem` empty when the
// line's form is off, which the verb's usage then says.
// panel and stations
bool read(Args a, FileStep& s, std::string& problem);
bool read(Args a, SetStep& s, std::string& problem);
bool read(Args a, SendStep& s, std::string& problem);
bool read(Args a, FramesStep& s, std::string& problem);
bool read(Args a, SecondsStep& s, std::string& problem);
bool read(Args a, ClickStep& s, std::string& problem);
bool read(Args a, HoldStep& s, std::string& problem);
bool read(Args a, DragStep& s, std::string& problem);
// open, close and toggle
bool read(Args a, WindowStep& s, std::string& problem);
bool read(Args a, DragStep& s, std::string& problem);
bool read(Args a, WindowStep& s, std::string& problem);
bool read(Args a, NightStep& s, std::string& problem);
bool read(Args a, RenderStep& s, std::string& problem);
bool read(Args a, ControlStep& s, std::string& problem);
bool read(Args a, StartStep& s, std::string& problem);
bool read(Args a, PilotStep& s, std::string& problem);
bool read(Args a, WeatherStep& s, std::string& problem);
bool read(Args a, WindStep& s, std::string& problem);
bool read(Args a, CarrierStep& s, std::string& problem);
// expect crashed and expect trapped: nothing to read
bool read(Args a, ExpectCrashedStep& s, std::string& problem);
bool read(Args a, ExpectTrappedStep& s, std::string& problem);
bool read(Args a, FeedStep& s, std::string& problem);
// expect event and expect no-event
bool read(Args a, ExpectEventStep& s, std::string& problem);
bool read(Args a, ExpectVarStep& s, std::string& problem);
bool read(Args a, ExpectShownStep& s, std::string& problem);
bool read(Args a, ExpectWindowStep& s, std::string& problem);

// The reader of step type S, as one that makes any Step.
template <class S>
bool parse_as(Args a, Step& step, std::string& problem) {
    S s;
    if (!read(a, s, problem)) return false;
    step = std::move(s);
    return true;
}

}  // namespace bench::scenario
