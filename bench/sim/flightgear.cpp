// The FlightGear feed: parses the stream's datagrams, writes the readings
// in the gauges' units, and turns the panel's key events into property
// sets. A datagram is trusted in nothing: its length, its fields' count,
// each number's form and size are checked, and values reach the tokens
// through the same clamps the gauges' units allow.
#include "bench/sim/flightgear.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/host/vocabulary.h"
#include "bench/sim/tokens.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

namespace bench {

namespace {

namespace tok = b7::tok;
namespace evt = b7::evt;
namespace mvar = bench::mvar;

// The stream's fields, by index (tools/flightgear/brenn7.xml's chunks after the magic).
enum F : int {
    // Each enumerator doubles as an index into kFields, values_ and held_until_, and as the
    // field's place in a datagram, where field i is comma part i + 1. A new field must go in at
    // the same place here, in kFields and in the sender's chunks. The static_assert below compares
    // the counts, so it does not notice two swapped rows.
    Time,
    Ias,
    Altitude,
    Setting,
    Vsi,
    Pitch,
    Roll,
    TurnRate,
    Slip,
    GyroHeading,
    // This one feeds no token. It is the base that take() adds a degree to or subtracts one from
    // when the gyro knob turns.
    GyroOffset,
    Compass,
    Rpm,
    Running,
    Manifold,
    OilPsi,
    OilF,
    ChtF,
    OatC,
    FuelFlow,
    Tank0Gal,
    Tank1Gal,
    Tank0Norm,
    Tank1Norm,
    Volts,
    Suction,
    Stall,
    GearDown,
    Gear0,
    Gear1,
    Gear2,
    FlapsLever,
    Flaps,
    Com1,
    Com2,
    Nav1,
    Nav2,
    Adf,
    Transponder,
    Cdi,
    ToFlag,
    FromFlag,
    Obs,
    GsInRange,
    GsNeedle,
    AdfBearing,
    Magnetos,
    MasterBat,
    MasterAlt,
    Throttle,
    Mixture,
    Propeller,
    NavLights,
    PanelLights,
    PitotHeat,
    CowlFlaps,
    ElevatorTrim,
    AileronTrim,
    RudderTrim,
    Tank0Selected,
    Tank1Selected,
    FuelPump,
    // Not a field but the count of them, 62 here. It sizes values_ and held_until_, and fixes a
    // good datagram at 63 parts with the magic.
    FieldCount
};

// clang-format off
const FlightGearFeed::Field kFields[] = {
    {"time",          "/sim/time/elapsed-sec"},
    {"ias",           "/instrumentation/airspeed-indicator/indicated-speed-kt"},
    {"altitude",      "/instrumentation/altimeter/indicated-altitude-ft"},
    {"setting",       "/instrumentation/altimeter/setting-inhg"},
    {"vsi",           "/instrumentation/vertical-speed-indicator/indicated-speed-fpm"},
    {"pitch",         "/instrumentation/attitude-indicator/indicated-pitch-deg"},
    {"roll",          "/instrumentation/attitude-indicator/indicated-roll-deg"},
    {"turn",          "/instrumentation/turn-indicator/indicated-turn-rate"},
    {"slip",          "/instrumentation/slip-skid-ball/indicated-slip-skid"},
    {"gyro",          "/instrumentation/heading-indicator/indicated-heading-deg"},
    {"gyro-offset",   "/instrumentation/heading-indicator/offset-deg"},
    {"compass",       "/instrumentation/magnetic-compass/indicated-heading-deg"},
    {"rpm",           "/engines/engine[0]/rpm"},
    {"running",       "/engines/engine[0]/running"},
    {"manifold",      "/engines/engine[0]/mp-osi"},
    {"oil-psi",       "/engines/engine[0]/oil-pressure-psi"},
    {"oil-degf",      "/engines/engine[0]/oil-temperature-degf"},
    {"cht-degf",      "/engines/engine[0]/cht-degf"},
    {"oat-degc",      "/environment/temperature-degc"},
    {"fuel-flow",     "/engines/engine[0]/fuel-flow-gph"},
    {"tank0-gal",     "/consumables/fuel/tank[0]/level-gal_us"},
    {"tank1-gal",     "/consumables/fuel/tank[1]/level-gal_us"},
    {"tank0-norm",    "/consumables/fuel/tank[0]/level-norm"},
    {"tank1-norm",    "/consumables/fuel/tank[1]/level-norm"},
    {"volts",         "/systems/electrical/volts"},
    {"suction",       "/systems/vacuum/suction-inhg"},
    {"stall",         "/sim/alarms/stall-warning"},
    {"gear-down",     "/controls/gear/gear-down"},
    {"gear0",         "/gear/gear[0]/position-norm"},
    {"gear1",         "/gear/gear[1]/position-norm"},
    {"gear2",         "/gear/gear[2]/position-norm"},
    {"flaps-lever",   "/controls/flight/flaps"},
    {"flaps",         "/surface-positions/flap-pos-norm"},
    {"com1",          "/instrumentation/comm[0]/frequencies/selected-mhz"},
    {"com2",          "/instrumentation/comm[1]/frequencies/selected-mhz"},
    {"nav1",          "/instrumentation/nav[0]/frequencies/selected-mhz"},
    {"nav2",          "/instrumentation/nav[1]/frequencies/selected-mhz"},
    {"adf",           "/instrumentation/adf/frequencies/selected-khz"},
    {"transponder",   "/instrumentation/transponder/id-code"},
    {"cdi",           "/instrumentation/nav[0]/heading-needle-deflection-norm"},
    {"to-flag",       "/instrumentation/nav[0]/to-flag"},
    {"from-flag",     "/instrumentation/nav[0]/from-flag"},
    {"obs",           "/instrumentation/nav[0]/radials/selected-deg"},
    {"gs-in-range",   "/instrumentation/nav[0]/gs-in-range"},
    {"gs-needle",     "/instrumentation/nav[0]/gs-needle-deflection-norm"},
    {"adf-bearing",   "/instrumentation/adf/indicated-bearing-deg"},
    {"magnetos",      "/controls/engines/engine[0]/magnetos"},
    {"master-bat",    "/controls/switches/master-bat"},
    {"master-alt",    "/controls/switches/master-alt"},
    {"throttle",      "/controls/engines/engine[0]/throttle"},
    {"mixture",       "/controls/engines/engine[0]/mixture"},
    {"propeller",     "/controls/engines/engine[0]/propeller-pitch"},
    {"nav-lights",    "/controls/lighting/nav-lights"},
    {"panel-lights",  "/controls/lighting/instruments-norm"},
    {"pitot-heat",    "/controls/anti-ice/pitot-heat"},
    {"cowl-flaps",    "/controls/engines/engine[0]/cowl-flaps-norm"},
    {"elevator-trim", "/controls/flight/elevator-trim"},
    {"aileron-trim",  "/controls/flight/aileron-trim"},
    {"rudder-trim",   "/controls/flight/rudder-trim"},
    {"tank0-selected", "/consumables/fuel/tank[0]/selected"},
    {"tank1-selected", "/consumables/fuel/tank[1]/selected"},
    {"fuel-pump",     "/controls/engines/engine[0]/fuel-pump"},
};
// clang-format on
static_assert(sizeof kFields / sizeof kFields[0] == FieldCount);

// The largest magnitude a field may carry: frequencies in kHz, rpm and
// altitudes in feet all stay far below it; anything above is hostile.
constexpr double kMaxMagnitude = 1e7;

constexpr double kFull = 16383;             // gear and flap readings fully down
constexpr double kPsf = 144;                // pounds per square foot per psi
// Manifold pressure goes out in pounds per square foot: 29.92 inHg becomes about 2116.
constexpr double kPsfPerInHg = 70.7328;     // pounds per square foot per inch of mercury
// write_tokens() scales this by the mean of the two tanks' levels, so one full and one half-full
// tank read 0.75 of it.
constexpr double kFuelFull = 8388610;       // the main tank's reading when full
// For example 500 ft/min is 2.54 m/s, and 500 * 1.3005 gives 650, which is 2.54 * 256.
constexpr double kVsUnit = 256 / 196.8504;  // token 65 per foot a minute (1/256 m/s)
constexpr double kTurnStandard = 1152;      // token 70 at a standard-rate turn (FlightGear's 1.0)
constexpr double kBallFull = 80;            // token 69 with the ball at its stop
// Used both ways: write_tokens() multiplies FlightGear's -1..1 by it and after() divides by it
// again, so a trim of 0.5 is 0.175 in the token and 0.5 when sent back.
constexpr double kPitchTrimFull = 0.35;     // radians: the elevator trim token at full travel
constexpr double kFlapStep = 1.0 / 3;       // FlightGear's light-aircraft flap detents
// Without the hold, a datagram that left FlightGear before it took our change would throw the
// lever or digit back for a moment. It is measured on now_, the feed's own clock.
constexpr double kHoldSeconds = 0.5;        // a value we set beats the stream this long

// The oil and head temperature tokens take degrees Rankine, so 32 F becomes 491.67.
double rankine_f(double f) { return f + 459.67; }

// Packs the lowest `digits` decimal digits four bits each, the units in the lowest four: bcd(18,
// 2) is 0x18. Higher digits are dropped without notice, and n must not be negative, or the
// remainders would be negative too. The callers clamp first.
std::uint32_t bcd(int n, int digits) {
    std::uint32_t out = 0;
    for (int i = 0; i < digits; ++i, n /= 10) out |= static_cast<std::uint32_t>(n % 10) << (4 * i);
    return out;
}

// A radio's BCD token from FlightGear's MHz: 10 kHz resolution, 25 kHz
// channels truncated as the set shows them (118.025 shows 118.02).
std::uint32_t radio_bcd(double mhz) {
    // The clamp keeps the leading 1 that the token leaves out, and makes the subtraction of 100
    // below give 0 to 99. 118.025 rounds to 118025 kHz, whose 18 and 02 make 0x1802.
    const int khz = std::clamp(b7::saturate_i32(std::round(mhz * 1000)), 100000, 199999);
    return (bcd(khz / 1000 - 100, 2) << 8) | bcd((khz % 1000) / 10, 2);
}

// Real time that no clock adjustment moves back. It stamps arrivals and drives the property
// connection, while holds, stream loss and logging run on now_, which advance() moves by the
// frame's dt.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Six significant digits are just enough for a 25 kHz channel: 118.025 goes out whole. One digit
// fewer would round the frequency sent.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

// The vector is built on the first call and shared afterwards, in the order of the F indices.
const std::vector<FlightGearFeed::Field>& FlightGearFeed::fields() {
    static const std::vector<Field> f(std::begin(kFields), std::end(kFields));
    return f;
}

// Accepts a whole decimal number. The empty text is tested first because `end` is then still null
// and must not be read. Trailing characters, as in "5500x", leave *end non-zero and fail, and a
// number too big for long comes back as the largest long and fails the range.
bool FlightGearFeed::read_port(const std::string& text, int& port, std::string& error) {
    char* end = nullptr;
    const long p = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || p < 1024 || p > 65534) {
        error = "bad port '" + text + "' (1024 to 65534)";
        return false;
    }
    // The upper limit is 65534 and not 65535 because the constructor uses port + 1 for the
    // property connection. On failure `port` keeps its old value.
    port = static_cast<int>(p);
    return true;
}

// Takes the bare word for the default port, or the word with a port after the colon:
// "flightgear:6000" gives 6000. With nothing after the colon, read_port() gets an empty text and
// reports a bad port.
bool FlightGearFeed::read_spec(const std::string& spec, int& port, std::string& error) {
    if (spec == "flightgear") return port = kDefaultPort, true;
    if (spec.rfind("flightgear:", 0) == 0) return read_port(spec.substr(11), port, error);
    error = "unknown feed '" + spec + "' (flightgear or flightgear:PORT)";
    return false;
}

// The hold times start at -1, before a clock that counts up from zero, so no field is held until
// set_property() sets one. Nothing is received before open() binds the port.
FlightGearFeed::FlightGearFeed(SimModel& model, int port)
    : model_(&model), sim_(model.sim), port_(port), held_until_(FieldCount, -1) {
    props_.target(port + 1);
}

// The model may have been given another source since, so the pointer is cleared only while it
// still names this feed.
FlightGearFeed::~FlightGearFeed() {
    if (model_->source == this) model_->source = nullptr;
}

// Leaves the old model without a source before taking the new one, so that it keeps no pointer to
// a feed that has moved on. The new model gets this feed as its source only if the port is open,
// the same condition open() keeps.
void FlightGearFeed::attach(SimModel& model) {
    if (model_->source == this) model_->source = nullptr;
    model_ = &model;
    if (udp_open_) model_->source = this;
}

// The model learns of the feed after the bind has succeeded. On failure `error` tells why and the
// model's source is as it was.
bool FlightGearFeed::open(std::string& error) {
    if (!udp_.bind(port_, error)) return false;
    udp_open_ = true;
    model_->source = this;
    return true;
}

// Checks one datagram, of which `n` bytes are at `data` and `whole_length` is the length as
// received, possibly more. The checks run from cheap to costly: length, magic, field count, then
// each number. Each call raises exactly one counter, and values_ changes only when the whole
// datagram has passed.
bool FlightGearFeed::accept(const char* data, std::size_t n, long whole_length) {
    if (whole_length > static_cast<long>(kMaxDatagram) || n > kMaxDatagram) {
        ++counts_.long_;
        return false;
    }
    std::string text(data, n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Fields: the magic, then FieldCount numbers, comma-separated.
    std::vector<std::string_view> parts;
    // The parts are views into `text`, so it must stay alive and unchanged while they are used.
    // The line end is stripped above because it would otherwise cling to the last number and fail
    // it.
    std::string_view rest = text;
    for (;;) {
        const auto cut = rest.find(',');
        parts.push_back(rest.substr(0, cut));
        // The last part is taken before the loop ends, so a text without commas gives one part,
        // and a trailing comma gives an empty one that counts as a field.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (parts.empty() || parts[0] != kMagic) {
        ++counts_.garbage;
        return false;
    }
    // Too few fields and too many are counted apart. Too many share the counter of datagrams that
    // are too long in bytes.
    if (parts.size() != FieldCount + 1u) {
        ++(parts.size() < FieldCount + 1u ? counts_.short_ : counts_.long_);
        return false;
    }
    // The numbers are gathered aside, so a bad field half way through leaves the previous good set
    // whole instead of mixing two datagrams.
    std::vector<double> v(FieldCount);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // strtod needs a terminating zero, which a view into the middle of the text does not have,
        // hence the copy.
        const std::string s(parts[i + 1]);
        char* end = nullptr;
        const double x = s.empty() ? NAN : std::strtod(s.c_str(), &end);
        // *end catches a number with a tail, such as "12abc". The finite test is needed because
        // strtod also reads "nan" and "inf", and returns infinity for an overflow like 1e400.
        if (s.empty() || *end || !std::isfinite(x) || std::fabs(x) > kMaxMagnitude) {
            ++counts_.not_number;
            return false;
        }
        v[i] = x;
    }
    values_ = std::move(v);
    ++counts_.good;
    return true;
}

void FlightGearFeed::receive() {
    // One byte more than the longest datagram allowed, so that an oversized one still shows as too
    // long when it is cut to the buffer.
    char buf[kMaxDatagram + 1];
    // Every datagram waiting is checked and counted; the newest good one is
    // the one the next gauge frame shows.
    for (int k = 0; k < 1000; ++k) {
        const long n = udp_.receive(buf, sizeof buf);
        if (n < 0) break;
        // `n` may be larger than the buffer, so the bytes handed on are limited to those the
        // buffer can hold, while the full length goes along for the check.
        const std::size_t got = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf);
        if (accept(buf, got, n)) {
            // A bad datagram after a good one in the same batch does not clear this: values_ still
            // holds the good one, and it will be shown.
            fresh_ = true;
            arrived_steady_ = steady_seconds();
        }
    }
}

// One step per frame: move the clock, drain the socket, write the tokens if something good came,
// then serve the property connection. A dt that is zero, negative, NaN or an hour and more leaves
// the clock alone, but datagrams are still read.
void FlightGearFeed::advance(double dt) {
    if (dt > 0 && dt < 3600) now_ += dt;
    receive();
    const bool fresh = fresh_;
    fresh_ = false;
    if (fresh) {
        // Set once, on leaving Waiting. A later loss and return keep it, so rate_hz() averages
        // over the gaps as well.
        if (state_ == State::Waiting) first_good_ = now_;
        last_good_ = now_;
        shown_arrival_ = arrived_steady_;
        if (state_ != State::Live)
            model_->log.push(state_ == State::Waiting ? "feed: FlightGear stream received"
                                                      : "feed: FlightGear stream back");
        state_ = State::Live;
        write_tokens();
    } else if (state_ == State::Live && age() > kLostSeconds) {
        // The state stays Lost until the next good datagram brings it back to Live. Apart from the
        // two flags below, the tokens keep the last readings.
        state_ = State::Lost;
        model_->log.push("feed: FlightGear stream lost");
        // The instruments show their failure flags: no VOR, no glide slope.
        sim_.set_u32(tok::vor_to_from, 0);
        sim_.set(tok::glide_slope_flag, 0);
    }
    // After a loss in this same call the state is no longer Live, so the connection is not polled.
    if (state_ == State::Live) props_.poll(steady_seconds());
    // Twice a second, what the tokens show against FlightGear's clock.
    if (state_ == State::Live && now_ >= log_at_) {
        // Counted from now rather than from the missed deadline, so a long frame gives one line
        // and not a burst to catch up.
        log_at_ = now_ + 0.5;
        char line[200];
        std::snprintf(line, sizeof line,
                      "feed: fg-time %.3f ias %.2f altitude %.1f heading %.2f rpm %.1f", fg_time(),
                      sim_.number(tok::indicated_airspeed), sim_.number(tok::indicated_altitude),
                      sim_.number(tok::gyro_heading), sim_.number(tok::engine_rpm));
        model_->log.push(line);
    }
}

// n datagrams span n - 1 intervals: 101 good ones over 10 seconds make 10 Hz. With fewer than two,
// or all within one frame, there is no span to divide by and the result is 0.
double FlightGearFeed::rate_hz() const {
    const double span = last_good_ - first_good_;
    return counts_.good > 1 && span > 0 ? static_cast<double>(counts_.good - 1) / span : 0;
}

// Empty text means there is nothing to tell. While waiting no age is given, since no datagram has
// set a time to count from.
std::string FlightGearFeed::banner() const {
    if (state_ == State::Live) return {};
    const std::string p = std::to_string(port_);
    if (state_ == State::Waiting) return "FlightGear: waiting for the stream on UDP port " + p;
    char buf[120];
    std::snprintf(buf, sizeof buf, "FlightGear: stream lost %.0f s ago (UDP port %s)", age(),
                  p.c_str());
    return buf;
}

// Turns the newest good set into tokens. Plain readings are written each time, while a value that
// the panel can also set passes through `fresh` first, so that its own change is not undone by the
// stream.
void FlightGearFeed::write_tokens() {
    // A field we set lately keeps the value we sent until FlightGear echoes it.
    auto fresh = [&](int f) { return now_ >= held_until_[static_cast<std::size_t>(f)]; };
    auto set = [&](std::uint32_t token, double v) { sim_.set(token, v); };
    auto on = [&](int f) { return field(f) != 0 ? 1.0 : 0.0; };
    // For levels, levers and positions that run from 0 to 1, so a value outside cannot push a
    // token past its full scale.
    auto norm = [&](int f) { return std::clamp(field(f), 0.0, 1.0); };
    set(tok::indicated_airspeed, field(Ias));
    set(tok::indicated_altitude, field(Altitude));
    if (fresh(Setting)) set(tok::kohlsman_setting, field(Setting));
    set(tok::vertical_speed, field(Vsi) * kVsUnit);
    set(tok::attitude_pitch, field(Pitch));
    set(tok::attitude_bank, -field(Roll));  // + left, as the card turns
    set(tok::turn_rate, field(TurnRate) * kTurnStandard);
    set(tok::ball_position, std::clamp(field(Slip), -1.0, 1.0) * kBallFull);
    set(tok::gyro_heading, aircraft::wrap360(field(GyroHeading)));
    set(tok::magnetic_heading, aircraft::wrap360(field(Compass)));
    set(tok::engine_rpm, std::max(0.0, field(Rpm)));
    set(tok::engine_running, on(Running));
    set(tok::manifold_pressure, field(Manifold) * kPsfPerInHg);
    set(tok::oil_pressure, field(OilPsi) * kPsf);
    set(tok::oil_temperature, rankine_f(field(OilF)));
    // In Celsius, for the gauge's sum below. With 15 C outside and a head at 392 F, which is 200
    // C, the token gets 15 - 16 = -1, and the gauge's -1 + 16 shows 15 again.
    const double cht_c = (field(ChtF) - 32) / 1.8;
    set(tok::cylinder_head_temperature, rankine_f(field(ChtF)));
    // No carburettor temperature in FlightGear: the outside air stands in
    // (the gauge reads this plus 8% of the head temperature).
    set(tok::carb_base_temperature, field(OatC) - 0.08 * cht_c);
    set(mvar::carb_temperature, field(OatC));
    set(mvar::fuel_flow, std::max(0.0, field(FuelFlow)));
    // The two wing tanks together are the main tank.
    set(tok::fuel_quantity_main, (norm(Tank0Norm) + norm(Tank1Norm)) / 2 * kFuelFull);
    set(mvar::fuel_main_gallons, std::max(0.0, field(Tank0Gal)) + std::max(0.0, field(Tank1Gal)));
    set(tok::bus_voltage, std::max(0.0, field(Volts)));
    set(mvar::suction, std::max(0.0, field(Suction)));
    set(tok::stall_warning, on(Stall));
    // The handle can be held, but the three legs below follow the stream at once, so after a key
    // press the handle moves first and the legs come after it.
    if (fresh(GearDown)) set(tok::gear_handle, on(GearDown) * kFull);
    set(tok::gear_centre, norm(Gear0) * kFull);
    set(tok::gear_centre_second, norm(Gear0) * kFull);
    set(tok::gear_left, norm(Gear1) * kFull);
    set(tok::gear_right, norm(Gear2) * kFull);
    if (fresh(FlapsLever)) set(tok::flaps_handle, norm(FlapsLever) * kFull);
    set(tok::flaps_extension, norm(Flaps) * kFull);
    const std::pair<int, std::uint32_t> radios[] = {{Com1, tok::com1_frequency},
                                                    {Com2, tok::com2_frequency},
                                                    {Nav1, tok::nav1_frequency},
                                                    {Nav2, tok::nav2_frequency}};
    // The low 16 bits are the frequency shown. When they already match, the token is left alone,
    // and with it whatever its upper bits hold.
    for (const auto& [f, t] : radios)
        if (fresh(f) && (sim_.value(t).u & 0xFFFF) != radio_bcd(field(f)))
            sim_.set_u32(t, radio_bcd(field(f)));
    if (fresh(Adf)) {
        // Split over two tokens: 1250 kHz gives 0x250 here and 0x100 in the thousands token, which
        // after() puts together again.
        const int khz = std::clamp(b7::saturate_i32(std::round(field(Adf))), 100, 1799);
        sim_.set_u32(tok::adf_frequency, bcd(khz % 1000, 3));
        sim_.set_u32(tok::adf_frequency_thousands, khz >= 1000 ? 0x100 : 0);
    }
    if (fresh(Transponder)) {
        // FlightGear's code as a decimal number (1200); digits above 7 read as 7.
        const int code = std::clamp(b7::saturate_i32(field(Transponder)), 0, 7777);
        std::uint32_t v = 0;
        for (int i = 0, c = code; i < 4; ++i, c /= 10)
            v |= static_cast<std::uint32_t>(std::min(c % 10, 7)) << (4 * i);
        sim_.set_u32(tok::transponder_code, v);
    }
    set(tok::course_deviation, std::clamp(field(Cdi), -1.0, 1.0));
    // TO wins if both flags are set, and 0 means neither, the same value advance() writes when the
    // stream is lost.
    sim_.set_u32(tok::vor_to_from, field(ToFlag) != 0 ? 1u : field(FromFlag) != 0 ? 2u : 0u);
    if (fresh(Obs)) {
        set(tok::obs_course, aircraft::wrap360(field(Obs)));
        set(tok::course_card, aircraft::wrap360(field(Obs)));
    }
    set(tok::glide_slope_flag, on(GsInRange));
    set(tok::glide_slope, on(GsInRange) * std::clamp(field(GsNeedle), -1.0, 1.0));
    set(tok::adf_bearing, aircraft::wrap360(field(AdfBearing)));
    // The cockpit's switches and levers as FlightGear has them.
    if (fresh(Magnetos)) {
        // FlightGear: 0 off, 1 left, 2 right, 3 both; the panel's left is 399, right 400.
        const int m = std::clamp(b7::saturate_i32(field(Magnetos)), 0, 3);
        set(tok::magnetos_high_bit, (m & 1) ? 1 : 0);
        set(tok::magnetos_low_bit, (m & 2) ? 1 : 0);
    }
    // One FlightGear switch drives two tokens here, and they change together.
    if (fresh(MasterBat)) {
        set(tok::master_circuit_1, on(MasterBat));
        set(tok::battery_master, on(MasterBat));
    }
    if (fresh(MasterAlt)) set(tok::master_circuit_2, on(MasterAlt));
    // Levers 1, 2 and 3 are throttle, propeller and mixture, while the stream's fields run
    // throttle, mixture, propeller. after() uses the same pairing.
    if (fresh(Throttle)) set(tok::quadrant_lever_1, norm(Throttle));
    if (fresh(Propeller)) set(tok::quadrant_lever_2, norm(Propeller));
    if (fresh(Mixture)) set(tok::quadrant_lever_3, norm(Mixture));
    if (fresh(NavLights)) set(tok::nav_lights, on(NavLights));
    // FlightGear has a brightness here and the panel a switch, so a lamp dimmed to 0.3 reads as
    // on.
    if (fresh(PanelLights)) set(tok::panel_lights, field(PanelLights) > 0 ? 1 : 0);
    if (fresh(PitotHeat)) set(tok::pitot_heat, on(PitotHeat));
    if (fresh(CowlFlaps)) set(tok::cowl_flaps, norm(CowlFlaps));
    if (fresh(ElevatorTrim))
        set(tok::elevator_trim, std::clamp(field(ElevatorTrim), -1.0, 1.0) * kPitchTrimFull);
    if (fresh(AileronTrim)) set(tok::roll_trim, std::clamp(field(AileronTrim), -1.0, 1.0));
    if (fresh(RudderTrim)) set(tok::rudder_trim, std::clamp(field(RudderTrim), -1.0, 1.0));
    // The hold of the left tank stands for both, because after() sends the two selections
    // together.
    if (fresh(Tank0Selected)) {
        // Both tanks: main (1); the left alone: reserve (2); the right alone: auxiliary (3).
        const bool l = field(Tank0Selected) != 0, r = field(Tank1Selected) != 0;
        sim_.set_u32(tok::fuel_selector, l && r ? 1u : l ? 2u : r ? 3u : 0u);
    }
    if (fresh(FuelPump)) set(tok::fuel_pump, on(FuelPump));
}

// Sends one property and starts the hold on field `f`, so the next write_tokens() calls leave its
// token as the panel set it. A negative `f` sends without a hold.
void FlightGearFeed::set_property(const char* property, const std::string& value, int f) {
    if (f >= 0) held_until_[static_cast<std::size_t>(f)] = now_ + kHoldSeconds;
    props_.send(std::string("set ") + property + " " + value, steady_seconds());
    ++sets_;
    model_->log.push(std::string("feed: set ") + property + " " + value);
}

void FlightGearFeed::set_property(const char* property, double value, int f) {
    set_property(property, number(value), f);
}

// Handles the events whose result is worked out here and returns true for them. False leaves the
// event to the panel's own rule, and after() then sends what that rule made of the tokens.
bool FlightGearFeed::take(std::uint32_t event, std::uint32_t) {
    // Until the stream comes the tokens are the bench's, and what the
    // gauges send in answer to them is not FlightGear's business; while it
    // is lost FlightGear is not there to hear (and on Windows a refused
    // connection takes seconds, which would hold the frame).
    if (state_ != State::Live) return false;
    // The moving parts move in FlightGear: the lever is set there, and the
    // readings follow the stream.
    auto prop = [](int f) { return kFields[f].property; };
    switch (event) {
        case evt::gear_up:
        case evt::gear_down:
            set_property(prop(GearDown), event == evt::gear_down ? "true" : "false", GearDown);
            // The token is written at once as well, so the handle answers without waiting for the
            // echo. The hold keeps the stream from moving it back.
            sim_.set(tok::gear_handle, event == evt::gear_down ? kFull : 0);
            return true;
        case evt::flaps_down_a_detent:
        case evt::flaps_up_a_detent: {
            const double from =
                values_.empty() ? sim_.number(tok::flaps_handle) / kFull : field(FlapsLever);
            // Rounds to the nearest detent before stepping, so a lever between two detents lands
            // on one: from 0.35, down gives 2/3 and up gives 0. At either end the clamp makes a
            // further step do nothing.
            const double to =
                std::clamp(std::round(from / kFlapStep) * kFlapStep +
                               (event == evt::flaps_down_a_detent ? kFlapStep : -kFlapStep),
                           0.0, 1.0);
            set_property(prop(FlapsLever), to, FlapsLever);
            sim_.set(tok::flaps_handle, to * kFull);
            return true;
        }
        case evt::cowl_flaps_open_a_step:
        case evt::cowl_flaps_close_a_step: {
            // Steps from the token, which already holds the last step, so quick presses add up
            // even before FlightGear echoes them. Five steps cover the full travel.
            const double to = std::clamp(
                sim_.number(tok::cowl_flaps) + (event == evt::cowl_flaps_open_a_step ? 0.2 : -0.2),
                0.0, 1.0);
            set_property(prop(CowlFlaps), to, CowlFlaps);
            sim_.set(tok::cowl_flaps, to);
            return true;
        }
        case evt::engine_cut_off:
            set_property(prop(Mixture), 0.0, Mixture);
            sim_.set(tok::quadrant_lever_3, 0);
            return true;
        case evt::heading_gyro_up:
        case evt::heading_gyro_down:
            // Only the offset is sent, a degree at a time. The card itself moves when the stream
            // brings the new indicated heading.
            set_property(prop(GyroOffset),
                         (values_.empty() ? 0 : field(GyroOffset)) +
                             (event == evt::heading_gyro_up ? 1 : -1),
                         GyroOffset);
            return true;
        default: return false;
    }
}

// Sends the values after the panel's rule has changed them, so it must run after that rule:
// earlier it would send the old ones. Events that take() has dealt with are not listed here.
void FlightGearFeed::after(std::uint32_t event) {
    if (state_ != State::Live) return;
    // The panel's rule has run on the tokens: send what they now say.
    auto prop = [](int f) { return kFields[f].property; };
    auto flag = [&](std::uint32_t token) { return sim_.number(token) != 0 ? "true" : "false"; };
    auto radio = [&](int f, std::uint32_t token) {
        // The model gives kHz and the property takes MHz, so 118025 goes out as 118.025.
        set_property(prop(f), model_->frequency_khz(token) / 1000, f);
    };
    switch (event) {
        case evt::com1_whole_mhz_up:
        case evt::com1_whole_mhz_down:
        case evt::com1_fraction_up:
        case evt::com1_fraction_down: return radio(Com1, tok::com1_frequency);
        case evt::com2_whole_mhz_up:
        case evt::com2_whole_mhz_down:
        case evt::com2_fraction_up:
        case evt::com2_fraction_down: return radio(Com2, tok::com2_frequency);
        case evt::nav1_whole_mhz_up:
        case evt::nav1_whole_mhz_down:
        case evt::nav1_fraction_up:
        case evt::nav1_fraction_down: return radio(Nav1, tok::nav1_frequency);
        case evt::nav2_whole_mhz_up:
        case evt::nav2_whole_mhz_down:
        case evt::nav2_fraction_up:
        case evt::nav2_fraction_down: return radio(Nav2, tok::nav2_frequency);
        case evt::adf_hundreds_up:
        case evt::adf_hundreds_down:
        case evt::adf_tens_up:
        case evt::adf_tens_down:
        case evt::adf_units_up:
        case evt::adf_units_down:
            // Joins the two tokens that write_tokens() splits: 0x250 with 0x100 in the thousands
            // token is sent as 1250.
            return set_property(prop(Adf),
                                aircraft::bcd_digits(sim_.value(tok::adf_frequency).u, 3) +
                                    (sim_.value(tok::adf_frequency_thousands).u >= 256 ? 1000 : 0),
                                Adf);
        case evt::xpdr_thousands_up:
        case evt::xpdr_thousands_down:
        case evt::xpdr_hundreds_up:
        case evt::xpdr_hundreds_down:
        case evt::xpdr_tens_up:
        case evt::xpdr_tens_down:
        case evt::xpdr_units_up:
        case evt::xpdr_units_down:
            // The four digits go out as a plain decimal number, 0x1200 as 1200, the form
            // write_tokens() reads back.
            return set_property(prop(Transponder),
                                aircraft::bcd_digits(sim_.value(tok::transponder_code).u, 4),
                                Transponder);
        case evt::master_circuit_1_toggle:
            return set_property(prop(MasterBat), flag(tok::master_circuit_1), MasterBat);
        case evt::master_circuit_2_toggle:
            return set_property(prop(MasterAlt), flag(tok::master_circuit_2), MasterAlt);
        case evt::nav_lights_toggle:
            return set_property(prop(NavLights), flag(tok::nav_lights), NavLights);
        case evt::panel_lights_toggle:
            // Sent as a number and not as true or false, because the property is a brightness from
            // 0 to 1.
            return set_property(prop(PanelLights), sim_.number(tok::panel_lights) != 0 ? 1.0 : 0.0,
                                PanelLights);
        case evt::pitot_heat_toggle:
            return set_property(prop(PitotHeat), flag(tok::pitot_heat), PitotHeat);
        case evt::fuel_pump_toggle:
            return set_property(prop(FuelPump), flag(tok::fuel_pump), FuelPump);
        case evt::magnetos_up_a_position:
        case evt::magnetos_down_a_position:
            // The inverse of the split in write_tokens(): the high-bit token counts 1 and the
            // low-bit token 2, so both set give 3.
            return set_property(prop(Magnetos),
                                (sim_.number(tok::magnetos_high_bit) > 0 ? 1 : 0) +
                                    (sim_.number(tok::magnetos_low_bit) > 0 ? 2 : 0),
                                Magnetos);
        case evt::quadrant_lever_1_set:
            return set_property(prop(Throttle), sim_.number(tok::quadrant_lever_1), Throttle);
        case evt::quadrant_lever_2_set:
            return set_property(prop(Propeller), sim_.number(tok::quadrant_lever_2), Propeller);
        case evt::quadrant_lever_3_set:
            return set_property(prop(Mixture), sim_.number(tok::quadrant_lever_3), Mixture);
        case evt::elevator_trim_down:
        case evt::elevator_trim_up:
            return set_property(prop(ElevatorTrim),
                                sim_.number(tok::elevator_trim) / kPitchTrimFull, ElevatorTrim);
        case evt::roll_trim_left:
        case evt::roll_trim_right:
            return set_property(prop(AileronTrim), sim_.number(tok::roll_trim), AileronTrim);
        case evt::rudder_trim_left:
        case evt::rudder_trim_right:
            return set_property(prop(RudderTrim), sim_.number(tok::rudder_trim), RudderTrim);
        case evt::fuel_selector_position_0:
        case evt::fuel_selector_position_1:
        case evt::fuel_selector_position_2:
        case evt::fuel_selector_position_3: {
            // Position 1 selects both tanks, 2 the left and 3 the right. Position 0 deselects
            // both. Both properties are sent each time, since a change of position can alter
            // either.
            const std::uint32_t p = sim_.value(tok::fuel_selector).u;
            set_property(prop(Tank0Selected), p == 1 || p == 2 ? "true" : "false", Tank0Selected);
            set_property(prop(Tank1Selected), p == 1 || p == 3 ? "true" : "false", Tank1Selected);
            return;
        }
        case evt::vor1_obs_set: return set_property(prop(Obs), sim_.number(tok::obs_course), Obs);
        case evt::altimeter_setting_up:
        case evt::altimeter_setting_down:
            return set_property(prop(Setting), sim_.number(tok::kohlsman_setting), Setting);
        // Other events change nothing that FlightGear is told about.
        default: return;
    }
}

}  // namespace bench
