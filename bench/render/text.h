// Text: fonts found by name and weight, and a line of text drawn in a box.
// All of the bench's text goes through here (string elements, stand-in
// labels, the gallery, the viewer's overlays), so how fonts are found and
// glyphs rasterised is this header's file alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/render/image.h"

namespace bench {

// Text in a box: `format` bits 0x1 centre, 0x2 right, 0x4 middle, 0x8
// bottom (else left and top); the font chosen by name (docs/bench.md).
// The bench's own bit kTextShrinkToFit makes a text too wide for its box
// smaller instead of clipping it.
constexpr std::uint32_t kTextShrinkToFit = 0x10000000;
void draw_text(Image& target, const std::string& text, const std::string& font, int weight, int x,
               int y, int w, int h, std::uint32_t format, Rgba colour);
// What a font name maps to (for the docs and tests): natively the file
// fontconfig chose, on Windows the face GDI chose; empty when no font is
// found at all.
std::string font_file(const std::string& name, int weight);
// True once a text was to be drawn and no font was found for it: the
// picture lacks that text (render refuses to write it).
bool text_without_font();

// For the renderer's frames, which must not allocate: a font looked up once
// and kept (null when there is none, said once on stderr), and text in
// `box` drawn over `target` in `ink` (premultiplied), only within `clip`.
struct Font;
const Font* find_font(std::string_view name, int weight);
void draw_text_in(Image& target, std::string_view text, const Font* font, Rect box,
                  std::uint32_t format, Pixel ink, Rect clip);
// The width in pixels of text drawn in a box box_h pixels tall (the lint's
// measure of a placard; 0 without a font).
double text_width(std::string_view text, const Font* font, int box_h);

}  // namespace bench
