// The bench's bounded logs and its variable store.
#include <gtest/gtest.h>

#include <vector>

#include "bench/base/ring.h"
#include "tests/bench_fixture.h"

namespace {

std::vector<int> contents(const bench::Ring<int>& r) { return {r.begin(), r.end()}; }

TEST(Ring, KeepsTheLastEntriesAndCountsTheDropped) {
    // Each pushed value is its own index, so the kept list is the last of 0..pushes-1 and dropped
    // is whatever no longer fits: 11 pushes into 4 places keep 7 to 10 and drop 7.
    struct Case {
        std::size_t capacity;
        int pushes;
        std::vector<int> kept;
        std::uint64_t dropped;
    };
    // clang-format off
    const Case cases[] = {
        {4, 0, {}, 0},
        {4, 3, {0, 1, 2}, 0},
        {4, 4, {0, 1, 2, 3}, 0},
        {4, 5, {1, 2, 3, 4}, 1},
        {4, 11, {7, 8, 9, 10}, 7},
        {1, 3, {2}, 2},
        {0, 2, {1}, 1},  // a capacity of 0 keeps one
    };
    // clang-format on
    for (const Case& c : cases) {
        bench::Ring<int> r(c.capacity);
        for (int i = 0; i < c.pushes; ++i) r.push(i);
        EXPECT_EQ(contents(r), c.kept) << c.capacity << " after " << c.pushes;
        EXPECT_EQ(r.dropped(), c.dropped);
        EXPECT_EQ(r.pushed(), static_cast<std::uint64_t>(c.pushes));
        // The first case pushes nothing, so back() is asked only of a ring that holds an entry.
        if (!r.empty()) {
            EXPECT_EQ(r.back(), c.pushes - 1);
        }
    }
}

TEST(Ring, ReaderFindsWhatCameSinceAndWhatItLost) {
    bench::Ring<int> r(4);
    for (int i = 0; i < 3; ++i) r.push(i);
    const std::uint64_t mark = r.pushed();  // 3
    // A from equal to size() means there is nothing to read, so it must not be used as an index
    // then.
    EXPECT_EQ(r.since(mark).from, r.size()) << "nothing new yet";
    r.push(3);
    EXPECT_EQ(r[r.since(mark).from], 3);
    EXPECT_EQ(r.since(mark).lost, 0u);
    for (int i = 4; i < 10; ++i) r.push(i);  // keeps 6..9
    // Ten entries have been pushed and 6 to 9 remain, so mark 3 points before the oldest one; from
    // falls to index 0 and lost is 6 - 3.
    const auto late = r.since(mark);
    EXPECT_EQ(late.lost, 3u) << "3, 4 and 5 went before they were read";
    EXPECT_EQ(r[late.from], 6);
    // Clearing keeps the numbering: a reader's mark stays good.
    const std::uint64_t before = r.pushed();
    r.clear();
    r.push(42);
    // The count stood at 10 before the clear, so 42 is entry number 10 and sits at index 0. What
    // the clear removed had all been pushed before the mark, so none of it counts as lost.
    EXPECT_EQ(r[r.since(before).from], 42);
    EXPECT_EQ(r.since(before).lost, 0u);
}

using HostLogs = b7test::BenchTest;

TEST_F(HostLogs, LongRunsKeepTheLogBounded) {
    // Lookups come by the thousand a second on a full panel; an hour's worth
    // once grew without end.
    const std::size_t cap = bench::Bench::kLogCapacity;
    b7::VarRecord r{};
    r.token = 61;
    // Twice the capacity makes the log overflow, so both its bound and its dropped count are
    // exercised.
    for (std::size_t i = 0; i < 2 * cap; ++i) bench.service_lookup(&r);
    EXPECT_EQ(bench.log().size(), cap);
    EXPECT_GT(bench.log().dropped(), 0u);
    EXPECT_EQ(bench.log().back().kind, bench::LogEntry::Lookup);
    EXPECT_TRUE(bench.event_log().empty()) << "lookups never push events out";
}

TEST_F(HostLogs, TokensInsideAndBeyondTheFlatTable) {
    // The values sit on both sides of the kFlatTokens boundary, and the last is the largest a
    // 32-bit token can hold.
    for (std::uint32_t t :
         {0u, 61u, bench::Sim::kFlatTokens - 1, bench::Sim::kFlatTokens, 0xFFFFFFFFu}) {
        EXPECT_EQ(bench.sim.number(t), 0.0) << "unset token " << t;
        bench.sim.set(t, 2.5);
        EXPECT_EQ(bench.sim.number(t), 2.5) << t;
        EXPECT_FALSE(bench.sim.is_integer(t)) << t;
        // The same token now changes from a floating-point value to an integer, so the kind must
        // follow the latest write while number() still reads it as 7.0.
        bench.sim.set_u32(t, 7);
        EXPECT_EQ(bench.sim.value(t).u, 7u) << t;
        EXPECT_TRUE(bench.sim.is_integer(t)) << t;
        EXPECT_EQ(bench.sim.number(t), 7.0) << t;
    }
}

}  // namespace
