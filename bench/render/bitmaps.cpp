/*
 * Finds a bitmap by number and turns it into pixels the renderer can sample. BitmapStore::entry
 * looks in the cache, then in the folder, then in the module's resources; folder files pass
 * through decode_bmp_file, which steps over the file header and hands the rest to decode_dib,
 * while resources go to decode_dib directly. The outcome is cached whether it succeeded or not, so
 * a number is looked up once. texture() builds the sampling copies with make_texture on first use,
 * and put() replaces an entry and moves the generation on, which tells holders of derived pixels
 * to drop them.
 */
#include "bench/render/bitmaps.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/host/host.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/sound_api.h"
#endif

namespace bench {

// On Windows the pointer goes straight into the loaded module's resource data: the caller must not
// free it, and it lasts as long as the module stays loaded. A null return leaves size at 0.
const std::uint8_t* module_bitmap(const Module& m, std::int32_t id, std::size_t& size) {
    size = 0;
    if (id < 0 || id > 0xFFFF) return nullptr;  // resource numbers are 16-bit
    HMODULE h = reinterpret_cast<HMODULE>(m.handle());
    HRSRC r = FindResourceA(h, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!r) return nullptr;
    HGLOBAL g = LoadResource(h, r);
    if (!g) return nullptr;
    const void* p = LockResource(g);
    if (!p) return nullptr;
    size = SizeofResource(h, r);
    return static_cast<const std::uint8_t*>(p);
}

namespace {
// Little-endian, read byte by byte so that p needs no alignment. The top byte is widened before
// its shift, since 0x80 or more shifted by 24 does not fit a signed int.
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// `out` is assigned after the last check, so a refused bitmap leaves it as it was.
bool decode_dib(const std::uint8_t* d, std::size_t size, Image& out, std::string& error,
                std::size_t pixels_at) {
    if (!d || size < 40) {
        error = "too short for a bitmap header";
        return false;
    }
    const std::uint32_t header = u32(d);
    const std::int64_t w = static_cast<std::int32_t>(u32(d + 4));
    // Held in 64 bits because a negative height is negated below: -2147483648 has no positive
    // counterpart in 32 bits.
    const std::int64_t h_raw = static_cast<std::int32_t>(u32(d + 8));
    const std::uint16_t bits = u16(d + 14);
    const std::uint32_t compression = u32(d + 16);
    std::uint32_t colours = u32(d + 32);
    if (header < 40 || header > size) {
        error = "bad header size " + std::to_string(header);
        return false;
    }
    const bool top_down = h_raw < 0;
    const std::int64_t h = top_down ? -h_raw : h_raw;
    std::size_t pixels = 0;
    if (w <= 0 || h <= 0 || !limits::pixels(w, h, pixels)) {
        error = "bad size " + std::to_string(w) + "x" + std::to_string(h_raw) + " (1 to " +
                std::to_string(limits::kMaxSide) + " a side, at most " +
                std::to_string(limits::kMaxPixels) + " pixels)";
        return false;
    }
    if (compression != 0 || (bits != 8 && bits != 24)) {
        error =
            "only uncompressed 8-bit and 24-bit bitmaps are read (bits " + std::to_string(bits) +
            ", compression " + std::to_string(compression) +
            "; ImageMagick writes one that reads with `convert IN -type TrueColor BMP3:OUT.bmp`)";
        return false;
    }
    std::size_t offset = header;
    const std::uint8_t* palette = nullptr;
    if (bits == 8) {
        // A count of 0 stands for the full palette, and an 8-bit index cannot reach past 256
        // entries.
        if (colours == 0 || colours > 256) colours = 256;
        if (size - offset < std::size_t{colours} * 4) {
            error = "palette runs past the end";
            return false;
        }
        palette = d + offset;
        offset += std::size_t{colours} * 4;
    }
    // The file header says where the pixels are; they follow the header and
    // the palette, never overlap them.
    if (pixels_at != 0) {
        if (pixels_at < offset) {
            // The caller took the 14-byte file header off pixels_at; the message adds it back to
            // name the offset as the file has it.
            error = "pixels said to start at byte " + std::to_string(pixels_at + 14) +
                    ", inside the headers and palette";
            return false;
        }
        if (pixels_at > size) {
            error =
                "pixels said to start at byte " + std::to_string(pixels_at + 14) + ", past the end";
            return false;
        }
        offset = pixels_at;
    }
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes with one of padding.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // Divided rather than multiplied, so that a large height cannot overflow the test. w is at
    // least 1 here, so stride is not zero.
    if ((size - offset) / stride < static_cast<std::size_t>(h)) {
        error = "pixel rows run past the end";
        return false;
    }
    out = Image(static_cast<int>(w), static_cast<int>(h));
    for (int y = 0; y < out.h; ++y) {
        // Bottom-up storage holds the last row first: with h = 3, y = 0 reads stored row 2.
        const int src_row = top_down ? y : out.h - 1 - y;
        const std::uint8_t* row = d + offset + stride * static_cast<std::size_t>(src_row);
        for (int x = 0; x < out.w; ++x) {
            Rgba& p = out.at(x, y);
            if (bits == 24) {
                p = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255};
            } else {
                const std::uint8_t i = row[x];
                // An index past the palette reads as black.
                if (i < colours)
                    p = {palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4], 255};
                else
                    p = {0, 0, 0, 255};
            }
        }
    }
    return true;
}

bool peek_bmp_size(const std::uint8_t* d, std::size_t size, std::int64_t& w, std::int64_t& h) {
    if (!d || size < 14 + 40 || d[0] != 'B' || d[1] != 'M' || u32(d + 14) < 40) return false;
    w = static_cast<std::int32_t>(u32(d + 18));
    const std::int64_t raw = static_cast<std::int32_t>(u32(d + 22));
    h = raw < 0 ? -raw : raw;
    return true;
}

bool decode_bmp_file(const std::uint8_t* d, std::size_t size, Image& out, std::string& error) {
    if (!d || size < 14 || d[0] != 'B' || d[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    // bfOffBits counts from the file's start; 0 (as some writers leave it)
    // means right after the headers and palette.
    const std::uint32_t off_bits = u32(d + 10);
    // Must come before the subtraction below: an offset under 14 would wrap round, and exactly 14
    // would turn into 0, which decode_dib takes as "right after the palette".
    if (off_bits != 0 && off_bits < 14 + 40) {
        error = "pixels said to start at byte " + std::to_string(off_bits) + ", inside the headers";
        return false;
    }
    return decode_dib(d + 14, size - 14, out, error, off_bits == 0 ? 0 : off_bits - 14);
}

Texture make_texture(const Image& img) {
    Texture t;
    t.w = img.w, t.h = img.h;
    const std::size_t n = static_cast<std::size_t>(t.stride()) * static_cast<std::size_t>(t.h + 2);
    t.plain.assign(n, 0);
    t.keyed.assign(n, 0);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Rgba p = img.at(x, y);
            // Skips the border row and column: in a bitmap 10 wide the stride is 12, so pixel (0,
            // 0) lands at index 13. The border keeps the zeros from assign.
            const std::size_t i = static_cast<std::size_t>(y + 1) * t.stride() + (x + 1);
            t.plain[i] = premultiply(p);
            t.keyed[i] = p.r == 0 && p.g == 0 && p.b == 0 ? 0 : t.plain[i];
        }
    return t;
}

// Wins over the folder and the module, as entry() looks in the cache first. Pointers that get() or
// texture() gave out for this id are dead afterwards.
void BitmapStore::put(std::int32_t id, Image img) {
    Entry& e = cache_[id];
    e.image = std::make_unique<Image>(std::move(img));
    e.texture.reset();
    ++generation_;
}

const Image* BitmapStore::get(std::int32_t id) { return entry(id).image.get(); }

const Texture* BitmapStore::texture(std::int32_t id) {
    Entry& e = entry(id);
    if (!e.texture && e.image) e.texture = std::make_unique<Texture>(make_texture(*e.image));
    return e.texture.get();
}

BitmapStore::Entry& BitmapStore::entry(std::int32_t id) {
    if (auto it = cache_.find(id); it != cache_.end()) return it->second;
    std::unique_ptr<Image> img;
    std::string error, where;
    if (!folder_.empty()) {
        const std::string file = folder_ + "/" + std::to_string(id) + ".bmp";
        std::string bytes, why;
        bool missing = false;
        if (read_input_file(file, limits::kMaxBitmapFile, bytes, why, &missing)) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            std::int64_t w = 0, h = 0;
            // What the bitmap will occupy once decoded, bordered textures included, rather than
            // its file size. A header without a usable size costs nothing, because decoding
            // refuses it.
            const std::uint64_t cost =
                peek_bmp_size(data, bytes.size(), w, h) && w > 0 && h > 0 &&
                        w <= limits::kMaxSide && h <= limits::kMaxSide
                    ? limits::image_bytes(w, h) +
                          limits::kTextureImages * limits::image_bytes(w + 2, h + 2)
                    : 0;
            where = file;
            if (folder_bytes_ + cost > limits::kMaxFolderBitmapBytes) {
                error = "would take the folder's bitmaps past their budget of " +
                        std::to_string(limits::kMaxFolderBitmapBytes >> 20) + " MiB; not read";
            } else {
                folder_bytes_ += cost;
                img = std::make_unique<Image>();
                if (!decode_bmp_file(data, bytes.size(), *img, error)) img.reset();
            }
        } else if (!missing) {
            // There but not readable as a file (a folder, a FIFO, too
            // large): said, and the module's own bitmap is not used.
            where = file;
            error = why;
        }
    }
    // An error from the folder's file blocks this fallback, so a broken replacement shows up as
    // missing instead of being hidden by the module's bitmap.
    if (!img && error.empty() && module_) {
        std::size_t size = 0;
        if (const std::uint8_t* p = module_bitmap(*module_, id, size)) {
            img = std::make_unique<Image>();
            where = "resource " + std::to_string(id);
            if (!decode_dib(p, size, *img, error)) img.reset();
        }
    }
    if (!error.empty()) ++errors;
    if (!error.empty() && verbose)
        std::fprintf(stderr, "gaugebench: bitmap %s: %s\n", where.c_str(), error.c_str());
    // Stored even when img is null, so a missing bitmap is not searched for again on the next
    // frame.
    Entry& e = cache_[id];
    e.image = std::move(img);
    return e;
}

}  // namespace bench
