#include "tests/bench_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace b7test {

bench::Module& module() {
    static std::unique_ptr<bench::Module> m = [] {
        std::string error;
        auto loaded = bench::Module::load(bench::default_module_path(), error);
        if (!loaded) {
            std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
            std::abort();
        }
        return loaded;
    }();
    return *m;
}

}  // namespace b7test
