// The module's bitmaps, as the renderer reads them: resources of type
// RT_BITMAP by number, each a DIB as a resource stores it (a
// BITMAPINFOHEADER, an optional palette and the pixel rows, with no
// BITMAPFILEHEADER in front).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/image.h"

namespace bench {

class Module;

// The raw bytes of bitmap resource `id` of the loaded module, or null when
// the module has none such. On Windows: FindResourceA / LoadResource /
// LockResource / SizeofResource on the module. On Linux the .so's embedded
// resources are reached through the platform layer's resource calls; until
// that layer is there this returns null for every id.
const std::uint8_t* module_bitmap(const Module& m, std::int32_t id, std::size_t& size);

// Decodes a DIB (BITMAPINFOHEADER or a later header, BI_RGB, 8-bit
// palettised or 24-bit, bottom-up or top-down). Every size is checked
// against `size`; false (and a reason) for anything else. `pixels_at`: where
// the pixel rows start in `data` (0: right after the header and palette).
bool decode_dib(const std::uint8_t* data, std::size_t size, Image& out, std::string& error,
                std::size_t pixels_at = 0);
// A .bmp file's width and height as its header gives them, before any
// pixel is decoded (the height without its sign); false when the header is
// not that of a BMP.
bool peek_bmp_size(const std::uint8_t* data, std::size_t size, std::int64_t& w, std::int64_t& h);
// The same with the 14-byte BITMAPFILEHEADER of a .bmp file in front, whose
// bfOffBits says where the pixels are.
bool decode_bmp_file(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);

// A bitmap as the renderer samples it: premultiplied pixels (bench::Pixel),
// each row with one transparent pixel on either side and a transparent row
// above and below, so that bilinear sampling reads no bounds; `keyed` has
// pure black made transparent too (image flag 0x1).
struct Texture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> plain, keyed;  // (w + 2) x (h + 2)
    int stride() const { return w + 2; }
    // The pixel at bitmap (x, y), -1 <= x <= w, -1 <= y <= h.
    const std::uint32_t* at(bool key, int x, int y) const {
        return (key ? keyed : plain).data() + static_cast<std::size_t>(y + 1) * stride() + (x + 1);
    }
    std::uint32_t* at(bool key, int x, int y) {
        return (key ? keyed : plain).data() + static_cast<std::size_t>(y + 1) * stride() + (x + 1);
    }
};
Texture make_texture(const Image& img);

// Decoded bitmaps by number, read once: from the module, or first from a
// folder of <id>.bmp files (artwork not yet embedded), or put by a test.
class BitmapStore {
public:
    explicit BitmapStore(const Module* m = nullptr) : module_(m) {}
    void set_folder(std::string dir) {
        folder_ = std::move(dir);
        ++generation_;
    }
    // Changes whenever a bitmap may have been replaced (put, set_folder):
    // what is drawn from the textures is kept only as long as it stays.
    std::uint64_t generation() const { return generation_; }
    void put(std::int32_t id, Image img);
    // Null when the bitmap is missing or does not decode (said once on
    // stderr when `verbose`).
    const Image* get(std::int32_t id);
    // The same bitmap ready to sample, made once.
    const Texture* texture(std::int32_t id);
    bool verbose = false;
    // Bitmaps that were there but did not read or decode.
    int errors = 0;

private:
    std::uint64_t generation_ = 0;
    struct Entry {
        std::unique_ptr<Image> image;
        std::unique_ptr<Texture> texture;
    };
    Entry& entry(std::int32_t id);
    const Module* module_;
    std::string folder_;
    std::map<std::int32_t, Entry> cache_;
    std::uint64_t folder_bytes_ = 0;  // of the folder's bitmaps read, against the budget
};

}  // namespace bench
