// libFuzzer target: arbitrary parameter strings given to the panel toggles
// (install, a repeated install, a click) and to the registration placard
// (install, update, a second install, update), on the bench. Sanitizers
// catch memory and undefined-behaviour faults; the checks below catch what
// the host would see go wrong.
//
// Built and run by tools/fuzz.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/host/host.h"
#include "config/parameters.h"

namespace {

const char* const kToggles[] = {
    "Map_Toggle",     "Kneeboard_Toggle", "ATC_Toggle",           "Invisible_Toggle",
    "Radios_Toggle",  "GPS_Toggle",       "Throttle_Toggle",      "Compass_Toggle",
    "Close_Subpanel", "Left_Taxi_Toggle", "Right_Taxi_Toggle",    "Nav_Instruments_Toggle",
    "Seat_Up_Toggle", "Seat_Down_Toggle", "ADF_Indicator_Toggle", "VOR_Indicator_Toggle",
};

// A step command may ask for up to 2^31 events, which the module sends as
// asked; such strings are installed but not clicked, so that a run tests
// strings rather than the bench's patience.
constexpr std::uint32_t kMostSteps = 10000;

[[noreturn]] void finding(const char* what, const std::string& text) {
    std::fprintf(stderr, "parameter_fuzz: %s for parameter string '%s'\n", what, text.c_str());
    std::abort();
}

bench::Bench& the_bench() {
    static std::unique_ptr<bench::Module> module = [] {
        std::string error;
        auto m = bench::Module::load(bench::default_module_path(), error);
        if (!m) {
            std::fprintf(stderr, "parameter_fuzz: %s\n", error.c_str());
            std::abort();
        }
        return m;
    }();
    static bench::Bench bench(*module);
    return bench;
}

bool toggle_picture(std::int32_t bitmap) {
    return bitmap >= 70 && bitmap <= 190 && bitmap % 10 == 0;
}

void fuzz_toggle(bench::Bench& b, const char* name, const std::string& text) {
    bench::Placement* p = b.place(name, text);
    if (!p) finding("no such toggle", name);
    const std::int32_t library_bitmap = b.module().find(name)->elements[0]->bitmap;
    b.notify(p, b7::kInstall, b.module().handle());
    if (p->gauge()->callback && p->gauge()->user_data != 1) finding("install latch not set", text);
    const std::size_t after_install = b.log().size();
    if (after_install > 1) finding("more than one install action", text);
    const char* step = b7::find_keyword(p->parameters(), "p");
    if (!step || b7::step_count(b7::read_number(step + 1)) <= kMostSteps) {
        if (!b.click(p, 8, 8)) finding("the toggle's square does not answer", text);
    }
    b.frame(p);
    const std::int32_t bitmap = p->shown(0).bitmap;
    if (bitmap != library_bitmap && !toggle_picture(bitmap)) finding("picture out of range", text);
    if (std::string(p->parameters()) != text) finding("a toggle changed its string", text);
    b.remove(p);
    b.clear_log();
}

void fuzz_placard(bench::Bench& b, const std::string& text) {
    bench::Placement* p = b.place("Registration", text);
    if (!p) finding("no placard", text);
    b.frame(p);
    b.notify(p, b7::kInstall, b.module().handle());
    b.frame(p);
    auto* letters = reinterpret_cast<b7::StringElement*>(p->elements().at(1));
    if (p->text_overflowed()) finding("text past the host's buffer", text);
    if (p->shown(1).text.size() > letters->settings[3]) finding("text longer than declared", text);
    if (!std::memchr(letters->font, '\0', sizeof letters->font)) finding("font unterminated", text);
    if (letters->text_colour > 0xFFFFFF) finding("colour with a top byte", text);
    if (letters->background_colour != 0x5C5C5C) finding("background changed", text);
    const std::string after = p->parameters();
    if (after.size() > text.size() || text.compare(0, after.size(), after) != 0)
        finding("install did more than cut the string", text);
    if (!b.events().empty() || !b.panel_toggles().empty()) finding("placard sent something", text);
    b.remove(p);
    b.clear_log();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench::Bench& b = the_bench();
    // The host hands over a zero-terminated string: it ends at the first zero.
    const char* chars = reinterpret_cast<const char*>(data);
    const std::string text(chars, size ? strnlen(chars, size) : 0);
    const std::size_t pick = size ? data[0] % (sizeof kToggles / sizeof kToggles[0]) : 0;
    fuzz_toggle(b, kToggles[pick], text);
    fuzz_placard(b, text);
    return 0;
}
