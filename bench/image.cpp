// stb_image_write and stb_image come from Debian's libstb-dev (reached
// through -isystem /usr/include/stb): a maintained single-header PNG codec,
// kept out of our tree, whose own warnings the system include keeps out of
// our -Werror build.
#include "bench/image.h"

#include "bench/files.h"
#include "bench/limits.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#if defined(B7_HAVE_LIBPNG)
// libpng from Debian's libpng-dev: the reference PNG encoder, faster than
// stb's at the same (fast) setting.
#include <png.h>

#include <csetjmp>
#endif

namespace bench {

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");

Image::Image(int width, int height, Rgba fill) {
    // Beyond the limits (or negative) the image is empty: nothing is
    // allocated and nothing draws into it. Callers check sizes first and
    // report them; this keeps a missed check from becoming an overrun.
    std::size_t n = 0;
    if (!limits::pixels(width, height, n) || n == 0) return;
    w = width;
    h = height;
    px.assign(n, fill);
}

namespace {

// Frames are written for looking at and for comparing, often many a second:
// the fastest deflate level, and one filter for every row (Sub: the flat
// fills and faces of a panel turn into runs of zeros).
constexpr int kPngLevel = 1;

bool opaque(const Image& img) {
    for (const Rgba& p : img.px)
        if (p.a != 255) return false;
    return true;
}

// The encoded file grows here; it is written whole once complete.
using Bytes = std::vector<std::uint8_t>;

#if defined(B7_HAVE_LIBPNG)
void put_bytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void no_flush(png_structp) {}

// Kept free of C++ objects: libpng reports errors by longjmp.
bool encode_png(Bytes* out, const Rgba* px, int w, int h, bool rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, put_bytes, no_flush);
    png_set_compression_level(png, kPngLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the alpha bytes are dropped
    for (int y = 0; y < h; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(px + static_cast<std::size_t>(y) *
                                                                      static_cast<std::size_t>(w)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
#endif

}  // namespace

bool write_png(const Image& img, const std::string& path, std::string& error) {
    if (img.empty()) {
        error = path + ": empty image";
        return false;
    }
    // RGB where every pixel is opaque (every window), RGBA otherwise.
    const bool rgb = opaque(img);
    Bytes file;
    bool ok = false;
#if defined(B7_HAVE_LIBPNG)
    ok = encode_png(&file, img.px.data(), img.w, img.h, rgb);
#else
    auto put = [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), p, p + size);
    };
    stbi_write_png_compression_level = kPngLevel;
    stbi_write_force_png_filter = 1;  // Sub
    if (rgb) {
        std::vector<std::uint8_t> bytes(img.px.size() * 3);
        for (std::size_t i = 0; i < img.px.size(); ++i) {
            bytes[3 * i] = img.px[i].r, bytes[3 * i + 1] = img.px[i].g,
                      bytes[3 * i + 2] = img.px[i].b;
        }
        ok = stbi_write_png_to_func(put, &file, img.w, img.h, 3, bytes.data(), img.w * 3) != 0;
    } else {
        ok = stbi_write_png_to_func(put, &file, img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
    }
#endif
    if (!ok) {
        error = path + ": cannot encode the image";
        return false;
    }
    // Written whole through the checked writer, or not at all.
    return write_output_file(path, file.data(), file.size(), error);
}

bool read_png(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read " + path;
        return false;
    }
    out = Image(w, h);
    if (out.empty()) {
        stbi_image_free(data);
        error = path + ": " + std::to_string(w) + "x" + std::to_string(h) +
                " is over the image limits";
        return false;
    }
    std::memcpy(out.px.data(), data, out.px.size() * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace bench
