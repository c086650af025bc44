// Folders of the source tree as the test programs find them: the build
// trees are build/native and build/win32, two levels below the source.
#pragma once

#include <cstdlib>
#include <string>

#include "bench/host/host.h"

namespace b7test {

inline std::string build_dir() {
    std::string m = bench::default_module_path();
    const auto cut = m.find_last_of("/\\");
    return cut == std::string::npos ? "." : m.substr(0, cut);
}

inline std::string source_dir() {
    if (const char* d = std::getenv("B7_SOURCE_DIR"); d && *d) return d;
    return build_dir() + "/../..";
}

}  // namespace b7test
