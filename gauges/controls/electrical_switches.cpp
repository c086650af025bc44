// The electrical and ignition switches: master switch, the light and heat
// switches, NAV/GPS selector, magnetos and starter.
//
// The master switch alone keeps a position of its own and, at every update
// of its icon, toggles the simulator's two master circuits until they agree
// with it. The master and the three light and heat switches click.

#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"
#include "sound/click_sound.h"

namespace b7 {

namespace {

// 0 both circuits off, 1 the first on and the second off, 2 both on.
std::uint32_t master_switch_position = 0;

ClickSound master_switch_sound;
ClickSound nav_lights_switch_sound;
ClickSound panel_lights_switch_sound;
ClickSound pitot_heat_switch_sound;

double B7_CALL master_switch_update(ElementHeader*);
std::int32_t B7_CALL master_switch_select_0(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL master_switch_select_1(ClickRecord*, std::uint32_t);
std::int32_t B7_CALL master_switch_select_2(ClickRecord*, std::uint32_t);
void B7_CALL master_switch_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra);
double B7_CALL magnetos_update(ElementHeader*);

// A light or heat switch: base 2480, icon frames 2490 (off) and 2491 (on)
// shown straight from its token; a click sends its toggle, whatever the
// switch shows, then clicks.
struct LightSwitchFields {
    GaugeHeader* gauge;
    std::uint32_t token;
    std::uint32_t event;  // the toggle
    std::uint32_t help;
    ClickSound* sound;
};

template <const LightSwitchFields& S>
std::int32_t B7_CALL light_switch_click(ClickRecord*, std::uint32_t);
template <const LightSwitchFields& S>
void B7_CALL light_switch_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra);

template <const LightSwitchFields& S>
struct LightSwitch {
    static constinit inline Icon lever =
        icon({2490, 0, 0, 0, 0, S.gauge, nullptr, nullptr, kImagePlain},
             {.token = S.token, .scale = 1.0, .frames = 2});
    static constinit inline StaticImage base =
        image({2480, 0, 0, 0, 0, S.gauge, chain_of<lever>::list, nullptr, kImagePlain});
    static constinit inline MouseRect rects[] = {
        rect_parent(0, 0, 0, 0, S.help),
        rect_function(5, 7, 40, 50, kCursorHand, kMouseLeft, light_switch_click<S>),
        rect_end_parent(),
        rect_end_list(),
    };
    // What the gauge's definition carries.
    static constexpr GaugeFields fields = {
        .elements = chain_of<base>::list, .rects = rects, .callback = light_switch_callback<S>};
};

// clang-format off

// ---- Master_Switch ----------------------------------------------------------

// Frames 3070, 3071, 3072 show positions 0, 1, 2.
//                                      bitmap  x  y  px  py  gauge                 children                   failures  flags
Icon        master_switch_icon = icon ({  3070, 0, 0,  0,  0, &Master_Switch_gauge, nullptr,                   nullptr,  kImagePlain},
                                       {.token = 0, .scale = 1.0, .frames = 3, .update = master_switch_update});
StaticImage master_switch_base = image({  3070, 0, 0,  0,  0, &Master_Switch_gauge, chain<master_switch_icon>, nullptr,  kImagePlain});

// Top third position 2, middle third position 0, bottom third position 1.
MouseRect master_switch_rects[] = {
    //               x   y   w   h  cursor       flags       function
    rect_parent(     0,  0,  0,  0, 0xAB4B),
    rect_function(   0, 16, 20, 16, kCursorHand, kMouseLeft, master_switch_select_0),
    rect_function(   0, 32, 20, 16, kCursorHand, kMouseLeft, master_switch_select_1),
    rect_function(   0,  0, 20, 16, kCursorHand, kMouseLeft, master_switch_select_2),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Nav_Lights_Switch, Panel_Lights_Switch, Pitot_Heat_Switch --------------

//                                               gauge                        token              event                     help    click sound
constexpr LightSwitchFields nav_lights_switch   {&Nav_Lights_Switch_gauge,   tok::nav_lights,   evt::nav_lights_toggle,   0xAB3F, &nav_lights_switch_sound};
constexpr LightSwitchFields panel_lights_switch {&Panel_Lights_Switch_gauge, tok::panel_lights, evt::panel_lights_toggle, 0xAB40, &panel_lights_switch_sound};
constexpr LightSwitchFields pitot_heat_switch   {&Pitot_Heat_Switch_gauge,   tok::pitot_heat,   evt::pitot_heat_toggle,   0xAB57, &pitot_heat_switch_sound};

// ---- NAV_GPS_Switch ---------------------------------------------------------

//                                bitmap  x  y  px  py  gauge                  children             failures  flags
Icon        nav_gps_icon = icon ({  3150, 0, 9,  0,  0, &NAV_GPS_Switch_gauge, nullptr,             nullptr,  kImagePlain},
                                 {.token = tok::nav_gps_select, .scale = 1.0, .frames = 2});
StaticImage nav_gps_base = image({  3140, 0, 0,  0,  0, &NAV_GPS_Switch_gauge, chain<nav_gps_icon>, nullptr,  kImagePlain});

MouseRect nav_gps_rects[] = {
    //            x  y   w   h  cursor       flags       event
    rect_parent(  0, 0,  0,  0, 0xAB4D),
    rect_event(   0, 0, 30, 54, kCursorHand, kMouseLeft, evt::nav_gps_toggle),
    rect_end_parent(),
    rect_end_list(),
};

// ---- Magnetos_Switch --------------------------------------------------------

// Frames 3280 to 3283: token 400 the low bit, token 399 the high bit.
//                                 bitmap  x  y  px  py  gauge                   children              failures  flags
Icon        magnetos_icon = icon ({  3280, 0, 0,  0,  0, &Magnetos_Switch_gauge, nullptr,              nullptr,  kImagePlain},
                                  {.token = tok::magnetos_low_bit, .scale = 1.0, .frames = 4, .update = magnetos_update});
StaticImage magnetos_base = image({  3270, 0, 0,  0,  0, &Magnetos_Switch_gauge, chain<magnetos_icon>, nullptr,  kImagePlain});

// Left half turns the key down, right half up; both repeat while held.
MouseRect magnetos_rects[] = {
    //               x  y   w   h  cursor             flags                     event
    rect_parent(     0, 0,  0,  0, 0xAB45),
    rect_help_only(0x3280),
    rect_event(      0, 0, 31, 62, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::magnetos_down_a_position),  // left half
    rect_event(     31, 0, 31, 62, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::magnetos_up_a_position),    // right half
    rect_end_parent(),
    rect_end_list(),
};

// ---- Starter ----------------------------------------------------------------

//                                bitmap  x  y  px  py  gauge           children             failures  flags
Icon        starter_icon = icon ({  3410, 0, 0,  0,  0, &Starter_gauge, nullptr,             nullptr,  kImagePlain},
                                 {.token = tok::starter_engaged, .scale = 1.0, .frames = 2});
StaticImage starter_base = image({  3400, 0, 0,  0,  0, &Starter_gauge, chain<starter_icon>, nullptr,  kImagePlain});

// The host repeats the starter's event while the left button is held.
MouseRect starter_rects[] = {
    //            x  y   w   h  cursor       flags                     event
    rect_parent(  0, 0,  0,  0, 0xAB65),
    rect_event(   0, 0, 40, 52, kCursorHand, kMouseLeft | kMouseRepeat, evt::starter_while_held),
    rect_end_parent(),
    rect_end_list(),
};

// clang-format on

// ---- Master switch functions ------------------------------------------------

void select_master_position(std::uint32_t position) {
    if (master_switch_position == position) return;
    play_click(master_switch_sound);
    master_switch_position = position;
}

void B7_CALL master_switch_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    if (notification == kInstall) {
        const double a = lookup_double(tok::master_circuit_1);
        const double b = lookup_double(tok::master_circuit_2);
        // Circuit 2 on gives position 2 whatever circuit 1 reads.
        master_switch_position = 0;
        if (a > 0) master_switch_position = 1;
        if (b > 0) master_switch_position = 2;
        open_click_sound(master_switch_sound, extra);
    } else if (notification == kKill) {
        close_click_sound(master_switch_sound);
    }
}

// Toggles each circuit that disagrees with the position. A negative
// reading is neither on (> 0) nor off (== 0) and is left alone.
double B7_CALL master_switch_update(ElementHeader*) {
    const double a = lookup_double(tok::master_circuit_1);
    const double b = lookup_double(tok::master_circuit_2);
    const bool first_on = master_switch_position >= 1;
    const bool second_on = master_switch_position == 2;
    if (first_on ? a == 0 : a > 0) send_event(evt::master_circuit_1_toggle);
    if (second_on ? b == 0 : b > 0) send_event(evt::master_circuit_2_toggle);
    return master_switch_position;
}

std::int32_t B7_CALL master_switch_select_0(ClickRecord*, std::uint32_t) {
    select_master_position(0);
    return 0;
}
std::int32_t B7_CALL master_switch_select_1(ClickRecord*, std::uint32_t) {
    select_master_position(1);
    return 0;
}
std::int32_t B7_CALL master_switch_select_2(ClickRecord*, std::uint32_t) {
    select_master_position(2);
    return 0;
}

// ---- Light switch and magneto functions -------------------------------------

template <const LightSwitchFields& S>
std::int32_t B7_CALL light_switch_click(ClickRecord*, std::uint32_t) {
    send_event(S.event);
    play_click(*S.sound);
    return 0;
}

template <const LightSwitchFields& S>
void B7_CALL light_switch_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    if (notification == kInstall)
        open_click_sound(*S.sound, extra);
    else if (notification == kKill)
        close_click_sound(*S.sound);
}

double B7_CALL magnetos_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d + 2.0 * lookup_double(tok::magnetos_high_bit);
}

}  // namespace

// clang-format off
GaugeHeader Master_Switch_gauge       = gauge(row::Master_Switch,       {.elements = chain<master_switch_base>, .rects = master_switch_rects, .callback = master_switch_callback});
GaugeHeader Nav_Lights_Switch_gauge   = gauge(row::Nav_Lights_Switch,   LightSwitch<nav_lights_switch>::fields);
GaugeHeader Panel_Lights_Switch_gauge = gauge(row::Panel_Lights_Switch, LightSwitch<panel_lights_switch>::fields);
GaugeHeader Pitot_Heat_Switch_gauge   = gauge(row::Pitot_Heat_Switch,   LightSwitch<pitot_heat_switch>::fields);
GaugeHeader NAV_GPS_Switch_gauge      = gauge(row::NAV_GPS_Switch,      {.elements = chain<nav_gps_base>,       .rects = nav_gps_rects});
GaugeHeader Magnetos_Switch_gauge     = gauge(row::Magnetos_Switch,     {.elements = chain<magnetos_base>,      .rects = magnetos_rects});
GaugeHeader Starter_gauge             = gauge(row::Starter,             {.elements = chain<starter_base>,       .rects = starter_rects});
// clang-format on

}  // namespace b7
