// An RGBA image (8 bits per channel, straight alpha, rows top to bottom)
// and its PNG writer.
#pragma once

#include <cstdint>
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
    bool empty() const { return w <= 0 || h <= 0; }
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Writes the image as a PNG file; false (and a reason) when it cannot.
bool write_png(const Image& img, const std::string& path, std::string& error);
// Reads a PNG (or any format stb_image knows) as RGBA.
bool read_png(const std::string& path, Image& out, std::string& error);

}  // namespace bench
