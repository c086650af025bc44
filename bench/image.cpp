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

#include <cstring>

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

bool write_png(const Image& img, const std::string& path, std::string& error) {
    if (img.empty()) {
        error = path + ": empty image";
        return false;
    }
    // Encoded in memory, then written whole through the checked writer:
    // stb's own file writer does not look at what fwrite returns.
    std::vector<unsigned char> bytes;
    auto put = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* p = static_cast<const unsigned char*>(data);
        out->insert(out->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(put, &bytes, img.w, img.h, 4, img.px.data(), img.w * 4)) {
        error = path + ": cannot encode the image";
        return false;
    }
    return write_output_file(path, bytes.data(), bytes.size(), error);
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
        error =
            path + ": " + std::to_string(w) + "x" + std::to_string(h) + " is over the image limits";
        return false;
    }
    std::memcpy(out.px.data(), data, out.px.size() * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace bench
