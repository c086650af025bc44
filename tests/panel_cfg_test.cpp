// Reading panel.cfg: what loads, and what is reported with file and line.
#include "bench/panel/panel_cfg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using bench::parse_panel_cfg;

// These checks accept one module and three gauge names. The lambda compares gauge names exactly,
// yet the tests below write the module as brenn7_instr and expect no message, so the parser must
// match the module name without regard to case.
const bench::PanelCfgChecks checks{
    "Brenn7_Instr",
    [](const std::string& g) { return g == "Altimeter" || g == "Radios_Toggle" || g == "Timer"; }};

// Ends each message with a newline, so a search for a wanted fragment cannot match across the end
// of one message and the start of the next.
std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) all += m + "\n";
    return all;
}

// Every wanted message said (each a part of one), and nothing more.
template <std::size_t N>
void expect_said(const std::vector<std::string>& messages, const char* const (&want)[N]) {
    const std::string all = joined(messages);
    for (const char* w : want)
        EXPECT_NE(all.find(w), std::string::npos) << "missing: " << w << "\ngot:\n" << all;
    EXPECT_EQ(messages.size(), N) << all;
}

TEST(PanelCfg, ReadsWindowsTitlesAndGauges) {
    // Mixes CRLF and LF ends, puts gauge01 before gauge00 and gives one title a trailing comment,
    // so one clean read covers all of these at once.
    const char* text =
        "[Window Titles]\r\n"
        "Window00=Main Panel\r\n"
        "Window01=Radios   // a comment\r\n"
        "[Window00]\n"
        "file=panel.bmp\n"
        "size_mm=1024,700\n"
        "position=7\n"
        "visible=1\n"
        "ident=MAIN_PANEL\n"
        "window_size=1.0, 0.6\n"
        "window_pos=0.0,0.4\n"
        "gauge01=Brenn7_Instr!Radios_Toggle, 520, 10, 19, 19, t50 b130 hTOGGLE_THROTTLE_WINDOW\n"
        "gauge00=brenn7_instr!Altimeter, 10, 20, 262\n"
        "[Window01]\n"
        "size_mm=500\n"
        "ident=1234\n"
        "gauge00=Brenn7_Instr!Timer, 5, 6, 100, 90, a, b,c\n";
    auto cfg = parse_panel_cfg(text, "/p/panel.cfg", checks);
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cfg.messages.empty()) << cfg.messages.front();
    // ASSERT rather than EXPECT, because the indexing that follows would be out of bounds with
    // fewer windows.
    ASSERT_EQ(cfg.windows.size(), 2u);
    const auto& w = cfg.windows[0];
    // The folder is the path given to the parser less its file name. Nothing is opened here, so /p
    // need not exist.
    EXPECT_EQ(cfg.folder, "/p");
    EXPECT_EQ(w.title, "Main Panel");
    EXPECT_EQ(cfg.windows[1].title, "Radios");
    EXPECT_EQ(w.file, "panel.bmp");
    EXPECT_EQ(w.size_w, 1024);
    EXPECT_EQ(w.size_h, 700);
    EXPECT_EQ(w.position, 7);
    EXPECT_TRUE(w.visible);
    // MAIN_PANEL reads as ident 0, the same value as an unset number, so has_ident is what tells a
    // window with that ident from one without any.
    EXPECT_TRUE(w.has_ident);
    EXPECT_EQ(w.ident, 0u);
    EXPECT_DOUBLE_EQ(w.window_size[1], 0.6);
    EXPECT_DOUBLE_EQ(w.window_pos[1], 0.4);
    ASSERT_EQ(w.gauges.size(), 2u);
    EXPECT_EQ(w.gauges[0].gauge, "Altimeter") << "gauges in number order";
    EXPECT_EQ(w.gauges[0].w, 262);
    EXPECT_EQ(w.gauges[0].h, 0) << "no height given";
    EXPECT_FALSE(w.gauges[0].has_params);
    // The parameter string is what follows the fourth number, with the space after the comma
    // dropped and the inner spaces kept.
    EXPECT_EQ(w.gauges[1].params, "t50 b130 hTOGGLE_THROTTLE_WINDOW");
    EXPECT_EQ(w.gauges[1].line, 12);
    EXPECT_EQ(cfg.windows[1].ident, 1234u);
    EXPECT_EQ(cfg.windows[1].gauges[0].params, "a, b,c") << "commas belong to the parameter string";
}

// Every faulty line must give one message and leave its neighbours alone. The numbers beside the
// text are the ones the wanted messages quote, so inserting a line means renumbering both.
TEST(PanelCfg, ReportsWhatDoesNotReadAndLoadsTheRest) {
    const char* text =
        "[Window00]\n"                                // 1
        "size_mm=800\n"                               // 2
        "gauge00=Other_Module!Altimeter, 1, 2\n"      // 3
        "gauge01=Brenn7_Instr!No_Such, 1, 2\n"        // 4
        "gauge02=Brenn7_Instr!Altimeter, x, 2\n"      // 5
        "gauge03=Brenn7_Instr Altimeter, 1, 2\n"      // 6
        "gauge04=Brenn7_Instr!Altimeter, 1\n"         // 7
        "gauge05=Brenn7_Instr!Altimeter, 100, 200\n"  // 8
        "gauge05=Brenn7_Instr!Timer, 1, 2\n"          // 9
        "this line has no equals sign\n"              // 10
        "position=12\n"                               // 11
        "ident=NO_SUCH_PANEL\n"                       // 12
        "window_size=0.5,x\n"                         // 13
        "[Window00]\n"                                // 14
        "gauge06=Brenn7_Instr!Timer, 1, 2\n"          // 15
        "[Window01\n"                                 // 16
        "colour=red\n";                               // 17
    auto cfg = parse_panel_cfg(text, "panel.cfg", checks);
    // Keys and section names are quoted in lower case, as in [window00], whatever their case in
    // the file, while values such as 'Other_Module' keep their spelling.
    const char* want[] = {
        "panel.cfg:3: unknown module 'Other_Module'",
        "panel.cfg:4: unknown gauge 'No_Such'",
        "panel.cfg:5: malformed gauge position",
        "panel.cfg:6: malformed gauge line",
        "panel.cfg:7: malformed gauge line",
        "panel.cfg:9: duplicate key 'gauge05' (first at line 8)",
        "panel.cfg:10: malformed line",
        "panel.cfg:11: malformed position",
        "panel.cfg:12: unknown ident 'NO_SUCH_PANEL'",
        "panel.cfg:13: malformed window_size",
        "panel.cfg:14: duplicate section [window00] (first at line 1)",
        "panel.cfg:16: malformed section header",
    };
    expect_said(cfg.messages, want);
    ASSERT_EQ(cfg.windows.size(), 1u);
    ASSERT_EQ(cfg.windows[0].gauges.size(), 1u) << "the good line still loads";
    EXPECT_EQ(cfg.windows[0].gauges[0].gauge, "Altimeter");
    EXPECT_EQ(cfg.windows[0].gauges[0].x, 100);
    EXPECT_EQ(cfg.windows[0].size_w, 800);

    // A file that cannot be opened is reported as a message in the result, like a bad line, and
    // not by an exception.
    auto missing = bench::read_panel_cfg("/no/such/panel.cfg", checks);
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_NE(missing.messages[0].find("cannot open"), std::string::npos);
}

// The screen-composition keys in the forms real panel files write them:
// any case, one-number sizes, the simulator's own keys passed over.
TEST(PanelCfg, ReadsTheScreenKeysAsRealPanelsWriteThem) {
    const char* text =
        "[FLTSIM]\n"                         // 1
        "Title=Some aircraft\n"              // 2
        "[Window Titles]\n"                  // 3
        "WINDOW00=Main\n"                    // 4
        "Window01=Radios\n"                  // 5
        "[Window00]\n"                       // 6
        "FILE_1024=Main_1024.BMP\n"          // 7
        "Size_MM=1280\n"                     // 8
        "Window_Size=0.146\n"                // 9
        "window_size_ratio=1.5\n"            // 10
        "pixel_size=300,200\n"               // 11
        "zorder=3\n"                         // 12
        "background_color=16,32,48\n"        // 13
        "nomenu=1\n"                         // 14
        "texture=$panel\n"                   // 15
        "windowsize_ratio=2\n"               // 16
        "[Window01]\n"                       // 17
        "size_mm=100,50\n"                   // 18
        "[Views]\n"                          // 19
        "VIEW_FORWARD_WINDOWS=MAIN_PANEL\n"  // 20
        "[Default View]\n"                   // 21
        "X=0\n"                              // 22
        "[VCockpit01]\n"                     // 23
        "file=vc.bmp\n"                      // 24
        "[Colour]\n"                         // 25
        "[Color]\n"                          // 26
        "Day=255,255,250\n"                  // 27
        "Night=40,40,60\n"                   // 28
        "Luminous=200,100,50\n"              // 29
        "Lumnous=1,2,3\n";                   // 30
    auto cfg = parse_panel_cfg(text, "panel.cfg", checks);
    const std::string all = joined(cfg.messages);
    const char* want[] = {
        "panel.cfg:16: warning: unknown key 'windowsize_ratio' (did you mean 'window_size_ratio'?)",
        "panel.cfg:23: warning: [VCockpit01] is a virtual cockpit",
        "panel.cfg:25: warning: unknown section [colour] (did you mean 'color'?)",
        "panel.cfg:30: warning: unknown key 'lumnous' in [Color] (did you mean 'luminous'?)",
    };
    for (const char* w : want)
        EXPECT_NE(all.find(w), std::string::npos) << "missing: " << w << "\ngot:\n" << all;
    // The exact count also shows that the other lines are accepted in silence, among them
    // [FLTSIM], [Views], [Default View], nomenu and texture.
    EXPECT_EQ(cfg.messages.size(), std::size(want)) << all;
    for (const std::string& m : cfg.messages) EXPECT_TRUE(bench::is_warning(m)) << m;
    ASSERT_EQ(cfg.windows.size(), 2u);
    const auto& w = cfg.windows[0];
    EXPECT_EQ(w.title, "Main");
    EXPECT_EQ(w.file_1024, "Main_1024.BMP");
    EXPECT_EQ(w.size_w, 1280);
    // A single number in size_mm sets the width. The height stays 0, which means "not given" and
    // not an empty window.
    EXPECT_EQ(w.size_h, 0) << "height from the background's aspect";
    EXPECT_TRUE(w.has_window_size);
    EXPECT_DOUBLE_EQ(w.window_size[0], 0.146);
    EXPECT_EQ(w.window_size[1], 0) << "height from the window's aspect";
    EXPECT_DOUBLE_EQ(w.size_ratio, 1.5);
    EXPECT_EQ(w.pixel_w, 300);
    EXPECT_EQ(w.pixel_h, 200);
    EXPECT_EQ(w.zorder, 3);
    EXPECT_TRUE(w.has_background_color);
    // Colours pack as 0xRRGGBB with the first number in the high byte: 16,32,48 is 0x10, 0x20,
    // 0x30.
    EXPECT_EQ(w.background_color, 0x102030u);
    EXPECT_EQ(cfg.colors.day, 0xFFFFFAu);
    // 40 is 0x28 and 60 is 0x3C, so 40,40,60 becomes 0x28283C.
    EXPECT_EQ(cfg.colors.night, 0x28283Cu);
    EXPECT_EQ(cfg.colors.luminous, 0xC86432u);
    // The section is listed under its name as the file spells it, without the brackets.
    EXPECT_EQ(cfg.not_drawn, std::vector<std::string>{"VCockpit01"});

    // Values out of their range are errors, not warnings.
    auto bad = parse_panel_cfg(
        "[Window00]\nsize_mm=10\nwindow_size_ratio=0\npixel_size=0\nzorder=x\n"
        "background_color=1,2\n[Color]\nluminous=300,0,0\n",
        "p.cfg", checks);
    const std::string bad_all = joined(bad.messages);
    for (int line = 3; line <= 8; ++line) {
        if (line == 7) continue;
        EXPECT_NE(bad_all.find("p.cfg:" + std::to_string(line) + ": malformed"), std::string::npos)
            << line << "\n"
            << bad_all;
    }
    for (const std::string& m : bad.messages) EXPECT_FALSE(bench::is_warning(m)) << m;
    // at() throws if the window was lost, so a missing window fails the test instead of reading
    // past the end. The ratio of 0 is refused and the neutral 1.0 stays in its place.
    EXPECT_DOUBLE_EQ(bad.windows.at(0).size_ratio, 1.0)
        << "a bad ratio leaves the window at its size";
}

// Keys that have no place, values out of their range, and a gauge over the
// pixel limit: each said at its line, the rest loaded.
TEST(PanelCfg, SaysWhatItCannotPlaceAndLoadsTheRest) {
    const char* text =
        "sound=on\n"                                            // 1
        "[Window Titles]\n"                                     // 2
        "Window00=Main\n"                                       // 3
        "Window01=Radios\n"                                     // 4: no [Window01]
        "Title=Other\n"                                         // 5
        "[Window00]\n"                                          // 6: no size_mm
        "visible=2\n"                                           // 7
        "gauge00=Brenn7_Instr!Altimeter, 0, 0, 16384, 16384\n"  // 8
        "gauge01=Brenn7_Instr!Timer, 10, 10\n";                 // 9
    auto cfg = parse_panel_cfg(text, "p.cfg", checks);
    // The limit is on the area: 16384 x 16384 is 268435456 pixels, eight times the 33554432
    // allowed.
    const char* want[] = {
        "p.cfg:1: key 'sound' outside any section; ignored",
        "p.cfg:4: title of window 1, which has no section",
        "p.cfg:5: warning: unknown key 'title' in [Window Titles]; ignored",
        "p.cfg:6: window 0 has no size_mm; 1024 assumed",
        "p.cfg:7: malformed visible '2' (0 or 1)",
        "p.cfg:8: gauge size 16384x16384 is over the limit of 33554432 pixels",
    };
    expect_said(cfg.messages, want);
    EXPECT_EQ(cfg.errors, 1) << "the gauge over the limit alone is an error";
    ASSERT_EQ(cfg.windows.size(), 1u);
    EXPECT_EQ(cfg.windows[0].title, "Main");
    ASSERT_EQ(cfg.windows[0].gauges.size(), 1u);
    EXPECT_EQ(cfg.windows[0].gauges[0].gauge, "Timer");
}

TEST(PanelCfg, WindowTitlesStopAtTheFirstGap) {
    std::string text = "[Window Titles]\nWindow00=A\nWindow01=B\nWindow03=D\n";
    // All four sections exist, so whatever is left out below is left out because of the titles
    // alone.
    for (int i = 0; i < 4; ++i) text += "[Window0" + std::to_string(i) + "]\nsize_mm=100\n";
    auto cfg = parse_panel_cfg(text, "p.cfg", checks);
    // Window 3 has both a title and a section, but its title comes after the gap, so it is dropped
    // together with the untitled window 2.
    ASSERT_EQ(cfg.windows.size(), 2u) << joined(cfg.messages);
    EXPECT_EQ(cfg.windows[1].title, "B");
    const std::string all = joined(cfg.messages);
    EXPECT_NE(all.find("p.cfg:4: warning: Window3 comes after the gap at Window2"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("[Window2] has no title"), std::string::npos) << all;

    // At most 64 windows.
    std::string many = "[Window Titles]\n";
    // 66 titles and 66 sections, numbered 0 to 65, go two past the limit. Windows 0 to 63 load and
    // Window64 is the first one refused. The numbers have no leading zero here, so Window5 must
    // read as well as Window05.
    for (int i = 0; i < 66; ++i) many += "Window" + std::to_string(i) + "=W\n";
    for (int i = 0; i < 66; ++i) many += "[Window" + std::to_string(i) + "]\nsize_mm=10\n";
    auto big = parse_panel_cfg(many, "p.cfg", checks);
    EXPECT_EQ(big.windows.size(), 64u);
    EXPECT_NE(joined(big.messages).find("Window64 comes after the 64th title"), std::string::npos);
}

// [fltsim] alias= names another aircraft's panel folder from the folder of
// the aircraft folders; each part matches without regard to case.
TEST(PanelCfg, FollowsTheAliasToAnotherAircraftsPanel) {
    namespace fs = std::filesystem;
    // The fixed folder may still hold files from a run that stopped early, so it is emptied before
    // use.
    const fs::path root = fs::path(testing::TempDir()) / "b7_alias";
    fs::remove_all(root);
    fs::create_directories(root / "Carrier Plane" / "panel");
    fs::create_directories(root / "Trainer" / "Panel");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the parser opens the file.
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    // The alias differs from the real folders in case and uses a backslash. On a case-sensitive
    // file system it resolves only if each part is compared with the names in the folder.
    write(root / "Carrier Plane" / "panel" / "panel.cfg", "[fltsim]\nalias=TRAINER\\panel\n");
    write(root / "Trainer" / "Panel" / "Panel.CFG", "[Window00]\nsize_mm=300\nvisible=1\n");
    auto cfg =
        bench::read_panel_cfg((root / "Carrier Plane" / "panel" / "panel.cfg").string(), checks);
    ASSERT_EQ(cfg.windows.size(), 1u) << joined(cfg.messages);
    EXPECT_EQ(cfg.windows[0].size_w, 300);
    // equivalent() compares the folders themselves, so the result may spell the path in its own
    // way.
    EXPECT_TRUE(fs::equivalent(cfg.folder, root / "Trainer" / "Panel"))
        << cfg.folder << ": bitmaps come from the aliased folder";

    // Windows beside the alias: the aliased panel is used, as the simulator
    // does, and the file is told so.
    write(root / "Carrier Plane" / "panel" / "panel.cfg",
          "[Window00]\nsize_mm=50\n[fltsim]\nalias=Trainer\\panel\n");
    auto both =
        bench::read_panel_cfg((root / "Carrier Plane" / "panel" / "panel.cfg").string(), checks);
    ASSERT_EQ(both.windows.size(), 1u) << joined(both.messages);
    // The widths tell the panels apart: 300 comes from the aliased file and 50 from the window
    // beside the alias.
    EXPECT_EQ(both.windows[0].size_w, 300);
    EXPECT_NE(joined(both.messages)
                  .find("panel.cfg:4: warning: the file has windows as well as an "
                        "alias; the aliased panel is used"),
              std::string::npos)
        << joined(both.messages);

    // An alias to itself stops; an alias to nothing says where it looked.
    write(root / "Trainer" / "Panel" / "Panel.CFG", "[fltsim]\nalias=Trainer\\Panel\n");
    // The file names itself, so following the alias without a limit would not end.
    auto loop = bench::read_panel_cfg((root / "Trainer" / "Panel" / "Panel.CFG").string(), checks);
    EXPECT_NE(joined(loop.messages).find("aliases in a row"), std::string::npos)
        << joined(loop.messages);
    write(root / "Trainer" / "Panel" / "Panel.CFG", "[fltsim]\nalias=Nobody\\panel\n");
    auto none = bench::read_panel_cfg((root / "Trainer" / "Panel" / "Panel.CFG").string(), checks);
    EXPECT_TRUE(none.windows.empty());
    EXPECT_NE(joined(none.messages).find("Panel.CFG:2: alias 'Nobody\\panel' names no panel"),
              std::string::npos)
        << joined(none.messages);
    // A failed ASSERT above returns before this line, which is why the test also clears the folder
    // at its start.
    fs::remove_all(root);
}

}  // namespace
