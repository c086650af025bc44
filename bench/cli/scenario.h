// Scenarios: small text files that drive a panel on the bench and check
// what it does (docs/bench.md has the format). `gaugebench run FILE` runs
// one; the tests run them in both hosts.
#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/host/host.h"

namespace bench {

struct ScenarioResult {
    std::vector<std::string> failures;  // "FILE:LINE: expected ...; seen ..."
    std::vector<std::string> written;   // files written (renders, the event log)
    // The scenario did not run: the check before it found errors (each in
    // `failures`, "FILE:LINE: error: ...") or the file did not read.
    bool refused = false;
    bool ok() const { return failures.empty(); }
};

struct ScenarioOptions {
    std::string out_dir;  // renders and STEM.events.log; made if missing; empty: "."
    bool strict = false;  // warnings about the panel refuse the run
    // How long the run may go on: wall-clock seconds (0: no limit), and a
    // flag that, once set (by a SIGINT handler), ends it at the next step.
    // Either way the run fails at the line it reached and still writes the
    // event log it has.
    double timeout_seconds = 0;
    const volatile std::sig_atomic_t* stop = nullptr;
    // When the command began (its first byte read): the time limit counts
    // the check of the scenario and its panel too. Unset: when the run is.
    std::optional<std::chrono::steady_clock::time_point> started = std::nullopt;
};

// Checks the whole scenario `text` (read from `path`, whose folder relative
// panel files are read from) first: every command, name and number, the
// panel it loads (as `gaugebench check` does), the gauges and windows it
// names. Any error refuses the run. Else runs it on `bench`; renders and
// the event log (STEM.events.log, STEM the file name without its
// extension) go to the output folder. Messages go to `out`.
ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                            const ScenarioOptions& options, std::ostream& out);
ScenarioResult run_scenario_file(Bench& bench, const std::string& path,
                                 const ScenarioOptions& options, std::ostream& out);
inline ScenarioResult run_scenario(Bench& bench, const std::string& text, const std::string& path,
                                   const std::string& out_dir, std::ostream& out) {
    return run_scenario(bench, text, path, ScenarioOptions{.out_dir = out_dir}, out);
}
inline ScenarioResult run_scenario_file(Bench& bench, const std::string& path,
                                        const std::string& out_dir, std::ostream& out) {
    return run_scenario_file(bench, path, ScenarioOptions{.out_dir = out_dir}, out);
}

}  // namespace bench
