// stb_image_write and stb_image come from Debian's libstb-dev (reached
// through -isystem /usr/include/stb): a maintained single-header PNG codec,
// kept out of our tree, whose own warnings the system include keeps out of
// our -Werror build.
#include "bench/render/image.h"

#include "bench/base/files.h"
#include "bench/base/limits.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#if defined(B7_HAVE_ZLIB)
// zlib from Debian's zlib1g-dev: deflate and the PNG checksums. The bench
// lays out the PNG chunks itself so that bands of rows deflate in parallel.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#endif

namespace bench {

static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");

Image::Image(int width, int height, Rgba fill) { reset(width, height, fill); }

void Image::reset(int width, int height, Rgba fill) {
    // Beyond the limits (or negative) the image is empty: nothing is
    // allocated and nothing draws into it. Callers check sizes first and
    // report them; this keeps a missed check from becoming an overrun.
    w = h = 0;
    std::size_t n = 0;
    if (!limits::pixels(width, height, n) || n == 0) {
        px.clear();
        return;
    }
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

#if defined(B7_HAVE_ZLIB)
// A band of rows, filtered and deflated by whichever worker takes it.
struct Band {
    int first = 0, rows = 0;
    Bytes deflated;          // raw deflate blocks, ending byte-aligned
    uLong adler = 1;         // of the filtered bytes (the empty sum is 1)
    std::size_t length = 0;  // filtered bytes, for combining the sums
    bool ok = false;
};

// A band's bytes in and out fit deflate's 32-bit counts and a chunk's
// 31-bit length (deflate adds at most a few bytes in a thousand).
static_assert(limits::kMaxPixels * 4 + limits::kMaxSide < (std::int64_t{1} << 30));

// One worker's deflate state and filter buffer, kept from band to band.
class BandWorker {
public:
    BandWorker() {
        // -15: raw deflate with a 32 KiB window; the zlib header and the
        // Adler-32 around the joined bands are written once, by the caller.
        ready_ = deflateInit2(&z_, kPngLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~BandWorker() {
        if (ready_) deflateEnd(&z_);
    }
    BandWorker(const BandWorker&) = delete;
    BandWorker& operator=(const BandWorker&) = delete;

    // Filters the band's rows with Sub and deflates them as one run of raw
    // deflate blocks with a dictionary of their own (no match reaches back
    // into the band before), so the bands join into one stream.
    void run(const Image& img, int channels, bool last, Band& band) {
        if (!ready_ || deflateReset(&z_) != Z_OK) return;
        const std::size_t width = static_cast<std::size_t>(img.w);
        const std::size_t row_bytes = 1 + width * static_cast<std::size_t>(channels);
        band.length = row_bytes * static_cast<std::size_t>(band.rows);
        filtered_.resize(band.length);
        std::uint8_t* out = filtered_.data();
        for (int y = band.first; y < band.first + band.rows; ++y) {
            const Rgba* row = img.px.data() + static_cast<std::size_t>(y) * width;
            *out++ = 1;  // Sub: each byte less the same channel of the pixel to its left
            Rgba left{};
            for (std::size_t x = 0; x < width; ++x) {
                const Rgba p = row[x];
                *out++ = static_cast<std::uint8_t>(p.r - left.r);
                *out++ = static_cast<std::uint8_t>(p.g - left.g);
                *out++ = static_cast<std::uint8_t>(p.b - left.b);
                if (channels == 4) *out++ = static_cast<std::uint8_t>(p.a - left.a);
                left = p;
            }
        }
        band.adler = adler32_z(1, filtered_.data(), band.length);

        band.deflated.resize(deflateBound(&z_, band.length) + 16);
        z_.next_in = filtered_.data();
        z_.avail_in = static_cast<uInt>(band.length);
        z_.next_out = band.deflated.data();
        z_.avail_out = static_cast<uInt>(band.deflated.size());
        // A sync flush ends a band with an empty stored block: byte-aligned,
        // and not the final block, which only the last band's Z_FINISH marks.
        const int status = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
        band.ok = z_.avail_in == 0 && status == (last ? Z_STREAM_END : Z_OK);
        band.deflated.resize(band.deflated.size() - z_.avail_out);
    }

private:
    z_stream z_{};
    bool ready_ = false;
    Bytes filtered_;
};

// Takes bands off the shared counter until none is left. On a worker an
// exception would end the program: a band that cannot get its memory
// stays failed (and so fails the write) instead.
void take_bands(const Image& img, int channels, std::vector<Band>& bands,
                std::atomic<std::size_t>& next) noexcept {
    try {
        BandWorker worker;
        for (std::size_t i = next++; i < bands.size(); i = next++)
            worker.run(img, channels, i + 1 == bands.size(), bands[i]);
    } catch (const std::bad_alloc&) {
    }
}

void put_u32(Bytes& out, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void put_chunk(Bytes& out, const char* type, const std::uint8_t* data, std::size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put_u32(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + start, 4 + size)));
}

// Bands of at least 64 KiB of filtered rows: deflating one at level 1
// takes about half a millisecond, against tens of microseconds to start a
// thread. Bands are more than workers so that a worker done with flat
// bands takes over those full of detail.
constexpr std::size_t kMinBandBytes = 64u << 10;
constexpr std::size_t kBandsPerWorker = 4;
constexpr unsigned kMaxWorkers = 8;

bool encode_png(Bytes& file, const Image& img, bool rgb) {
    const int channels = rgb ? 3 : 4;
    const std::size_t row_bytes = 1 + static_cast<std::size_t>(img.w) * channels;
    const std::size_t height = static_cast<std::size_t>(img.h);
    const std::size_t by_size = std::max<std::size_t>(1, row_bytes * height / kMinBandBytes);
    const std::size_t workers = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers, by_size});
    const std::size_t count = std::min({workers * kBandsPerWorker, by_size, height});

    // Rows shared out as evenly as they go: the first h % count bands get
    // one more.
    std::vector<Band> bands(count);
    for (std::size_t i = 0, y = 0; i < count; ++i) {
        bands[i].first = static_cast<int>(y);
        bands[i].rows = static_cast<int>(height / count + (i < height % count ? 1 : 0));
        y += static_cast<std::size_t>(bands[i].rows);
    }
    // The calling thread takes bands too; when a worker cannot be started
    // the others (at least this thread) do its share.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        try {
            threads.emplace_back(take_bands, std::cref(img), channels, std::ref(bands),
                                 std::ref(next));
        } catch (const std::system_error&) {
            break;
        }
    }
    take_bands(img, channels, bands, next);
    for (std::thread& t : threads) t.join();

    uLong adler = 1;
    std::size_t compressed = 0;
    for (const Band& b : bands) {
        if (!b.ok) return false;
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.length));
        compressed += b.deflated.size();
    }

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(8 + 25 + 12 * (bands.size() + 2) + 6 + compressed);
    file.assign(kSignature, kSignature + 8);
    Bytes header;
    put_u32(header, static_cast<std::uint32_t>(img.w));
    put_u32(header, static_cast<std::uint32_t>(img.h));
    // 8 bits a channel, colour type 2 (RGB) or 6 (RGBA), deflate, adaptive
    // filtering by row, no interlace.
    const std::uint8_t rest[5] = {8, static_cast<std::uint8_t>(rgb ? 2 : 6), 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    put_chunk(file, "IHDR", header.data(), header.size());

    // The zlib stream, one IDAT chunk a band: the header (deflate, 32 KiB
    // window, fastest level, with its check bits), the bands, the Adler-32.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Bytes& data = bands[i].deflated;
        if (i == 0) data.insert(data.begin(), {0x78, 0x01});
        if (i + 1 == bands.size()) put_u32(data, static_cast<std::uint32_t>(adler));
        put_chunk(file, "IDAT", data.data(), data.size());
    }
    put_chunk(file, "IEND", nullptr, 0);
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
#if defined(B7_HAVE_ZLIB)
    ok = encode_png(file, img, rgb);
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
        error =
            path + ": " + std::to_string(w) + "x" + std::to_string(h) + " is over the image limits";
        return false;
    }
    std::memcpy(out.px.data(), data, out.px.size() * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace bench
