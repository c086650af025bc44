// The click sound over the platform layer: objects per gauge, what is
// played, and every failure falling silent. Each test runs in a process of
// its own, so a test that clears the sound-usable flag silences only itself.
#include <cstring>
#include <string>
#include <vector>

#include "platform/sound_control.h"
#include "tests/bench_fixture.h"

namespace {

using b7p::Call;
using b7test::BenchTest;

const char* const kSoundSwitches[] = {"Master_Switch", "Nav_Lights_Switch", "Panel_Lights_Switch",
                                      "Pitot_Heat_Switch"};

// A point of each switch that answers a left click and changes a position
// the master switch does not already hold: its top third selects position 2.
struct ClickPoint {
    int x, y;
};
ClickPoint click_point(const std::string& gauge) {
    return gauge == "Master_Switch" ? ClickPoint{10, 8} : ClickPoint{25, 30};
}

// The wave resource's own bytes, read through the platform's resource calls.
std::vector<unsigned char> resource_bytes(HMODULE module) {
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(10), "WAVE");
    if (!r) return {};
    HGLOBAL g = LoadResource(module, r);
    const auto* p = static_cast<const unsigned char*>(LockResource(g));
    std::vector<unsigned char> out(p, p + SizeofResource(module, r));
    FreeResource(g);
    return out;
}

class ClickSoundTest : public BenchTest {
protected:
    ClickSoundTest() {
        b7p::clear_failures();
        b7p::clear_played();
        bench.sim.set(759, 0);
        bench.sim.set(761, 0);
    }
    HMODULE module_handle() { return reinterpret_cast<HMODULE>(bench.module().handle()); }
    std::vector<bench::Placement*> place_all() {
        std::vector<bench::Placement*> out;
        for (const char* g : kSoundSwitches) out.push_back(place(g));
        return out;
    }
    void click_all(const std::vector<bench::Placement*>& ps) {
        for (bench::Placement* p : ps) {
            ClickPoint c = click_point(p->name());
            EXPECT_TRUE(bench.click(p, c.x, c.y)) << p->name();
        }
    }
};

TEST_F(ClickSoundTest, EachGaugeHoldsItsOwnDeviceAndBufferUntilItsKill) {
    const std::vector<unsigned char> wave = resource_bytes(module_handle());
    ASSERT_EQ(wave.size(), 3872u);
    const std::vector<unsigned char> samples(wave.begin() + 44, wave.end());
    HWND owner = FindWindowA("FS98MAIN", nullptr);
    ASSERT_NE(owner, nullptr) << "the bench registers the host's main window";

    auto ps = place_all();
    b7p::Live live = b7p::live();
    EXPECT_EQ(live.devices, 4);
    EXPECT_EQ(live.buffers, 4);
    EXPECT_EQ(live.mmio_files, 0) << "memory files closed after the load";
    EXPECT_EQ(live.global_blocks, 0) << "temporary blocks freed";
    EXPECT_EQ(live.loaded_resources, 0) << "resources released";

    std::vector<std::uintptr_t> owners_of_buffers;
    for (const b7p::DeviceInfo& d : b7p::devices()) {
        EXPECT_EQ(d.window, owner);
        EXPECT_EQ(d.level, 1u) << "normal cooperative level";
    }
    for (const b7p::BufferInfo& b : b7p::buffers()) {
        owners_of_buffers.push_back(b.device);
        EXPECT_EQ(b.desc_size, sizeof(DSBUFFERDESC));
        EXPECT_EQ(b.flags, 0x80E0u);
        EXPECT_EQ(b.bytes, 3828u);
        EXPECT_EQ(b.format.wFormatTag, 1);
        EXPECT_EQ(b.format.nChannels, 1);
        EXPECT_EQ(b.format.nSamplesPerSec, 22050u);
        EXPECT_EQ(b.format.nAvgBytesPerSec, 44100u);
        EXPECT_EQ(b.format.nBlockAlign, 2);
        EXPECT_EQ(b.format.wBitsPerSample, 16);
        EXPECT_EQ(b.format.cbSize, 0) << "no extra format bytes claimed";
        EXPECT_EQ(b.position, 0u);
        EXPECT_TRUE(b.samples == samples) << "the buffer holds the resource's samples";
    }
    std::sort(owners_of_buffers.begin(), owners_of_buffers.end());
    EXPECT_EQ(std::unique(owners_of_buffers.begin(), owners_of_buffers.end()),
              owners_of_buffers.end())
        << "one buffer on each gauge's own device";

    click_all(ps);
    ASSERT_EQ(b7p::played().size(), 4u);
    std::vector<std::uintptr_t> played_buffers;
    for (const b7p::Played& p : b7p::played()) {
        EXPECT_EQ(p.flags, 0u) << "once, not looping";
        EXPECT_EQ(p.position, 0u);
        EXPECT_EQ(p.samples.size(), 3828u);
        EXPECT_EQ(p.format.nSamplesPerSec, 22050u);
        played_buffers.push_back(p.buffer);
    }
    std::sort(played_buffers.begin(), played_buffers.end());
    EXPECT_EQ(std::unique(played_buffers.begin(), played_buffers.end()), played_buffers.end());

    for (bench::Placement* p : ps) bench.remove(p);
    live = b7p::live();
    EXPECT_EQ(live.devices, 0);
    EXPECT_EQ(live.buffers, 0);
}

TEST_F(ClickSoundTest, ASecondInstallBeforeTheKillReplacesTheObjects) {
    bench::Placement* p = place("Nav_Lights_Switch");
    bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_EQ(b7p::live().devices, 1) << "the first install's device is released";
    EXPECT_EQ(b7p::live().buffers, 1);
    bench.remove(p);
    EXPECT_EQ(b7p::live().devices, 0);
    EXPECT_EQ(b7p::live().buffers, 0);
}

// A gauge without a buffer plays nothing and does not fail: before its
// first install, after its kill, and on a second placement once the first
// placement (sharing the click sound) was killed.
TEST_F(ClickSoundTest, ClicksWithoutABufferAreSilentAndHarmless) {
    b7::GaugeHeader* g = bench.module().find("Pitot_Heat_Switch");
    ASSERT_NE(g, nullptr);
    b7::ClickRecord click{10, 10, g};
    EXPECT_EQ(g->rects[1].function(&click, b7::kMouseLeft), 0);
    EXPECT_TRUE(b7p::played().empty());

    bench::Placement* first = place("Pitot_Heat_Switch");
    bench::Placement* second = place("Pitot_Heat_Switch");
    bench.remove(first);
    bench.clear_log();
    EXPECT_TRUE(bench.click(second, 25, 30));
    EXPECT_TRUE(b7p::played().empty());
    EXPECT_EQ(sent(), (b7test::Events{{65858, 0}})) << "the switch still works";
    bench.remove(second);
    EXPECT_TRUE(bench.click(place("Pitot_Heat_Switch"), 25, 30));
    EXPECT_EQ(b7p::played().size(), 1u) << "a new install clicks again";

    // The sound-usable flag is still set: nothing above counted as a failure.
    bench::Placement* master = place("Master_Switch");
    EXPECT_TRUE(bench.click(master, 10, 8));
    EXPECT_EQ(b7p::played().size(), 2u);
}

TEST_F(ClickSoundTest, SwitchesClickOnlyWhenTheyAct) {
    bench.sim.set(759, 1);
    bench.sim.set(761, 1);
    bench::Placement* master = place("Master_Switch");  // takes over position 2
    EXPECT_TRUE(bench.click(master, 10, 8));
    EXPECT_EQ(b7p::played().size(), 0u) << "position 2 again: no click";
    EXPECT_TRUE(bench.click(master, 10, 24));
    EXPECT_EQ(b7p::played().size(), 1u) << "2 -> 0 clicks";
    EXPECT_TRUE(bench.click(master, 10, 24));
    EXPECT_EQ(b7p::played().size(), 1u) << "0 again: no click";
    EXPECT_TRUE(bench.hold(master, 10, 40, 3));
    EXPECT_EQ(b7p::played().size(), 2u) << "0 -> 1 clicks once, however long held";

    bench::Placement* nav = place("Nav_Lights_Switch");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bench.click(nav, 25, 30));
    EXPECT_EQ(b7p::played().size(), 5u) << "a click at every click";
    EXPECT_TRUE(bench.hold(nav, 25, 30, 3));
    EXPECT_EQ(b7p::played().size(), 6u) << "no repeat while held";
    for (const b7p::Played& p : b7p::played()) EXPECT_EQ(p.samples.size(), 3828u);
}

// ---- Failures ---------------------------------------------------------------------

struct FaultCase {
    const char* name;
    Call call;
    int skip;
    bool device_made;  // the failing install still holds a device
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

class ClickSoundFault : public ClickSoundTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ClickSoundFault, ClearsTheFlagForGood) {
    const FaultCase& c = GetParam();
    b7p::fail(c.call, c.skip);
    bench::Placement* first = place("Master_Switch");
    EXPECT_EQ(b7p::live().devices, c.device_made ? 1 : 0);
    EXPECT_EQ(b7p::live().buffers, 0) << "no buffer survives a failed load";
    EXPECT_EQ(b7p::live().mmio_files, 0) << "the memory file is closed on failure";
    EXPECT_EQ(b7p::live().global_blocks, 0) << "the temporary block is freed on failure";
    EXPECT_EQ(b7p::live().loaded_resources, 0) << "the resource is released on failure";

    // Later installs still create devices but load nothing.
    const int devices_before = b7p::live().devices;
    b7p::reset_calls();
    std::vector<bench::Placement*> others;
    for (const char* g : {"Nav_Lights_Switch", "Panel_Lights_Switch", "Pitot_Heat_Switch"})
        others.push_back(place(g));
    EXPECT_EQ(b7p::live().devices, devices_before + 3);
    EXPECT_EQ(b7p::live().buffers, 0);
    EXPECT_EQ(b7p::calls(Call::FindResource), 0) << "no load is tried with the flag clear";

    click_all(others);
    EXPECT_TRUE(bench.click(first, 10, 8));
    EXPECT_TRUE(b7p::played().empty());
    EXPECT_EQ(b7p::calls(Call::Play), 0);

    // Kills release nothing.
    for (bench::Placement* p : others) bench.remove(p);
    bench.remove(first);
    EXPECT_EQ(b7p::live().devices, devices_before + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClickSoundFault,
    ::testing::Values(FaultCase{"DirectSoundCreate", Call::DirectSoundCreate, 0, false},
                      FaultCase{"CooperativeLevel", Call::SetCooperativeLevel, 0, false},
                      FaultCase{"FindResource", Call::FindResource, 0, true},
                      FaultCase{"LoadResource", Call::LoadResource, 0, true},
                      FaultCase{"LockResource", Call::LockResource, 0, true},
                      FaultCase{"SizeofResource", Call::SizeofResource, 0, true},
                      FaultCase{"MmioOpen", Call::MmioOpen, 0, true},
                      FaultCase{"DescendRiff", Call::MmioDescend, 0, true},
                      FaultCase{"DescendFmt", Call::MmioDescend, 1, true},
                      FaultCase{"DescendData", Call::MmioDescend, 2, true},
                      FaultCase{"ReadFormat", Call::MmioRead, 0, true},
                      FaultCase{"ReadSamples", Call::MmioRead, 1, true},
                      FaultCase{"AscendFmt", Call::MmioAscend, 0, true},
                      FaultCase{"GlobalAlloc", Call::GlobalAlloc, 0, true},
                      FaultCase{"GlobalLock", Call::GlobalLock, 0, true},
                      FaultCase{"CreateSoundBuffer", Call::CreateSoundBuffer, 0, true},
                      FaultCase{"LockBuffer", Call::Lock, 0, true},
                      FaultCase{"UnlockBuffer", Call::Unlock, 0, true},
                      FaultCase{"PlayPosition", Call::SetCurrentPosition, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClickSoundTest, AFailedPlaySilencesEveryGauge) {
    auto ps = place_all();
    b7p::fail(Call::Play);
    click_all(ps);
    EXPECT_EQ(b7p::calls(Call::Play), 1) << "only the first click tries to play";
    EXPECT_TRUE(b7p::played().empty());
    EXPECT_EQ(b7p::live().buffers, 3) << "the failed buffer is dropped and released";
    for (bench::Placement* p : ps) bench.remove(p);
    EXPECT_EQ(b7p::live().devices, 4) << "kills release nothing once the flag is clear";
    EXPECT_EQ(b7p::live().buffers, 3);
}

TEST_F(ClickSoundTest, NoOwnerWindowFailsTheCooperativeLevel) {
    b7p::set_host_path("C:\\Sim\\CFS.exe");  // wants MSCFSMAIN, which no window has
    bench::Placement* p = place("Master_Switch");
    EXPECT_EQ(b7p::live().devices, 0);
    EXPECT_EQ(b7p::live().buffers, 0);
    b7p::set_host_path("");
    bench::Placement* q = place("Nav_Lights_Switch");
    EXPECT_EQ(b7p::live().devices, 1) << "a device, but no buffer, after the failure";
    EXPECT_EQ(b7p::live().buffers, 0);
    bench.click(p, 10, 8);
    bench.click(q, 25, 30);
    EXPECT_TRUE(b7p::played().empty());
}

// ---- Damaged wave resources ------------------------------------------------------

std::vector<unsigned char> chunk(const char* id, std::vector<unsigned char> body) {
    std::vector<unsigned char> out(id, id + 4);
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

std::vector<unsigned char> riff_wave(const std::vector<std::vector<unsigned char>>& chunks) {
    std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

const std::vector<unsigned char> kFmt = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
const std::vector<unsigned char> kData(200, 0x11);

struct DamagedCase {
    const char* name;
    std::vector<unsigned char> wave;
    bool loads;
};
std::ostream& operator<<(std::ostream& os, const DamagedCase& c) { return os << c.name; }

class DamagedWave : public ClickSoundTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedWave, ClearsTheFlagAtTheFirstInstall) {
    const DamagedCase& c = GetParam();
    b7p::override_resource(module_handle(), 10, "WAVE", &c.wave);
    bench::Placement* p = place("Panel_Lights_Switch");
    b7p::override_resource(module_handle(), 10, "WAVE", nullptr);
    EXPECT_EQ(b7p::live().buffers, c.loads ? 1 : 0);
    // The real resource at the next install: loaded only if the flag held.
    bench::Placement* q = place("Pitot_Heat_Switch");
    EXPECT_EQ(b7p::live().buffers, c.loads ? 2 : 0);
    bench.click(p, 25, 30);
    bench.click(q, 25, 30);
    EXPECT_EQ(b7p::played().size(), c.loads ? 2u : 0u);
    EXPECT_EQ(b7p::live().mmio_files, 0);
    EXPECT_EQ(b7p::live().global_blocks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, DamagedWave,
    ::testing::Values(
        DamagedCase{"Sound", riff_wave({chunk("fmt ", kFmt), chunk("data", kData)}), true},
        DamagedCase{"OtherChunksBetween",
                    riff_wave({chunk("LIST", {1, 2, 3}), chunk("fmt ", kFmt), chunk("fact", {0, 0, 0, 0}),
                               chunk("data", kData)}),
                    true},
        DamagedCase{"NoData", riff_wave({chunk("fmt ", kFmt)}), false},
        DamagedCase{"DataBeforeFmt", riff_wave({chunk("data", kData), chunk("fmt ", kFmt)}), false},
        DamagedCase{"NoFmt", riff_wave({chunk("data", kData)}), false},
        DamagedCase{"NotWave", chunk("RIFF", {'A', 'V', 'I', ' '}), false},
        DamagedCase{"ShortData",
                    [] {
                        auto w = riff_wave({chunk("fmt ", kFmt), chunk("data", kData)});
                        w.resize(w.size() - 10);
                        return w;
                    }(),
                    false},
        DamagedCase{"FormatCutShort", riff_wave({chunk("fmt ", {1, 0, 1, 0})}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The host's main window -------------------------------------------------------

struct HostCase {
    const char* path;
    const char* window_class;
};
std::ostream& operator<<(std::ostream& os, const HostCase& c) { return os << c.path; }

class OwnerWindow : public ClickSoundTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(OwnerWindow, FollowsTheExecutableName) {
    const HostCase& c = GetParam();
    HWND fs98 = FindWindowA("FS98MAIN", nullptr);
    HWND mscfs = b7p::register_window("MSCFSMAIN");
    b7p::set_host_path(c.path);
    place("Master_Switch");
    b7p::set_host_path("");
    ASSERT_EQ(b7p::devices().size(), 1u);
    EXPECT_EQ(b7p::devices()[0].window, std::string(c.window_class) == "FS98MAIN" ? fs98 : mscfs)
        << c.path << " wants " << c.window_class;
    b7p::unregister_window(mscfs);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OwnerWindow,
    ::testing::Values(HostCase{"C:\\Games\\AB9.exe", "FS98MAIN"},     // kind 1
                      HostCase{"C:\\Games\\AB2.exe", "FS98MAIN"},     // kind 3
                      HostCase{"C:\\Games\\ABC2.exe", "MSCFSMAIN"},   // kind 4
                      HostCase{"C:\\Games\\CAB.exe", "MSCFSMAIN"},    // kind 2
                      HostCase{"C:\\Games\\C2.exe", "MSCFSMAIN"},     // kind 2, too short for the 4th
                      HostCase{"D:\\C2\\ab.c.exe", "FS98MAIN"},       // directory and extension ignored
                      HostCase{"c:\\sim\\cab.exe", "FS98MAIN"},       // case counts
                      HostCase{"/opt/sim/xy2z", "FS98MAIN"}),         // third is 2, fourth is not
    [](const auto& info) {
        std::string n;
        for (const char* p = info.param.path; *p; ++p)
            if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9'))
                n += *p;
        return n;
    });

}  // namespace
