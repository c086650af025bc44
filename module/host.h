// The host's panel services as the module calls them, and the conversions
// every gauge shares.
#pragma once

#include <cstdint>

#include "abi/gauge_records.h"
#include "module/saturate.h"
#include "module/vocabulary.h"

extern "C" {
B7_EXPORT extern b7::ImportTableRecord ImportTable;
}

namespace b7 {

// Variable lookup: the token's current value as a double, or as the 32-bit
// unsigned integer that the integer tokens carry. 0 while no host is there.
double lookup_double(std::uint32_t token);
std::uint32_t lookup_u32(std::uint32_t token);

// Key-event trigger: a command of the host (0x10000 plus its number).
void send_event(std::uint32_t event, std::uint32_t value = 0);

// Panel-window toggle: show or hide the panel window of that ident.
void toggle_panel_window(std::uint32_t ident);

// Units lookup and aircraft-variable read.
std::uint32_t units_code(const char* units);
double aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index);

// Element views: every element starts with its header.
template <typename T>
T* as(ElementHeader* e) {
    return reinterpret_cast<T*>(e);
}

}  // namespace b7
