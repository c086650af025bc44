// The panel lint, as `gaugebench check` runs it: one mistake per case in an
// otherwise clean panel.cfg, and the one message it must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/panel/check.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using b7test::BenchTest;

// Clean as it stands; each case puts its text at line 9.
std::string panel_with(const std::string& line9) {
    return "[Window Titles]\n"                                // 1
           "Window00=Main\n"                                  // 2
           "Window01=Radios\n"                                // 3
           "\n"                                               // 4
           "[Window00]\n"                                     // 5
           "size_mm=400,300\n"                                // 6
           "ident=MAIN_PANEL\n"                               // 7
           "gauge00=Brenn7_Instr!Altimeter, 10, 10, 140\n" +  // 8
           line9 +
           "\n" +                                                         // 9
           "\n"                                                           // 10
           "[Window01]\n"                                                 // 11
           "size_mm=200,100\n"                                            // 12
           "ident=RADIO_STACK_PANEL\n"                                    // 13
           "gauge00=Brenn7_Instr!Close_Subpanel, 170, 70, 19, 19, c50\n"  // 14
           "gauge01=Brenn7_Instr!Radios_Toggle, 10, 70, 19, 19, t0\n";    // 15
}

struct LintCase {
    const char* line9;
    const char* message;  // after "FILE:"
};

// clang-format off
const LintCase kCases[] = {
    // Size fields that are not numbers are errors, not parameter strings.
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 200, 10, 18O",
     "9: error: size field '18O' is not a whole number from 0 to 16384"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 200, 10, -50",
     "9: error: size field '-50' is not a whole number"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 200, 10, 150 ; big",
     "9: error: size field '150 ; big' is not a whole number from 0 to 16384 (';' starts no comment here; use //)"},
    // Lines that do not read.
    {"gauge01 Brenn7_Instr!Airspeed_Kts", "9: error: malformed line"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts", "9: error: malformed gauge line"},
    {"gauge00=Brenn7_Instr!Airspeed_Kts, 200, 10", "9: error: duplicate key 'gauge00' (first at line 8"},
    // Names, with the nearest for a typo.
    {"gauge01=Brenn7_Instr!Altimetr, 200, 10",
     "9: error: unknown gauge 'Altimetr' in Brenn7_Instr (did you mean 'Altimeter'?)"},
    {"gauge01=Bren7_Instr!Altimeter, 200, 10",
     "9: error: unknown module 'Bren7_Instr' (did you mean 'Brenn7_Instr'?)"},
    {"gauge01=Other_Module!Dial, 200, 10",
     "9: warning: gauge of module 'Other_Module' skipped (the bench loads Brenn7_Instr only)"},
    // Where it stands in its window, and at what scale.
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 500, 10, 150",
     "9: error: Airspeed_Kts at 500,10 150x150 is outside window 0 \"Main\" (400x300); it is never seen"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 200, 200, 150",
     "9: warning: Airspeed_Kts at 200,200 150x150 runs off the bottom edge by 50 of window 0 \"Main\" (400x300)"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 100, 10, 150",
     "9: warning: Airspeed_Kts at 100,10 150x150 overlaps Altimeter at 10,10 140x135.73 (line 8) by 50x135.73"},
    {"gauge01=Brenn7_Instr!Altimeter, 250, 10, 140\ngauge02=Brenn7_Instr!Airspeed_Kts, 200, 10, 120",
     "10: warning: Airspeed_Kts at 200,10 120x120 overlaps Altimeter at 250,10 140x135.73 (line 9) by 70x120"},
    {"gauge01=Brenn7_Instr!Map_Toggle, 200, 10, 30",
     "9: warning: Map_Toggle at 200,10 30x30 is drawn at 2.5 times its bitmaps' size (12x12): blurry above 2"},
    {"gauge01=Brenn7_Instr!Airspeed_Kts, 200, 10, 100",
     "9: warning: Airspeed_Kts at 200,10 100x100 is drawn at 0.44 times its bitmaps' size (226x226): unreadable below 0.5"},
    // Parameter strings.
    {"gauge01=Brenn7_Instr!Radios_Toggle, 200, 10, 19, 19, t300",
     "9: error: Radios_Toggle opens, closes or toggles panel ident 300, which no window has"},
    {"gauge01=Brenn7_Instr!Radios_Toggle, 200, 10, 19, 19, tRADIO_STAK",
     "9: error: Radios_Toggle: 'tRADIO_STAK' names no panel ident (did you mean 'RADIO_STACK_PANEL'?)"},
    {"gauge01=Brenn7_Instr!Altimeter, 200, 10, 140, 136, fast",
     "9: warning: Altimeter reads no parameter string; 'fast' is ignored"},
    // Windows.
    {"file=no_such.bmp",
     "9: error: background bitmap 'no_such.bmp' not found"},
    {"file=not_a.bmp",
     "9: error: background bitmap 'not_a.bmp' does not read as a BMP"},
};
// clang-format on

TEST_F(BenchTest, LintGivesOneMessagePerMistake) {
    // The panel's folder, with a background that is no bitmap.
    const std::string folder = b7test::build_dir() + "/lint_panel";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/not_a.bmp") << "plain text";
    const std::string path = folder + "/panel.cfg";

    const bench::LintedPanel clean = bench::lint_panel_text(bench, panel_with(""), path);
    EXPECT_TRUE(clean.diagnostics.list.empty()) << clean.diagnostics.list.front().str();

    for (const LintCase& c : kCases) {
        SCOPED_TRACE(c.line9);
        const bench::LintedPanel lp = bench::lint_panel_text(bench, panel_with(c.line9), path);
        ASSERT_EQ(lp.diagnostics.list.size(), 1u);
        const bench::Diagnostic& d = lp.diagnostics.list.front();
        const std::string want = path + ":" + c.message;
        EXPECT_EQ(d.str().compare(0, want.size(), want), 0) << d.str() << "\nwanted " << want;
        // Errors fail the check; warnings only with --strict.
        EXPECT_EQ(lp.diagnostics.failed(false), d.error);
        EXPECT_TRUE(lp.diagnostics.failed(true));
    }

    const bench::LintedPanel empty = bench::lint_panel_text(
        bench, "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=400,300\n", path);
    ASSERT_EQ(empty.diagnostics.list.size(), 1u);
    EXPECT_EQ(empty.diagnostics.list[0].str(),
              path + ":3: warning: window 0 \"Main\" has no gauges");
}

// What is skipped does not load: the panel renders what is left.
// A small gauge wholly inside an earlier one is drawn over it, as a knob
// on its instrument: no overlap.
TEST_F(BenchTest, LintTakesAGaugeOnAnotherAsMeant) {
    const bench::LintedPanel lp = bench::lint_panel_text(
        bench, panel_with("gauge01=Brenn7_Instr!Gyro_Compass_Knob, 100, 100, 40"), "panel.cfg");
    EXPECT_TRUE(lp.diagnostics.list.empty()) << lp.diagnostics.list.front().str();
}

TEST_F(BenchTest, LintLeavesOutTheGaugesItCannotPlace) {
    const bench::LintedPanel lp = bench::lint_panel_text(
        bench,
        panel_with(
            "gauge01=Brenn7_Instr!Altimetr, 200, 10\ngauge02=Brenn7_Instr!Timer, 200, 10, 150"),
        "panel.cfg");
    ASSERT_EQ(lp.cfg.windows.size(), 2u);
    ASSERT_EQ(lp.cfg.windows[0].gauges.size(), 2u);
    EXPECT_EQ(lp.cfg.windows[0].gauges[1].gauge, "Timer");
}

// Its sandbox placements, clicks and models leave the caller's bench as it
// was: handlers, variables and log.
TEST_F(BenchTest, LintLeavesTheBenchAsItWas) {
    int events = 0;
    bench.on_event = [&](std::uint32_t, std::uint32_t) { ++events; };
    bench.sim.set(61, 123);
    bench::lint_panel_text(bench, panel_with("gauge01=Brenn7_Instr!Master_Switch, 200, 10"),
                           "panel.cfg");
    EXPECT_EQ(bench.sim.number(61), 123);
    EXPECT_TRUE(bench.log().empty());
    ASSERT_TRUE(bench.on_event);
    bench.on_event(0x10000, 0);
    EXPECT_EQ(events, 1) << "the sandbox's clicks reached the caller's handler";
}

TEST_F(BenchTest, LintOfAMissingFileSaysSo) {
    const bench::LintedPanel lp = bench::lint_panel_file(bench, "no/such/panel.cfg");
    ASSERT_EQ(lp.diagnostics.list.size(), 1u);
    EXPECT_EQ(lp.diagnostics.list[0].str(),
              "no/such/panel.cfg: error: cannot open (no such file, or not readable)");
}

// Thousands of stacked gauges are a short report: each kind of warning is
// said 20 times a window, then counted in one line at the window's line.
TEST_F(BenchTest, LintCapsTheWarningsOfAKind) {
    std::string text = "[Window00]\nsize_mm=400,300\n";
    constexpr int kGauges = 2000;
    for (int i = 0; i < kGauges; ++i)
        text += "gauge" + std::to_string(i) + "=Brenn7_Instr!Altimeter, " + std::to_string(i % 7) +
                ", 10, 262\n";
    const bench::LintedPanel lp = bench::lint_panel_text(bench, text, "panel.cfg");
    int overlaps = 0;
    std::string summary;
    for (const bench::Diagnostic& d : lp.diagnostics.list) {
        if (d.text.find(" overlaps ") != std::string::npos) {
            ++overlaps;
            EXPECT_LE(d.line, 9) << "the first overlaps in line order: " << d.str();
        }
        if (d.text.find("more overlaps") != std::string::npos) summary = d.str();
    }
    EXPECT_EQ(overlaps, 20);
    // Every pair overlaps but those at one x: 7 columns of about 286 each.
    std::size_t pairs = 0;
    for (int i = 0; i < kGauges; ++i)
        for (int j = 0; j < i; ++j) pairs += i % 7 != j % 7;
    std::string more = std::to_string(pairs - 20);
    for (int at = static_cast<int>(more.size()) - 3; at > 0; at -= 3)
        more.insert(static_cast<std::size_t>(at), ",");
    EXPECT_EQ(summary, "panel.cfg:1: warning: window 0: ... and " + more + " more overlaps");
    EXPECT_LT(lp.diagnostics.list.size(), 100u);
}

// Each message of an alias chain names its own file and line, and keeps
// its severity: the hops are warnings, the loop that ends the chain is the
// error.
TEST_F(BenchTest, LintOfAnAliasChainSaysWhichFileSaidWhat) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "b7_alias_lint";
    fs::remove_all(root);
    fs::create_directories(root / "A" / "panel");
    fs::create_directories(root / "B" / "panel");
    std::ofstream(root / "A" / "panel" / "panel.cfg") << "[fltsim]\nalias=B\\panel\n";
    std::ofstream(root / "B" / "panel" / "panel.cfg") << "// looped\n[fltsim]\nalias=B\\panel\n";
    const std::string top = (root / "A" / "panel" / "panel.cfg").string();
    const bench::LintedPanel lp = bench::lint_panel_file(bench, top);
    int warnings = 0, errors = 0;
    for (const bench::Diagnostic& d : lp.diagnostics.list) {
        const bool in_b = d.file.find("B/panel/panel.cfg") != std::string::npos;
        EXPECT_TRUE(d.file == top ? d.line == 2 : in_b && d.line == 3) << d.str();
        EXPECT_EQ(d.text.find("panel.cfg:"), std::string::npos) << "a second FILE: " << d.str();
        (d.error ? errors : warnings) += 1;
        if (d.error) {
            EXPECT_NE(d.text.find("aliases in a row"), std::string::npos) << d.str();
        }
    }
    EXPECT_EQ(errors, 1);
    EXPECT_GT(warnings, 1);
    fs::remove_all(root);
}

// A binary panel.cfg is quoted safely: control bytes and bytes that are not
// UTF-8 print as \xNN, UTF-8 text as it is.
TEST_F(BenchTest, LintQuotesWhatIsNotTextAsEscapes) {
    const bench::LintedPanel lp = bench::lint_panel_text(
        bench, "[Window00]\nsize_mm=100\n\x1b[31m\x9b\xff \xc3\xa9t\xc3\xa9\n", "p.cfg");
    std::string said;
    for (const bench::Diagnostic& d : lp.diagnostics.list)
        if (d.line == 3) said = d.str();
    EXPECT_EQ(
        said,
        "p.cfg:3: error: malformed line '\\x1B[31m\\x9B\\xFF \xc3\xa9t\xc3\xa9' (want key=value)");
}

}  // namespace
