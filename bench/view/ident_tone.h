// The Morse ident a live viewer plays: a sine at the station's tone while
// the ident is keyed, faded in and out over a few milliseconds so key-down
// and key-up do not click. The audio thread owns a ToneVoice; the frame
// loop hands it the tone through one atomic.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace bench::view {

// The tone the frame loop asks for: its frequency in Hz, 0 for silence.
// One word, so the audio thread never sees a half-written state.
using ToneRequest = std::atomic<float>;

class ToneVoice {
public:
    // Peak amplitude in 16-bit units: about -21 dB below full scale, under
    // the click the module plays.
    static constexpr double kLevel = 3000;
    // Fade in and out, in seconds.
    static constexpr double kRamp = 0.005;

    explicit ToneVoice(int rate) : rate_(rate > 0 ? rate : 1) {}

    // The next sample, for a tone of `hz` (0 or less: not keyed). A fade
    // out keeps the frequency it had while keyed.
    double next(double hz) {
        const bool keyed = hz > 0 && hz < rate_ / 2.0;
        if (keyed) hz_ = hz;
        const double step = 1.0 / (kRamp * rate_);
        gain_ = keyed ? std::min(1.0, gain_ + step) : std::max(0.0, gain_ - step);
        if (gain_ == 0) {
            phase_ = 0;
            return 0;
        }
        const double s = kLevel * gain_ * std::sin(2 * std::numbers::pi * phase_);
        phase_ += hz_ / rate_;
        phase_ -= std::floor(phase_);
        return s;
    }

private:
    double rate_;
    double hz_ = 0, gain_ = 0;
    double phase_ = 0;  // cycles, 0 .. 1
};

}  // namespace bench::view
