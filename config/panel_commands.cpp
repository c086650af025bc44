// The commands of the parameter language, carried out through the host:
// open, close and toggle panel windows, the step command, the install
// action, and the toggles' picture and tooltip settings.
#include "config/parameters.h"
#include "module/host.h"

namespace b7 {

namespace {

// The bitmaps a "b" setting may choose: the 19x19 toggle pictures.
constexpr std::int32_t kFirstToggleBitmap = 70;
constexpr std::int32_t kLastToggleBitmap = 190;

const char* parameters_of(const GaugeHeader* gauge) {
    if (!gauge || !gauge->parameters || !*gauge->parameters) return nullptr;
    return gauge->parameters;
}

// One panel event for every occurrence of the keyword, in string order;
// each search resumes one character after the last match.
void each_panel_command(const char* text, const char* keyword, std::uint32_t event) {
    for (const char* at = text; (at = find_keyword(at, keyword)) != nullptr;) {
        ++at;
        const std::int32_t ident = read_panel_ident(at);
        if (ident >= 0) send_event(event, static_cast<std::uint32_t>(ident));
    }
}

}  // namespace

std::int32_t panel_commands(const GaugeHeader* gauge) {
    const char* text = parameters_of(gauge);
    if (!text) return 0;
    each_panel_command(text, "o", evt::panel_window_open);
    each_panel_command(text, "c", evt::panel_window_close);
    each_panel_command(text, "t", evt::panel_window_toggle);
    if (const char* p = find_keyword(text, "p")) {
        const std::int32_t n = read_number(p + 1);
        if (n == 0) {
            send_event(evt::step_command_reset, 0);
        } else {
            // As many events as the count says, up to 2^31 for -2^31.
            const std::uint32_t event = n > 0 ? evt::step_command_forward : evt::step_command_back;
            for (std::uint32_t i = step_count(n); i != 0; --i) send_event(event, 0);
        }
    }
    return 1;
}

void install_action(const GaugeHeader* gauge) {
    const char* text = parameters_of(gauge);
    if (!text) return;
    if (const char* a = find_keyword(text, "a")) {
        const std::int32_t ident = read_panel_ident(a + 1);
        if (ident >= 0) send_event(evt::panel_window_close, static_cast<std::uint32_t>(ident));
    }
}

void toggle_settings(GaugeHeader* gauge) {
    const char* text = parameters_of(gauge);
    if (!text) return;
    if (const char* b = find_keyword(text, "b")) {
        const std::int32_t n = read_number(b + 1);
        ElementHeader* root = gauge->elements ? gauge->elements[0] : nullptr;
        // An invalid picture ends the settings: the tooltip stays too.
        if (!root || n % 10 != 0 || n < kFirstToggleBitmap || n > kLastToggleBitmap) return;
        root->bitmap = n;
    }
    if (const char* h = find_keyword(text, "h")) {
        // Stored also when it reads 0, which takes the tooltip away.
        if (gauge->rects) gauge->rects[0].help_id = read_help_id(h + 1);
    }
}

}  // namespace b7
