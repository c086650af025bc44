#include "bench/panel/panel.h"

#include <algorithm>
#include <cctype>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

namespace bench {

namespace {
// A window without a background bitmap is filled with this panel grey.
constexpr Rgba kPanelFill{58, 62, 66, 255};

std::string mib(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20); }

std::string budget_text(int window_number, std::uint64_t cost, std::uint64_t total) {
    return "window " + std::to_string(window_number) + " needs about " + mib(cost) +
           " MiB of images (its layers and background), which takes the panel to " + mib(total) +
           " MiB, over its budget of " + mib(limits::kMaxPanelBytes) +
           " MiB: make windows or backgrounds smaller or fewer";
}
}  // namespace

// A background named in the panel: inside the panel's folder (the one an
// alias leads to, for an aliased panel), a regular file, a bitmap that
// decodes, within the panel's budget of images with its window (whose
// layers come to `window_bytes` when the window takes its size from the
// bitmap, else given) and its texture; otherwise null and a message at the
// key's line. A file that several windows name is decoded once.
std::shared_ptr<const Image> Panel::background(const std::string& file, int line,
                                               std::uint64_t window_bytes, int window_number,
                                               bool& over_budget) {
    if (!stays_inside(file)) {
        problems.push_back(
            {line, "background bitmap '" + file + "' is outside the panel folder; not read"});
        return nullptr;
    }
    const std::string where = find_in_folder(cfg_.folder, file);
    auto cached = backgrounds_.find(where);
    std::string bytes, error;
    std::int64_t bw = 0, bh = 0;
    if (cached != backgrounds_.end()) {
        const Image& img = *cached->second;
        const std::uint64_t cost =
            window_bytes + limits::kTextureImages * limits::image_bytes(img.w + 2, img.h + 2);
        if (image_bytes_ + cost > limits::kMaxPanelBytes) {
            problems.push_back({line, budget_text(window_number, cost, image_bytes_ + cost)});
            over_budget = true;
            return nullptr;
        }
        image_bytes_ += cost - window_bytes;  // the layers are counted with the window
        return cached->second;
    }
    bool missing = false;
    if (!read_input_file(where, limits::kMaxBitmapFile, bytes, error, &missing)) {
        problems.push_back({line, "background bitmap '" + file + "' " +
                                      (missing ? "not found (looked for " + where + ")" : error)});
        return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (peek_bmp_size(data, bytes.size(), bw, bh) && bw > 0 && bh > 0 && bw <= limits::kMaxSide &&
        bh <= limits::kMaxSide) {
        const std::uint64_t cost = window_bytes + limits::image_bytes(bw, bh) +
                                   limits::kTextureImages * limits::image_bytes(bw + 2, bh + 2);
        if (image_bytes_ + cost > limits::kMaxPanelBytes) {
            problems.push_back({line, budget_text(window_number, cost, image_bytes_ + cost)});
            over_budget = true;
            return nullptr;
        }
    }
    auto img = std::make_shared<Image>();
    if (!decode_bmp_file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *img,
                         error)) {
        problems.push_back(
            {line, "background bitmap '" + file +
                       "' does not read as a BMP (8 or 24 bits, uncompressed): " + error});
        return nullptr;
    }
    image_bytes_ += limits::image_bytes(img->w, img->h) +
                    limits::kTextureImages * limits::image_bytes(img->w + 2, img->h + 2);
    backgrounds_[where] = img;
    return img;
}

Panel::Panel(Bench& b, PanelCfg cfg)
    : bench(b), model(b), bitmaps(&b.module()), renderer(bitmaps), cfg_(std::move(cfg)) {
    model.on_window = [this](WindowOp op, std::uint32_t ident) { queue(op, ident); };
    // The radio stations beside the panel (checked with it, see check.cpp).
    std::vector<std::string> ignored;
    aircraft::read_stations_beside(cfg_.folder, model.aircraft.stations, ignored);
    for (const WindowCfg& wc : cfg_.windows) {
        Window w;
        w.cfg = wc;
        for (const GaugeLine& g : wc.gauges) w.gauges.push_back({g, nullptr});
        // file_1024 is the background for the bench's 1024-wide screen;
        // names match without regard to case, as on Windows.
        // The window's own layers, when its size does not wait for the
        // bitmap's, count with the bitmap against the budget.
        const std::uint64_t layers =
            wc.size_w > 0 && wc.size_h > 0
                ? limits::kWindowImages * limits::image_bytes(wc.size_w, wc.size_h)
                : 0;
        bool over = false;
        if (!wc.file_1024.empty())
            w.background = background(wc.file_1024, wc.file_1024_line, layers, wc.number, over);
        if (!w.background && !over && !wc.file.empty())
            w.background = background(wc.file, wc.file_line, layers, wc.number, over);
        // Past the budget: drawn as nothing, its layers never allocated.
        if (over) w.over_limits = message(problems.back());
        w.w = wc.size_w > 0 ? wc.size_w : 1024;
        if (wc.size_h > 0)
            w.h = wc.size_h;
        else if (w.background && w.background->w > 0)
            // At most 16384 * 16384: both sides are within the limits.
            w.h = std::max(1, w.w * w.background->h / w.background->w);
        else
            w.h = 0;  // from the gauges, below
        windows_.push_back(std::move(w));
    }
    for (Window& w : windows_) {
        if (w.h > 0) continue;
        // The box the gauges take, else three quarters of the width.
        std::int64_t h = 0;
        for (PlacedGauge& g : w.gauges) {
            const GaugeHeader* def = bench.module().find(g.line.gauge);
            const std::int64_t side = g.line.h > 0   ? g.line.h
                                      : g.line.w > 0 ? g.line.w
                                      : def ? std::min<std::int64_t>(def->size_mm, limits::kMaxSide)
                                            : 0;
            h = std::max<std::int64_t>(h, g.line.y + side);
        }
        // Beyond the limits this is reported below; kept within int here.
        w.h = h > 0 ? static_cast<int>(
                          std::min<std::int64_t>(h + 10, limits::kMaxCoord + limits::kMaxSide))
                    : std::max(1, w.w * 3 / 4);
    }
    for (Window& w : windows_) {
        if (!w.over_limits.empty()) {
            w.w = w.h = 0;
            continue;
        }
        std::size_t pixels = 0;
        if (limits::pixels(w.w, w.h, pixels)) {
            const std::uint64_t cost = limits::kWindowImages * limits::image_bytes(w.w, w.h);
            if (image_bytes_ + cost <= limits::kMaxPanelBytes) {
                image_bytes_ += cost;
                continue;
            }
            problems.push_back({w.cfg.size_line ? w.cfg.size_line : w.cfg.line,
                                budget_text(w.cfg.number, cost, image_bytes_ + cost)});
            w.over_limits = message(problems.back());
            w.w = w.h = 0;
            continue;
        }
        problems.push_back({w.cfg.size_line ? w.cfg.size_line : w.cfg.line,
                            "window " + std::to_string(w.cfg.number) + " comes to " +
                                std::to_string(w.w) + "x" + std::to_string(w.h) +
                                " (from its size_mm, background and gauges), over the limit of " +
                                std::to_string(limits::kMaxSide) + " a side and " +
                                std::to_string(limits::kMaxPixels) + " pixels"});
        w.over_limits = message(problems.back());
        // Drawn as nothing: the renderer is never asked for such a frame.
        w.w = w.h = 0;
    }
    bool any = false;
    for (Window& w : windows_)
        if (w.cfg.visible) open(w), any = true;
    if (!any && !windows_.empty()) open(windows_.front());
}

Panel::~Panel() {
    for (Window& w : windows_) close(w);
}

Panel::Window* Panel::by_ident(std::uint32_t ident) {
    for (Window& w : windows_)
        if (w.cfg.has_ident && w.cfg.ident == ident) return &w;
    return nullptr;
}

Panel::Window* Panel::by_number(int number) {
    for (Window& w : windows_)
        if (w.cfg.number == number) return &w;
    return nullptr;
}

void Panel::open(Window& w) {
    if (w.open) return;
    w.open = true;
    w.relayout = true;
    for (PlacedGauge& g : w.gauges)
        g.placement = g.line.has_params ? bench.place(g.line.gauge, g.line.params)
                                        : bench.place(g.line.gauge);
    apply_queued();
}

void Panel::close(Window& w) {
    if (!w.open) return;
    w.open = false;
    w.relayout = true;
    for (PlacedGauge& g : w.gauges) {
        if (g.placement) bench.remove(g.placement);
        g.placement = nullptr;
    }
}

void Panel::queue(WindowOp op, std::uint32_t ident) { queued_.push_back({op, ident}); }

void Panel::apply_queued() {
    // Opening a window installs gauges, which may queue more commands.
    for (int guard = 0; !queued_.empty() && guard < 64; ++guard) {
        auto q = std::move(queued_);
        queued_.clear();
        for (auto [op, ident] : q) {
            Window* w = by_ident(ident);
            if (!w) {
                model.log.push("panel command for ident " + std::to_string(ident) +
                               ", which no window has: ignored");
                continue;
            }
            if (op == WindowOp::Open || (op == WindowOp::Toggle && !w->open))
                open(*w);
            else
                close(*w);
        }
    }
}

void Panel::frame() {
    // The simulator moves on first, then the gauges update and draw: what a
    // frame shows is the state after it.
    model.advance(SimModel::kFrameSeconds);
    for (Window& w : windows_)
        if (w.open)
            for (PlacedGauge& g : w.gauges)
                if (g.placement) bench.frame(g.placement);
    ++frames_;
    apply_queued();
}

Placement* Panel::find(const std::string& gauge, int nth, Window** in) {
    int seen = 0;
    for (Window& w : windows_)
        for (PlacedGauge& g : w.gauges)
            if (g.placement && g.line.gauge == gauge && ++seen == nth) {
                if (in) *in = &w;
                return g.placement;
            }
    return nullptr;
}

bool Panel::placed_now(const Placement* p) const {
    for (const Window& w : windows_)
        for (const PlacedGauge& g : w.gauges)
            if (g.placement == p) return true;
    return false;
}

geom::Placed Panel::placed(const Window&, const PlacedGauge& g) {
    const Size root = renderer.root_size(*g.placement);
    return geom::placed_size(g.line.x, g.line.y, g.line.w, g.line.h, root.w, root.h,
                             g.placement->header()->size_mm);
}

Rgba Panel::fill(const Window& w) {
    const std::uint32_t c = w.cfg.background_color;  // 0xRRGGBB
    if (!w.cfg.has_background_color) return kPanelFill;
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
            static_cast<std::uint8_t>(c), 255};
}

WindowRenderer& Panel::live(Window& w, int pw, int ph) {
    if (!w.live) w.live = std::make_unique<WindowRenderer>(renderer);
    if (pw <= 0 || ph <= 0) pw = w.w, ph = w.h;
    if (w.relayout || pw != w.asked_w || ph != w.asked_h) {
        w.asked_w = pw, w.asked_h = ph;
        std::vector<WindowGauge> gauges;
        // The gauges laid out at pw x ph pixels (window units scaled), and
        // the bytes their layers and the window's images beyond those
        // counted at its own size come to.
        auto gather = [&] {
            const double kx = double(pw) / std::max(1, w.w), ky = double(ph) / std::max(1, w.h);
            const std::uint64_t own = limits::kWindowImages * limits::image_bytes(w.w, w.h);
            const std::uint64_t images = limits::kWindowImages * limits::image_bytes(pw, ph);
            std::uint64_t bytes = images > own ? images - own : 0;
            gauges.clear();
            for (PlacedGauge& g : w.gauges)
                if (g.placement) {
                    geom::Placed at = placed(w, g);
                    at = {at.x * kx, at.y * ky, at.w * kx, at.h * ky};
                    gauges.push_back({g.placement, at});
                    bytes += limits::gauge_bytes(
                        std::min<double>(at.x + at.w, pw) - std::max(at.x, 0.0),
                        std::min<double>(at.y + at.h, ph) - std::max(at.y, 0.0));
                }
            return bytes;
        };
        const std::uint64_t others = gauge_bytes_ - w.gauge_bytes;
        std::uint64_t bytes = gather();
        if (image_bytes_ + others + bytes > limits::kMaxPanelBytes && (pw != w.w || ph != w.h)) {
            // Over the budget at that size: drawn at the window's own size
            // and scaled when composed.
            pw = w.w, ph = w.h;
            bytes = gather();
        }
        // The lint has said so at the gauge's line; here the window is drawn
        // without its gauges rather than allocate past the budget.
        if (image_bytes_ + others + bytes > limits::kMaxPanelBytes) {
            problems.push_back(
                {w.cfg.line,
                 "window " + std::to_string(w.cfg.number) +
                     ": its gauges' layers would take the panel's images over its budget of " +
                     mib(limits::kMaxPanelBytes) + " MiB; drawn without them"});
            gauges.clear();
            bytes = 0;
        }
        gauge_bytes_ = others + bytes;
        w.gauge_bytes = bytes;
        // Gauges of other modules: a box each, W wide (100 when not given)
        // and H high (else square), in the window's pixels as laid out.
        std::vector<Placeholder> boxes;
        const double kx = double(pw) / std::max(1, w.w), ky = double(ph) / std::max(1, w.h);
        for (const GaugeLine& g : w.cfg.other_modules) {
            const int bw = g.w > 0 ? g.w : 100, bh = g.h > 0 ? g.h : bw;
            boxes.push_back({{b7::saturate_i32(g.x * kx), b7::saturate_i32(g.y * ky),
                              b7::saturate_i32(bw * kx), b7::saturate_i32(bh * ky)},
                             g.module + "!" + g.gauge});
        }
        w.live->set_placeholders(std::move(boxes));
        w.live->layout(pw, ph, w.background.get(), fill(w), std::move(gauges));
        w.relayout = false;
    }
    return *w.live;
}

void Panel::light() {
    RenderOptions& o = renderer.options;
    o.panel_lights = bench.sim.number(b7::tok::panel_lights) > 0;
    o.day = cfg_.colors.day;
    o.night_tint = cfg_.colors.night;
    o.luminous = cfg_.colors.luminous;
}

const Image& Panel::render(Window& w, int pw, int ph) {
    light();
    WindowRenderer& r = live(w, pw, ph);
    r.invalidate();
    r.draw();
    return r.frame();
}

}  // namespace bench
