// The one adapter between the aircraft model and the simulator's tokens:
// which token each input is read from and each reading is written to, in
// the units the gauges read.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/host/host.h"
#include "bench/sim/aircraft/aircraft.h"

namespace bench::aircraft {

// The value of `digits` packed-decimal digits, lowest in the low nibble; a
// nibble above 9 reads as 9.
int bcd_digits(std::uint32_t v, int digits);

// The cockpit's switches, levers and knobs as the tokens hold them; the
// flight controls and the model-only switches (carb heat, avionics,
// caging) stay as they are in `in`.
void read_inputs(const Sim& sim, std::uint32_t bool_units, Inputs& in);

// Writes the model's readings to their tokens: each token the model owns
// holds its reading after every write, whatever else set it between.
class TokenWriter {
public:
    void write(const State& s, Sim& sim);
    // Kept for the callers that start afresh; every write writes all.
    void reset() {}
};

// Whether the model writes this token (its readings: docs/aircraft.md).
bool model_writes(std::uint32_t token);

// Sets the cockpit's tokens to agree with an in-air start: engine levers,
// magnetos and both master circuits on, gear up, flaps up, trim.
void set_air_start_tokens(const AirStart& a, Sim& sim);

}  // namespace bench::aircraft
