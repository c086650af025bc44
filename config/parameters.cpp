// The scanning half of the parameter language: no host services here, so
// the same code reads strings wherever it is linked.
#include "config/parameters.h"

#include <cstring>

namespace b7 {

namespace {

struct Named {
    const char* name;
    std::int32_t value;
};

// Tested in this order, each as a prefix of the argument.
// clang-format off
const Named panel_names[] = {
    //  name                   ident
    {"MAIN_PANEL",               0},
    {"RADIO_STACK_PANEL",       50},
    {"COMPASS_PANEL",           75},
    {"ANNUNCIATOR_PANEL",      125},
    {"ANNUNCIATOR2_PANEL",     150},
    {"COLLECTIVE_PANEL",       200},
    {"THROTTLE_PANEL",          10},
    {"MINI_CONTROLS_PANEL",    100},
    {"IFR_MAIN_PANEL",         175},
    {"GPS_PANEL",              225},
    {"OVERHEAD_PANEL",         250},
};
// clang-format on

// The host's tooltip texts of the window toggles.
// clang-format off
const Named window_names[] = {
    //  name                        help id
    {"TOGGLE_RADIO_WINDOW",       0xAB86},
    {"TOGGLE_GPS_WINDOW",         0xAB87},
    {"TOGGLE_THROTTLE_WINDOW",    0xAB88},
    {"TOGGLE_COMPASS_WINDOW",     0xAB89},
    {"TOGGLE_FUEL_WINDOW",        0xAB8A},
    {"TOGGLE_COLLECTIVE_WINDOW",  0xAB8B},
};
// clang-format on

constexpr char kCommentMarkers[] = {'/', '#', '\''};

// Help ids below this are not tooltip texts of the host.
constexpr std::int32_t kLowestHelpId = 0xA000;

bool begins_with(const char* text, const char* name) {
    return std::strncmp(text, name, std::strlen(name)) == 0;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <std::size_t N>
const Named* first_prefix(const char* arg, const Named (&table)[N]) {
    for (const Named& n : table)
        if (begins_with(arg, n.name)) return &n;
    return nullptr;
}

}  // namespace

const char* find_keyword(const char* text, const char* keyword) {
    if (!text || !keyword) return nullptr;
    const char* found = std::strstr(text, keyword);
    if (!found) return nullptr;
    for (char marker : kCommentMarkers) {
        const char* m = std::strchr(text, marker);
        if (m && m < found) return nullptr;
    }
    return found;
}

std::int32_t read_number(const char* arg) {
    if (!arg) return 0;
    while (is_space(*arg)) ++arg;
    bool negative = false;
    if (*arg == '+' || *arg == '-') negative = *arg++ == '-';
    // The magnitude stops growing just past 2^31, enough to tell both ends of
    // the range; further digits are read and ignored.
    constexpr std::uint32_t kBeyond = 0x80000001u;
    std::uint32_t magnitude = 0;
    for (; *arg >= '0' && *arg <= '9'; ++arg) {
        const std::uint32_t digit = static_cast<std::uint32_t>(*arg - '0');
        magnitude = magnitude > (kBeyond - digit) / 10 ? kBeyond : magnitude * 10 + digit;
    }
    if (negative) {
        if (magnitude >= 0x80000000u) return INT32_MIN;
        return -static_cast<std::int32_t>(magnitude);
    }
    if (magnitude > 0x7FFFFFFFu) return INT32_MAX;
    return static_cast<std::int32_t>(magnitude);
}

std::int32_t read_panel_ident(const char* arg) {
    if (!arg || !*arg) return -1;
    if (const Named* n = first_prefix(arg, panel_names)) return n->value;
    return read_number(arg);
}

std::uint32_t read_help_id(const char* arg) {
    if (!arg || !*arg) return 0;
    if (const Named* n = first_prefix(arg, window_names))
        return static_cast<std::uint32_t>(n->value);
    const std::int32_t n = read_number(arg);
    return n >= kLowestHelpId ? static_cast<std::uint32_t>(n) : 0;
}

}  // namespace b7
