/*
 * Turns a drawn Cairo surface into the bytes of a BMP and checks such bytes against the artwork
 * table. The surface is first reduced to opaque colours in which 0 is kept for the key. The writer
 * then tries to fit these colours into a palette and falls back to 24 bits when the fit is too
 * coarse. The check reads the header back from the bytes alone, so it does not depend on what the
 * writer meant to write.
 */
#include "resources/artwork/bmp.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace b7art {

namespace {
void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
}  // namespace

// Hard edges: alpha below one half is the key (pure black); drawn pixels
// that come out pure black become (1,1,1).
Pixels flatten(Canvas& cv) {
    Pixels p{cv.w, cv.h, {}};
    const unsigned char* d = cairo_image_surface_get_data(cv.s);
    const int stride = cairo_image_surface_get_stride(cv.s);
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            std::uint32_t v;
            // An ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte; memcpy
            // reads it without an alignment or aliasing problem.
            std::memcpy(&v, d + y * stride + x * 4, 4);
            const std::uint32_t al = v >> 24;
            std::uint32_t out = 0;
            if (al >= 128) {
                // Cairo stores colours multiplied by alpha, so this divides it out again, rounded:
                // a channel of 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
                auto un = [&](int sh) {
                    return std::min<std::uint32_t>(255, (((v >> sh) & 0xFF) * 255 + al / 2) / al);
                };
                out = (un(16) << 16) | (un(8) << 8) | un(0);
                if (out == 0) out = 0x010101;
            }
            p.rgb.push_back(out);
        }
    return p;
}

// A bottom-up BMP: file header, BITMAPINFOHEADER (40 bytes), palette of an
// 8-bit image (pure black its own entry, 0), rows padded to 4 bytes.
std::vector<unsigned char> bmp(const Pixels& p, bool force24) {
    std::vector<std::uint32_t> palette;
    std::map<std::uint32_t, int> index;
    if (!force24) {
        // The 255 most used colours besides pure black; every other colour
        // goes to its nearest entry when none is off by more than
        // kMaxPaletteError in a channel (anti-aliased edges), else the
        // bitmap stays 24-bit. Pure black is entry 0 and only black maps
        // to it.
        constexpr int kMaxPaletteError = 12;
        std::map<std::uint32_t, long> count;
        for (std::uint32_t c : p.rgb) ++count[c];
        // Counts are negated so that an ascending sort puts the most used colour first; equal
        // counts fall back to the colour value, which keeps the output the same on each run.
        std::vector<std::pair<long, std::uint32_t>> by_use;
        for (const auto& [c, n] : count)
            if (c != 0) by_use.push_back({-n, c});
        std::sort(by_use.begin(), by_use.end());
        palette.push_back(0);
        index[0] = 0;
        for (const auto& [n, c] : by_use) {
            if (palette.size() == 256) break;
            index[c] = static_cast<int>(palette.size());
            palette.push_back(c);
        }
        auto ch = [](std::uint32_t c, int sh) { return static_cast<int>((c >> sh) & 0xFF); };
        for (const auto& [n, c] : by_use) {
            if (index.count(c)) continue;
            // Reached only with a full palette. The search starts at entry 1, so a dark colour
            // never lands on the key's entry 0.
            int best = 1, best_d = 1 << 30, best_max = 0;
            for (std::size_t i = 1; i < palette.size(); ++i) {
                int d = 0, mx = 0;
                for (int sh : {0, 8, 16}) {
                    const int e = std::abs(ch(c, sh) - ch(palette[i], sh));
                    d += e * e;
                    mx = std::max(mx, e);
                }
                if (d < best_d) {
                    best_d = d;
                    best = static_cast<int>(i);
                    best_max = mx;
                }
            }
            // Only the entry with the least squared distance is judged: errors of 12, 12, 12 pass,
            // while 13, 0, 0 does not. One failing colour turns the whole bitmap to 24 bits, and
            // the empty palette is the sign for that below.
            if (best_max > kMaxPaletteError) {
                palette.clear();
                break;
            }
            index[c] = best;
        }
    }
    const bool eight = !palette.empty();
    const int bpp = eight ? 8 : 24;
    // Rounds the row up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, giving 16 bytes,
    // of which 15 hold pixels.
    const std::uint32_t row = ((p.w * bpp + 31) / 32) * 4;
    const std::uint32_t pal_bytes = eight ? 4 * 256 : 0;
    const std::uint32_t offset = 14 + 40 + pal_bytes;
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + row * p.h);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, p.w);
    put32(b, p.h);
    put16(b, 1);
    put16(b, bpp);
    put32(b, 0);  // BI_RGB
    put32(b, row * p.h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, eight ? 256 : 0);
    put32(b, 0);
    // Unused entries are written as black, because the header and the pixel offset both count on
    // 256 entries. Low byte first, 0x00RRGGBB comes out as blue, green, red, zero, the order a BMP
    // palette needs.
    if (eight)
        for (int i = 0; i < 256; ++i)
            put32(b, i < static_cast<int>(palette.size()) ? palette[i] : 0);
    // The positive height in the header means the bottom row is stored first.
    for (int y = p.h - 1; y >= 0; --y) {
        const std::size_t start = b.size();
        for (int x = 0; x < p.w; ++x) {
            const std::uint32_t c = p.rgb[static_cast<std::size_t>(y) * p.w + x];
            if (eight) {
                b.push_back(static_cast<unsigned char>(index[c]));
            } else {
                b.push_back(c & 0xFF);
                b.push_back((c >> 8) & 0xFF);
                b.push_back((c >> 16) & 0xFF);
            }
        }
        while (b.size() - start < row) b.push_back(0);
    }
    return b;
}

// What the written bytes say: width, height, bits per pixel.
bool check_bmp(const std::vector<unsigned char>& b, const Art& a, int want_bpp,
               std::string& error) {
    auto u32 = [&](std::size_t o) {
        return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t(b[o + 3]) << 24);
    };
    const std::string who = "bitmap " + std::to_string(a.id) + ": ";
    // The size test must come first, since the reads after it are not bounds-checked.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(14) != 40)
        return error = who + "not a BMP", false;
    const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22)),
              bpp = b[28] | (b[29] << 8);
    if (w != a.w || h != a.h)
        return error = who + "written " + std::to_string(w) + "x" + std::to_string(h) +
                       ", wanted " + std::to_string(a.w) + "x" + std::to_string(a.h),
               false;
    if (bpp != 8 && bpp != 24) return error = who + "bit depth " + std::to_string(bpp), false;
    if (want_bpp && bpp != want_bpp)
        return error = who + "must be " + std::to_string(want_bpp) + " bits", false;
    // The writer computes this field before it appends any pixels, so a wrong row length or
    // padding shows up here.
    if (u32(2) != b.size()) return error = who + "file size field wrong", false;
    return true;
}

}  // namespace b7art
