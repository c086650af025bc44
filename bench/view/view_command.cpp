/*
 * Turns the parsed command line into ViewOptions, then loads the module, runs the window on a
 * Viewer and prints its statistics. The viewer borrows the module, which therefore has to outlive
 * it.
 */
#include "bench/view/view_command.h"

#include <cstdio>

#include "bench/panel/screen.h"
#include "bench/sim/flightgear.h"
#include "bench/view/backend.h"

namespace bench::view {

bool read_view_options(const command_line::Args& a, ViewOptions& o) {
    o.panel_path = a.files.at(0);
    o.log_path = a.value("--log");
    o.all_events = a.has("--all-events");
    o.night = a.has("--night");
    o.in_air = a.has("--in-air");
    o.edit = a.has("--edit");
    if (a.has("--feed")) {
        std::string error;
        if (!FlightGearFeed::read_spec(a.value("--feed"), o.feed_port, error)) {
            command_line::usage_error(a, "--feed: " + error);
            return false;
        }
    }
    return command_line::number(a, "--scale", screen::kMinScale, screen::kMaxScale, 1.0, o.scale) &&
           command_line::number(a, "--run-for", 0.1, 1e6, 0, o.run_for);
}

int view_command(const std::string& module, const ViewOptions& o) {
    std::string error;
    auto m = Module::load(module, error);
    if (!m) {
        std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
        return 1;
    }
    Viewer viewer(*m, o);
    int status = run_window(viewer);
    // finish() comes first in the test so that it runs even after a window failure, saving edits
    // and closing the log; its own failure changes only a status of 0.
    if (!viewer.finish() && status == 0) status = 1;
    std::fprintf(stderr, "%s\n", viewer.statistics().c_str());
    return status;
}

}  // namespace bench::view
