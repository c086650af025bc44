// The click sound on both hosts: the wave resource as the library carries
// it, and the click really played (natively into the platform layer's log;
// under Wine through DirectSound into the WAV file that ALSA writes).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/sound_control.h"
#endif

#include "tests/bench_fixture.h"
#include "tests/sound_gauges.h"

namespace {

using ClickSoundTest = b7test::BenchTest;

using b7test::BenchTest;

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string id(const std::vector<unsigned char>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

std::vector<unsigned char> wave_resource() {
    auto module = reinterpret_cast<HMODULE>(b7test::module().handle());
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(10), "WAVE");
    if (!r) return {};
    HGLOBAL g = LoadResource(module, r);
    const auto* p = static_cast<const unsigned char*>(LockResource(g));
    std::vector<unsigned char> out(p, p + SizeofResource(module, r));
    FreeResource(g);
    return out;
}

std::vector<double> samples_of(const std::vector<unsigned char>& bytes, std::size_t from) {
    std::vector<double> out;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(u16(bytes, i)));
    return out;
}

double rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to; ++i) e += s[i] * s[i];
    return std::sqrt(e / static_cast<double>(to - from));
}

TEST(WaveResource, IsTheClickInTheLayoutTheHostReads) {
    const std::vector<unsigned char> w = wave_resource();
    ASSERT_EQ(w.size(), 3872u) << "wave resource 10 of type WAVE";
    EXPECT_EQ(id(w, 0), "RIFF");
    EXPECT_EQ(u32(w, 4), 3864u);
    EXPECT_EQ(id(w, 8), "WAVE");
    EXPECT_EQ(id(w, 12), "fmt ");
    EXPECT_EQ(u32(w, 16), 16u);
    EXPECT_EQ(u16(w, 20), 1) << "PCM";
    EXPECT_EQ(u16(w, 22), 1) << "mono";
    EXPECT_EQ(u32(w, 24), 22050u);
    EXPECT_EQ(u32(w, 28), 44100u);
    EXPECT_EQ(u16(w, 32), 2);
    EXPECT_EQ(u16(w, 34), 16);
    EXPECT_EQ(id(w, 36), "data");
    EXPECT_EQ(u32(w, 40), 3828u);
    // The library carries the generated file unchanged.
    const std::string module_path = bench::default_module_path();
    const std::string generated =
        module_path.substr(0, module_path.find_last_of("\\/") + 1) + "resources/click.wav";
    std::vector<unsigned char> file;
    if (std::FILE* f = std::fopen(generated.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) file.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    EXPECT_TRUE(file == w) << "resource 10 differs from " << generated;

    // A click: loud at once, dying fast, centred on zero, not clipped.
    const std::vector<double> s = samples_of(w, 44);
    ASSERT_EQ(s.size(), 1914u);
    double peak = 0, sum = 0;
    std::size_t peak_at = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i];
        if (std::fabs(s[i]) > peak) peak = std::fabs(s[i]), peak_at = i;
    }
    EXPECT_GT(peak, 8000.0) << "audible";
    EXPECT_LT(peak, 32000.0) << "not clipped";
    EXPECT_LT(peak_at, 220u) << "the loudest sample within the first 10 ms";
    EXPECT_LT(std::fabs(sum / 1914.0), 50.0) << "no DC offset";
    EXPECT_GT(rms(s, 0, 220), 20 * rms(s, 1000, 1914)) << "a fast decay";
    EXPECT_EQ(s.back(), 0.0) << "ends in silence";
    // Noise, not a tone: the gaps between zero crossings vary widely.
    int crossings = 0;
    for (std::size_t i = 1; i < 660; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_GT(crossings, 100) << "energy well above the lowest resonance";
}

#if defined(_WIN32)
// The file that ALSA writes what Wine's DirectSound plays into, as a
// Windows path (Wine's drive Z: is the Unix root).
std::string capture_path() {
    const char* unix_path = std::getenv("B7_AUDIO_CAPTURE");
    return unix_path ? std::string("Z:") + unix_path : std::string();
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

// The samples of the capture that ALSA completed when the last device
// closed.
void read_capture(const std::string& path, std::vector<double>& captured) {
    const std::vector<unsigned char> file = read_file(path);
    ASSERT_GT(file.size(), 44u) << "nothing captured in " << path;
    ASSERT_EQ(id(file, 0), "RIFF");
    EXPECT_EQ(u16(file, 22), 1) << "captured as mono";
    EXPECT_EQ(u32(file, 24), 22050u);
    std::size_t data = 12;
    while (data + 8 <= file.size() && id(file, data) != "data") data += 8 + u32(file, data + 4);
    ASSERT_LT(data + 8, file.size());
    captured = samples_of(file, data + 8);
}

// A binomial low-pass (1 4 6 4 1)/16: flat at the bottom, zero at 11 kHz.
std::vector<double> low_pass(const std::vector<double>& s) {
    static const double k[] = {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
    std::vector<double> out(s.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = 0; j < 5; ++j)
            if (i + j >= 2 && i + j - 2 < s.size()) out[i] += k[j] * s[i + j - 2];
    return out;
}

// The best normalised correlation of `ref` against `s`, and where.
struct Match {
    double correlation = 0;
    std::size_t at = 0;
};
Match best_match(const std::vector<double>& s, const std::vector<double>& ref) {
    Match m;
    double ref_energy = 0;
    for (double v : ref) ref_energy += v * v;
    for (std::size_t at = 0; at + ref.size() <= s.size(); ++at) {
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < ref.size(); ++i) {
            dot += s[at + i] * ref[i];
            energy += s[at + i] * s[at + i];
        }
        if (energy <= 0) continue;
        const double c = dot / std::sqrt(energy * ref_energy);
        if (c > m.correlation) m = {c, at};
    }
    return m;
}

// The clicks in a capture, in order: at each burst of sound, the click's
// best match (both below 5 kHz, as for a single click) from a little before
// the burst's first loud sample; the search goes on past the matched click.
std::vector<Match> clicks_in(const std::vector<double>& captured,
                             const std::vector<double>& click) {
    const std::vector<double> s = low_pass(captured), ref = low_pass(click);
    constexpr double kLoud = 1000;       // the click peaks above 8000, silence is near 0
    constexpr std::size_t kLead = 100;   // samples searched before the first loud one
    constexpr std::size_t kRipple = 50;  // resampling ripple after the click
    std::vector<Match> out;
    for (std::size_t i = 0; i < captured.size(); ++i) {
        if (std::fabs(captured[i]) < kLoud) continue;
        const std::size_t from = i > kLead ? i - kLead : 0;
        const std::size_t to = std::min(s.size(), i + ref.size() + kLead);
        Match m = best_match(std::vector<double>(s.begin() + static_cast<std::ptrdiff_t>(from),
                                                 s.begin() + static_cast<std::ptrdiff_t>(to)),
                             ref);
        m.at += from;
        out.push_back(m);
        i = std::max(i, m.at + click.size() + kRipple);
    }
    return out;
}
#endif

TEST_F(ClickSoundTest, MasterSwitchClickPlaysTheWaveResource) {
    const std::vector<unsigned char> w = wave_resource();
    ASSERT_EQ(w.size(), 3872u);
    const std::vector<double> click = samples_of(w, 44);
    bench.sim.set(759, 0);
    bench.sim.set(761, 0);
    // All four sound switches through install, click and kill first: none
    // of it may cost the sound its flag.
    for (const char* g : {"Nav_Lights_Switch", "Panel_Lights_Switch", "Pitot_Heat_Switch"}) {
        bench::Placement* q = place(g);
        EXPECT_TRUE(bench.click(q, 25, 30)) << g;
        bench.remove(q);
    }
    bench::Placement* p = place("Master_Switch");
    EXPECT_NE(FindWindowA("FS98MAIN", nullptr), nullptr)
        << "the bench stands in the host's main window for the sound device";
#if defined(_WIN32)
    const std::string path = capture_path();
    if (path.empty()) GTEST_SKIP() << "B7_AUDIO_CAPTURE names no capture file";
    ASSERT_TRUE(bench.click(p, 10, 8)) << "the top third selects position 2";
    Sleep(700);
    bench.remove(p);  // the last device: ALSA closes and completes the file
    Sleep(200);
    std::vector<double> captured;
    read_capture(path, captured);
    if (HasFatalFailure()) return;
    ASSERT_GE(captured.size(), click.size()) << "too little captured";

    // Wine resamples the click to its mixing rate and ALSA back to 22050:
    // the top octave is damped and the click lands between two samples.
    // Compared below 5 kHz, the capture still follows the click closely
    // (about 0.88 here, against near 0 for anything else).
    const Match m = best_match(low_pass(captured), low_pass(click));
    EXPECT_GT(m.correlation, 0.8) << "the click's samples in the capture, at " << m.at;
    std::printf("click captured at sample %u of %u, correlation %.3f\n",
                static_cast<unsigned>(m.at), static_cast<unsigned>(captured.size()), m.correlation);
    // One burst of the click's length, in silence: outside it (a few
    // samples of resampling ripple aside) the capture is quiet.
    const double loud = rms(captured, m.at, m.at + 220);
    EXPECT_GT(loud, 1000.0);
    const std::size_t from = m.at >= 50 ? m.at - 50 : 0;
    const std::size_t to = std::min(captured.size(), m.at + click.size() + 50);
    double outside = 0;
    for (std::size_t i = 0; i < captured.size(); ++i)
        if (i < from || i >= to) outside = std::max(outside, std::fabs(captured[i]));
    EXPECT_LT(outside, loud / 20) << "sound outside the click's " << click.size() << " samples";
#else
    b7p::clear_played();
    ASSERT_TRUE(bench.click(p, 10, 8)) << "the top third selects position 2";
    ASSERT_EQ(b7p::played().size(), 1u);
    const b7p::Played& played = b7p::played()[0];
    EXPECT_EQ(played.flags, 0u);
    EXPECT_TRUE(samples_of(played.samples, 0) == click) << "the resource's samples, whole";
    EXPECT_EQ(played.format.nSamplesPerSec, 22050u);
#endif
}

// The twelve clicking gauges stand at once, each with a sound device of its
// own, and each is worked there and back: every click is heard, apart.
TEST_F(ClickSoundTest, EveryClickingGaugeIsHeard) {
    const std::vector<unsigned char> w = wave_resource();
    ASSERT_EQ(w.size(), 3872u);
    b7test::clear_master_circuits(bench);
    std::vector<bench::Placement*> ps;
    for (const b7test::SoundGauge& g : b7test::kSoundGauges) ps.push_back(place(g.name));
#if defined(_WIN32)
    const std::string path = capture_path();
    if (path.empty()) GTEST_SKIP() << "B7_AUDIO_CAPTURE names no capture file";
    // A click every 150 ms: the click lasts 87 ms.
    constexpr DWORD kApart = 150;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        b7test::click(bench, ps[i], b7test::kSoundGauges[i].there);
        Sleep(kApart);
        b7test::click(bench, ps[i], b7test::kSoundGauges[i].back);
        Sleep(kApart);
    }
    Sleep(300);
    for (bench::Placement* p : ps) bench.remove(p);  // the last kill completes the file
    Sleep(200);
    std::vector<double> captured;
    read_capture(path, captured);
    if (HasFatalFailure()) return;

    // Wine's mixer runs ahead of the clock into the null device, so the
    // clicks stand further apart in the capture than 150 ms; each stands
    // alone all the same.
    const std::vector<Match> heard = clicks_in(captured, samples_of(w, 44));
    EXPECT_EQ(heard.size(), 2 * ps.size()) << "two clicks of each gauge, and nothing else";
    double lowest = 1;
    for (std::size_t k = 0; k < heard.size(); ++k) {
        const char* gauge = b7test::kSoundGauges[std::min(k / 2, ps.size() - 1)].name;
        EXPECT_GT(heard[k].correlation, 0.8)
            << "click " << k << " (" << gauge << ") at " << heard[k].at;
        lowest = std::min(lowest, heard[k].correlation);
    }
    std::printf("%u clicks captured in %u samples, lowest correlation %.3f\n",
                static_cast<unsigned>(heard.size()), static_cast<unsigned>(captured.size()),
                lowest);
#else
    b7p::clear_played();
    for (std::size_t i = 0; i < ps.size(); ++i)
        b7test::click_there_and_back(bench, ps[i], b7test::kSoundGauges[i]);
    EXPECT_EQ(b7p::played().size(), 2 * ps.size()) << "two clicks of each gauge";
#endif
}

}  // namespace
