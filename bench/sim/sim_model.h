// The bench's simulator: answers the key events the module sends (radios,
// switches, levers, moving parts, knobs, panel commands) by changing the
// simulation variables the gauges read, runs the clock, and flies the
// aircraft model (bench/aircraft/) behind the panel. The event rules are
// bench/sim_model.cpp's table, one line or a few per event.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/base/ring.h"
#include "bench/host/host.h"
#include "bench/sim/aircraft/aircraft.h"
#include "bench/sim/holds.h"
#include "bench/sim/tokens.h"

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
    // Moves the moving parts, the clock and the aircraft on by `dt`
    // seconds (the aircraft in whole fixed steps); ends the pulses
    // (starter, primer) that a held button keeps up.
    void advance(double dt);

    // Start states: cold and dark on the deck (as reset() leaves it), or in
    // the air at an altitude (feet), heading (degrees) and indicated
    // airspeed (knots), engine running, trimmed, switches to agree.
    void start_on_deck();
    void start_in_air(double altitude_ft, double heading_deg, double ias_kt);
    // The flight controls and the model-only switches by name
    // (bench/aircraft/pilot.h lists them); false with `error` set for an
    // unknown name or a value out of range.
    bool set_control(const std::string& name, double value, std::string& error);
    // Radio stations the receivers hear (examples/stations.cfg); messages
    // `FILE:LINE: error: ...` and false when the file has a mistake.
    bool load_stations(const std::string& path, std::vector<std::string>& messages);

    // The ident tone a live viewer plays now: on while a set whose ident
    // switch is on receives a station and its Morse is keyed.
    struct IdentTone {
        bool keyed = false;
        double hz = 0;
    };
    IdentTone ident_tone() const;

    // The name of a known key event ("COM1 whole MHz up"), or empty.
    static std::string event_name(std::uint32_t event);

    // Panel commands: open, close, toggle of the window with that ident.
    std::function<void(WindowOp, std::uint32_t ident)> on_window;
    // What the model noticed (unknown events, refused commands, idents
    // heard), in order: the last kModelLogKept, so a live session stays
    // within bounds; readers go by sequence number (Ring::since).
    static constexpr std::size_t kModelLogKept = 4096;
    Ring<std::string> log{kModelLogKept};

    double running_time() const;
    // Seconds since midnight, 0 .. 86400 whatever the token holds.
    double time_of_day() const;
    // The radios' own frequencies in kHz, finer than their BCD tokens show.
    double frequency_khz(std::uint32_t token) const;

    // Rule helpers (used by the table).
    Bench& bench;
    Sim& sim;
    void toggle(std::uint32_t token);
    void step(std::uint32_t token, double by, double lo, double hi, bool wrap);
    // The part travels 0 .. full.
    void move_to(std::uint32_t token, double target, double per_second, double full);
    // Moves the target on by `by` within [lo, hi].
    void move_by(std::uint32_t token, double by, double lo, double hi, double per_second);
    void pulse(std::uint32_t token);
    void magnetos(int by);  // one position up or down: off, right, left, both
    void radio_whole(std::uint32_t token, int by);
    void radio_fraction(std::uint32_t token, int by);
    void adf_digit(int digit, int by);
    void xpdr_digit(int digit, int by);
    void set_clock(int hour, int minute);
    void flap_detent(int by);
    // Model-only switches: the sets' ident switches.
    enum class Flag { Nav1Ident, Nav2Ident, AdfIdent, Count };
    std::array<bool, static_cast<std::size_t>(Flag::Count)> flags{};
    bool flag(Flag f) const { return flags[static_cast<std::size_t>(f)]; }
    void set_flag(Flag f, bool on) { flags[static_cast<std::size_t>(f)] = on; }

    // A source of the readings in the aircraft model's place (the
    // FlightGear feed, bench/sim/flightgear.h): it sees each key event
    // before the rules (true: it took the event, no rule runs) and after
    // them, and advance() runs it instead of the aircraft.
    struct Source {
        virtual ~Source() = default;
        virtual bool take(std::uint32_t event, std::uint32_t value) = 0;
        virtual void after(std::uint32_t event) = 0;
        virtual void advance(double dt) = 0;
    };
    Source* source = nullptr;

    aircraft::Aircraft aircraft;
    // The flight controls and model-only switches (the rest of the inputs
    // are read from the cockpit's tokens at every step).
    aircraft::Inputs controls;
    // A scenario's pilot holding a speed, a height and a heading (`pilot` lines).
    aircraft::Holds holds;
    // A still model: the clock and the moving parts run, the aircraft does
    // not, and its readings stay as they are (render draws a panel at the
    // readings it is given).
    bool still = false;
    // Recomputes the bus after a switch, so that it reads at once.
    void power();
    void gyro_knob(double degrees);

private:
    aircraft::TokenWriter writer_;
    double pending_ = 0;                            // time not yet stepped
    std::array<int, 3> ident_heard_{{-2, -2, -2}};  // station whose ident was logged, per set
    void inputs();
    void log_idents();
    void end_pulses();
    struct Move {
        double target, rate;
    };
    std::map<std::uint32_t, Move> moving_;
    std::map<std::uint32_t, int> pulses_;
    std::map<std::uint32_t, double> khz_;  // radio token -> frequency in kHz
    void sync_radio(std::uint32_t token);
};

// Hands each note the model pushed since `next` to `out` as a "model: ..."
// line, first saying how many were pushed out unread, and moves `next` on.
template <typename Out>
void write_model_notes(const Ring<std::string>& log, std::uint64_t& next, Out&& out) {
    const auto s = log.since(next);
    if (s.lost) out("model: " + std::to_string(s.lost) + " notes dropped");
    for (std::size_t i = s.from; i < log.size(); ++i) out("model: " + log[i]);
    next = log.pushed();
}

}  // namespace bench
