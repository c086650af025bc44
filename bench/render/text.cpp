// Text: Windows font names mapped to the free fonts installed with the
// bench (Liberation, DejaVu as the last resort) under /usr/share/fonts/truetype
// or $B7_FONT_DIR, rasterised by stb_truetype with kerning and subpixel
// placement, and laid over the target as coverage.
#include "bench/render/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/base/text.h"
#include "bench/render/composite.h"
#include "module/saturate.h"

// stb_truetype from Debian's libstb-dev (-isystem /usr/include/stb): a
// small, maintained TrueType rasteriser; the system include keeps its own
// warnings out of our -Werror build. Its scratch memory (outlines and edges
// of one glyph) comes from a fixed arena emptied before each glyph, so a
// frame that draws text does not allocate.
namespace {
alignas(16) unsigned char glyph_arena[1 << 18];
std::size_t glyph_arena_used = 0;
void* glyph_alloc(std::size_t n) {
    n = (n + 15) & ~std::size_t{15};
    if (n <= sizeof glyph_arena - glyph_arena_used) {
        void* p = glyph_arena + glyph_arena_used;
        glyph_arena_used += n;
        return p;
    }
    return std::malloc(n);  // a glyph beyond the arena (none of the module's fonts)
}
void glyph_free(void* p) {
    const auto* b = static_cast<unsigned char*>(p);
    if (p && (b < glyph_arena || b >= glyph_arena + sizeof glyph_arena)) std::free(p);
}
}  // namespace
#define STBTT_malloc(x, u) ((void)(u), glyph_alloc(x))
#define STBTT_free(x, u) ((void)(u), glyph_free(x))
#define STB_TRUETYPE_IMPLEMENTATION
// The casts of the allocator's results are stb's, expanded from our macro.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace bench {

using detail::blend;
using detail::mul255;

namespace {

std::string face_key(std::string s) {
    s = lower(std::move(s));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

std::string font_dir() {
    if (const char* d = std::getenv("B7_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype";
}

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

}  // namespace

struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

Font* load_font(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto f = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool ok =
        !f->data.empty() &&
        stbtt_InitFont(&f->info, f->data.data(), stbtt_GetFontOffsetForIndex(f->data.data(), 0));
    if (!ok) f.reset();
    Font* raw = f.get();
    cache[path] = std::move(f);
    return raw;
}

}  // namespace

// Found once: a frame looks a font up again without allocating.
const Font* find_font(std::string_view name, int weight) {
    struct Known {
        std::string name;
        bool bold;
        Font* font;
    };
    static std::vector<Known> known;
    const bool bold = weight >= 600;
    for (const Known& k : known)
        if (k.bold == bold && k.name == name) return k.font;
    const std::string path = font_file(std::string(name), weight);
    Font* font = path.empty() ? nullptr : load_font(path);
    if (!font) {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "gaugebench: no font found under %s; text not drawn\n",
                         font_dir().c_str());
        said = true;
    }
    known.push_back({std::string(name), bold, font});
    return font;
}

namespace {

int code(std::string_view text, std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(text[i]));
}

// The pen moved past text[i] at `scale`: its advance, and the kerning
// towards the next character.
double advanced(const Font& font, std::string_view text, std::size_t i, float scale, double pen) {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&font.info, code(text, i), &adv, &lsb);
    pen += adv * scale;
    if (i + 1 < text.size())
        pen += scale * stbtt_GetCodepointKernAdvance(&font.info, code(text, i), code(text, i + 1));
    return pen;
}

// Character c with the pen at `pen` on `baseline` (target pixels), in
// `ink` within `clip`.
void draw_glyph(Image& target, const Font& font, int c, float scale, double pen, double baseline,
                Pixel ink, Rect clip) {
    static std::vector<unsigned char> cov;  // grows to the largest glyph, then stays
    const float sub = static_cast<float>(pen - std::floor(pen));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&font.info, c, scale, scale, sub, 0, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0 || gw >= 1024 || gh >= 1024) return;
    if (cov.size() < static_cast<std::size_t>(gw) * gh)
        cov.resize(static_cast<std::size_t>(gw) * gh);
    // Everything stb allocated for the last glyph is freed: its arena starts
    // over.
    glyph_arena_used = 0;
    stbtt_MakeCodepointBitmapSubpixel(&font.info, cov.data(), gw, gh, gw, scale, scale, sub, 0, c);
    const int ox = b7::saturate_i32(std::floor(pen)) + x0;
    const int oy = b7::saturate_i32(std::lround(baseline)) + y0;
    const Rect r = intersect({ox, oy, gw, gh}, clip);
    for (int ty = r.y; ty < r.y + r.h; ++ty)
        for (int tx = r.x; tx < r.x + r.w; ++tx) {
            const std::uint32_t a = cov[static_cast<std::size_t>(ty - oy) * gw + (tx - ox)];
            if (a) blend(target.at(tx, ty), mul255(ink, a));
        }
}

}  // namespace

void draw_text_in(Image& target, std::string_view text, const Font* font, Rect box,
                  std::uint32_t format, Pixel ink, Rect clip) {
    if (!font || text.empty() || box.empty()) return;
    clip = intersect(intersect(clip, box), bounds(target));
    if (clip.empty()) return;
    const int x = box.x, y = box.y, w = box.w, h = box.h;
    float px_height = std::max(4.0f, h * 0.8f);
    float scale = stbtt_ScaleForPixelHeight(&font->info, px_height);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    double width = 0;  // with kerning
    for (std::size_t i = 0; i < text.size(); ++i) width = advanced(*font, text, i, scale, width);
    if ((format & kTextShrinkToFit) && width > w && width > 0) {
        const double k = w / width;
        scale = static_cast<float>(scale * k);
        width *= k;
    }
    const double line_h = (ascent - descent) * scale;
    double pen = x;
    if (format & 0x1)
        pen = x + (w - width) / 2;
    else if (format & 0x2)
        pen = x + w - width;
    double top = y;
    if (format & 0x4)
        top = y + (h - line_h) / 2;
    else if (format & 0x8)
        top = y + h - line_h;
    const double baseline = top + ascent * scale;
    for (std::size_t i = 0; i < text.size(); ++i) {
        draw_glyph(target, *font, code(text, i), scale, pen, baseline, ink, clip);
        pen = advanced(*font, text, i, scale, pen);
    }
}

std::string font_file(const std::string& name, int weight) {
    // Windows font names to their metric-compatible free fonts.
    // clang-format off
    static const std::map<std::string, std::pair<std::string, bool>> names = {
        {"arial", {"LiberationSans", false}},
        {"helvetica", {"LiberationSans", false}},
        {"ms sans serif", {"LiberationSans", false}},
        {"arial black", {"LiberationSans", true}},
        {"arial narrow", {"LiberationSansNarrow", false}},
        {"times new roman", {"LiberationSerif", false}},
        {"times", {"LiberationSerif", false}},
        {"courier new", {"LiberationMono", false}},
        {"courier", {"LiberationMono", false}},
        {"lucida console", {"LiberationMono", false}},
    };
    // clang-format on
    std::string family = "LiberationSans";  // the fallback for any other name
    bool bold = weight >= 600;
    if (auto it = names.find(face_key(name)); it != names.end()) {
        family = it->second.first;
        bold = bold || it->second.second;
    }
    const std::string dir = font_dir();
    for (const std::string& path :
         {dir + "/liberation/" + family + (bold ? "-Bold.ttf" : "-Regular.ttf"),
          dir + "/liberation/LiberationSans-Regular.ttf", dir + "/dejavu/DejaVuSans.ttf"})
        if (readable(path)) return path;
    return {};
}

void draw_text(Image& target, const std::string& text, const std::string& font, int weight, int x,
               int y, int w, int h, std::uint32_t format, Rgba colour) {
    draw_text_in(target, text, find_font(font, weight), {x, y, w, h}, format, load(colour),
                 bounds(target));
}

}  // namespace bench
