// The live viewer's frames without a window: each tick redraws only what
// changed and says where (the backends upload and present only that), and
// what it shows after a run of flying, toggles and overlays is what the
// screen drawn whole shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/panel/screen.h"
#include "bench/view/viewer.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using bench::Image;
using bench::Rect;
using bench::view::Input;
using bench::view::Key;

bool inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects)
        if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
    return false;
}

// Pixels that changed outside the rectangles the tick named (all of them
// when it said nothing changed).
int unnamed_changes(const Image& before, const Image& after, bool changed,
                    const std::vector<Rect>& rects) {
    if (before.w != after.w || before.h != after.h) return changed ? 0 : 1;
    int n = 0;
    for (int y = 0; y < after.h; ++y)
        for (int x = 0; x < after.w; ++x)
            if (!(before.at(x, y) == after.at(x, y)) && !(changed && inside(rects, x, y))) ++n;
    return n;
}

Input key(Key k, bool shift = false) {
    Input in;
    in.type = Input::KeyDown, in.key = k, in.shift = shift;
    return in;
}

TEST(ViewerFrames, EachTickNamesWhatChangedAndTheScreenMatchesItsWholeRender) {
    // Whole pixels per unit and a fraction: window edges off the pixel grid.
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        bench::view::ViewOptions o;
        o.panel_path = b7test::source_dir() + "/examples/panel.cfg";
        o.scale = scale;
        o.in_air = true;
        bench::view::Viewer v(b7test::module(), o);
        ASSERT_TRUE(v.start());
        double t = 0;
        // Flying, then each thing a user toggles, and flying between.
        const std::vector<std::vector<Input>> steps = {
            {},
            {key(Key::N)},
            {},
            {key(Key::Digit2, true)},
            {},
            {key(Key::H)},
            {},
            {key(Key::H)},
            {key(Key::P)},
            {key(Key::P)},
            {key(Key::Digit2, true)},
            {key(Key::N)},
            {},
        };
        for (const auto& inputs : steps)
            for (int frame = 0; frame < 6; ++frame) {
                const Image before = v.frame();
                if (frame == 0)
                    for (const Input& in : inputs) v.input(in);
                t += bench::SimModel::kFrameSeconds;
                const bool changed = v.tick(t);
                ASSERT_EQ(unnamed_changes(before, v.frame(), changed, v.changed()), 0)
                    << "after " << t << " s";
            }
        // Paused, nothing moves: no tick changes anything.
        v.input(key(Key::P));
        v.tick(t);
        for (int frame = 0; frame < 5; ++frame) {
            t += bench::SimModel::kFrameSeconds;
            EXPECT_FALSE(v.tick(t));
        }
        v.input(key(Key::P));
        v.tick(t);
        const Image shown = v.frame();
        const Image whole = bench::screen::render(*v.panel(), scale);
        ASSERT_EQ(shown.w, whole.w);
        ASSERT_EQ(shown.h, whole.h);
        int differ = 0;
        for (std::size_t i = 0; i < shown.px.size(); ++i) differ += !(shown.px[i] == whole.px[i]);
        EXPECT_EQ(differ, 0) << "pixels that differ from the screen drawn whole";
    }
}

}  // namespace
