// The aircraft model's tokens: inputs read from the cockpit, readings
// written in the units each gauge reads.
#include "bench/sim/tokens.h"

#include <algorithm>
#include <cmath>

#include "bench/host/vocabulary.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

namespace bench::aircraft {

namespace {

namespace tok = b7::tok;
namespace mvar = bench::mvar;
namespace avar = b7::avar;

// Takes Celsius and returns degrees Rankine, so 100 C becomes 671.67. Both the oil and the
// cylinder head temperature rows go through it.
double rankine(double c) { return c * 1.8 + 491.67; }
// A pressure in psi is multiplied by this before it is written: 60 psi of oil pressure goes out as
// 8640.
constexpr double kPsf = 144;                // pounds per square foot per psi
// Manifold pressure goes through this one instead, because the model keeps it in inches of
// mercury: 30 inHg goes out as about 2122.
constexpr double kPsfPerInHg = 70.7328;     // pounds per square foot per inch of mercury
// The row divides gallons by the main tank's capacity first, so the token follows the fraction
// left and not the gallons: half a tank gives 4194305.
constexpr double kFuelFull = 8388610;       // the main tank's reading when full
// One metre per second is 196.8504 feet a minute, and the token counts 256 to the metre per
// second. A climb of 500 feet a minute is therefore written as about 650.
constexpr double kVsUnit = 256 / 196.8504;  // token 65 per foot a minute (1/256 m/s)
// The turn needle: 1152 (its side mark) for a standard-rate turn of 3 degrees a second.
constexpr double kTurnUnit = 1152 / 3.0;
// The model's ball position is a signed fraction of its travel, so half way to the stop on the
// negative side gives -40.
constexpr double kBallFull = 80;  // token 69 for the ball at its stop

// Turns a BCD frequency token into kHz. The high byte holds the tens and units of MHz above an
// implied 100, the low byte the hundredths: 0x1030 gives 110 MHz plus 30 times 10 kHz, or 110300.
// Steps finer than 10 kHz cannot be seen here, and bits above the low 16 are dropped.
double nav_khz(const Sim& sim, std::uint32_t token) {
    const std::uint32_t v = sim.value(token).u & 0xFFFF;
    return (100 + bcd_digits(v >> 8, 2)) * 1000.0 + bcd_digits(v, 2) * 10.0;
}

// One row of the output table: the token to write, how to write it, and a function that works out
// the reading from the state alone. The function is a plain pointer, so a row's lambda cannot
// capture anything.
struct Out {
    std::uint32_t token;
    // True stores the reading as an unsigned whole number through set_u32; false stores it as a
    // double.
    bool integer;
    double (*value)(const State&);
};

// clang-format off
const Out kOutputs[] = {
    {tok::indicated_airspeed,           false, [](const State& s) { return s.ias_kt; }},                                // knots
    {tok::indicated_altitude,           false, [](const State& s) { return s.indicated_alt_ft; }},                      // feet
    {tok::vertical_speed,               false, [](const State& s) { return s.vsi_fpm * kVsUnit; }},                     // 1/256 m/s
    {tok::attitude_pitch,               false, [](const State& s) { return s.ai_pitch; }},                              // degrees, + nose up
    {tok::attitude_bank,                false, [](const State& s) { return -s.ai_bank; }},                              // degrees, + left (the gauge's card turns by -1 x bank, docs/bench.md)
    {tok::ball_position,                false, [](const State& s) { return s.slip_ball * kBallFull; }},
    {tok::turn_rate,                    false, [](const State& s) { return s.turn_needle * kTurnUnit; }},
    {tok::magnetic_heading,             false, [](const State& s) { return s.compass; }},                               // degrees magnetic
    {tok::gyro_heading,                 false, [](const State& s) { return s.dg_heading; }},                            // degrees
    {tok::engine_running,               false, [](const State& s) { return s.running ? 1.0 : 0.0; }},
    {tok::engine_rpm,                   false, [](const State& s) { return s.rpm; }},
    {tok::manifold_pressure,            false, [](const State& s) { return s.manifold_inhg * kPsfPerInHg; }},
    {tok::oil_pressure,                 false, [](const State& s) { return s.oil_psi * kPsf; }},
    {tok::oil_temperature,              false, [](const State& s) { return rankine(s.oil_c); }},
    {tok::cylinder_head_temperature,    false, [](const State& s) { return rankine(s.cht_c); }},
    // The carburettor gauge reads this plus 8% of the head temperature (C).
    {tok::carb_base_temperature,        false, [](const State& s) { return s.carb_c - 0.08 * s.cht_c; }},
    {tok::hydraulic_pressure,           false, [](const State& s) { return s.hydraulic_psi * kPsf; }},
    {tok::fuel_pressure,                false, [](const State& s) { return s.fuel_psi * kPsf; }},
    {tok::fuel_quantity_main,           false, [](const State& s) { return s.fuel_gal[0] / tank_capacity(0) * kFuelFull; }},
    {tok::stall_warning,                false, [](const State& s) { return s.stall_warning ? 1.0 : 0.0; }},
    {tok::bus_voltage,                  false, [](const State& s) { return s.bus_volts; }},
    {tok::adf_bearing,                  false, [](const State& s) { return s.adf_bearing; }},                           // degrees from the nose
    {tok::vor_to_from,                  true,  [](const State& s) { return static_cast<double>(s.to_from); }},
    {tok::course_deviation,             false, [](const State& s) { return s.cdi; }},
    {tok::glide_slope_flag,             false, [](const State&) { return 0.0; }},                                       // no glide slope
    {tok::glide_slope,                  false, [](const State&) { return 0.0; }},
    // Model-only readings.
    {mvar::fuel_flow,                   false, [](const State& s) { return s.fuel_flow_gph; }},
    {mvar::fuel_main_gallons,           false, [](const State& s) { return s.fuel_gal[0]; }},
    {mvar::fuel_reserve_gallons,        false, [](const State& s) { return s.fuel_gal[1]; }},
    {mvar::fuel_auxiliary_gallons,      false, [](const State& s) { return s.fuel_gal[2]; }},
    {mvar::bus_load,                    false, [](const State& s) { return s.bus_amps; }},
    {mvar::suction,                     false, [](const State& s) { return s.suction_inhg; }},
    {mvar::gyro_spin,                   false, [](const State& s) { return s.gyro_spin; }},
    {mvar::true_airspeed,               false, [](const State& s) { return s.tas / kKt; }},
    {mvar::true_altitude,               false, [](const State& s) { return s.altitude_m / kFt; }},
    {mvar::on_ground,                   false, [](const State& s) { return s.on_ground ? 1.0 : 0.0; }},
    {mvar::engine_power,                false, [](const State& s) { return s.power_hp; }},
    {mvar::carb_temperature,            false, [](const State& s) { return s.carb_c; }},
    {mvar::carb_ice,                    false, [](const State& s) { return s.carb_ice; }},
    {mvar::true_heading,                false, [](const State& s) { return s.heading; }},
    {mvar::true_turn_rate,              false, [](const State& s) { return s.turn_rate; }},
    {mvar::nav1_distance,               false, [](const State& s) { return s.nav1.received() ? s.nav1.distance_m / 1852 : -1; }},
    {mvar::adf_distance,                false, [](const State& s) { return s.adf.received() ? s.adf.distance_m / 1852 : -1; }},
    {mvar::position_north,              false, [](const State& s) { return s.north_m / 1852; }},
    {mvar::stalled,                     false, [](const State& s) { return s.stalled ? 1.0 : 0.0; }},
    {mvar::generator_online,            false, [](const State& s) { return s.generator_online ? 1.0 : 0.0; }},
    {mvar::position_east,               false, [](const State& s) { return s.east_m / 1852; }},
    {mvar::crashed,                     false, [](const State& s) { return s.crashed ? 1.0 : 0.0; }},
    {mvar::trapped,                     false, [](const State& s) { return s.outcome == Outcome::Trapped ? 1.0 : 0.0; }},
    {mvar::stall_speed,                 false, [](const State& s) { return s.stall_ias_kt; }},
    {mvar::takeoff_run,                 false, [](const State& s) { return s.takeoff_run_ft; }},
    {mvar::trap_run,                    false, [](const State& s) { return s.trap_run_ft; }},
    {mvar::load_factor,                 false, [](const State& s) { return s.load_factor; }},
    {mvar::angle_of_attack,             false, [](const State& s) { return s.alpha / kDeg; }},
    {mvar::sideslip,                    false, [](const State& s) { return s.beta / kDeg; }},
    {mvar::pitch_angle,                 false, [](const State& s) { return s.pitch; }},
    {mvar::bank_angle,                  false, [](const State& s) { return s.bank; }},
    {mvar::carrier_distance,            false, [](const State& s) { return std::hypot(s.north_m - s.ship_north_m, s.east_m - s.ship_east_m) / 1852; }},
    {mvar::blower_stage,                false, [](const State& s) { return static_cast<double>(s.blower); }},
    {mvar::deck_along,                  false, [](const State& s) { return s.deck_along_m / kFt; }},
    {mvar::deck_across,                 false, [](const State& s) { return s.deck_across_m / kFt; }},
    {mvar::engine_failed,               false, [](const State& s) { return s.failed ? 1.0 : 0.0; }},
};
// clang-format on

}  // namespace

// Reads the lowest `digits` BCD digits of v and ignores the higher ones. Eight digits are the most
// a 32-bit value holds; asking for more would shift by 32 bits or beyond, which is undefined.
int bcd_digits(std::uint32_t v, int digits) {
    int out = 0, scale = 1;
    // Works from the units upward, one nibble at a time: 0x123 with three digits adds 3, 20 and
    // 100. A nibble above 9 is no decimal digit and counts as 9, so 0x1A reads as 19.
    for (int i = 0; i < digits; ++i, scale *= 10)
        out += std::min<int>((v >> (4 * i)) & 0xF, 9) * scale;
    return out;
}

// Copies the cockpit's tokens into the model's inputs without changing the simulation. Fields not
// assigned here keep what the caller had in `in`, which is how the flight controls survive each
// read. Values are first taken raw and then brought into range by the checks at the end, so a new
// field needs its place in one of those too.
void read_inputs(const Sim& sim, std::uint32_t bool_units, Inputs& in) {
    in.throttle = sim.number(tok::quadrant_lever_1);
    in.propeller = sim.number(tok::quadrant_lever_2);
    in.mixture = sim.number(tok::quadrant_lever_3);
    // Switches count as on for any value above 0. A NaN compares false and so reads as off.
    in.magneto_left = sim.number(tok::magnetos_low_bit) > 0;
    in.magneto_right = sim.number(tok::magnetos_high_bit) > 0;
    in.starter = sim.number(tok::starter_engaged) > 0;
    in.primer = sim.number(tok::primer) > 0;
    in.fuel_pump = sim.number(tok::fuel_pump) > 0;
    // The limit is applied while the value is still unsigned, so a huge or negative bit pattern
    // becomes 4 and never a negative selector position.
    in.fuel_selector =
        static_cast<int>(std::min<std::uint32_t>(sim.value(tok::fuel_selector).u, 4));
    in.master_battery = sim.number(tok::master_circuit_1) > 0;
    in.master_generator = sim.number(tok::master_circuit_2) > 0;
    in.panel_lights = sim.number(tok::panel_lights) > 0;
    in.nav_lights = sim.number(tok::nav_lights) > 0;
    in.pitot_heat = sim.number(tok::pitot_heat) > 0;
    // Gear and flap positions run from 0 to 16383 and are scaled to a fraction: 4096 is about a
    // quarter of the travel. The cowl flaps, hook and wing folds below are taken as fractions
    // already.
    in.gear = sim.number(tok::gear_centre) / 16383;
    in.flaps = sim.number(tok::flaps_extension) / 16383;
    in.cowl_flaps = sim.number(tok::cowl_flaps);
    in.hook = sim.number(tok::tail_hook);
    // The model has a single fold value, so the wing that is folded further decides it.
    in.wing_fold = std::max(sim.number(tok::left_wing_fold), sim.number(tok::right_wing_fold));
    // The lock is an aircraft variable and not a token, so reading it needs the units id that the
    // caller passes in.
    in.tail_wheel_lock = sim.aircraft_var(avar::tail_wheel_lock, bool_units, 0) > 0;
    in.altimeter_setting = sim.number(tok::kohlsman_setting);
    in.pitch_trim = sim.number(tok::elevator_trim);
    in.roll_trim = sim.number(tok::roll_trim);
    in.rudder_trim = sim.number(tok::rudder_trim);
    in.obs = sim.number(tok::obs_course);
    in.nav1_khz = nav_khz(sim, tok::nav1_frequency);
    in.nav2_khz = nav_khz(sim, tok::nav2_frequency);
    // The token's three digits reach only 999 kHz; the thousands token adds 1000 once it holds 256
    // or more. Digits 0x345 with 256 there give 1345 kHz.
    in.adf_khz = bcd_digits(sim.value(tok::adf_frequency).u, 3) +
                 (sim.value(tok::adf_frequency_thousands).u >= 256 ? 1000 : 0);
    // A token set to NaN or beyond its travel reads as its nearest end.
    for (double* v : {&in.throttle, &in.propeller, &in.mixture, &in.gear, &in.flaps, &in.cowl_flaps,
                      &in.hook, &in.wing_fold})
        *v = std::isnan(*v) ? 0 : std::clamp(*v, 0.0, 1.0);
    // Trims and the course are not clamped: only NaN and the infinities are replaced, by 0, and a
    // finite value passes however large it is.
    for (double* v : {&in.pitch_trim, &in.roll_trim, &in.rudder_trim, &in.obs})
        if (!std::isfinite(*v)) *v = 0;
    // Written as a negated range so that NaN, which fails both comparisons, also falls back to the
    // standard setting of 29.92 inches. The ends 20 and 40 are themselves refused.
    if (!(in.altimeter_setting > 20 && in.altimeter_setting < 40)) in.altimeter_setting = 29.92;
}

// Works out each row of the table from the state and sets a token only when its value differs, so
// a steady reading causes no further writes.
void TokenWriter::write(const State& s, Sim& sim) {
    for (const Out& o : kOutputs) {
        const double v = o.value(s);
        if (o.integer) {
            // The value is held within the signed 32-bit range and then raised to at least 0
            // before the cast, since converting an out-of-range double to an unsigned integer is
            // undefined. A reading of -1 would be stored as 0.
            const auto u = static_cast<std::uint32_t>(std::max(0, b7::saturate_i32(v)));
            if (sim.value(o.token).u != u) sim.set_u32(o.token, u);
        } else if (!(sim.number(o.token) == v)) {
            // NaN equals nothing, so a token holding NaN is replaced at the next write.
            sim.set(o.token, v);
        }
    }
}

// Searches the same table that write() goes through, so a row added there is covered here with no
// second list to keep in step.
bool model_writes(std::uint32_t token) {
    for (const Out& o : kOutputs)
        if (o.token == token) return true;
    return false;
}

// Puts the cockpit in agreement with an aircraft already flying. Levers and trims go into the
// tokens that read_inputs() reads, so the next read returns the start's own values instead of the
// ones left from before.
void set_air_start_tokens(const AirStart& a, Sim& sim) {
    sim.set(tok::quadrant_lever_1, a.throttle);
    sim.set(tok::quadrant_lever_2, a.propeller);
    sim.set(tok::quadrant_lever_3, a.mixture);
    sim.set(tok::elevator_trim, a.pitch_trim);
    sim.set(tok::roll_trim, a.roll_trim);
    sim.set(tok::rudder_trim, a.rudder_trim);
    // Both magneto bits are needed, as read_inputs() takes one magneto from each.
    for (std::uint32_t t : {tok::magnetos_high_bit, tok::magnetos_low_bit, tok::master_circuit_1,
                            tok::master_circuit_2, tok::battery_master})
        sim.set(t, 1);
    // Handles and the parts they move are zeroed together, so that no part stands away from where
    // its handle points. Both wing folds must be cleared because the larger one counts.
    for (std::uint32_t t :
         {tok::flaps_handle, tok::flaps_extension, tok::gear_handle, tok::gear_centre,
          tok::gear_left, tok::gear_right, tok::gear_centre_second, tok::cowl_flaps, tok::tail_hook,
          tok::left_wing_fold, tok::right_wing_fold})
        sim.set(t, 0);
}

}  // namespace bench::aircraft
