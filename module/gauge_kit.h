// Building blocks for gauge files: mouse-rectangle rows, the gauge
// definition, and the placeholder of a gauge that is not built yet.
#pragma once

#include "abi/gauge_records.h"
#include "module/vocabulary.h"

namespace b7 {

// ---- Mouse-rectangle rows ---------------------------------------------------
// Boxes of children are relative to the innermost open parent.

constexpr MouseRect rect_parent(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                std::uint32_t help_id) {
    return {kRectParent, x, y, w, h, kCursorNone, help_id, 0, 0, nullptr, 0};
}
constexpr MouseRect rect_help_only(std::uint32_t help_id) {
    return {kRectHelpOnly, 0, 0, 0, 0, kCursorNone, help_id, 0, 0, nullptr, 0};
}
constexpr MouseRect rect_event(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                               std::int32_t cursor, std::uint32_t flags, std::uint32_t event) {
    return {kRectChild, x, y, w, h, cursor, 0, flags, event, nullptr, 0};
}
constexpr MouseRect rect_function(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                  std::int32_t cursor, std::uint32_t flags, MouseFn fn) {
    return {kRectChild, x, y, w, h, cursor, 0, flags, 0, fn, 0};
}
constexpr MouseRect rect_end_parent() {
    return {kRectEndOfParent, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr, 0};
}
constexpr MouseRect rect_end_list() {
    return {kRectEndOfList, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr, 0};
}

// ---- Element header, calibration point, failure record ----------------------

constexpr ElementHeader element(ElementKind kind, std::int32_t bitmap, std::int32_t x,
                                std::int32_t y, std::int32_t pivot_x, std::int32_t pivot_y,
                                GaugeHeader* gauge, ElementHeader** children,
                                const FailureRecord* failures, std::uint32_t image_flags) {
    return ElementHeader{.kind = kind,
                         .bitmap = bitmap,
                         .x = x,
                         .y = y,
                         .host_a = {},
                         .pivot_x = pivot_x,
                         .pivot_y = pivot_y,
                         .gauge = gauge,
                         .host_b = nullptr,
                         .children = children,
                         .failures = failures,
                         .image_flags = image_flags,
                         .host_c = {}};
}

constexpr CalibrationPoint cal(std::int32_t x, std::int32_t y, double value) {
    return {x, y, value, {0, 0}};
}

constexpr FailureRecord fail(std::uint32_t key, std::uint32_t action) { return {key, action, 0}; }
constexpr FailureRecord fail_end() { return {0, 0, 0}; }

// A source slot reading `token` (0: no source).
constexpr VarRecord source(std::uint32_t token) { return VarRecord{token, 0, 0, {0.0}, 0.0}; }

template <typename T, std::size_t N>
constexpr std::uint32_t count_of(const T (&)[N]) {
    return static_cast<std::uint32_t>(N);
}

// ---- Whole element records ------------------------------------------------
// The kind's own fields set, every host-owned word 0.

constexpr StaticImage static_image_record(ElementHeader header) {
    return StaticImage{.header = header, .host = {}};
}

// A needle; a null table with 0 points turns the needle by its value.
constexpr Needle needle_record(ElementHeader header, std::uint32_t token,
                               const CalibrationPoint* table, std::uint32_t points,
                               UpdateFn update) {
    return Needle{.header = header,
                  .source = source(token),
                  .host_a = {},
                  .table = table,
                  .points = points,
                  .host_b = {},
                  .update = update,
                  .host_c = {}};
}

template <std::size_t N>
constexpr Needle needle_record(ElementHeader header, std::uint32_t token,
                               const CalibrationPoint (&table)[N], UpdateFn update) {
    return needle_record(header, token, table, static_cast<std::uint32_t>(N), update);
}

// An icon: frame n is the element's bitmap + n.
constexpr Icon icon_record(ElementHeader header, std::uint32_t token, double scale,
                           std::uint32_t frames, UpdateFn update) {
    return Icon{.header = header,
                .source = source(token),
                .host_a = {},
                .scale = scale,
                .host_b = 0,
                .frames = frames,
                .host_c = {},
                .update = update,
                .host_d = 0};
}

// ---- Gauge definition -------------------------------------------------------

constexpr GaugeHeader gauge_definition(const char* name, ElementHeader** elements,
                                       std::uint32_t size_mm, MouseRect* rects,
                                       GaugeCallbackFn callback) {
    return GaugeHeader{.version = kHeaderVersion,
                       .name = name,
                       .elements = elements,
                       .host_a = {},
                       .size_mm = size_mm,
                       .host_b = {},
                       .rects = rects,
                       .callback = callback,
                       .user_data = 0,
                       .parameters = nullptr};
}

// A gauge whose behaviour is not built yet: its name, size, header version
// and callback presence, one root static image (bitmap 0, which no built
// gauge uses) and the outer parent with its two closing entries.
void B7_CALL pending_gauge_callback(GaugeHeader*, std::int32_t, std::uintptr_t);

#define B7_PENDING_GAUGE(name, size, has_callback)                                        \
    extern GaugeHeader name##_gauge;                                                      \
    namespace {                                                                           \
    StaticImage name##_root{                                                              \
        .header = element(kStaticImage, 0, 0, 0, 0, 0, &name##_gauge, nullptr, nullptr, 0x3), \
        .host = {}};                                                                      \
    ElementHeader* name##_list[] = {&name##_root.header, nullptr};                        \
    MouseRect name##_rects[] = {rect_parent(0, 0, 0, 0, 0), rect_end_parent(),            \
                                rect_end_list()};                                         \
    }                                                                                     \
    GaugeHeader name##_gauge = gauge_definition(#name, name##_list, size, name##_rects,   \
                                                has_callback ? pending_gauge_callback     \
                                                             : nullptr);

}  // namespace b7
