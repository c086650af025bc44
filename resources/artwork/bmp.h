// From a Cairo surface to the bytes of a BMP file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/artwork/canvas.h"
#include "resources/artwork_table.h"

namespace b7art {

struct Pixels {
    int w, h;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, row 0 at the top
};

// Hard edges: alpha below one half is the key (pure black); drawn pixels
// that come out pure black become (1,1,1).
Pixels flatten(Canvas& cv);
// A bottom-up BMP: file header, BITMAPINFOHEADER (40 bytes), palette of an
// 8-bit image (pure black its own entry, 0), rows padded to 4 bytes; 24 bits
// per pixel with `force24` or when the palette cannot hold the colours.
std::vector<unsigned char> bmp(const Pixels& p, bool force24);
// What the written bytes say: width, height, bits per pixel (want_bpp 0:
// either 8 or 24).
bool check_bmp(const std::vector<unsigned char>& b, const Art& a, int want_bpp, std::string& error);

}  // namespace b7art
