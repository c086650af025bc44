// The bench's own vocabulary: the readings its aircraft model keeps besides
// the simulator's tokens (module/vocabulary.h), named once, for scenarios,
// tools and the model.
#pragma once

#include <cstdint>

#include "module/vocabulary.h"

// clang-format off
// Readings the bench's aircraft model keeps besides the ones the gauges
// read, as tokens of their own numbered above every simulator token (the
// module never asks for them), so that scenarios and tools can read them.
#define B7_MODEL_VARS(X) \
    X(fuel_flow,              0x8001, "US gallons an hour") \
    X(fuel_main_gallons,      0x8002, "US gallons in the main tank (236 full)") \
    X(fuel_reserve_gallons,   0x8003, "US gallons in the reserve tank (60 full)") \
    X(fuel_auxiliary_gallons, 0x8004, "US gallons in the auxiliary tank (100 full)") \
    X(bus_load,               0x8005, "amperes drawn from the bus") \
    X(suction,                0x8006, "inches of mercury from the vacuum pump") \
    X(gyro_spin,              0x8007, "0 stopped .. 1 full speed: the vacuum gyros' rotors") \
    X(true_airspeed,          0x8008, "knots") \
    X(true_altitude,          0x8009, "feet above the sea") \
    X(on_ground,              0x800A, "1 on the deck or the sea, 0 in the air") \
    X(engine_power,           0x800B, "horsepower") \
    X(carb_temperature,       0x800C, "degrees Celsius at the carburettor") \
    X(carb_ice,               0x800D, "0 clear .. 1 choked") \
    X(true_heading,           0x800E, "degrees") \
    X(true_turn_rate,         0x800F, "degrees a second, positive to the right") \
    X(nav1_distance,          0x8010, "nautical miles to the VOR NAV1 receives, -1 for none") \
    X(adf_distance,           0x8011, "nautical miles to the NDB the ADF receives, -1 for none") \
    X(position_north,         0x8012, "nautical miles north of the carrier") \
    X(position_east,          0x8013, "nautical miles east of the carrier") \
    X(stalled,                0x8014, "1 while the wing is stalled") \
    X(generator_online,       0x8015, "1 while the generator feeds the bus") \
    X(crashed,                0x8016, "1 once the aircraft has crashed: the model stands still") \
    X(trapped,                0x8017, "1 once a wire has stopped the aircraft on the deck") \
    X(stall_speed,            0x8018, "knots: the indicated airspeed at the last stall's onset, reduced to 1 g") \
    X(takeoff_run,            0x8019, "feet of deck the last take-off rolled") \
    X(trap_run,               0x801A, "feet the last trap ran from its wire") \
    X(load_factor,            0x801B, "g along the floor's normal") \
    X(angle_of_attack,        0x801C, "degrees") \
    X(sideslip,               0x801D, "degrees, positive with the wind from the right") \
    X(pitch_angle,            0x801E, "degrees, the true pitch") \
    X(bank_angle,             0x801F, "degrees, the true bank, positive right") \
    X(carrier_distance,       0x8020, "nautical miles to the carrier's deck centre") \
    X(blower_stage,           0x8021, "the supercharger's auxiliary stage: 0 neutral, 1 low, 2 high") \
    X(engine_failed,          0x8022, "1 once the engine has failed (held detonation)") \
    X(deck_along,             0x8023, "feet ahead of the deck's centre, along the ship's course") \
    X(deck_across,            0x8024, "feet right of the deck's centre line")

// clang-format on

namespace bench::mvar {
#define B7_MODEL_VAR_CONSTANT(name, number, meaning) constexpr std::uint32_t name = number;
B7_MODEL_VARS(B7_MODEL_VAR_CONSTANT)
#undef B7_MODEL_VAR_CONSTANT
}  // namespace bench::mvar

namespace bench::vocabulary_detail {
// A model reading is no simulator token: tokens and model readings together
// name each number once.
#define B7_VOCABULARY_NUMBER(name, number, meaning) number,
constexpr std::uint32_t kAllTokens[] = {B7_TOKENS(B7_VOCABULARY_NUMBER)
                                            B7_MODEL_VARS(B7_VOCABULARY_NUMBER)};
#undef B7_VOCABULARY_NUMBER
static_assert(b7::vocabulary_detail::distinct(kAllTokens), "a model reading numbered as a token");
}  // namespace bench::vocabulary_detail
