// The bench's simulator model: what the simulator does with the module's
// key events, as far as the bench needs it.
#include "bench/sim/sim_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "bench/host/names.h"
#include "bench/host/vocabulary.h"
#include "tests/bench_fixture.h"

namespace {

using b7test::BenchTest;
using bench::SimModel;
using bench::WindowOp;
namespace tok = b7::tok;
namespace evt = b7::evt;

class SimModelTest : public BenchTest {
protected:
    void send(std::uint32_t e, int times = 1, std::uint32_t v = 0) {
        for (int i = 0; i < times; ++i) bench.service_event(e, v, bench::Source::Module);
    }
    SimModel model{bench};
};

// ---- One row per rule ------------------------------------------------------
//
// Each row sends one key event (a few times, with a value) to the model,
// from starting values of what the rule reads, lets the clock run when the
// rule moves a part, and expects every reading the rule moves at its new
// value. A row that runs no clock also expects every other token and model
// reading as it was: a rule that writes the wrong set's token fails.

// What a rule moves: a token (a double, or the integer of a radio or a
// selector), an aircraft variable, one of the model's ident switches, or the
// panel command it gives (window_command()).
struct Reading {
    enum Kind { Number, Integer, AircraftVar, IdentFlag, Window } kind;
    std::uint32_t id;
};
struct Move {
    Reading what;
    double start, want;
};
Move num(std::uint32_t token, double start, double want) {
    return {{Reading::Number, token}, start, want};
}
Move bcd(std::uint32_t token, std::uint32_t start, std::uint32_t want) {
    return {{Reading::Integer, token}, double(start), double(want)};
}
Move avar(std::uint32_t var, double start, double want) {
    return {{Reading::AircraftVar, var}, start, want};
}
Move ident(SimModel::Flag f, bool start, bool want) {
    return {
        {Reading::IdentFlag, static_cast<std::uint32_t>(f)}, start ? 1.0 : 0.0, want ? 1.0 : 0.0};
}
// The last panel command as one number: 1000 per operation (open 1, close
// 2, toggle 3) plus the panel ident; 0 for none.
double window_command(WindowOp op, std::uint32_t ident) {
    return 1000.0 * (static_cast<int>(op) + 1) + ident;
}
Move window(WindowOp op, std::uint32_t ident) {
    return {{Reading::Window, 0}, 0, window_command(op, ident)};
}

struct Rule {
    std::uint32_t event;
    std::vector<Move> moves;
    int times = 1;
    std::uint32_t value = 0;
    double seconds = 0;  // the clock run after the events
    double air_kt = 0;   // flying at this airspeed, else standing on the deck
};

// The readings that move together, at one value each: the gear's five, the
// flaps' two, the wings' two; the magneto switch's two bits.
std::vector<Move> gear(double start, double want) {
    std::vector<Move> out;
    for (std::uint32_t t : {tok::gear_handle, tok::gear_centre, tok::gear_left, tok::gear_right,
                            tok::gear_centre_second})
        out.push_back(num(t, start, want));
    return out;
}
std::vector<Move> flaps(double start, double want) {
    return {num(tok::flaps_handle, start, want), num(tok::flaps_extension, start, want)};
}
std::vector<Move> wings(double start, double want) {
    return {num(tok::left_wing_fold, start, want), num(tok::right_wing_fold, start, want)};
}
std::vector<Move> magnetos(int from, int to) {  // positions 0 off, 1 right, 2 left, 3 both
    return {num(tok::magnetos_low_bit, from & 1, to & 1),
            num(tok::magnetos_high_bit, from >> 1, to >> 1)};
}

constexpr double kHalfDegree = 0.5 * 3.14159265358979 / 180;  // radians
constexpr double kGyroDegree = 65536.0 / 360;                 // the gyro knob's counts
constexpr double kClock = 10 * 3600 + 59 * 60 + 30;           // 10:59:30
constexpr double kSettle = 10;                                // seconds: every part at its end
constexpr double kFast = 250, kFlapsFast = 160;               // knots
const std::uint32_t kThousands = tok::adf_frequency_thousands;

// clang-format off
const Rule kRules[] = {
    // ---- Radios: the whole megahertz wraps at the band ends, the fraction
    // within its megahertz; COM in 25 kHz channels (.025 shows .02), NAV in 50.
    {evt::com1_whole_mhz_up,    {bcd(tok::com1_frequency, 0x1850, 0x1950)}},
    {evt::com1_whole_mhz_up,    {bcd(tok::com1_frequency, 0x3650, 0x1850)}},
    {evt::com1_whole_mhz_down,  {bcd(tok::com1_frequency, 0x2150, 0x2050)}},
    {evt::com1_whole_mhz_down,  {bcd(tok::com1_frequency, 0x1850, 0x3650)}},
    {evt::com1_fraction_up,     {bcd(tok::com1_frequency, 0x1800, 0x1802)}},
    {evt::com1_fraction_up,     {bcd(tok::com1_frequency, 0x1800, 0x1805)}, 2},
    {evt::com1_fraction_up,     {bcd(tok::com1_frequency, 0x1800, 0x1807)}, 3},
    {evt::com1_fraction_up,     {bcd(tok::com1_frequency, 0x1897, 0x1800)}},
    {evt::com1_fraction_down,   {bcd(tok::com1_frequency, 0x1807, 0x1805)}},
    {evt::com1_fraction_down,   {bcd(tok::com1_frequency, 0x1800, 0x1897)}},
    {evt::com2_whole_mhz_up,    {bcd(tok::com2_frequency, 0x2150, 0x2250)}},
    {evt::com2_whole_mhz_down,  {bcd(tok::com2_frequency, 0x2150, 0x2050)}},
    {evt::com2_fraction_up,     {bcd(tok::com2_frequency, 0x2150, 0x2152)}},
    {evt::com2_fraction_down,   {bcd(tok::com2_frequency, 0x2150, 0x2147)}},
    {evt::nav1_whole_mhz_up,    {bcd(tok::nav1_frequency, 0x1050, 0x1150)}},
    {evt::nav1_whole_mhz_up,    {bcd(tok::nav1_frequency, 0x1750, 0x0850)}},
    {evt::nav1_whole_mhz_down,  {bcd(tok::nav1_frequency, 0x1050, 0x0950)}},
    {evt::nav1_whole_mhz_down,  {bcd(tok::nav1_frequency, 0x0850, 0x1750)}},
    {evt::nav1_fraction_up,     {bcd(tok::nav1_frequency, 0x1050, 0x1055)}},
    {evt::nav1_fraction_up,     {bcd(tok::nav1_frequency, 0x0895, 0x0800)}},
    {evt::nav1_fraction_down,   {bcd(tok::nav1_frequency, 0x1050, 0x1045)}},
    {evt::nav1_fraction_down,   {bcd(tok::nav1_frequency, 0x0800, 0x0895)}},
    {evt::nav2_whole_mhz_up,    {bcd(tok::nav2_frequency, 0x1390, 0x1490)}},
    {evt::nav2_whole_mhz_down,  {bcd(tok::nav2_frequency, 0x1390, 0x1290)}},
    {evt::nav2_fraction_up,     {bcd(tok::nav2_frequency, 0x1390, 0x1395)}},
    {evt::nav2_fraction_down,   {bcd(tok::nav2_frequency, 0x1390, 0x1385)}},
    // ADF 100 .. 1799 kHz: hundreds 1 .. 17 carrying the thousands token
    // (256 and above for 1000 kHz and more), tens and units wrapping.
    {evt::adf_hundreds_up,      {bcd(tok::adf_frequency, 0x0350, 0x0450), bcd(kThousands, 0, 0)}},
    {evt::adf_hundreds_up,      {bcd(tok::adf_frequency, 0x0950, 0x0050), bcd(kThousands, 0, 0x100)}},
    {evt::adf_hundreds_up,      {bcd(tok::adf_frequency, 0x0750, 0x0150), bcd(kThousands, 0x100, 0)}},
    {evt::adf_hundreds_down,    {bcd(tok::adf_frequency, 0x0350, 0x0250), bcd(kThousands, 0, 0)}},
    {evt::adf_hundreds_down,    {bcd(tok::adf_frequency, 0x0150, 0x0750), bcd(kThousands, 0, 0x100)}},
    {evt::adf_tens_up,          {bcd(tok::adf_frequency, 0x0350, 0x0360)}},
    {evt::adf_tens_up,          {bcd(tok::adf_frequency, 0x0395, 0x0305)}},
    {evt::adf_tens_down,        {bcd(tok::adf_frequency, 0x0350, 0x0340)}},
    {evt::adf_tens_down,        {bcd(tok::adf_frequency, 0x0305, 0x0395)}},
    {evt::adf_units_up,         {bcd(tok::adf_frequency, 0x0350, 0x0351)}},
    {evt::adf_units_up,         {bcd(tok::adf_frequency, 0x0359, 0x0350)}},
    {evt::adf_units_down,       {bcd(tok::adf_frequency, 0x0351, 0x0350)}},
    {evt::adf_units_down,       {bcd(tok::adf_frequency, 0x0350, 0x0359)}},
    // Transponder digits 0 .. 7, each wrapping on its own.
    {evt::xpdr_thousands_up,    {bcd(tok::transponder_code, 0x1200, 0x2200)}},
    {evt::xpdr_thousands_up,    {bcd(tok::transponder_code, 0x7200, 0x0200)}},
    {evt::xpdr_thousands_down,  {bcd(tok::transponder_code, 0x1200, 0x0200)}},
    {evt::xpdr_thousands_down,  {bcd(tok::transponder_code, 0x0200, 0x7200)}},
    {evt::xpdr_hundreds_up,     {bcd(tok::transponder_code, 0x1200, 0x1500)}, 3},
    {evt::xpdr_hundreds_down,   {bcd(tok::transponder_code, 0x1200, 0x1100)}},
    {evt::xpdr_tens_up,         {bcd(tok::transponder_code, 0x1200, 0x1210)}},
    {evt::xpdr_tens_down,       {bcd(tok::transponder_code, 0x1200, 0x1270)}},
    {evt::xpdr_units_up,        {bcd(tok::transponder_code, 0x1200, 0x1201)}},
    {evt::xpdr_units_up,        {bcd(tok::transponder_code, 0x1207, 0x1200)}},
    {evt::xpdr_units_down,      {bcd(tok::transponder_code, 0x1200, 0x1207)}},
    // The ident switches are the model's own.
    {evt::nav1_ident_on,        {ident(SimModel::Flag::Nav1Ident, false, true)}},
    {evt::nav1_ident_off,       {ident(SimModel::Flag::Nav1Ident, true, false)}},
    {evt::nav2_ident_on,        {ident(SimModel::Flag::Nav2Ident, false, true)}},
    {evt::nav2_ident_off,       {ident(SimModel::Flag::Nav2Ident, true, false)}},
    {evt::adf_ident_on,         {ident(SimModel::Flag::AdfIdent, false, true)}},
    {evt::adf_ident_off,        {ident(SimModel::Flag::AdfIdent, true, false)}},
    // ---- Moving parts: they run, they do not jump. Gear 4 s end to end,
    // flaps a detent a second, hook and wings 2 s; the gear stays up above
    // 200 kt, the flaps above 140, the wings spread in the air.
    {evt::gear_up,              gear(16383, 0), 1, 0, kSettle},
    {evt::gear_up,              gear(16383, 16383 - 16383 / 4.0), 1, 0, 1},
    {evt::gear_down,            gear(0, 16383), 1, 0, kSettle},
    {evt::gear_down,            gear(0, 16383 / 4.0), 1, 0, 1},
    {evt::gear_down,            gear(0, 0), 1, 0, kSettle, kFast},
    {evt::flaps_down_a_detent,  flaps(0, 3277), 1, 0, kSettle},
    {evt::flaps_down_a_detent,  flaps(0, 6554), 2, 0, kSettle},
    {evt::flaps_down_a_detent,  flaps(0, 16383), 9, 0, kSettle},
    {evt::flaps_down_a_detent,  flaps(0, 16383 / 10.0), 1, 0, 0.5},
    {evt::flaps_down_a_detent,  flaps(0, 0), 1, 0, kSettle, kFlapsFast},
    {evt::flaps_up_a_detent,    flaps(16383, 13108), 1, 0, kSettle},
    {evt::flaps_up_a_detent,    flaps(6554, 0), 9, 0, kSettle},
    {evt::tail_hook_toggle,     {num(tok::tail_hook, 0, 1)}, 1, 0, kSettle},
    {evt::tail_hook_toggle,     {num(tok::tail_hook, 1, 0)}, 1, 0, kSettle},
    {evt::tail_hook_toggle,     {num(tok::tail_hook, 0, 0.5)}, 1, 0, 1},
    {evt::wing_fold_toggle,     wings(0, 1), 1, 0, kSettle},
    {evt::wing_fold_toggle,     wings(1, 0), 1, 0, kSettle},
    {evt::wing_fold_toggle,     wings(0, 0.5), 1, 0, 1},
    {evt::wing_fold_toggle,     wings(0, 0), 1, 0, kSettle, kFast},
    {evt::tail_wheel_lock_toggle, {avar(b7::avar::tail_wheel_lock, 0, 1)}},
    {evt::tail_wheel_lock_toggle, {avar(b7::avar::tail_wheel_lock, 1, 0)}},
    // Cowl flaps: a fifth of the travel per event, at a third a second.
    {evt::cowl_flaps_open_a_step,  {num(tok::cowl_flaps, 0, 0.2)}, 1, 0, kSettle},
    {evt::cowl_flaps_open_a_step,  {num(tok::cowl_flaps, 0, 1)}, 7, 0, kSettle},
    {evt::cowl_flaps_open_a_step,  {num(tok::cowl_flaps, 0, 0)}, 5},
    {evt::cowl_flaps_open_a_step,  {num(tok::cowl_flaps, 0, 0.5)}, 5, 0, 1.5},
    {evt::cowl_flaps_close_a_step, {num(tok::cowl_flaps, 1, 0.8)}, 1, 0, kSettle},
    {evt::cowl_flaps_close_a_step, {num(tok::cowl_flaps, 1, 0)}, 7, 0, kSettle},
    // ---- Electrical and engine: the battery (first master circuit) gives
    // the bus 24 V; the generator gives nothing while the engine stands.
    {evt::master_circuit_1_toggle, {num(tok::master_circuit_1, 0, 1), num(tok::battery_master, 0, 1), num(tok::bus_voltage, 0, 24)}},
    {evt::master_circuit_1_toggle, {num(tok::master_circuit_1, 1, 0), num(tok::battery_master, 1, 0), num(tok::bus_voltage, 24, 0)}},
    {evt::master_circuit_2_toggle, {num(tok::master_circuit_2, 0, 1), num(tok::bus_voltage, 0, 0)}},
    {evt::master_circuit_2_toggle, {num(tok::master_circuit_2, 1, 0)}},
    {evt::nav_lights_toggle,       {num(tok::nav_lights, 0, 1)}},
    {evt::nav_lights_toggle,       {num(tok::nav_lights, 1, 0)}},
    {evt::panel_lights_toggle,     {num(tok::panel_lights, 0, 1)}},
    {evt::panel_lights_toggle,     {num(tok::panel_lights, 1, 0)}},
    {evt::pitot_heat_toggle,       {num(tok::pitot_heat, 0, 1)}},
    {evt::pitot_heat_toggle,       {num(tok::pitot_heat, 1, 0)}},
    {evt::nav_gps_toggle,          {num(tok::nav_gps_select, 0, 1)}},
    {evt::nav_gps_toggle,          {num(tok::nav_gps_select, 1, 0)}},
    {evt::fuel_pump_toggle,        {num(tok::fuel_pump, 0, 1)}},
    {evt::fuel_pump_toggle,        {num(tok::fuel_pump, 1, 0)}},
    {evt::magnetos_up_a_position,  magnetos(0, 1)},
    {evt::magnetos_up_a_position,  magnetos(1, 2)},
    {evt::magnetos_up_a_position,  magnetos(3, 3)},
    {evt::magnetos_down_a_position, magnetos(2, 1)},
    {evt::magnetos_down_a_position, magnetos(0, 0)},
    {evt::starter_while_held,      {num(tok::starter_engaged, 0, 1)}},
    {evt::primer_stroke,           {num(tok::primer, 0, 1)}},
    {evt::engine_cut_off,          {num(tok::engine_running, 1, 0)}},
    // ---- Quadrant (the value: 0 .. 16384 over the travel), trims, fuel.
    {evt::quadrant_lever_1_set,    {num(tok::quadrant_lever_1, 0, 0.5)}, 1, 8192},
    {evt::quadrant_lever_1_set,    {num(tok::quadrant_lever_1, 0, 1)}, 1, 0xFFFFFFFF},
    {evt::quadrant_lever_2_set,    {num(tok::quadrant_lever_2, 0, 1)}, 1, 16384},
    {evt::quadrant_lever_3_set,    {num(tok::quadrant_lever_3, 0, 0.25)}, 1, 4096},
    {evt::elevator_trim_down,      {num(tok::elevator_trim, 0, -kHalfDegree)}},
    {evt::elevator_trim_up,        {num(tok::elevator_trim, 0, kHalfDegree)}},
    {evt::elevator_trim_up,        {num(tok::elevator_trim, 0.345, 0.35)}},
    {evt::roll_trim_left,          {num(tok::roll_trim, 0, -0.01)}},
    {evt::roll_trim_right,         {num(tok::roll_trim, 0, 0.01)}},
    {evt::roll_trim_right,         {num(tok::roll_trim, 1, 1)}},
    {evt::rudder_trim_left,        {num(tok::rudder_trim, 0, -0.01)}},
    {evt::rudder_trim_left,        {num(tok::rudder_trim, -1, -1)}},
    {evt::rudder_trim_right,       {num(tok::rudder_trim, 0, 0.01)}},
    {evt::fuel_selector_position_0, {bcd(tok::fuel_selector, 1, 0)}},
    {evt::fuel_selector_position_1, {bcd(tok::fuel_selector, 0, 1)}},
    {evt::fuel_selector_position_2, {bcd(tok::fuel_selector, 1, 2)}},
    {evt::fuel_selector_position_3, {bcd(tok::fuel_selector, 1, 3)}},
    // ---- Clock (the value: the hour or the minute; the rest kept),
    // courses and instrument knobs.
    {evt::clock_hours_set,         {num(tok::time_of_day, kClock, kClock + 4 * 3600)}, 1, 14},
    {evt::clock_hours_set,         {num(tok::time_of_day, kClock, kClock - 9 * 3600)}, 1, 25},
    {evt::clock_minutes_set,       {num(tok::time_of_day, kClock, kClock - 54 * 60)}, 1, 5},
    {evt::compass_course_set,      {num(tok::course_setting, 0, 90)}, 1, 90},
    {evt::compass_course_set,      {num(tok::course_setting, 0, 5)}, 1, 365},
    {evt::vor1_obs_set,            {num(tok::obs_course, 0, 275), num(tok::course_card, 0, 275)}, 1, 275},
    {evt::vor1_obs_set,            {num(tok::obs_course, 0, 360), num(tok::course_card, 0, 360)}, 1, 400},
    {evt::altimeter_setting_up,    {num(tok::kohlsman_setting, 29.92, 29.95)}, 3},
    {evt::altimeter_setting_up,    {num(tok::kohlsman_setting, 31, 31)}},
    {evt::altimeter_setting_down,  {num(tok::kohlsman_setting, 29.92, 29.91)}},
    {evt::altimeter_setting_down,  {num(tok::kohlsman_setting, 28, 28)}},
    {evt::attitude_bars_up,        {num(tok::miniature_aircraft, 0, 10)}},
    {evt::attitude_bars_up,        {num(tok::miniature_aircraft, 100, 100)}},
    {evt::attitude_bars_down,      {num(tok::miniature_aircraft, 0, -10)}},
    {evt::heading_gyro_up,         {num(tok::gyro_heading, 359.5, 0.5), num(tok::gyro_knob, 0, kGyroDegree)}},
    {evt::heading_gyro_down,       {num(tok::gyro_heading, 10, 9), num(tok::gyro_knob, 0, 65536 - kGyroDegree)}},
    {evt::adf_card_up,             {num(tok::adf_card, 10, 11)}},
    {evt::adf_card_up,             {num(tok::adf_card, 359, 0)}},
    {evt::adf_card_down,           {num(tok::adf_card, 0, 359)}},
    // ---- Panel commands (the value: the panel ident); the views the bench
    // does not have change nothing.
    {evt::panel_window_open,       {window(WindowOp::Open, 50)}, 1, 50},
    {evt::panel_window_close,      {window(WindowOp::Close, 10)}, 1, 10},
    {evt::panel_window_toggle,     {window(WindowOp::Toggle, 75)}, 1, 75},
    {evt::step_command_reset,      {}},
    {evt::step_command_forward,    {}},
    {evt::step_command_back,       {}},
    {evt::eye_point_up,            {}},
    {evt::eye_point_down,          {}},
    {evt::map_window,              {}},
    {evt::kneeboard_window,        {}},
    {evt::atc_window,              {}},
};
// clang-format on

// Every token and model reading, as it stands.
std::vector<std::pair<std::uint32_t, double>> snapshot(const bench::Sim& sim) {
    std::vector<std::pair<std::uint32_t, double>> out;
    for (const bench::VocabularyName& n : bench::token_names())
        out.emplace_back(n.number, sim.number(n.number));
    return out;
}

class SimModelRules : public SimModelTest {
protected:
    double last_window = 0;
    std::uint32_t bool_units = bench.sim.units_code(b7::units::bool_units);

    double read(const Reading& r) {
        switch (r.kind) {
            case Reading::Number: return bench.sim.number(r.id);
            case Reading::Integer: return bench.sim.value(r.id).u;
            case Reading::AircraftVar: return bench.sim.aircraft_var(r.id, bool_units, 0);
            case Reading::IdentFlag: return model.flag(static_cast<SimModel::Flag>(r.id)) ? 1 : 0;
            case Reading::Window: return last_window;
        }
        return std::nan("");
    }
    void write(const Reading& r, double v) {
        switch (r.kind) {
            case Reading::Number: return bench.sim.set(r.id, v);
            case Reading::Integer: return bench.sim.set_u32(r.id, static_cast<std::uint32_t>(v));
            case Reading::AircraftVar: return bench.sim.set_aircraft_var(r.id, bool_units, 0, v);
            case Reading::IdentFlag:
                return model.set_flag(static_cast<SimModel::Flag>(r.id), v != 0);
            case Reading::Window: last_window = v; return;
        }
    }
    static std::string describe(const Reading& r) {
        switch (r.kind) {
            case Reading::Number:
            case Reading::Integer: return "token " + bench::describe_token(r.id);
            case Reading::AircraftVar: return "aircraft variable " + std::to_string(r.id);
            case Reading::IdentFlag: return "ident switch " + std::to_string(r.id);
            case Reading::Window: return "panel command";
        }
        return {};
    }
    static bool is_integer(const Reading& r) { return r.kind == Reading::Integer; }
};

TEST_F(SimModelRules, EveryEventMovesWhatItShouldBySignAndAmount) {
    model.on_window = [&](WindowOp op, std::uint32_t id) { last_window = window_command(op, id); };
    for (const Rule& rule : kRules) {
        std::ostringstream row;
        row << bench::describe_event(rule.event) << " x" << rule.times << " value " << rule.value;
        if (rule.seconds > 0) row << ", then " << rule.seconds << " s";
        if (rule.air_kt > 0) row << ", flying at " << rule.air_kt << " kt";
        SCOPED_TRACE(row.str());
        EXPECT_FALSE(SimModel::event_name(rule.event).empty()) << "the model has no rule";
        model.reset();
        last_window = 0;
        if (rule.air_kt > 0) model.start_in_air(3000, 90, rule.air_kt);
        for (const Move& m : rule.moves) write(m.what, m.start);
        const auto before = snapshot(bench.sim);
        send(rule.event, rule.times, rule.value);
        if (rule.seconds > 0) model.advance(rule.seconds);
        for (const Move& m : rule.moves) {
            const double got = read(m.what);
            if (is_integer(m.what)) {
                EXPECT_EQ(got, m.want)
                    << describe(m.what) << std::hex << ": 0x" << std::uint32_t(m.start)
                    << " gave 0x" << std::uint32_t(got) << ", not 0x" << std::uint32_t(m.want);
            } else {
                EXPECT_NEAR(got, m.want, 1e-6) << describe(m.what) << " from " << m.start;
            }
        }
        if (rule.seconds > 0) continue;  // the clock moves the aircraft's readings
        for (const auto& [token, was] : before) {
            const bool moved =
                std::any_of(rule.moves.begin(), rule.moves.end(), [&](const Move& m) {
                    return m.what.kind <= Reading::Integer && m.what.id == token;
                });
            if (!moved) {
                EXPECT_EQ(bench.sim.number(token), was)
                    << "token " << bench::describe_token(token) << " moved, the rule names it not";
            }
        }
    }
}

// The table holds every key event of the vocabulary, which is every event the
// module sends.
TEST(SimModelRuleTable, CoversEveryEvent) {
    for (const bench::VocabularyName& e : bench::event_names())
        EXPECT_TRUE(std::any_of(std::begin(kRules), std::end(kRules),
                                [&](const Rule& r) { return r.event == e.number; }))
            << "no row for " << bench::describe_event(e.number);
}

// ---- What the frames do besides the rules -----------------------------------

TEST_F(SimModelTest, PulsesEndAfterAFrameAndTheClockWrapsAtMidnight) {
    send(evt::starter_while_held);
    send(evt::primer_stroke);
    model.advance(SimModel::kFrameSeconds);
    EXPECT_EQ(bench.sim.number(tok::starter_engaged), 0)
        << "the starter holds while the event repeats";
    EXPECT_EQ(bench.sim.number(tok::primer), 0);
    bench.sim.set(tok::time_of_day, 86399);
    model.advance(2);
    EXPECT_NEAR(bench.sim.number(tok::time_of_day), 1, 1e-9);
}

// A gauge that steps a radio reads back what the rule wrote; a frequency a
// scenario set afterwards wins over the model's own kHz.
TEST_F(SimModelTest, ARadioSetFromOutsideStepsFromWhatItShows) {
    send(evt::com1_fraction_up);  // 118.025, shown .02
    EXPECT_DOUBLE_EQ(model.frequency_khz(tok::com1_frequency), 118025);
    bench.sim.set_u32(tok::com1_frequency, 0x2450);
    send(evt::com1_fraction_up);
    EXPECT_EQ(bench.sim.value(tok::com1_frequency).u, 0x2452u);
    EXPECT_DOUBLE_EQ(model.frequency_khz(tok::com1_frequency), 124525);
}

// Whatever a scenario or --set left in a token, the events that read it give
// sane values: no undefined conversion, no NaN carried on.
TEST_F(SimModelTest, EventsReadingWildTokensGiveSaneValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        std::uint32_t token;
        double value;
        std::uint32_t event, event_value;
        std::uint32_t check;
        // Both bounds are inclusive. A wild clock reading counts as midnight: hour 7 set over NaN
        // gives 25200 seconds, and the ten seconds run afterwards make 25210, still within hour 7.
        double lo, hi;
    } cases[] = {
        {400, 1e300, 0x10062, 0, 400, 0, 1},  // magnetos up from a huge low bit
        {399, -inf, 0x10063, 0, 399, 0, 1},
        {400, nan, 0x10062, 0, 400, 0, 1},
        {557, nan, 0x101FC, 7, 557, 7 * 3600, 8 * 3600},  // clock hours
        {557, 1e300, 0x101FD, 30, 557, 0, 3600},          // clock minutes
        {557, -inf, 0x101FD, 30, 557, 0, 3600},
        {84, nan, 0x10155, 0, 84, 0, 360},  // gyro knob
        {84, 1e300, 0x10156, 0, 84, 0, 360},
        {76, inf, 0x1015B, 0, 76, 28, 31},  // altimeter setting
        {362, nan, 0x102C3, 0, 362, 0, 1},  // cowl flaps run from a NaN
        {328, -1e300, 0x100DE, 0, 328, 0, 16383},
    };
    for (const Case& c : cases) {
        // Without a reset, a wild value from one row could reach the next.
        model.reset();
        bench.sim.set(c.token, c.value);
        send(c.event, 1, c.event_value);
        model.advance(10);
        const double v = bench.sim.number(c.check);
        // NaN fails both comparisons, so a NaN carried through is caught here too.
        EXPECT_TRUE(v >= c.lo && v <= c.hi)
            << "token " << c.token << " = " << c.value << ", event 0x" << std::hex << c.event
            << ": token " << std::dec << c.check << " reads " << v;
    }
    // No event is sent here: advance() itself has to replace the NaN, because NaN plus one second
    // would stay NaN.
    bench.sim.set(557, nan);
    model.advance(1);
    EXPECT_NEAR(bench.sim.number(557), 1, 1e-9) << "the clock runs on from midnight";
}

TEST_F(SimModelTest, PanelToggleServiceAndUnknownEvents) {
    std::vector<std::pair<WindowOp, std::uint32_t>> seen;
    model.on_window = [&](WindowOp op, std::uint32_t id) { seen.push_back({op, id}); };
    bench.service_panel_toggle(7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(WindowOp::Toggle, 7u)) << "the panel-window toggle service";
    EXPECT_FALSE(model.handle(0x1FFFF, 3));
    ASSERT_FALSE(model.log.empty());
    EXPECT_NE(model.log.back().find("0x1FFFF"), std::string::npos) << model.log.back();
    EXPECT_TRUE(SimModel::event_name(0x1FFFF).empty());
}

}  // namespace
