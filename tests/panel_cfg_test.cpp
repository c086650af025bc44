// Reading panel.cfg: what loads, and what is reported with file and line.
#include <gtest/gtest.h>

#include "bench/panel_cfg.h"

namespace {

using bench::parse_panel_cfg;

const bench::PanelCfgChecks checks{"Brenn7_Instr", [](const std::string& g) {
                                       return g == "Altimeter" || g == "Radios_Toggle" || g == "Timer";
                                   }};

TEST(PanelCfg, ReadsWindowsTitlesAndGauges) {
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
    EXPECT_TRUE(cfg.messages.empty()) << cfg.messages.front();
    ASSERT_EQ(cfg.windows.size(), 2u);
    const auto& w = cfg.windows[0];
    EXPECT_EQ(cfg.folder, "/p");
    EXPECT_EQ(w.title, "Main Panel");
    EXPECT_EQ(cfg.windows[1].title, "Radios");
    EXPECT_EQ(w.file, "panel.bmp");
    EXPECT_EQ(w.size_w, 1024);
    EXPECT_EQ(w.size_h, 700);
    EXPECT_EQ(w.position, 7);
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(w.has_ident);
    EXPECT_EQ(w.ident, 0u);
    EXPECT_DOUBLE_EQ(w.window_size[1], 0.6);
    EXPECT_DOUBLE_EQ(w.window_pos[1], 0.4);
    ASSERT_EQ(w.gauges.size(), 2u);
    EXPECT_EQ(w.gauges[0].gauge, "Altimeter") << "gauges in number order";
    EXPECT_EQ(w.gauges[0].w, 262);
    EXPECT_EQ(w.gauges[0].h, 0) << "no height given";
    EXPECT_FALSE(w.gauges[0].has_params);
    EXPECT_EQ(w.gauges[1].params, "t50 b130 hTOGGLE_THROTTLE_WINDOW");
    EXPECT_EQ(w.gauges[1].line, 12);
    EXPECT_EQ(cfg.windows[1].ident, 1234u);
    EXPECT_EQ(cfg.windows[1].gauges[0].params, "a, b,c") << "commas belong to the parameter string";
}

TEST(PanelCfg, ReportsWhatDoesNotReadAndLoadsTheRest) {
    const char* text =
        "[Window00]\n"                                    // 1
        "size_mm=800\n"                                   // 2
        "gauge00=Other_Module!Altimeter, 1, 2\n"          // 3
        "gauge01=Brenn7_Instr!No_Such, 1, 2\n"            // 4
        "gauge02=Brenn7_Instr!Altimeter, x, 2\n"          // 5
        "gauge03=Brenn7_Instr Altimeter, 1, 2\n"          // 6
        "gauge04=Brenn7_Instr!Altimeter, 1\n"             // 7
        "gauge05=Brenn7_Instr!Altimeter, 100, 200\n"      // 8
        "gauge05=Brenn7_Instr!Timer, 1, 2\n"              // 9
        "this line has no equals sign\n"                  // 10
        "position=12\n"                                   // 11
        "ident=NO_SUCH_PANEL\n"                           // 12
        "window_size=0.5\n"                               // 13
        "[Window00]\n"                                    // 14
        "gauge06=Brenn7_Instr!Timer, 1, 2\n"              // 15
        "[Window01\n"                                     // 16
        "colour=red\n";                                   // 17
    auto cfg = parse_panel_cfg(text, "panel.cfg", checks);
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
    std::string all;
    for (const std::string& m : cfg.messages) all += m + "\n";
    for (const char* w : want) EXPECT_NE(all.find(w), std::string::npos) << "missing: " << w << "\ngot:\n" << all;
    EXPECT_EQ(cfg.messages.size(), std::size(want)) << all;
    ASSERT_EQ(cfg.windows.size(), 1u);
    ASSERT_EQ(cfg.windows[0].gauges.size(), 1u) << "the good line still loads";
    EXPECT_EQ(cfg.windows[0].gauges[0].gauge, "Altimeter");
    EXPECT_EQ(cfg.windows[0].gauges[0].x, 100);
    EXPECT_EQ(cfg.windows[0].size_w, 800);

    auto missing = bench::read_panel_cfg("/no/such/panel.cfg", checks);
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_NE(missing.messages[0].find("cannot open"), std::string::npos);
}

}  // namespace
