// The real library's exported records read as raw bytes at the host's
// offsets. Only meaningful where pointers are 4 bytes wide (the Windows
// module); the offsets of every other record are checked where the records
// are declared (abi/gauge_records.h), and their values by the snapshot.
#include <cstring>

#include "tests/bench_fixture.h"

namespace {

#if defined(__i386__)
template <typename T>
T at(const void* base, std::size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

TEST(RawRecords, LinkageAndImportTable) {
    const void* l = b7test::module().linkage();
    EXPECT_EQ(at<std::uint32_t>(l, 0), 0x13u);
    EXPECT_NE(at<std::uint32_t>(l, 4), 0u);
    EXPECT_NE(at<std::uint32_t>(l, 8), 0u);
    EXPECT_EQ(at<std::uint32_t>(l, 12), 0u);
    EXPECT_EQ(at<std::uint32_t>(l, 16), 0u);
    EXPECT_EQ(at<std::uint32_t>(l, 20), 0x900u);
    EXPECT_EQ(at<std::uint32_t>(l, 24 + 76 * 4), 0u);
    const void* it = b7test::module().import_table();
    EXPECT_EQ(at<std::uint32_t>(it, 0), 0x0Fu);
    EXPECT_EQ(at<std::uint32_t>(it, 8), 0u);
    EXPECT_EQ(at<std::uint32_t>(it, 12), 0u);
}
#else
TEST(RawRecords, ThirtyTwoBitLayoutOnly) {
    GTEST_SKIP() << "raw 32-bit offsets are read only where pointers are 4 bytes wide";
}
#endif

}  // namespace
