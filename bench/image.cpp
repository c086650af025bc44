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

#include <cstring>

namespace bench {

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");

Image::Image(int width, int height, Rgba fill)
    : w(width > 0 ? width : 0), h(height > 0 ? height : 0),
      px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

bool write_png(const Image& img, const std::string& path, std::string& error) {
    if (img.empty()) {
        error = path + ": empty image";
        return false;
    }
    if (!stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4)) {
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
