// libFuzzer target: arbitrary scenario text run on the bench against a
// small panel of the fuzz data folder, with a short time limit. Sanitizers
// catch memory and undefined-behaviour faults; the checks catch failures
// without their file and line and outputs written outside the output
// folder.
//
// Built and run by tools/fuzz.sh.
#include <cstdint>
#include <sstream>
#include <string>

#include "bench/cli/scenario.h"
#include "tests/fuzz/fuzz_bench.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench::Bench& b = fuzz::the_bench();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::data_folder() + "/fuzz.scenario";
    const std::string out = fuzz::out_folder();
    std::ostringstream sink;
    bench::ScenarioOptions options;
    options.out_dir = out;
    options.timeout_seconds = 1;  // frames 1000000 is allowed; a run need not finish it
    const bench::ScenarioResult r = bench::run_scenario(b, text, path, options, sink);
    // Every failure names its file: the scenario's, or that of a panel it
    // loads (whose name may be anything the scenario wrote).
    for (const std::string& f : r.failures)
        if (f.compare(0, path.size() + 1, path + ":") != 0 &&
            f.find(": error: ") == std::string::npos)
            fuzz::finding("scenario_fuzz", "failure without its file", f);
    for (const std::string& f : r.written)
        if (f.compare(0, out.size() + 1, out + "/") != 0 || f.find("..") != std::string::npos)
            fuzz::finding("scenario_fuzz", "written outside the output folder", f);
    b.clear_log();
    return 0;
}
