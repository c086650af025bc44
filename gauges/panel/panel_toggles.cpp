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

// A toggle: its picture, its help id, what its clickable square does (send
// `event`, the fixed commands, or, with no event, call `click`) and its
// gauge callback.
struct ToggleFields {
    GaugeHeader* gauge;
    std::int32_t bitmap;
    std::uint32_t help;
    std::uint32_t event;
    MouseFn click;
    GaugeCallbackFn install;
};

template <const ToggleFields& T>
struct Toggle {
    static constinit inline StaticImage root =
        image({T.bitmap, 0, 0, 0, 0, T.gauge, nullptr, nullptr, kImagePlain});
    static constinit inline MouseRect rects[] = {
        rect_parent(0, 0, 0, 0, T.help),
        T.event ? rect_event(3, 3, 13, 13, kCursorHand, kMouseLeft, T.event)
                : rect_function(3, 3, 13, 13, kCursorHand, kMouseLeft, T.click),
        rect_end_parent(),
        rect_end_list(),
    };
    // What the gauge's definition carries.
    static constexpr GaugeFields fields = {
        .elements = chain_of<root>::list, .rects = rects, .callback = T.install};
};

// clang-format off
//                                           gauge                        bitmap help     event                  click                                  install
constexpr ToggleFields map_toggle           {&Map_Toggle_gauge,               50, 0xAB8F, evt::map_window,       nullptr,                               nullptr};  // 12x12
constexpr ToggleFields kneeboard_toggle     {&Kneeboard_Toggle_gauge,         40, 0xAB93, evt::kneeboard_window, nullptr,                               nullptr};
constexpr ToggleFields atc_toggle           {&ATC_Toggle_gauge,               60, 0xAB94, evt::atc_window,       nullptr,                               nullptr};
constexpr ToggleFields invisible_toggle     {&Invisible_Toggle_gauge,        190, 0,      0,                     toggle_click<4>,                       toggle_install<4>};
constexpr ToggleFields radios_toggle        {&Radios_Toggle_gauge,           110, 0xAB86, 0,                     toggle_click<5>,                       toggle_install<5>};
constexpr ToggleFields gps_toggle           {&GPS_Toggle_gauge,              120, 0xAB87, 0,                     toggle_click<6>,                       toggle_install<6>};
constexpr ToggleFields throttle_toggle      {&Throttle_Toggle_gauge,         130, 0xAB88, 0,                     toggle_click<7>,                       toggle_install<7>};
constexpr ToggleFields compass_toggle       {&Compass_Toggle_gauge,          140, 0xAB89, 0,                     toggle_click<8>,                       toggle_install<8>};
constexpr ToggleFields close_subpanel       {&Close_Subpanel_gauge,          150, 0,      0,                     toggle_click<9>,                       toggle_install<9>};
constexpr ToggleFields left_taxi_toggle     {&Left_Taxi_Toggle_gauge,        160, 0,      0,                     toggle_click<10>,                      toggle_install<10>};
constexpr ToggleFields right_taxi_toggle    {&Right_Taxi_Toggle_gauge,       170, 0,      0,                     toggle_click<11>,                      toggle_install<11>};
constexpr ToggleFields nav_instruments      {&Nav_Instruments_Toggle_gauge,  180, 0,      0,                     toggle_click<12>,                      toggle_install<12>};
constexpr ToggleFields seat_up_toggle       {&Seat_Up_Toggle_gauge,           90, 0,      0,                     toggle_click<13, evt::eye_point_up>,   toggle_install<13>};
constexpr ToggleFields seat_down_toggle     {&Seat_Down_Toggle_gauge,        100, 0,      0,                     toggle_click<14, evt::eye_point_down>, toggle_install<14>};
constexpr ToggleFields adf_indicator_toggle {&ADF_Indicator_Toggle_gauge,     70, 0,      0,                     toggle_click<15>,                      toggle_install<15>};
constexpr ToggleFields vor_indicator_toggle {&VOR_Indicator_Toggle_gauge,     80, 0,      0,                     toggle_click<16>,                      toggle_install<16>};
// clang-format on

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

}  // namespace

// clang-format off
GaugeHeader Map_Toggle_gauge             = gauge(row::Map_Toggle,             Toggle<map_toggle>::fields);
GaugeHeader Kneeboard_Toggle_gauge       = gauge(row::Kneeboard_Toggle,       Toggle<kneeboard_toggle>::fields);
GaugeHeader ATC_Toggle_gauge             = gauge(row::ATC_Toggle,             Toggle<atc_toggle>::fields);
GaugeHeader Invisible_Toggle_gauge       = gauge(row::Invisible_Toggle,       Toggle<invisible_toggle>::fields);
GaugeHeader Radios_Toggle_gauge          = gauge(row::Radios_Toggle,          Toggle<radios_toggle>::fields);
GaugeHeader GPS_Toggle_gauge             = gauge(row::GPS_Toggle,             Toggle<gps_toggle>::fields);
GaugeHeader Throttle_Toggle_gauge        = gauge(row::Throttle_Toggle,        Toggle<throttle_toggle>::fields);
GaugeHeader Compass_Toggle_gauge         = gauge(row::Compass_Toggle,         Toggle<compass_toggle>::fields);
GaugeHeader Close_Subpanel_gauge         = gauge(row::Close_Subpanel,         Toggle<close_subpanel>::fields);
GaugeHeader Left_Taxi_Toggle_gauge       = gauge(row::Left_Taxi_Toggle,       Toggle<left_taxi_toggle>::fields);
GaugeHeader Right_Taxi_Toggle_gauge      = gauge(row::Right_Taxi_Toggle,      Toggle<right_taxi_toggle>::fields);
GaugeHeader Nav_Instruments_Toggle_gauge = gauge(row::Nav_Instruments_Toggle, Toggle<nav_instruments>::fields);
GaugeHeader Seat_Up_Toggle_gauge         = gauge(row::Seat_Up_Toggle,         Toggle<seat_up_toggle>::fields);
GaugeHeader Seat_Down_Toggle_gauge       = gauge(row::Seat_Down_Toggle,       Toggle<seat_down_toggle>::fields);
GaugeHeader ADF_Indicator_Toggle_gauge   = gauge(row::ADF_Indicator_Toggle,   Toggle<adf_indicator_toggle>::fields);
GaugeHeader VOR_Indicator_Toggle_gauge   = gauge(row::VOR_Indicator_Toggle,   Toggle<vor_indicator_toggle>::fields);
// clang-format on

}  // namespace b7
