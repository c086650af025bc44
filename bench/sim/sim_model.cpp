// The bench's simulator model: one table row per key event the module
// sends, then the helpers the rows use.
#include "bench/sim/sim_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/sim/pilot.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

namespace bench {

namespace {

namespace tok = b7::tok;
namespace evt = b7::evt;
namespace avar = b7::avar;

// Every gear reading: the lever's, the centre, left and right legs and the
// second centre reading the lamps also take.
constexpr std::uint32_t kGearTokens[] = {tok::gear_handle, tok::gear_centre, tok::gear_left,
                                         tok::gear_right, tok::gear_centre_second};

// Five steps of 3277 would end at 16385, so the last detent is written as 16383 to agree with
// kFullGear, the end move_to() is given for the flaps.
constexpr double kFlapDetents[] = {0, 3277, 6554, 9831, 13108, 16383};
constexpr double kFullGear = 16383;              // gear and flap readings fully down
constexpr double kGearTravel = kFullGear / 4.0;  // units per second: 4 s end to end
constexpr double kFlapTravel = 16383.0 / 5.0;    // 1 s per detent
constexpr double kHookTravel = 1.0 / 2.0;        // 2 s
// 2 s: the wings leave their rest within a frame's travel of 0.02, as the
// wing-fold lever's update needs to keep showing the fold asked for.
constexpr double kWingTravel = 1.0 / 2.0;
constexpr double kCowlTravel = 1.0 / 3.0;          // 3 s fully open to shut
constexpr double kHalfDegree = 0.00872664625997;   // radians: one pitch-trim step
constexpr double kGyroKnobDegree = 65536.0 / 360;  // the gyro knob's token counts 65536 a turn
constexpr double kGearSpeedKt = 200, kFlapSpeedKt = 140;  // extension limits

// A row is an event and a plain function pointer, so its lambda can capture nothing and works
// through the model it is handed. Rows may stand in any order, since RuleIndex sorts them, but an
// event should have one row: with two, the lookup would find just one of them.
struct Rule {
    std::uint32_t event;
    void (*apply)(SimModel& m, std::uint32_t value);
};

// clang-format off
const Rule rules[] = {
    // ---- Radios: BCD frequencies, stepped as the simulator steps them.
    {evt::com1_whole_mhz_up,       [](SimModel& m, std::uint32_t) { m.radio_whole(tok::com1_frequency, +1); }},
    {evt::com1_whole_mhz_down,     [](SimModel& m, std::uint32_t) { m.radio_whole(tok::com1_frequency, -1); }},
    {evt::com1_fraction_up,        [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::com1_frequency, +1); }},
    {evt::com1_fraction_down,      [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::com1_frequency, -1); }},
    {evt::com2_whole_mhz_up,       [](SimModel& m, std::uint32_t) { m.radio_whole(tok::com2_frequency, +1); }},
    {evt::com2_whole_mhz_down,     [](SimModel& m, std::uint32_t) { m.radio_whole(tok::com2_frequency, -1); }},
    {evt::com2_fraction_up,        [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::com2_frequency, +1); }},
    {evt::com2_fraction_down,      [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::com2_frequency, -1); }},
    {evt::nav1_whole_mhz_up,       [](SimModel& m, std::uint32_t) { m.radio_whole(tok::nav1_frequency, +1); }},
    {evt::nav1_whole_mhz_down,     [](SimModel& m, std::uint32_t) { m.radio_whole(tok::nav1_frequency, -1); }},
    {evt::nav1_fraction_up,        [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::nav1_frequency, +1); }},
    {evt::nav1_fraction_down,      [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::nav1_frequency, -1); }},
    {evt::nav2_whole_mhz_up,       [](SimModel& m, std::uint32_t) { m.radio_whole(tok::nav2_frequency, +1); }},
    {evt::nav2_whole_mhz_down,     [](SimModel& m, std::uint32_t) { m.radio_whole(tok::nav2_frequency, -1); }},
    {evt::nav2_fraction_up,        [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::nav2_frequency, +1); }},
    {evt::nav2_fraction_down,      [](SimModel& m, std::uint32_t) { m.radio_fraction(tok::nav2_frequency, -1); }},
    {evt::adf_hundreds_up,         [](SimModel& m, std::uint32_t) { m.adf_digit(2, +1); }},
    {evt::adf_hundreds_down,       [](SimModel& m, std::uint32_t) { m.adf_digit(2, -1); }},
    {evt::adf_tens_up,             [](SimModel& m, std::uint32_t) { m.adf_digit(1, +1); }},
    {evt::adf_tens_down,           [](SimModel& m, std::uint32_t) { m.adf_digit(1, -1); }},
    {evt::adf_units_up,            [](SimModel& m, std::uint32_t) { m.adf_digit(0, +1); }},
    {evt::adf_units_down,          [](SimModel& m, std::uint32_t) { m.adf_digit(0, -1); }},
    {evt::xpdr_thousands_up,       [](SimModel& m, std::uint32_t) { m.xpdr_digit(3, +1); }},
    {evt::xpdr_thousands_down,     [](SimModel& m, std::uint32_t) { m.xpdr_digit(3, -1); }},
    {evt::xpdr_hundreds_up,        [](SimModel& m, std::uint32_t) { m.xpdr_digit(2, +1); }},
    {evt::xpdr_hundreds_down,      [](SimModel& m, std::uint32_t) { m.xpdr_digit(2, -1); }},
    {evt::xpdr_tens_up,            [](SimModel& m, std::uint32_t) { m.xpdr_digit(1, +1); }},
    {evt::xpdr_tens_down,          [](SimModel& m, std::uint32_t) { m.xpdr_digit(1, -1); }},
    {evt::xpdr_units_up,           [](SimModel& m, std::uint32_t) { m.xpdr_digit(0, +1); }},
    {evt::xpdr_units_down,         [](SimModel& m, std::uint32_t) { m.xpdr_digit(0, -1); }},
    {evt::nav1_ident_on,           [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::Nav1Ident, true); }},
    {evt::nav1_ident_off,          [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::Nav1Ident, false); }},
    {evt::nav2_ident_on,           [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::Nav2Ident, true); }},
    {evt::nav2_ident_off,          [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::Nav2Ident, false); }},
    {evt::adf_ident_on,            [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::AdfIdent, true); }},
    {evt::adf_ident_off,           [](SimModel& m, std::uint32_t) { m.set_flag(SimModel::Flag::AdfIdent, false); }},
    // ---- Moving parts: the reading runs to its new end over a few seconds.
    // Gear: the lever's reading and the three legs run together; the air
    // load holds them up above kGearSpeedKt.
    {evt::gear_up,                 [](SimModel& m, std::uint32_t) { for (auto t : kGearTokens) m.move_to(t, 0, kGearTravel, kFullGear); }},
    {evt::gear_down,               [](SimModel& m, std::uint32_t) {
         // The refusal comes before any move_to(), so a gear refused at 201 kt keeps its readings
         // and any run it is already on. At exactly 200 kt it still goes down. Raising the gear
         // has no such limit.
         if (m.aircraft.state().ias_kt > kGearSpeedKt) return m.log.push("gear down refused above 200 kt");
         for (auto t : kGearTokens) m.move_to(t, kFullGear, kGearTravel, kFullGear); }},
    // Flaps: lever detent (328) and the extension the indicator shows (330);
    // they do not go down above kFlapSpeedKt.
    {evt::flaps_down_a_detent,     [](SimModel& m, std::uint32_t) {
         if (m.aircraft.state().ias_kt > kFlapSpeedKt) return m.log.push("flaps down refused above 140 kt");
         m.flap_detent(+1); }},
    {evt::flaps_up_a_detent,       [](SimModel& m, std::uint32_t) { m.flap_detent(-1); }},
    {evt::tail_hook_toggle,        [](SimModel& m, std::uint32_t) {
         // The present reading picks the new end, not the end the hook is running to: at 0.6 it is
         // sent to 0, at 0.3 to 1, whichever way it was moving.
         m.move_to(tok::tail_hook, m.sim.number(tok::tail_hook) >= 0.5 ? 0 : 1, kHookTravel, 1); }},
    {evt::wing_fold_toggle,        [](SimModel& m, std::uint32_t) {
         if (!m.aircraft.state().on_ground) return m.log.push("wing fold refused in the air");
         // The left wing's reading decides for both, so the two are always sent to the same end,
         // even when a scenario has set them apart.
         const double to = m.sim.number(tok::left_wing_fold) >= 0.5 ? 0 : 1;
         m.move_to(tok::left_wing_fold, to, kWingTravel, 1);
         m.move_to(tok::right_wing_fold, to, kWingTravel, 1); }},
    {evt::tail_wheel_lock_toggle,  [](SimModel& m, std::uint32_t) {
         // The tail wheel lock is an aircraft variable and not a token, so it is read and written
         // with a units code, which has to be the same for both.
         const std::uint32_t b = m.sim.units_code(b7::units::bool_units);
         m.sim.set_aircraft_var(avar::tail_wheel_lock, b, 0, m.sim.aircraft_var(avar::tail_wheel_lock, b, 0) ? 0 : 1); }},
    // Cowl flaps: a fifth of the travel per event (the green gear lamp sends
    // five to open them fully), run at kCowlTravel.
    {evt::cowl_flaps_open_a_step,  [](SimModel& m, std::uint32_t) { m.move_by(tok::cowl_flaps, +0.2, 0, 1, kCowlTravel); }},
    {evt::cowl_flaps_close_a_step, [](SimModel& m, std::uint32_t) { m.move_by(tok::cowl_flaps, -0.2, 0, 1, kCowlTravel); }},
    // ---- Electrical and engine.
    // Master circuits: the first is the battery (364 follows it), the
    // second the generator; the aircraft's electrics give the bus (753).
    {evt::master_circuit_1_toggle, [](SimModel& m, std::uint32_t) { m.toggle(tok::master_circuit_1); m.power(); }},
    {evt::master_circuit_2_toggle, [](SimModel& m, std::uint32_t) { m.toggle(tok::master_circuit_2); m.power(); }},
    {evt::nav_lights_toggle,       [](SimModel& m, std::uint32_t) { m.toggle(tok::nav_lights); }},
    {evt::panel_lights_toggle,     [](SimModel& m, std::uint32_t) { m.toggle(tok::panel_lights); }},
    {evt::pitot_heat_toggle,       [](SimModel& m, std::uint32_t) { m.toggle(tok::pitot_heat); }},
    {evt::nav_gps_toggle,          [](SimModel& m, std::uint32_t) { m.toggle(tok::nav_gps_select); }},
    {evt::magnetos_up_a_position,  [](SimModel& m, std::uint32_t) { m.magnetos(+1); }},
    {evt::magnetos_down_a_position, [](SimModel& m, std::uint32_t) { m.magnetos(-1); }},
    {evt::starter_while_held,    [](SimModel& m, std::uint32_t) { m.pulse(tok::starter_engaged); }},
    {evt::primer_stroke,           [](SimModel& m, std::uint32_t) { m.pulse(tok::primer); m.aircraft.prime(); }},
    {evt::engine_cut_off,          [](SimModel& m, std::uint32_t) { m.aircraft.cut_engine(); m.sim.set(tok::engine_running, 0); }},
    {evt::fuel_pump_toggle,        [](SimModel& m, std::uint32_t) { m.toggle(tok::fuel_pump); }},
    // ---- Quadrant (value 0..16384 for the whole travel), trims, fuel.
    {evt::quadrant_lever_1_set,    [](SimModel& m, std::uint32_t v) { m.sim.set(tok::quadrant_lever_1, std::min(v, 16384u) / 16384.0); }},
    {evt::quadrant_lever_2_set,    [](SimModel& m, std::uint32_t v) { m.sim.set(tok::quadrant_lever_2, std::min(v, 16384u) / 16384.0); }},
    {evt::quadrant_lever_3_set,    [](SimModel& m, std::uint32_t v) { m.sim.set(tok::quadrant_lever_3, std::min(v, 16384u) / 16384.0); }},
    {evt::elevator_trim_down,      [](SimModel& m, std::uint32_t) { m.step(tok::elevator_trim, -kHalfDegree, -0.35, 0.35, false); }},
    {evt::elevator_trim_up,        [](SimModel& m, std::uint32_t) { m.step(tok::elevator_trim, +kHalfDegree, -0.35, 0.35, false); }},
    {evt::roll_trim_left,          [](SimModel& m, std::uint32_t) { m.step(tok::roll_trim, -0.01, -1, 1, false); }},
    {evt::roll_trim_right,         [](SimModel& m, std::uint32_t) { m.step(tok::roll_trim, +0.01, -1, 1, false); }},
    {evt::rudder_trim_left,        [](SimModel& m, std::uint32_t) { m.step(tok::rudder_trim, -0.01, -1, 1, false); }},
    {evt::rudder_trim_right,       [](SimModel& m, std::uint32_t) { m.step(tok::rudder_trim, +0.01, -1, 1, false); }},
    {evt::fuel_selector_position_0, [](SimModel& m, std::uint32_t) { m.sim.set_u32(tok::fuel_selector, 0); }},
    {evt::fuel_selector_position_1, [](SimModel& m, std::uint32_t) { m.sim.set_u32(tok::fuel_selector, 1); }},
    {evt::fuel_selector_position_2, [](SimModel& m, std::uint32_t) { m.sim.set_u32(tok::fuel_selector, 2); }},
    {evt::fuel_selector_position_3, [](SimModel& m, std::uint32_t) { m.sim.set_u32(tok::fuel_selector, 3); }},
    // ---- Clock, courses and instrument knobs.
    {evt::clock_hours_set,         [](SimModel& m, std::uint32_t v) {
         // Only the hour changes: the minutes are worked out again from the present time, 13:45:30
         // being 49530 s, of which 2730 s lie past the hour. set_clock() carries the seconds over
         // itself. An hour of 24 wraps to 0.
         m.set_clock(static_cast<int>(v % 24), b7::saturate_i32(std::fmod(m.time_of_day(), 3600.0) / 60)); }},
    {evt::clock_minutes_set,       [](SimModel& m, std::uint32_t v) {
         m.set_clock(b7::saturate_i32(m.time_of_day() / 3600), static_cast<int>(v % 60)); }},
    {evt::compass_course_set,      [](SimModel& m, std::uint32_t v) { m.sim.set(tok::course_setting, v % 360); }},
    // The OBS knob reads 45 and sends the new course; the card turns with 854.
    {evt::vor1_obs_set,            [](SimModel& m, std::uint32_t v) {
         // Held at 360 rather than wrapped, so 360 stays 360 here, while the compass course above
         // turns 360 into 0. Knob and card take the same value so that they agree.
         m.sim.set(tok::obs_course, std::min(v, 360u)); m.sim.set(tok::course_card, std::min(v, 360u)); }},
    {evt::altimeter_setting_up,    [](SimModel& m, std::uint32_t) { m.step(tok::kohlsman_setting, +0.01, 28.0, 31.0, false); }},
    {evt::altimeter_setting_down,  [](SimModel& m, std::uint32_t) { m.step(tok::kohlsman_setting, -0.01, 28.0, 31.0, false); }},
    {evt::attitude_bars_up,        [](SimModel& m, std::uint32_t) { m.step(tok::miniature_aircraft, +10, -100, 100, false); }},
    {evt::attitude_bars_down,      [](SimModel& m, std::uint32_t) { m.step(tok::miniature_aircraft, -10, -100, 100, false); }},
    // The gyro knob: a degree of the gyro's card (84) per event; its picture (85) turns too.
    {evt::heading_gyro_up,         [](SimModel& m, std::uint32_t) { m.gyro_knob(+1); }},
    {evt::heading_gyro_down,       [](SimModel& m, std::uint32_t) { m.gyro_knob(-1); }},
    // The ADF indicator's HDG knob: right half up, left half down; card and knob follow 22.
    {evt::adf_card_up,             [](SimModel& m, std::uint32_t) { m.step(tok::adf_card, +1, 0, 360, true); }},
    {evt::adf_card_down,           [](SimModel& m, std::uint32_t) { m.step(tok::adf_card, -1, 0, 360, true); }},
    // ---- Panel commands (value: the panel ident) and views.
    {evt::panel_window_open,       [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Open, v); }},
    {evt::panel_window_close,      [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Close, v); }},
    {evt::panel_window_toggle,     [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Toggle, v); }},
    {evt::step_command_reset,     [](SimModel&, std::uint32_t) {}},  // views are not the bench's
    {evt::step_command_forward,   [](SimModel&, std::uint32_t) {}},
    {evt::step_command_back,      [](SimModel&, std::uint32_t) {}},
    {evt::eye_point_up,            [](SimModel&, std::uint32_t) {}},
    {evt::eye_point_down,          [](SimModel&, std::uint32_t) {}},
    {evt::map_window,              [](SimModel&, std::uint32_t) {}},
    {evt::kneeboard_window,        [](SimModel&, std::uint32_t) {}},
    {evt::atc_window,              [](SimModel&, std::uint32_t) {}},
};
// clang-format on

std::uint32_t bcd(int n, int digits) {
    // Packs the lowest decimal digit into the lowest four bits and works upwards: 18 with two
    // digits gives 0x18. Digits of `n` beyond `digits` are dropped, so 1650 with three gives
    // 0x650. `n` must not be negative, as its remainders would spill into the other digits.
    std::uint32_t out = 0;
    for (int i = 0; i < digits; ++i, n /= 10) out |= static_cast<std::uint32_t>(n % 10) << (4 * i);
    return out;
}

// The rules by event: indices into `rules` in event order, for a binary search.
struct RuleIndex {
    // Sized from the table itself, so a new row needs no change here. Sorting indices leaves the
    // constant table in the order it is written for reading.
    std::size_t order[sizeof rules / sizeof rules[0]];
    RuleIndex() {
        for (std::size_t i = 0; i < std::size(order); ++i) order[i] = i;
        std::sort(std::begin(order), std::end(order),
                  [](std::size_t a, std::size_t b) { return rules[a].event < rules[b].event; });
    }
    const Rule* find(std::uint32_t event) const {
        const auto* it =
            std::lower_bound(std::begin(order), std::end(order), event,
                             [](std::size_t i, std::uint32_t e) { return rules[i].event < e; });
        // lower_bound stops at the first event not below the one asked for, so an unknown event
        // lands on its next higher neighbour or on the end. Both must be ruled out before the row
        // is used.
        return it != std::end(order) && rules[*it].event == event ? &rules[*it] : nullptr;
    }
};
// Sorted once, at the first lookup, and shared by handle() and event_name().
const RuleIndex& rule_index() {
    static const RuleIndex index;
    return index;
}

// hi_mhz is the last whole megahertz, not the last channel: the fraction runs on above it, so 136
// with 25 kHz steps reaches 136.975.
struct Band {
    int lo_mhz, hi_mhz, step_khz;
};
// Any token that is not a COM set's gets the NAV band, so callers must pass one of the four COM
// and NAV frequency tokens.
Band band_of(std::uint32_t token) {
    // COM 118.000 to 136.975 in 25 kHz channels; NAV 108.00 to 117.95 in 50.
    return token == tok::com1_frequency || token == tok::com2_frequency ? Band{118, 136, 25}
                                                                        : Band{108, 117, 50};
}

}  // namespace

// The tokens are set up before the bench's hooks are connected. Both hooks hold `this`, so the
// model must stay at its address while they are set. The bench has one slot for each hook: a
// second model on the same bench would take them over, and the destructor of either would empty
// them.
SimModel::SimModel(Bench& b) : bench(b), sim(b.sim) {
    reset();
    bench.on_event = [this](std::uint32_t e, std::uint32_t v) { handle(e, v); };
    bench.on_panel_toggle = [this](std::uint32_t ident) {
        if (on_window) on_window(WindowOp::Toggle, ident);
    };
}

SimModel::~SimModel() {
    bench.on_event = nullptr;
    bench.on_panel_toggle = nullptr;
}

// Puts the model and the cockpit's tokens back to the parked aircraft. What the model remembers
// about tokens goes first: a movement left in moving_ would pull its token away from the value set
// here at the next advance(). start_on_deck() comes last because it reads the cockpit through
// inputs(). The source and the window callback are left as they are.
void SimModel::reset() {
    moving_.clear();
    pulses_.clear();
    khz_.clear();
    flags = {};
    // -2 is log_idents()'s mark for an ident switched off. A station's index or -1 would be taken
    // as already logged, and the first ident after a reset could go missing from the log.
    ident_heard_ = {{-2, -2, -2}};
    pending_ = 0;
    controls = aircraft::Inputs{};
    holds.clear();
    sim.set_u32(tok::com1_frequency, 0x1800);  // 118.00
    sim.set_u32(tok::com2_frequency, 0x2150);  // 121.50
    sim.set_u32(tok::nav1_frequency, 0x1050);  // 110.50
    sim.set_u32(tok::nav2_frequency, 0x1390);  // 113.90
    // 350 kHz. This token holds the lower three BCD digits; the thousand has the token of its own
    // set next, 0x100 when there is one.
    sim.set_u32(tok::adf_frequency, 0x0350);
    sim.set_u32(tok::adf_frequency_thousands, 0);
    sim.set_u32(tok::transponder_code, 0x1200);
    sim.set_u32(tok::fuel_selector, 1);
    sim.set(tok::time_of_day, 12 * 3600.0);
    sim.set(tok::running_time, 0);
    sim.set(tok::kohlsman_setting, 29.92);
    for (std::uint32_t t : kGearTokens) sim.set(t, 16383);
    for (std::uint32_t t : {tok::flaps_handle,     tok::flaps_extension,  tok::tail_hook,
                            tok::left_wing_fold,   tok::right_wing_fold,  tok::cowl_flaps,
                            tok::master_circuit_1, tok::master_circuit_2, tok::battery_master,
                            tok::bus_voltage,      tok::engine_running,   tok::quadrant_lever_1,
                            tok::quadrant_lever_2, tok::quadrant_lever_3, tok::magnetos_high_bit,
                            tok::magnetos_low_bit, tok::gyro_knob,        tok::fuel_pump,
                            tok::nav_lights,       tok::panel_lights,     tok::pitot_heat,
                            tok::primer,           tok::starter_engaged})
        sim.set(t, 0);
    sim.set_aircraft_var(avar::tail_wheel_lock, sim.units_code(b7::units::bool_units), 0, 0);
    sim.set(tok::battery_master, 0);
    start_on_deck();
}

// The order matters: the electrics work on the controls that inputs() has just read from the
// tokens, and the writer then puts the resulting state on the gauges, so these are right before
// the first step is flown. Any hold of the scenario's pilot is dropped.
void SimModel::start_on_deck() {
    holds.clear();
    aircraft.start_on_deck();
    writer_.reset();
    inputs();
    aircraft.electrics(controls, 0);
    writer_.write(aircraft.state(), sim);
}

void SimModel::start_in_air(double altitude_ft, double heading_deg, double ias_kt) {
    holds.clear();
    const aircraft::AirStart a = aircraft.start_in_air(altitude_ft, heading_deg, ias_kt);
    // The tokens for flight must be in place before inputs() below reads the cockpit. Movements
    // still running are then cleared, as otherwise a gear or flap run begun earlier would carry
    // its token on towards the old target in the next advance().
    aircraft::set_air_start_tokens(a, sim);
    moving_.clear();
    writer_.reset();
    inputs();
    aircraft.electrics(controls, 0);
    writer_.write(aircraft.state(), sim);
}

void SimModel::inputs() {
    aircraft::read_inputs(sim, sim.units_code(b7::units::bool_units), controls);
}

// Called after either master circuit changes. The battery's token follows the first circuit and
// must be set before inputs() reads the cockpit. The bus voltage is written here at once, so the
// gauges need not wait for the aircraft's next step, and a bench whose aircraft stands still shows
// it too.
void SimModel::power() {
    sim.set(tok::battery_master, sim.number(tok::master_circuit_1) > 0 ? 1 : 0);
    inputs();
    aircraft.electrics(controls, 0);
    sim.set(tok::bus_voltage, aircraft.state().bus_volts);
}

void SimModel::gyro_knob(double degrees) {
    // From the card the token shows (a scenario may have set it).
    aircraft.set_gyro_heading_by(aircraft::wrap360(sim.number(tok::gyro_heading)) -
                                 aircraft.state().dg_heading + degrees);
    // The turn asked for is the gap between the card and the aircraft's gyro, plus the knob's own
    // step: a card set to 90 over a gyro at 80, turned one degree up, asks for 11 and so arrives
    // at 91. The token is then taken back from the aircraft, so the two agree again.
    sim.set(tok::gyro_heading, aircraft.state().dg_heading);
    step(tok::gyro_knob, degrees * kGyroKnobDegree, 0, 65536, true);
}
void SimModel::magnetos(int by) {
    // Positions 0 off, 1 right (400), 2 left (399), 3 both; a reading above
    // 0 is on, whatever its size.
    const int now = (sim.number(tok::magnetos_low_bit) > 0 ? 1 : 0) +
                    (sim.number(tok::magnetos_high_bit) > 0 ? 2 : 0);
    // The switch stops at its ends instead of wrapping. The position's two bits are the two
    // tokens: from 2, one up gives 3, which sets both; one down gives 1, which sets the low one
    // alone.
    const int p = std::clamp(now + by, 0, 3);
    sim.set(tok::magnetos_low_bit, p & 1);
    sim.set(tok::magnetos_high_bit, p >> 1);
}

bool SimModel::set_control(const std::string& name, double value, std::string& error) {
    return aircraft::set_by_name(*this, name, value, error);
}

bool SimModel::load_stations(const std::string& path, std::vector<std::string>& messages) {
    return aircraft::read_stations(path, aircraft.stations, messages);
}

SimModel::IdentTone SimModel::ident_tone() const {
    const aircraft::State& s = aircraft.state();
    const aircraft::Reception* sets[] = {&s.nav1, &s.nav2, &s.adf};
    const Flag on[] = {Flag::Nav1Ident, Flag::Nav2Ident, Flag::AdfIdent};
    // The sets are asked in the order NAV1, NAV2, ADF, and the first whose ident is on, received
    // and keyed at this moment gives the tone. In the gaps of one station's Morse a later set can
    // therefore sound. received() is tested before the station number is used as an index, since
    // that number is negative when nothing is heard.
    for (int i = 0; i < 3; ++i) {
        if (!flag(on[i]) || !sets[i]->received()) continue;
        const aircraft::Station& st =
            aircraft.stations.list[static_cast<std::size_t>(sets[i]->station)];
        if (aircraft::ident_keyed(st.ident, s.time_s))
            return {true, aircraft::ident_tone_hz(st.kind)};
    }
    return {};
}

void SimModel::log_idents() {
    const aircraft::State& s = aircraft.state();
    const aircraft::Reception* sets[] = {&s.nav1, &s.nav2, &s.adf};
    const Flag on[] = {Flag::Nav1Ident, Flag::Nav2Ident, Flag::AdfIdent};
    const char* names[] = {"NAV1", "NAV2", "ADF"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Three cases in one number: -2 for an ident switched off, another negative number for on
        // with no station, and otherwise the station's index in the list.
        const int heard = flag(on[i]) ? sets[i]->station : -2;
        // Only a change is logged; this runs after every frame that steps the aircraft, and would
        // otherwise repeat the same line. Switching off is remembered without a line, so switching
        // on again logs the same station anew.
        if (heard == ident_heard_[i]) continue;
        ident_heard_[i] = heard;
        if (heard == -2) continue;
        if (heard < 0) {
            log.push(std::string(names[i]) + " ident: no station heard");
        } else {
            const aircraft::Station& st = aircraft.stations.list[static_cast<std::size_t>(heard)];
            log.push(std::string(names[i]) + " ident " + st.ident + " " +
                     aircraft::morse(st.ident));
        }
    }
}

std::string SimModel::event_name(std::uint32_t event) {
    // The vocabulary's name, in words: "com1 whole mhz up".
#define B7_EVENT_NAME(name, number, meaning) {number, #name},
    static const std::map<std::uint32_t, std::string> names = {B7_EVENTS(B7_EVENT_NAME)};
#undef B7_EVENT_NAME
    const auto it = names.find(event);
    // An event the vocabulary names but no rule handles also gets an empty name, so a name here
    // means that handle() knows the event.
    if (it == names.end() || !rule_index().find(event)) return {};
    std::string out = it->second;
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

bool SimModel::handle(std::uint32_t event, std::uint32_t value) {
    // The source has the first word: an event it takes never reaches the table. For the others
    // after() is called once the rule has run, so the source can read the tokens as the rule left
    // them. False comes back only for an event that neither the source nor the table knows, and
    // that is logged.
    if (source && source->take(event, value)) return true;
    if (const Rule* r = rule_index().find(event)) {
        r->apply(*this, value);
        if (source) source->after(event);
        return true;
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "unknown key event 0x%05X (%u) value %u: ignored",
                  static_cast<unsigned>(event), static_cast<unsigned>(event),
                  static_cast<unsigned>(value));
    log.push(buf);
    return false;
}

void SimModel::advance(double dt) {
    // The negated test also turns away NaN. A frame of zero, negative or more than an hour's
    // length changes nothing at all, not even the clocks or the pulses.
    if (!(dt > 0) || dt > 3600) return;
    const double run = sim.number(tok::running_time);
    // A running time that is NaN, infinite or negative starts again from this frame's length.
    sim.set(tok::running_time, std::isfinite(run) && run >= 0 ? run + dt : dt);
    sim.set(tok::time_of_day, std::fmod(time_of_day() + dt, 86400.0));
    for (auto it = moving_.begin(); it != moving_.end();) {
        const double now = sim.number(it->first), d = it->second.target - now,
                     most = it->second.rate * dt;
        // The last stretch is set to the target exactly, so a part never overshoots and its entry
        // can go. The gear at 4095.75 units a second covers 409.575 in a frame of 0.1 s; with 300
        // left it lands on its end. Erasing returns the next entry, which is why the loop header
        // does not advance the iterator.
        if (std::fabs(d) <= most) {
            sim.set(it->first, it->second.target);
            it = moving_.erase(it);
        } else {
            sim.set(it->first, now + (d > 0 ? most : -most));
            ++it;
        }
    }
    // With a source connected, the flaps' blow-up, the holds and the bench's own aircraft are
    // passed over. The clocks and the moving parts have run by now, so the source finds them up to
    // date and may write over them. Pulses still have to be ended here, or the starter and primer
    // would stay on.
    if (source) {
        source->advance(dt);
        end_pulses();
        return;
    }
    // The flaps' air load blows them up 10 kt beyond their limit.
    if (aircraft.state().ias_kt > kFlapSpeedKt + 10 &&
        (sim.number(tok::flaps_handle) > 0 || moving_.count(tok::flaps_handle))) {
        // The handle still reads above 0 while the flaps run up, so the condition above holds for
        // many frames. Without this test each of them would log the line and start the run again.
        const bool moving_up =
            moving_.count(tok::flaps_handle) && moving_[tok::flaps_handle].target == 0;
        if (!moving_up) {
            log.push("flaps blown up above 150 kt");
            move_to(tok::flaps_handle, 0, kFlapTravel, kFullGear);
            move_to(tok::flaps_extension, 0, kFlapTravel, kFullGear);
        }
    }
    // The aircraft in whole steps, reading the cockpit as it is now.
    pending_ += still ? 0 : dt;
    bool stepped = false;
    // Adding up frame times leaves rounding errors, and a sum a hair below a whole step should
    // still count as one. The loop below must use the same margin, so that a frame which has read
    // its inputs also steps.
    if (pending_ >= aircraft::kStep * (1 - 1e-9)) {
        inputs();  // the cockpit holds still within a frame
        // The holds fly once a frame, after inputs() has read the cockpit, so what they put into
        // the controls stands for all of the frame's steps.
        if (holds.any()) {
            double throttle = controls.throttle;
            holds.fly(aircraft.state(), controls, throttle, pending_);
            // The lever's token is written only when a hold moved the throttle. controls.throttle
            // needs the value as well, because inputs() has already run for this frame and the
            // steps below use the controls, not the token.
            if (throttle != controls.throttle) {
                sim.set(tok::quadrant_lever_1, throttle);
                controls.throttle = throttle;
            }
        }
    }
    // Time short of a whole step waits for the next frame: from 2.5 steps two are flown and half a
    // step stays in pending_. The aircraft so moves in equal steps whatever the frame rate.
    while (pending_ >= aircraft::kStep * (1 - 1e-9)) {
        aircraft.step(controls);
        pending_ -= aircraft::kStep;
        stepped = true;
    }
    // In a frame too short for a step the gauges' tokens are left alone. The aircraft's notes are
    // cleared once logged, so that each appears a single time.
    if (stepped) {
        writer_.write(aircraft.state(), sim);
        log_idents();
        for (const std::string& n : aircraft.notes) log.push(n);
        aircraft.notes.clear();
    }
    end_pulses();
}

void SimModel::end_pulses() {
    // A pulse stays up for the frame after the event that raised it.
    for (auto it = pulses_.begin(); it != pulses_.end();) {
        // pulse() sets the count to 1, so the first advance() after the event takes it to 0 and
        // drops the token. This runs at the end of advance(), after the cockpit has been read, so
        // the aircraft can still see the pulse in that frame.
        if (--it->second <= 0) {
            sim.set(it->first, 0);
            it = pulses_.erase(it);
        } else {
            ++it;
        }
    }
}

double SimModel::time_of_day() const {
    // A time set to NaN, an infinity or out of the day reads as midnight.
    const double t = sim.number(tok::time_of_day);
    return t >= 0 && t < 86400 ? t : 0.0;
}

double SimModel::running_time() const { return sim.number(tok::running_time); }

// Any reading other than 0 counts as on, NaN included, and goes to 0.
void SimModel::toggle(std::uint32_t token) { sim.set(token, sim.number(token) != 0 ? 0 : 1); }

void SimModel::step(std::uint32_t token, double by, double lo, double hi, bool wrap) {
    double v = sim.number(token) + by;
    // Caught first, because neither fmod nor clamp would bring NaN back into the range.
    if (!std::isfinite(v)) v = lo;
    if (wrap) {
        // When wrapping, `hi` is the same place as `lo`: the ADF card at 359 goes up to 360 and
        // shows 0. At 0 a step down gives -1, whose remainder is negative, so a whole turn is
        // added to make 359.
        v = std::fmod(v - lo, hi - lo);
        if (v < 0) v += hi - lo;
        v += lo;
    } else {
        v = std::clamp(v, lo, hi);
    }
    // Steps of hundredths and the like stay on their grid.
    sim.set(token, std::round(v * 1e6) / 1e6);
}

// Only records where the part should go and how fast; advance() does the moving. A second call for
// the same token replaces the first, so a part turns round from wherever it is. The low end of the
// travel is taken as 0.
void SimModel::move_to(std::uint32_t token, double target, double per_second, double full) {
    // A part read beyond its travel (or NaN) starts from the nearer end.
    const double now = sim.number(token);
    if (!(now >= 0 && now <= full)) sim.set(token, now > full ? full : 0.0);
    moving_[token] = {target, per_second};
}

void SimModel::pulse(std::uint32_t token) {
    sim.set(token, 1);
    // A repeated event sets the count to 1 again, so an event sent in every frame, as for a held
    // starter, keeps the token up without a gap.
    pulses_[token] = 1;
}

void SimModel::flap_detent(int by) {
    // From the detent the lever is at (or is running to), one further.
    const double now = moving_.count(tok::flaps_handle) ? moving_[tok::flaps_handle].target
                                                        : sim.number(tok::flaps_handle);
    int i = 0;
    // Finds the detent nearest to the reading, as a scenario may have set one in between; midway,
    // the lower detent stays. Starting from the target lets quick events add up: a lever running
    // to 6554 but still at 4000 goes to 9831 on the next one down, not back to 6554.
    for (int k = 0; k < 6; ++k)
        if (std::fabs(kFlapDetents[k] - now) < std::fabs(kFlapDetents[i] - now)) i = k;
    i = std::clamp(i + by, 0, 5);
    move_to(tok::flaps_handle, kFlapDetents[i], kFlapTravel, kFullGear);
    move_to(tok::flaps_extension, kFlapDetents[i], kFlapTravel, kFullGear);
}

// Because it counts from the target, five quick steps of 0.2 open the cowl flaps fully while they
// have hardly begun to move. Rounding keeps such sums on their grid. `lo` should be 0, since
// move_to() knows no other low end.
void SimModel::move_by(std::uint32_t token, double by, double lo, double hi, double per_second) {
    // From where the part is running to (or is), a step further.
    const double from = moving_.count(token) ? moving_[token].target : sim.number(token);
    double to = std::clamp(from + by, lo, hi);
    if (!std::isfinite(to)) to = lo;
    move_to(token, std::round(to * 1e6) / 1e6, per_second, hi);
}

void SimModel::sync_radio(std::uint32_t token) {
    // The model keeps each set's frequency in kHz; when the token no longer
    // shows it (a scenario set it), the token wins.
    const std::uint32_t v = sim.value(token).u & 0xFFFF;
    // The high byte holds the megahertz above 100 and the low byte the hundredths: 0x2150 is 121
    // and 50, which makes 121500 kHz.
    const int mhz = 100 + aircraft::bcd_digits(v >> 8, 2), hundredths = aircraft::bcd_digits(v, 2);
    auto shown = [&](double khz) {
        const int k = b7::saturate_i32(khz);
        return (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2);
    };
    // The token has no room for the last 5 kHz: 121525 and 121520 both show as 0x2152. While the
    // remembered frequency still shows as the token reads, it is kept, since it is the more exact
    // of the two.
    if (auto it = khz_.find(token); it != khz_.end() && shown(it->second) == v) return;
    int khz = mhz * 1000 + hundredths * 10;
    // 25 kHz channels show .x2 for .x25 and .x7 for .x75.
    if (band_of(token).step_khz == 25 && hundredths % 5 == 2) khz += 5;
    khz_[token] = khz;
}

void SimModel::radio_whole(std::uint32_t token, int by) {
    // Must come before khz_ is read: for a set not tuned yet, khz_[token] would create an entry of
    // 0 kHz.
    sync_radio(token);
    const Band b = band_of(token);
    const int khz = b7::saturate_i32(khz_[token]);
    int mhz = khz / 1000 + by;
    // The simulator wraps at the band ends.
    if (mhz > b.hi_mhz) mhz = b.lo_mhz;
    if (mhz < b.lo_mhz) mhz = b.hi_mhz;
    // The fraction goes along when the megahertz wrap: 136.975 one up becomes 118.975, shown as
    // 0x1897.
    khz_[token] = mhz * 1000 + khz % 1000;
    const int k = b7::saturate_i32(khz_[token]);
    sim.set_u32(token, (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2));
}

void SimModel::radio_fraction(std::uint32_t token, int by) {
    sync_radio(token);
    const Band b = band_of(token);
    const int khz = b7::saturate_i32(khz_[token]);
    // The fraction wraps within its megahertz, as the simulator's does.
    int frac = (khz % 1000) + by * b.step_khz;
    // The added 1000 keeps the remainder positive: .000 down by 25 gives 975, and .975 up gives
    // 000. The megahertz never change here.
    frac = ((frac % 1000) + 1000) % 1000;
    // Drops what lies off the channel grid, as after a scenario's odd frequency: a NAV set at
    // 110.33 goes up to .380 and settles on 110.35.
    frac -= frac % b.step_khz;
    const int k = (khz / 1000) * 1000 + frac;
    khz_[token] = k;
    sim.set_u32(token, (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2));
}

double SimModel::frequency_khz(std::uint32_t token) const {
    // The kHz the knobs work with come first, as they hold the 5 kHz the token cannot show. A set
    // without an entry is read from its token: 0x1390 gives 113900.
    if (auto it = khz_.find(token); it != khz_.end()) return it->second;
    const std::uint32_t v = sim.value(token).u & 0xFFFF;
    return (100 + aircraft::bcd_digits(v >> 8, 2)) * 1000.0 + aircraft::bcd_digits(v, 2) * 10.0;
}

void SimModel::adf_digit(int digit, int by) {
    // 100 to 1799 kHz: the hundreds knob runs 1 to 17 hundreds, the tens and
    // units knobs each wrap within their digit.
    int f = aircraft::bcd_digits(sim.value(tok::adf_frequency).u, 3) +
            (sim.value(tok::adf_frequency_thousands).u >= 256 ? 1000 : 0);
    int hundreds = f / 100, tens = (f / 10) % 10, units = f % 10;
    // The thousand counts as ten of the hundreds, so 1750 is 17, 5 and 0. Shifting 1 to 17 down by
    // one lets the remainder wrap: 17 up comes to 1, and 1 down comes to 17.
    if (digit == 2) hundreds = (hundreds - 1 + by + 17) % 17 + 1;
    if (digit == 1) tens = (tens + by + 10) % 10;
    if (digit == 0) units = (units + by + 10) % 10;
    f = hundreds * 100 + tens * 10 + units;
    // Splits the frequency over its two tokens again: 1650 is written as 0x650 here and 0x100 in
    // the thousands. Both are written each time, so a step from 1000 down to 900 clears the old
    // thousand.
    sim.set_u32(tok::adf_frequency, bcd(f % 1000, 3));
    sim.set_u32(tok::adf_frequency_thousands, f >= 1000 ? 0x100 : 0);
}

void SimModel::xpdr_digit(int digit, int by) {
    // Transponder digits run 0 to 7 and wrap.
    std::uint32_t v = sim.value(tok::transponder_code).u & 0xFFFF;
    // The remainder brings a digit of 8 or more, which a scenario may have set, back into 0 to 7:
    // a 9 counts as 1 before the step.
    const int d = static_cast<int>((v >> (4 * digit)) & 0xF) % 8;
    const std::uint32_t nd = static_cast<std::uint32_t>((d + by + 8) % 8);
    // Clears the four bits of this digit and puts the new one in, leaving the others alone, with
    // no carry between them: 0x1200 with digit 3 one up is 0x2200.
    v = (v & ~(0xFu << (4 * digit))) | (nd << (4 * digit));
    sim.set_u32(tok::transponder_code, v);
}

void SimModel::set_clock(int hour, int minute) {
    // The seconds run on through a change of hour or minute, their fraction included. `hour` and
    // `minute` are not checked here; the two clock events wrap the value they are sent before they
    // call.
    const double s = std::fmod(time_of_day(), 60.0);
    sim.set(tok::time_of_day, hour * 3600.0 + minute * 60.0 + s);
}

}  // namespace bench
