// The panel lint (`gaugebench check PANEL.CFG`): a panel.cfg read as
// `render` reads it, then checked as a panel: gauge and module names (with
// the nearest name for a typo), where each gauge stands in its window, how
// far its scale is from its bitmaps' own size, the background bitmap, the
// panel idents its commands name, parameter strings on gauges that read
// none, windows without gauges. `render`, `run` and `view` print the same
// messages. Every message is `FILE:LINE: error|warning: text`.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/host/host.h"
#include "bench/panel/panel_cfg.h"

namespace bench {

struct Diagnostic {
    std::string file;
    int line = 0;  // 0: the file as a whole
    bool error = true;
    std::string text;
    std::string str() const;  // "FILE:LINE: error: text"
};

struct Diagnostics {
    std::vector<Diagnostic> list;
    void error(const std::string& file, int line, std::string text);
    void warning(const std::string& file, int line, std::string text);
    int errors() const;
    int warnings() const;
    // Errors fail; with `strict`, warnings too.
    bool failed(bool strict) const { return errors() > 0 || (strict && warnings() > 0); }
    // Each message on its own line, in line order.
    void print(std::FILE* to) const;
    // "2 errors, 1 warning".
    std::string summary() const;
};

struct LintOptions {
    std::string bitmaps_folder;  // --bitmaps: <id>.bmp files read first
};

struct LintedPanel {
    // The panel as it loads: lines that could not be used (unknown gauges,
    // other modules, malformed lines) are not in it.
    PanelCfg cfg;
    Diagnostics diagnostics;
};

// Reads `path` and checks it. The bench's gauges are placed in sandboxes
// (bench/probe.h) while it runs; none is left placed.
LintedPanel lint_panel_file(Bench& bench, const std::string& path, const LintOptions& options = {});
// The same for `text` as the contents of `path` (tests).
LintedPanel lint_panel_text(Bench& bench, const std::string& text, const std::string& path,
                            const LintOptions& options = {});

}  // namespace bench
