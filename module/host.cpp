/*
 * Wraps the host's service table in plain calls. Each call reads the table pointer from
 * ImportTable afresh, because the host fills it in at run time, and tests both the table and the
 * entry it needs; if either is null, a reader returns 0 and a command does nothing.
 */
#include "module/host.h"

namespace b7 {

namespace {
HostServices* services() { return ImportTable.services; }

VarRecord lookup(std::uint32_t token) {
    VarRecord r{};
    r.token = token;
    // The host answers by writing into r, so when no call can be made the zeroed value stands and
    // both lookup functions return 0.
    if (HostServices* s = services(); s && s->lookup_var) s->lookup_var(&r);
    return r;
}
}  // namespace

double lookup_double(std::uint32_t token) { return lookup(token).value.d; }

std::uint32_t lookup_u32(std::uint32_t token) { return lookup(token).value.u; }

void send_event(std::uint32_t event, std::uint32_t value) {
    if (HostServices* s = services(); s && s->trigger_key_event) s->trigger_key_event(event, value);
}

void toggle_panel_window(std::uint32_t ident) {
    if (HostServices* s = services(); s && s->panel_window_toggle) s->panel_window_toggle(ident);
}

std::uint32_t units_code(const char* units) {
    if (HostServices* s = services(); s && s->units_lookup) return s->units_lookup(units);
    return 0;
}

double aircraft_var(std::uint32_t var, std::uint32_t units, std::uint32_t index) {
    if (HostServices* s = services(); s && s->aircraft_var)
        return s->aircraft_var(var, units, index);
    return 0.0;
}

}  // namespace b7
