#include "bench/panel/probe.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "bench/base/limits.h"
#include "bench/render/text.h"
#include "bench/sim/sim_model.h"
#include "module/vocabulary.h"

namespace bench {

namespace {

void add_once(std::vector<std::uint32_t>& v, std::uint32_t x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

// Events, panel-window toggles and the panel idents they name, logged since
// `from` (a sequence number of the log); `window_events` gets each window
// event with its ident.
void collect(const Bench& b, std::uint64_t from, std::vector<std::uint32_t>& events,
             std::vector<std::uint32_t>& toggles, std::vector<std::uint32_t>& idents,
             std::vector<std::uint32_t>* tokens = nullptr,
             std::vector<std::pair<std::uint32_t, std::uint32_t>>* window_events = nullptr) {
    for (std::size_t i = b.log().since(from).from; i < b.log().size(); ++i) {
        const LogEntry& e = b.log()[i];
        if (e.kind == LogEntry::Lookup && tokens) add_once(*tokens, e.a);
        if (e.kind == LogEntry::Event) {
            add_once(events, e.a);
            if (e.a == b7::evt::panel_window_toggle || e.a == b7::evt::panel_window_open ||
                e.a == b7::evt::panel_window_close) {
                add_once(idents, e.b);
                if (window_events && std::find(window_events->begin(), window_events->end(),
                                               std::make_pair(e.a, e.b)) == window_events->end())
                    window_events->push_back({e.a, e.b});
            }
        } else if (e.kind == LogEntry::PanelToggle) {
            add_once(toggles, e.a);
            add_once(idents, e.a);
        }
    }
}

// The tokens an element's source slots name: the host reads them for it.
void element_tokens(b7::ElementHeader* e, std::vector<std::uint32_t>& out) {
    auto add = [&](const b7::VarRecord& r) {
        if (r.token) add_once(out, r.token);
    };
    switch (e->kind) {
        case b7::kNeedle: add(reinterpret_cast<b7::Needle*>(e)->source); break;
        case b7::kIcon: add(reinterpret_cast<b7::Icon*>(e)->source); break;
        case b7::kString:
            for (const b7::VarRecord& r : reinterpret_cast<b7::StringElement*>(e)->source) add(r);
            break;
        case b7::kSlider: {
            auto* s = reinterpret_cast<b7::Slider*>(e);
            add(s->source_x), add(s->source_y);
            break;
        }
        case b7::kMovingImage: {
            auto* m = reinterpret_cast<b7::MovingImage*>(e);
            add(m->source_x), add(m->source_y);
            break;
        }
        case b7::kSprite: {
            auto* s = reinterpret_cast<b7::Sprite*>(e);
            add(s->source_x), add(s->source_y), add(s->source_rot);
            break;
        }
        default: break;
    }
}

}  // namespace

std::vector<std::uint32_t> GaugeProbe::panel_toggles() const {
    std::vector<std::uint32_t> out;
    for (const RectInfo& r : rects)
        for (std::uint32_t t : r.panel_toggles) add_once(out, t);
    return out;
}

std::vector<std::uint32_t> GaugeProbe::events() const {
    std::vector<std::uint32_t> out = install_events;
    for (const RectInfo& r : rects)
        for (std::uint32_t e : r.events) add_once(out, e);
    return out;
}

Sandbox::Sandbox(Bench& bench)
    : bench_(bench),
      on_event_(std::move(bench.on_event)),
      on_panel_toggle_(std::move(bench.on_panel_toggle)),
      sim_(bench.sim) {
    bench.on_event = nullptr;
    bench.on_panel_toggle = nullptr;
    bench.clear_log();
}

Sandbox::~Sandbox() {
    bench_.on_event = std::move(on_event_);
    bench_.on_panel_toggle = std::move(on_panel_toggle_);
    bench_.sim = std::move(sim_);
    bench_.clear_log();
}

namespace {
// A parameter string with every number right after a 'p' (the step count's
// keyword, found also inside a word) brought within the events one action
// may send: what a probe learns (the panels a gauge names, the events it
// sends) is the same, and a step count of p2147483647 does not keep the
// module's own loop busy for seconds in every probe of the lint.
std::string capped_steps(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    const std::size_t end = text.find_first_of("/#'");
    while (i < text.size()) {
        out += text[i];
        if (text[i] != 'p' || i >= end) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        const bool minus = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        std::size_t k = j;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        if (k - j > 5 ||
            (k > j && std::stoul(text.substr(j, k - j)) > limits::kMaxEventsPerAction)) {
            out += (minus ? "-" : "") + std::to_string(limits::kMaxEventsPerAction);
            i = k;
        } else {
            ++i;
        }
    }
    return out;
}
}  // namespace

GaugeProbe probe_gauge(Bench& bench, BitmapStore& bitmaps, const std::string& gauge,
                       const std::string* parameters, bool click) {
    GaugeProbe out;
    out.name = gauge;
    Sandbox sandbox(bench);
    // A model that answers the clicks: a knob's later round turns back what
    // its first turned.
    std::optional<SimModel> model;
    if (click) model.emplace(bench);
    Placement* p = parameters ? bench.place(gauge, capped_steps(*parameters)) : bench.place(gauge);
    if (p) {
        out.size_mm = p->header()->size_mm;
        Renderer r(bitmaps);
        out.root = r.root_size(*p);
        std::vector<std::uint32_t> toggles;
        bench.frame(p);
        collect(bench, 0, out.install_events, toggles, out.panel_idents, &out.tokens);
        for (b7::ElementHeader* e : p->elements()) element_tokens(e, out.tokens);
        for (std::size_t i = 0; i < p->shown().size(); ++i) {
            const ElementState& st = p->shown(i);
            if (st.kind != b7::kString || !st.element) continue;
            const auto* se = reinterpret_cast<const b7::StringElement*>(st.element);
            const std::string_view font(se->font, strnlen(se->font, sizeof se->font));
            const int weight = static_cast<int>(std::min<std::uint32_t>(se->settings[0], 1000));
            out.texts.push_back({st.text, p->text_capacity(i), se->box_w, se->box_h,
                                 text_width(st.text, find_font(font, weight), se->box_h)});
        }
        std::sort(out.tokens.begin(), out.tokens.end());
        // The rectangles' boxes, parents' offsets added, as hit testing
        // walks them.
        std::vector<std::pair<std::int32_t, std::int32_t>> open;
        std::uint32_t parent_help = 0;
        const std::vector<MouseRect>& list = p->rect_list();
        for (std::size_t i = 0; i < list.size() && list[i].type != b7::kRectEndOfList; ++i) {
            const MouseRect& m = list[i];
            const auto [ox, oy] =
                open.empty() ? std::pair<std::int32_t, std::int32_t>{0, 0} : open.back();
            if (m.type == b7::kRectParent) {
                open.push_back({ox + m.x, oy + m.y});
                if (m.help_id) parent_help = m.help_id;
                continue;
            }
            if (m.type == b7::kRectEndOfParent) {
                if (!open.empty()) open.pop_back();
                continue;
            }
            if (m.type != b7::kRectChild) continue;
            RectInfo ri;
            ri.index = static_cast<int>(i);
            ri.x = ox + m.x, ri.y = oy + m.y, ri.w = m.w, ri.h = m.h;
            ri.cursor = m.cursor;
            ri.help_id = m.help_id ? m.help_id : parent_help;
            ri.flags = m.flags;
            ri.key_event = m.key_event;
            ri.function = m.function != nullptr;
            out.rects.push_back(ri);
        }
        // Clicks on a 3 by 3 grid of each box (knobs send one event on one
        // half, another on the other), with each button the box answers;
        // all boxes three times: the first round may switch on a set (a
        // radio's power) whose knobs send only then, and a knob at the end
        // of its range in the second (118.00 MHz down) is off it in the third.
        // A click that sends more key events than the bench keeps (a step
        // count of 2^31 costs seconds a click) is not made again.
        bool flooded = false;
        for (int round = 0; round < 3; ++round)
            for (RectInfo& ri : out.rects) {
                for (Button button : {Button::Left, Button::Right}) {
                    const std::uint32_t want =
                        button == Button::Left ? b7::kMouseLeft : b7::kMouseRight;
                    if (!click || flooded || !(ri.flags & want)) continue;
                    for (int gy = 1; gy <= 3 && !flooded; ++gy)
                        for (int gx = 1; gx <= 3 && !flooded; ++gx) {
                            const std::int32_t x =
                                ri.x + static_cast<std::int32_t>(std::int64_t{ri.w} * gx / 4);
                            const std::int32_t y =
                                ri.y + static_cast<std::int32_t>(std::int64_t{ri.h} * gy / 4);
                            const Hit hit = bench.hit_test(p, x, y, button);
                            if (!hit.rect ||
                                hit.rect != &p->rect_list()[static_cast<std::size_t>(ri.index)])
                                continue;
                            const std::uint64_t from = bench.log().pushed();
                            const std::uint64_t dropped = bench.events_dropped();
                            // Some send at the next update, until the simulator
                            // agrees with the position the click chose.
                            bench.click(p, x, y, button);
                            bench.frame(p);
                            collect(bench, from, ri.events, ri.panel_toggles, out.panel_idents,
                                    nullptr, &ri.window_events);
                            if (bench.events_dropped() > dropped) flooded = true;
                        }
                }
                if (!ri.function && ri.key_event) add_once(ri.events, ri.key_event);
            }
        bench.remove(p);
    }
    model.reset();
    return out;
}

bool reads_parameters(Bench& bench, const std::string& gauge) {
    // Whether a gauge reads one is the module's to say, the same on every
    // bench: found once per module and gauge (placing costs a sound device
    // under Wine).
    static std::map<std::pair<std::string, std::string>, bool> known;
    const auto key = std::make_pair(bench.module().name(), gauge);
    if (auto it = known.find(key); it != known.end()) return it->second;
    // Every command letter with an ident, the toggles' settings, and a
    // registration with font and colour settings.
    static const std::string kProbe = "tPROBE1 o11 c12 a13 p2 b80 h44000 fArial r10 g20 b30";
    auto seen = [&](const std::string* params) {
        std::vector<std::string> out;
        Sandbox sandbox(bench);
        if (Placement* p = params ? bench.place(gauge, *params) : bench.place(gauge)) {
            bench.frame(p);
            for (const LogEntry& e : bench.log())
                if (e.kind == LogEntry::Event)
                    out.push_back("e" + std::to_string(e.a) + "/" + std::to_string(e.b));
            for (const ElementState& s : p->shown())
                out.push_back(std::to_string(s.bitmap) + "/" + std::to_string(s.image_flags) + "/" +
                              s.text);
            for (const MouseRect& m : p->rect_list()) out.push_back(std::to_string(m.help_id));
            bench.remove(p);
        }
        return out;
    };
    return known[key] = seen(nullptr) != seen(&kProbe);
}

std::string cursor_name(std::int32_t cursor) {
    switch (cursor) {
        case b7::kCursorNone: return "none";
        case b7::kCursorLowerRight: return "lower-right";
        case b7::kCursorUpperLeft: return "upper-left";
        case b7::kCursorHand: return "hand";
        default: return "cursor " + std::to_string(cursor);
    }
}

}  // namespace bench
