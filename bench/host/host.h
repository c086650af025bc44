// The bench host: loads a gauge module as the simulator does, serves its
// panel services from a simulation state, places gauges, runs frames and
// clicks, and logs what the module sends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "abi/gauge_records.h"
#include "bench/base/module_file.h"
#include "bench/base/ring.h"

namespace bench {

using b7::ElementHeader;
using b7::GaugeHeader;
using b7::MouseRect;

// ---- Simulation state ----------------------------------------------------------

class Sim {
public:
    void set(std::uint32_t token, double value);
    // Integer tokens carry a 32-bit unsigned integer in the first four bytes
    // of the value field (radio frequencies and codes, fuel selector, TO/FROM).
    void set_u32(std::uint32_t token, std::uint32_t value);
    b7::VarValue value(std::uint32_t token) const {
        const Var* v = find(token);
        return v ? v->value : b7::VarValue{0.0};
    }
    bool is_integer(std::uint32_t token) const {
        const Var* v = find(token);
        return v && v->integer;
    }
    // Both at once (a frame fills source slots with it).
    b7::VarValue read(std::uint32_t token, bool& integer) const {
        const Var* v = find(token);
        integer = v && v->integer;
        return v ? v->value : b7::VarValue{0.0};
    }
    // The value as a double: integer tokens converted.
    double number(std::uint32_t token) const;

    void set_aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index,
                          double value);
    double aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index) const;
    // Units names to codes; unknown names get the next free code. `kept`,
    // if given, is set to the name as the table keeps it (valid as long as
    // this Sim).
    std::uint32_t units_code(const std::string& name, std::string_view* kept = nullptr);

    // Tokens below this are kept in a flat array indexed by token (every
    // token the module reads is far below it), and so are the aircraft
    // model's readings from 0x8000 (bench/host/vocabulary.h); others in a map.
    static constexpr std::uint32_t kFlatTokens = 1024;
    static constexpr std::uint32_t kModelFirst = 0x8000, kModelTokens = 256;

private:
    struct Var {
        b7::VarValue value{};
        bool integer = false;
    };
    const Var* find(std::uint32_t token) const {
        if (token < kFlatTokens) return &flat_[token];
        if (token - kModelFirst < kModelTokens) return &model_[token - kModelFirst];
        return find_other(token);
    }
    const Var* find_other(std::uint32_t token) const;
    Var& slot(std::uint32_t token);
    std::vector<Var> flat_ = std::vector<Var>(kFlatTokens);
    std::vector<Var> model_ = std::vector<Var>(kModelTokens);
    std::map<std::uint32_t, Var> others_;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, double> aircraft_;
    std::map<std::string, std::uint32_t> units_;
};

// ---- What the module did ----------------------------------------------------------

enum class Source { Module, HostRect };

struct KeyEvent {
    std::uint32_t event;
    std::uint32_t value;
    Source source;
    bool operator==(const KeyEvent&) const = default;
};

struct LogEntry {
    enum Kind { Event, PanelToggle, Lookup, UnitsLookup, AircraftVar } kind = Lookup;
    std::uint32_t a = 0, b = 0, c = 0;  // event/value, ident, token, var/units/index
    std::string_view text;              // units name, as the bench's Sim keeps it
};

// ---- A placed gauge -----------------------------------------------------------------

// What one element shows after a frame.
struct ElementState {
    ElementHeader* element = nullptr;  // the placement's own copy
    std::uint32_t kind = 0;
    std::int32_t bitmap = 0;
    double value[3] = {0, 0, 0};  // needle/icon: [0]; slider/moving: x, y; sprite: x, y, rot
    std::uint32_t image_flags = 0;
    std::string text;  // string element
};

class Placement {
public:
    GaugeHeader* gauge() { return &header_; }
    const GaugeHeader* header() const { return &header_; }
    const std::string& name() const { return name_; }
    // The chain in tree order, root first.
    const std::vector<ElementHeader*>& elements() const { return chain_; }
    const std::vector<ElementState>& shown() const { return shown_; }
    const ElementState& shown(std::size_t i) const { return shown_.at(i); }
    MouseRect* rects() { return rects_.data(); }
    const std::vector<MouseRect>& rect_list() const { return rects_; }
    // Bytes the module wrote past a string element's declared capacity.
    bool text_overflowed() const { return text_overflow_; }
    // Characters a string element's buffer holds, its terminator included
    // (0 for other elements); `element` indexes elements().
    std::size_t text_capacity(std::size_t element) const { return texts_.at(element).capacity; }
    const char* parameters() const { return header_.parameters; }
    bool installed() const { return installed_; }

private:
    friend class Bench;
    // Placing, in this order: the definition copied (header, parameter
    // string, element tree, rectangles), each string element's text buffer,
    // then the frame's steps.
    void copy_definition(const GaugeHeader& g, std::optional<std::string> parameters);
    ElementHeader* copy_element(const ElementHeader* e);
    void make_texts();
    void make_steps();
    void add_steps(std::size_t element);

    std::string name_;
    const GaugeHeader* original_ = nullptr;
    GaugeHeader header_{};
    std::vector<std::unique_ptr<unsigned char[]>> storage_;
    std::vector<std::vector<ElementHeader*>> child_lists_;
    std::vector<ElementHeader*> root_list_;
    std::vector<ElementHeader*> chain_;
    std::vector<MouseRect> rects_;
    std::vector<char> params_;
    // Each string element's own text buffer, guard bytes after its capacity
    // (indexed as chain_; empty for other elements).
    struct Text {
        std::vector<char> buffer;
        std::size_t capacity = 0;
    };
    std::vector<Text> texts_;
    bool text_overflow_ = false;
    bool installed_ = false;
    std::vector<ElementState> shown_;
    // What a frame does for the elements that show a value (all but static
    // images), found once at place, in tree order: for each element, fill
    // its source slots from the simulation, then compute each value it
    // shows (its update function's, or else its slot's). One flat list, so
    // that the frame loop neither looks at kinds nor indexes the chain.
    struct Step {
        enum Tag : std::uint32_t { Fill, Value, String } tag = Fill;
        b7::VarRecord* slot = nullptr;      // Fill: the slot it fills
        double number = 0;                  // Fill: the slot's value as a double
        std::size_t fill = 0;               // Value: the Fill step of its slot, if any
        const void* number_at = nullptr;    // Value: the double it shows without an update
        const void* update = nullptr;       // Value: the element's update field (4-packed), or null
        ElementHeader* element = nullptr;   // Value, String
        double* out = nullptr;              // Value, String: in shown_, which place sizes once
        Text* text = nullptr;               // String: its buffer, in texts_
        std::string* shown_text = nullptr;  // String
    };
    std::vector<Step> steps_;
};

enum class Button { Left, Right };

// Where a point of a gauge lands among its mouse rectangles.
struct Hit {
    const MouseRect* rect = nullptr;    // the child that answers, or null
    std::int32_t rel_x = 0, rel_y = 0;  // the point relative to that child's box
    std::int32_t cursor = b7::kCursorNone;
    std::uint32_t help_id = 0;  // the tooltip standing under the point
};

// The same search over a rectangle list that ends in an end-of-list
// rectangle, such as a gauge definition's own (null: no rectangles).
Hit hit_rects(const MouseRect* rects, std::int32_t x, std::int32_t y, std::uint32_t want);

// A mouse button held down on a child rectangle, as the simulator gives it
// to a gauge: the press, the press again after each frame while the child
// repeats, and drag steps. The pressed child keeps the mouse: a drag step
// outside its box still goes to it, relative to its box.
struct Held {
    Placement* placement = nullptr;     // null: nothing held
    Hit hit;                            // the pressed child, the press point in its box
    std::uint32_t flags = 0;            // the button's mouse flag
    std::int32_t box_x = 0, box_y = 0;  // the child's box, gauge pixels
    explicit operator bool() const { return placement != nullptr; }
    // The left button on a child that answers drags.
    bool drags() const {
        return placement && flags == b7::kMouseLeft && (hit.rect->flags & b7::kMouseLeftDrag);
    }
};

// ---- The bench -----------------------------------------------------------------------

class Bench {
public:
    // Writes the bench's service table into the module's ImportTable. One
    // bench serves at a time.
    explicit Bench(Module& module);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    Module& module() { return module_; }
    Sim sim;

    // Places a gauge by name (null if the module has none such), with an
    // optional parameter string of which the bench keeps its own copy; then
    // sends install and window-connect.
    Placement* place(const std::string& name, std::optional<std::string> parameters = {});
    // The same for a gauge definition that is not the module's (a test's
    // own records).
    Placement* place_definition(GaugeHeader* definition,
                                std::optional<std::string> parameters = {});
    // Sends kill and forgets the placement.
    void remove(Placement* p);
    // Sends a notification to a placement's callback, if it has one.
    void notify(Placement* p, std::int32_t notification, std::uintptr_t extra = 0);

    // Update notification, source slots, update functions in tree order,
    // shown values; then the draw notification.
    void frame(Placement* p);
    // A redraw alone, as the host draws between update notifications: source
    // slots, update functions, shown values, draw notification.
    void redraw(Placement* p);
    void frames(Placement* p, int n);

    Hit hit_test(Placement* p, std::int32_t x, std::int32_t y, Button b) const;
    // The same for any mouse flag, such as the left drag.
    Hit hit_test(Placement* p, std::int32_t x, std::int32_t y, std::uint32_t want) const;
    // A click at gauge pixel (x, y): the child's key event, sent by the host,
    // or its mouse function with the click record. Returns whether a child
    // answered.
    bool click(Placement* p, std::int32_t x, std::int32_t y, Button b = Button::Left);
    // A click held over `frames` frames: a rectangle that repeats while held
    // acts again after each frame.
    bool hold(Placement* p, std::int32_t x, std::int32_t y, int frames, Button b = Button::Left);
    // A left drag to (x, y) on a rectangle that answers drags.
    bool drag(Placement* p, std::int32_t x, std::int32_t y);
    // A left press at (x, y) on a rectangle that answers drags (the click,
    // if the rectangle answers clicks), then one drag step to each point of
    // `path`. The pressed rectangle keeps the mouse: steps outside its box
    // still go to it, relative to its box.
    bool drag(Placement* p, std::int32_t x, std::int32_t y,
              const std::vector<std::pair<std::int32_t, std::int32_t>>& path);
    // Presses a button at gauge pixel (x, y) on the child that answers it;
    // nothing held when none does.
    Held press(Placement* p, std::int32_t x, std::int32_t y, Button b);
    // Holds the child `hit` found at (x, y) with a button's mouse flag: the
    // child acts if it answers that flag (one that only drags takes the
    // mouse without acting).
    Held press(Placement* p, const Hit& hit, std::int32_t x, std::int32_t y, std::uint32_t flags);
    // After a frame: a held child that repeats acts again.
    void repeat(const Held& h);
    // One drag step to gauge pixel (x, y).
    void drag_to(const Held& h, std::int32_t x, std::int32_t y);

    // Everything logged, in order: the last kLogCapacity entries (lookups
    // included, thousands a second on a full panel).
    const Ring<LogEntry>& log() const { return log_; }
    // Key events and panel-window toggles alone, the last kEventCapacity.
    const Ring<LogEntry>& event_log() const { return event_log_; }
    static constexpr std::size_t kLogCapacity = 1 << 16, kEventCapacity = 1 << 16;
    // The key events and the toggles kept in the log.
    std::vector<KeyEvent> events() const;
    std::vector<std::uint32_t> panel_toggles() const;
    // Key events dropped so far: past the first limits::kMaxEventsPerAction
    // of one call into the module (a callback, a mouse function, a frame's
    // updates), an event is neither logged nor handed on. A parameter string
    // asking for 2^31 steps thus costs seconds, not the machine.
    std::uint64_t events_dropped() const { return events_dropped_; }

    // Empties both logs (their sequence numbers go on).
    void clear_log() {
        log_.clear();
        event_log_.clear();
    }

    // Called for every key event, after it is logged (a simulator model).
    std::function<void(std::uint32_t event, std::uint32_t value)> on_event;
    // Called for every panel-window toggle, after it is logged.
    std::function<void(std::uint32_t ident)> on_panel_toggle;

    // When set, every frame first advances the simulation's running time
    // (token 604) and its time of day (token 557, kept within 0..86400) by
    // this many seconds; set the starting times with sim.set.
    std::optional<double> time_step;

    // Service entry points (the bench's static trampolines call these).
    void service_lookup(b7::VarRecord* r);
    void service_event(std::uint32_t event, std::uint32_t value, Source source);
    void service_panel_toggle(std::uint32_t ident);
    std::uint32_t service_units(const char* name);
    double service_aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index);

private:
    void act(Placement* p, const Hit& hit, std::uint32_t flags);
    // A string element's update and the text it left, copied; a write past
    // its capacity is noted. Out of line: the frame loop stays small without it.
    __attribute__((noinline)) static void show_text(Placement& p, const Placement::Step& s);
    Module& module_;
    b7::HostServices services_{};
    std::vector<std::unique_ptr<Placement>> placements_;
    void note(const LogEntry& e);
    std::uint64_t call_events_ = 0, events_dropped_ = 0;  // see events_dropped()
    Ring<LogEntry> log_{kLogCapacity};
    Ring<LogEntry> event_log_{kEventCapacity};
};

// Size in bytes of an element record of the given kind; 0 for an unknown kind.
std::size_t element_size(std::uint32_t kind);
const char* kind_name(std::uint32_t kind);

}  // namespace bench
