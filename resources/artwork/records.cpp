/*
 * Builds an index from bitmap id to the elements that draw it, by walking each gauge of a module
 * down its chain of first children. collect fills the one shared map that uses and first_use read,
 * so it has to run before them; running it again appends duplicates. find_element walks a gauge
 * directly and needs no index.
 */
#include "resources/artwork/records.h"

#include <algorithm>
#include <cstdint>

#include "bench/base/geometry.h"

namespace b7art {

namespace {
std::map<int, std::vector<Use>> g_uses;
}  // namespace

const std::map<int, std::vector<Use>>& uses() { return g_uses; }

void collect(const bench::Module& m) {
    for (const GaugeHeader* g : m.gauges()) {
        const ElementHeader* e = g->elements ? g->elements[0] : nullptr;
        // Only children[0] is followed, so siblings are not indexed. The chain's head alone counts
        // as Root.
        for (bool first = true; e; first = false, e = e->children ? e->children[0] : nullptr) {
            const int b = e->bitmap;
            switch (e->kind) {
                case kStaticImage:
                    g_uses[b].push_back({g, e, first ? Role::Root : Role::Overlay, 0});
                    break;
                case kNeedle: g_uses[b].push_back({g, e, Role::Needle, 0}); break;
                case kSlider: g_uses[b].push_back({g, e, Role::Slider, 0}); break;
                case kIcon: {
                    // A frame count of 0 still records one use. An icon at bitmap 40 with 3 frames
                    // fills ids 40, 41 and 42.
                    const std::uint32_t frames =
                        std::max<std::uint32_t>(1, reinterpret_cast<const Icon*>(e)->frames);
                    for (std::uint32_t f = 0; f < frames; ++f)
                        g_uses[b + static_cast<int>(f)].push_back(
                            {g, e, Role::IconFrame, static_cast<int>(f)});
                    break;
                }
                case kMovingImage:
                    g_uses[b].push_back({g, e, Role::Strip, 0});
                    // The window's bitmap has the id right after the strip's.
                    g_uses[b + 1].push_back({g, e, Role::StripWindow, 0});
                    break;
                case kSprite:
                    g_uses[b].push_back({g, e, Role::Sprite, 0});
                    g_uses[b + 1].push_back({g, e, Role::SpriteWindow, 0});
                    break;
                default: break;
            }
        }
    }
    // The toggle pictures that a toggle's "b" setting may choose.
    for (int b = 70; b <= 190; b += 10)
        if (g_uses.find(b) == g_uses.end())
            g_uses[b].push_back({nullptr, nullptr, Role::Toggle, 0});
}

const ElementHeader* find_element(const GaugeHeader* g, int bitmap) {
    const ElementHeader* e = g && g->elements ? g->elements[0] : nullptr;
    for (; e; e = e->children ? e->children[0] : nullptr)
        if (e->bitmap == bitmap) return e;
    return nullptr;
}
const Use* first_use(int id) {
    // Looked up with find, since operator[] would add an empty entry for an unknown id.
    auto it = g_uses.find(id);
    return it == g_uses.end() || it->second.empty() ? nullptr : &it->second.front();
}
double needle_dir(const Needle* n, double value) {
    std::vector<bench::geom::CalPoint> t;
    for (std::uint32_t i = 0; i < n->points; ++i)
        t.push_back({double(n->table[i].x), double(n->table[i].y), n->table[i].value});
    return bench::geom::needle_angle(t.data(), t.size(), {double(n->header.x), double(n->header.y)},
                                     value);
}

}  // namespace b7art
