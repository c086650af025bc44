/*
 * Plays the host to a gauge module: keeps the simulation's variables, answers the module's service
 * calls, places gauges as private copies, runs their frames and sends them mouse input. The
 * service functions carry no context argument, so they reach the live Bench through one file-wide
 * pointer set by its constructor. Placing a gauge copies its records, gives string elements their
 * buffers and then flattens the elements into a list of steps. A frame sends the update callback,
 * runs those steps and sends the draw callback. For the mouse, hit_rects picks a rectangle and act
 * fires its event or function.
 */
#include "bench/host/host.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "bench/base/limits.h"
#include "bench/host/main_window.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace bench {

using namespace b7;

// ---- Sim ------------------------------------------------------------------------

const Sim::Var* Sim::find_other(std::uint32_t token) const {
    auto it = others_.find(token);
    return it == others_.end() ? nullptr : &it->second;
}

Sim::Var& Sim::slot(std::uint32_t token) {
    if (token < kFlatTokens) return flat_[token];
    // One unsigned test covers both ends: a token below kModelFirst wraps round to a huge number
    // and fails it too.
    if (token - kModelFirst < kModelTokens) return model_[token - kModelFirst];
    return others_[token];
}

void Sim::set(std::uint32_t token, double value) {
    Var& v = slot(token);
    v.value = {};
    v.value.d = value;
    v.integer = false;
}

void Sim::set_u32(std::uint32_t token, std::uint32_t value) {
    Var& v = slot(token);
    v.value = {};
    v.value.u = value;
    v.integer = true;
}

double Sim::number(std::uint32_t token) const {
    const Var* v = find(token);
    if (!v) return 0.0;
    return v->integer ? static_cast<double>(v->value.u) : v->value.d;
}

void Sim::set_aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index,
                           double value) {
    // Variable, units and index form one key: a value set in one unit is not converted and does
    // not answer for another.
    aircraft_[{var, units, index}] = value;
}

double Sim::aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index) const {
    auto it = aircraft_.find({var, units, index});
    return it == aircraft_.end() ? 0.0 : it->second;
}

// Gives each new name the next code and a known name its old one: two names in turn get 1 and 2,
// and the first again gets 1. `kept` views the map's own key, so it stays good after the caller's
// string is gone.
std::uint32_t Sim::units_code(const std::string& name, std::string_view* kept) {
    auto it = units_.find(name);
    if (it == units_.end())
        // Codes start at 1 so that 0 never stands for a known unit.
        it = units_.emplace(name, static_cast<std::uint32_t>(units_.size()) + 1).first;
    if (kept) *kept = it->first;
    return it->second;
}

// ---- Services -------------------------------------------------------------------

namespace {
// The Bench that answers the module's calls. The newest one takes over from any before it; with
// none, lookups leave their record alone and the other services do nothing or return 0.
Bench* current = nullptr;

void B7_CALL svc_lookup(VarRecord* r) {
    if (current && r) current->service_lookup(r);
}
void B7_CALL svc_event(std::uint32_t event, std::uint32_t value) {
    if (current) current->service_event(event, value, Source::Module);
}
void B7_CALL svc_panel(std::uint32_t ident) {
    if (current) current->service_panel_toggle(ident);
}
std::uint32_t B7_CALL svc_units(const char* name) {
    return current ? current->service_units(name) : 0;
}
double B7_CALL svc_aircraft(std::uint32_t var, std::uint32_t units, std::uint32_t index) {
    return current ? current->service_aircraft_var(var, units, index) : 0.0;
}
}  // namespace

Bench::Bench(Module& module) : module_(module) {
    services_.lookup_var = svc_lookup;
    services_.trigger_key_event = svc_event;
    services_.panel_window_toggle = svc_panel;
    services_.units_lookup = svc_units;
    services_.aircraft_var = svc_aircraft;
    current = this;
    // The table holds the address of services_, not a copy, so the functions are filled in first
    // and the Bench must stay where it is for as long as the module can call.
    module_.import_table()->services = &services_;
    ensure_main_window();
}

// Placements go first, while the services still answer, because the kill callback runs module code
// that may call them. The table and `current` are cleared only if they still point here, since a
// later Bench may have taken them over.
Bench::~Bench() {
    while (!placements_.empty()) remove(placements_.back().get());
    if (module_.import_table()->services == &services_) module_.import_table()->services = nullptr;
    if (current == this) current = nullptr;
}

void Bench::note(const LogEntry& e) {
    if (e.kind == LogEntry::Event || e.kind == LogEntry::PanelToggle) event_log_.push(e);
    log_.push(e);
}

void Bench::service_lookup(VarRecord* r) {
    log_.push({LogEntry::Lookup, r->token, 0, 0, {}});
    r->value = sim.value(r->token);
}

void Bench::service_event(std::uint32_t event, std::uint32_t value, Source source) {
    // Bounds what one call into the module can send: the counter goes back to 0 before each
    // callback, redraw or mouse action. The event that reaches the limit still passes; later ones
    // are counted as dropped and neither logged nor handed to on_event.
    if (++call_events_ > limits::kMaxEventsPerAction) {
        ++events_dropped_;
        return;
    }
    note({LogEntry::Event, event, value, source == Source::HostRect ? 1u : 0u, {}});
    if (on_event) on_event(event, value);
}

void Bench::service_panel_toggle(std::uint32_t ident) {
    note({LogEntry::PanelToggle, ident, 0, 0, {}});
    if (on_panel_toggle) on_panel_toggle(ident);
}

std::uint32_t Bench::service_units(const char* name) {
    std::string_view kept;
    const std::uint32_t code = sim.units_code(name ? name : "", &kept);
    // The entry holds the kept text rather than `name`, which belongs to the module and need not
    // outlive this call.
    note({LogEntry::UnitsLookup, code, 0, 0, kept});
    return code;
}

double Bench::service_aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index) {
    note({LogEntry::AircraftVar, var, units, index, {}});
    return sim.aircraft_var(var, units, index);
}

std::vector<KeyEvent> Bench::events() const {
    std::vector<KeyEvent> out;
    for (const LogEntry& e : event_log_)
        if (e.kind == LogEntry::Event)
            out.push_back({e.a, e.b, e.c ? Source::HostRect : Source::Module});
    return out;
}

std::vector<std::uint32_t> Bench::panel_toggles() const {
    std::vector<std::uint32_t> out;
    for (const LogEntry& e : event_log_)
        if (e.kind == LogEntry::PanelToggle) out.push_back(e.a);
    return out;
}

// ---- Placement ------------------------------------------------------------------

std::size_t element_size(std::uint32_t kind) {
    switch (kind) {
        case kStaticImage: return sizeof(StaticImage);
        case kNeedle: return sizeof(Needle);
        case kString: return sizeof(StringElement);
        case kSlider: return sizeof(Slider);
        case kIcon: return sizeof(Icon);
        case kMovingImage: return sizeof(MovingImage);
        case kSprite: return sizeof(Sprite);
        default: return 0;
    }
}

const char* kind_name(std::uint32_t kind) {
    static const char* const names[] = {"static", "needle", "string", "slider",
                                        "icon",   "moving", "sprite"};
    return kind < 7 ? names[kind] : "unknown";
}

namespace {
// Guard bytes after a string element's text buffer, to see writes past it.
constexpr std::size_t kTextGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;
// A value step whose slot has no token, hence no fill step.
constexpr std::size_t kNoFill = ~std::size_t{0};
const std::array<char, kTextGuard>& guard_bytes() {
    static const auto bytes = [] {
        std::array<char, kTextGuard> a;
        a.fill(static_cast<char>(kGuardByte));
        return a;
    }();
    return bytes;
}

// The source slots an element reads and the update fields of the values it
// shows (a string element shows no value of its own: its text).
struct Sources {
    VarRecord* slot[3] = {nullptr, nullptr, nullptr};
    UpdateFn* update[3] = {nullptr, nullptr, nullptr};
    int values = 0;  // shown values taken from slots or update functions
};

// Collects pointers into the record itself, not copies, so the steps built from them see later
// changes. Slots are filled from the front, and a static image yields none.
Sources sources_of(ElementHeader* e) {
    Sources s;
    // A slider or moving image: x from its slot, y from its update or slot.
    auto x_and_y = [&](auto* r) {
        s.slot[0] = &r->source_x;
        s.slot[1] = &r->source_y;
        s.update[1] = &r->update_y;
        s.values = 2;
    };
    switch (e->kind) {
        case kNeedle:
            s.slot[0] = &reinterpret_cast<Needle*>(e)->source;
            s.update[0] = &reinterpret_cast<Needle*>(e)->update;
            s.values = 1;
            break;
        case kIcon:
            s.slot[0] = &reinterpret_cast<Icon*>(e)->source;
            s.update[0] = &reinterpret_cast<Icon*>(e)->update;
            s.values = 1;
            break;
        case kString:
            for (int k = 0; k < 3; ++k) s.slot[k] = &reinterpret_cast<StringElement*>(e)->source[k];
            break;
        case kSlider: x_and_y(reinterpret_cast<Slider*>(e)); break;
        case kMovingImage: x_and_y(reinterpret_cast<MovingImage*>(e)); break;
        case kSprite: {
            auto* sprite = reinterpret_cast<Sprite*>(e);
            s.slot[0] = &sprite->source_x;
            s.slot[1] = &sprite->source_y;
            s.slot[2] = &sprite->source_rot;
            s.update[0] = &sprite->update_x;
            s.update[1] = &sprite->update_y;
            s.update[2] = &sprite->update_rot;
            s.values = 3;
            break;
        }
        default: break;
    }
    return s;
}
}  // namespace

Placement* Bench::place(const std::string& name, std::optional<std::string> parameters) {
    GaugeHeader* g = module_.find(name);
    if (!g) return nullptr;
    return place_definition(g, std::move(parameters));
}

Placement* Bench::place_definition(GaugeHeader* g, std::optional<std::string> parameters) {
    if (!g) return nullptr;
    auto p = std::make_unique<Placement>();
    // The order counts: make_texts needs the copied elements, and make_steps keeps pointers into
    // the copies and the texts.
    p->copy_definition(*g, std::move(parameters));
    p->make_texts();
    p->make_steps();
    Placement* raw = p.get();
    // Owned by the list before any callback runs. The list holds pointers, so header_, whose
    // address the module gets, does not move when more are placed.
    placements_.push_back(std::move(p));
    notify(raw, kInstall, module_.handle());
    raw->installed_ = true;
    notify(raw, kWindowConnect, 0);
    return raw;
}

void Placement::copy_definition(const GaugeHeader& g, std::optional<std::string> parameters) {
    name_ = g.name ? g.name : "";
    original_ = &g;
    // Takes over all fields, module pointers included; the lists are then pointed at the host's
    // copies. Parameters come only from the caller: those in the definition are dropped.
    header_ = g;
    header_.parameters = nullptr;
    if (parameters) {
        params_.assign(parameters->begin(), parameters->end());
        params_.push_back('\0');
        header_.parameters = params_.data();
    }
    if (g.elements)
        for (ElementHeader** e = g.elements; *e; ++e) root_list_.push_back(copy_element(*e));
    root_list_.push_back(nullptr);
    // Taken after the last push_back, as a growing vector moves its buffer. A gauge without
    // elements gets an empty list here rather than null.
    header_.elements = root_list_.data();
    if (g.rects) {
        for (const MouseRect* r = g.rects;; ++r) {
            rects_.push_back(*r);
            if (r->type == kRectEndOfList) break;
        }
        header_.rects = rects_.data();
    }
}

// The host's own copy of an element and its children: its owning gauge and
// child list pointed at the copies.
ElementHeader* Placement::copy_element(const ElementHeader* e) {
    const std::size_t size = element_size(e->kind);
    if (!size) throw std::runtime_error(name_ + ": element of unknown kind");
    // Each record has an allocation of its own, so its address holds while storage_ grows and
    // copies can point at one another.
    storage_.emplace_back(new unsigned char[size]);
    auto* c = reinterpret_cast<ElementHeader*>(storage_.back().get());
    std::memcpy(c, e, size);
    c->gauge = &header_;
    // Parents come before their children, depth first. texts_ and shown_ use the same index as
    // this list.
    chain_.push_back(c);
    if (e->children) {
        std::vector<ElementHeader*> kids;
        for (ElementHeader** k = e->children; *k; ++k) kids.push_back(copy_element(*k));
        kids.push_back(nullptr);
        // Moving the list keeps its buffer, so the pointer stays good.
        child_lists_.push_back(std::move(kids));
        c->children = child_lists_.back().data();
    }
    return c;
}

void Placement::make_texts() {
    texts_.resize(chain_.size());
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        if (chain_[i]->kind != kString) continue;
        auto* s = reinterpret_cast<StringElement*>(chain_[i]);
        Text& t = texts_[i];
        // One more than the declared length, for the closing zero: settings[3] of 31 gives a
        // capacity of 32 and a buffer of 96 bytes, with the guard at 32 to 95.
        t.capacity = static_cast<std::size_t>(s->settings[3]) + 1;
        t.buffer.assign(t.capacity + kTextGuard, static_cast<char>(kGuardByte));
        t.buffer[0] = '\0';
        s->text = t.buffer.data();
    }
}

void Placement::make_steps() {
    shown_.resize(chain_.size());
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        ElementHeader* e = chain_[i];
        ElementState& st = shown_[i];
        st.element = e;
        st.kind = e->kind;
        st.bitmap = e->bitmap;
        st.image_flags = e->image_flags;
        if (e->kind != kStaticImage) add_steps(i);
    }
    // The steps are all made: point each value at the number it shows
    // when it has no update function.
    for (Step& s : steps_)
        if (s.tag == Step::Value)
            s.number_at = s.fill == kNoFill ? static_cast<const void*>(&s.slot->value.d)
                                            : &steps_[s.fill].number;
}

// The steps of element `i`: fill its slots, then each value it shows, then
// its text.
void Placement::add_steps(std::size_t i) {
    ElementHeader* e = chain_[i];
    ElementState& st = shown_[i];
    const Sources src = sources_of(e);
    // A slot without a token keeps what the module wrote there: it needs
    // no fill, and a value taken from it reads the slot itself. (The
    // module's records fix the tokens; nothing changes them once placed.)
    std::size_t fill[3] = {kNoFill, kNoFill, kNoFill};
    for (int k = 0; k < 3 && src.slot[k]; ++k) {
        if (!src.slot[k]->token) continue;
        // An index, not a pointer: steps_ may move while it grows, so make_steps turns it into an
        // address once all steps exist.
        fill[k] = steps_.size();
        steps_.emplace_back().slot = src.slot[k];
    }
    // Values follow all fills of the element, so an update function finds each slot already read.
    // A needle with a token gives two steps, fill and value; without one, the value step alone.
    for (int k = 0; k < src.values; ++k) {
        Step& v = steps_.emplace_back();
        v.tag = Step::Value;
        v.fill = fill[k];
        v.slot = src.slot[k];
        v.update = src.update[k];
        v.element = e;
        v.out = &st.value[k];
    }
    if (e->kind != kString) return;
    Step& s = steps_.emplace_back();
    s.tag = Step::String;
    s.element = e;
    s.out = &st.value[0];
    s.text = &texts_[i];
    s.shown_text = &st.text;
    // The text is as long as its declared capacity, so that a frame copies
    // it without allocating.
    st.text.reserve(texts_[i].capacity);
}

// The kill callback runs while the placement is still whole; after the erase `p` and the records
// the module was given are gone. An unknown `p` is ignored.
void Bench::remove(Placement* p) {
    for (auto it = placements_.begin(); it != placements_.end(); ++it) {
        if (it->get() != p) continue;
        notify(p, kKill, 0);
        placements_.erase(it);
        return;
    }
}

void Bench::notify(Placement* p, std::int32_t notification, std::uintptr_t extra) {
    call_events_ = 0;
    if (p && p->header_.callback) p->header_.callback(&p->header_, notification, extra);
}

// ---- Frames ---------------------------------------------------------------------

void Bench::frame(Placement* p) {
    if (time_step) {
        using b7::tok::running_time, b7::tok::time_of_day;
        constexpr double kDay = 86400.0;
        // The clock moves with each call, so framing two placements in turn advances it twice.
        sim.set(running_time, sim.number(running_time) + *time_step);
        // Wraps at midnight in both directions: 86390 plus 20 gives 10, and 5 minus 10 gives -5
        // from fmod, which becomes 86395. running_time is not wrapped.
        double day = std::fmod(sim.number(time_of_day) + *time_step, kDay);
        if (day < 0) day += kDay;
        sim.set(time_of_day, day);
    }
    // The callbacks called directly, as notify() does: two a gauge a frame.
    call_events_ = 0;
    if (const b7::GaugeCallbackFn callback = p->header_.callback) callback(&p->header_, kUpdate, 0);
    redraw(p);
}

void Bench::show_text(Placement& p, const Placement::Step& s) {
    auto* e = reinterpret_cast<StringElement*>(s.element);
    // The update function may rewrite the text, so it runs before the text is read; its result is
    // stored beside it.
    if (e->update) *s.out = e->update(s.element);
    std::string& shown = *s.shown_text;
    shown.clear();
    if (!e->text) return;
    const std::size_t cap = s.text->capacity;
    const std::size_t len = strnlen(e->text, cap);
    shown.assign(e->text, len);
    // Two signs of a write past the end: no zero within the capacity, or a changed guard byte.
    // With a capacity of 32, 31 characters pass and 32 do not. Nothing here clears the flag, so it
    // outlasts the frame.
    if (len == cap ||
        std::memcmp(s.text->buffer.data() + cap, guard_bytes().data(), kTextGuard) != 0)
        p.text_overflow_ = true;
}

void Bench::redraw(Placement* p) {
    call_events_ = 0;
    Placement::Step* const steps = p->steps_.data();
    for (Placement::Step *s = steps, *end = steps + p->steps_.size(); s != end; ++s) {
        switch (s->tag) {
            case Placement::Step::Fill: {
                VarRecord* slot = s->slot;
                bool integer = false;
                // Read straight from sim, so these fills do not show up in the log as the module's
                // own lookups do.
                slot->value = sim.read(slot->token, integer);
                // An integer token's value as the host shows it.
                s->number = integer ? static_cast<double>(slot->value.u) : slot->value.d;
                break;
            }
            case Placement::Step::Value: {
                // The field sits in a 4-packed record: read it bytewise, as
                // a pointer there need not be aligned for its type.
                UpdateFn fn = nullptr;
                // Read again on each redraw, so a module that sets or clears its update function
                // is followed.
                if (s->update) std::memcpy(&fn, s->update, sizeof fn);
                double shown = 0;
                if (fn)
                    shown = fn(s->element);
                else
                    std::memcpy(&shown, s->number_at, sizeof shown);  // maybe in a packed slot
                *s->out = shown;
                break;
            }
            case Placement::Step::String: show_text(*p, *s); break;
        }
    }
    // Every element's bitmap and flags as the updates left them.
    ElementState* shown = p->shown_.data();
    for (ElementState* end = shown + p->shown_.size(); shown != end; ++shown) {
        shown->bitmap = shown->element->bitmap;
        shown->image_flags = shown->element->image_flags;
    }
    call_events_ = 0;
    if (const b7::GaugeCallbackFn callback = p->header_.callback) callback(&p->header_, kDraw, 0);
}

void Bench::frames(Placement* p, int n) {
    for (int i = 0; i < n; ++i) frame(p);
}

// ---- Mouse ----------------------------------------------------------------------

Hit Bench::hit_test(Placement* p, std::int32_t x, std::int32_t y, Button b) const {
    return hit_test(p, x, y, b == Button::Left ? kMouseLeft : kMouseRight);
}

Hit Bench::hit_test(Placement* p, std::int32_t x, std::int32_t y, std::uint32_t want) const {
    return hit_rects(p->rects_.empty() ? nullptr : p->rects_.data(), x, y, want);
}

// Walks the flat list once, keeping a stack of open parents. Boxes count from the innermost open
// parent: with a parent at 100,50 and a child at 10,20, the point 115,72 falls at 5,2 within the
// child.
Hit hit_rects(const MouseRect* rects, std::int32_t x, std::int32_t y, std::uint32_t want) {
    Hit hit;
    if (!rects) return hit;
    struct Open {
        std::int32_t ox, oy;
    };
    std::vector<Open> open;
    // The far edges are summed in 64 bits, so a box near the int32 limit does not wrap.
    auto inside = [&](std::int32_t bx, std::int32_t by, std::int32_t w, std::int32_t h) {
        // Width and height in pixels; the box covers [bx, bx + w) x [by, by + h).
        return x >= bx && y >= by && static_cast<std::int64_t>(x) < std::int64_t{bx} + w &&
               static_cast<std::int64_t>(y) < std::int64_t{by} + h;
    };
    for (const MouseRect* rp = rects; rp->type != kRectEndOfList; ++rp) {
        const MouseRect& r = *rp;
        const std::int32_t ox = open.empty() ? 0 : open.back().ox;
        const std::int32_t oy = open.empty() ? 0 : open.back().oy;
        switch (r.type) {
            case kRectParent: {
                const std::int32_t bx = ox + r.x, by = oy + r.y;
                // A (0,0,0,0) box stands for the whole gauge. Inner parents
                // come later in the list and stand over outer ones.
                const bool covers = (r.w == 0 && r.h == 0) || inside(bx, by, r.w, r.h);
                if (covers && r.help_id) hit.help_id = r.help_id;
                // Opened even when the point lies outside, to supply the origin of its children
                // and to match its end record.
                open.push_back({bx, by});
                break;
            }
            case kRectEndOfParent:
                if (!open.empty()) open.pop_back();
                break;
            case kRectChild: {
                const std::int32_t bx = ox + r.x, by = oy + r.y;
                // The first child that takes a wanted flag wins. One that lies under the point
                // without that flag still sets cursor and help, and the search goes on.
                if (!hit.rect && inside(bx, by, r.w, r.h)) {
                    hit.cursor = r.cursor;
                    if (r.help_id) hit.help_id = r.help_id;
                    if (r.flags & want) {
                        hit.rect = &r;
                        hit.rel_x = x - bx;
                        hit.rel_y = y - by;
                    }
                }
                break;
            }
            default: break;
        }
    }
    return hit;
}

// Needs a hit with a rectangle. A key event takes precedence over a function; the click record
// lives on the stack, so it is good only during the call.
void Bench::act(Placement* p, const Hit& hit, std::uint32_t flags) {
    call_events_ = 0;
    if (hit.rect->key_event) {
        service_event(hit.rect->key_event, 0, Source::HostRect);
    } else if (hit.rect->function) {
        ClickRecord click{hit.rel_x, hit.rel_y, &p->header_};
        hit.rect->function(&click, flags);
    }
}

bool Bench::click(Placement* p, std::int32_t x, std::int32_t y, Button b) {
    return hold(p, x, y, 0, b);
}

Held Bench::press(Placement* p, std::int32_t x, std::int32_t y, Button b) {
    const Hit hit = hit_test(p, x, y, b);
    if (!hit.rect) return {};
    return press(p, hit, x, y, b == Button::Left ? kMouseLeft : kMouseRight);
}

Held Bench::press(Placement* p, const Hit& hit, std::int32_t x, std::int32_t y,
                  std::uint32_t flags) {
    // The rectangle may have been found by the drag flag alone; it then hears nothing at the press
    // but is held all the same.
    if (hit.rect->flags & flags) act(p, hit, flags);
    // Recovers the box's corner from the point and the offset in it, 115 - 5 = 110, for drag_to to
    // measure from.
    return {p, hit, flags, b7::saturate_i32(std::int64_t{x} - hit.rel_x),
            b7::saturate_i32(std::int64_t{y} - hit.rel_y)};
}

void Bench::repeat(const Held& h) {
    // An empty Held is ignored, and so is a rectangle without the repeat flag; otherwise the press
    // is sent again with its first position.
    if (h && (h.hit.rect->flags & kMouseRepeat)) act(h.placement, h.hit, h.flags);
}

void Bench::drag_to(const Held& h, std::int32_t x, std::int32_t y) {
    // Works on a copy and measures from the pressed box, wherever the pointer is now: with the box
    // at 110, x = 100 gives -10. No second hit test is made, so `h` must hold a rectangle.
    Hit step = h.hit;
    step.rel_x = b7::saturate_i32(std::int64_t{x} - h.box_x);
    step.rel_y = b7::saturate_i32(std::int64_t{y} - h.box_y);
    act(h.placement, step, kMouseLeftDrag);
}

bool Bench::hold(Placement* p, std::int32_t x, std::int32_t y, int frames, Button b) {
    const Held held = press(p, x, y, b);
    // Three frames on a repeating rectangle make one press and three repeats, each after its
    // frame.
    for (int i = 0; held && i < frames; ++i) {
        frame(p);
        repeat(held);
    }
    return bool(held);
}

bool Bench::drag(Placement* p, std::int32_t x, std::int32_t y) {
    const Hit hit = hit_test(p, x, y, kMouseLeftDrag);
    if (!hit.rect) return false;
    act(p, hit, kMouseLeftDrag);
    return true;
}

bool Bench::drag(Placement* p, std::int32_t x, std::int32_t y,
                 const std::vector<std::pair<std::int32_t, std::int32_t>>& path) {
    const Hit hit = hit_test(p, x, y, kMouseLeftDrag);
    if (!hit.rect) return false;
    // The hit found for dragging is used for the press as well, so both reach the same rectangle
    // even where another one would take the plain press.
    const Held held = press(p, hit, x, y, kMouseLeft);
    for (const auto& [px, py] : path) drag_to(held, px, py);
    return true;
}

}  // namespace bench
