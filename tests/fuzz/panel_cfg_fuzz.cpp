// libFuzzer target: arbitrary panel.cfg text read and linted as `check`
// lints it, the panel built on the bench (windows opened, gauges placed), a
// frame run and every open window rendered. Sanitizers catch memory and undefined-behaviour faults;
// the checks catch messages without their file and line, and renders of the wrong size.
//
// Built and run by tools/fuzz.sh.
#include <cstdint>
#include <string>

#include "bench/base/limits.h"
#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "tests/fuzz/fuzz_bench.h"

namespace {
// Windows larger than this (1024x1024) are built but not drawn: a
// 16384x2048 render is within the bench's limits, but at seconds a draw
// under the sanitizers it would make the run test patience rather than
// inputs.
constexpr std::int64_t kMostPixelsDrawn = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench::Bench& b = fuzz::the_bench();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::data_folder() + "/panel.cfg";
    // The lint: every message at its file, the bench's log as it was.
    const bench::LintedPanel lp = bench::lint_panel_text(b, text, path);
    for (const bench::Diagnostic& d : lp.diagnostics.list)
        if (d.file != path &&
            d.file.compare(0, fuzz::data_folder().size(), fuzz::data_folder()) != 0)
            fuzz::finding("panel_cfg_fuzz", "lint message of another file", d.str());
    if (!b.log().empty()) fuzz::finding("panel_cfg_fuzz", "the lint left entries in the log", text);
    bench::PanelCfgChecks checks{
        b.module().name(), [&](const std::string& g) { return b.module().find(g) != nullptr; }};
    bench::PanelCfg cfg = bench::parse_panel_cfg(text, path, checks);
    for (const std::string& m : cfg.messages)
        if (m.compare(0, path.size() + 1, path + ":") != 0)
            fuzz::finding("panel_cfg_fuzz", "message without its file", m);
    if (cfg.errors || cfg.windows.empty()) return 0;
    for (const bench::WindowCfg& w : cfg.windows) {
        std::size_t pixels = 0;
        if (w.size_w && !bench::limits::pixels(w.size_w, w.size_h, pixels))
            fuzz::finding("panel_cfg_fuzz", "size past the limits accepted",
                          std::to_string(w.size_w));
    }
    bench::Panel panel(b, std::move(cfg));
    for (const bench::Panel::Problem& p : panel.problems)
        if (p.line < 1) fuzz::finding("panel_cfg_fuzz", "problem without its line", p.text);
    panel.frame();
    for (bench::Panel::Window& w : panel.windows()) {
        if (!w.open || std::int64_t{w.w} * w.h > kMostPixelsDrawn) continue;
        const bench::Image& img = panel.render(w);
        if (img.w != w.w || img.h != w.h)
            fuzz::finding("panel_cfg_fuzz", "render of the wrong size",
                          std::to_string(img.w) + "x" + std::to_string(img.h));
    }
    b.clear_log();
    return 0;
}
