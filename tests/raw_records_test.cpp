// The real library's records read as raw bytes at the host's offsets. Only
// meaningful where pointers are 4 bytes wide (the Windows module).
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

const unsigned char* ptr(const void* base, std::size_t offset) {
    return reinterpret_cast<const unsigned char*>(at<std::uint32_t>(base, offset));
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

TEST(RawRecords, AltimeterGaugeElementsAndRectangles) {
    const void* l = b7test::module().linkage();
    const unsigned char* g = ptr(l, 24 + 28 * 4);  // entry 29
    EXPECT_EQ(at<std::uint32_t>(g, 0), 800u);
    EXPECT_STREQ(reinterpret_cast<const char*>(ptr(g, 4)), "Altimeter");
    EXPECT_EQ(at<std::uint32_t>(g, 44), 100u);
    EXPECT_EQ(at<std::uint32_t>(g, 84), 0u);  // no callback
    EXPECT_EQ(at<std::uint32_t>(g, 88), 0u);
    EXPECT_EQ(at<std::uint32_t>(g, 92), 0u);

    const unsigned char* root = ptr(ptr(g, 8), 0);
    EXPECT_EQ(at<std::uint32_t>(root, 0), 0u);
    EXPECT_EQ(at<std::int32_t>(root, 4), 1350);
    EXPECT_EQ(at<std::uint32_t>(root, 48), 0x4003u);
    EXPECT_EQ(ptr(root, 32), g);

    const unsigned char* card = ptr(ptr(root, 40), 0);
    EXPECT_EQ(at<std::uint32_t>(card, 0), 6u);
    EXPECT_EQ(at<std::int32_t>(card, 4), 1360);
    EXPECT_EQ(at<std::int32_t>(card, 8), 200);
    EXPECT_EQ(at<std::int32_t>(card, 12), 100);
    EXPECT_EQ(at<std::int32_t>(card, 24), 131);
    EXPECT_EQ(at<std::int32_t>(card, 28), 127);
    EXPECT_EQ(at<std::uint32_t>(card, 48), 0x4083u);
    EXPECT_EQ(at<std::uint32_t>(card, 140), 76u);
    EXPECT_EQ(at<double>(card, 92), 1.0);
    EXPECT_EQ(at<double>(card, 132), 1.0);
    EXPECT_EQ(at<double>(card, 172), 90.0);
    EXPECT_EQ(at<float>(card, 180), 1.0f);
    EXPECT_EQ(at<float>(card, 184), 1.0f);
    EXPECT_EQ(at<std::uint32_t>(card, 316), 0u);
    EXPECT_EQ(at<std::uint32_t>(card, 320), 0u);
    EXPECT_NE(at<std::uint32_t>(card, 324), 0u);

    const unsigned char* needle = ptr(ptr(card, 40), 0);  // 10000-feet pointer
    EXPECT_EQ(at<std::uint32_t>(needle, 0), 1u);
    EXPECT_EQ(at<std::int32_t>(needle, 4), 1390);
    EXPECT_EQ(at<std::uint32_t>(needle, 60), 74u);
    EXPECT_EQ(at<std::uint32_t>(needle, 116), 2u);
    EXPECT_EQ(at<std::uint32_t>(needle, 224), 0u);
    const unsigned char* table = ptr(needle, 112);
    EXPECT_EQ(at<std::int32_t>(table, 24 + 0), 131);
    EXPECT_EQ(at<std::int32_t>(table, 24 + 4), 177);
    EXPECT_EQ(at<double>(table, 24 + 8), 50000.0);
    const unsigned char* failures = ptr(needle, 44);
    EXPECT_EQ(at<std::uint32_t>(failures, 0), 3u);
    EXPECT_EQ(at<std::uint32_t>(failures, 4), 1u);
    EXPECT_EQ(at<std::uint32_t>(failures, 12), 7u);
    EXPECT_EQ(at<std::uint32_t>(failures, 24), 0u);

    const unsigned char* rects = ptr(g, 80);
    // Entry 3: the knob's left half, 44 bytes per entry.
    const unsigned char* left = rects + 3 * 44;
    EXPECT_EQ(at<std::uint32_t>(left, 0), 2u);
    EXPECT_EQ(at<std::int32_t>(left, 12), 21);
    EXPECT_EQ(at<std::int32_t>(left, 16), 42);
    EXPECT_EQ(at<std::int32_t>(left, 20), 2);
    EXPECT_EQ(at<std::uint32_t>(left, 28), 0x20200000u);
    EXPECT_EQ(at<std::uint32_t>(left, 32), 0x1015Cu);
    EXPECT_EQ(at<std::uint32_t>(left, 36), 0u);
    EXPECT_EQ(at<std::uint32_t>(rects + 2 * 44, 24), 0xAB3Au);
    EXPECT_EQ(at<std::uint32_t>(rects + 7 * 44, 0), 0u);
}
#else
TEST(RawRecords, ThirtyTwoBitLayoutOnly) {
    GTEST_SKIP() << "raw 32-bit offsets are read only where pointers are 4 bytes wide";
}
#endif

}  // namespace
