// The viewer's edit mode (E, or `view --edit`): the panel's gauges selected,
// moved, resized, added from the catalogue, duplicated and removed on the
// live screen, every change made to the panel.cfg document (bench/panel/
// panel_edit.h) and the panel drawn again from it while the gauges keep
// running. A click with Ctrl held reaches the gauge itself.
//
// Mouse: a click selects the topmost gauge, Shift+click adds or takes one
// away, a drag on empty panel draws a rubber band; a drag moves the
// selection, its handles resize it keeping the bitmap's aspect (Shift frees
// it); a window's edges (its outermost pixels) move and size the window
// (window_pos, window_size); edges and centres snap to the other gauges' and the window's with
// guide lines (Alt: no snapping). Keys: arrows nudge by 1 (Shift: 10), Tab
// cycles, Delete removes, Ctrl+D duplicates, A the catalogue (type to
// filter, Enter or a click picks, a click on the panel places), Ctrl+Z and
// Ctrl+Y undo and redo, Ctrl+S saves.
#pragma once

#include <string>
#include <vector>

#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "bench/panel/panel_edit.h"
#include "bench/panel/screen.h"
#include "bench/view/viewer.h"

namespace bench::view {

class EditMode {
public:
    // Opens the panel file (the one an alias leads to) as a document.
    bool open(const std::string& panel_path, std::string& error);
    bool is_open() const { return open_; }
    bool active() const { return active_; }
    void set_active(bool on);
    PanelDocument& doc() { return doc_; }

    // What an input did.
    enum class Did {
        Nothing,  // not the editor's: the viewer handles it
        Shown,    // drawn again (a selection, a preview)
        Preview,  // the panel's gauges stand elsewhere for now: lay out again
        Edited,   // the document changed: the panel is read again from it
        Reread,   // the file on disk was taken or merged: read again
    };
    Did input(const Input& in, Panel& panel, const std::vector<screen::Placed>& placed);
    // The outlines, handles, guides, markers, the palette and the status
    // line over the composed screen.
    void draw(Image& shown, Panel& panel, const std::vector<screen::Placed>& placed,
              const Diagnostics& lint) const;
    // The catalogue for the palette: each gauge's name, default size and
    // root bitmap (its picture; -1 for none), and the module's name.
    struct Entry {
        std::string name;
        std::uint32_t size = 0;  // size_mm
        std::int32_t bitmap = -1;
    };
    void set_catalogue(std::vector<Entry> gauges, std::string module);
    // Says what happened in the status line (saves, conflicts).
    void say(std::string text) { status_ = std::move(text); }
    // The screen's size in pixels, which window_pos and window_size are
    // fractions of.
    void set_screen(int w, int h) { sw_ = w, sh_ = h; }
    // After the panel was read again: the selection keeps what still exists.
    void reloaded(Panel& panel);

private:
    struct Ref {
        int window = 0, gauge = 0;  // window and gauge numbers
        bool operator==(const Ref&) const = default;
    };
    enum class Drag { None, Move, Resize, Band, Window };
    Did press(const Input& in, Panel& panel, const std::vector<screen::Placed>& placed);
    Did move(const Input& in, Panel& panel, const std::vector<screen::Placed>& placed);
    Did release(Panel& panel, const std::vector<screen::Placed>& placed);
    Did move_window(const Input& in, Panel::Window& w);
    Did key(const Input& in, Panel& panel, const std::vector<screen::Placed>& placed);
    Did palette_key(const Input& in, Panel& panel, const std::vector<screen::Placed>& placed);
    std::vector<int> palette_entries() const;
    bool in_palette(int x, int y, int& entry) const;
    int palette_first() const;
    // The selected gauges of one window, as edits take them.
    Did place_selection(Panel& panel, const std::vector<Box>& boxes, bool sizes);

    PanelDocument doc_;
    bool open_ = false, active_ = false;
    std::vector<Ref> sel_;
    // A drag: where it began (screen), in which window, the selection's
    // boxes then (window units), the handle.
    Drag drag_ = Drag::None;
    int x0_ = 0, y0_ = 0, mx_ = 0, my_ = 0;
    int drag_window_ = -1;
    std::vector<Box> start_;
    std::vector<Box> now_;
    Handle handle_;  // of a gauge, or of the window's edges
    screen::ScreenRect window_start_, window_now_;
    int sw_ = 1024, sh_ = 768;
    double aspect_ = 1;
    bool moved_ = false, free_aspect_ = false;
    std::vector<Guide> guides_;
    // The palette.
    std::vector<Entry> catalogue_;
    std::string module_;
    bool palette_ = false, swallow_ = false;
    std::string filter_;
    int pick_ = 0;
    std::string placing_;  // picked: the next click on the panel places it
    std::string status_;
};

}  // namespace bench::view
