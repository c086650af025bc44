// Editing panel.cfg: the file's own bytes kept but for the numbers an edit
// changes, undo and redo, saving with a .bak, changes on disk merged or
// reported; and the geometry of selecting, snapping and resizing.
#include "bench/panel/panel_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/panel/check.h"
#include "bench/panel/panel.h"
#include "tests/bench_fixture.h"

namespace {

namespace fs = std::filesystem;
using bench::Box;
using bench::PanelDocument;

// Binary mode keeps CRLF as two characters on every platform, which the byte comparisons below
// depend on. A file that does not exist reads as an empty string, so comparing it with real text
// fails.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file, and closes it at the end of the statement so that a following open or
// check_disk sees the new bytes.
void write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh folder of the test's own.
fs::path folder(const std::string& name) {
    // Emptied on each call, so a .bak or .autosave left by an earlier run or an earlier case
    // cannot pass for one just written.
    const fs::path d = fs::path(testing::TempDir()) / ("b7_edit_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// The file's lines, each with its end.
std::vector<std::string> lines(const std::string& bytes) {
    // The pieces joined together give the input back exactly. "a\nb" gives "a\n" and "b", a last
    // line without an end is kept as it is, and empty input gives no lines.
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto nl = bytes.find('\n', at);
        const std::size_t end = nl == std::string::npos ? bytes.size() : nl + 1;
        out.push_back(bytes.substr(at, end - at));
        at = end;
    }
    return out;
}

// Panel files as designers write them.
// clang-format off
const struct {
    const char* name;
    // A C string, so a sample must not contain a zero byte: the text would end there.
    const char* bytes;
} kRealStyle[] = {
    {"comments and odd spacing",
     "// Main panel, by hand\n"
     "[Window Titles]\n"
     "Window00 = Main Panel   // the one\n"
     "\n"
     "[Window00]\n"
     "size_mm=1024, 768\n"
     "   visible=1\n"
     "ident=MAIN_PANEL\n"
     "\t; an old note\n"
     "gauge00=Brenn7_Instr!Altimeter,        20,  20, 150\n"
     "gauge01 =Brenn7_Instr!Timer,500,20,150 // the clock\n"},
    {"CRLF with a byte-order mark",
     "\xEF\xBB\xBF[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=400,300\r\n"
     "gauge00=Brenn7_Instr!Altimeter, 10, 10, 140\r\n"},
    {"mixed case and a last line without an end",
     "[WINDOW TITLES]\r\nWINDOW00=Main\r\n[window00]\r\nSize_MM=400,300\r\nIdent=MAIN_PANEL\r\n"
     "GAUGE00=brenn7_instr!ALTIMETER, 10, 10\r\nGauge01=Brenn7_Instr!Timer, 200, 10, 90, 90"},
    {"mixed line ends and trailing spaces",
     "[Window Titles]\nWindow00=Main\r\n[Window00]  \nsize_mm=400,300\r\n"
     "gauge00=Brenn7_Instr!Altimeter, 10, 10 \n\n\n"},
    {"other modules and parameters",
     "[Window00]\nsize_mm=640\n"
     "gauge00=Other!Yoke, 0, 0, 100, 40\n"
     "gauge01=Brenn7_Instr!Radios_Toggle, 520, 10, 19, 19, t50 b130 hTOGGLE_THROTTLE_WINDOW\n"},
};
// clang-format on

TEST(PanelEdit, OpenAndSaveWithoutAnEditKeepsEveryByte) {
    for (const auto& c : kRealStyle) {
        SCOPED_TRACE(c.name);
        // The folder is made anew for each sample, so the .bak checked below comes from this save.
        const fs::path file = folder("identity") / "panel.cfg";
        write(file, c.bytes);
        PanelDocument doc;
        std::string error;
        ASSERT_TRUE(doc.open(file.string(), error)) << error;
        EXPECT_EQ(doc.bytes(), c.bytes);
        EXPECT_FALSE(doc.modified());
        // Saving without an edit still goes through, and it leaves a .bak too.
        ASSERT_TRUE(doc.save(error)) << error;
        EXPECT_EQ(read(file), c.bytes);
        EXPECT_EQ(read(file.string() + ".bak"), c.bytes);
        // A move there and back is no change to the bytes either.
        const bench::GaugeLine g = doc.cfg().windows.at(0).gauges.at(0);
        // g is a copy taken before the edit, so it still holds the old numbers after the document
        // has changed. A size the line does not give is 0 in g, and passing that 0 back must not
        // write a size. The last sample moves a gauge of another module, so editing does not
        // depend on knowing the gauge.
        ASSERT_TRUE(doc.place_gauge(0, g.number, g.x + 7, g.y, g.w, g.h));
        EXPECT_TRUE(doc.modified());
        ASSERT_TRUE(doc.place_gauge(0, g.number, g.x, g.y, g.w, g.h));
        EXPECT_EQ(doc.bytes(), c.bytes);
        // modified() follows the bytes and not the number of edits: two edits that cancel out
        // leave the document unmodified.
        EXPECT_FALSE(doc.modified());
    }
}

// The edits a designer makes in one sitting, on a CRLF file with a BOM.
const char* const kPanel =
    "\xEF\xBB\xBF// Test panel\r\n"                              // 1
    "[Window Titles]\r\n"                                        // 2
    "Window00=Main\r\n"                                          // 3
    "\r\n"                                                       // 4
    "[Window00]\r\n"                                             // 5
    "size_mm=600,400\r\n"                                        // 6
    "ident=MAIN_PANEL\r\n"                                       // 7
    "// flight\r\n"                                              // 8
    "gauge00=Brenn7_Instr!Altimeter,   10,  10, 150 // alt\r\n"  // 9
    "gauge01=Brenn7_Instr!Timer, 200, 10, 150\r\n"               // 10
    "gauge02=Brenn7_Instr!Voltmeter, 400, 10\r\n"                // 11
    "gauge03=Brenn7_Instr!Tachometer, 10, 200, 130\r\n"          // 12
    "\r\n"                                                       // 13
    "// end\r\n";                                                // 14

// Renders panel configurations for comparison. The panels are members of this derived class, so
// they are destroyed before the base fixture they draw with.
class PanelEditBench : public b7test::BenchTest {
protected:
    const bench::Image& render(bench::PanelCfg cfg) {
        // The panel is stored before it is rendered because the returned image is a reference, and
        // the caller compares two of them after both calls.
        panels_.push_back(std::make_unique<bench::Panel>(bench, std::move(cfg)));
        return panels_.back()->render(panels_.back()->windows().at(0));
    }
    // Held by pointer so that a second render, which may make the vector grow, does not move the
    // first panel while its image is in use.
    std::vector<std::unique_ptr<bench::Panel>> panels_;
};

TEST_F(PanelEditBench, EditsChangeTheirLinesAloneAndUndoComesBackToTheFile) {
    const fs::path file = folder("sequence") / "panel.cfg";
    write(file, kPanel);
    PanelDocument doc;
    std::string error;
    ASSERT_TRUE(doc.open(file.string(), error)) << error;

    ASSERT_TRUE(doc.place_gauge(0, 0, 34, 22, 150, 0));                             // dragged
    // The Shift step is 10, so x goes from 200 to the 210 wanted below.
    ASSERT_TRUE(doc.place_gauge(0, 1, 200 + bench::nudge_step(true), 10, 150, 0));  // Shift+Right
    ASSERT_TRUE(doc.place_gauge(0, 2, 400, 10, 120, 90));  // resized: a size added
    // The new gauge takes the number after the highest in the window: gauge03 is the last, so this
    // is 4. It is used for the lines expected further down.
    EXPECT_EQ(doc.add_gauge(0, "Brenn7_Instr", "Oil_Pressure", 300, 200, 100, 0), 4);
    // Removing gauge03 and undoing it must put the line back at its old place, or the comparison
    // of whole files would fail.
    ASSERT_TRUE(doc.remove_gauge(0, 3));
    ASSERT_TRUE(doc.undo());  // the delete, undone
    ASSERT_TRUE(doc.save(error)) << error;

    const std::vector<std::string> before = lines(kPanel), after = lines(read(file));
    std::vector<std::string> want = before;
    want[8] = "gauge00=Brenn7_Instr!Altimeter,   34,  22, 150 // alt\r\n";
    want[9] = "gauge01=Brenn7_Instr!Timer, 210, 10, 150\r\n";
    // This line had no size. Giving 120 and 90 appends both, in the same spacing as the numbers
    // before them.
    want[10] = "gauge02=Brenn7_Instr!Voltmeter, 400, 10, 120, 90\r\n";
    // Index 12 is the place just after gauge03 and before the blank line, so the new line joins
    // the gauges and not the end of the section. A height of 0 is left out of the line.
    want.insert(want.begin() + 12, "gauge04=Brenn7_Instr!Oil_Pressure, 300, 200, 100\r\n");
    EXPECT_EQ(after, want);
    EXPECT_EQ(read(file.string() + ".bak"), kPanel) << "the file as it was opened";

    // The saved file is linted through the bench as a second judge of the result, apart from the
    // byte comparison.
    const bench::LintedPanel linted = bench::lint_panel_file(bench, file.string());
    EXPECT_EQ(linted.diagnostics.errors(), 0) << linted.diagnostics.summary();

    // The saved file draws as the edited document does.
    const bench::PanelCfgChecks checks{"Brenn7_Instr", {}};
    const bench::Image& edited = render(bench::parse_panel_cfg(doc.bytes(), doc.path(), checks));
    const bench::Image& saved = render(bench::read_panel_cfg(file.string(), checks));
    // The width comes from size_mm=600. Checking it first keeps two empty images from passing as
    // equal.
    ASSERT_EQ(edited.w, 600);
    // Compared inside EXPECT_TRUE so that a failure does not print the pixels.
    EXPECT_TRUE(edited.px == saved.px);

    // undo() returns false once nothing is left to undo. The save in between did not clear the
    // history, so this goes back past it to the opened text.
    while (doc.undo()) {
    }
    EXPECT_EQ(doc.bytes(), kPanel);
    EXPECT_TRUE(doc.modified()) << "the file holds the edits since the save";
    ASSERT_TRUE(doc.save(error)) << error;
    EXPECT_EQ(read(file), kPanel);
    // At the second save the file on disk held the edits. A new .bak would have contained those,
    // and the text from before the session would be gone.
    EXPECT_EQ(read(file.string() + ".bak"), kPanel) << "the .bak is the first save's alone";
    // The redo history outlives the save as well. The first redo brings back the first edit, the
    // move of gauge00, which is why one line is enough to check.
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(lines(doc.bytes())[8], want[8]);
}

TEST(PanelEdit, NewLinesTakeTheSectionsSpellingAndPlace) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // clang-format off
    const Case cases[] = {
        {"key case and digits; after the last gauge line of its window",
         "[Window00]\nsize_mm=400\nGAUGE7=Brenn7_Instr!Altimeter,1,2\nGAUGE003=Brenn7_Instr!Timer,1,2\n// x\n[Window01]\nsize_mm=9\n",
         "[Window00]\nsize_mm=400\nGAUGE7=Brenn7_Instr!Altimeter,1,2\nGAUGE003=Brenn7_Instr!Timer,1,2\nGAUGE008=M!G,5,6,7\n// x\n[Window01]\nsize_mm=9\n"},
        {"a window without gauges: after its last line; a last line without an end",
         "[Window00]\r\nsize_mm=400\r\n// note",
         "[Window00]\r\nsize_mm=400\r\n// note\r\ngauge00=M!G, 5, 6, 7"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelDocument doc;
        doc.load(c.before, "p.cfg");
        // The number differs by case, 8 and then 0, so any result that is not negative is accepted
        // here and the exact line is checked through the bytes.
        EXPECT_GE(doc.add_gauge(0, "M", "G", 5, 6, 7, 0), 0);
        // In the first case the highest number is 7, though GAUGE003 stands last, so the new key
        // is 8. It takes the capitals, the three digits and the tight commas of the line above it.
        // In the second case there is no gauge to copy, so the plain gauge00 form is used, and the
        // old last line gains a CRLF while the new one ends without.
        EXPECT_EQ(doc.bytes(), c.after);
        ASSERT_TRUE(doc.undo());
        // Undo must also take back the line end that was given to the old last line.
        EXPECT_EQ(doc.bytes(), c.before);
    }
}

TEST(PanelEdit, DuplicatesRemovalsAndWindowKeys) {
    const std::string text =
        "[Window00]\n"
        "size_mm=400, 300 // units\n"
        "window_pos=0.0,0.25\n"
        "gauge00=Brenn7_Instr!Radios_Toggle, 5, 6, 19, 19, t50 // to the radios\n"
        "gauge01=Brenn7_Instr!Timer, 100, 6";
    PanelDocument doc;
    doc.load(text, "p.cfg");
    // The copy gets the next free number, 2, and carries over the module, size and parameters of
    // gauge00 with a new position.
    EXPECT_EQ(doc.duplicate_gauge(0, 0, 40, 6), 2);
    // The trailing comment stays with the original and is not copied. The new line is now last and
    // has no end, as gauge01 had none before.
    EXPECT_EQ(lines(doc.bytes()).back(), "gauge02=Brenn7_Instr!Radios_Toggle, 40, 6, 19, 19, t50");
    ASSERT_TRUE(doc.remove_gauge(0, 2));
    EXPECT_EQ(doc.bytes(), text) << "the last line keeps having no end";
    // These three calls are three undo steps, which the loop at the end of the test counts on.
    ASSERT_TRUE(doc.set_size_mm(0, 512, 256));
    ASSERT_TRUE(doc.set_window_pos(0, 0.125, 0.5));
    ASSERT_TRUE(doc.set_window_size(0, 1, 0.75));
    const std::vector<std::string> l = lines(doc.bytes());
    EXPECT_EQ(l[1], "size_mm=512, 256 // units\n");
    // Each line keeps its own style: size_mm has a space after the comma, window_pos does not.
    EXPECT_EQ(l[2], "window_pos=0.125,0.5\n");
    EXPECT_EQ(l[3], "window_size=1.0,0.75\n") << "added after the window's last key";
    EXPECT_EQ(doc.window(0)->size_w, 512);
    EXPECT_FALSE(doc.place_gauge(0, 9, 1, 1, 0, 0)) << "no such gauge";
    // 20000 x 20000 is 400000000 pixels, more than the 33554432 the parser accepts for a gauge, so
    // the edit is refused before it can make a line that would not load.
    EXPECT_FALSE(doc.place_gauge(0, 0, 1, 1, 20000, 20000)) << "past the limits";
    EXPECT_FALSE(doc.remove_gauge(3, 0)) << "no such window";
    // Exactly three undos lead back to the text, so the three refused calls above left neither a
    // change nor an undo step.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.bytes(), text);
}

TEST(PanelEdit, AChangeOnDiskIsMergedOrReportedNeverLost) {
    const fs::path file = folder("disk") / "panel.cfg";
    const std::string text =
        "[Window00]\nsize_mm=400\n"
        "gauge00=M!A, 1, 1\ngauge01=M!B, 2, 2\ngauge02=M!C, 3, 3\n";
    write(file, text);
    PanelDocument doc;
    std::string error, message;
    ASSERT_TRUE(doc.open(file.string(), error)) << error;
    // The document remembers the file's text from open, and check_disk compares the file with
    // that.
    EXPECT_EQ(doc.check_disk(message), PanelDocument::Disk::Unchanged);

    // No edits here: the file's text is taken.
    write(file, text + "gauge03=M!D, 4, 4\n");
    EXPECT_EQ(doc.check_disk(message), PanelDocument::Disk::Reloaded);
    // gauge() returns a null pointer for a number that is not there, so this shows that the new
    // line was read in.
    EXPECT_NE(doc.gauge(0, 3), nullptr);
    EXPECT_FALSE(doc.modified());

    // Edits on other lines: both kept.
    ASSERT_TRUE(doc.place_gauge(0, 0, 50, 1, 0, 0));
    // Their change is on the line of gauge02 and the unsaved edit on that of gauge00, so a merge
    // by lines can keep both.
    write(file,
          "[Window00]\nsize_mm=400\ngauge00=M!A, 1, 1\ngauge01=M!B, 2, 2\n"
          "gauge02=M!C, 3, 99\ngauge03=M!D, 4, 4\n");
    EXPECT_EQ(doc.check_disk(message), PanelDocument::Disk::Merged);
    EXPECT_EQ(doc.gauge(0, 0)->x, 50);
    EXPECT_EQ(doc.gauge(0, 2)->y, 99);
    // The merge took note of the new disk text, so this save is not refused as writing over an
    // unknown change.
    ASSERT_TRUE(doc.save(error)) << error;
    EXPECT_EQ(read(file), doc.bytes());

    // Both sides on one line: reported, and the file is not written over.
    ASSERT_TRUE(doc.place_gauge(0, 1, 60, 2, 0, 0));
    // The edit changed x of gauge01 and their text changes its y. Different numbers on one line
    // still conflict, because the line is the smallest unit merged.
    const std::string theirs =
        "[Window00]\nsize_mm=400\ngauge00=M!A, 50, 1\n"
        "gauge01=M!B, 2, 70\ngauge02=M!C, 3, 99\ngauge03=M!D, 4, 4\n";
    write(file, theirs);
    EXPECT_EQ(doc.check_disk(message), PanelDocument::Disk::Conflict);
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_EQ(doc.gauge(0, 1)->x, 60) << "the edit kept";
    // The conflict stays until it is settled, so a save must fail and leave their text in the
    // file.
    EXPECT_FALSE(doc.save(error));
    EXPECT_EQ(read(file), theirs);
    // Taking the disk's text is itself an edit in the history, which is what makes the discarded
    // move reachable by undo.
    ASSERT_TRUE(doc.take_disk());
    EXPECT_EQ(doc.bytes(), theirs);
    ASSERT_TRUE(doc.undo()) << "the edit is one undo away";
    EXPECT_EQ(doc.gauge(0, 1)->x, 60);

    // A save over a file changed since it was read, unchecked, is refused.
    write(file, text);
    // save() looks at the file again by itself, so leaving out check_disk does not lead to
    // overwriting someone's change.
    EXPECT_FALSE(doc.save(error));
    EXPECT_NE(error.find("changed on disk"), std::string::npos) << error;
    // Autosave writes to a file beside the panel, so it still works while a normal save is
    // refused.
    ASSERT_TRUE(doc.autosave(error)) << error;
    EXPECT_EQ(read(file.string() + ".autosave"), doc.bytes());
    EXPECT_EQ(read(file), text);
}

TEST(PanelEdit, MergesWhatBothSidesCanKeepAndNothingElse) {
    const std::string base = "[Window00]\nsize_mm=400\ngauge00=M!A, 1, 1\ngauge01=M!B, 2, 2\n";
    struct Case {
        const char* name;
        std::string theirs;
        PanelDocument::Disk want;
        // Left empty for a conflict, where the document is compared with ours instead.
        std::string merged;  // when merged
    };
    // Here, gauge00 is moved to 9,1 and a gauge02 added after gauge01.
    const std::string ours =
        "[Window00]\nsize_mm=400\ngauge00=M!A, 9, 1\ngauge01=M!B, 2, 2\n"
        "gauge02=M!C, 5, 5\n";
    // clang-format off
    const Case cases[] = {
        {"the same edits there", ours, PanelDocument::Disk::Merged, ours},
        {"a line there given the key added here", "[Window00]\nsize_mm=400\ngauge00=M!A, 1, 1\ngauge02=M!C, 5, 5\n",
         PanelDocument::Disk::Conflict, ""},
        {"a line added before", "// note\n" + base, PanelDocument::Disk::Merged, "// note\n" + ours},
        {"another line added at the same place", base + "gauge05=M!Z, 0, 0\n", PanelDocument::Disk::Conflict, ""},
        {"size_mm changed", "[Window00]\nsize_mm=500\ngauge00=M!A, 1, 1\ngauge01=M!B, 2, 2\n",
         PanelDocument::Disk::Merged,
         "[Window00]\nsize_mm=500\ngauge00=M!A, 9, 1\ngauge01=M!B, 2, 2\ngauge02=M!C, 5, 5\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder("merge") / "panel.cfg";
        // The base must be on disk before open, since it becomes the common text against which
        // both sides are compared.
        write(file, base);
        PanelDocument doc;
        std::string error, message;
        ASSERT_TRUE(doc.open(file.string(), error)) << error;
        ASSERT_TRUE(doc.place_gauge(0, 0, 9, 1, 0, 0));
        ASSERT_EQ(doc.add_gauge(0, "M", "C", 5, 5, 0, 0), 2);
        // Guards the table: its expectations hold only if the two edits give exactly the text in
        // ours.
        ASSERT_EQ(doc.bytes(), ours);
        write(file, c.theirs);
        // Identical edits on both sides count as merged, not as a conflict. Two different lines
        // added at one place conflict, because nothing tells which goes first. A gauge02 on both
        // sides conflicts too, as keeping both would repeat the key.
        EXPECT_EQ(doc.check_disk(message), c.want) << message;
        EXPECT_EQ(doc.bytes(), c.want == PanelDocument::Disk::Merged ? c.merged : ours)
            << "a conflict keeps the edits";
    }
}

// ---- Geometry ---------------------------------------------------------------------

TEST(PanelEditGeometry, Selection) {
    const std::vector<Box> boxes{{0, 0, 100, 100}, {50, 50, 100, 100}, {300, 0, 10, 10}};
    EXPECT_EQ(bench::topmost_at(boxes, 60, 60), 1) << "the later drawn is on top";
    EXPECT_EQ(bench::topmost_at(boxes, 10, 10), 0);
    EXPECT_EQ(bench::topmost_at(boxes, 100, 160), -1) << "right and bottom edges are outside";
    using V = std::vector<int>;
    // The click replaces the selection. V{1} is a list holding the one index 1, not a vector of
    // one zero.
    EXPECT_EQ(bench::click_select({0, 2}, 1, false), V{1});
    // -1 is what topmost_at gives for empty ground, so a plain click there clears the selection.
    EXPECT_EQ(bench::click_select({0, 2}, -1, false), V{});
    // With the flag set, a click toggles: 1 is added at the end, and in the next check 0 is taken
    // out. The parentheses keep the macro from splitting its arguments at the commas within the
    // braces.
    EXPECT_EQ(bench::click_select({0, 2}, 1, true), (V{0, 2, 1}));
    EXPECT_EQ(bench::click_select({0, 2}, 0, true), V{2});
    // The band runs from its lower right to its upper left, so the corners may come in either
    // order. Box 0 ends at 100 and is missed, and touching box 1 is enough to select it.
    EXPECT_EQ(bench::band_select(boxes, 140, 140, 120, 120, {2}, false), V{1});
    // The band covers x 90 to 305 and y 5 to 6, which touches boxes 0 and 2 but stays above box 1.
    // Box 2 was already selected, so it keeps its place and is not listed twice.
    EXPECT_EQ(bench::band_select(boxes, 90, 5, 305, 6, {2}, true), (V{2, 0}));
    EXPECT_EQ(bench::tab_next({}, 3, false), 0);
    EXPECT_EQ(bench::tab_next({2}, 3, false), 0);
    EXPECT_EQ(bench::tab_next({0}, 3, true), 2);
    // With no gauges there is nothing to step to, and the result is -1 instead of an index.
    EXPECT_EQ(bench::tab_next({}, 0, false), -1);
}

TEST(PanelEditGeometry, MovesSnapToEdgesAndCentresWithGuides) {
    const Box window{0, 0, 400, 300};
    // This box has edges at 100 and 150 and its centre at 125 on both axes; the wanted guides are
    // these values or the window's edges.
    const std::vector<Box> others{{100, 100, 50, 50}};
    struct Case {
        const char* name;
        Box moving;
        Box want;
        // The flag is true for a vertical line at that x and false for a horizontal one at that y.
        std::vector<bench::Guide> guides;
    };
    // clang-format off
    const Case cases[] = {
        {"left edge to the other's right, top to its top", {154, 97, 20, 20}, {150, 100, 20, 20},
         {{true, 150}, {false, 100}}},
        {"centre to the other's centre", {113, 200, 20, 21}, {115, 200, 20, 21}, {{true, 125}}},
        {"right edge to the window's", {277, 250, 120, 20}, {280, 250, 120, 20}, {{true, 400}}},
        {"too far: stays", {20, 200, 30, 30}, {20, 200, 30, 30}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The axes snap separately: in the first case the left edge goes from 154 to 150 and the
        // top from 97 to 100. In the second the centre, 113 + 10 = 123, moves to 125. A distance
        // of 4 snaps, while in the last case the nearest line is 15 away and nothing moves.
        const bench::Snapped s = bench::snap_move(c.moving, others, window);
        EXPECT_EQ(s.box, c.want);
        EXPECT_EQ(s.guides, c.guides);
    }
    // The flags name the dragged sides in the order left, right, top, bottom. The right edge goes
    // from 97 to 100, so the width grows from 87 to 90 while the left edge stays at 10.
    const bench::Snapped r =
        bench::snap_resize({10, 10, 87, 40}, {false, true, false, false}, others, window);
    EXPECT_EQ(r.box, (Box{10, 10, 90, 40})) << "the right edge to the other's left";
    EXPECT_EQ(r.guides, (std::vector<bench::Guide>{{true, 100}}));
}

TEST(PanelEditGeometry, ResizeKeepsTheAspectUnlessFreed) {
    const Box start{100, 100, 200, 100};  // aspect 2
    struct Case {
        const char* name;
        bench::Handle handle;
        int dx, dy;
        bool keep;
        Box want;
    };
    // clang-format off
    const Case cases[] = {
        {"bottom-right corner follows the larger move", {false, true, false, true}, 40, 5, true, {100, 100, 240, 120}},
        {"top-left corner: the bottom-right stays", {true, false, true, false}, 0, 50, true, {200, 150, 100, 50}},
        {"right side: the height follows about the centre", {false, true, false, false}, 100, 0, true, {100, 75, 300, 150}},
        {"Shift frees the aspect", {false, true, false, true}, 40, 5, false, {100, 100, 240, 105}},
        {"never below one unit", {true, false, false, false}, 500, 0, false, {299, 100, 1, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced for the first case: 40 more in width gives 240 and a height of 120, while 5 more
        // in height would ask for a width of only 210, so the width decides. Dragging the right
        // side to 300 wide gives a height of 150, spread about the centre at y 150, hence y 75. In
        // the last case the left side passes the fixed right edge at 300 and stops one unit before
        // it.
        EXPECT_EQ(bench::resize_box(start, c.handle, c.dx, c.dy, c.keep, 2.0), c.want);
    }
}

}  // namespace
