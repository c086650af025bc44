// What the bench accepts from a panel file, a scenario, a bitmap or a long
// session, in one place (docs/bench.md lists them for users). Reaching any
// of them is a FILE:LINE error or a counted drop, never an abort.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench::limits {

// Window units (one per rendered pixel). A window side, a gauge's width or
// height, and an image side: 16384 is four 4K screens side by side.
inline constexpr int kMaxSide = 16384;
// Pixels of one image (window render, gauge canvas, bitmap): 32 Mi pixels
// are 128 MiB of RGBA, which a 32-bit process can still allocate.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;
// Bytes of images one panel may hold at once, all its windows open: each
// window's two layers and its background's texture, each background bitmap
// decoded once, each gauge's two layers. 512 MiB leaves a 32-bit process
// (2 GiB of address space, fragmented) room for the module, the screen, the
// renderer's scratch images and a PNG being written; a panel over it is
// refused before any of it is allocated.
inline constexpr std::uint64_t kMaxPanelBytes = std::uint64_t{1} << 29;
// Images per window (its base layer and its frame) and per gauge (the
// layers below and above its moving elements), as the renderer keeps them.
inline constexpr std::uint64_t kWindowImages = 2;
inline constexpr std::uint64_t kGaugeImages = 2;
// A texture keeps a bitmap twice (plain and colour-keyed), with a border.
inline constexpr std::uint64_t kTextureImages = 2;
inline constexpr std::uint64_t image_bytes(std::int64_t w, std::int64_t h) {
    return w <= 0 || h <= 0 ? 0 : static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
}

// Bytes the bitmaps of a --bitmaps folder may come to, each decoded and
// kept as a texture (three images' worth): within the 32-bit process beside
// the panel's own budget.
inline constexpr std::uint64_t kMaxFolderBitmapBytes = std::uint64_t{1} << 28;

// The layers of a gauge whose box, within its window, is w x h pixels (as
// the renderer rounds it out).
inline std::uint64_t gauge_bytes(double w, double h) {
    if (!(w > 0 && h > 0)) return 0;
    const double side = static_cast<double>(kMaxSide);
    const auto up = [side](double v) { return static_cast<std::int64_t>(v < side ? v : side) + 2; };
    return kGaugeImages * image_bytes(up(w), up(h));
}

// A gauge's x and y in its window: it may stand partly outside.
inline constexpr int kMaxCoord = 100000;

// Files the bench reads: panel.cfg, scenarios and stations.cfg, background
// bitmaps and --bitmaps files. Larger ones are refused before reading.
inline constexpr std::uint64_t kMaxTextFile = 16u << 20;     // 16 MiB
inline constexpr std::uint64_t kMaxBitmapFile = 256u << 20;  // 256 MiB

// Log entries (events, lookups, toggles) kept at once; later ones are
// dropped and counted.
inline constexpr std::size_t kMaxLogEntries = std::size_t{1} << 20;
// Key events one action (a click, a drag step, a frame, an install) may
// send; a parameter string of p2147483647 would otherwise send 2^31.
inline constexpr std::uint32_t kMaxEventsPerAction = 65536;

// Default wall-clock limit of `gaugebench run`, seconds (--timeout).
inline constexpr int kDefaultTimeout = 600;

// w*h as pixels when both are 0..kMaxSide and the product is within
// kMaxPixels; false (and out untouched) otherwise. 64-bit arithmetic, so it
// cannot wrap in the 32-bit bench.
inline bool pixels(std::int64_t w, std::int64_t h, std::size_t& out) {
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return false;
    const std::int64_t n = w * h;
    if (n > kMaxPixels) return false;
    out = static_cast<std::size_t>(n);
    return true;
}

}  // namespace bench::limits
