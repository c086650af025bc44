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
    int number = 0;      // NN of gaugeNN
    int line = 0;        // line in the file
    std::string module;  // before '!'
    std::string gauge;   // after '!'
    int x = 0, y = 0;
    int w = 0, h = 0;  // 0: not given
    bool has_params = false;
    std::string params;  // the parameter string, trimmed
};

struct WindowCfg {
    int number = 0;  // NN of [WindowNN]
    // Gauge lines of other modules, which the bench draws as labelled
    // boxes (the lint moves them here from `gauges`).
    std::vector<GaugeLine> other_modules;
    int line = 0;
    std::string title;                                     // from [Window Titles]
    std::string file;                                      // background bitmap, in the panel folder
    int file_line = 0, file_1024_line = 0, size_line = 0;  // lines of file=, file_1024=, size_mm=
    int size_w = 0, size_h = 0;  // size_mm: the window's own units (one per pixel here)
    int position = -1;           // 0..8, as the simulator anchors the window on screen
    bool visible = false;
    std::uint32_t ident = 0;
    bool has_ident = false;
    std::string ident_text;
    double window_size[2] = {0, 0};  // fractions of the screen
    double window_pos[2] = {0, 0};
    bool has_window_size = false, has_window_pos = false;
    // Screen composition (the live view and render --screen):
    // window_size=W alone gives the height from the window's aspect
    // (window_size[1] stays 0); pixel_size is the window's size in pixels of
    // a 1024x768 screen; window_size_ratio scales the on-screen size; higher
    // zorder stands over lower; background_color fills a window without a
    // bitmap (0xRRGGBB, has_background_color).
    int pixel_w = 0, pixel_h = 0;
    double size_ratio = 1.0;
    int zorder = 0;
    std::uint32_t background_color = 0;
    bool has_background_color = false;
    std::string file_1024;          // the background for 1024-wide screens, if given
    std::vector<GaugeLine> gauges;  // by gauge number
};

// [Color]: the tints the simulator lays over the panel (0xRRGGBB): by day,
// at night, and on the lit (luminous) elements at night with the panel
// lights on.
struct PanelColors {
    std::uint32_t day = 0xFFFFFF;
    std::uint32_t night = 0x595959;  // about a third of the day
    std::uint32_t luminous = 0xFFD8A8;
};

struct PanelCfg {
    std::string path;                // the file read (the aliased one, after [fltsim] alias=)
    std::string folder;              // its folder, for background bitmaps
    std::vector<WindowCfg> windows;  // by window number
    PanelColors colors;
    std::vector<std::string> not_drawn;  // sections the bench does not draw ([VCockpit01])
    std::string alias;                   // [fltsim] alias=, as written
    int alias_line = 0;
    // "FILE:LINE: text"; "FILE:LINE: warning: text" for what does not keep
    // the panel from loading as written.
    std::vector<std::string> messages;
    int errors = 0;  // messages the panel cannot be used with: sizes past the limits, ...
};

// Whether a message is a warning rather than an error.
bool is_warning(const std::string& message);

// The panel idents by name: MAIN_PANEL 0, RADIO_STACK_PANEL 50, ...
bool panel_ident_by_name(const std::string& name, std::uint32_t& ident);
// Every panel ident name, for suggestions.
std::vector<std::string> panel_ident_names();

struct PanelCfgChecks {
    std::string module_name;  // gauges of other modules are reported and skipped
    std::function<bool(const std::string&)> known_gauge;  // null: every name passes
};

// Reads `text` as the contents of the file `path`.
PanelCfg parse_panel_cfg(const std::string& text, const std::string& path,
                         const PanelCfgChecks& checks);
// The panel.cfg that `path` stands for: itself, or the one its [fltsim]
// alias= names (followed on, a few at most); empty when an alias leads
// nowhere. What it followed, and why it stopped, in `messages`.
std::string aliased_panel(const std::string& path, std::vector<std::string>& messages);
// Reads the file, and the aliased file in its place when its [fltsim]
// section has alias=; a file that cannot be opened gives one message and no
// windows.
PanelCfg read_panel_cfg(const std::string& path, const PanelCfgChecks& checks);

}  // namespace bench
