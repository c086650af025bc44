// Element records of the radio stack, with every host-owned word 0: the
// drums (moving images that move in y only), icons, needles and sprites.
#pragma once

#include "module/gauge_kit.h"

namespace b7::radio {

// An icon: `frames` bitmaps from the element's own, picked by the shown value.
constexpr Icon icon(ElementHeader header, std::uint32_t token, double scale, std::uint32_t frames,
                    UpdateFn update) {
    return icon_record(header, token, scale, frames, update);
}

// A digit drum: x fixed (source 0, range 0 to 0), y over 0 to `y_max`.
constexpr MovingImage drum(ElementHeader header, std::uint32_t y_token, double y_max,
                           UpdateFn update) {
    return MovingImage{.header = header,
                       .source_x = source(0),
                       .host_a = 0,
                       .x_min = 0.0,
                       .x_max = 0.0,
                       .host_b = 0,
                       .source_y = source(y_token),
                       .host_c = 0,
                       .y_min = 0.0,
                       .y_max = y_max,
                       .host_d = {},
                       .update_y = update,
                       .host_e = {}};
}

template <std::size_t N>
constexpr Needle needle(ElementHeader header, std::uint32_t token,
                        const CalibrationPoint (&table)[N], UpdateFn update) {
    return needle_record(header, token, table, update);
}

// A knob needle that turns with its token as the host maps it: no table.
constexpr Needle free_needle(ElementHeader header, std::uint32_t token) {
    return needle_record(header, token, nullptr, 0, nullptr);
}

// A card that only turns: no x or y movement, `token` degrees of rotation.
constexpr Sprite card(ElementHeader header, std::uint32_t rotation_token) {
    return Sprite{.header = header,
                  .source_x = source(0),
                  .host_a = 0,
                  .scale_x = 0.0,
                  .source_y = source(0),
                  .host_b = 0,
                  .scale_y = 0.0,
                  .source_rot = source(rotation_token),
                  .host_c = 0,
                  .scale_rot = 1.0,
                  .texture_scale_x = 1.0f,
                  .texture_scale_y = 1.0f,
                  .host_d = {},
                  .update_x = nullptr,
                  .update_y = nullptr,
                  .update_rot = nullptr,
                  .host_e = {}};
}

constexpr StaticImage picture(ElementHeader header) { return static_image_record(header); }

}  // namespace b7::radio
