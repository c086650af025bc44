// The bench's simulator model: one table row per key event the module
// sends, then the helpers the rows use.
#include "bench/sim_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

// Tokens (the simulator's variable numbers) the rows change.
enum Token : std::uint32_t {
    // The enum is unscoped, so its names convert to the std::uint32_t that the helpers take, and
    // the rows can pass them without a cast.
    kPanelLights = 10, kPitotHeat = 13, kAdfFreq = 16, kAdfThousands = 18, kAdfCard = 22,
    kCom1 = 23, kNav1 = 24, kNav2 = 27, kXpdr = 38, kObs = 45, kEngineRunning = 60,
    kKohlsman = 76, kGyroHeading = 84, kGyroKnob = 85, kFuelSelector = 307, kFlaps = 328,
    kFlapsShown = 330, kGear = 331, kGearCentre = 332, kGearLeft = 333, kGearRight = 334,
    kPrimer = 361, kCowlFlaps = 362, kBattery = 364, kMagLeft = 399, kMagRight = 400,
    kStarter = 401, kClock = 557, kLever1 = 558, kLever2 = 559, kLever3 = 560,
    kFuelPump = 565, kRunningTime = 604, kAttitudeBars = 612, kNavLights = 619,
    kBusVolts = 753, kMaster1 = 759, kMaster2 = 761, kPitchTrim = 783, kRollTrim = 785,
    kRudderTrim = 787, kGearCentre2 = 808, kNavGps = 848, kVorCard = 854, kCompassCourse = 855,
    kWingLeft = 866, kWingRight = 867, kHook = 869, kCom2 = 870,
};
// Every gear reading: the lever's (331), the centre, left and right legs
// (332, 333, 334) and the second centre reading (808) the lamps also take.
constexpr std::uint32_t kGearTokens[] = {kGear, kGearCentre, kGearLeft, kGearRight, kGearCentre2};
constexpr std::uint32_t kTailWheelLockVar = 119;  // aircraft variable, units "bool"

// flap_detent moves through this table by index and has the count of six written into its loop and
// its clamp, so a detent added or removed here needs both changed. The last gap is 3275, not 3277,
// because the travel ends at 16383.
constexpr double kFlapDetents[] = {0, 3277, 6554, 9831, 13108, 16383};
// At 18 frames a second this is about 227.5 units a frame.
constexpr double kGearTravel = 16383.0 / 4.0;   // units per second: 4 s end to end
constexpr double kFlapTravel = 16383.0 / 5.0;   // 1 s per detent
constexpr double kHookTravel = 1.0 / 2.0;       // 2 s
// 2 s: the wings leave their rest within a frame's travel of 0.02, as the
// wing-fold lever's update needs to keep showing the fold asked for.
constexpr double kWingTravel = 1.0 / 2.0;
// One step event moves the target by 0.2, which takes 0.6 s to run at this rate.
constexpr double kCowlTravel = 1.0 / 3.0;       // 3 s fully open to shut
// step() rounds its result to six decimals, so one step up from zero leaves 0.008727 in the token.
constexpr double kHalfDegree = 0.00872664625997;  // radians: one pitch-trim step
constexpr double kGyroKnobDegree = 65536.0 / 360;  // the gyro knob's token counts 65536 a turn

// One table row. The lambdas capture nothing, so they convert to the plain function pointer;
// whatever a row changes it must reach through `m`. Lookups stop at the first row whose event
// matches, so a second row for the same event would never run.
struct Rule {
    std::uint32_t event;
    const char* name;
    void (*apply)(SimModel& m, std::uint32_t value);
};

// clang-format off
const Rule rules[] = {
    // ---- Radios: BCD frequencies, stepped as the simulator steps them.
    {0x10065, "COM1 whole MHz up",       [](SimModel& m, std::uint32_t) { m.radio_whole(kCom1, +1); }},
    {0x10064, "COM1 whole MHz down",     [](SimModel& m, std::uint32_t) { m.radio_whole(kCom1, -1); }},
    {0x10067, "COM1 fraction up",        [](SimModel& m, std::uint32_t) { m.radio_fraction(kCom1, +1); }},
    {0x10066, "COM1 fraction down",      [](SimModel& m, std::uint32_t) { m.radio_fraction(kCom1, -1); }},
    {0x10385, "COM2 whole MHz up",       [](SimModel& m, std::uint32_t) { m.radio_whole(kCom2, +1); }},
    {0x10384, "COM2 whole MHz down",     [](SimModel& m, std::uint32_t) { m.radio_whole(kCom2, -1); }},
    {0x10388, "COM2 fraction up",        [](SimModel& m, std::uint32_t) { m.radio_fraction(kCom2, +1); }},
    {0x10386, "COM2 fraction down",      [](SimModel& m, std::uint32_t) { m.radio_fraction(kCom2, -1); }},
    {0x10069, "NAV1 whole MHz up",       [](SimModel& m, std::uint32_t) { m.radio_whole(kNav1, +1); }},
    {0x10068, "NAV1 whole MHz down",     [](SimModel& m, std::uint32_t) { m.radio_whole(kNav1, -1); }},
    {0x1006B, "NAV1 fraction up",        [](SimModel& m, std::uint32_t) { m.radio_fraction(kNav1, +1); }},
    {0x1006A, "NAV1 fraction down",      [](SimModel& m, std::uint32_t) { m.radio_fraction(kNav1, -1); }},
    {0x1006D, "NAV2 whole MHz up",       [](SimModel& m, std::uint32_t) { m.radio_whole(kNav2, +1); }},
    {0x1006C, "NAV2 whole MHz down",     [](SimModel& m, std::uint32_t) { m.radio_whole(kNav2, -1); }},
    {0x1006F, "NAV2 fraction up",        [](SimModel& m, std::uint32_t) { m.radio_fraction(kNav2, +1); }},
    {0x1006E, "NAV2 fraction down",      [](SimModel& m, std::uint32_t) { m.radio_fraction(kNav2, -1); }},
    {0x10070, "ADF hundreds up",         [](SimModel& m, std::uint32_t) { m.adf_digit(2, +1); }},
    {0x10082, "ADF hundreds down",       [](SimModel& m, std::uint32_t) { m.adf_digit(2, -1); }},
    {0x10071, "ADF tens up",             [](SimModel& m, std::uint32_t) { m.adf_digit(1, +1); }},
    {0x10083, "ADF tens down",           [](SimModel& m, std::uint32_t) { m.adf_digit(1, -1); }},
    {0x10072, "ADF units up",            [](SimModel& m, std::uint32_t) { m.adf_digit(0, +1); }},
    {0x10084, "ADF units down",          [](SimModel& m, std::uint32_t) { m.adf_digit(0, -1); }},
    {0x10073, "XPDR thousands up",       [](SimModel& m, std::uint32_t) { m.xpdr_digit(3, +1); }},
    {0x10397, "XPDR thousands down",     [](SimModel& m, std::uint32_t) { m.xpdr_digit(3, -1); }},
    {0x10074, "XPDR hundreds up",        [](SimModel& m, std::uint32_t) { m.xpdr_digit(2, +1); }},
    {0x10398, "XPDR hundreds down",      [](SimModel& m, std::uint32_t) { m.xpdr_digit(2, -1); }},
    {0x10075, "XPDR tens up",            [](SimModel& m, std::uint32_t) { m.xpdr_digit(1, +1); }},
    {0x10399, "XPDR tens down",          [](SimModel& m, std::uint32_t) { m.xpdr_digit(1, -1); }},
    {0x10076, "XPDR units up",           [](SimModel& m, std::uint32_t) { m.xpdr_digit(0, +1); }},
    {0x1039A, "XPDR units down",         [](SimModel& m, std::uint32_t) { m.xpdr_digit(0, -1); }},
    {0x1012D, "NAV1 ident on",           [](SimModel& m, std::uint32_t) { m.flags["nav1 ident"] = 1; }},
    {0x10128, "NAV1 ident off",          [](SimModel& m, std::uint32_t) { m.flags["nav1 ident"] = 0; }},
    {0x1012E, "NAV2 ident on",           [](SimModel& m, std::uint32_t) { m.flags["nav2 ident"] = 1; }},
    {0x10129, "NAV2 ident off",          [](SimModel& m, std::uint32_t) { m.flags["nav2 ident"] = 0; }},
    {0x10131, "ADF ident on",            [](SimModel& m, std::uint32_t) { m.flags["adf ident"] = 1; }},
    {0x1012C, "ADF ident off",           [](SimModel& m, std::uint32_t) { m.flags["adf ident"] = 0; }},
    // ---- Moving parts: the reading runs to its new end over a few seconds.
    // Gear: the lever's reading and the three legs run together.
    {0x1021F, "gear up",                 [](SimModel& m, std::uint32_t) { for (auto t : kGearTokens) m.move_to(t, 0, kGearTravel); }},
    {0x10220, "gear down",               [](SimModel& m, std::uint32_t) { for (auto t : kGearTokens) m.move_to(t, 16383, kGearTravel); }},
    // Flaps: lever detent (328) and the extension the indicator shows (330).
    {0x100DE, "flaps down a detent",     [](SimModel& m, std::uint32_t) { m.flap_detent(+1); }},
    {0x100DF, "flaps up a detent",       [](SimModel& m, std::uint32_t) { m.flap_detent(-1); }},
    {0x10357, "tail hook toggle",        [](SimModel& m, std::uint32_t) {
         // The end is chosen from where the hook is now, not from where it is heading: at 0.3 it
         // is sent to 1, at 0.7 to 0.
         m.move_to(kHook, m.sim.number(kHook) >= 0.5 ? 0 : 1, kHookTravel); }},
    {0x10356, "wing fold toggle",        [](SimModel& m, std::uint32_t) {
         // The left wing decides for both. The target is worked out once, so the two wings get the
         // same end even if their readings differ.
         const double to = m.sim.number(kWingLeft) >= 0.5 ? 0 : 1;
         m.move_to(kWingLeft, to, kWingTravel);
         m.move_to(kWingRight, to, kWingTravel); }},
    {0x103ED, "tail-wheel lock toggle",  [](SimModel& m, std::uint32_t) {
         // The same units code must go to the read and the write, so that the value tested is the
         // one replaced. Any nonzero reading counts as locked and becomes 0.
         const std::uint32_t b = m.sim.units_code("bool");
         m.sim.set_aircraft_var(kTailWheelLockVar, b, 0, m.sim.aircraft_var(kTailWheelLockVar, b, 0) ? 0 : 1); }},
    // Cowl flaps: a fifth of the travel per event (the green gear lamp sends
    // five to open them fully), run at kCowlTravel.
    {0x102C3, "cowl flaps open a step",  [](SimModel& m, std::uint32_t) { m.move_by(kCowlFlaps, +0.2, 0, 1, kCowlTravel); }},
    {0x102C4, "cowl flaps close a step", [](SimModel& m, std::uint32_t) { m.move_by(kCowlFlaps, -0.2, 0, 1, kCowlTravel); }},
    // ---- Electrical and engine.
    // Master circuits: the first is the battery (364 follows it), the
    // second the generator; the bus (753) reads 24 V on the battery, 28 V on both.
    {0x102C1, "master circuit 1 toggle", [](SimModel& m, std::uint32_t) { m.toggle(kMaster1); m.bus(); }},
    {0x102C2, "master circuit 2 toggle", [](SimModel& m, std::uint32_t) { m.toggle(kMaster2); m.bus(); }},
    {0x1034B, "nav lights toggle",       [](SimModel& m, std::uint32_t) { m.toggle(kNavLights); }},
    {0x100D6, "panel lights toggle",     [](SimModel& m, std::uint32_t) { m.toggle(kPanelLights); }},
    {0x10142, "pitot heat toggle",       [](SimModel& m, std::uint32_t) { m.toggle(kPitotHeat); }},
    {0x10347, "NAV/GPS toggle",          [](SimModel& m, std::uint32_t) { m.toggle(kNavGps); }},
    {0x10062, "magnetos up a position",  [](SimModel& m, std::uint32_t) {
         // The two magneto tokens are read as one position, right plus twice left: 0 neither, 1
         // right, 2 left, 3 both. Up from right only gives p = 2, which clears the right token and
         // sets the left. At 3 the position stays put.
         const int p = std::min(3, int(m.sim.number(kMagRight)) + 2 * int(m.sim.number(kMagLeft)) + 1);
         m.sim.set(kMagRight, p & 1); m.sim.set(kMagLeft, p >> 1); }},
    {0x10063, "magnetos down a position", [](SimModel& m, std::uint32_t) {
         // The same coding run downwards: from both (3) to left only (2), then right only (1),
         // then neither. At 0 it stays put.
         const int p = std::max(0, int(m.sim.number(kMagRight)) + 2 * int(m.sim.number(kMagLeft)) - 1);
         m.sim.set(kMagRight, p & 1); m.sim.set(kMagLeft, p >> 1); }},
    {0x102FC, "starter (while held)",    [](SimModel& m, std::uint32_t) { m.pulse(kStarter); }},
    {0x10328, "primer stroke",           [](SimModel& m, std::uint32_t) { m.pulse(kPrimer); }},
    {0x10187, "engine cut-off",          [](SimModel& m, std::uint32_t) { m.sim.set(kEngineRunning, 0); }},
    {0x1033B, "fuel pump toggle",        [](SimModel& m, std::uint32_t) { m.toggle(kFuelPump); }},
    // ---- Quadrant (value 0..16384 for the whole travel), trims, fuel.
    {0x1011C, "quadrant lever 1 set",    [](SimModel& m, std::uint32_t v) { m.sim.set(kLever1, std::min(v, 16384u) / 16384.0); }},
    {0x10183, "quadrant lever 2 set",    [](SimModel& m, std::uint32_t v) { m.sim.set(kLever2, std::min(v, 16384u) / 16384.0); }},
    {0x1017F, "quadrant lever 3 set",    [](SimModel& m, std::uint32_t v) { m.sim.set(kLever3, std::min(v, 16384u) / 16384.0); }},
    {0x10047, "elevator trim down",      [](SimModel& m, std::uint32_t) { m.step(kPitchTrim, -kHalfDegree, -0.35, 0.35, false); }},
    {0x1004F, "elevator trim up",        [](SimModel& m, std::uint32_t) { m.step(kPitchTrim, +kHalfDegree, -0.35, 0.35, false); }},
    {0x102E4, "roll trim left",          [](SimModel& m, std::uint32_t) { m.step(kRollTrim, -0.01, -1, 1, false); }},
    {0x102E5, "roll trim right",         [](SimModel& m, std::uint32_t) { m.step(kRollTrim, +0.01, -1, 1, false); }},
    {0x102E6, "rudder trim left",        [](SimModel& m, std::uint32_t) { m.step(kRudderTrim, -0.01, -1, 1, false); }},
    {0x102E7, "rudder trim right",       [](SimModel& m, std::uint32_t) { m.step(kRudderTrim, +0.01, -1, 1, false); }},
    {0x101A4, "fuel selector position 0", [](SimModel& m, std::uint32_t) { m.sim.set_u32(kFuelSelector, 0); }},
    {0x101A6, "fuel selector position 1", [](SimModel& m, std::uint32_t) { m.sim.set_u32(kFuelSelector, 1); }},
    {0x101A3, "fuel selector position 2", [](SimModel& m, std::uint32_t) { m.sim.set_u32(kFuelSelector, 2); }},
    {0x101A5, "fuel selector position 3", [](SimModel& m, std::uint32_t) { m.sim.set_u32(kFuelSelector, 3); }},
    // ---- Clock, courses and instrument knobs.
    {0x101FC, "clock hours set",         [](SimModel& m, std::uint32_t v) {
         // Only the hour changes: the minutes are taken from the clock here and set_clock keeps
         // the seconds. At 12:34:56 the clock holds 45296; a value of 27 gives hour 3, and 2096 /
         // 60 gives minute 34, so it becomes 03:34:56.
         m.set_clock(int(v % 24), int(std::fmod(m.sim.number(kClock), 3600.0) / 60)); }},
    {0x101FD, "clock minutes set",       [](SimModel& m, std::uint32_t v) {
         // The hour is read back from the clock and the minutes are taken modulo 60, so a value of
         // 75 sets minute 15 without carrying into the hour.
         m.set_clock(int(std::fmod(m.sim.number(kClock), 86400.0) / 3600), int(v % 60)); }},
    {0x101FA, "compass course set",      [](SimModel& m, std::uint32_t v) { m.sim.set(kCompassCourse, v % 360); }},
    // The OBS knob reads 45 and sends the new course; the card turns with 854.
    {0x100B4, "VOR1 OBS set",            [](SimModel& m, std::uint32_t v) {
         // Both tokens are written in the same event so that knob and card agree. The value is
         // capped, not wrapped: 360 stays 360 and 400 becomes 360.
         m.sim.set(kObs, std::min(v, 360u)); m.sim.set(kVorCard, std::min(v, 360u)); }},
    {0x1015B, "altimeter setting up",    [](SimModel& m, std::uint32_t) { m.step(kKohlsman, +0.01, 28.0, 31.0, false); }},
    {0x1015C, "altimeter setting down",  [](SimModel& m, std::uint32_t) { m.step(kKohlsman, -0.01, 28.0, 31.0, false); }},
    {0x1030E, "attitude bars up",        [](SimModel& m, std::uint32_t) { m.step(kAttitudeBars, +10, -100, 100, false); }},
    {0x1030F, "attitude bars down",      [](SimModel& m, std::uint32_t) { m.step(kAttitudeBars, -10, -100, 100, false); }},
    // The gyro knob: a degree of the tape (84) per event; its picture (85) turns too.
    {0x10155, "heading gyro up",         [](SimModel& m, std::uint32_t) {
         // The two steps wrap on their own ranges: the heading returns to 0 at 360, the knob at
         // 65536, about 182.04 counts a degree.
         m.step(kGyroHeading, +1, 0, 360, true); m.step(kGyroKnob, +kGyroKnobDegree, 0, 65536, true); }},
    {0x10156, "heading gyro down",       [](SimModel& m, std::uint32_t) {
         // From 0 the heading goes to 359 and the knob to about 65353.96, as step() wraps below
         // the low end too.
         m.step(kGyroHeading, -1, 0, 360, true); m.step(kGyroKnob, -kGyroKnobDegree, 0, 65536, true); }},
    // The ADF indicator's HDG knob: right half up, left half down; card and knob follow 22.
    {0x10159, "ADF card up",             [](SimModel& m, std::uint32_t) { m.step(kAdfCard, +1, 0, 360, true); }},
    {0x1015A, "ADF card down",           [](SimModel& m, std::uint32_t) { m.step(kAdfCard, -1, 0, 360, true); }},
    // ---- Panel commands (value: the panel ident) and views.
    {0x103CB, "panel window open",       [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Open, v); }},
    {0x103CC, "panel window close",      [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Close, v); }},
    {0x103CA, "panel window toggle",     [](SimModel& m, std::uint32_t v) { if (m.on_window) m.on_window(WindowOp::Toggle, v); }},
    {0x10153, "step command: reset",     [](SimModel&, std::uint32_t) {}},  // views are not the bench's
    {0x100C6, "step command: forward",   [](SimModel&, std::uint32_t) {}},
    {0x100C7, "step command: back",      [](SimModel&, std::uint32_t) {}},
    {0x103DC, "eye point up",            [](SimModel&, std::uint32_t) {}},
    {0x103DD, "eye point down",          [](SimModel&, std::uint32_t) {}},
    {0x10380, "map window",              [](SimModel&, std::uint32_t) {}},
    {0x10154, "kneeboard window",        [](SimModel&, std::uint32_t) {}},
    {0x1001C, "ATC window",              [](SimModel&, std::uint32_t) {}},
};
// clang-format on

std::uint32_t bcd(int n, int digits) {
    // Puts the lowest decimal digit in the lowest nibble: bcd(18, 2) is 0x18. Digits beyond
    // `digits` are dropped, which adf_digit relies on for the thousands. `n` must not be negative,
    // since a negative remainder would set bits outside its nibble.
    std::uint32_t out = 0;
    for (int i = 0; i < digits; ++i, n /= 10) out |= static_cast<std::uint32_t>(n % 10) << (4 * i);
    return out;
}
int unbcd(std::uint32_t v, int digits) {
    // The reverse of bcd: 0x35 gives 5 + 3 * 10 = 35. A nibble above 9 counts as 9, so a token
    // holding no proper decimal digits still gives a number in range.
    int out = 0, scale = 1;
    for (int i = 0; i < digits; ++i, scale *= 10) out += std::min<int>((v >> (4 * i)) & 0xF, 9) * scale;
    return out;
}

// Both megahertz ends are included. The step must divide 1000 evenly, because radio_fraction wraps
// the fraction at a whole megahertz and expects to land on the grid again.
struct Band {
    int lo_mhz, hi_mhz, step_khz;
};
// Any token other than the two COM sets gets the NAV band, so a new COM radio has to be named
// here.
Band band_of(std::uint32_t token) {
    // COM 118.000 to 136.975 in 25 kHz channels; NAV 108.00 to 117.95 in 50.
    return token == kCom1 || token == kCom2 ? Band{118, 136, 25} : Band{108, 117, 50};
}

}  // namespace

// `sim` is bound to the bench's own simulator, so what the helpers write is what the bench sees.
// The bench must outlive the model, as the destructor still writes to it.
SimModel::SimModel(Bench& b) : bench(b), sim(b.sim) {
    // The starting state is in place before the bench can deliver an event.
    reset();
    // The callback holds `this`, which is why the class can't be copied. It drops handle's result;
    // an unknown event still leaves its note in `log`.
    bench.on_event = [this](std::uint32_t e, std::uint32_t v) { handle(e, v); };
    // This path reaches on_window without going through the rule table. on_window is tested at
    // each call, so it may be set after construction or left empty.
    bench.on_panel_toggle = [this](std::uint32_t ident) {
        if (on_window) on_window(WindowOp::Toggle, ident);
    };
}

// Both callbacks hold a pointer to this object, so they must go before it does; otherwise the next
// key event or panel toggle would call into a destroyed model.
SimModel::~SimModel() {
    bench.on_event = nullptr;
    bench.on_panel_toggle = nullptr;
}

// The maps are emptied along with the tokens: a move left over from before would drag a freshly
// set reading away on the next advance(), and an old khz_ entry would give frequency_khz the
// earlier tuning. `log` and `on_window` are left as they are.
void SimModel::reset() {
    moving_.clear();
    pulses_.clear();
    khz_.clear();
    flags.clear();
    // Radio tokens leave out the leading 1 of the frequency: the high byte is the megahertz less
    // 100, the low byte the hundredths.
    sim.set_u32(kCom1, 0x1800);   // 118.00
    sim.set_u32(kCom2, 0x2150);   // 121.50
    sim.set_u32(kNav1, 0x1050);   // 110.50
    sim.set_u32(kNav2, 0x1390);   // 113.90
    sim.set_u32(kAdfFreq, 0x0350);
    sim.set_u32(kAdfThousands, 0);
    sim.set_u32(kXpdr, 0x1200);
    sim.set_u32(kFuelSelector, 1);
    // The clock token counts seconds since midnight, so noon is 43200.
    sim.set(kClock, 12 * 3600.0);
    sim.set(kRunningTime, 0);
    sim.set(kKohlsman, 29.92);
    // 16383 is the down end of the gear's travel, the same value the gear-down row runs to.
    for (std::uint32_t t : kGearTokens) sim.set(t, 16383);
    for (std::uint32_t t : {kFlaps, kFlapsShown, kHook, kWingLeft, kWingRight, kCowlFlaps, kMaster1,
                            kMaster2, kBattery, kBusVolts, kEngineRunning, kLever1, kLever2, kLever3,
                            kMagLeft, kMagRight, kGyroKnob})
        sim.set(t, 0);
    sim.set_aircraft_var(kTailWheelLockVar, sim.units_code("bool"), 0, 0);
}

std::string SimModel::event_name(std::uint32_t event) {
    for (const Rule& r : rules)
        if (r.event == event) return r.name;
    return {};
}

bool SimModel::handle(std::uint32_t event, std::uint32_t value) {
    for (const Rule& r : rules)
        if (r.event == event) {
            // A row that does nothing, such as the view commands, still counts as known, so it
            // returns true and adds nothing to the log.
            r.apply(*this, value);
            return true;
        }
    // The longest message, with two ten-digit numbers, is under 70 characters, so it fits; a
    // longer wording would be cut by snprintf, not overrun the buffer.
    char buf[96];
    std::snprintf(buf, sizeof buf, "unknown key event 0x%05X (%u) value %u: ignored",
                  static_cast<unsigned>(event), static_cast<unsigned>(event),
                  static_cast<unsigned>(value));
    log.push_back(buf);
    return false;
}

void SimModel::advance(double dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps. A step
    // over an hour is skipped whole, not shortened: neither clock nor parts move.
    if (!(dt > 0) || dt > 3600) return;
    sim.set(kRunningTime, sim.number(kRunningTime) + dt);
    // The clock wraps at midnight, so 86390 plus 20 s gives 10. The running time above does not
    // wrap.
    sim.set(kClock, std::fmod(sim.number(kClock) + dt, 86400.0));
    // Finished moves are erased during the walk, so the iterator is taken from erase() or
    // advanced, never both.
    for (auto it = moving_.begin(); it != moving_.end();) {
        const double now = sim.number(it->first), d = it->second.target - now,
                     most = it->second.rate * dt;
        // The last stretch goes straight to the target, so a part neither overshoots nor hunts
        // about its end. With the gear at 200 running to 0, a frame's travel is about 227.5, so
        // the token is set to exactly 0 and the move is dropped.
        if (std::fabs(d) <= most) {
            sim.set(it->first, it->second.target);
            it = moving_.erase(it);
        } else {
            // The move starts from the token's present reading each time, so a value set from
            // elsewhere in between becomes the new starting point.
            sim.set(it->first, now + (d > 0 ? most : -most));
            ++it;
        }
    }
    // A pulse stays up for the frame after the event that raised it.
    for (auto it = pulses_.begin(); it != pulses_.end();) {
        // pulse() stores a count of 1, so the next advance() brings it to 0 and lowers the token.
        // While a button is held, its repeated events raise the token again.
        if (--it->second <= 0) {
            sim.set(it->first, 0);
            it = pulses_.erase(it);
        } else {
            ++it;
        }
    }
}

double SimModel::running_time() const { return sim.number(kRunningTime); }

// Any nonzero reading counts as on, and the result is exactly 0 or 1.
void SimModel::toggle(std::uint32_t token) { sim.set(token, sim.number(token) != 0 ? 0 : 1); }

void SimModel::step(std::uint32_t token, double by, double lo, double hi, bool wrap) {
    double v = sim.number(token) + by;
    // This has to come before the wrap and the clamp, since NaN would pass through either of them.
    if (!std::isfinite(v)) v = lo;
    if (wrap) {
        // fmod keeps the sign of its first argument, so a step below the low end needs one span
        // added. With a range of 0 to 360, 359 + 1 gives 0, and 0 - 1 gives -1, then 359. `hi`
        // must be above `lo`.
        v = std::fmod(v - lo, hi - lo);
        if (v < 0) v += hi - lo;
        v += lo;
    } else {
        v = std::clamp(v, lo, hi);
    }
    // Steps of hundredths and the like stay on their grid.
    sim.set(token, std::round(v * 1e6) / 1e6);
}

void SimModel::move_to(std::uint32_t token, double target, double per_second) {
    // Only the order is recorded; the token first changes at the next advance(). There is one move
    // per token, so a new call replaces the target and rate, and gear reversed halfway turns back
    // from where it is.
    moving_[token] = {target, per_second};
}

void SimModel::pulse(std::uint32_t token) {
    sim.set(token, 1);
    // Assigning the count, not adding to it, means several events before one advance() still make
    // a single pulse.
    pulses_[token] = 1;
}

void SimModel::flap_detent(int by) {
    // From the detent the lever is at (or is running to), one further.
    const double now = moving_.count(kFlaps) ? moving_[kFlaps].target : sim.number(kFlaps);
    // Finds the detent nearest to `now`, which copes with a lever left between detents. From 5000
    // the nearest is 6554 (1554 away, against 1723 to 3277), so one step down the flaps' travel
    // goes on to 9831. On a tie the lower detent is kept.
    int i = 0;
    for (int k = 0; k < 6; ++k)
        if (std::fabs(kFlapDetents[k] - now) < std::fabs(kFlapDetents[i] - now)) i = k;
    // At either end the same detent is asked for again, so further events there do nothing new.
    i = std::clamp(i + by, 0, 5);
    // Lever and indicator get the same target and rate; they are separate moves, so each runs from
    // its own reading.
    move_to(kFlaps, kFlapDetents[i], kFlapTravel);
    move_to(kFlapsShown, kFlapDetents[i], kFlapTravel);
}

void SimModel::move_by(std::uint32_t token, double by, double lo, double hi, double per_second) {
    // From where the part is running to (or is), a step further.
    const double from = moving_.count(token) ? moving_[token].target : sim.number(token);
    // Counting from the target lets quick events add up: five opening steps from shut ask for 0.2,
    // 0.4, 0.6, 0.8 and 1, even if no frame has passed between them.
    double to = std::clamp(from + by, lo, hi);
    // The clamp already deals with infinities, but NaN passes through it and would otherwise
    // become the target.
    if (!std::isfinite(to)) to = lo;
    // Rounding keeps repeated fifths exact: adding 0.2 to 0.4 gives slightly more than 0.6 in
    // binary, and the excess is dropped here.
    move_to(token, std::round(to * 1e6) / 1e6, per_second);
}

void SimModel::bus() {
    // Call this after every change to either master token, as both rows do: the battery flag and
    // bus voltage are worked out from them and don't follow by themselves. The second circuit
    // alone leaves the bus at 0 V.
    sim.set(kBattery, sim.number(kMaster1) > 0 ? 1 : 0);
    sim.set(kBusVolts, sim.number(kMaster1) > 0 ? (sim.number(kMaster2) > 0 ? 28.0 : 24.0) : 0.0);
}

void SimModel::sync_radio(std::uint32_t token) {
    // The model keeps each set's frequency in kHz; when the token no longer
    // shows it (a scenario set it), the token wins.
    const std::uint32_t v = sim.value(token).u & 0xFFFF;
    // The high byte is the megahertz less 100 and the low byte the hundredths: 0x2152 gives 121
    // and 52.
    const int mhz = 100 + unbcd(v >> 8, 2), hundredths = unbcd(v, 2);
    // Works out the token a stored frequency would show. 121525 kHz gives 0x2152: the final 5 kHz
    // has no digit of its own.
    auto shown = [&](double khz) {
        const int k = static_cast<int>(khz);
        return (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2);
    };
    // While the token still shows the stored frequency, the entry is kept as the finer of the two.
    if (auto it = khz_.find(token); it != khz_.end() && shown(it->second) == v) return;
    // For a COM token of 0x2152 this is 121520, and the remainder of 2 adds the hidden 5 kHz to
    // give 121525. Without that, the next fraction step would start from a point off the 25 kHz
    // grid.
    int khz = mhz * 1000 + hundredths * 10;
    // 25 kHz channels show .x2 for .x25 and .x7 for .x75.
    if (band_of(token).step_khz == 25 && hundredths % 5 == 2) khz += 5;
    khz_[token] = khz;
}

void SimModel::radio_whole(std::uint32_t token, int by) {
    // The sync must come first: it makes sure khz_ has an entry for the token, where operator[]
    // would otherwise create one holding 0.
    sync_radio(token);
    const Band b = band_of(token);
    const int khz = static_cast<int>(khz_[token]);
    int mhz = khz / 1000 + by;
    // The simulator wraps at the band ends.
    if (mhz > b.hi_mhz) mhz = b.lo_mhz;
    // Only the megahertz wraps; the fraction is carried over. COM 136.975 up goes to 118.975, and
    // 118.000 down to 136.000.
    if (mhz < b.lo_mhz) mhz = b.hi_mhz;
    khz_[token] = mhz * 1000 + khz % 1000;
    const int k = static_cast<int>(khz_[token]);
    sim.set_u32(token, (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2));
}

void SimModel::radio_fraction(std::uint32_t token, int by) {
    sync_radio(token);
    const Band b = band_of(token);
    const int khz = static_cast<int>(khz_[token]);
    // The fraction wraps within its megahertz, as the simulator's does.
    int frac = (khz % 1000) + by * b.step_khz;
    // Adding 1000 before the second remainder keeps the result positive: 975 + 25 gives 0, and 0 -
    // 25 gives 975. Nothing carries into the megahertz.
    frac = ((frac % 1000) + 1000) % 1000;
    // Brings a frequency set off the channel grid back onto it: NAV 110.52 stepped up gives 570,
    // less 20, so 110.55.
    frac -= frac % b.step_khz;
    const int k = (khz / 1000) * 1000 + frac;
    khz_[token] = k;
    sim.set_u32(token, (bcd(k / 1000 - 100, 2) << 8) | bcd((k % 1000) / 10, 2));
}

double SimModel::frequency_khz(std::uint32_t token) const {
    // Being const, this reads khz_ without a sync. A radio with no entry yet, as after reset(), is
    // worked out from its token: 0x1050 gives 110500.
    if (auto it = khz_.find(token); it != khz_.end()) return it->second;
    const std::uint32_t v = sim.value(token).u & 0xFFFF;
    return (100 + unbcd(v >> 8, 2)) * 1000.0 + unbcd(v, 2) * 10.0;
}

void SimModel::adf_digit(int digit, int by) {
    // 100 to 1799 kHz: the hundreds knob runs 1 to 17 hundreds, the tens and
    // units knobs each wrap within their digit.
    int f = unbcd(sim.value(kAdfFreq).u, 3) + (sim.value(kAdfThousands).u >= 256 ? 1000 : 0);
    int hundreds = f / 100, tens = (f / 10) % 10, units = f % 10;
    // The hundreds run 1 to 17, so they are shifted to 0 to 16 for the remainder and back again.
    // 17 up gives 34 % 17 + 1 = 1, and 1 down gives 16 % 17 + 1 = 17.
    if (digit == 2) hundreds = (hundreds - 1 + by + 17) % 17 + 1;
    if (digit == 1) tens = (tens + by + 10) % 10;
    if (digit == 0) units = (units + by + 10) % 10;
    f = hundreds * 100 + tens * 10 + units;
    // The frequency is split over two tokens: 1650 kHz is stored as 0x650 here and 0x100 in the
    // thousands token. Both are written every time, so going back below 1000 clears the thousands.
    sim.set_u32(kAdfFreq, bcd(f % 1000, 3));
    sim.set_u32(kAdfThousands, f >= 1000 ? 0x100 : 0);
}

void SimModel::xpdr_digit(int digit, int by) {
    // Transponder digits run 0 to 7 and wrap.
    std::uint32_t v = sim.value(kXpdr).u & 0xFFFF;
    // The remainder folds an 8 or 9 found in the token to 0 or 1, so the step starts from a valid
    // transponder digit.
    const int d = static_cast<int>((v >> (4 * digit)) & 0xF) % 8;
    // Adding 8 keeps the sum from going negative: 0 down gives 7.
    const std::uint32_t nd = static_cast<std::uint32_t>((d + by + 8) % 8);
    // Only the chosen nibble is replaced and nothing carries: from 0x1200, hundreds up gives
    // 0x1300.
    v = (v & ~(0xFu << (4 * digit))) | (nd << (4 * digit));
    sim.set_u32(kXpdr, v);
}

void SimModel::set_clock(int hour, int minute) {
    // The seconds are kept, fraction included. If the clock reads negative, the remainder is
    // negative too and the next line uses 0 in its place.
    const double s = std::fmod(sim.number(kClock), 60.0);
    sim.set(kClock, hour * 3600.0 + minute * 60.0 + (s >= 0 ? s : 0));
}

}  // namespace bench
