// Scenarios: small text files that drive a panel on the bench and check
// what it does (docs/bench.md has the format). `gaugebench run FILE` runs
// one; the tests run them in both hosts.
#pragma once

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "bench/host.h"

namespace bench {

struct ScenarioResult {
    std::vector<std::string> failures;  // "FILE:LINE: expected ...; seen ..."
    std::vector<std::string> written;   // files written (renders, the event log)
    bool ok() const { return failures.empty(); }
};

// How long a run may go on: a wall-clock limit in seconds (0: none) and a
// flag that, once set (by a SIGINT handler, say), ends the run at the next
// step. Either way the run fails at the line it reached and still writes
// the event log it has.
struct RunLimits {
    double timeout_seconds = 0;
    const volatile std::sig_atomic_t* stop = nullptr;
};

// Runs the scenario `text` (read from `path`, whose folder relative panel
// files are read from) on `bench`; renders and the event log go to
// `out_dir`. Progress and messages go to `out`.
ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const std::string& out_dir, std::ostream& out,
                            const RunLimits& limits = {});
ScenarioResult run_scenario_file(Bench& bench, const std::string& path, const std::string& out_dir,
                                 std::ostream& out, const RunLimits& limits = {});

}  // namespace bench
