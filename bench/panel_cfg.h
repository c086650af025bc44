// The simulator's panel configuration (panel.cfg) as the bench reads it:
// [Window Titles], [WindowNN] sections with their window keys and their
// gaugeNN lines. Everything that does not read is reported with file and
// line, and the rest of the file still loads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct GaugeLine {
    int number = 0;        // NN of gaugeNN
    int line = 0;          // line in the file
    std::string module;    // before '!'
    std::string gauge;     // after '!'
    int x = 0, y = 0;
    int w = 0, h = 0;      // 0: not given
    bool has_params = false;
    std::string params;    // the parameter string, trimmed
};

struct WindowCfg {
    int number = 0;  // NN of [WindowNN]
    int line = 0;
    std::string title;  // from [Window Titles]
    std::string file;   // background bitmap, in the panel folder
    int file_line = 0, size_line = 0;  // lines of file= and size_mm=
    int size_w = 0, size_h = 0;  // size_mm: the window's own units (one per pixel here)
    int position = -1;  // 0..8, as the simulator anchors the window on screen
    bool visible = false;
    std::uint32_t ident = 0;
    bool has_ident = false;
    std::string ident_text;
    double window_size[2] = {0, 0};  // fractions of the screen
    double window_pos[2] = {0, 0};
    bool has_window_size = false, has_window_pos = false;
    std::vector<GaugeLine> gauges;  // by gauge number
};

struct PanelCfg {
    std::string path;    // the file read
    std::string folder;  // its folder, for background bitmaps
    std::vector<WindowCfg> windows;  // by window number
    std::vector<std::string> messages;  // "FILE:LINE: text"
    int errors = 0;  // messages the panel cannot be used with (the rest are warnings)
};

// The panel idents by name: MAIN_PANEL 0, RADIO_STACK_PANEL 50, ...
bool panel_ident_by_name(const std::string& name, std::uint32_t& ident);

struct PanelCfgChecks {
    std::string module_name;  // gauges of other modules are reported and skipped
    std::function<bool(const std::string&)> known_gauge;  // null: every name passes
};

// Reads `text` as the contents of the file `path`.
PanelCfg parse_panel_cfg(const std::string& text, const std::string& path,
                         const PanelCfgChecks& checks);
// Reads the file; a file that cannot be opened gives one message and no
// windows.
PanelCfg read_panel_cfg(const std::string& path, const PanelCfgChecks& checks);

}  // namespace bench
