// A long session keeps its memory: a window opened and closed ten thousand
// times (its gauges installed and killed each time, their sounds made and
// released) and a panel read again three hundred times, as the live viewer
// reloads it, leave the process's resident memory where it settled.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "bench/panel/panel.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

#if defined(_WIN32)
#include <windows.h>
// From kernel32 (psapi's K32 entry point), declared here as the system has it.
extern "C" __declspec(dllimport) BOOL __stdcall K32GetProcessMemoryInfo(HANDLE, void*, DWORD);
#endif

namespace {

// Bytes of this process's own memory: its anonymous resident pages
// (RssAnon) natively, its private commit under Windows. Pages of the
// program's files are left out: a loaded machine may drop them and fault
// them in again, which is no growth of ours.
std::uint64_t resident() {
#if defined(_WIN32)
    struct Counters {
        DWORD cb;
        DWORD page_faults;
        SIZE_T peak_working_set, working_set, quota[4], pagefile, peak_pagefile, private_usage;
    } c{};
    c.cb = sizeof c;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c)) return 0;
    return c.private_usage;
#else
    std::uint64_t kib = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "RssAnon: %" SCNu64, &kib) == 1) break;
        std::fclose(f);
    }
    return kib << 10;
#endif
}

// AddressSanitizer holds freed memory back in its quarantine, so resident
// memory there grows with any churn: these measure the plain builds.
#if defined(__SANITIZE_ADDRESS__)
#define B7_SKIP_UNDER_ASAN() GTEST_SKIP() << "resident memory under AddressSanitizer's quarantine"
#else
#define B7_SKIP_UNDER_ASAN() (void)0
#endif

// What a settled process may still gain: allocator pages, the logs'
// bounded rings filling (the model's notes, the key events).
constexpr std::uint64_t kSlack = 12u << 20;

// Window openings: 10,000 natively; 2,000 under Windows, where each opening
// makes real DirectSound devices and buffers (Wine takes some 13 ms an
// opening, and a loaded machine let 10,000 run past a minute and a half).
#if defined(_WIN32)
constexpr int kToggles = 2000;
#else
constexpr int kToggles = 10000;
#endif

bench::PanelCfg example_panel() {
    bench::PanelCfgChecks checks{
        "Brenn7_Instr", [](const std::string& g) { return b7test::module().find(g) != nullptr; }};
    return bench::read_panel_cfg(b7test::source_dir() + "/examples/panel.cfg", checks);
}

TEST(LongSession, AWindowOpenedTenThousandTimesKeepsItsMemory) {
    B7_SKIP_UNDER_ASAN();
    bench::Bench bench(b7test::module());
    bench::Panel panel(bench, example_panel());
    bench::Panel::Window* radios = panel.by_number(1);
    ASSERT_NE(radios, nullptr);
    auto toggle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            panel.open(*radios);
            panel.frame();
            if (i % 500 == 0) panel.render(*radios);
            panel.close(*radios);
            panel.frame();
            bench.clear_log();
        }
    };
    toggle(kToggles / 10);
    const std::uint64_t settled = resident();
    toggle(kToggles - kToggles / 10);
    const std::uint64_t after = resident();
    EXPECT_LT(after, settled + kSlack)
        << "resident " << (settled >> 10) << " KiB after " << kToggles / 10 << " toggles, "
        << (after >> 10) << " KiB after " << kToggles;
}

TEST(LongSession, APanelReadThreeHundredTimesKeepsItsMemory) {
    B7_SKIP_UNDER_ASAN();
    bench::Bench bench(b7test::module());
    const bench::PanelCfg cfg = example_panel();
    std::unique_ptr<bench::Panel> panel;
    auto reload = [&](int times) {
        for (int i = 0; i < times; ++i) {
            panel.reset();  // its gauges go before the next come, as the viewer does
            panel = std::make_unique<bench::Panel>(bench, cfg);
            panel->frame();
            if (i % 10 == 0) panel->render(*panel->by_number(0));
            bench.clear_log();
        }
    };
    reload(30);
    const std::uint64_t settled = resident();
    reload(270);
    const std::uint64_t after = resident();
    EXPECT_LT(after, settled + kSlack)
        << "resident " << (settled >> 10) << " KiB after 30 reloads, " << (after >> 10)
        << " KiB after 300";
}

}  // namespace
