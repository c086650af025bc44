// The rectangles whose key events the host sends, on every gauge: each
// answers over its whole box and not a pixel beyond it, with its cursor,
// the left button only unless it says otherwise, once a click or again
// after each frame while held if it repeats. The boxes and events are
// record values, read here from the records (the record snapshot holds
// them); what is tested is that the host acts on them as they say.
#include <ostream>
#include <string>
#include <vector>

#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;
using bench::Source;

// A child rectangle in gauge pixels.
struct Box {
    const b7::MouseRect* rect;
    int x, y, w, h;
    bool covers(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Every child of a rectangle list, its box made absolute through its open
// parents.
std::vector<Box> child_boxes(const b7::MouseRect* r) {
    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> origins;
    for (; r && r->type != b7::kRectEndOfList; ++r) {
        const int ox = origins.empty() ? 0 : origins.back().first;
        const int oy = origins.empty() ? 0 : origins.back().second;
        if (r->type == b7::kRectParent) origins.emplace_back(ox + r->x, oy + r->y);
        if (r->type == b7::kRectEndOfParent && !origins.empty()) origins.pop_back();
        if (r->type == b7::kRectChild) boxes.push_back({r, ox + r->x, oy + r->y, r->w, r->h});
    }
    return boxes;
}

// The first box covering a point answers it.
const Box* first_at(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes)
        if (b.covers(x, y)) return &b;
    return nullptr;
}

class ControlRects : public BenchTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::vector<bench::KeyEvent> host_events() const {
        std::vector<bench::KeyEvent> out;
        for (const bench::KeyEvent& e : bench.events())
            if (e.source == Source::HostRect) out.push_back(e);
        return out;
    }
};

TEST_P(ControlRects, HostRectanglesAnswerOverTheirBoxesAsTheirFlagsSay) {
    const b7::GaugeHeader* g = b7test::module().find(GetParam());
    ASSERT_NE(g, nullptr);
    const std::vector<Box> boxes = child_boxes(g->rects);
    auto* p = place(GetParam());
    int checked = 0;
    for (const Box& b : boxes) {
        if (b.rect->key_event == 0) continue;
        const std::uint32_t flags = b.rect->flags;
        // Held over two frames: three events from a repeating rectangle.
        const bench::KeyEvent event{b.rect->key_event, 0, Source::HostRect};
        const std::vector<bench::KeyEvent> held((flags & b7::kMouseRepeat) ? 3 : 1, event);
        const int corners[][2] = {
            {b.x, b.y}, {b.x + b.w - 1, b.y}, {b.x, b.y + b.h - 1}, {b.x + b.w - 1, b.y + b.h - 1}};
        for (const auto& [x, y] : corners) {
            if (first_at(boxes, x, y) != &b) continue;  // an earlier box stands over it
            SCOPED_TRACE(::testing::Message() << GetParam() << " at " << x << "," << y);
            bench.clear_log();
            const bench::Hit hit = bench.hit_test(p, x, y, bench::Button::Left);
            EXPECT_EQ(hit.cursor, b.rect->cursor);
            EXPECT_EQ(hit.rect != nullptr, (flags & b7::kMouseLeft) != 0);
            if (flags & b7::kMouseLeft) {
                EXPECT_TRUE(bench.hold(p, x, y, 2));
                EXPECT_EQ(host_events(), held);
            }
            bench.clear_log();
            EXPECT_EQ(bench.click(p, x, y, bench::Button::Right), (flags & b7::kMouseRight) != 0);
            ++checked;
        }
        // One pixel past each edge, where no other box answers.
        const int beyond[][2] = {
            {b.x - 1, b.y}, {b.x + b.w, b.y}, {b.x, b.y - 1}, {b.x, b.y + b.h}};
        for (const auto& [x, y] : beyond) {
            if (x < 0 || y < 0 || first_at(boxes, x, y)) continue;
            SCOPED_TRACE(::testing::Message() << GetParam() << " at " << x << "," << y);
            bench.clear_log();
            EXPECT_FALSE(bench.hold(p, x, y, 2));
            EXPECT_TRUE(host_events().empty());
        }
    }
    EXPECT_GT(checked, 0) << "no rectangle of " << GetParam() << " sends a key event";
}

// The gauges with rectangles whose key events the host sends.
std::vector<std::string> host_rect_gauges() {
    std::vector<std::string> names;
    for (const b7::GaugeHeader* g : b7test::module().gauges())
        for (const Box& b : child_boxes(g->rects))
            if (b.rect->key_event) {
                names.push_back(std::string(g->name));  // a copy: the field is packed
                break;
            }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Gauges, ControlRects, ::testing::ValuesIn(host_rect_gauges()),
                         [](const auto& gauge) { return gauge.param; });

}  // namespace
