// PNG files the bench writes read back with the very pixels drawn: small,
// odd and band-splitting sizes, opaque (written as RGB) and with alpha.
// Natively libpng decodes them, checking every chunk CRC and the zlib
// stream's Adler-32; elsewhere the bench's own reader does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/render/image.h"

#if defined(B7_TEST_LIBPNG)
#include <png.h>
#endif

namespace {

// Flat fields (long runs after filtering) crossed by noise (no matches at
// all), so that every band holds both kinds of data.
bench::Image pattern(int w, int h, bool alpha) {
    bench::Image img(w, h);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const bool noisy = (x / 37 + y / 11) % 3 == 0;
            const auto v = static_cast<std::uint8_t>(seed >> 24);
            bench::Rgba& p = img.at(x, y);
            p = noisy ? bench::Rgba{v, static_cast<std::uint8_t>(v ^ 0x5A),
                                    static_cast<std::uint8_t>(seed >> 8), 255}
                      : bench::Rgba{static_cast<std::uint8_t>(y), 200, static_cast<std::uint8_t>(x),
                                    255};
            if (alpha) p.a = static_cast<std::uint8_t>(noisy ? seed >> 16 : 128);
        }
    return img;
}

bool decode(const std::string& file, bench::Image& out, bool& has_alpha, std::string& error) {
#if defined(B7_TEST_LIBPNG)
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out = bench::Image(static_cast<int>(image.width), static_cast<int>(image.height));
    if (out.empty() || !png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
#else
    has_alpha = true;  // the reader does not say
    return bench::read_png(file, out, error);
#endif
}

TEST(PngWrite, ReadsBackTheSamePixels) {
    struct Case {
        int w, h;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1},
        {7, 3},         // odd width, one band
        {1021, 771},    // many bands; 771 rows do not divide among them
        {16384, 5},     // wide rows: fewer rows than the bands the size asks for
        {333, 1000},    // tall and narrow
    };
    // clang-format on
    const std::string file =
        (std::filesystem::path(testing::TempDir()) / "b7_png_roundtrip.png").string();
    for (const Case& c : cases)
        for (bool alpha : {false, true}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                         (alpha ? " with alpha" : " opaque"));
            const bench::Image img = pattern(c.w, c.h, alpha);
            std::string error;
            ASSERT_TRUE(bench::write_png(img, file, error)) << error;
            bench::Image back;
            bool has_alpha = false;
            ASSERT_TRUE(decode(file, back, has_alpha, error)) << error;
            ASSERT_EQ(back.w, c.w);
            ASSERT_EQ(back.h, c.h);
#if defined(B7_TEST_LIBPNG)
            EXPECT_EQ(has_alpha, alpha) << "opaque images are written as RGB";
#endif
            std::size_t first_bad = img.px.size();
            for (std::size_t i = 0; i < img.px.size() && first_bad == img.px.size(); ++i)
                if (!(img.px[i] == back.px[i])) first_bad = i;
            EXPECT_EQ(first_bad, img.px.size()) << "first differing pixel";
        }
    std::filesystem::remove(file);
}

}  // namespace
