// The one set of makers every gauge file writes its records with: mouse-
// rectangle rows, image flags, calibration points and failure lists, chains,
// elements of each kind, the gauge definition, and the makers of the
// families that many gauges share the shape of.
#pragma once

#include "abi/gauge_records.h"
#include "module/catalogue.h"
#include "module/vocabulary.h"

namespace b7 {

// ---- Mouse-rectangle rows ---------------------------------------------------
// Boxes of children are relative to the innermost open parent.

consteval MouseRect rect_parent(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                std::uint32_t help_id) {
    return {kRectParent, x, y, w, h, kCursorNone, help_id, 0, 0, nullptr, 0};
}
consteval MouseRect rect_help_only(std::uint32_t help_id) {
    return {kRectHelpOnly, 0, 0, 0, 0, kCursorNone, help_id, 0, 0, nullptr, 0};
}
consteval MouseRect rect_event(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                               std::int32_t cursor, std::uint32_t flags, std::uint32_t event) {
    return {kRectChild, x, y, w, h, cursor, 0, flags, event, nullptr, 0};
}
consteval MouseRect rect_function(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                  std::int32_t cursor, std::uint32_t flags, MouseFn fn) {
    return {kRectChild, x, y, w, h, cursor, 0, flags, 0, fn, 0};
}
consteval MouseRect rect_end_parent() {
    return {kRectEndOfParent, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr, 0};
}
consteval MouseRect rect_end_list() {
    return {kRectEndOfList, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr, 0};
}

// ---- Image flags ------------------------------------------------------------
// The library holds six combinations of four bits; what each bit does to the
// drawing is the host's. kImageLit and kImageHidden (gauge_records.h) are the
// bits that update functions change at run time.
constexpr std::uint32_t kImageBase = 0x3;      // on every element
constexpr std::uint32_t kImageLampBit = 0x4;   // lamps and lamp-like flags
constexpr std::uint32_t kImagePartBit = 0x80;  // parts drawn over a face

constexpr std::uint32_t kImagePlain = kImageBase;                     // 0x3: pictures, glass
constexpr std::uint32_t kImageLamp = kImageBase | kImageLampBit;      // 0x7
constexpr std::uint32_t kImagePart = kImageBase | kImagePartBit;      // 0x83: knobs, drums
constexpr std::uint32_t kImageLampPart = kImagePart | kImageLampBit;  // 0x87
constexpr std::uint32_t kImageFace = kImageBase | kImageLit;          // 0x4003: dial faces
constexpr std::uint32_t kImageDialPart = kImagePart | kImageLit;      // 0x4083: dial needles

// ---- Calibration point, failure record, source slot -------------------------

consteval CalibrationPoint cal(std::int32_t x, std::int32_t y, double value) {
    return {x, y, value, {0, 0}};
}

consteval FailureRecord fail(std::uint32_t key, std::uint32_t action) { return {key, action, 0}; }
consteval FailureRecord fail_end() { return {0, 0, 0}; }

// A source slot reading `token` (0: no source).
consteval VarRecord source(std::uint32_t token) { return VarRecord{token, 0, 0, {0.0}, 0.0}; }

// ---- Chains -----------------------------------------------------------------
// chain<e> is the one-entry, null-closed element list holding `e`: the child
// list of e's parent, or the element list of the gauge whose root e is. Each
// element is written before its parent.

template <auto& E>
ElementHeader* chain[2] = {&E.header, nullptr};

// The same list for the members of a class template (the family makers
// below, the radio faces): clang crashes on chain<m> there when m's own
// initialiser names chain<...> of another member, and takes
// chain_of<m>::list.
template <auto& E>
struct chain_of {
    static constinit inline ElementHeader* list[2] = {&E.header, nullptr};
};

// ---- Elements -----------------------------------------------------------------
// Every maker takes the header fields as one positional row, a Place, so that
// a chain reads as a table:
//
//   //      bitmap    x    y  px  py  gauge      children        failures  flags
//   needle({  260,  114, 113, 47,  7, &X_gauge, chain<glass>,   fails,    kImageDialPart},
//          {.token = ..., .table = ...}),
//
// and the fields of its kind by name. Every host-owned word is 0. The makers
// run at compile time, so every record stays statically initialised.

struct Place {
    std::int32_t bitmap = 0;
    std::int32_t x = 0, y = 0;              // where the pivot stands, in root pixels
    std::int32_t pivot_x = 0, pivot_y = 0;  // in the element's own bitmap
    GaugeHeader* gauge = nullptr;
    ElementHeader** children = nullptr;  // chain<child>, or null
    const FailureRecord* failures = nullptr;
    std::uint32_t flags = kImagePlain;
};

constexpr ElementHeader header(ElementKind kind, Place at) {
    return ElementHeader{.kind = kind,
                         .bitmap = at.bitmap,
                         .x = at.x,
                         .y = at.y,
                         .host_a = {},
                         .pivot_x = at.pivot_x,
                         .pivot_y = at.pivot_y,
                         .gauge = at.gauge,
                         .host_b = nullptr,
                         .children = at.children,
                         .failures = at.failures,
                         .image_flags = at.flags,
                         .host_c = {}};
}

consteval StaticImage image(Place at) {
    return StaticImage{.header = header(kStaticImage, at), .host = {}};
}

// A needle's calibration table: an array of points, or none (the needle
// turns by its value as the host maps it).
struct Calibration {
    const CalibrationPoint* points = nullptr;
    std::uint32_t count = 0;
    constexpr Calibration() = default;
    template <std::size_t N>
    constexpr Calibration(const CalibrationPoint (&table)[N])  // NOLINT: implicit by design
        : points(table), count(static_cast<std::uint32_t>(N)) {}
};

struct NeedleFields {
    std::uint32_t token = 0;
    Calibration table = {};
    UpdateFn update = nullptr;
};

consteval Needle needle(Place at, NeedleFields f) {
    return Needle{.header = header(kNeedle, at),
                  .source = source(f.token),
                  .host_a = {},
                  .table = f.table.points,
                  .points = f.table.count,
                  .host_b = {},
                  .update = f.update,
                  .host_c = {}};
}

// Frame n of an icon is the element's bitmap + n; the host picks the frame
// from the shown value times the scale.
struct IconFields {
    std::uint32_t token = 0;
    double scale = 1.0;
    std::uint32_t frames = 1;
    UpdateFn update = nullptr;
};

consteval Icon icon(Place at, IconFields f) {
    return Icon{.header = header(kIcon, at),
                .source = source(f.token),
                .host_a = {},
                .scale = f.scale,
                .host_b = 0,
                .frames = f.frames,
                .host_c = {},
                .update = f.update,
                .host_d = 0};
}

// One axis of a slider or sprite: its token, pixels (degrees for a sprite's
// rotation) per unit of the shown value, and its update function.
struct Axis {
    std::uint32_t token = 0;
    double scale = 0.0;
    UpdateFn update = nullptr;
};

// A slider has no update function for x: one there fails to compile.
void slider_x_has_no_update();

consteval Slider slider(Place at, Axis x, Axis y) {
    if (x.update) slider_x_has_no_update();
    return Slider{.header = header(kSlider, at),
                  .source_x = source(x.token),
                  .host_a = 0,
                  .scale_x = x.scale,
                  .host_b = 0,
                  .source_y = source(y.token),
                  .host_c = 0,
                  .scale_y = y.scale,
                  .host_d = {},
                  .update_y = y.update,
                  .host_e = {}};
}

struct SpriteFields {
    Axis x, y, rot;
    float texture_x = 1.0f, texture_y = 1.0f;
};

consteval Sprite sprite(Place at, SpriteFields f) {
    return Sprite{.header = header(kSprite, at),
                  .source_x = source(f.x.token),
                  .host_a = 0,
                  .scale_x = f.x.scale,
                  .source_y = source(f.y.token),
                  .host_b = 0,
                  .scale_y = f.y.scale,
                  .source_rot = source(f.rot.token),
                  .host_c = 0,
                  .scale_rot = f.rot.scale,
                  .texture_scale_x = f.texture_x,
                  .texture_scale_y = f.texture_y,
                  .host_d = {},
                  .update_x = f.x.update,
                  .update_y = f.y.update,
                  .update_rot = f.rot.update,
                  .host_e = {}};
}

// A moving image's axis: its token and the two limits the host places the
// shown value between.
struct Range {
    std::uint32_t token = 0;
    double min = 0.0, max = 0.0;
};

consteval MovingImage moving_image(Place at, Range x, Range y, UpdateFn update_y) {
    return MovingImage{.header = header(kMovingImage, at),
                       .source_x = source(x.token),
                       .host_a = 0,
                       .x_min = x.min,
                       .x_max = x.max,
                       .host_b = 0,
                       .source_y = source(y.token),
                       .host_c = 0,
                       .y_min = y.min,
                       .y_max = y.max,
                       .host_d = {},
                       .update_y = update_y,
                       .host_e = {}};
}

// A digit drum: a moving image fixed in x, its y over 0 to `y_max`.
consteval MovingImage drum(Place at, std::uint32_t token, double y_max, UpdateFn update) {
    return moving_image(at, {}, {.token = token, .min = 0.0, .max = y_max}, update);
}

// A string element draws no bitmap (its Place's bitmap is -1) and reads no
// source; its update function writes the text.
struct TextFields {
    std::int32_t box_w = 0, box_h = 0;  // text box in pixels
    std::uint32_t text_colour = 0;      // 0x00BBGGRR
    std::uint32_t background_colour = 0;
    const char* font = "";  // at most 31 characters
    std::uint32_t weight = 0, charset = 0, format = 0, length = 0;
    UpdateFn update = nullptr;
};

// A font name longer than the record's field fails to compile.
void font_name_too_long();

consteval StringElement string_element(Place at, TextFields f) {
    StringElement e{.header = header(kString, at),
                    .source = {source(0), source(0), source(0)},
                    .host_a = {},
                    .text = nullptr,
                    .host_b = 0,
                    .box_w = f.box_w,
                    .box_h = f.box_h,
                    .host_c = {},
                    .text_colour = f.text_colour,
                    .host_d = 0,
                    .background_colour = f.background_colour,
                    .host_e = {},
                    .font = {},
                    .settings = {f.weight, f.charset, f.format, f.length},
                    .host_f = {},
                    .update = f.update,
                    .host_g = {}};
    std::size_t n = 0;
    for (; f.font[n] != '\0'; ++n) {
        if (n + 1 >= sizeof e.font) font_name_too_long();
        e.font[n] = f.font[n];
    }
    return e;
}

// ---- Gauge definition -------------------------------------------------------
// A definition names its catalogue row, which gives its name and default
// size, and carries what only it knows:
//
//   GaugeHeader Voltmeter_gauge = gauge(row::Voltmeter, {.elements = chain<face>, .rects = rects});

struct GaugeFields {
    ElementHeader** elements = nullptr;  // chain<root>
    MouseRect* rects = nullptr;
    GaugeCallbackFn callback = nullptr;
};

consteval GaugeHeader gauge(CatalogueRow row, GaugeFields f) {
    return GaugeHeader{.version = kHeaderVersion,
                       .name = row.name,
                       .elements = f.elements,
                       .host_a = {},
                       .size_mm = row.size_mm,
                       .host_b = {},
                       .rects = f.rects,
                       .callback = f.callback,
                       .user_data = 0,
                       .parameters = nullptr};
}

// ---- Families ---------------------------------------------------------------
// Makers of records that many gauges share the shape of. Each is a class
// template over a constant record of what tells its gauges apart, so that
// every gauge has records of its own (the host writes into elements and
// rectangle lists).

// The rectangle list of a gauge with nothing to click: the outer parent
// with the gauge's help id and, where Tooltip is not 0, a help-only entry.
// G keeps the list the gauge's own.
template <GaugeHeader* G, std::uint32_t Help, std::uint32_t Tooltip = 0>
struct tooltip_rects {
    static constinit inline MouseRect list[] = {
        rect_parent(0, 0, 0, 0, Help), rect_help_only(Tooltip), rect_end_parent(), rect_end_list()};
};
template <GaugeHeader* G, std::uint32_t Help>
struct tooltip_rects<G, Help, 0> {
    static constinit inline MouseRect list[] = {rect_parent(0, 0, 0, 0, Help), rect_end_parent(),
                                                rect_end_list()};
};

// A single-needle dial: a face (kImageFace), its needle (kImageDialPart)
// and the glass over both, nothing to click.
struct DialFields {
    GaugeHeader* gauge = nullptr;
    std::int32_t face = 0, needle = 0, glass = 0;         // bitmaps
    std::int32_t x = 0, y = 0, pivot_x = 0, pivot_y = 0;  // the needle's, as in its Place
    const FailureRecord* failures = nullptr;              // the needle's
    NeedleFields hand = {};
    std::uint32_t help = 0, tooltip = 0;  // tooltip_rects
    const FailureRecord* face_failures = nullptr;
};

template <const DialFields& D>
struct Dial {
    static constinit inline StaticImage glass =
        image({D.glass, 0, 0, 0, 0, D.gauge, nullptr, nullptr, kImagePlain});
    static constinit inline Needle hand =
        needle({D.needle, D.x, D.y, D.pivot_x, D.pivot_y, D.gauge, chain_of<glass>::list,
                D.failures, kImageDialPart},
               D.hand);
    static constinit inline StaticImage face =
        image({D.face, 0, 0, 0, 0, D.gauge, chain_of<hand>::list, D.face_failures, kImageFace});
    // What the gauge's definition carries.
    static constexpr GaugeFields fields = {
        .elements = chain_of<face>::list,
        .rects = tooltip_rects<D.gauge, D.help, D.tooltip>::list,
    };
};

}  // namespace b7
