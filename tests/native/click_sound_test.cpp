// The click sound over the platform layer: objects per gauge, what is
// played, and every failure falling silent. Each test runs in a process of
// its own, so a test that clears the sound-usable flag silences only itself.
#include <cstring>
#include <string>
#include <vector>

#include "platform/sound_control.h"
#include "tests/bench_fixture.h"
#include "tests/packed.h"
#include "tests/sound_gauges.h"

namespace {

using b7p::Call;
using b7test::BenchTest;
using b7test::kSoundGauges;
using b7test::SoundGauge;

// The wave resource's own bytes, read through the platform's resource calls.
std::vector<unsigned char> resource_bytes(HMODULE module) {
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(10), "WAVE");
    // A missing resource gives an empty vector, which the caller's size check then reports.
    if (!r) return {};
    HGLOBAL g = LoadResource(module, r);
    const auto* p = static_cast<const unsigned char*>(LockResource(g));
    // The bytes are copied out before the release, so the result does not depend on the resource
    // staying loaded.
    std::vector<unsigned char> out(p, p + SizeofResource(module, r));
    FreeResource(g);
    return out;
}

// Common ground for the plain tests and for the three parameterised suites below, which add only
// their case type.
class ClickSoundTest : public BenchTest {
protected:
    // Armed failures and the played log belong to the platform layer and not to the fixture, so
    // they are cleared before the test body runs.
    ClickSoundTest() {
        b7p::clear_failures();
        b7p::clear_played();
        b7test::clear_master_circuits(bench);
    }
    HMODULE module_handle() { return reinterpret_cast<HMODULE>(bench.module().handle()); }
    // The twelve, placed in the order of the table.
    std::vector<bench::Placement*> place_all() {
        std::vector<bench::Placement*> out;
        for (const SoundGauge& g : kSoundGauges) out.push_back(place(g.name));
        return out;
    }
    static const SoundGauge& gauge_of(const bench::Placement* p) {
        for (const SoundGauge& g : kSoundGauges)
            if (p->name() == g.name) return g;
        // A gauge missing from the table fails the test without stopping it; the first entry is
        // returned only so that the reference stays valid.
        ADD_FAILURE() << p->name() << " does not click";
        return kSoundGauges[0];
    }
    void click_all(const std::vector<bench::Placement*>& ps) {
        for (bench::Placement* p : ps) b7test::click_there_and_back(bench, p, gauge_of(p));
    }
};

// An id without a record counts as dead. Released objects may lose their record altogether, so
// callers can ask about an old id without first checking that it is still listed.
bool alive(std::uintptr_t id, const std::vector<b7p::DeviceInfo>& all) {
    for (const b7p::DeviceInfo& d : all)
        if (d.id == id) return d.alive;
    return false;
}
bool alive(std::uintptr_t id, const std::vector<b7p::BufferInfo>& all) {
    for (const b7p::BufferInfo& b : all)
        if (b.id == id) return b.alive;
    return false;
}

// Follows the twelve gauges through install, click and kill while they stand side by side, so that
// an object shared between two gauges would show up in the counts or in the ids.
TEST_F(ClickSoundTest, EachGaugeHoldsItsOwnDeviceAndBufferUntilItsKill) {
    const std::vector<unsigned char> wave = resource_bytes(module_handle());
    // 3872 bytes are 44 of header and 3828 of samples; the second number is the buffer size
    // expected further down.
    ASSERT_EQ(wave.size(), 3872u);
    const std::vector<unsigned char> samples(wave.begin() + 44, wave.end());
    HWND owner = FindWindowA("FS98MAIN", nullptr);
    ASSERT_NE(owner, nullptr) << "the bench registers the host's main window";

    // What each install made, in the order of the table.
    struct Held {
        // Ties a placement to the ids its install created, so that later clicks and kills can be
        // checked against exactly those objects.
        bench::Placement* placement;
        std::uintptr_t device, buffer;
    };
    std::vector<Held> held;
    for (const SoundGauge& g : kSoundGauges) {
        bench::Placement* p = place(g.name);
        // Held has not grown yet for this gauge, so size() + 1 means exactly one new object. That
        // also makes back() below the object this install made.
        ASSERT_EQ(b7p::devices().size(), held.size() + 1) << g.name << " makes one device";
        ASSERT_EQ(b7p::buffers().size(), held.size() + 1) << g.name << " makes one buffer";
        held.push_back({p, b7p::devices().back().id, b7p::buffers().back().id});
        EXPECT_EQ(b7p::buffers().back().device, held.back().device)
            << g.name << ": its buffer on its own device";
    }
    // Taken after the twelfth install: the devices and buffers must remain, while everything
    // needed only during loading must already be gone.
    b7p::Live live = b7p::live();
    EXPECT_EQ(live.devices, 12) << "twelve devices live at once";
    EXPECT_EQ(live.buffers, 12);
    EXPECT_EQ(live.mmio_files, 0) << "memory files closed after the load";
    EXPECT_EQ(live.global_blocks, 0) << "temporary blocks freed";
    EXPECT_EQ(live.loaded_resources, 0) << "resources released";

    for (const b7p::DeviceInfo& d : b7p::devices()) {
        EXPECT_EQ(d.window, owner);
        EXPECT_EQ(d.level, 1u) << "normal cooperative level";
    }
    for (const b7p::BufferInfo& b : b7p::buffers()) {
        EXPECT_EQ(b.desc_size, sizeof(DSBUFFERDESC));
        EXPECT_EQ(b.flags, 0x80E0u);
        // 3828 bytes at 2 bytes a sample are 1914 samples, about 87 ms at 22050 Hz.
        EXPECT_EQ(b.bytes, 3828u);
        EXPECT_EQ(b.format.wFormatTag, 1);
        EXPECT_EQ(b.format.nChannels, 1);
        EXPECT_EQ(b.format.nSamplesPerSec, 22050u);
        // The byte rate follows from the other fields: 22050 samples of 2 bytes make 44100 bytes a
        // second.
        EXPECT_EQ(b.format.nAvgBytesPerSec, 44100u);
        EXPECT_EQ(b.format.nBlockAlign, 2);
        EXPECT_EQ(b.format.wBitsPerSample, 16);
        EXPECT_EQ(b.format.cbSize, 0) << "no extra format bytes claimed";
        EXPECT_EQ(b.position, 0u);
        // Vectors are compared inside EXPECT_TRUE, so a mismatch prints the message and not
        // thousands of byte values.
        EXPECT_TRUE(b.samples == samples) << "the buffer holds the resource's samples";
    }

    // Worked while all twelve stand: every click from the gauge's own buffer.
    for (std::size_t i = 0; i < held.size(); ++i) {
        const SoundGauge& g = kSoundGauges[i];
        // Cleared for each gauge, so the two entries expected next can come only from this gauge's
        // clicks.
        b7p::clear_played();
        b7test::click_there_and_back(bench, held[i].placement, g);
        ASSERT_EQ(b7p::played().size(), 2u) << g.name << " clicks there and back";
        for (const b7p::Played& p : b7p::played()) {
            EXPECT_EQ(p.buffer, held[i].buffer) << g.name << " plays its own buffer";
            EXPECT_EQ(p.flags, 0u) << g.name << ": once, not looping";
            EXPECT_EQ(p.position, 0u) << g.name;
            EXPECT_EQ(p.samples.size(), 3828u) << g.name;
            EXPECT_TRUE(p.samples == samples) << g.name << " plays the resource's samples";
            EXPECT_EQ(p.format.nSamplesPerSec, 22050u) << g.name;
        }
    }

    // Each kill releases its own gauge's buffer and device, and no other.
    for (std::size_t i = 0; i < held.size(); ++i) {
        const char* name = kSoundGauges[i].name;
        bench.remove(held[i].placement);
        live = b7p::live();
        // Gauges are killed in table order, so after index i there are 12 - i - 1 left: 11 after
        // the first kill and 0 after the last.
        const int standing = static_cast<int>(held.size() - i - 1);
        EXPECT_EQ(live.devices, standing) << "after the kill of " << name;
        EXPECT_EQ(live.buffers, standing) << "after the kill of " << name;
        // The totals alone would not tell whose objects went; the ids show that they were this
        // gauge's.
        EXPECT_FALSE(alive(held[i].buffer, b7p::buffers())) << name;
        EXPECT_FALSE(alive(held[i].device, b7p::devices())) << name;
    }
}

TEST_F(ClickSoundTest, ASecondInstallBeforeTheKillReplacesTheObjects) {
    bench::Placement* p = place("Nav_Lights_Switch");
    // Sends the install notice again with no kill in between. Objects of the first install that
    // were merely overwritten would leave two devices live here, and one after the removal.
    bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_EQ(b7p::live().devices, 1) << "the first install's device is released";
    EXPECT_EQ(b7p::live().buffers, 1);
    bench.remove(p);
    EXPECT_EQ(b7p::live().devices, 0);
    EXPECT_EQ(b7p::live().buffers, 0);
}

// A gauge's mouse function called as the host would, straight from the
// gauge's own rectangles: also before any install.
void click_unplaced(b7::GaugeHeader* g, b7test::Point at) {
    // Finds the rectangle under the point for the left button, along with the point's position
    // relative to it, which the click record below carries.
    const bench::Hit hit = bench::hit_rects(g->rects, at.x, at.y, b7::kMouseLeft);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next click.
    ASSERT_NE(hit.rect, nullptr) << g->name << ": nothing answers at " << at.x << "," << at.y;
    ASSERT_NE(b7test::packed(hit.rect->function), nullptr) << g->name;
    b7::ClickRecord click{hit.rel_x, hit.rel_y, g};
    EXPECT_EQ(hit.rect->function(&click, b7::kMouseLeft), 0) << g->name;
}

// A gauge without a buffer plays nothing and does not fail: before its
// first install, after its kill, and on a second placement once the first
// placement (sharing the click sound) was killed.
TEST_F(ClickSoundTest, ClicksWithoutABufferAreSilentAndHarmless) {
    for (const SoundGauge& g : kSoundGauges) {
        // The header comes straight from the module, with no placement made, so no install has run
        // for the gauge at this point.
        b7::GaugeHeader* header = bench.module().find(g.name);
        ASSERT_NE(header, nullptr) << g.name;
        click_unplaced(header, g.there);
        click_unplaced(header, g.back);
    }
    EXPECT_TRUE(b7p::played().empty()) << "clicks before any install";

    for (const SoundGauge& g : kSoundGauges) {
        SCOPED_TRACE(g.name);
        bench::Placement* first = place(g.name);
        bench::Placement* second = place(g.name);
        // Both placements are of one gauge and share its click sound, so killing the first takes
        // the buffer away from the second, which is still standing.
        bench.remove(first);
        b7test::click_there_and_back(bench, second, g);
        EXPECT_TRUE(b7p::played().empty()) << "the second placement after the first's kill";
        bench.remove(second);
        // With both placements gone, the header can still be found in the module, and its mouse
        // function must cope with having no buffer.
        click_unplaced(bench.module().find(g.name), g.there);
        EXPECT_TRUE(b7p::played().empty()) << "after the kill";

        // The sound-usable flag is still set: nothing above counted as a failure.
        bench::Placement* again = place(g.name);
        b7test::click_there_and_back(bench, again, g);
        // The log was empty up to here, so both entries come from the new placement. Had one of
        // the silent clicks cleared the flag, this install would have loaded nothing.
        EXPECT_EQ(b7p::played().size(), 2u) << "a new install clicks again";
        bench.remove(again);
        // Emptied so that the next gauge's checks for an empty log start from nothing.
        b7p::clear_played();
    }

    // A silent switch still works.
    bench::Placement* first = place("Pitot_Heat_Switch");
    bench::Placement* second = place("Pitot_Heat_Switch");
    bench.remove(first);
    // Forgets what was logged during the placements, so sent() below shows the effect of this one
    // click.
    bench.clear_log();
    EXPECT_TRUE(bench.click(second, 25, 30));
    EXPECT_TRUE(b7p::played().empty());
    EXPECT_EQ(sent(), (b7test::Events{{65858, 0}})) << "the switch still sends its toggle";
}

TEST_F(ClickSoundTest, SwitchesClickOnlyWhenTheyAct) {
    // Both values must be set before the placement, because the switch takes its starting position
    // from them. The first click then asks for the position it already has.
    bench.sim.set(759, 1);
    bench.sim.set(761, 1);
    bench::Placement* master = place("Master_Switch");  // takes over position 2
    EXPECT_TRUE(bench.click(master, 10, 8));
    EXPECT_EQ(b7p::played().size(), 0u) << "position 2 again: no click";
    EXPECT_TRUE(bench.click(master, 10, 24));
    // The played log is not cleared in this test, so each expected size is a running total: 0, 1,
    // 1 and 2 for the master switch, then 5 and 6 with the other one.
    EXPECT_EQ(b7p::played().size(), 1u) << "2 -> 0 clicks";
    EXPECT_TRUE(bench.click(master, 10, 24));
    EXPECT_EQ(b7p::played().size(), 1u) << "0 again: no click";
    EXPECT_TRUE(bench.hold(master, 10, 40, 3));
    EXPECT_EQ(b7p::played().size(), 2u) << "0 -> 1 clicks once, however long held";

    bench::Placement* nav = place("Nav_Lights_Switch");
    // This switch toggles, so each click is a change and makes a sound, unlike a repeated choice
    // of one position on the master switch.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bench.click(nav, 25, 30));
    EXPECT_EQ(b7p::played().size(), 5u) << "a click at every click";
    EXPECT_TRUE(bench.hold(nav, 25, 30, 3));
    EXPECT_EQ(b7p::played().size(), 6u) << "no repeat while held";
    for (const b7p::Played& p : b7p::played()) EXPECT_EQ(p.samples.size(), 3828u);
}

// ---- Failures ---------------------------------------------------------------------

struct FaultCase {
    // Becomes the test's name suffix, so it must be unique within the suite and made of letters,
    // digits or underscores.
    const char* name;
    Call call;
    // How many calls of this kind succeed before one fails. A load descends three times, so 0, 1
    // and 2 strike the RIFF, fmt and data steps in turn.
    int skip;
    bool device_made;   // the failing install still holds a device
    const char* first;  // the gauge whose install fails
};

// GoogleTest prints the parameter through this operator when a case fails.
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

class ClickSoundFault : public ClickSoundTest, public ::testing::WithParamInterface<FaultCase> {};

// Breaks one step of a single install, then uses the other eleven gauges to show that the failure
// silences them too, and finally checks that the kills still clean up.
TEST_P(ClickSoundFault, ClearsTheFlagForGood) {
    const FaultCase& c = GetParam();
    // Armed before the placement, since the install itself makes the device and loads the sound.
    b7p::fail(c.call, c.skip);
    bench::Placement* first = place(c.first);
    // Only the first two cases leave no device: either none was created, or its cooperative level
    // could not be set. In the others the device was ready before the load failed.
    EXPECT_EQ(b7p::live().devices, c.device_made ? 1 : 0);
    EXPECT_EQ(b7p::live().buffers, 0) << "no buffer survives a failed load";
    EXPECT_EQ(b7p::live().mmio_files, 0) << "the memory file is closed on failure";
    EXPECT_EQ(b7p::live().global_blocks, 0) << "the temporary block is freed on failure";
    EXPECT_EQ(b7p::live().loaded_resources, 0) << "the resource is released on failure";

    // Later installs of the other eleven still create devices but load nothing.
    const int devices_before = b7p::live().devices;
    // Restarts the call counts, so the zero expected for FindResource covers the eleven later
    // installs and not the failed one.
    b7p::reset_calls();
    std::vector<bench::Placement*> others;
    for (const SoundGauge& g : kSoundGauges)
        if (first->name() != g.name) others.push_back(place(g.name));
    ASSERT_EQ(others.size(), 11u);
    // Shows that the flag stops the loading but not the making of devices: 0 + 11 after a failed
    // DirectSoundCreate, 1 + 11 after a failed FindResource.
    EXPECT_EQ(b7p::live().devices, devices_before + 11);
    EXPECT_EQ(b7p::live().buffers, 0);
    EXPECT_EQ(b7p::calls(Call::FindResource), 0) << "no load is tried with the flag clear";

    click_all(others);
    click_all({first});
    EXPECT_TRUE(b7p::played().empty());
    // Stricter than an empty log: the gauges must not even attempt to play.
    EXPECT_EQ(b7p::calls(Call::Play), 0);

    // Kills release every device the gauges still hold.
    for (bench::Placement* p : others) bench.remove(p);
    bench.remove(first);
    EXPECT_EQ(b7p::live().devices, 0);
    EXPECT_EQ(b7p::live().buffers, 0);
}

// Every gauge's install fails first in one case or more.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClickSoundFault,
    ::testing::Values(FaultCase{"DirectSoundCreate", Call::DirectSoundCreate, 0, false,
                                "Master_Switch"},
                      FaultCase{"CooperativeLevel", Call::SetCooperativeLevel, 0, false, "Old_COM"},
                      FaultCase{"FindResource", Call::FindResource, 0, true, "Nav_Lights_Switch"},
                      FaultCase{"LoadResource", Call::LoadResource, 0, true, "Old_COM1"},
                      FaultCase{"LockResource", Call::LockResource, 0, true, "Panel_Lights_Switch"},
                      FaultCase{"SizeofResource", Call::SizeofResource, 0, true, "Old_COM2"},
                      FaultCase{"MmioOpen", Call::MmioOpen, 0, true, "Pitot_Heat_Switch"},
                      FaultCase{"DescendRiff", Call::MmioDescend, 0, true, "Old_NAV"},
                      FaultCase{"DescendFmt", Call::MmioDescend, 1, true, "Old_NAV1"},
                      FaultCase{"DescendData", Call::MmioDescend, 2, true, "Old_NAV2"},
                      FaultCase{"ReadFormat", Call::MmioRead, 0, true, "Old_ADF"},
                      FaultCase{"ReadSamples", Call::MmioRead, 1, true, "Old_XPDR"},
                      FaultCase{"AscendFmt", Call::MmioAscend, 0, true, "Master_Switch"},
                      FaultCase{"GlobalAlloc", Call::GlobalAlloc, 0, true, "Old_COM"},
                      FaultCase{"GlobalLock", Call::GlobalLock, 0, true, "Old_NAV1"},
                      FaultCase{"CreateSoundBuffer", Call::CreateSoundBuffer, 0, true, "Old_ADF"},
                      FaultCase{"LockBuffer", Call::Lock, 0, true, "Old_XPDR"},
                      FaultCase{"UnlockBuffer", Call::Unlock, 0, true, "Old_COM2"},
                      FaultCase{"PlayPosition", Call::SetCurrentPosition, 0, true, "Old_NAV2"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(ClickSoundTest, AFailedPlaySilencesEveryGauge) {
    auto ps = place_all();
    // Armed only after the twelve installs have loaded their buffers, so the failure falls on the
    // first click.
    b7p::fail(Call::Play);
    click_all(ps);
    // Twelve gauges are clicked twice each, yet the failed first attempt clears the flag and the
    // 23 clicks after it never reach Play.
    EXPECT_EQ(b7p::calls(Call::Play), 1) << "only the first click tries to play";
    EXPECT_TRUE(b7p::played().empty());
    // Only the gauge whose play failed loses its buffer at once; the other eleven keep theirs,
    // unused, until their kills.
    EXPECT_EQ(b7p::live().buffers, 11) << "the failed buffer is dropped and released";
    for (bench::Placement* p : ps) bench.remove(p);
    EXPECT_EQ(b7p::live().devices, 0) << "kills release what the gauges hold, flag or not";
    EXPECT_EQ(b7p::live().buffers, 0);
}

TEST_F(ClickSoundTest, NoOwnerWindowFailsTheCooperativeLevel) {
    // Set before the placement, because the install uses the executable's name to decide which
    // window class to look for.
    b7p::set_host_path("C:\\Sim\\CFS.exe");  // wants MSCFSMAIN, which no window has
    bench::Placement* p = place("Master_Switch");
    EXPECT_EQ(b7p::live().devices, 0);
    EXPECT_EQ(b7p::live().buffers, 0);
    // With the default path back, the owner window can be found again. The second gauge therefore
    // gets its device, and its missing buffer is due to the cleared flag alone.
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
    // Copies the four characters of the id without the terminating zero, so an id must have
    // exactly four, padded with a space as in "fmt ".
    std::vector<unsigned char> out(id, id + 4);
    const auto n = static_cast<std::uint32_t>(body.size());
    // The size is written lowest byte first and counts the body alone: a body of 200 bytes gives
    // C8 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body is followed by a zero that its size leaves out.
    // The LIST body of 3 bytes says 3 and takes up 12 bytes with its header and padding.
    if (body.size() % 2) out.push_back(0);
    return out;
}

std::vector<unsigned char> riff_wave(const std::vector<std::vector<unsigned char>>& chunks) {
    // The form type is the first part of the RIFF body and counts in its size: 4 + 24 for kFmt +
    // 208 for kData make 236.
    std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

// A full format body has 16 bytes; the FormatCutShort case supplies only 4.
const std::vector<unsigned char> kFmt = {1,    0,    1, 0, 0x22, 0x56, 0,  0,
                                         0x44, 0xAC, 0, 0, 2,    0,    16, 0};
// An even length, so no padding follows and bytes cut from the end of the file are sample bytes.
const std::vector<unsigned char> kData(200, 0x11);

struct DamagedCase {
    const char* name;
    // Handed to the platform layer by address, so the case must outlive the override; the test
    // parameter does.
    std::vector<unsigned char> wave;
    // Whether the install should end up with a buffer; the test derives its expected counts from
    // this.
    bool loads;
};
std::ostream& operator<<(std::ostream& os, const DamagedCase& c) { return os << c.name; }

class DamagedWave : public ClickSoundTest, public ::testing::WithParamInterface<DamagedCase> {};

// Installs one gauge on the altered wave and a second on the real one. The second tells whether
// the first left the flag set.
TEST_P(DamagedWave, ClearsTheFlagAtTheFirstInstall) {
    const DamagedCase& c = GetParam();
    b7p::override_resource(module_handle(), 10, "WAVE", &c.wave);
    bench::Placement* p = place("Panel_Lights_Switch");
    // Taken back before the second install, so a missing buffer there cannot be blamed on the
    // damaged data.
    b7p::override_resource(module_handle(), 10, "WAVE", nullptr);
    EXPECT_EQ(b7p::live().buffers, c.loads ? 1 : 0);
    // The real resource at the next install: loaded only if the flag held.
    bench::Placement* q = place("Pitot_Heat_Switch");
    // 2 when the altered wave was good enough to load, otherwise 0, as the second gauge then loads
    // nothing even from the real resource.
    EXPECT_EQ(b7p::live().buffers, c.loads ? 2 : 0);
    bench.click(p, 25, 30);
    bench.click(q, 25, 30);
    // One click on each gauge, so two sounds or none.
    EXPECT_EQ(b7p::played().size(), c.loads ? 2u : 0u);
    EXPECT_EQ(b7p::live().mmio_files, 0);
    EXPECT_EQ(b7p::live().global_blocks, 0);
}

// Unknown chunks around the format are passed over, but a missing chunk, a wrong order, another
// form type or a cut must each fail the load.
INSTANTIATE_TEST_SUITE_P(
    Waves, DamagedWave,
    ::testing::Values(
        DamagedCase{"Sound", riff_wave({chunk("fmt ", kFmt), chunk("data", kData)}), true},
        DamagedCase{"OtherChunksBetween",
                    riff_wave({chunk("LIST", {1, 2, 3}), chunk("fmt ", kFmt),
                               chunk("fact", {0, 0, 0, 0}), chunk("data", kData)}),
                    true},
        DamagedCase{"NoData", riff_wave({chunk("fmt ", kFmt)}), false},
        DamagedCase{"DataBeforeFmt", riff_wave({chunk("data", kData), chunk("fmt ", kFmt)}), false},
        DamagedCase{"NoFmt", riff_wave({chunk("data", kData)}), false},
        DamagedCase{"NotWave", chunk("RIFF", {'A', 'V', 'I', ' '}), false},
        DamagedCase{"ShortData",
                    [] {
                        auto w = riff_wave({chunk("fmt ", kFmt), chunk("data", kData)});
                        // Shortens the file and leaves the sizes in its headers alone: the data
                        // chunk still claims 200 bytes while only 190 follow.
                        w.resize(w.size() - 10);
                        return w;
                    }(),
                    false},
        DamagedCase{"FormatCutShort", riff_wave({chunk("fmt ", {1, 0, 1, 0})}), false}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// ---- The host's main window -------------------------------------------------------

struct HostCase {
    const char* path;
    // The class of the window that the device is expected to be tied to; the test knows just these
    // two.
    const char* window_class;
};
std::ostream& operator<<(std::ostream& os, const HostCase& c) { return os << c.path; }

class OwnerWindow : public ClickSoundTest, public ::testing::WithParamInterface<HostCase> {};

// Has windows of both classes present during the install, so the choice can depend only on the
// executable's name and not on which window happens to exist.
TEST_P(OwnerWindow, FollowsTheExecutableName) {
    const HostCase& c = GetParam();
    HWND fs98 = FindWindowA("FS98MAIN", nullptr);
    HWND mscfs = b7p::register_window("MSCFSMAIN");
    // Must precede the placement, whose install looks for the owner window; the path is put back
    // right after it.
    b7p::set_host_path(c.path);
    place("Master_Switch");
    b7p::set_host_path("");
    // Guards the index below, which would be out of range if the install had made no device.
    ASSERT_EQ(b7p::devices().size(), 1u);
    // Compares as std::string because comparing two character pointers would compare addresses and
    // not text.
    EXPECT_EQ(b7p::devices()[0].window, std::string(c.window_class) == "FS98MAIN" ? fs98 : mscfs)
        << c.path << " wants " << c.window_class;
    b7p::unregister_window(mscfs);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OwnerWindow,
    ::testing::Values(HostCase{"C:\\Games\\AB9.exe", "FS98MAIN"},    // kind 1
                      HostCase{"C:\\Games\\AB2.exe", "FS98MAIN"},    // kind 3
                      HostCase{"C:\\Games\\ABC2.exe", "MSCFSMAIN"},  // kind 4
                      HostCase{"C:\\Games\\CAB.exe", "MSCFSMAIN"},   // kind 2
                      HostCase{"C:\\Games\\C2.exe", "MSCFSMAIN"},  // kind 2, too short for the 4th
                      HostCase{"D:\\C2\\ab.c.exe", "FS98MAIN"},  // directory and extension ignored
                      HostCase{"c:\\sim\\cab.exe", "FS98MAIN"},  // case counts
                      HostCase{"/opt/sim/xy2z", "FS98MAIN"}),    // third is 2, fourth is not
    [](const auto& test_case) {
        // GoogleTest takes only letters, digits and underscores in a test name, so separators,
        // colons and dots are dropped: "D:\C2\ab.c.exe" becomes "DC2abcexe".
        std::string n;
        for (const char* p = test_case.param.path; *p; ++p)
            if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9'))
                n += *p;
        return n;
    });

}  // namespace

// A long run keeps bounded records: 10,000 placements and kills of a
// clicking gauge leave no record of a released device or buffer behind (so
// a new object at a reused address meets only its own record), and the
// played log keeps its latest entries only.
TEST_F(ClickSoundTest, ReleasedObjectsLeaveNoRecordAndThePlayedLogIsBounded) {
    // The record counts before the first placement; each round must return to them.
    const std::size_t devices = b7p::devices().size(), buffers = b7p::buffers().size();
    const SoundGauge& g = kSoundGauges[0];
    for (int i = 0; i < 10000; ++i) {
        bench::Placement* p = place(g.name);
        ASSERT_NE(p, nullptr);
        b7test::click_there_and_back(bench, p, g);
        bench.remove(p);
        // Counts records, dead ones included, where live() counts only what still stands. The
        // ASSERT ends the run at the first record left behind, and the message gives the round.
        ASSERT_EQ(b7p::buffers().size(), buffers) << "after " << i + 1 << " kills";
        ASSERT_EQ(b7p::devices().size(), devices) << "after " << i + 1 << " kills";
    }
    // Two clicks in each of 10,000 rounds and no clearing in between, so the log must have reached
    // its limit and stayed there.
    EXPECT_EQ(b7p::played().size(), b7p::kMaxPlayed) << "20,000 clicks, the latest kept";
    EXPECT_EQ(b7p::live().buffers, 0);
}
