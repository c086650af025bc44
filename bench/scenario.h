// Scenarios: small text files that drive a panel on the bench and check
// what it does (docs/bench.md has the format). `gaugebench run FILE` runs
// one; the tests run them in both hosts.
#pragma once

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

// Runs the scenario `text` (read from `path`, whose folder relative panel
// files are read from) on `bench`; renders and the event log go to
// `out_dir`. Progress and messages go to `out`.
ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const std::string& out_dir, std::ostream& out);
ScenarioResult run_scenario_file(Bench& bench, const std::string& path,
                                 const std::string& out_dir, std::ostream& out);

}  // namespace bench
