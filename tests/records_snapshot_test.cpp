// The record snapshot: every record of every gauge as `gaugebench dump`
// prints it, compared with tests/golden/records.txt. A change to any number,
// string or chain of the records shows here as the first line that differs.
// B7_UPDATE_GOLDEN=1 writes the file afresh instead (docs/bench.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/host/dump.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

TEST(RecordSnapshot, EveryRecordIsAsRecorded) {
    std::ostringstream now;
    bench::dump_records(b7test::module(), now);
    const std::string file = b7test::source_dir() + "/tests/golden/records.txt";
    if (const char* u = std::getenv("B7_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << now.str();
        out.close();
        ASSERT_TRUE(out) << "cannot write " << file;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << file
                    << " (B7_UPDATE_GOLDEN=1 ctest -R b7_tests writes it)";
    std::stringstream want;
    want << in.rdbuf();
    std::istringstream a(want.str()), b(now.str());
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b) break;
        ASSERT_EQ(more_a, more_b) << file << ":" << line << ": "
                                  << (more_a ? "the module's records end here"
                                             : "the module has more records");
        ASSERT_EQ(la, lb) << file << ":" << line
                          << ": expected the first line, the module has the second";
    }
}

}  // namespace
