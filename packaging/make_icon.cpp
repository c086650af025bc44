// make_icon ICO: writes gaugebench.exe's icon, a dial with twelve marks and
// a needle, at 16, 32, 48 and 256 pixels (32-bit images with alpha, each
// pixel the cover of a 4x4 grid of samples).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Rgba {
    double r, g, b, a;
};

// The colour at (x, y) of a picture one unit across, centred on (0.5, 0.5).
Rgba paint(double x, double y) {
    const double pi = 3.14159265358979323846;
    const double dx = x - 0.5, dy = y - 0.5, r = std::hypot(dx, dy);
    if (r > 0.48) return {0, 0, 0, 0};
    if (r > 0.43) return {0.62, 0.64, 0.66, 1};  // the bezel
    // The needle: from the centre towards ten o'clock and a half (a short
    // tail behind), 0.05 wide.
    const double angle = -0.75 * pi;
    const double ux = std::sin(angle), uy = -std::cos(angle);
    const double along = dx * ux + dy * uy, across = std::fabs(dx * uy - dy * ux);
    if (along > -0.08 && along < 0.36 && across < 0.028) return {1.0, 0.55, 0.1, 1};
    if (r < 0.05) return {0.85, 0.85, 0.85, 1};
    // Twelve marks at the rim.
    if (r > 0.33 && r < 0.41) {
        const double a = std::atan2(dx, -dy);
        const double step = pi / 6, off = std::remainder(a, step);
        if (std::fabs(off) * r < 0.02) return {0.95, 0.95, 0.95, 1};
    }
    return {0.08, 0.09, 0.11, 1};
}

std::vector<std::uint8_t> image(int n) {
    // A DIB: the header, then the colour rows bottom up (BGRA), then the
    // AND mask (all zero: alpha rules), rows padded to 32 bits.
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    u32(40);
    u32(static_cast<std::uint32_t>(n));
    u32(static_cast<std::uint32_t>(2 * n));  // colour and mask
    u16(1);
    u16(32);
    for (int i = 0; i < 6; ++i) u32(0);
    const int ss = 4;
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Rgba c = paint((x + (sx + 0.5) / ss) / n, (y + (sy + 0.5) / ss) / n);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            auto byte = [](double v) {
                return static_cast<std::uint8_t>(
                    std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255));
            };
            const double k = a > 0 ? 1 / a : 0;
            out.push_back(byte(b * k));
            out.push_back(byte(g * k));
            out.push_back(byte(r * k));
            out.push_back(byte(a / (ss * ss)));
        }
    const int mask_row = ((n + 31) / 32) * 4;
    out.insert(out.end(), static_cast<std::size_t>(mask_row) * n, 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon ICO\n");
        return 2;
    }
    const int sizes[] = {16, 32, 48, 256};
    std::vector<std::vector<std::uint8_t>> images;
    for (int n : sizes) images.push_back(image(n));
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u16(0);
    u16(1);  // an icon
    u16(static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int n = sizes[i];
        out.push_back(static_cast<std::uint8_t>(n == 256 ? 0 : n));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(n == 256 ? 0 : n));
        out.push_back(0);
        out.push_back(0);
        u16(1);
        u16(32);
        u32(static_cast<std::uint32_t>(images[i].size()));
        u32(offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& im : images) out.insert(out.end(), im.begin(), im.end());
    std::FILE* f = std::fopen(argv[1], "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
