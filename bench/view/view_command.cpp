#include "bench/view/view_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/view/backend.h"
#include "bench/view/viewer.h"

namespace bench::view {

namespace {

int view_usage(FILE* to) {
    std::fprintf(
        to,
        "usage: gaugebench view PANEL.CFG [--module MODULE] [--log FILE] [--scale S] [--night]\n"
        "                       [--run-for SECONDS] [--in-air]\n"
        "Opens the panel in a live window: the screen is 1024 x 768 window units, S pixels\n"
        "each (default 1). --in-air starts in a climbing turn at 5000 ft, 170 kt.\n"
        "Keys: H lists them in the window.\n");
    return to == stdout ? 0 : 2;
}

bool number(const char* s, double lo, double hi, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s, &end);
    return *s && !*end && !errno && out >= lo && out <= hi;
}

}  // namespace

int view_command(int argc, char** argv) {
    ViewOptions o;
    std::string module = default_module_path();
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        bool has_v = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            v = a.substr(eq + 1), a = a.substr(0, eq), has_v = true;
        }
        auto value = [&]() -> const char* {
            if (has_v) return v.c_str();
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (a == "--help") return view_usage(stdout);
        if (a == "--night" || a == "--in-air") {
            (a == "--night" ? o.night : o.in_air) = true;
        } else if (a == "--module" || a == "--log" || a == "--scale" || a == "--run-for") {
            const char* val = value();
            if (!val) {
                std::fprintf(stderr, "gaugebench: view: %s needs a value\n", a.c_str());
                return 2;
            }
            if (a == "--module")
                module = val;
            else if (a == "--log")
                o.log_path = val;
            else if (a == "--scale" && !screen::read_scale(val, o.scale)) {
                std::fprintf(
                    stderr, "gaugebench: view: bad --scale '%s' (0.1 to 8 pixels per unit)\n", val);
                return 2;
            } else if (a == "--run-for" && !number(val, 0.1, 1e6, o.run_for)) {
                std::fprintf(stderr, "gaugebench: view: bad --run-for '%s' (seconds)\n", val);
                return 2;
            }
        } else if (a.rfind("--", 0) == 0 || !o.panel_path.empty()) {
            std::fprintf(stderr, "gaugebench: view: unexpected '%s'\n", argv[i]);
            return view_usage(stderr);
        } else {
            o.panel_path = a;
        }
    }
    if (o.panel_path.empty()) return view_usage(stderr);
    std::string error;
    auto m = Module::load(module, error);
    if (!m) {
        std::fprintf(stderr, "gaugebench: %s\n", error.c_str());
        return 1;
    }
    Viewer viewer(*m, o);
    int status = run_window(viewer);
    if (!viewer.finish() && status == 0) status = 1;
    std::fprintf(stderr, "%s\n", viewer.statistics().c_str());
    return status;
}

}  // namespace bench::view
