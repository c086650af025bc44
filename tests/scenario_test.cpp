// Scenarios through the bench, in both hosts: the demo passes, and a
// failing expectation says its line, what it wanted and what it saw.
#include "bench/cli/scenario.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using ScenarioTest = b7test::BenchTest;

using b7test::BenchTest;

// Joins the failures into one string, one to a line, so a test can search for a message wherever
// it stands and print the whole list when an expectation fails. A result without failures gives an
// empty string.
std::string all(const bench::ScenarioResult& r) {
    std::string s;
    for (const std::string& f : r.failures) s += f + "\n";
    return s;
}

TEST_F(ScenarioTest, DemoScenarioPasses) {
    // The demo runs the stopwatch, which other tests of this program use.
    bench::Placement* timer = place("Timer");
    // ASSERT ends the test here on null, since the next lines hand the pointer to
    // reset_stopwatch() and remove().
    ASSERT_NE(timer, nullptr);
    b7test::reset_stopwatch(bench, timer);
    // The gauge was placed only for the reset and goes before the scenario starts; timer is not
    // used after this.
    bench.remove(timer);
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/demo.scenario";
    // run_scenario_file() takes its lines from the file at path, while most tests below hand their
    // text straight to run_scenario().
    bench::ScenarioResult r = bench::run_scenario_file(bench, path, b7test::build_dir(), out);
    EXPECT_TRUE(r.ok()) << all(r) << out.str();
    // A lower bound, 5 + 1 = 6, so a demo that writes a further file still passes.
    EXPECT_GE(r.written.size(), 6u) << "five renders and the event log";
}

TEST_F(ScenarioTest, ScenarioFailuresSayLineWantedAndSeen) {
    const std::string text =
        "panel panel.cfg\n"                          // 1
        "send com1_whole_mhz_up\n"                   // 2: names and numbers alike
        "expect event 0x10064\n"                     // 3
        "expect var com1_frequency 0x1900\n"         // 4
        "click Altimeter 200 5\n"                    // 5: nothing answers there
        "click Old_COM1 10 10\n"                     // 6: its window is closed
        "expect window RADIO_STACK_PANEL open\n"     // 7
        "expect window \"Radio Stack\" closed\n"     // 8: passes
        "frames 1\n"                                 // 9
        "expect shown Altimeter 2.rot 0.02 0.001\n"  // 10: 29.92 - 29.9, passes
        "click Altimeter 45 220\n"                   // 11
        "expect no-event altimeter_setting_up\n"     // 12
        "expect shown Altimeter 99 0\n"              // 13
        "drag Altimeter 200 5\n"                     // 14
        "expect var com1_frequency 0x1850\n";        // 15
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/failing.scenario";
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, b7test::build_dir(), out);
    const std::string got = all(r);
    // Not refused means the text passed its check and ran, so the failures below come from running
    // the lines, not from reading them.
    EXPECT_FALSE(r.refused) << got;
    // Lines 4, 8 and 10 pass (118.00 + 1 MHz is 0x1900; 29.92 - 29.9 turns
    // the Kohlsman card by 0.02).
    const char* const want[] = {
        "failing.scenario:3: expected event 0x10064 com1_whole_mhz_down; seen: 0x10065 "
        "com1_whole_mhz_up 0",
        "failing.scenario:5: nothing answers a click at 200,5 of Altimeter",
        "failing.scenario:6: no open window shows gauge 'Old_COM1'",
        "failing.scenario:7: expected window RADIO_STACK_PANEL open; it is closed",
        "failing.scenario:12: expected no event 0x1015B altimeter_setting_up",
        "failing.scenario:13: Altimeter has 6 elements, not 99",
        "failing.scenario:14: nothing answers a drag at 200,5 of Altimeter",
        "failing.scenario:15: expected token 23 com1_frequency = 0x1850; seen 0x1900",
    };
    // A search for part of the text: want starts at the file name, so the folder in front of it
    // does not matter.
    for (const char* w : want) EXPECT_NE(got.find(w), std::string::npos) << w << "\n" << got;
    EXPECT_EQ(r.failures.size(), std::size(want)) << got;
}

// The whole file is read and checked before anything runs: every line
// that does not read is reported, with the nearest name for a typo, and no
// line runs (no events, no log, no render).
TEST_F(BenchTest, ScenarioWithMistakesIsRefusedBeforeItRuns) {
    const std::string text =
        "panel panel.cfg\n"                      // 1
        "send master_circuit_1_toggle\n"         // 2: fine
        "render first.png\n"                     // 3: fine
        "clik Master_Switch 10 10\n"             // 4
        "expect event master_circut_1_toggle\n"  // 5
        "set indicated_airsped 120\n"            // 6
        "click Altimetr 10 10\n"                 // 7: not on the panel
        "open RADIO_STACK\n"                     // 8: no such window
        "frames ten\n"                           // 9
        "expect var 61 fast\n"                   // 10
        "expect shown Altimeter 2.z 0\n"         // 11
        "send 5\n";                              // 12: not a key event
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/typos.scenario";
    const std::string folder = b7test::build_dir() + "/refused_scenario";
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, folder, out);
    const std::string got = all(r);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.written.empty()) << "nothing runs, nothing is written";
    EXPECT_TRUE(bench.log().empty()) << "no event was sent";
    const char* const want[] = {
        "typos.scenario:4: error: unknown command 'clik' (did you mean 'click'?)",
        "typos.scenario:5: error: unknown key event 'master_circut_1_toggle' (did you mean "
        "'master_circuit_1_toggle'?)",
        "typos.scenario:6: error: unknown token 'indicated_airsped' (did you mean "
        "'indicated_airspeed'?)",
        "typos.scenario:7: error: the panel has no gauge 'Altimetr' (did you mean 'Altimeter'?)",
        "typos.scenario:8: error: the panel has no window 'RADIO_STACK' (did you mean "
        "'RADIO_STACK_PANEL'?)",
        "typos.scenario:9: error: bad frame count 'ten'",
        "typos.scenario:10: error: bad value 'fast'",
        "typos.scenario:11: error: bad element '2.z'",
        "typos.scenario:12: error: bad key event '5'",
    };
    for (const char* w : want) EXPECT_NE(got.find(w), std::string::npos) << w << "\n" << got;
    // Twelve lines less the three sound ones leave nine messages, one for each mistake; a second
    // message for the same line would fail here.
    EXPECT_EQ(r.failures.size(), std::size(want)) << got;
}

// Lines of a known command in the wrong shape: each says the form it wants
// or what is wrong with the word at fault.
TEST_F(BenchTest, ScenarioLinesOfTheWrongShapeSayTheirForm) {
    // clang-format off
    const struct {
        // One scenario line; its place in the table decides its line number.
        const char* line;
        // The text expected after "error: ", or nullptr for a line that must read without one.
        // That is the first case, which names the panel the gauge and window cases are checked
        // against, so it has to stay first.
        const char* message;
    } cases[] = {
        {"panel panel.cfg", nullptr},
        {"send com1_whole_mhz_up 1 many",    "bad count 'many' (1 to 10000)"},
        {"send panel_window_open NO_PANEL",  "bad value 'NO_PANEL' (a whole number from 0 to 4294967295, or a panel ident)"},
        {"set 0 1",                          "token 0 is no token"},
        {"set 12abc 1",                      "bad token '12abc' (a name or a number)"},
        {"seconds -1",                       "bad seconds '-1' (0 to 36000)"},
        {"click Altimeter 10",               "'click' wants GAUGE X Y [left|right]"},
        {"click Altimeter ten 10",           "bad point 'ten 10' (gauge pixels)"},
        {"click Altimeter#0 10 10",          "bad placement 'Altimeter#0' (GAUGE or GAUGE#N, N from 1)"},
        {"click Altimeter 10 10 middle",     "bad button 'middle' (left or right)"},
        {"hold Altimeter 10 10 long",        "bad frame count 'long'"},
        {"click Altimeter#2 10 10",          "the panel has 1 Altimeter gauge(s), not 2"},
        {"open window x",                    "bad window number 'x'"},
        {"open window 99",                   "the panel has no window 'window 99'"},
        {"close Radio Stack",                "want one window: a panel ident name or number, a title, or 'window N'"},
        {"night maybe",                      "'night' wants on or off"},
        {"start air 100 90 120",             "bad altitude '100' (500 to 40000)"},
        {"start air 5000 90 400",            "bad airspeed '400' (90 to 350)"},
        {"expect evnt 0x10064",              "unknown expectation 'evnt' (did you mean 'event'?)"},
        {"expect event",                     "'expect event' wants EVENT [VALUE]"},
        {"expect var 61",                    "'expect var' wants TOKEN VALUE [TOL]"},
        {"expect var 61 120 close",          "bad tolerance 'close' (a number)"},
        {"expect shown Altimeter 2",         "'expect shown' wants GAUGE N[.x|.y|.rot] VALUE [TOL]"},
        {"expect window RADIO_STACK_PANEL ajar", "'expect window' wants a window and open or closed"},
    };
    // clang-format on
    std::string text;
    // One newline per case keeps case i on line i + 1; a line break inside a case would shift the
    // numbers of those after it.
    for (const auto& c : cases) text += std::string(c.line) + "\n";
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/shapes.scenario";
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, b7test::build_dir(), out);
    const std::string got = all(r);
    EXPECT_TRUE(r.refused) << got;
    std::size_t wanted = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A null message cannot be joined to a string, so the case is skipped here; should its
        // line report an error after all, the count at the end shows it.
        if (!cases[i].message) continue;
        ++wanted;
        // Cases count from 0 and lines from 1: the case at index 1 must give "shapes.scenario:2:
        // error: bad count 'many' (1 to 10000)".
        const std::string want =
            "shapes.scenario:" + std::to_string(i + 1) + ": error: " + cases[i].message;
        EXPECT_NE(got.find(want), std::string::npos) << want << "\n" << got;
    }
    EXPECT_EQ(r.failures.size(), wanted) << got;
}

// Two files that cannot be opened, each refusing the run: first the panel a scenario names, then
// the scenario itself.
TEST_F(BenchTest, ScenarioRefusesAPanelWithErrorsAndAMissingFile) {
    std::ostringstream out;
    const std::string dir = b7test::source_dir() + "/examples";
    bench::ScenarioResult r = bench::run_scenario(bench, "panel no_such.cfg\nframes 1\n",
                                                  dir + "/a.scenario", b7test::build_dir(), out);
    EXPECT_TRUE(r.refused);
    // The missing panel is reported twice: under its own name with the cause, and at the scenario
    // line that asked for it, with the number of errors.
    EXPECT_NE(all(r).find("no_such.cfg: error: cannot open"), std::string::npos) << all(r);
    EXPECT_NE(all(r).find("a.scenario:1: error: panel no_such.cfg: 1 error"), std::string::npos)
        << all(r);

    // The new result replaces the old, so all(r) now holds this run's failures alone.
    r = bench::run_scenario_file(bench, dir + "/no_such.scenario", b7test::build_dir(), out);
    EXPECT_TRUE(r.refused);
    // The message has no line number, as no line could be read.
    EXPECT_NE(all(r).find("no_such.scenario: error: cannot open"), std::string::npos) << all(r);
}

}  // namespace
