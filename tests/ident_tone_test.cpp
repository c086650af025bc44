// The live viewer's Morse ident voice: the tone it asks for at its level,
// silence when not keyed, and fades at key-down and key-up.
#include "bench/view/ident_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using bench::view::ToneVoice;

constexpr int kRate = 22050;

std::vector<double> play(ToneVoice& v, double hz, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(v.next(hz));
    return out;
}

// Amplitude of the component at `hz` (Goertzel).
double amplitude_at(const std::vector<double>& s, double hz) {
    const double w = 2 * std::numbers::pi * hz / kRate;
    double a = 0, b = 0;
    for (double x : s) {
        const double c = x + 2 * std::cos(w) * a - b;
        b = a, a = c;
    }
    const double power = a * a + b * b - 2 * std::cos(w) * a * b;
    return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(s.size());
}

double largest_step(const std::vector<double>& s) {
    double m = 0;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

TEST(IdentTone, KeyedPlaysTheStationsToneAtItsLevel) {
    // VOR and NDB idents; the other tone must be absent.
    for (auto [hz, other] : {std::pair{1020.0, 400.0}, std::pair{400.0, 1020.0}}) {
        ToneVoice v(kRate);
        play(v, hz, kRate / 10);  // past the fade in
        const std::vector<double> s = play(v, hz, kRate / 2);
        EXPECT_NEAR(amplitude_at(s, hz), ToneVoice::kLevel, ToneVoice::kLevel * 0.02) << hz;
        EXPECT_LT(amplitude_at(s, other), ToneVoice::kLevel * 0.01) << hz;
    }
}

TEST(IdentTone, SilentUnlessKeyedAtAnAudibleFrequency) {
    // 0: not keyed; a negative or above-Nyquist frequency is no tone either.
    for (double hz : {0.0, -400.0, 20000.0}) {
        ToneVoice v(kRate);
        for (double x : play(v, hz, 1000)) ASSERT_EQ(x, 0) << hz;
    }
}

TEST(IdentTone, FadesInAndOutWithoutAClick) {
    // Dots of the Morse: key down, up, down, with a change of station.
    ToneVoice v(kRate);
    const int ramp = static_cast<int>(ToneVoice::kRamp * kRate);
    std::vector<double> s = play(v, 0, 100);
    for (auto [hz, n] : {std::pair{1020.0, 2000}, std::pair{0.0, 2000}, std::pair{400.0, 2000}}) {
        const std::vector<double> part = play(v, hz, n);
        s.insert(s.end(), part.begin(), part.end());
    }
    // A full-level sine at 1020 Hz moves at most 2 pi f / rate * level a
    // sample; a hard key would jump by up to the whole level.
    const double sine_step = 2 * std::numbers::pi * 1020 / kRate * ToneVoice::kLevel;
    EXPECT_LT(largest_step(s), sine_step * 1.1);
    // Key-down: still quiet a quarter into the fade, full after it.
    double early = 0, late = 0;
    for (int i = 0; i < ramp / 4; ++i) early = std::max(early, std::abs(s[100 + i]));
    for (int i = ramp; i < 2000; ++i) late = std::max(late, std::abs(s[100 + i]));
    EXPECT_LT(early, ToneVoice::kLevel * 0.3);
    EXPECT_GT(late, ToneVoice::kLevel * 0.99);
    // Key-up: the tone dies out within the fade, still at 1020 Hz, and stays silent.
    const std::size_t up = 2100;
    const std::vector<double> fade(s.begin() + up, s.begin() + up + ramp);
    EXPECT_GT(amplitude_at(fade, 1020), amplitude_at(fade, 400));
    for (std::size_t i = up + ramp; i < up + 2000; ++i) ASSERT_EQ(s[i], 0) << i;
}

}  // namespace
