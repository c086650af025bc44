/*
 * Writes a loaded module's records as text: the linkage and import table first, then each gauge
 * with its host words, its elements and its mouse rectangles. dump_records walks the gauges;
 * element prints one record, starting with the line from header, and calls itself for the
 * children, while rects follows the flat rectangle list to its end mark. Function pointers and
 * lists come out as set, unset or null, so the text does not change with the load address. One
 * list of gauges and one set of elements already met are passed down through the whole walk.
 */
#include "bench/host/dump.h"

#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

namespace bench {

using namespace b7;

namespace {

// Bounds of a walk over the module's lists: a list that runs past them is
// reported, never followed further.
constexpr int kMaxDepth = 64;
constexpr int kMaxRects = 256;
constexpr int kMaxFailures = 16;
// A needle's full point count is printed ahead of its table, so a count above this tells that
// points were left out.
constexpr std::uint32_t kMaxPoints = 1024;

// Nothing is checked here: the caller must first have matched e->kind to T, as the switch in
// element does.
template <typename T>
T* as(ElementHeader* e) {
    return reinterpret_cast<T*>(e);
}

// Seventeen significant digits tell any two finite doubles apart, so the smallest change of a
// constant shows up; 0.1 prints as 0.10000000000000001.
std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%" PRIX32, v);
    return buf;
}

template <typename F>
const char* fn(F* f) {
    return f ? "fn" : "-";
}

// Words that belong to the host: printed only when the module set one.
template <std::size_t N>
void host_words(std::ostream& out, const std::string& indent, const char* name,
                const std::uint32_t (&w)[N]) {
    // N is deduced from the array itself, so the loop follows the field's declared length. A word
    // 16 at index 2 of "a" gives "host word a[2] = 0x10", and an all-zero array prints nothing.
    for (std::size_t i = 0; i < N; ++i)
        if (w[i]) out << indent << "host word " << name << "[" << i << "] = " << hex(w[i]) << "\n";
}

void source(std::ostream& out, const std::string& indent, const char* name, const VarRecord& r) {
    out << indent << name << ": token " << r.token;
    if (r.host_a || r.host_b || r.value.u || r.host_c != 0.0) out << " (host words set)";
    out << "\n";
}

// The line all kinds share, then the details that are printed only when set. `g` is the gauge
// whose list is being walked: the element's own gauge pointer is compared with it to tell own,
// null and other apart.
void header(std::ostream& out, const std::string& indent, const GaugeHeader* g,
            const ElementHeader* e, const std::vector<const GaugeHeader*>& gauges) {
    out << indent << kind_name(e->kind) << " bitmap " << e->bitmap << " at " << e->x << "," << e->y
        << " pivot " << e->pivot_x << "," << e->pivot_y << " flags " << hex(e->image_flags);
    if (e->gauge == g)
        out << " gauge own";
    else if (!e->gauge)
        out << " gauge null";
    else {
        out << " gauge other";
        // The foreign pointer is only compared, never followed: the name is read from the matching
        // entry of the module's list, and a pointer matching none leaves just "gauge other".
        for (const GaugeHeader* o : gauges)
            if (o == e->gauge && o->name) out << " (" << o->name << ")";
    }
    out << "\n";
    const std::string in = indent + "  ";
    host_words(out, in, "a", e->host_a);
    host_words(out, in, "c", e->host_c);
    if (e->host_b) out << in << "host pointer b set\n";
    if (e->failures) {
        out << in << "failures:";
        int n = 0;
        const FailureRecord* f = e->failures;
        for (; f->key && n < kMaxFailures; ++f, ++n) {
            out << " " << f->key << "/" << f->action;
            if (f->reserved) out << "/" << hex(f->reserved);
        }
        // A zero key closes the list. After sixteen entries f stands on the seventeenth, and its
        // key tells a list that ends exactly there from one that runs on.
        out << (f->key ? " ... (unclosed)" : " end") << "\n";
    }
}

void element(std::ostream& out, const GaugeHeader* g, ElementHeader* e, int depth,
             const std::vector<const GaugeHeader*>& gauges, std::set<const void*>& seen) {
    const std::string indent(2 + 2 * static_cast<std::size_t>(depth), ' ');
    const std::string in = indent + "  ";
    // Tested before the record is touched, and what ends the recursion when a child list leads
    // back to an ancestor.
    if (depth >= kMaxDepth) {
        out << indent << "... (chain deeper than " << kMaxDepth << ")\n";
        return;
    }
    // A repeat is only marked. The record and its children are printed again in full, so a shared
    // branch shows up at each place that links to it.
    if (!seen.insert(e).second) out << indent << "(the same record again)\n";
    header(out, indent, g, e, gauges);
    switch (e->kind) {
        case kStaticImage: {
            auto* s = as<StaticImage>(e);
            host_words(out, in, "", s->host);
            break;
        }
        case kNeedle: {
            auto* n = as<Needle>(e);
            source(out, in, "source", n->source);
            out << in << "update " << fn(n->update) << " points " << n->points;
            if (n->table) {
                out << " table:";
                for (std::uint32_t i = 0; i < n->points && i < kMaxPoints; ++i) {
                    const CalibrationPoint& p = n->table[i];
                    out << " (" << p.x << "," << p.y << " " << num(p.value) << ")";
                    if (p.host[0] || p.host[1]) out << "[host words set]";
                }
            } else {
                out << " table null";
            }
            out << "\n";
            host_words(out, in, "a", n->host_a);
            host_words(out, in, "b", n->host_b);
            host_words(out, in, "c", n->host_c);
            break;
        }
        case kString: {
            auto* s = as<StringElement>(e);
            for (int i = 0; i < 3; ++i)
                source(out, in, ("source " + std::to_string(i)).c_str(), s->source[i]);
            // The font field may fill its array without a closing zero, so the whole array is
            // taken and then cut at the first zero; when there is none, find returns npos and
            // substr keeps all of it.
            std::string font(s->font, sizeof s->font);
            font = font.substr(0, font.find('\0'));
            out << in << "update " << fn(s->update) << " box " << s->box_w << "x" << s->box_h
                << " text " << (s->text ? "set" : "null") << " colours " << hex(s->text_colour)
                << " on " << hex(s->background_colour) << " font \"" << font << "\" settings "
                << s->settings[0] << " " << s->settings[1] << " " << s->settings[2] << " "
                << s->settings[3] << "\n";
            host_words(out, in, "a", s->host_a);
            if (s->host_b) out << in << "host word b = " << hex(s->host_b) << "\n";
            host_words(out, in, "c", s->host_c);
            if (s->host_d) out << in << "host word d = " << hex(s->host_d) << "\n";
            host_words(out, in, "e", s->host_e);
            host_words(out, in, "f", s->host_f);
            host_words(out, in, "g", s->host_g);
            break;
        }
        case kSlider: {
            auto* s = as<Slider>(e);
            source(out, in, "source x", s->source_x);
            source(out, in, "source y", s->source_y);
            out << in << "scale " << num(s->scale_x) << " " << num(s->scale_y) << " update y "
                << fn(s->update_y) << "\n";
            if (s->host_a || s->host_b || s->host_c) out << in << "host words set\n";
            host_words(out, in, "d", s->host_d);
            host_words(out, in, "e", s->host_e);
            break;
        }
        case kIcon: {
            auto* i = as<Icon>(e);
            source(out, in, "source", i->source);
            out << in << "scale " << num(i->scale) << " frames " << i->frames << " update "
                << fn(i->update) << "\n";
            host_words(out, in, "a", i->host_a);
            if (i->host_b || i->host_d) out << in << "host words set\n";
            host_words(out, in, "c", i->host_c);
            break;
        }
        case kMovingImage: {
            auto* m = as<MovingImage>(e);
            source(out, in, "source x", m->source_x);
            source(out, in, "source y", m->source_y);
            out << in << "x " << num(m->x_min) << ".." << num(m->x_max) << " y " << num(m->y_min)
                << ".." << num(m->y_max) << " update y " << fn(m->update_y) << "\n";
            if (m->host_a || m->host_b || m->host_c) out << in << "host words set\n";
            host_words(out, in, "d", m->host_d);
            host_words(out, in, "e", m->host_e);
            break;
        }
        case kSprite: {
            auto* s = as<Sprite>(e);
            source(out, in, "source x", s->source_x);
            source(out, in, "source y", s->source_y);
            source(out, in, "source rotation", s->source_rot);
            out << in << "scale " << num(s->scale_x) << " " << num(s->scale_y) << " "
                << num(s->scale_rot) << " texture " << num(s->texture_scale_x) << " "
                << num(s->texture_scale_y) << " update " << fn(s->update_x) << " "
                << fn(s->update_y) << " " << fn(s->update_rot) << "\n";
            if (s->host_a || s->host_b || s->host_c) out << in << "host words set\n";
            host_words(out, in, "d", s->host_d);
            host_words(out, in, "e", s->host_e);
            break;
        }
        // Returning rather than breaking leaves the children of an unknown kind unvisited.
        default: out << in << "(unknown kind " << e->kind << ")\n"; return;
    }
    if (!e->children) return;
    int n = 0;
    // The list ends at a null pointer, with kMaxDepth limiting its width as well. The first child
    // follows without remark; later ones are announced by index, so siblings can be told from a
    // deeper chain.
    for (ElementHeader** c = e->children; *c && n < kMaxDepth; ++c, ++n) {
        if (n) out << indent << "(further child " << n << ")\n";
        element(out, g, *c, depth + 1, gauges, seen);
    }
    // Tells a list holding nothing but its closing null from a null list pointer, which returned
    // above without a word.
    if (n == 0) out << in << "(empty child list)\n";
}

void rects(std::ostream& out, const MouseRect* r) {
    if (!r) {
        out << "  rects null\n";
        return;
    }
    static const char* const types[] = {"end", "parent", "child", "end-parent", "help"};
    for (int i = 0; i < kMaxRects; ++i, ++r) {
        // The type is checked before it indexes the table; an unknown one prints its number, so 7
        // gives "type?7".
        out << "  rect " << (r->type < 5 ? types[r->type] : "type?") << "";
        if (r->type >= 5) out << r->type;
        if (r->x || r->y || r->w || r->h)
            out << " " << r->x << "," << r->y << " " << r->w << "x" << r->h;
        if (r->cursor != kCursorNone) out << " cursor " << r->cursor;
        if (r->help_id) out << " help " << hex(r->help_id);
        if (r->flags) out << " flags " << hex(r->flags);
        if (r->key_event) out << " event " << hex(r->key_event);
        if (r->function) out << " function";
        if (r->reserved) out << " reserved " << hex(r->reserved);
        out << "\n";
        // The end record is printed like the others before the walk stops, so anything set in it
        // is seen too.
        if (r->type == kRectEndOfList) return;
    }
    out << "  ... (no end of list within " << kMaxRects << " entries)\n";
}

}  // namespace

// Expects a module whose linkage and import table records exist, as both are read without a test.
void dump_records(const Module& module, std::ostream& out) {
    const LinkageRecord* l = module.linkage();
    const ImportTableRecord* t = module.import_table();
    out << "linkage module " << hex(l->module_id) << " version " << hex(l->version) << " init "
        << fn(l->init) << " deinit " << fn(l->deinit) << " reserved " << l->reserved[0] << " "
        << l->reserved[1] << "\n";
    out << "import table " << hex(t->import_id) << " end " << t->end_id << " "
        << (t->end_ptr ? "set" : "null") << "\n";
    std::vector<const GaugeHeader*> gauges;
    for (GaugeHeader* g : module.gauges()) gauges.push_back(g);
    out << gauges.size() << " gauges\n";
    // One set for all gauges: an element linked from two of them is marked at the second.
    std::set<const void*> seen;
    int i = 0;
    for (const GaugeHeader* g : gauges) {
        out << "\ngauge " << ++i << " " << (g->name ? g->name : "(no name)") << " version "
            << g->version << " size " << g->size_mm << " callback " << fn(g->callback)
            << " user data " << g->user_data << " parameters " << (g->parameters ? "set" : "null")
            << "\n";
        host_words(out, "  ", "a", g->host_a);
        host_words(out, "  ", "b", g->host_b);
        if (!g->elements) {
            out << "  elements null\n";
        } else {
            int n = 0;
            for (ElementHeader** e = g->elements; *e && n < kMaxDepth; ++e, ++n) {
                if (n) out << "  (further root " << n << ")\n";
                element(out, g, *e, 0, gauges, seen);
            }
        }
        rects(out, g->rects);
    }
}

}  // namespace bench
