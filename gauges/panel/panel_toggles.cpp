// The sixteen panel-navigation toggles: 19 mm buttons that open, close and
// toggle panel windows. Map, kneeboard and ATC send a fixed host command;
// the other thirteen do what their parameter string says, and toggle panel
// ident 0 when they have none.
//
// Every toggle is one static picture and one clickable square, 3 pixels in
// from each edge of the 19x19 picture.

#include "config/parameters.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {

namespace {

// The seat toggles send their eye-point event this many times when they have
// nothing configured.
constexpr int kSeatRepeats = 3;

// Every configurable toggle has a callback and a mouse function of its own;
// Row, its catalogue row, tells them apart. SeatEvent 0: no seat command.
template <int Row>
void B7_CALL toggle_install(GaugeHeader* gauge, std::int32_t notification, std::uintptr_t);
template <int Row, std::uint32_t SeatEvent = 0>
std::int32_t B7_CALL toggle_click(ClickRecord* click, std::uint32_t flags);

// One toggle's records; `child` is its clickable square.
#define B7_TOGGLE_RECORDS(name, bitmap, help, child)                                     \
    StaticImage name##_root =                                                            \
        image({bitmap, 0, 0, 0, 0, &name##_gauge, nullptr, nullptr, kImagePlain});       \
    MouseRect name##_rects[] = {rect_parent(0, 0, 0, 0, help), child, rect_end_parent(), \
                                rect_end_list()};

#define B7_SENDS(event) rect_event(3, 3, 13, 13, kCursorHand, kMouseLeft, event)
#define B7_CALLS(fn) rect_function(3, 3, 13, 13, kCursorHand, kMouseLeft, fn)

// clang-format off
//                gauge                   bitmap help    clickable square (3,3,13,13)
B7_TOGGLE_RECORDS(Map_Toggle,               50, 0xAB8F, B7_SENDS(evt::map_window))         // 12x12
B7_TOGGLE_RECORDS(Kneeboard_Toggle,         40, 0xAB93, B7_SENDS(evt::kneeboard_window))
B7_TOGGLE_RECORDS(ATC_Toggle,               60, 0xAB94, B7_SENDS(evt::atc_window))
B7_TOGGLE_RECORDS(Invisible_Toggle,        190, 0,      B7_CALLS((toggle_click<4>)))
B7_TOGGLE_RECORDS(Radios_Toggle,           110, 0xAB86, B7_CALLS((toggle_click<5>)))
B7_TOGGLE_RECORDS(GPS_Toggle,              120, 0xAB87, B7_CALLS((toggle_click<6>)))
B7_TOGGLE_RECORDS(Throttle_Toggle,         130, 0xAB88, B7_CALLS((toggle_click<7>)))
B7_TOGGLE_RECORDS(Compass_Toggle,          140, 0xAB89, B7_CALLS((toggle_click<8>)))
B7_TOGGLE_RECORDS(Close_Subpanel,          150, 0,      B7_CALLS((toggle_click<9>)))
B7_TOGGLE_RECORDS(Left_Taxi_Toggle,        160, 0,      B7_CALLS((toggle_click<10>)))
B7_TOGGLE_RECORDS(Right_Taxi_Toggle,       170, 0,      B7_CALLS((toggle_click<11>)))
B7_TOGGLE_RECORDS(Nav_Instruments_Toggle,  180, 0,      B7_CALLS((toggle_click<12>)))
B7_TOGGLE_RECORDS(Seat_Up_Toggle,           90, 0,      B7_CALLS((toggle_click<13, evt::eye_point_up>)))
B7_TOGGLE_RECORDS(Seat_Down_Toggle,        100, 0,      B7_CALLS((toggle_click<14, evt::eye_point_down>)))
B7_TOGGLE_RECORDS(ADF_Indicator_Toggle,     70, 0,      B7_CALLS((toggle_click<15>)))
B7_TOGGLE_RECORDS(VOR_Indicator_Toggle,     80, 0,      B7_CALLS((toggle_click<16>)))
// clang-format on

#undef B7_CALLS
#undef B7_SENDS
#undef B7_TOGGLE_RECORDS

// Install: the picture and tooltip settings every time; the install action
// once per gauge record, latched in its user-data word.
template <int Row>
void B7_CALL toggle_install(GaugeHeader* gauge, std::int32_t notification, std::uintptr_t) {
    if (notification != kInstall) return;
    toggle_settings(gauge);
    if (gauge && gauge->user_data == 0) {
        install_action(gauge);
        gauge->user_data = 1;
    }
}

// Click, whatever the mouse flags: the panel commands; without a parameter
// string, panel ident 0 and the seat command instead.
template <int Row, std::uint32_t SeatEvent>
std::int32_t B7_CALL toggle_click(ClickRecord* click, std::uint32_t) {
    if (panel_commands(click ? click->gauge : nullptr) == 0) {
        toggle_panel_window(0);
        if constexpr (SeatEvent != 0)
            for (int i = 0; i < kSeatRepeats; ++i) send_event(SeatEvent, 0);
    }
    return 0;
}

#define B7_TOGGLE_GAUGE(Name, gauge_callback) \
    GaugeHeader Name##_gauge = gauge(         \
        row::Name,                            \
        {.elements = chain<Name##_root>, .rects = Name##_rects, .callback = gauge_callback});

}  // namespace

// clang-format off
B7_TOGGLE_GAUGE(Map_Toggle,             nullptr)
B7_TOGGLE_GAUGE(Kneeboard_Toggle,       nullptr)
B7_TOGGLE_GAUGE(ATC_Toggle,             nullptr)
B7_TOGGLE_GAUGE(Invisible_Toggle,       toggle_install<4>)
B7_TOGGLE_GAUGE(Radios_Toggle,          toggle_install<5>)
B7_TOGGLE_GAUGE(GPS_Toggle,             toggle_install<6>)
B7_TOGGLE_GAUGE(Throttle_Toggle,        toggle_install<7>)
B7_TOGGLE_GAUGE(Compass_Toggle,         toggle_install<8>)
B7_TOGGLE_GAUGE(Close_Subpanel,         toggle_install<9>)
B7_TOGGLE_GAUGE(Left_Taxi_Toggle,       toggle_install<10>)
B7_TOGGLE_GAUGE(Right_Taxi_Toggle,      toggle_install<11>)
B7_TOGGLE_GAUGE(Nav_Instruments_Toggle, toggle_install<12>)
B7_TOGGLE_GAUGE(Seat_Up_Toggle,         toggle_install<13>)
B7_TOGGLE_GAUGE(Seat_Down_Toggle,       toggle_install<14>)
B7_TOGGLE_GAUGE(ADF_Indicator_Toggle,   toggle_install<15>)
B7_TOGGLE_GAUGE(VOR_Indicator_Toggle,   toggle_install<16>)
// clang-format on

#undef B7_TOGGLE_GAUGE

}  // namespace b7
