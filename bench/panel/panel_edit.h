// Editing a panel.cfg as its designer wrote it: the file is held as its own
// bytes, line by line, and an edit rewrites only what it touches. A moved or
// resized gauge changes its numbers on its own line and nothing else of the
// line; comments, blank lines, order, spacing, key spelling, case, line ends
// (CRLF or LF, a last line without one) and a UTF-8 byte-order mark stay as
// they were. Every edit is one step of undo and redo.
//
// Saving goes through the bench's whole-or-nothing writer; the first save
// keeps the file as it was opened beside it as panel.cfg.bak. A change made
// to the file by another program while it is edited is merged line by line
// with the edits when the two touch different lines, and otherwise reported
// as a conflict: the edits stay, and the file on disk is not written over
// until the designer says which to keep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/panel/panel_cfg.h"

namespace bench {

class PanelDocument {
public:
    // One line as written: its text and its end ("\r\n", "\n", or "" for a
    // last line without one).
    struct Line {
        std::string text;
        std::string end;
        bool operator==(const Line&) const = default;
    };

    PanelDocument() = default;
    // Reads `path`; false and a reason when it cannot be read.
    bool open(const std::string& path, std::string& error);
    // `bytes` as the contents of `path` (not read, not yet saved there).
    void load(const std::string& bytes, const std::string& path);

    // The file's bytes as they stand after the edits.
    std::string bytes() const;
    const std::string& path() const { return path_; }
    // The panel as the edited text reads (every gauge line of every module;
    // the line numbers are those of the edited text).
    const PanelCfg& cfg() const { return cfg_; }
    const WindowCfg* window(int number) const;
    const GaugeLine* gauge(int window, int number) const;
    // The edited text of line `line` (from 1), without its end.
    std::string line_text(int line) const;

    // ---- Edits (each one undo step; false, and nothing changed, when the
    // window or gauge is not in the panel or the numbers are past the limits)
    // Where a gauge stands and its size (0: the bitmap's own, as in the file).
    bool place_gauge(int window, int gauge, int x, int y, int w, int h);
    // A new gauge line after the last gauge line of the window, with the
    // next free gaugeNN key; its number, or -1.
    int add_gauge(int window, const std::string& module, const std::string& gauge, int x, int y,
                  int w, int h);
    // The gauge's line deleted (undo brings it back; the first save keeps
    // the old file as .bak).
    bool remove_gauge(int window, int gauge);
    // A copy of the gauge's line (parameters and all) at x, y as a new
    // gauge; its number, or -1.
    int duplicate_gauge(int window, int gauge, int x, int y);
    // The window's size_mm, window_pos and window_size; a key the window
    // does not have is added after its last line that is not a gauge's.
    bool set_size_mm(int window, int w, int h);
    bool set_window_pos(int window, double x, double y);
    bool set_window_size(int window, double w, double h);

    // Edits between begin_step() and end_step() undo as one (a selection of
    // gauges moved together).
    void begin_step() {
        if (group_++ == 0) grouped_ = false;
    }
    void end_step() {
        if (group_ > 0) --group_;
    }

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    bool undo();
    bool redo();
    // Whether the text differs from what the file held when opened or last
    // saved.
    bool modified() const { return lines_ != disk_ || bom_ != disk_bom_; }

    // Writes the edited bytes to the file (the first save keeps the file as
    // it was as PATH.bak); refused while a conflict with the file on disk
    // stands, unless `overwrite`.
    bool save(std::string& error, bool overwrite = false);
    // The bytes written beside the file (PATH.autosave) when the editor
    // closes with unsaved changes; the file itself is left alone.
    bool autosave(std::string& error) const;

    // What checking the file on disk found.
    enum class Disk {
        Unchanged,   // as opened or last saved
        Reloaded,    // changed, no edits here: the document is now the file's
        Merged,      // changed on lines the edits did not touch: both kept
        Conflict,    // changed where the edits are: the edits kept, `message` says where
        Unreadable,  // gone or unreadable: the edits kept, `message` says why
    };
    Disk check_disk(std::string& message);
    // After a conflict: takes the file's text in place of the edits (one
    // undo step, so the edits are not lost).
    bool take_disk();
    bool conflict() const { return conflict_; }

private:
    using Lines = std::vector<Line>;
    void parse();
    // Replaces the text by `next` as one undo step.
    void commit(Lines next);
    using Steps = std::vector<std::pair<std::string, Lines>>;  // (BOM, lines)
    bool step(Steps& from, Steps& to);
    std::string newline() const;
    void insert_line(Lines& lines, int after, const std::string& text) const;
    int section_end(int header_line) const;  // the last line (from 1) of the section
    // Where a new gauge line of the window goes, its number and key, and the
    // separator its fields take.
    struct NewGauge {
        int after = 0;  // the line (from 1) it follows
        int number = -1;
        std::string key, sep;
    };
    NewGauge new_gauge(int window) const;
    bool set_window_value(int window, const std::string& key, const std::string& value);
    std::string pair_text(int window, const std::string& key, const std::string& a,
                          const std::string& b) const;

    std::string path_;
    std::string bom_, disk_bom_;
    Lines lines_;
    Lines disk_;  // the lines as last read from or written to the file
    std::string disk_bytes_;
    PanelCfg cfg_;
    Steps undo_, redo_;
    bool backed_up_ = false;
    bool on_disk_ = false;  // opened from the file or saved to it
    bool conflict_ = false;
    int group_ = 0;         // begin_step() depth
    bool grouped_ = false;  // the open step has its undo entry
    std::string their_bom_;
    Lines theirs_;  // the file on disk, while a conflict stands
};

// ---- The geometry of editing (window units) ---------------------------------

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const Box&) const = default;
};

// The topmost box at (x, y): the last drawn, boxes being in drawing order;
// -1 for none.
int topmost_at(const std::vector<Box>& boxes, int x, int y);
// The selection after a click on box `hit` (-1: none): a plain click selects
// it alone (or nothing); with `add` (Shift in the viewer, where a click with
// Ctrl reaches the gauge itself), it joins or leaves the selection.
std::vector<int> click_select(std::vector<int> selection, int hit, bool add);
// The boxes a rubber band from (x0, y0) to (x1, y1) touches, added to
// `selection` with `add`.
std::vector<int> band_select(const std::vector<Box>& boxes, int x0, int y0, int x1, int y1,
                             std::vector<int> selection, bool add);
// Tab: the box after the one selected (before, with Shift), in drawing
// order, round the end; the first (last) when none is.
int tab_next(const std::vector<int>& selection, int count, bool backwards);
// An arrow key's step: 1 window unit, 10 with Shift.
constexpr int nudge_step(bool shift) { return shift ? 10 : 1; }

// A line to draw while snapping: x = at (vertical) or y = at.
struct Guide {
    bool vertical = true;
    int at = 0;
    bool operator==(const Guide&) const = default;
};
struct Snapped {
    Box box;
    std::vector<Guide> guides;
};
// How near, in window units, an edge or centre must come to snap.
constexpr int kSnapDistance = 6;
// `moving` moved to where its left, centre or right (top, middle, bottom)
// meets the nearest edge or centre of another box or of the window, within
// kSnapDistance; the guides of every line it then meets.
Snapped snap_move(Box moving, const std::vector<Box>& others, Box window,
                  int distance = kSnapDistance);

// Which edges a resize handle moves.
struct Handle {
    bool left = false, right = false, top = false, bottom = false;
};
// `start` resized by its handle dragged (dx, dy). With `keep_aspect`, the
// box keeps `aspect` (width over height, the bitmap's): a corner follows the
// larger of the two moves, a side sets the other side; the edges the handle
// does not move stay, a side handle keeps the box's centre across. At least
// 1 unit a side.
Box resize_box(Box start, Handle handle, int dx, int dy, bool keep_aspect, double aspect);
// The moving edges of `box` (handle) snapped to the others' and the window's
// edges and centres, as snap_move does for a whole box.
Snapped snap_resize(Box box, Handle handle, const std::vector<Box>& others, Box window,
                    int distance = kSnapDistance);

}  // namespace bench
