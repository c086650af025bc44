// The panel-navigation toggles through the bench: their records, what a
// click sends for a parameter string, and what an install changes.
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/bench_fixture.h"

namespace {

using PanelTogglesTest = b7test::BenchTest;

using b7test::BenchTest;

// What the host saw, in order: key events and panel-window toggles.
struct Seen {
    enum Kind { Event, Window } kind;
    std::uint32_t a, b;  // event and value; ident
    // Compares kind, a and b together, so a Window entry has to carry 0 in b. Comparing two logs
    // also checks their order and length, not only which entries occur.
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the entries in words. b is left out for a window toggle because
// window() fills it with 0.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    if (s.kind == Seen::Window) return os << "panel-window toggle " << s.a;
    return os << "event " << s.a << " value " << s.b;
}

using Log = std::vector<Seen>;

// The panel ident travels as the event's value; open, close and toggle differ in the event id
// alone.
Seen open(std::uint32_t ident) { return {Seen::Event, 66507, ident}; }
Seen close(std::uint32_t ident) { return {Seen::Event, 66508, ident}; }
Seen toggle(std::uint32_t ident) { return {Seen::Event, 66506, ident}; }
// The 0 fills the unused b; seen() builds its entries through this helper too, so both sides of a
// comparison agree.
Seen window(std::uint32_t ident) { return {Seen::Window, ident, 0}; }
Seen event(std::uint32_t e) { return {Seen::Event, e, 0}; }
constexpr std::uint32_t kStepReset = 65875, kStepForward = 65734, kStepBackward = 65735;
constexpr std::uint32_t kSeatUp = 66524, kSeatDown = 66525;

// Joins two expected logs in order; a is taken by value, so neither operand changes. A bare braced
// list cannot stand beside +, hence the explicit Log{...} in the tables: Log{window(0)} + times(3,
// s) has four entries.
Log operator+(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The parentheses choose the constructor that takes a count and a value: times(3, s) is three
// copies of s.
Log times(int n, Seen s) { return Log(static_cast<std::size_t>(n), s); }

// Reduces the bench's log to the two kinds a toggle is tested for and keeps their order; entries
// of other kinds are dropped. Tests clear the log first when what placing logged must not count.
Log seen(const bench::Bench& b) {
    Log out;
    for (const bench::LogEntry& e : b.log()) {
        if (e.kind == bench::LogEntry::Event) out.push_back({Seen::Event, e.a, e.b});
        if (e.kind == bench::LogEntry::PanelToggle) out.push_back(window(e.a));
    }
    return out;
}

// The clickable square is (3,3,13,13) on every toggle: (8,8) is inside.
constexpr int kInside = 8;

// ---- Records -------------------------------------------------------------------

struct ToggleRow {
    const char* name;
    // Expected both in the root element and, while no string changes it, in the frame drawn.
    std::int32_t bitmap;
    std::uint32_t help;
    std::uint32_t event;  // host-sent key event, 0 for a mouse function
};

// clang-format off
const ToggleRow kToggles[] = {
    {"Map_Toggle",              50, 0xAB8F, 66432},
    {"Kneeboard_Toggle",        40, 0xAB93, 65876},
    {"ATC_Toggle",              60, 0xAB94, 65564},
    {"Invisible_Toggle",       190, 0,      0},
    {"Radios_Toggle",          110, 0xAB86, 0},
    {"GPS_Toggle",             120, 0xAB87, 0},
    {"Throttle_Toggle",        130, 0xAB88, 0},
    {"Compass_Toggle",         140, 0xAB89, 0},
    {"Close_Subpanel",         150, 0,      0},
    {"Left_Taxi_Toggle",       160, 0,      0},
    {"Right_Taxi_Toggle",      170, 0,      0},
    {"Nav_Instruments_Toggle", 180, 0,      0},
    {"Seat_Up_Toggle",          90, 0,      0},
    {"Seat_Down_Toggle",       100, 0,      0},
    {"ADF_Indicator_Toggle",    70, 0,      0},
    {"VOR_Indicator_Toggle",    80, 0,      0},
};
// clang-format on

TEST_F(PanelTogglesTest, TogglesCarryTheirPictureTooltipAndOneClickableSquare) {
    // Filled in step: index i in both lists belongs to the same toggle, because the loop expects a
    // mouse function and a callback to be present or absent together. The pairwise check below
    // indexes both lists with the same i and j.
    std::vector<const void*> functions, callbacks;
    for (const ToggleRow& t : kToggles) {
        SCOPED_TRACE(t.name);
        b7::GaugeHeader* g = bench.module().find(t.name);
        // Fatal on failure, as the lines below read through g.
        ASSERT_NE(g, nullptr);
        b7::ElementHeader* root = g->elements[0];
        EXPECT_EQ(root->kind, b7::kStaticImage);
        EXPECT_EQ(root->bitmap, t.bitmap);
        EXPECT_EQ(root->image_flags, 0x3u);
        // The OR of the four is 0 only when each of them is 0.
        EXPECT_EQ(root->x | root->y | root->pivot_x | root->pivot_y, 0);
        EXPECT_EQ(root->children, nullptr);
        EXPECT_EQ(root->failures, nullptr);
        // Four entries in fixed order: the parent that holds the tooltip, the clickable child, the
        // end of the parent and the end of the list.
        const b7::MouseRect* r = g->rects;
        EXPECT_EQ(r[0].type, b7::kRectParent);
        EXPECT_EQ(r[0].help_id, t.help);
        EXPECT_EQ(r[1].type, b7::kRectChild);
        EXPECT_EQ(r[1].x, 3);
        EXPECT_EQ(r[1].y, 3);
        EXPECT_EQ(r[1].w, 13);
        EXPECT_EQ(r[1].h, 13);
        EXPECT_EQ(r[1].cursor, 5);
        EXPECT_EQ(r[1].flags, 0x20000000u);
        EXPECT_EQ(r[1].key_event, t.event);
        // A toggle has either a host-sent key event or a function of its own. Map_Toggle has event
        // 66432, so its function and callback must be null; Radios_Toggle has event 0, so both
        // must be set.
        EXPECT_EQ(r[1].function == nullptr, t.event != 0);
        EXPECT_EQ(g->callback == nullptr, t.event != 0);
        EXPECT_EQ(r[2].type, b7::kRectEndOfParent);
        EXPECT_EQ(r[3].type, b7::kRectEndOfList);
        if (r[1].function) functions.push_back(reinterpret_cast<const void*>(r[1].function));
        if (g->callback) callbacks.push_back(reinterpret_cast<const void*>(g->callback));
    }
    // Each configurable toggle has a callback and a mouse function of its own.
    for (std::size_t i = 0; i < functions.size(); ++i)
        for (std::size_t j = i + 1; j < functions.size(); ++j) {
            EXPECT_NE(functions[i], functions[j]) << "mouse functions " << i << ", " << j;
            EXPECT_NE(callbacks[i], callbacks[j]) << "callbacks " << i << ", " << j;
        }
    // Of the 16 rows, three have a host-sent event, which leaves 13.
    EXPECT_EQ(functions.size(), 13u);
}

TEST_F(PanelTogglesTest, OnlyTheSquareThreePixelsInAnswersTheLeftButton) {
    auto* p = place("Radios_Toggle");
    struct Point {
        int x, y;
        bool answers;
    };
    // The square starts at 3 and is 13 wide, so it covers 3 to 15 and 16 is already outside. Each
    // point that must not answer misses by one pixel on one axis, which catches an off-by-one at
    // each edge.
    const Point points[] = {{3, 3, true},  {15, 15, true}, {2, 8, false},
                            {8, 2, false}, {16, 8, false}, {8, 16, false}};
    for (const Point& at : points) {
        bench::Hit hit = bench.hit_test(p, at.x, at.y, bench::Button::Left);
        EXPECT_EQ(hit.rect != nullptr, at.answers) << "at " << at.x << "," << at.y;
        // The tooltip hangs on the outer parent, so it is found outside the square as well.
        EXPECT_EQ(hit.help_id, 0xAB86u) << "tooltip at " << at.x << "," << at.y;
    }
    EXPECT_EQ(bench.hit_test(p, kInside, kInside, bench::Button::Right).rect, nullptr)
        << "the right button is not answered";
}

// Map, kneeboard and ATC: the host sends their command; a parameter string
// changes nothing.
TEST_F(PanelTogglesTest, FixedTogglesSendTheirCommandThroughTheHostWhateverTheString) {
    for (const ToggleRow& t : kToggles) {
        if (!t.event) continue;
        // The second string uses each keyword once, so a fixed toggle that read any of them would
        // send more, or change its picture or tooltip.
        for (const char* text : {"", "o50 c75 t10 p3 a50 b130 h43900"}) {
            auto* p = place(t.name, std::string(text));
            // Placing runs the install, so the log is emptied to count the click alone.
            bench.clear_log();
            EXPECT_TRUE(bench.click(p, kInside, kInside));
            ASSERT_EQ(bench.events().size(), 1u) << t.name << " with '" << text << "'";
            // The source must be the host's rectangle, not the gauge's code. The inner parentheses
            // keep the commas in the braces from splitting the macro's arguments.
            EXPECT_EQ(bench.events()[0], (bench::KeyEvent{t.event, 0, bench::Source::HostRect}))
                << t.name;
            EXPECT_TRUE(bench.panel_toggles().empty()) << t.name;
            bench.frame(p);
            EXPECT_EQ(p->shown(0).bitmap, t.bitmap) << t.name << ": picture changed";
            EXPECT_EQ(p->rects()[0].help_id, t.help) << t.name << ": tooltip changed";
            bench.remove(p);
        }
    }
}

// ---- Clicks ----------------------------------------------------------------------

struct ClickCase {
    const char* parameters;
    Log expected;
};

// Makes the test runner show the string of a case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ClickCase& c) {
    return os << "'" << c.parameters << "'";
}

class ToggleClick : public BenchTest, public ::testing::WithParamInterface<ClickCase> {};

// The order comes from the kind of command, not from its place in the string: "c50 o75" opens 75
// before it closes 50. Within one kind the string's order holds, so "t1 ... t5" toggles 1, then 5.
TEST_P(ToggleClick, SendsOpensThenClosesThenTogglesThenTheStep) {
    const ClickCase& c = GetParam();
    // The same on every configurable toggle that is not a seat toggle.
    for (const char* name : {"Radios_Toggle", "Invisible_Toggle", "VOR_Indicator_Toggle"}) {
        auto* p = place(name, std::string(c.parameters));
        bench.clear_log();
        // The click counts as answered even when the string makes it send nothing, as with "#o50".
        ASSERT_TRUE(bench.click(p, kInside, kInside));
        EXPECT_EQ(seen(bench), c.expected) << name << " clicked with '" << c.parameters << "'";
        bench.remove(p);
    }
}

// Each "o", "c" and "t" counts, but only the first "p": "p2 p3" steps twice. The sign of "p" gives
// the direction and 0 sends a reset. Reading stops at "/", "#" or "'", so "o50 #t75" only opens
// 50. An unknown name reads as 0 and still acts, while a negative ident drops the command: "oFOO"
// opens 0, "o-3" sends nothing. In "o- 5" the blank ends the number after the sign, which leaves
// 0. A string that holds no command sends nothing, unlike an empty one.
INSTANTIATE_TEST_SUITE_P(
    Strings, ToggleClick,
    ::testing::Values(
        ClickCase{"o50 o75", {open(50), open(75)}}, ClickCase{"o50 /o75", {open(50)}},
        ClickCase{"o50 #t75", {open(50)}}, ClickCase{"o50 'c75", {open(50)}},
        ClickCase{"o50/", {open(50)}},
        ClickCase{"#o50", {}},  // found nothing, and no fallback either
        ClickCase{"c50 o75", {open(75), close(50)}},
        ClickCase{"t1 p2 c3 o4 t5 c6 o7",
                  Log{open(4), open(7), close(3), close(6), toggle(1), toggle(5)} +
                      times(2, event(kStepForward))},
        ClickCase{"oRADIO_STACK_PANEL", {open(50)}}, ClickCase{"oIFR_MAIN_PANEL", {open(175)}},
        ClickCase{"oFOO", {open(0)}}, ClickCase{"o-3", {}},
        ClickCase{"xo", {}},  // "o" at the very end
        ClickCase{"o 50", {open(50)}}, ClickCase{"o+50", {open(50)}}, ClickCase{"o5x0", {open(5)}},
        ClickCase{"o- 5", {open(0)}}, ClickCase{"cGPS_PANELS", {close(225)}},
        ClickCase{"tTHROTTLE_PANEL", {toggle(10)}}, ClickCase{"p", {event(kStepReset)}},
        ClickCase{"p0", {event(kStepReset)}}, ClickCase{"p-0", {event(kStepReset)}},
        ClickCase{"p3", times(3, event(kStepForward))},
        ClickCase{"p-2", times(2, event(kStepBackward))},
        ClickCase{"p2 p3", times(2, event(kStepForward))},
        ClickCase{"p-5000", times(5000, event(kStepBackward))}, ClickCase{"/p3", {}},
        // Keywords count inside words: "o" reads "p50" (0), "t" reads "op50"
        // (0), "p" reads 50.
        ClickCase{"top50", Log{open(0), toggle(0)} + times(50, event(kStepForward))},
        ClickCase{"O50 C50 T50 P5", {}},
        // Past the 32-bit range a number stays at its end: 2^32 + 50 is not 50.
        ClickCase{"o4294967346", {open(2147483647)}},
        ClickCase{"o99999999999999999999", {open(2147483647)}}, ClickCase{"o-4294967246", {}},
        ClickCase{"o2147483647", {open(2147483647)}}, ClickCase{"o-2147483648", {}}));

struct PanelName {
    const char* name;
    std::uint32_t ident;
};

// A longer word still matches, so "GPS_PANEL50" gives 225; "GPS_PANE" is one letter short and
// gives 0. MAIN_PANEL is 0 as well, so a name that matches nothing acts on the same ident as the
// main panel.
TEST_F(PanelTogglesTest, PanelNamesAreMatchedInTableOrderAsPrefixes) {
    // clang-format off
    const PanelName names[] = {
        {"MAIN_PANEL", 0},           {"RADIO_STACK_PANEL", 50},   {"COMPASS_PANEL", 75},
        {"ANNUNCIATOR_PANEL", 125},  {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
        {"THROTTLE_PANEL", 10},      {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
        {"GPS_PANEL", 225},          {"OVERHEAD_PANEL", 250},
        {"GPS_PANEL50", 225},        {"GPS-PANEL", 0},             {"GPS_PANE", 0},
    };
    // clang-format on
    for (const PanelName& n : names) {
        // Keywords are lower case, so the capital C, O, T and P inside a panel name start no
        // further commands and one close is all that is sent.
        auto* p = place("Compass_Toggle", "c" + std::string(n.name));
        bench.clear_log();
        bench.click(p, kInside, kInside);
        EXPECT_EQ(seen(bench), Log{close(n.ident)}) << n.name;
        bench.remove(p);
    }
}

// A missing string and an empty one must act alike: the click toggles the window itself instead of
// sending a key event, and the install leaves picture and tooltip alone.
TEST_F(PanelTogglesTest, WithoutAStringAClickTogglesPanelZero) {
    const std::optional<std::string> strings[] = {std::nullopt, std::string()};
    for (const std::optional<std::string>& text : strings) {
        auto* p = place("Radios_Toggle", text);
        bench.clear_log();
        bench.click(p, kInside, kInside);
        EXPECT_EQ(seen(bench), Log{window(0)}) << (text ? "empty string" : "no string");
        bench.frame(p);
        EXPECT_EQ(p->shown(0).bitmap, 110);
        // (1,1) lies outside the square but inside the parent, which is enough for the tooltip.
        EXPECT_EQ(bench.hit_test(p, 1, 1, bench::Button::Left).help_id, 0xAB86u);
        bench.remove(p);
    }
}

TEST_F(PanelTogglesTest, ClicksActWhateverTheMouseFlags) {
    auto* p = place("GPS_Toggle", std::string("t225"));
    b7::MouseFn fn = p->rects()[1].function;
    ASSERT_NE(fn, nullptr);
    // Calls the function directly, past the bench's hit test, so that flags its rectangle would
    // not let through reach it too.
    for (std::uint32_t flags : {0x20000000u, 0x80000000u, 0u, 0x00200000u}) {
        bench.clear_log();
        b7::ClickRecord click{5, 5, p->gauge()};
        EXPECT_EQ(fn(&click, flags), 0);
        EXPECT_EQ(seen(bench), Log{toggle(225)}) << "flags 0x" << std::hex << flags;
    }
    // A click record without a gauge, or no record at all, falls back.
    bench.clear_log();
    // Without a gauge there is no parameter string to read, so this ends like a missing string.
    // Both calls go into one log, which is why two window toggles are expected.
    b7::ClickRecord orphan{5, 5, nullptr};
    EXPECT_EQ(fn(&orphan, b7::kMouseLeft), 0);
    EXPECT_EQ(fn(nullptr, b7::kMouseLeft), 0);
    EXPECT_EQ(seen(bench), (Log{window(0), window(0)}));
}

struct SeatCase {
    const char* name;
    // An empty optional, written {} in the table, places the gauge without a string; "" gives it a
    // string of no characters.
    std::optional<std::string> parameters;
    Log expected;
};

// The three seat commands follow the window toggle and come only when the string is missing or
// empty. "p1" sends its single step and no seat command; "#" is not empty, so it blocks the
// fallback although it holds no command.
TEST_F(PanelTogglesTest, SeatTogglesAddThreeSeatCommandsToTheFallbackOnly) {
    // clang-format off
    const SeatCase cases[] = {
        {"Seat_Down_Toggle", {}, Log{window(0)} + times(3, event(kSeatDown))},
        {"Seat_Down_Toggle", "", Log{window(0)} + times(3, event(kSeatDown))},
        {"Seat_Down_Toggle", "p1", {event(kStepForward)}},
        {"Seat_Up_Toggle", {}, Log{window(0)} + times(3, event(kSeatUp))},
        {"Seat_Up_Toggle", "o50", {open(50)}},
        {"Seat_Up_Toggle", "#", {}},
    };
    // clang-format on
    for (const SeatCase& c : cases) {
        auto* p = place(c.name, c.parameters);
        bench.clear_log();
        bench.click(p, kInside, kInside);
        EXPECT_EQ(seen(bench), c.expected)
            << c.name << " with " << (c.parameters ? "'" + *c.parameters + "'" : "no string");
        bench.remove(p);
    }
    // Without a click record the seat variant still falls back.
    auto* p = place("Seat_Up_Toggle");
    bench.clear_log();
    // Called directly, as bench.click() would supply a record.
    p->rects()[1].function(nullptr, b7::kMouseLeft);
    EXPECT_EQ(seen(bench), Log{window(0)} + times(3, event(kSeatUp)));
}

// ---- Install ------------------------------------------------------------------

struct InstallCase {
    const char* parameters;
    std::int32_t bitmap;  // of a GPS_Toggle: 120 unless changed
    std::uint32_t help;   // 0xAB87 unless changed
};

std::ostream& operator<<(std::ostream& os, const InstallCase& c) {
    return os << "'" << c.parameters << "'";
}

class ToggleInstall : public BenchTest, public ::testing::WithParamInterface<InstallCase> {};

// Placing the gauge runs the install, so no click is needed. The frame is drawn before the picture
// is read.
TEST_P(ToggleInstall, SetsPictureThenTooltip) {
    const InstallCase& c = GetParam();
    auto* p = place("GPS_Toggle", std::string(c.parameters));
    bench.frame(p);
    EXPECT_EQ(p->shown(0).bitmap, c.bitmap) << "picture";
    EXPECT_EQ(p->rects()[0].help_id, c.help) << "outer parent's help id";
    // Hits the inner square, yet expects the parent's id: a tooltip set on the outer parent must
    // also show over the clickable part.
    EXPECT_EQ(bench.hit_test(p, kInside, kInside, bench::Button::Left).help_id, c.help)
        << "tooltip the host shows";
}

// "b" is handled before "h" wherever they stand: in "hTOGGLE_RADIO_WINDOW b" the unreadable
// picture still stops the tooltip. The pictures accepted here are tens from 70 to 190; 60, 75 and
// 200 are refused. With no "b" at all, "h" applies alone. A help id below 40960 is stored as 0:
// "h40960" is kept, "h40959" becomes 0. Numbers past the 32-bit range stay at its end, so
// "h99999999999" gives 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Strings, ToggleInstall,
    ::testing::Values(InstallCase{"b110", 110, 0xAB87}, InstallCase{"b70", 70, 0xAB87},
                      InstallCase{"b190", 190, 0xAB87}, InstallCase{"b 150", 150, 0xAB87},
                      // An invalid picture keeps both the picture and the tooltip.
                      InstallCase{"b75 hTOGGLE_RADIO_WINDOW", 120, 0xAB87},
                      InstallCase{"b60 hTOGGLE_RADIO_WINDOW", 120, 0xAB87},
                      InstallCase{"b200 hTOGGLE_RADIO_WINDOW", 120, 0xAB87},
                      InstallCase{"b-70 hTOGGLE_RADIO_WINDOW", 120, 0xAB87},
                      InstallCase{"hTOGGLE_RADIO_WINDOW b", 120, 0xAB87},
                      InstallCase{"b4294967366 h43900", 120, 0xAB87},  // 2^32 + 70 is not 70
                      InstallCase{"hTOGGLE_RADIO_WINDOW", 120, 0xAB86},
                      InstallCase{"hTOGGLE_THROTTLE_WINDOW", 120, 0xAB88},
                      InstallCase{"hTOGGLE_COMPASS_WINDOW", 120, 0xAB89},
                      InstallCase{"hTOGGLE_FUEL_WINDOW", 120, 0xAB8A},
                      InstallCase{"hTOGGLE_COLLECTIVE_WINDOW_2", 120, 0xAB8B},
                      InstallCase{"h43900", 120, 43900}, InstallCase{"h40960", 120, 40960},
                      InstallCase{"h40959", 120, 0}, InstallCase{"h12345", 120, 0},
                      InstallCase{"hFOO", 120, 0},
                      InstallCase{"xh", 120, 0},  // stored even when it reads nothing
                      InstallCase{"h-43900", 120, 0}, InstallCase{"h99999999999", 120, 0x7FFFFFFF},
                      InstallCase{"t50 b130 hTOGGLE_THROTTLE_WINDOW", 130, 0xAB88},
                      InstallCase{"b130 /h43900", 130, 0xAB87},
                      InstallCase{"/b130 h43900", 120, 0xAB87},
                      InstallCase{"B130 H43900", 120, 0xAB87}));

TEST_F(PanelTogglesTest, ConfiguredToggleKeepsItsSettingsAndSendsItsCommandAtEachClick) {
    auto* p = place("Radios_Toggle", std::string("t50 b130 hTOGGLE_THROTTLE_WINDOW"));
    // The install takes "b" and "h" from the string and leaves "t" to the clicks.
    EXPECT_TRUE(seen(bench).empty()) << "install sends nothing without an 'a'";
    for (int i = 0; i < 3; ++i) {
        bench.clear_log();
        bench.click(p, kInside, kInside);
        // A click must not use up or alter the string: each of the three sends the same single
        // toggle.
        EXPECT_EQ(seen(bench), Log{toggle(50)}) << "click " << i + 1;
    }
    bench.frame(p);
    EXPECT_EQ(p->shown(0).bitmap, 130);
    EXPECT_EQ(p->rects()[0].help_id, 0xAB88u);
}

// The settings apply at every install; what an invalid or missing setting
// leaves is whatever the last install set.
TEST_F(PanelTogglesTest, EveryInstallAppliesTheSettingsAgain) {
    auto* p = place("Throttle_Toggle", std::string("b150 h43900"));
    char text[] = "b160";
    // The record now points at the local array, which has to outlive the notify and frame calls
    // that follow.
    p->gauge()->parameters = text;
    bench.notify(p, b7::kInstall, bench.module().handle());
    bench.frame(p);
    EXPECT_EQ(p->shown(0).bitmap, 160);
    EXPECT_EQ(p->rects()[0].help_id, 43900u) << "no 'h': the tooltip stays";
    char invalid[] = "b165 h44000";
    p->gauge()->parameters = invalid;
    bench.notify(p, b7::kInstall, bench.module().handle());
    bench.frame(p);
    // 165 is refused, so the picture stays at the 160 of the install before and does not fall back
    // to the toggle's built-in one; the refusal also keeps "h44000" from being stored.
    EXPECT_EQ(p->shown(0).bitmap, 160);
    EXPECT_EQ(p->rects()[0].help_id, 43900u);
    // Other notifications change nothing.
    char later[] = "b170 h45000 a50";
    p->gauge()->parameters = later;
    bench.clear_log();
    // The unary plus turns each constant into a plain integer, so the braced list has one element
    // type for the loop to deduce.
    for (std::int32_t n : {+b7::kUpdate, +b7::kDraw, +b7::kWindowConnect, +b7::kKill, 0, 3})
        bench.notify(p, n, 0);
    bench.frame(p);
    EXPECT_EQ(p->shown(0).bitmap, 160);
    EXPECT_EQ(p->rects()[0].help_id, 43900u);
    EXPECT_TRUE(seen(bench).empty());
}

// ---- The install action --------------------------------------------------------

TEST_F(PanelTogglesTest, InstallActionRunsOncePerGaugeRecord) {
    auto* p = place("Close_Subpanel", std::string("a50"));
    // place() has already run the install, so the close is in the log before any click.
    EXPECT_EQ(seen(bench), Log{close(50)}) << "first install";
    // The install marks the record here once the action has had its turn; later installs see a
    // non-zero word and skip the action.
    EXPECT_EQ(p->gauge()->user_data, 1u);
    bench.clear_log();
    for (int i = 0; i < 3; ++i) bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_TRUE(seen(bench).empty()) << "repeated installs";
    // Its clicks find no command and, the string being there, no fallback.
    bench.click(p, kInside, kInside);
    EXPECT_TRUE(seen(bench).empty()) << "click";
    // The latch is the user-data word of the record the host hands over.
    p->gauge()->user_data = 0;
    bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_EQ(seen(bench), Log{close(50)}) << "install after the word was cleared";
    bench.clear_log();
    p->gauge()->user_data = 7;
    bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_TRUE(seen(bench).empty()) << "any non-zero word counts as done";
    // The word is only tested, not rewritten: an install that skips the action leaves the 7 in
    // place.
    EXPECT_EQ(p->gauge()->user_data, 7u);
}

struct ActionCase {
    const char* parameters;
    Log expected;
};

// Only the first "a" is used, unlike "o", "c" and "t" in a click. A negative number does nothing,
// but an unknown name reads as 0 and closes panel 0.
TEST_F(PanelTogglesTest, InstallActionClosesTheNamedPanel) {
    // clang-format off
    const ActionCase cases[] = {
        {"aRADIO_STACK_PANEL", {close(50)}},
        {"a50 a75", {close(50)}},  // once, the first "a"
        {"xa", {}},
        {"a-1", {}},
        {"aFOO", {close(0)}},
        {"/a50", {}},
        {"A50", {}},
        {"", {}},
        {"o10 a50", {close(50)}},  // install runs no panel commands
    };
    // clang-format on
    for (const ActionCase& c : cases) {
        auto* p = place("Left_Taxi_Toggle", std::string(c.parameters));
        // Nothing is clicked: what the log holds comes from place() alone.
        EXPECT_EQ(seen(bench), c.expected) << "'" << c.parameters << "'";
        EXPECT_EQ(p->gauge()->user_data, 1u) << "'" << c.parameters << "': latched all the same";
        bench.remove(p);
        // Emptied at the end of the round because the next place() logs its action at once.
        bench.clear_log();
    }
    auto* p = place("Left_Taxi_Toggle");
    EXPECT_EQ(p->gauge()->user_data, 1u) << "latched without a string too";
}

// A host may hand over a record without elements or rectangles, or none.
TEST_F(PanelTogglesTest, InstallCopesWithMissingRecords) {
    b7::GaugeHeader* library = bench.module().find("Nav_Instruments_Toggle");
    // A member-by-member copy: setting its pointers and user_data changes the copy alone, and the
    // callback can be run on it without the bench placing a gauge.
    b7::GaugeHeader bare = *library;
    char text[] = "b130 h43900 a75";
    bare.parameters = text;
    bare.elements = nullptr;
    bare.rects = nullptr;
    bare.user_data = 0;
    bare.callback(&bare, b7::kInstall, bench.module().handle());
    // With no element for the picture and no rectangle for the tooltip, "b130" and "h43900" have
    // nowhere to go, but the install must still carry on to "a75" and set the latch.
    EXPECT_EQ(seen(bench), Log{close(75)});
    EXPECT_EQ(bare.user_data, 1u);
    // Without a record there is neither a string nor a latch; the call has to return without
    // reading through the pointer.
    bare.callback(nullptr, b7::kInstall, bench.module().handle());
    EXPECT_EQ(library->user_data, 0u) << "the library's own record is not touched";
}

}  // namespace
