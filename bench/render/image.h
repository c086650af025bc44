// An RGBA image (8 bits per channel, straight alpha, rows top to bottom),
// a box of its pixels and its PNG writer; and the packed premultiplied
// pixel the renderer computes with.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height, Rgba fill = {});
    // As Image(width, height, fill), keeping the pixels' memory: an image
    // made again at a size it had holds no new pages.
    void reset(int width, int height, Rgba fill = {});
    bool empty() const { return w <= 0 || h <= 0; }
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// A box of pixels: [x, x + w) x [y, y + h).
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
};
inline Rect intersect(Rect a, Rect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
// The whole image.
inline Rect bounds(const Image& img) { return {0, 0, img.w, img.h}; }

// A pixel packed as R | G << 8 | B << 16 | A << 24: the bytes of an Rgba in
// memory on the little-endian machines the bench runs on. The renderer's
// pixels are premultiplied (colour already times alpha); an opaque image is
// the same either way.
using Pixel = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "Pixel is the memory order of Rgba");
static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");

inline Pixel load(const Rgba& p) {
    Pixel v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}
inline void store(Rgba& p, Pixel v) { std::memcpy(static_cast<void*>(&p), &v, sizeof v); }
inline Pixel premultiply(Rgba p) {
    auto m = [&](std::uint32_t c) { return (c * p.a + 127) / 255; };
    return m(p.r) | m(p.g) << 8 | m(p.b) << 16 | std::uint32_t{p.a} << 24;
}
inline Rgba unpremultiply(Pixel v) {
    const std::uint32_t a = v >> 24;
    if (a == 0) return {};
    auto c = [&](int shift) {
        const std::uint32_t x = (v >> shift & 0xFF) * 255 + a / 2;
        return static_cast<std::uint8_t>(x / a > 255 ? 255 : x / a);
    };
    return {c(0), c(8), c(16), static_cast<std::uint8_t>(a)};
}

// Writes the image as a PNG file; false (and a reason) when it cannot.
bool write_png(const Image& img, const std::string& path, std::string& error);
// Reads a PNG (or any format stb_image knows) as RGBA.
bool read_png(const std::string& path, Image& out, std::string& error);

}  // namespace bench
