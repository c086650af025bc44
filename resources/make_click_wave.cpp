// Writes the switch click, wave resource 10: a RIFF WAVE file of 3872
// bytes, 16-bit mono PCM at 22050 samples per second, 1914 samples.
//
//   make_click_wave OUTPUT
//
// The click is a short burst of noise (about 2 ms rising, then dying away
// within a few ms) that rings three damped resonances: the lever's metal
// (3300 and 6100 Hz) and the switch body (1250 Hz); a weaker second burst
// 15 ms later is the lever snapping home. Only +, -, * and / on doubles
// and a fixed integer noise sequence: the output is the same bytes on
// every run and every machine. The file is written under a temporary name
// and renamed into place, so a failed run leaves no output behind.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kSamples = 1914;  // 3828 data bytes, about 87 ms

// xorshift32: a fixed, portable noise sequence in [-1, 1).
struct Noise {
    std::uint32_t s = 0x2545F491u;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

// One burst of noise: a linear rise over `attack` samples, then a decay by
// `decay` per sample.
void add_burst(std::vector<double>& x, Noise& noise, int start, int attack, double decay,
               double level) {
    double env = level;
    for (int n = start; n < static_cast<int>(x.size()); ++n) {
        const int t = n - start;
        const double shape = t < attack ? level * (t + 1) / attack : (env *= decay);
        x[static_cast<std::size_t>(n)] += shape * noise.next();
    }
}

// Two-pole resonator y[n] = a1 y[n-1] + a2 y[n-2] + x[n]; a1 = 2r cos(w),
// a2 = -r^2 for the resonance frequency w and the per-sample radius r
// (time constants of 140, 90 and 60 samples).
std::vector<double> resonate(const std::vector<double>& x, double a1, double a2) {
    std::vector<double> y(x.size());
    double y1 = 0, y2 = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double v = a1 * y1 + a2 * y2 + x[n];
        y[n] = v;
        y2 = y1;
        y1 = v;
    }
    return y;
}

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void put_id(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

std::vector<std::int16_t> click_samples() {
    Noise noise;
    std::vector<double> burst(kSamples, 0.0);
    add_burst(burst, noise, 0, 40, 0.9858158423524046, 1.0);     // ~1.8 ms rise, tau 3.2 ms
    add_burst(burst, noise, 330, 20, 0.9753099120283326, 0.45);  // the lever landing
    // Differencing takes the DC out of the excitation, so the resonances,
    // which pass DC, are driven by a signal that sums to nothing.
    std::vector<double> drive(kSamples, 0.0);
    for (std::size_t n = 1; n < drive.size(); ++n) drive[n] = burst[n] - burst[n - 1];

    const std::vector<double> metal = resonate(drive, 1.170634172019594, -0.9858158423524046);
    const std::vector<double> body = resonate(drive, 1.8537525292700285, -0.9780228724846005);
    const std::vector<double> tick = resonate(drive, -0.3277482828611964, -0.9672161004820059);
    std::vector<double> mix(kSamples);
    double peak = 0;
    for (std::size_t n = 0; n < mix.size(); ++n) {
        mix[n] = 0.08 * metal[n] + 0.05 * body[n] + 0.05 * tick[n] + 0.6 * drive[n];
        const double a = mix[n] < 0 ? -mix[n] : mix[n];
        if (a > peak) peak = a;
    }
    // The last 10 ms fade to nothing, so the buffer ends in silence.
    const int fade = 220;
    std::vector<std::int16_t> out(kSamples);
    const double gain = 0.7 * 32767.0 / peak;  // peak at -3 dB full scale
    for (int n = 0; n < kSamples; ++n) {
        double v = mix[static_cast<std::size_t>(n)] * gain;
        if (n >= kSamples - fade) v = v * (kSamples - 1 - n) / fade;
        // Round half away from zero without the maths library.
        const double r = v < 0 ? v - 0.5 : v + 0.5;
        out[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(static_cast<int>(r));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_click_wave OUTPUT\n");
        return 2;
    }
    const std::vector<std::int16_t> samples = click_samples();

    // The click must not clip nor sit off zero.
    long long sum = 0;
    int peak = 0;
    for (std::int16_t s : samples) {
        sum += s;
        const int a = s < 0 ? -s : s;
        if (a > peak) peak = a;
    }
    if (peak > 26000 || peak < 16000 || sum / kSamples > 40 || sum / kSamples < -40) {
        std::fprintf(stderr, "make_click_wave: click out of shape (peak %d, sum %lld)\n", peak,
                     sum);
        return 1;
    }

    const std::uint32_t data_bytes = kSamples * 2;
    std::vector<unsigned char> file;
    put_id(file, "RIFF");
    put32(file, 4 + (8 + 16) + (8 + data_bytes));
    put_id(file, "WAVE");
    put_id(file, "fmt ");
    put32(file, 16);
    put16(file, 1);          // PCM
    put16(file, 1);          // mono
    put32(file, kRate);      // samples per second
    put32(file, kRate * 2);  // bytes per second
    put16(file, 2);          // block align
    put16(file, 16);         // bits per sample
    put_id(file, "data");
    put32(file, data_bytes);
    for (std::int16_t s : samples) put16(file, static_cast<std::uint16_t>(s));
    if (file.size() != 3872) {
        std::fprintf(stderr, "make_click_wave: %zu bytes, not 3872\n", file.size());
        return 1;
    }

    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::perror(tmp.c_str());
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror(out.c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
