// The panel clock with its built-in stopwatch. In the clock view the hands
// show the simulator's time of day and the knob sets the simulator's clock;
// in the stopwatch view they show the stopwatch, which the module keeps by
// adding up the simulation's running time at each draw.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

constexpr std::int32_t kSecondsPerDay = 86400;

// The stopwatch, one for the whole module: every Timer shows the same one.
std::int32_t timer_stopwatch_shown = 0;  // 0 clock view, 1 stopwatch view
std::int32_t timer_stopwatch_state = 0;  // 0 reset, 1 running, 2 stopped
double timer_elapsed = 0.0;              // seconds on the stopwatch
double timer_last_time = 0.0;            // running time at the last draw

double B7_CALL clock_hands(ElementHeader* element);
std::int32_t B7_CALL set_back(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL set_forward(ClickRecord* click, std::uint32_t flags);
std::int32_t B7_CALL stopwatch_button(ClickRecord* click, std::uint32_t flags);

// (151,150) is the dial centre: (151,100) straight above it, (151,200)
// straight below, so each table sets half a turn with 12 o'clock at 0.
// clang-format off
const CalibrationPoint hour_table[] = {
    //   x    y  seconds
    cal(151, 100,     0),
    cal(151, 200, 21600),  // one turn per 12 hours
};
const CalibrationPoint minute_table[] = {
    cal(151, 100,    0),
    cal(151, 200, 1800),  // one turn per hour
};
const CalibrationPoint seconds_table[] = {
    cal(151, 100,  0),
    cal(151, 200, 30),  // one turn per minute
};

//                                       bitmap    x    y  px  py  gauge         children                   failures  flags
StaticImage timer_bezel        = image ({  3250,   0,   0,  0,  0, &Timer_gauge, nullptr,                   nullptr,  kImagePlain});
Needle      timer_seconds_hand = needle({  3220, 151, 150, 23,  8, &Timer_gauge, chain<timer_bezel>,        nullptr,  kImageDialPart},
                                        {.token = tok::time_of_day, .table = seconds_table, .update = clock_hands});
Needle      timer_minute_hand  = needle({  3230, 151, 150, 15, 15, &Timer_gauge, chain<timer_seconds_hand>, nullptr,  kImageDialPart},
                                        {.token = tok::time_of_day, .table = minute_table, .update = clock_hands});
Needle      timer_hour_hand    = needle({  3240, 151, 150, 15, 15, &Timer_gauge, chain<timer_minute_hand>,  nullptr,  kImageDialPart},
                                        {.token = tok::time_of_day, .table = hour_table, .update = clock_hands});
StaticImage timer_face         = image ({  3210,   0,   0,  0,  0, &Timer_gauge, chain<timer_hour_hand>,    nullptr,  kImageFace});

// The setting knob at the lower right (its halves answer both buttons and
// repeat while held) and the push button at the lower left (no repeat).
MouseRect timer_rects[] = {
    //              x    y   w   h  cursor             flags                                   function
    rect_parent(    0,   0,  0,  0, 0xAB16),
    rect_help_only(0x3018),
    rect_function(248, 248, 22, 44, kCursorUpperLeft,  kMouseLeft | kMouseRight | kMouseRepeat, set_back),
    rect_function(270, 248, 22, 44, kCursorLowerRight, kMouseLeft | kMouseRight | kMouseRepeat, set_forward),
    rect_function( 12, 248, 40, 40, kCursorHand,       kMouseLeft | kMouseRight,                stopwatch_button),
    rect_end_parent(),
    rect_end_list(),
};
// clang-format on

// Clock hands: the time of day, or the stopwatch in the stopwatch view;
// each hand's table turns seconds into its own turn.
double B7_CALL clock_hands(ElementHeader* element) {
    if (timer_stopwatch_shown != 0) return timer_elapsed;
    return as<Needle>(element)->source.value.d;
}

// Set clock by d seconds: the simulator takes the hour and the minute (hour
// first); the seconds of the time of day stay as they are. The reading is
// truncated with saturation and reduced to the day before d is added, so
// no reading can overflow, and the remainder is taken upwards so that the
// time of day never comes out negative.
void set_clock_by(std::int32_t d) {
    const std::int32_t t0 = saturate_i32(lookup_double(tok::time_of_day));
    std::int32_t t = (t0 % kSecondsPerDay + d % kSecondsPerDay) % kSecondsPerDay;
    if (t < 0) t += kSecondsPerDay;
    const std::int32_t m = t / 60;  // minute of the day
    send_event(evt::clock_hours_set, static_cast<std::uint32_t>(m / 60));
    send_event(evt::clock_minutes_set, static_cast<std::uint32_t>(m % 60));
}

// The knob works only in the clock view: the right button moves the clock
// five minutes, the left button one.
std::int32_t B7_CALL set_back(ClickRecord*, std::uint32_t flags) {
    if (timer_stopwatch_shown != 0) return 0;
    if (flags & kMouseRight) {
        set_clock_by(-300);
    } else if (flags & kMouseLeft) {
        set_clock_by(-60);
    }
    return 0;
}

std::int32_t B7_CALL set_forward(ClickRecord*, std::uint32_t flags) {
    if (timer_stopwatch_shown != 0) return 0;
    if (flags & kMouseRight) {
        set_clock_by(300);
    } else if (flags & kMouseLeft) {
        set_clock_by(60);
    }
    return 0;
}

// The push button: the right button switches the view (a running stopwatch
// keeps running in the clock view); in the stopwatch view the left button
// starts, stops and resets it in turn.
std::int32_t B7_CALL stopwatch_button(ClickRecord*, std::uint32_t flags) {
    if (flags & kMouseRight) {
        timer_stopwatch_shown = timer_stopwatch_shown == 0 ? 1 : 0;
    } else if ((flags & kMouseLeft) && timer_stopwatch_shown != 0) {
        switch (timer_stopwatch_state) {
            case 0: timer_stopwatch_state = 1; break;
            case 1: timer_stopwatch_state = 2; break;
            case 2:
                timer_elapsed = 0.0;
                timer_stopwatch_state = 0;
                break;
            default: break;
        }
    }
    return 0;
}

// The running time is read at every notification, but added only at draw:
// the first draw after a pause in drawing adds the whole pause, so a hidden
// stopwatch is right when its panel shows again. A running time that does
// not move forward adds nothing and restarts the measurement from there.
void B7_CALL timer_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t) {
    const double now = lookup_double(tok::running_time);
    if (notification != kDraw) return;
    if (timer_stopwatch_state == 1 && now > timer_last_time) timer_elapsed += now - timer_last_time;
    timer_last_time = now;
}

}  // namespace

// clang-format off
GaugeHeader Timer_gauge = gauge(row::Timer, {.elements = chain<timer_face>, .rects = timer_rects, .callback = timer_callback});
// clang-format on

}  // namespace b7
