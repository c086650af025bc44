// What every behaviour test shares: the module, loaded once per test
// program as the simulator loads it, and a fresh bench for each test.
//
// Module state lives as long as the library: a test that relies on a
// gauge's state sets it up itself (place, click, frame) rather than assume
// the state another test left behind.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/host/host.h"

namespace b7test {

// The module next to the test program (Brenn7_Instr.so natively,
// Brenn7_Instr.gau under Wine); a failure to load it fails the test.
bench::Module& module();

class BenchTest : public ::testing::Test {
protected:
    BenchTest() : bench(module()) {}

    // Places a gauge; fails the test if the module has no such gauge.
    bench::Placement* place(const std::string& name, std::optional<std::string> parameters = {}) {
        bench::Placement* p = bench.place(name, std::move(parameters));
        EXPECT_NE(p, nullptr) << "no gauge named " << name;
        return p;
    }

    // The key events logged since the last clear, as (event, value) pairs.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sent() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const bench::KeyEvent& e : bench.events()) out.emplace_back(e.event, e.value);
        return out;
    }

    bench::Bench bench;
};

using Events = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Brings the module-wide stopwatch, which every Timer shares for the life of
// the library, to the clock view and reset, by what `timer` shows; a test
// that relies on the stopwatch calls it first. Fails the test if it cannot.
void reset_stopwatch(bench::Bench& bench, bench::Placement* timer);

}  // namespace b7test
