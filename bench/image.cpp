// stb_image_write and stb_image come from Debian's libstb-dev (reached
// through -isystem /usr/include/stb): a maintained single-header PNG codec,
// kept out of our tree, whose own warnings the system include keeps out of
// our -Werror build.
#include "bench/image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdio>
#include <cstring>

#if defined(B7_HAVE_LIBPNG)
// libpng from Debian's libpng-dev: the reference PNG encoder, faster than
// stb's at the same (fast) setting.
#include <png.h>

#include <csetjmp>
#endif

namespace bench {

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");

Image::Image(int width, int height, Rgba fill)
    : w(width > 0 ? width : 0),
      h(height > 0 ? height : 0),
      px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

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

#if defined(B7_HAVE_LIBPNG)
// Kept free of C++ objects: libpng reports errors by longjmp.
bool encode_png(std::FILE* f, const Rgba* px, int w, int h, bool rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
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
    bool ok = false;
#if defined(B7_HAVE_LIBPNG)
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        ok = encode_png(f, img.px.data(), img.w, img.h, rgb);
        ok = std::fclose(f) == 0 && ok;
    }
#else
    stbi_write_png_compression_level = kPngLevel;
    stbi_write_force_png_filter = 1;  // Sub
    if (rgb) {
        std::vector<std::uint8_t> bytes(img.px.size() * 3);
        for (std::size_t i = 0; i < img.px.size(); ++i) {
            bytes[3 * i] = img.px[i].r, bytes[3 * i + 1] = img.px[i].g,
                      bytes[3 * i + 2] = img.px[i].b;
        }
        ok = stbi_write_png(path.c_str(), img.w, img.h, 3, bytes.data(), img.w * 3) != 0;
    } else {
        ok = stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
    }
#endif
    if (!ok) {
        std::remove(path.c_str());  // no half-written file left behind
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool read_png(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read " + path;
        return false;
    }
    out = Image(w, h);
    std::memcpy(out.px.data(), data, out.px.size() * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace bench
