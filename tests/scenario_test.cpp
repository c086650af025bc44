// Scenarios through the bench, in both hosts: the demo passes, and a
// failing expectation says its line, what it wanted and what it saw.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/scenario.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

using ScenarioTest = b7test::BenchTest;

using b7test::BenchTest;

std::string all(const bench::ScenarioResult& r) {
    std::string s;
    for (const std::string& f : r.failures) s += f + "\n";
    return s;
}

TEST_F(ScenarioTest, DemoScenarioPasses) {
    // The demo runs the stopwatch, which other tests of this program use.
    bench::Placement* timer = place("Timer");
    ASSERT_NE(timer, nullptr);
    b7test::reset_stopwatch(bench, timer);
    bench.remove(timer);
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/demo.scenario";
    bench::ScenarioResult r = bench::run_scenario_file(bench, path, b7test::build_dir(), out);
    EXPECT_TRUE(r.ok()) << all(r) << out.str();
    EXPECT_GE(r.written.size(), 6u) << "five renders and the event log";
}

TEST_F(ScenarioTest, ScenarioFailuresSayLineWantedAndSeen) {
    const std::string text =
        "panel panel.cfg\n"                       // 1
        "send 0x10065\n"                          // 2
        "expect event 0x10064\n"                  // 3
        "expect var 23 0x1900\n"                  // 4
        "click Altimeter 200 5\n"                 // 5: nothing answers there
        "click Old_COM1 10 10\n"                  // 6: its window is closed
        "expect window RADIO_STACK_PANEL open\n"  // 7
        "frobnicate 3\n"                          // 8
        "frames 1\n"                              // 9
        "expect shown Altimeter 2.rot 0.02 0.001\n"  // 10: 29.92 - 29.9, passes
        "click Altimeter 45 220\n"                // 11
        "expect no-event 0x1015B\n";              // 12
    std::ostringstream out;
    const std::string path = b7test::source_dir() + "/examples/failing.scenario";
    bench::ScenarioResult r = bench::run_scenario(bench, text, path, b7test::build_dir(), out);
    const std::string got = all(r);
    EXPECT_NE(got.find("failing.scenario:3: expected event 0x10064; seen: 0x10065 0"), std::string::npos) << got;
    EXPECT_EQ(got.find("failing.scenario:4:"), std::string::npos) << "118.00 + 1 MHz is 0x1900\n" << got;
    EXPECT_NE(got.find("failing.scenario:5: nothing answers a click at 200,5 of Altimeter"), std::string::npos) << got;
    EXPECT_NE(got.find("failing.scenario:6: no open window shows gauge 'Old_COM1'"), std::string::npos) << got;
    EXPECT_NE(got.find("failing.scenario:7: expected window RADIO_STACK_PANEL open; it is closed"), std::string::npos) << got;
    EXPECT_NE(got.find("failing.scenario:8: cannot read 'frobnicate'"), std::string::npos) << got;
    EXPECT_EQ(got.find("failing.scenario:10:"), std::string::npos) << got;
    EXPECT_NE(got.find("failing.scenario:12: expected no event 0x1015B"), std::string::npos) << got;
    EXPECT_EQ(r.failures.size(), 6u) << got;
}

}  // namespace
