// A panel on the bench: the windows of a panel.cfg, their gauges placed
// while a window is open (install and window-connect on opening, kill on
// closing), the simulator model answering the module, frames that run the
// clock, and the renderer drawing any window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/host/host.h"
#include "bench/panel/panel_cfg.h"
#include "bench/render/render.h"
#include "bench/sim/sim_model.h"

namespace bench {

class Panel {
public:
    struct PlacedGauge {
        GaugeLine line;
        Placement* placement = nullptr;  // while the window is open
    };
    struct Window {
        WindowCfg cfg;
        bool open = false;
        std::vector<PlacedGauge> gauges;
        int width() const { return w; }
        int height() const { return h; }
        int w = 0, h = 0;  // in window units (one per pixel when rendered)
        // From the panel folder, if there; windows naming one file share it.
        std::shared_ptr<const Image> background;
        // Why it is not drawn ("FILE:LINE: window N comes to WxH ..."): over
        // the image limits, it renders as an empty image. Empty: drawn.
        std::string over_limits;
        // Its frames, laid out again after the window opens or closes.
        std::unique_ptr<WindowRenderer> live;
        bool relayout = true;
        int asked_w = 0, asked_h = 0;   // the size `live` was last asked for
        std::uint64_t gauge_bytes = 0;  // its gauges' layers, as last laid out
    };

    // Opens the windows marked visible=1 (and the first window if none is).
    Panel(Bench& bench, PanelCfg cfg);
    ~Panel();

    Bench& bench;
    // What the panel cannot be drawn with: backgrounds that are outside its
    // folder or do not read, windows over the image limits; each at its
    // line of the panel file.
    struct Problem {
        int line;
        std::string text;
    };
    std::vector<Problem> problems;
    std::string message(const Problem& p) const {
        return cfg_.path + ":" + std::to_string(p.line) + ": " + p.text;
    }
    SimModel model;
    BitmapStore bitmaps;
    Renderer renderer;
    const PanelCfg& cfg() const { return cfg_; }
    // Bytes of images the panel's windows and backgrounds come to, against
    // limits::kMaxPanelBytes (the lint adds the gauges' layers).
    std::uint64_t image_bytes() const { return image_bytes_; }
    std::vector<Window>& windows() { return windows_; }

    // By panel ident, or by window number ("window 3" in a scenario).
    Window* by_ident(std::uint32_t ident);
    Window* by_number(int number);
    void open(Window& w);
    void close(Window& w);
    // Window commands from the module come while it runs a callback; they
    // are carried out after it returns (frame, click), never in between.
    void queue(WindowOp op, std::uint32_t ident);
    void apply_queued();

    // One frame of every open window's gauges, then the model's time step.
    void frame();
    double time() const { return model.running_time(); }
    long frames_run() const { return frames_; }

    // The open placement of a gauge by name (the n-th, counting from 1, in
    // window and gauge order), or null.
    Placement* find(const std::string& gauge, int nth = 1, Window** in = nullptr);
    // Whether `p` is still placed (its window may have closed).
    bool placed_now(const Placement* p) const;
    // Where a gauge stands in its window.
    geom::Placed placed(const Window& w, const PlacedGauge& g);

    // The window drawn whole at its own size (or at pw x ph pixels):
    // background (bitmap or plain fill), then its gauges in gauge order.
    const Image& render(Window& w, int pw = 0, int ph = 0);
    // The renderer's lighting from the panel's [Color] and the panel-lights
    // switch (token 10); the night itself is the caller's (options.night).
    void light();
    // What fills a window without a background bitmap: its background_color,
    // else the bench's panel grey.
    static Rgba fill(const Window& w);
    // The window's frame renderer, laid out for its open gauges at pw x ph
    // pixels (0: the window's own size; its size when the images there
    // would take the panel over its budget); the live viewer draws it frame
    // after frame.
    WindowRenderer& live(Window& w, int pw = 0, int ph = 0);

private:
    std::shared_ptr<const Image> background(const std::string& file, int line,
                                            std::uint64_t window_bytes, int window_number,
                                            bool& over_budget);
    std::map<std::string, std::shared_ptr<const Image>> backgrounds_;  // by path
    PanelCfg cfg_;
    std::vector<Window> windows_;
    std::vector<std::pair<WindowOp, std::uint32_t>> queued_;
    long frames_ = 0;
    std::uint64_t image_bytes_ = 0;  // windows and backgrounds
    std::uint64_t gauge_bytes_ = 0;  // the gauges' layers of every window laid out
};

}  // namespace bench
