// Text, drawn as the simulator draws it. A name is a Windows font name;
// on Windows GDI chooses the face (its nearest installed one) and draws the
// text with the record's size and format; natively fontconfig finds the
// nearest installed face (Liberation Sans stands in for Arial metric for
// metric; $B7_FONT_DIR, when set, is the only folder looked in) and
// stb_truetype rasterises it with kerning and subpixel placement. Either
// way the text is laid over the target as coverage.
#include "bench/render/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/base/text.h"
#include "bench/render/composite.h"
#include "module/saturate.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>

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
#endif

namespace bench {

using detail::blend;
using detail::mul255;

namespace {

// A font name as written, without the blanks around it.
std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// The text's height in pixels: the cell (ascent to descent) is 0.8 of the
// box's height.
double cell_height(int box_h) { return std::max(4.0, box_h * 0.8); }

bool text_undrawn = false;

}  // namespace

bool text_without_font() { return text_undrawn; }

#if defined(_WIN32)

// GDI's font of a name and weight, made at each height it is drawn at.
struct Font {
    std::string face;
    int weight;
    BYTE pitch_family;
    mutable std::vector<std::pair<int, HFONT>> sized;  // grows to the heights in use, then stays
};

namespace {

// Pitch and family, for GDI's choice of a face when the named one is not
// installed: fixed for the typewriter faces, serifs for the Roman ones.
BYTE pitch_family_of(const std::string& face) {
    const std::string f = lower(face);
    if (f.find("mono") != std::string::npos || f.find("courier") != std::string::npos ||
        f.find("console") != std::string::npos)
        return FIXED_PITCH | FF_MODERN;
    if (f.find("times") != std::string::npos || f.find("serif") != std::string::npos)
        return f.find("sans") != std::string::npos ? VARIABLE_PITCH | FF_SWISS
                                                   : VARIABLE_PITCH | FF_ROMAN;
    return VARIABLE_PITCH | FF_SWISS;
}

HFONT font_at(const Font& f, int height) {
    for (const auto& [h, font] : f.sized)
        if (h == height) return font;
    LOGFONTA lf{};
    lf.lfHeight = height;  // positive: the cell height
    lf.lfWeight = f.weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = f.pitch_family;
    std::strncpy(lf.lfFaceName, f.face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    f.sized.emplace_back(height, font);
    return font;
}

// One memory DC and a 32-bit top-down DIB section it draws into, grown to
// the largest box drawn.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    std::uint32_t* bits = nullptr;
    int w = 0, h = 0;
    bool fit(int bw, int bh) {
        if (!dc) dc = CreateCompatibleDC(nullptr);
        if (!dc) return false;
        if (bw <= w && bh <= h) return true;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = std::max(bw, w);
        bi.bmiHeader.biHeight = -std::max(bh, h);
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        HBITMAP d = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        if (!d) return false;
        SelectObject(dc, d);
        if (dib) DeleteObject(dib);
        dib = d;
        bits = static_cast<std::uint32_t*>(p);
        w = bi.bmiHeader.biWidth;
        h = -bi.bmiHeader.biHeight;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        return true;
    }
};

Canvas& canvas() {
    static Canvas c;
    return c;
}

// The width of text in font at height, in pixels.
int extent(HFONT font, std::string_view text) {
    Canvas& c = canvas();
    if (!c.fit(1, 1)) return 0;
    SelectObject(c.dc, font);
    SIZE size{};
    GetTextExtentPoint32A(c.dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

const Font* find_font(std::string_view name, int weight) {
    static std::vector<std::unique_ptr<Font>> known;
    const std::string face = trimmed(name);
    const int w = weight <= 0 ? FW_NORMAL : std::min(weight, 1000);
    for (const auto& f : known)
        if (f->weight == w && f->face == face) return f.get();
    known.push_back(std::make_unique<Font>(Font{face, w, pitch_family_of(face), {}}));
    return known.back().get();
}

double text_width(std::string_view text, const Font* font, int box_h) {
    if (!font || text.empty()) return 0;
    return extent(font_at(*font, b7::saturate_i32(std::lround(cell_height(box_h)))), text);
}

void draw_text_in(Image& target, std::string_view text, const Font* font, Rect box,
                  std::uint32_t format, Pixel ink, Rect clip) {
    if (text.empty() || box.empty()) return;
    if (!font) {
        text_undrawn = true;
        return;
    }
    clip = intersect(intersect(clip, box), bounds(target));
    if (clip.empty()) return;
    int height = b7::saturate_i32(std::lround(cell_height(box.h)));
    HFONT hf = font_at(*font, height);
    if (format & kTextShrinkToFit) {
        const int width = extent(hf, text);
        if (width > box.w && width > 0) {
            height = std::max(1, static_cast<int>(static_cast<long long>(height) * box.w / width));
            hf = font_at(*font, height);
        }
    }
    Canvas& c = canvas();
    if (!hf || !c.fit(box.w, box.h)) return;
    for (int y = 0; y < box.h; ++y)
        std::fill_n(c.bits + static_cast<std::size_t>(y) * c.w, box.w, 0u);
    SelectObject(c.dc, hf);
    RECT rc{0, 0, box.w, box.h};
    // The record's format bits are DrawText's: 0x1 centre, 0x2 right,
    // 0x4 middle, 0x8 bottom.
    const UINT how =
        DT_SINGLELINE | DT_NOPREFIX | (format & (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM));
    DrawTextA(c.dc, text.data(), static_cast<int>(text.size()), &rc, how);
    GdiFlush();
    for (int ty = clip.y; ty < clip.y + clip.h; ++ty)
        for (int tx = clip.x; tx < clip.x + clip.w; ++tx) {
            const std::uint32_t p =
                c.bits[static_cast<std::size_t>(ty - box.y) * c.w + (tx - box.x)];
            const std::uint32_t a = std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
            if (a) blend(target.at(tx, ty), mul255(ink, a));
        }
}

std::string font_file(const std::string& name, int weight) {
    const Font* f = find_font(name, weight);
    Canvas& c = canvas();
    HFONT hf = font_at(*f, 16);
    if (!hf || !c.fit(1, 1)) return {};
    SelectObject(c.dc, hf);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(c.dc, sizeof face, face);
    return face;
}

#else

struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// The fonts fontconfig looks in: the system's, or $B7_FONT_DIR's alone.
FcConfig* font_config() {
    static FcConfig* config = [] {
        const char* dir = std::getenv("B7_FONT_DIR");
        if (!dir || !*dir) return FcInitLoadConfigAndFonts();
        // The system's configuration (its aliases and cache folders)
        // without its fonts, and the folder's fonts added.
        FcConfig* c = FcInitLoadConfig();
        if (c && !FcConfigAppFontAddDir(c, reinterpret_cast<const FcChar8*>(dir))) {
            FcConfigDestroy(c);
            c = nullptr;
        }
        return c;
    }();
    return config;
}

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

std::string font_file(const std::string& name, int weight) {
    FcConfig* config = font_config();
    if (!config) return {};
    FcPattern* want = FcPatternCreate();
    if (!want) return {};
    // The name first; then Liberation Sans, the simulator's Arial, before
    // fontconfig's own default face.
    const std::string face = trimmed(name);
    if (!face.empty())
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddInteger(want, FC_WEIGHT, FcWeightFromOpenType(weight >= 600 ? 700 : 400));
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* found = FcFontMatch(config, want, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    return path;
}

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
        if (!said) {
            const char* dir = std::getenv("B7_FONT_DIR");
            std::fprintf(
                stderr, "gaugebench: no font found for '%.*s' (fontconfig, %s%s); text not drawn\n",
                static_cast<int>(name.size()), name.data(),
                dir && *dir ? "B7_FONT_DIR=" : "the system's fonts", dir && *dir ? dir : "");
        }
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

double text_width(std::string_view text, const Font* font, int box_h) {
    if (!font || text.empty()) return 0;
    const float scale =
        stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(cell_height(box_h)));
    double width = 0;  // with kerning
    for (std::size_t i = 0; i < text.size(); ++i) width = advanced(*font, text, i, scale, width);
    return width;
}

void draw_text_in(Image& target, std::string_view text, const Font* font, Rect box,
                  std::uint32_t format, Pixel ink, Rect clip) {
    if (text.empty() || box.empty()) return;
    if (!font) {
        text_undrawn = true;
        return;
    }
    clip = intersect(intersect(clip, box), bounds(target));
    if (clip.empty()) return;
    const int x = box.x, y = box.y, w = box.w, h = box.h;
    float scale = stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(cell_height(h)));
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

#endif

void draw_text(Image& target, const std::string& text, const std::string& font, int weight, int x,
               int y, int w, int h, std::uint32_t format, Rgba colour) {
    draw_text_in(target, text, find_font(font, weight), {x, y, w, h}, format, load(colour),
                 bounds(target));
}

}  // namespace bench
