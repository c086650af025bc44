/*
 * Edits a panel's gauges and windows with mouse and keyboard on the running picture, and writes
 * the result to the panel file through doc_. A press chooses the kind of drag and records where it
 * began, a move previews it in the live Panel, and the release writes it to doc_ as one step to
 * undo. The selection is kept as window and gauge numbers, not pointers, so reloaded() can match
 * it to a panel read again. The Did returned tells the caller whether nothing, the picture or the
 * file changed. draw() lays frames, guides, status lines and palette over the finished image.
 */
#include "bench/view/edit_mode.h"

#include <algorithm>
#include <cmath>

#include "bench/base/text.h"
#include "bench/render/text.h"
#include "module/saturate.h"

namespace bench::view {

using screen::Placed;
using screen::ScreenRect;

namespace {

constexpr Rgba kSelected{0, 220, 255, 255};
constexpr Rgba kHandle{255, 255, 255, 255};
constexpr Rgba kGuide{255, 0, 200, 255};
constexpr Rgba kBand{0, 220, 255, 160};
constexpr Rgba kMarker{255, 60, 40, 255};
constexpr Rgba kBox{16, 16, 16, 230};
constexpr Rgba kPicked{0, 90, 120, 240};
constexpr Rgba kText{240, 240, 240, 255};
constexpr int kHandlePixels = 7;  // a handle's side on the screen
// The palette: a box at the top left, a filter line and a heading, then a
// row for each gauge with its picture (the root bitmap, scaled down).
constexpr int kPaletteRows = 20;
// kPalX is the palette's distance from the top of the screen as well as from the left.
constexpr int kPalX = 8, kPalW = 320;
// A row is 2 pixels higher than its picture, which leaves 1 above and 1 below.
constexpr int kRowH = 26, kThumb = 24;
constexpr int kSizeX = 220;  // the default size's column
constexpr int kLineH = 14;
constexpr int kDuplicateOffset = 10;  // window units right and down
constexpr int kEdgePixels = 4;        // a window's edge, to drag, on the screen
// The least width and height a window can be dragged to, so that opposite edges cannot cross.
constexpr double kMinWindowPixels = 16;

// Blends `c` over the image by its alpha and leaves the image's own alpha alone. The rectangle is
// cut to the image first, so one partly or wholly outside is fine. Example: 16 at alpha 230 over
// 255 gives (16 * 230 + 255 * 25) / 255 = 39.
void fill(Image& img, int x, int y, int w, int h, Rgba c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(img.w, x + w), y1 = std::min(img.h, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            Rgba& p = img.at(xx, yy);
            p.r = static_cast<std::uint8_t>((c.r * c.a + p.r * (255 - c.a)) / 255);
            p.g = static_cast<std::uint8_t>((c.g * c.a + p.g * (255 - c.a)) / 255);
            p.b = static_cast<std::uint8_t>((c.b * c.a + p.b * (255 - c.a)) / 255);
        }
}

// The four sides lie inside `r`. They overlap at the corners, so a translucent colour is blended
// twice there.
void frame(Image& img, const Rect& r, Rgba c, int t = 1) {
    fill(img, r.x, r.y, r.w, t, c);
    fill(img, r.x, r.y + r.h - t, r.w, t, c);
    fill(img, r.x, r.y, t, r.h, c);
    fill(img, r.x + r.w - t, r.y, t, r.h, c);
}

void text(Image& img, const std::string& s, int x, int y, int w, Rgba c = kText) {
    draw_text(img, s, "Liberation Mono", 400, x, y, w, kLineH, 0, c);
}

// Rounds to the nearest integer, halves upwards: 2.5 gives 3 and -2.5 gives -2. The result is
// saturated because casting a double beyond the int range is undefined.
int round_units(double v) { return b7::saturate_i32(std::floor(v + 0.5)); }

// Matches by address, so `w` must come from the same panel as `placed`. Null when the window is
// not on the screen; callers test for it.
const Placed* placed_of(const std::vector<Placed>& placed, const Panel::Window* w) {
    for (const Placed& p : placed)
        if (p.window == w) return &p;
    return nullptr;
}

// Window units per screen pixel, across and down.
double per_pixel_x(const Placed& p) { return p.window->w / std::max(p.rect.w, 1e-9); }
// The floor of 1e-9 avoids a division by zero for a window shown with no size. A window 1000 units
// high shown on 500 pixels gives 2.
double per_pixel_y(const Placed& p) { return p.window->h / std::max(p.rect.h, 1e-9); }

// Window units to screen pixels. Both edges are rounded and the size is their difference, so
// gauges that touch in the window touch on the screen. At a scale of 0.5, boxes from 0 to 5 and
// from 5 to 10 become pixels 0 to 3 and 3 to 5. The size is at least 1 pixel, so a thin box stays
// visible.
Rect on_screen(const Placed& p, const Box& b) {
    const double kx = p.rect.w / std::max(p.window->w, 1), ky = p.rect.h / std::max(p.window->h, 1);
    const int x = round_units(p.rect.x + b.x * kx), y = round_units(p.rect.y + b.y * ky);
    return {x, y, std::max(1, round_units(p.rect.x + b.right() * kx) - x),
            std::max(1, round_units(p.rect.y + b.bottom() * ky) - y)};
}

// The gauge's box as laid out, in whole window units. The line itself will not do, as it may give
// no width or height.
Box box_of(Panel& panel, Panel::Window& w, const Panel::PlacedGauge& g) {
    const geom::Placed at = panel.placed(w, g);
    return {round_units(at.x), round_units(at.y), round_units(at.w), round_units(at.h)};
}

// The window's placed gauges in drawing order, and their boxes.
std::vector<Panel::PlacedGauge*> shown_gauges(Panel::Window& w) {
    // The pointers lead into w.gauges and hold until that vector changes. A position in this list
    // is the index the selection helpers work with.
    std::vector<Panel::PlacedGauge*> out;
    for (auto& g : w.gauges)
        if (g.placement) out.push_back(&g);
    return out;
}

// In the same order as shown_gauges, so index i means the same gauge in both lists; press() and
// release() rely on that.
std::vector<Box> boxes_of(Panel& panel, Panel::Window& w) {
    std::vector<Box> out;
    for (Panel::PlacedGauge* g : shown_gauges(w)) out.push_back(box_of(panel, w, *g));
    return out;
}

// Leaves out gauges without a placement, as shown_gauges does, so a gauge found here is also in
// that list.
Panel::PlacedGauge* find_gauge(Panel::Window& w, int number) {
    for (auto& g : w.gauges)
        if (g.line.number == number && g.placement) return &g;
    return nullptr;
}

// The 8 handles of a box on the screen: corners and sides.
struct HandleAt {
    // The sides this handle moves, in the order left, right, top, bottom; a corner moves two.
    Handle handle;
    Rect box;
};
// Row i and column j run over a 3 by 3 grid without its centre; i = 0, j = 0 is the top left
// corner and moves left and top. Each handle is centred on the edge's own pixel: for a box at 100,
// 50 wide, the left ones start at 97 (centre 100) and the right ones at 146 (centre 149, the last
// pixel).
std::vector<HandleAt> handles(const Rect& r) {
    std::vector<HandleAt> out;
    const int s = kHandlePixels,
              xs[3] = {r.x - s / 2, r.x + r.w / 2 - s / 2, r.x + r.w - s / 2 - 1},
              ys[3] = {r.y - s / 2, r.y + r.h / 2 - s / 2, r.y + r.h - s / 2 - 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1) continue;
            out.push_back({{j == 0, j == 2, i == 0, i == 2}, {xs[j], ys[i], s, s}});
        }
    return out;
}

// `img` scaled into a square of `side` pixels at (x, y), its aspect kept,
// over what is there by its alpha.
void thumbnail(Image& to, const Image& img, int x, int y, int side) {
    if (img.empty()) return;
    // The longer side fills the square and the other is centred: a 200 by 100 image in 24 pixels
    // has k = 0.12 and becomes 24 by 12, moved down by 6.
    const double k = static_cast<double>(side) / std::max(img.w, img.h);
    const int w = std::max(1, round_units(img.w * k)), h = std::max(1, round_units(img.h * k));
    x += (side - w) / 2, y += (side - h) / 2;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!to.inside(x + i, y + j)) continue;
            // Samples at the middle of each target pixel; the limits keep the last column and row
            // from reading past the image.
            const Rgba& c = img.at(std::min(img.w - 1, b7::saturate_i32((i + 0.5) / k)),
                                   std::min(img.h - 1, b7::saturate_i32((j + 0.5) / k)));
            fill(to, x + i, y + j, 1, 1, c);
        }
}

bool inside(const Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace

// Follows an alias to the real panel file, so that the edits go there. On failure `error` is
// filled in and open_ is not touched; until a file has opened, set_active(true) leaves the mode
// off.
bool EditMode::open(const std::string& panel_path, std::string& error) {
    std::vector<std::string> chain;
    const std::string real = aliased_panel(panel_path, chain);
    if (real.empty()) {
        error = chain.empty() ? panel_path + ": the alias leads nowhere" : chain.back();
        return false;
    }
    if (!doc_.open(real, error)) return false;
    open_ = true;
    status_ = "editing " + real;
    return true;
}

// Switching either way drops a drag, the palette and a gauge waiting to be placed, without writing
// them. The selection and the document's unsaved edits stay.
void EditMode::set_active(bool on) {
    active_ = on && open_;
    drag_ = Drag::None;
    palette_ = false;
    placing_.clear();
    guides_.clear();
}

// The palette refers to entries by their index in this list; the gauge chosen is held by name, and
// `module` is passed along with it when it is added.
void EditMode::set_catalogue(std::vector<Entry> gauges, std::string module) {
    catalogue_ = std::move(gauges);
    module_ = std::move(module);
}

// To be called once the panel has been read again: keeps the selected gauges that still exist and
// are placed. A drag ends here because its starting boxes belong to the earlier layout.
void EditMode::reloaded(Panel& panel) {
    std::vector<Ref> kept;
    for (const Ref& r : sel_)
        if (Panel::Window* w = panel.by_number(r.window); w && find_gauge(*w, r.gauge))
            kept.push_back(r);
    sel_ = std::move(kept);
    drag_ = Drag::None;
}

EditMode::Did EditMode::input(const Input& in, Panel& panel, const std::vector<Placed>& placed) {
    if (!active_) return Did::Nothing;
    switch (in.type) {
        case Input::Press:
            // Ctrl+click is the gauge's, the right button too.
            if (in.ctrl || in.button != Button::Left) return Did::Nothing;
            return press(in, panel, placed);
        case Input::Move: return move(in, panel, placed);
        // A release without a drag is left alone, as after a click in the palette or one that
        // placed a gauge.
        case Input::Release: return drag_ == Drag::None ? Did::Nothing : release(panel, placed);
        case Input::KeyDown:
        case Input::Text: return palette_ ? palette_key(in, panel, placed) : key(in, panel, placed);
        default: return Did::Nothing;
    }
}

// Tries its targets in a fixed order: palette, window edge, placing a gauge, resize handle, gauge,
// bare panel. The first that applies takes the press, and what it leaves in drag_ decides what
// move() and release() do.
EditMode::Did EditMode::press(const Input& in, Panel& panel, const std::vector<Placed>& placed) {
    // The press point stays fixed for the whole drag, while mx_ and my_ follow the mouse. moved_
    // starts false so that a mere click writes nothing.
    x0_ = mx_ = in.x, y0_ = my_ = in.y;
    moved_ = false;
    guides_.clear();
    // A click on a row takes that gauge and closes the palette; one on the heading or the margin
    // gives entry -1 and leaves it open.
    if (int entry; palette_ && in_palette(in.x, in.y, entry)) {
        if (entry >= 0) placing_ = catalogue_[static_cast<std::size_t>(entry)].name;
        palette_ = entry < 0;
        return Did::Shown;
    }
    // The window under the point, the topmost.
    const Placed* at = nullptr;
    // Backwards, because later windows lie over earlier ones.
    for (auto p = placed.rbegin(); p != placed.rend(); ++p)
        if (p->rect.contains(in.x, in.y)) {
            at = &*p;
            break;
        }
    if (!at) return Did::Nothing;
    Panel::Window& w = *at->window;
    // An edge of the window: its place and size.
    const ScreenRect& wr = at->rect;
    // Near a corner two flags are set and both sides move. For a window at x = 100, 200 wide, the
    // left edge is x < 104 and the right one x >= 296.
    const Handle edges{in.x < wr.x + kEdgePixels, in.x >= wr.x + wr.w - kEdgePixels,
                       in.y < wr.y + kEdgePixels, in.y >= wr.y + wr.h - kEdgePixels};
    // Edges are ignored while a gauge waits to be placed, so it can be put right at the border.
    if (placing_.empty() && (edges.left || edges.right || edges.top || edges.bottom)) {
        drag_ = Drag::Window;
        drag_window_ = w.cfg.number;
        handle_ = edges;
        window_start_ = window_now_ = wr;
        status_ = "window " + std::to_string(w.cfg.number) + ": drag its edge";
        return Did::Shown;
    }
    // The press point in window units, the measure of gauge lines and boxes.
    const int wx = round_units((in.x - at->rect.x) * per_pixel_x(*at));
    const int wy = round_units((in.y - at->rect.y) * per_pixel_y(*at));
    if (!placing_.empty()) {
        const int n = doc_.add_gauge(w.cfg.number, module_, placing_, wx, wy, 0, 0);
        status_ = n < 0 ? "cannot add " + placing_ + " here" : "added " + placing_;
        // Cleared whether or not the gauge was added: another try starts from the palette. The
        // status is built first, as it needs the name.
        placing_.clear();
        if (n < 0) return Did::Shown;
        // The new gauge is selected by number; draw() passes over it until the live panel has it.
        sel_ = {{w.cfg.number, n}};
        return Did::Edited;
    }
    // A handle of the one selected gauge.
    if (sel_.size() == 1 && sel_[0].window == w.cfg.number)
        if (Panel::PlacedGauge* g = find_gauge(w, sel_[0].gauge))
            for (const HandleAt& h : handles(on_screen(*at, box_of(panel, w, *g))))
                if (inside(h.box, in.x, in.y)) {
                    drag_ = Drag::Resize;
                    drag_window_ = w.cfg.number;
                    handle_ = h.handle;
                    start_ = now_ = {box_of(panel, w, *g)};
                    // The aspect comes from the root bitmap, not from the present box, so a
                    // stretched gauge is resized to its picture's proportions: a bitmap of 200 by
                    // 100 gives 2. A bitmap without height counts as square.
                    const Size root = panel.renderer.root_size(*g->placement);
                    aspect_ = root.h > 0 ? static_cast<double>(root.w) / root.h : 1;
                    return Did::Shown;
                }
    const std::vector<Panel::PlacedGauge*> gauges = shown_gauges(w);
    const std::vector<Box> boxes = boxes_of(panel, w);
    const int hit = topmost_at(boxes, wx, wy);
    // The selection is of one window at a time.
    std::vector<int> now;
    // Turns the selected numbers into indices of `gauges`. A selection in another window counts as
    // empty here, so a click on a gauge, even with Shift, starts afresh in this window.
    if (!sel_.empty() && sel_[0].window == w.cfg.number)
        for (const Ref& r : sel_)
            for (std::size_t i = 0; i < gauges.size(); ++i)
                if (gauges[i]->line.number == r.gauge) now.push_back(static_cast<int>(i));
    drag_window_ = w.cfg.number;
    if (hit < 0) {
        drag_ = Drag::Band;
        // Cleared at the press, so a plain click on the bare panel deselects; with Shift the band
        // adds to what is there.
        if (!in.shift) sel_.clear();
        return Did::Shown;
    }
    const bool was = std::find(now.begin(), now.end(), hit) != now.end();
    // A plain press on a gauge already selected keeps the whole selection, so that several can be
    // dragged together.
    if (in.shift || !was) now = click_select(now, hit, in.shift);
    sel_.clear();
    for (int i : now)
        sel_.push_back({w.cfg.number, gauges[static_cast<std::size_t>(i)]->line.number});
    drag_ = sel_.empty() ? Drag::None : Drag::Move;
    start_.clear();
    // find_gauge cannot fail here, since the numbers were just taken from this window's shown
    // gauges. start_[i] and now_[i] belong to sel_[i].
    for (const Ref& r : sel_) start_.push_back(box_of(panel, w, *find_gauge(w, r.gauge)));
    now_ = start_;
    return Did::Shown;
}

// Shows the drag in the live panel without touching the document. With Alt held nothing snaps.
EditMode::Did EditMode::move(const Input& in, Panel& panel, const std::vector<Placed>& placed) {
    mx_ = in.x, my_ = in.y;
    if (drag_ == Drag::None) return Did::Nothing;
    // The band needs just the new mouse point, which draw() frames; what it encloses is worked out
    // at the release.
    if (drag_ == Drag::Band) return Did::Shown;
    Panel::Window* w = panel.by_number(drag_window_);
    const Placed* at = placed_of(placed, w);
    if (!w || !at) return Did::Nothing;
    if (drag_ == Drag::Window) return move_window(in, *w);
    // Measured from the press point, not from the last move, so rounding does not add up. At 0.4
    // units per pixel, ten moves of 1 pixel come to 4 units; rounded one by one they would come to
    // 0.
    const int dx = round_units((in.x - x0_) * per_pixel_x(*at));
    const int dy = round_units((in.y - y0_) * per_pixel_y(*at));
    // Stays set once the drag has moved, so the gauge can also be brought back to where it began.
    if (dx || dy) moved_ = true;
    if (!moved_) return Did::Shown;
    // The gauges not moving, to snap to.
    std::vector<Box> others;
    // The selected gauges are left out, or they would snap to their own places.
    for (Panel::PlacedGauge* g : shown_gauges(*w))
        if (std::find(sel_.begin(), sel_.end(), Ref{w->cfg.number, g->line.number}) == sel_.end())
            others.push_back(box_of(panel, *w, *g));
    const Box window{0, 0, w->w, w->h};
    guides_.clear();
    if (drag_ == Drag::Move) {
        // The first selected gauge leads: it alone is snapped, and the others take the same shift,
        // which keeps their spacing. If it goes from 100 to 112, one at 300 goes to 312.
        Box lead = start_[0];
        lead.x += dx, lead.y += dy;
        if (!in.alt) {
            const Snapped s = snap_move(lead, others, window);
            lead = s.box;
            guides_ = s.guides;
        }
        for (std::size_t i = 0; i < start_.size(); ++i)
            now_[i] = {start_[i].x + lead.x - start_[0].x, start_[i].y + lead.y - start_[0].y,
                       start_[i].w, start_[i].h};
    } else {
        int ex = dx, ey = dy;
        if (!in.alt) {
            // Resized first without the aspect, to see which edges snap; the snapped edges then
            // become the mouse distance for the real resize. A right edge at 200 pulled by 13 and
            // snapped to 215 gives ex = 15.
            const Box loose = resize_box(start_[0], handle_, dx, dy, false, 0);
            const Snapped s = snap_resize(loose, handle_, others, window);
            ex = handle_.left ? s.box.x - start_[0].x : s.box.right() - start_[0].right();
            ey = handle_.top ? s.box.y - start_[0].y : s.box.bottom() - start_[0].bottom();
            guides_ = s.guides;
        }
        // Remembered for place_selection, since release() is not given the Shift key.
        free_aspect_ = in.shift;
        now_[0] = resize_box(start_[0], handle_, ex, ey, !in.shift, aspect_);
    }
    // The preview: the gauges drawn where they go, the file not yet changed.
    for (std::size_t i = 0; i < sel_.size(); ++i)
        if (Panel::PlacedGauge* g = find_gauge(*w, sel_[i].gauge)) {
            g->line.x = now_[i].x, g->line.y = now_[i].y;
            // A move leaves the size alone, because the line may leave it out and take it from the
            // bitmap.
            if (drag_ == Drag::Resize) g->line.w = now_[i].w, g->line.h = now_[i].h;
        }
    w->relayout = true;
    return Did::Preview;
}

// Ends the drag and writes it to the document. drag_ is cleared first, so no way out leaves a drag
// running; if the window has gone, nothing is written.
EditMode::Did EditMode::release(Panel& panel, const std::vector<Placed>& placed) {
    const Drag was = drag_;
    drag_ = Drag::None;
    guides_.clear();
    Panel::Window* w = panel.by_number(drag_window_);
    const Placed* at = placed_of(placed, w);
    if (!w || !at) return Did::Shown;
    if (was == Drag::Band) {
        const auto wx = [&](int x) { return round_units((x - at->rect.x) * per_pixel_x(*at)); };
        const auto wy = [&](int y) { return round_units((y - at->rect.y) * per_pixel_y(*at)); };
        const std::vector<Panel::PlacedGauge*> gauges = shown_gauges(*w);
        std::vector<int> now;
        for (const Ref& r : sel_)
            for (std::size_t i = 0; i < gauges.size(); ++i)
                if (gauges[i]->line.number == r.gauge) now.push_back(static_cast<int>(i));
        // Always adds to `now`: without Shift the press has already emptied the selection.
        now = band_select(boxes_of(panel, *w), wx(x0_), wy(y0_), wx(mx_), wy(my_), now, true);
        sel_.clear();
        for (int i : now)
            sel_.push_back({w->cfg.number, gauges[static_cast<std::size_t>(i)]->line.number});
        return Did::Shown;
    }
    if (!moved_) return Did::Shown;
    if (was == Drag::Window) {
        // Fractions of the screen; the place only when the left or top
        // edge moved (a window placed by its position code stays so).
        const ScreenRect& r = window_now_;
        // The size in the file is multiplied by size_ratio for display, so it is divided out here:
        // 480 pixels on a screen of 1920 with ratio 0.5 is written as 480 / 960 = 0.5. A ratio of
        // 0 or less counts as 1.
        const double ratio = w->cfg.size_ratio > 0 ? w->cfg.size_ratio : 1;
        // Place and size go into one step, so a single undo takes both back.
        doc_.begin_step();
        bool ok = true;
        if (handle_.left || handle_.top)
            ok = doc_.set_window_pos(w->cfg.number, r.x / sw_, r.y / sh_);
        // `ok` stands last so that the size is still tried when the place was refused.
        ok = doc_.set_window_size(w->cfg.number, r.w / (sw_ * ratio), r.h / (sh_ * ratio)) && ok;
        doc_.end_step();
        if (!ok) status_ = "the window cannot stand there (fractions from -4 to 4)";
        return Did::Edited;
    }
    return place_selection(panel, now_, was == Drag::Resize);
}

// The window's edges dragged: shown where they go, written at the release.
EditMode::Did EditMode::move_window(const Input& in, Panel::Window& w) {
    // In screen pixels, not window units, since the window itself is what changes. Each move
    // starts again from window_start_, so the changed cfg does not feed back into the next one.
    const double dx = in.x - x0_, dy = in.y - y0_;
    if (dx || dy) moved_ = true;
    const ScreenRect s = window_start_;
    double l = s.x, r = s.x + s.w, t = s.y, b = s.y + s.h;
    // An edge stops 16 pixels short of the opposite one: with a window from 100 to 300, pulling
    // the left edge by 250 gives min(350, 284) = 284.
    if (handle_.left) l = std::min(l + dx, r - kMinWindowPixels);
    if (handle_.right) r = std::max(r + dx, l + kMinWindowPixels);
    if (handle_.top) t = std::min(t + dy, b - kMinWindowPixels);
    if (handle_.bottom) b = std::max(b + dy, t + kMinWindowPixels);
    window_now_ = {l, t, r - l, b - t};
    const double ratio = w.cfg.size_ratio > 0 ? w.cfg.size_ratio : 1;
    // The same fractions as release() writes, but the place is set here whichever edge moves.
    w.cfg.window_pos[0] = l / sw_, w.cfg.window_pos[1] = t / sh_;
    w.cfg.window_size[0] = (r - l) / (sw_ * ratio), w.cfg.window_size[1] = (b - t) / (sh_ * ratio);
    w.cfg.has_window_pos = w.cfg.has_window_size = true;
    return Did::Preview;
}

// Writes the selection's boxes to the file as one step; a move keeps each
// line's size as written (a width alone, or none), a resize writes the new
// size (the height left out while the bitmap's aspect is kept and the line
// gave none).
EditMode::Did EditMode::place_selection(Panel&, const std::vector<Box>& boxes, bool sizes) {
    doc_.begin_step();
    bool ok = true;
    for (std::size_t i = 0; i < sel_.size() && i < boxes.size(); ++i) {
        // The written size is read from the document, because the preview may have changed the
        // panel's own copy of the line.
        const GaugeLine* g = doc_.gauge(sel_[i].window, sel_[i].gauge);
        if (!g) continue;
        int w = g->w, h = g->h;
        // With a line that gives a width alone, a drag to 300 by 150 writes 300 and no height (0);
        // with Shift, or when the line had a height, it writes 150 too.
        if (sizes) w = boxes[i].w, h = free_aspect_ || g->h ? boxes[i].h : 0;
        // The call comes before `ok`, so one refused gauge does not keep the rest from being
        // tried.
        ok = doc_.place_gauge(sel_[i].window, sel_[i].gauge, boxes[i].x, boxes[i].y, w, h) && ok;
    }
    doc_.end_step();
    if (!ok) status_ = "past the limits: not moved";
    return Did::Edited;
}

EditMode::Did EditMode::key(const Input& in, Panel& panel, const std::vector<Placed>& placed) {
    // Letters arrive as a key and again as text; acting on both would do the command twice.
    if (in.type == Input::Text) return Did::Nothing;
    // With Ctrl held every way through this block returns, so Ctrl+A does not open the palette and
    // Ctrl with an arrow does not nudge.
    if (in.ctrl) {
        std::string error;
        switch (in.key) {
            case Key::Z:
                if (in.shift ? doc_.redo() : doc_.undo()) return Did::Edited;
                status_ = in.shift ? "nothing to redo" : "nothing to undo";
                return Did::Shown;
            case Key::Y:
                if (doc_.redo()) return Did::Edited;
                status_ = "nothing to redo";
                return Did::Shown;
            case Key::S:
                // Shift: over a file changed on disk where it was edited.
                status_ = doc_.save(error, in.shift) ? "saved " + doc_.path()
                                                     : error +
                                                           " (Ctrl+Shift+S writes over it, "
                                                           "Ctrl+R takes the file's)";
                return Did::Shown;
            case Key::R:
                // After a conflict: the file's text, the edits one undo away.
                if (!doc_.take_disk()) return Did::Shown;
                status_ = "took the file on disk; Ctrl+Z brings the edits back";
                return Did::Reread;
            case Key::D: {
                if (sel_.empty()) return Did::Shown;
                // Collected apart because the loop runs over sel_. The copies then become the
                // selection, ready to be moved.
                std::vector<Ref> copies;
                doc_.begin_step();
                for (const Ref& r : sel_)
                    if (const GaugeLine* g = doc_.gauge(r.window, r.gauge)) {
                        const int n = doc_.duplicate_gauge(
                            r.window, r.gauge, g->x + kDuplicateOffset, g->y + kDuplicateOffset);
                        if (n >= 0) copies.push_back({r.window, n});
                    }
                doc_.end_step();
                sel_ = copies;
                return Did::Edited;
            }
            default: return Did::Nothing;
        }
    }
    switch (in.key) {
        case Key::A:
            palette_ = swallow_ = true;
            filter_.clear();
            pick_ = 0;
            return Did::Shown;
        case Key::Escape:
            // The key is taken while there is something to cancel; otherwise it is left to the
            // caller.
            if (!placing_.empty() || !sel_.empty()) {
                placing_.clear();
                sel_.clear();
                return Did::Shown;
            }
            return Did::Nothing;
        case Key::Delete:
        case Key::Backspace:
            if (sel_.empty()) return Did::Shown;
            doc_.begin_step();
            for (const Ref& r : sel_) doc_.remove_gauge(r.window, r.gauge);
            doc_.end_step();
            // Counted before the selection is cleared.
            status_ = "removed " + std::to_string(sel_.size()) + " gauge(s); Ctrl+Z brings back";
            sel_.clear();
            return Did::Edited;
        case Key::Tab: {
            // Tab stays in the window of the gauge selected last; without a selection it takes the
            // last window placed, the topmost.
            int window = sel_.empty() ? -1 : sel_.back().window;
            if (window < 0 && !placed.empty()) window = placed.back().window->cfg.number;
            Panel::Window* w = panel.by_number(window);
            if (!w) return Did::Shown;
            const std::vector<Panel::PlacedGauge*> gauges = shown_gauges(*w);
            std::vector<int> now;
            for (std::size_t i = 0; i < gauges.size(); ++i)
                if (!sel_.empty() && gauges[i]->line.number == sel_.back().gauge)
                    now.push_back(static_cast<int>(i));
            // Steps from the gauge selected last. A negative result leaves the selection as it is.
            const int next = tab_next(now, static_cast<int>(gauges.size()), in.shift);
            if (next >= 0) sel_ = {{window, gauges[static_cast<std::size_t>(next)]->line.number}};
            return Did::Shown;
        }
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right: {
            if (sel_.empty()) return Did::Nothing;  // the flight controls' then
            const int step = nudge_step(in.shift);
            const int dx = in.key == Key::Left ? -step : in.key == Key::Right ? step : 0;
            // y grows downwards, so Up is the negative step.
            const int dy = in.key == Key::Up ? -step : in.key == Key::Down ? step : 0;
            std::vector<Box> boxes;
            // Taken from the lines in the document, not from the boxes laid out. The sizes are
            // only carried along: `false` below makes place_selection keep those written.
            for (const Ref& r : sel_)
                if (const GaugeLine* g = doc_.gauge(r.window, r.gauge))
                    boxes.push_back({g->x + dx, g->y + dy, g->w, g->h});
            return place_selection(panel, boxes, false);
        }
        default: return Did::Nothing;
    }
}

// The entries whose names contain the filter, upper and lower case alike, as indices into
// catalogue_. pick_ and the palette's rows count in this shorter list, so they must go through it
// to reach an entry.
std::vector<int> EditMode::palette_entries() const {
    std::vector<int> out;
    const std::string f = lower(filter_);
    for (std::size_t i = 0; i < catalogue_.size(); ++i)
        if (lower(catalogue_[i].name).find(f) != std::string::npos)
            out.push_back(static_cast<int>(i));
    return out;
}

// The first row shown: the picked one stays in sight.
int EditMode::palette_first() const { return std::max(0, pick_ - kPaletteRows + 1); }

// True anywhere in the box, with `entry` at -1 off the rows. The measures repeat those in draw()
// and must change with them: the rows start at 8 + 4 + 28 = 40, so y = 70 is row 30 / 26 = 1, the
// second.
bool EditMode::in_palette(int x, int y, int& entry) const {
    const std::vector<int> list = palette_entries();
    const int rows = std::min<int>(kPaletteRows, static_cast<int>(list.size()));
    const int top = kPalX + 4 + 2 * kLineH, h = top - kPalX + rows * kRowH + 4;
    entry = -1;
    if (x < kPalX || x >= kPalX + kPalW || y < kPalX || y >= kPalX + h) return false;
    // Above the rows -1 is set outright, as integer division rounds towards zero: (39 - 40) / 26
    // would be 0, the first row.
    const int row = y < top ? -1 : (y - top) / kRowH;
    if (row >= 0 && row < rows) entry = list[static_cast<std::size_t>(palette_first() + row)];
    return true;
}

EditMode::Did EditMode::palette_key(const Input& in, Panel&, const std::vector<Placed>&) {
    const std::vector<int> list = palette_entries();
    if (in.type == Input::Text) {
        // The A that opened the palette comes as text too.
        if (swallow_ && (in.text == 'a' || in.text == 'A')) {
            swallow_ = false;
            return Did::Shown;
        }
        swallow_ = false;
        filter_ += in.text;
        // Another filter makes another list, in which the old position could lie past the end.
        pick_ = 0;
        return Did::Shown;
    }
    switch (in.key) {
        case Key::Escape: palette_ = false; break;
        case Key::Backspace:
            if (!filter_.empty()) filter_.pop_back();
            pick_ = 0;
            break;
        case Key::Up: pick_ = std::max(0, pick_ - 1); break;
        // On an empty list this gives -1, which Return refuses below; Up or a change of the filter
        // brings it back to 0.
        case Key::Down: pick_ = std::min<int>(static_cast<int>(list.size()) - 1, pick_ + 1); break;
        case Key::Return:
            if (pick_ >= 0 && pick_ < static_cast<int>(list.size())) {
                placing_ = catalogue_[static_cast<std::size_t>(list[pick_])].name;
                palette_ = false;
                status_ = "click on the panel to place " + placing_;
            }
            break;
        default: break;  // letters are the filter's (as text)
    }
    return Did::Shown;
}

// Draws over the finished picture and changes no state of the editor. Later parts cover earlier
// ones: lint frames, selection, guides, drag frames, status lines, then the palette.
void EditMode::draw(Image& shown, Panel& panel, const std::vector<Placed>& placed,
                    const Diagnostics& lint) const {
    if (!active_) return;
    // The lint's markers: a red frame on every gauge a message names.
    std::vector<std::string> notes;
    for (const Diagnostic& d : lint.list) {
        if (d.line == 0) continue;
        bool marked = false;
        for (const Placed& p : placed)
            for (Panel::PlacedGauge* g : shown_gauges(*p.window))
                if (g->line.line == d.line) {
                    frame(shown, on_screen(p, box_of(panel, *p.window, *g)), kMarker, 2);
                    marked = true;
                }
        // Messages with a marked gauge are all listed; the others are added only while there are
        // fewer than 6 notes.
        if (marked || notes.size() < 6) notes.push_back(d.str());
    }
    std::string line;
    for (const Ref& r : sel_) {
        Panel::Window* w = panel.by_number(r.window);
        const Placed* p = placed_of(placed, w);
        Panel::PlacedGauge* g = w ? find_gauge(*w, r.gauge) : nullptr;
        if (!p || !g) continue;
        const Rect box = on_screen(*p, box_of(panel, *w, *g));
        frame(shown, box, kSelected, 2);
        if (sel_.size() == 1)
            for (const HandleAt& h : handles(box)) {
                fill(shown, h.box.x, h.box.y, h.box.w, h.box.h, kHandle);
                frame(shown, h.box, kSelected);
            }
        if (const GaugeLine* gl = doc_.gauge(r.window, r.gauge))
            line = doc_.path() + ":" + std::to_string(gl->line) + ": " + doc_.line_text(gl->line);
    }
    // drag_window_ keeps its value after a drag, but guides_ is emptied at the release, so nothing
    // is drawn then.
    if (const Panel::Window* w = panel.by_number(drag_window_))
        if (const Placed* p = placed_of(placed, w))
            for (const Guide& g : guides_) {
                // A guide is a box without thickness across the whole window; on_screen places it
                // and it is drawn 1 pixel wide.
                const Rect r =
                    on_screen(*p, g.vertical ? Box{g.at, 0, 0, w->h} : Box{0, g.at, w->w, 0});
                fill(shown, r.x, r.y, g.vertical ? 1 : r.w, g.vertical ? r.h : 1, kGuide);
            }
    if (drag_ == Drag::Window)
        frame(shown,
              {round_units(window_now_.x), round_units(window_now_.y), round_units(window_now_.w),
               round_units(window_now_.h)},
              kSelected, 2);
    if (drag_ == Drag::Band)
        frame(shown,
              {std::min(x0_, mx_), std::min(y0_, my_), std::abs(mx_ - x0_) + 1,
               std::abs(my_ - y0_) + 1},
              kBand);
    // The status lines at the bottom: the selection's line, what happened,
    // the lint's messages.
    std::vector<std::string> lines;
    lines.push_back(std::string("EDIT") + (doc_.modified() ? " (unsaved)" : "") +
                    "  click select, Shift+click add, drag move, handles resize (Shift free), "
                    "Alt no snap, window edges, arrows nudge, Tab, Del, Ctrl+D, A add, Ctrl+Z/Y, "
                    "Ctrl+S, E done");
    // Replaces the file line gathered above, which would be that of the last gauge alone.
    if (sel_.size() > 1) line = std::to_string(sel_.size()) + " gauges selected";
    if (!line.empty()) lines.push_back(line);
    if (!placing_.empty()) lines.push_back("click on the panel to place " + placing_);
    if (!status_.empty()) lines.push_back(status_);
    for (const std::string& n : notes) lines.push_back(n);
    // 14 pixels a line and 6 of margin: three lines take 48.
    const int h = static_cast<int>(lines.size()) * kLineH + 6;
    fill(shown, 0, shown.h - h, shown.w, h, kBox);
    // The notes were pushed last, so the last notes.size() lines get the warning colour.
    // printable() is applied because the lines carry text from the file.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text(shown, printable(lines[i]), 4, shown.h - h + 3 + static_cast<int>(i) * kLineH,
             shown.w - 8, i >= lines.size() - notes.size() ? Rgba{255, 170, 150, 255} : kText);
    if (palette_) {
        const std::vector<int> list = palette_entries();
        const int rows = std::min<int>(kPaletteRows, static_cast<int>(list.size()));
        // The same measures as in in_palette(), so that a click meets the row it shows.
        const int top = kPalX + 4 + 2 * kLineH, first = palette_first();
        fill(shown, kPalX, kPalX, kPalW, top - kPalX + rows * kRowH + 4, kBox);
        text(shown, "add a gauge: " + filter_ + "_", kPalX + 4, kPalX + 4, kPalW - 8);
        text(shown, "name", kPalX + 8 + kThumb, kPalX + 4 + kLineH, kSizeX);
        text(shown, "default size", kPalX + kSizeX, kPalX + 4 + kLineH, kPalW - kSizeX - 4);
        for (int i = 0; i < rows; ++i) {
            const Entry& e = catalogue_[static_cast<std::size_t>(list[first + i])];
            const int y = top + i * kRowH;
            if (first + i == pick_) fill(shown, kPalX + 2, y, kPalW - 4, kRowH, kPicked);
            // A negative number means the entry has no bitmap; its row then shows the name and
            // size alone.
            if (const Image* pic = e.bitmap >= 0 ? panel.bitmaps.get(e.bitmap) : nullptr)
                thumbnail(shown, *pic, kPalX + 4, y + (kRowH - kThumb) / 2, kThumb);
            const int ty = y + (kRowH - kLineH) / 2;
            text(shown, e.name, kPalX + 8 + kThumb, ty, kSizeX - kThumb - 12);
            text(shown, std::to_string(e.size), kPalX + kSizeX, ty, kPalW - kSizeX - 4);
        }
    }
}

}  // namespace bench::view
