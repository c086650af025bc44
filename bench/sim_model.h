// A small simulator model for the bench: answers the key events the module
// sends (radios, switches, levers, moving parts, knobs, panel commands) by
// changing the simulation variables the gauges read, and runs the clock.
// It stands in for the simulator well enough to try the panel; the rules
// are bench/sim_model.cpp's table, one line or a few per event.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/host.h"

namespace bench {

enum class WindowOp { Open, Close, Toggle };

class SimModel {
public:
    // Gauges update at 18 frames per second in the simulator.
    static constexpr double kFrameSeconds = 1.0 / 18.0;

    explicit SimModel(Bench& bench);
    ~SimModel();
    SimModel(const SimModel&) = delete;
    SimModel& operator=(const SimModel&) = delete;
    // Sets the state of an aircraft standing on deck: radios tuned, engine
    // off, gear down, flaps up, wings spread, noon.
    void reset();

    // Carries out a key event; false (and a note in `log`) for an event the
    // model does not know, which changes nothing.
    bool handle(std::uint32_t event, std::uint32_t value);
    // Moves the moving parts and the clock on by `dt` seconds; ends the
    // pulses (starter, primer) that a held button keeps up.
    void advance(double dt);

    // The name of a known key event ("COM1 whole MHz up"), or empty.
    static std::string event_name(std::uint32_t event);

    // Panel commands: open, close, toggle of the window with that ident.
    std::function<void(WindowOp, std::uint32_t ident)> on_window;
    // What the model noticed (unknown events), in order.
    std::vector<std::string> log;

    double running_time() const;
    // The radios' own frequencies in kHz, finer than their BCD tokens show.
    double frequency_khz(std::uint32_t token) const;

    // Rule helpers (used by the table).
    Bench& bench;
    Sim& sim;
    void toggle(std::uint32_t token);
    void step(std::uint32_t token, double by, double lo, double hi, bool wrap);
    void move_to(std::uint32_t token, double target, double per_second);
    // Moves the target on by `by` within [lo, hi].
    void move_by(std::uint32_t token, double by, double lo, double hi, double per_second);
    // The battery flag and bus voltage from the two master circuits.
    void bus();
    void pulse(std::uint32_t token);
    void radio_whole(std::uint32_t token, int by);
    void radio_fraction(std::uint32_t token, int by);
    void adf_digit(int digit, int by);
    void xpdr_digit(int digit, int by);
    void set_clock(int hour, int minute);
    void flap_detent(int by);
    std::map<std::string, int> flags;  // model-only switches: idents, attitude bars

private:
    struct Move {
        double target, rate;
    };
    std::map<std::uint32_t, Move> moving_;
    std::map<std::uint32_t, int> pulses_;
    std::map<std::uint32_t, double> khz_;  // radio token -> frequency in kHz
    void sync_radio(std::uint32_t token);
};

}  // namespace bench
