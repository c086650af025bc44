// What the fuzz targets share: the module loaded once, on one bench, and a
// finding that stops the run with the input that caused it (libFuzzer
// keeps it in its artifacts).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/host/host.h"

namespace fuzz {

[[noreturn]] inline void finding(const char* target, const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s: %s\n", target, what, detail.c_str());
    std::abort();
}

inline bench::Bench& the_bench() {
    static std::unique_ptr<bench::Module> module = [] {
        std::string error;
        auto m = bench::Module::load(bench::default_module_path(), error);
        if (!m) finding("fuzz", "cannot load the module", error);
        return m;
    }();
    static bench::Bench bench(*module);
    return bench;
}

// The folder of the targets' own files (a panel for the scenarios, a
// background bitmap) and the folder their runs write to, given by the build.
inline std::string data_folder() { return B7_FUZZ_DATA; }
inline std::string out_folder() { return B7_FUZZ_OUT; }

}  // namespace fuzz
