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
double B7_CALL magnetos_update(ElementHeader*);

// ============================================================================
// Master_Switch
// ============================================================================

namespace {

// Frames 3070, 3071, 3072 show positions 0, 1, 2.
Icon master_switch_icon{
    .header = element(kIcon, 3070, 0, 0, 0, 0, &Master_Switch_gauge, nullptr, nullptr, 0x3),
    .source = source(0),
    .host_a = {},
    .scale = 1.0,
    .host_b = 0,
    .frames = 3,
    .host_c = {},
    .update = master_switch_update,
    .host_d = 0};
ElementHeader* master_switch_base_children[] = {&master_switch_icon.header, nullptr};

StaticImage master_switch_base{
    .header = element(kStaticImage, 3070, 0, 0, 0, 0, &Master_Switch_gauge,
                      master_switch_base_children, nullptr, 0x3),
    .host = {}};
ElementHeader* master_switch_elements[] = {&master_switch_base.header, nullptr};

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

void select_master_position(std::uint32_t position) {
    if (master_switch_position == position) return;
    play_click(master_switch_sound);
    master_switch_position = position;
}

void B7_CALL master_switch_callback(GaugeHeader*, std::int32_t notification,
                                    std::uintptr_t extra) {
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

}  // namespace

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

GaugeHeader Master_Switch_gauge = gauge_definition("Master_Switch", master_switch_elements, 40,
                                                   master_switch_rects, master_switch_callback);

// ============================================================================
// Nav_Lights_Switch, Panel_Lights_Switch, Pitot_Heat_Switch
// ============================================================================
// One build: base 2480, icon frames 2490 (off) and 2491 (on) shown straight
// from the token; a click sends the toggle, whatever the switch shows, then
// clicks.

namespace {

template <ClickSound& sound>
void B7_CALL sound_switch_callback(GaugeHeader*, std::int32_t notification, std::uintptr_t extra) {
    if (notification == kInstall)
        open_click_sound(sound, extra);
    else if (notification == kKill)
        close_click_sound(sound);
}

template <ClickSound& sound, std::uint32_t event>
std::int32_t B7_CALL toggle_switch_click(ClickRecord*, std::uint32_t) {
    send_event(event);
    play_click(sound);
    return 0;
}

}  // namespace

#define B7_TOGGLE_SWITCH(Name, prefix, token, event, help)                                      \
    namespace {                                                                                  \
    Icon prefix##_icon{                                                                          \
        .header = element(kIcon, 2490, 0, 0, 0, 0, &Name##_gauge, nullptr, nullptr, 0x3),        \
        .source = source(token),                                                                 \
        .host_a = {},                                                                            \
        .scale = 1.0,                                                                            \
        .host_b = 0,                                                                             \
        .frames = 2,                                                                             \
        .host_c = {},                                                                            \
        .update = nullptr,                                                                       \
        .host_d = 0};                                                                            \
    ElementHeader* prefix##_base_children[] = {&prefix##_icon.header, nullptr};                  \
    StaticImage prefix##_base{                                                                   \
        .header = element(kStaticImage, 2480, 0, 0, 0, 0, &Name##_gauge, prefix##_base_children, \
                          nullptr, 0x3),                                                         \
        .host = {}};                                                                             \
    ElementHeader* prefix##_elements[] = {&prefix##_base.header, nullptr};                       \
    MouseRect prefix##_rects[] = {                                                               \
        rect_parent(0, 0, 0, 0, help),                                                           \
        rect_function(5, 7, 40, 50, kCursorHand, kMouseLeft,                                     \
                      toggle_switch_click<prefix##_sound, event>),                               \
        rect_end_parent(),                                                                       \
        rect_end_list(),                                                                         \
    };                                                                                           \
    }                                                                                            \
    GaugeHeader Name##_gauge = gauge_definition(#Name, prefix##_elements, 40, prefix##_rects,    \
                                                sound_switch_callback<prefix##_sound>);

//               gauge                prefix               token         event               help
B7_TOGGLE_SWITCH(Nav_Lights_Switch,   nav_lights_switch,   tok::nav_lights,   evt::nav_lights_toggle,   0xAB3F)
B7_TOGGLE_SWITCH(Panel_Lights_Switch, panel_lights_switch, tok::panel_lights, evt::panel_lights_toggle, 0xAB40)
B7_TOGGLE_SWITCH(Pitot_Heat_Switch,   pitot_heat_switch,   tok::pitot_heat,   evt::pitot_heat_toggle,   0xAB57)

#undef B7_TOGGLE_SWITCH

// ============================================================================
// NAV_GPS_Switch
// ============================================================================

namespace {

Icon nav_gps_icon{
    .header = element(kIcon, 3150, 0, 9, 0, 0, &NAV_GPS_Switch_gauge, nullptr, nullptr, 0x3),
    .source = source(tok::nav_gps_select),
    .host_a = {},
    .scale = 1.0,
    .host_b = 0,
    .frames = 2,
    .host_c = {},
    .update = nullptr,
    .host_d = 0};
ElementHeader* nav_gps_base_children[] = {&nav_gps_icon.header, nullptr};

StaticImage nav_gps_base{
    .header = element(kStaticImage, 3140, 0, 0, 0, 0, &NAV_GPS_Switch_gauge,
                      nav_gps_base_children, nullptr, 0x3),
    .host = {}};
ElementHeader* nav_gps_elements[] = {&nav_gps_base.header, nullptr};

MouseRect nav_gps_rects[] = {
    //            x  y   w   h  cursor       flags       event
    rect_parent(  0, 0,  0,  0, 0xAB4D),
    rect_event(   0, 0, 30, 54, kCursorHand, kMouseLeft, evt::nav_gps_toggle),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

GaugeHeader NAV_GPS_Switch_gauge =
    gauge_definition("NAV_GPS_Switch", nav_gps_elements, 30, nav_gps_rects, nullptr);

// ============================================================================
// Magnetos_Switch
// ============================================================================

namespace {

// Frames 3280 to 3283: token 400 the low bit, token 399 the high bit.
Icon magnetos_icon{
    .header = element(kIcon, 3280, 0, 0, 0, 0, &Magnetos_Switch_gauge, nullptr, nullptr, 0x3),
    .source = source(tok::magnetos_low_bit),
    .host_a = {},
    .scale = 1.0,
    .host_b = 0,
    .frames = 4,
    .host_c = {},
    .update = magnetos_update,
    .host_d = 0};
ElementHeader* magnetos_base_children[] = {&magnetos_icon.header, nullptr};

StaticImage magnetos_base{
    .header = element(kStaticImage, 3270, 0, 0, 0, 0, &Magnetos_Switch_gauge,
                      magnetos_base_children, nullptr, 0x3),
    .host = {}};
ElementHeader* magnetos_elements[] = {&magnetos_base.header, nullptr};

// Left half turns the key down, right half up; both repeat while held.
MouseRect magnetos_rects[] = {
    //               x  y   w   h  cursor             flags                     event
    rect_parent(     0, 0,  0,  0, 0xAB45),
    rect_help_only(0x3280),
    rect_event(      0, 0, 31, 62, kCursorLowerRight, kMouseLeft | kMouseRepeat, evt::magnetos_down_a_position),
    rect_event(     31, 0, 31, 62, kCursorUpperLeft,  kMouseLeft | kMouseRepeat, evt::magnetos_up_a_position),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

double B7_CALL magnetos_update(ElementHeader* element) {
    return as<Icon>(element)->source.value.d + 2.0 * lookup_double(tok::magnetos_high_bit);
}

GaugeHeader Magnetos_Switch_gauge =
    gauge_definition("Magnetos_Switch", magnetos_elements, 36, magnetos_rects, nullptr);

// ============================================================================
// Starter
// ============================================================================

namespace {

Icon starter_icon{
    .header = element(kIcon, 3410, 0, 0, 0, 0, &Starter_gauge, nullptr, nullptr, 0x3),
    .source = source(tok::starter_engaged),
    .host_a = {},
    .scale = 1.0,
    .host_b = 0,
    .frames = 2,
    .host_c = {},
    .update = nullptr,
    .host_d = 0};
ElementHeader* starter_base_children[] = {&starter_icon.header, nullptr};

StaticImage starter_base{
    .header = element(kStaticImage, 3400, 0, 0, 0, 0, &Starter_gauge, starter_base_children,
                      nullptr, 0x3),
    .host = {}};
ElementHeader* starter_elements[] = {&starter_base.header, nullptr};

// The host repeats the starter's event while the left button is held.
MouseRect starter_rects[] = {
    //            x  y   w   h  cursor       flags                     event
    rect_parent(  0, 0,  0,  0, 0xAB65),
    rect_event(   0, 0, 40, 52, kCursorHand, kMouseLeft | kMouseRepeat, evt::starter_while_held),
    rect_end_parent(),
    rect_end_list(),
};

}  // namespace

GaugeHeader Starter_gauge = gauge_definition("Starter", starter_elements, 40, starter_rects, nullptr);

}  // namespace b7
