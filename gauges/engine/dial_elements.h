// Whole element records for the engine and systems dials, so that each
// element of a chain reads as one row: the fields of its kind set, every
// host-owned word 0.
#pragma once

#include "module/gauge_kit.h"

namespace b7::dial {

// Image flags of the three layers of a dial.
constexpr std::uint32_t kFaceFlags = 0x4003;
constexpr std::uint32_t kNeedleFlags = 0x4083;
constexpr std::uint32_t kGlassFlags = 0x3;

// A static image at (0,0): unlit lamps and anything else with flags of its own.
constexpr StaticImage image(std::int32_t bitmap, GaugeHeader* gauge, ElementHeader** children,
                            const FailureRecord* failures, std::uint32_t image_flags) {
    return static_image_record(
        element(kStaticImage, bitmap, 0, 0, 0, 0, gauge, children, failures, image_flags));
}

// The dial face: the root of a dial's chain.
constexpr StaticImage face(std::int32_t bitmap, GaugeHeader* gauge, ElementHeader** children,
                           const FailureRecord* failures = nullptr) {
    return image(bitmap, gauge, children, failures, kFaceFlags);
}

// The glass overlay: the last element of a dial's chain.
constexpr StaticImage glass(std::int32_t bitmap, GaugeHeader* gauge) {
    return image(bitmap, gauge, nullptr, nullptr, kGlassFlags);
}

template <std::size_t N>
constexpr Needle needle(std::int32_t bitmap, std::int32_t x, std::int32_t y, std::int32_t pivot_x,
                        std::int32_t pivot_y, GaugeHeader* gauge, ElementHeader** children,
                        const FailureRecord* failures, std::uint32_t token,
                        const CalibrationPoint (&table)[N], UpdateFn update = nullptr) {
    return needle_record(element(kNeedle, bitmap, x, y, pivot_x, pivot_y, gauge, children,
                                 failures, kNeedleFlags),
                         token, table, update);
}

// An icon with pivot (0,0); frame n is bitmap `bitmap` + n.
constexpr Icon icon(std::int32_t bitmap, std::int32_t x, std::int32_t y, GaugeHeader* gauge,
                    ElementHeader** children, const FailureRecord* failures,
                    std::uint32_t image_flags, std::uint32_t token, double scale,
                    std::uint32_t frames, UpdateFn update) {
    return icon_record(element(kIcon, bitmap, x, y, 0, 0, gauge, children, failures, image_flags),
                       token, scale, frames, update);
}

}  // namespace b7::dial
