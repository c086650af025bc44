/*
 * Turns the text of a scenario line into a typed step. without_comment cuts the remark off, words
 * splits the rest, and the overload of read for the step's type fills the step from the words
 * after the verb. Small readers for windows, gauges, points, buttons and numbers do the shared
 * parsing, and the step readers chain them so that the first bad word ends the reading. A failed
 * read may leave the step partly filled, so its contents count only after true. Nothing is kept
 * between calls.
 */
#include "bench/cli/scenario_steps.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "bench/base/files.h"
#include "bench/panel/panel_cfg.h"
#include "bench/sim/flightgear.h"
#include "bench/sim/pilot.h"
#include "bench/sim/sim_model.h"
#include "module/saturate.h"

namespace bench::scenario {

namespace {

// The whole word must be the number: "3.5x" leaves end at the x and fails. The finite test refuses
// "inf" and "nan", which strtod accepts, and values too large for a double.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// Reads a whole number within lo and hi, both included. The range test is what lets callers cast
// the result to int or uint32_t without losing bits.
bool integer(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno and doesn't clear it on success, so an old
    // ERANGE would otherwise refuse a good number.
    errno = 0;
    // Decimal, or hexadecimal after 0x; a leading 0 is no octal.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // With base 10, "010" is ten and "0x" alone fails at the x. With base 16, strtoll skips the 0x
    // prefix itself, so "0x10" gives 16.
    out = std::strtoll(s.c_str(), &end, hex ? 16 : 10);
    return errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// The readers of a line's parts: false with `problem` set.

bool read_window(Args a, WindowRef& r, std::string& problem) {
    // The order of the tests settles what a single word means: a known ident name first, then a
    // number, which is taken as an ident, and a title last. A title made of digits therefore reads
    // as an ident, and the two-word form is the one that gives a window number.
    long long v;
    std::uint32_t ident;
    if (a.size() == 2 && a[0] == "window") {
        // The comma form used throughout sets `problem` first and then returns the false after the
        // comma.
        if (!integer(a[1], 0, 9999, v)) return problem = "bad window number '" + a[1] + "'", false;
        r = {WindowRef::Number, static_cast<std::uint32_t>(v), "window " + a[1]};
        return true;
    }
    if (a.size() != 1)
        return problem = "want one window: a panel ident name or number, a title, or 'window N'",
               false;
    if (panel_ident_by_name(a[0], ident))
        r = {WindowRef::Ident, ident, a[0]};
    else if (integer(a[0], 0, 0x7FFFFFFF, v))
        r = {WindowRef::Ident, static_cast<std::uint32_t>(v), a[0]};
    else
        r = {WindowRef::Title, 0, a[0]};
    return true;
}

// Splits at the first '#': "ALT#2" gives name "ALT" and nth 2, while plain "ALT" keeps nth at 1.
// What follows the '#' must be a number from 1 to 1000, so "ALT#" and "ALT#0" are refused.
bool read_gauge(const std::string& named, GaugeRef& g, std::string& problem) {
    g.name = named;
    long long nth = 1;
    if (auto h = named.find('#'); h != std::string::npos) {
        g.name = named.substr(0, h);
        if (!integer(named.substr(h + 1), 1, 1000, nth))
            return problem = "bad placement '" + named + "' (GAUGE or GAUGE#N, N from 1)", false;
    }
    g.nth = static_cast<int>(nth);
    return true;
}

bool read_point(const std::string& x, const std::string& y, Point& p, std::string& problem) {
    long long px, py;
    if (!integer(x, -100000, 100000, px) || !integer(y, -100000, 100000, py))
        return problem = "bad point '" + x + " " + y + "' (gauge pixels)", false;
    p = {static_cast<int>(px), static_cast<int>(py)};
    return true;
}

bool read_button(const std::string& w, Button& b, std::string& problem) {
    if (w != "left" && w != "right")
        return problem = "bad button '" + w + "' (left or right)", false;
    b = w == "right" ? Button::Right : Button::Left;
    return true;
}

// A key event's value: a number, or a panel ident name (the window
// events carry an ident).
bool read_event_value(const std::string& v, std::uint32_t& out, std::string& problem) {
    // The ident name is tried before the number. The number's range is that of 32 unsigned bits,
    // so -1 is refused and doesn't wrap round.
    long long n;
    if (panel_ident_by_name(v, out)) return true;
    if (integer(v, 0, 0xFFFFFFFFLL, n)) return out = static_cast<std::uint32_t>(n), true;
    return problem =
               "bad value '" + v + "' (a whole number from 0 to 4294967295, or a panel ident)",
           false;
}

bool read_number(const std::string& v, const char* what, double& out, std::string& problem) {
    if (number(v, out)) return true;
    return problem = std::string("bad ") + what + " '" + v + "' (a number)", false;
}

// N, N.x, N.y or N.rot.
bool read_element(const std::string& w, ExpectShownStep& s, std::string& problem) {
    // "3.rot" is cut into axis 2 and element 3. Without a dot the axis keeps the step's default of
    // 0, the same as ".x"; an unknown suffix gives -1, which the test below refuses.
    std::string el = w;
    if (auto dot = el.find('.'); dot != std::string::npos) {
        const std::string a = el.substr(dot + 1);
        s.axis = a == "x" ? 0 : a == "y" ? 1 : a == "rot" ? 2 : -1;
        el.erase(dot);
    }
    long long k;
    if (s.axis < 0 || !integer(el, 1, 100000, k))
        return problem = "bad element '" + w + "' (N from 1, optionally .x .y .rot)", false;
    s.element = static_cast<int>(k);
    return true;
}

}  // namespace

std::string without_comment(std::string line) {
    // In "click ALT#2 10 20 # note" the first '#' follows a T and is passed over; the second
    // follows a blank, so the line is cut there.
    for (std::size_t c = line.find('#'); c != std::string::npos; c = line.find('#', c + 1))
        if (c == 0 || line[c - 1] == ' ' || line[c - 1] == '\t') return line.erase(c);
    return line;
}

// Splits at blanks, with a quote counting only at the front of a word. Quoted pieces are joined
// again by one space each, so a run of blanks inside quotes becomes a single one.
Words words(const std::string& line) {
    Words out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w.front() == '"') {
            // A quoted word runs to the next quote.
            std::string rest = w;
            // The size test keeps a lone opening quote from passing as its own closing one.
            while (rest.size() < 2 || rest.back() != '"') {
                std::string more;
                if (!(in >> more)) break;
                rest += " " + more;
            }
            // A quote still open at the line's end takes all the words left and loses just its
            // opening mark. A closed "" gives an empty word.
            w = rest.size() >= 2 && rest.back() == '"' ? rest.substr(1, rest.size() - 2)
                                                       : rest.substr(1);
        }
        out.push_back(w);
    }
    return out;
}

bool read(Args a, FileStep& s, std::string&) {
    s.file = a[0];
    return true;
}

bool read(Args a, SetStep& s, std::string& problem) {
    if (!read_token(a[0], s.token, problem)) return false;
    if (s.token == 0) return problem = "token 0 is no token", false;
    return read_value(a[1], s.value, problem);
}

bool read(Args a, SendStep& s, std::string& problem) {
    if (!read_event(a[0], s.event, problem)) return false;
    // The range is checked here because read_event may accept a number outside it. Value and count
    // are optional, and when absent keep the step's 0 and 1.
    if (s.event < 0x10000 || s.event > 0x1FFFF)
        return problem = "bad key event '" + a[0] + "' (0x10000 to 0x1FFFF)", false;
    if (a.size() > 1 && !read_event_value(a[1], s.value, problem)) return false;
    if (a.size() > 2 && !integer(a[2], 1, 10000, s.count))
        return problem = "bad count '" + a[2] + "' (1 to 10000)", false;
    return true;
}

bool read(Args a, FramesStep& s, std::string& problem) {
    if (integer(a[0], 0, 1000000, s.frames)) return true;
    return problem = "bad frame count '" + a[0] + "'", false;
}

bool read(Args a, SecondsStep& s, std::string& problem) {
    double d;
    if (!number(a[0], d) || !(d >= 0) || d > 36000)
        return problem = "bad seconds '" + a[0] + "' (0 to 36000)", false;
    // Rounds up to whole frames. Taking off 1e-9 first keeps a rounding error in the division from
    // adding a frame: a quotient of 36.0000000001 gives 36, while 36.5 gives 37.
    s.frames = b7::saturate_i64(std::ceil(d / SimModel::kFrameSeconds - 1e-9));
    return true;
}

bool read(Args a, ClickStep& s, std::string& problem) {
    return read_gauge(a[0], s.gauge, problem) && read_point(a[1], a[2], s.at, problem) &&
           (a.size() < 4 || read_button(a[3], s.button, problem));
}

bool read(Args a, HoldStep& s, std::string& problem) {
    if (!read_gauge(a[0], s.gauge, problem) || !read_point(a[1], a[2], s.at, problem)) return false;
    if (!integer(a[3], 0, 100000, s.frames))
        return problem = "bad frame count '" + a[3] + "'", false;
    return a.size() < 5 || read_button(a[4], s.button, problem);
}

bool read(Args a, DragStep& s, std::string& problem) {
    return read_gauge(a[0], s.gauge, problem) && read_point(a[1], a[2], s.at, problem);
}

bool read(Args a, WindowStep& s, std::string& problem) { return read_window(a, s.window, problem); }

bool read(Args a, FeedStep& s, std::string& problem) {
    if (a[0] != "flightgear") return problem = "unknown feed '" + a[0] + "' (flightgear)", false;
    return FlightGearFeed::read_port(a[1], s.port, problem);
}

// Another word returns false with `problem` left empty, so the verb's usage is shown.
bool read(Args a, NightStep& s, std::string&) {
    s.on = a[0] == "on";
    return a[0] == "on" || a[0] == "off";
}

bool read(Args a, RenderStep& s, std::string& problem) {
    if (!stays_inside(a[0]))
        return problem = "render file '" + a[0] +
                         "' is outside the output folder (--out); a relative name without '..' "
                         "is wanted",
               false;
    s.file = a[0];
    // "screen" is tested before the window reader, so as the only word after the file it means the
    // whole screen and not a window of that title. With the file alone, the window stays None.
    s.screen = a.size() == 2 && a[1] == "screen";
    return a.size() == 1 || s.screen || read_window(a.subspan(1), s.window, problem);
}

bool read(Args a, ControlStep& s, std::string& problem) {
    if (!read_number(a[1], "value", s.value, problem)) return false;
    s.name = a[0];
    return aircraft::check_control(s.name, s.value, problem);
}

bool read(Args a, StartStep& s, std::string& problem) {
    s.air = a[0] == "air";
    // Two forms pass: "deck" alone, or "air" with three numbers. Others leave `problem` empty for
    // the usage to answer.
    if (!(a.size() == 1 && a[0] == "deck") && !(s.air && a.size() == 4)) return false;
    // clang-format off
    const struct { const char* what; double lo, hi; double* value; } fields[] = {
        {"altitude", 500, 40000, &s.feet}, {"heading", 0, 360, &s.heading},
        {"airspeed", 90, 350, &s.knots}};
    // clang-format on
    for (std::size_t i = 0; s.air && i < std::size(fields); ++i) {
        // Each row points at the step's own field, so number writes straight into it. Row i takes
        // word i + 1, as word 0 is "air": in "air 3000 270 140" the altitude is 3000, the heading
        // 270 and the airspeed 140.
        const auto& f = fields[i];
        if (number(a[i + 1], *f.value) && *f.value >= f.lo && *f.value <= f.hi) continue;
        char b[96];
        std::snprintf(b, sizeof b, "bad %s '%s' (%g to %g)", f.what, a[i + 1].c_str(), f.lo, f.hi);
        return problem = b, false;
    }
    return true;
}

bool read(Args a, PilotStep& s, std::string& problem) {
    s.what = a[0];
    if (a.size() == 1 && (a[0] == "off" || a[0] == "home")) return true;
    // With a wrong count of words, the answer and the `problem` are those of Holds::check for an
    // empty name.
    if (a.size() != 2) return aircraft::Holds::check("", 0, problem);
    return read_number(a[1], "value", s.value, problem) &&
           aircraft::Holds::check(s.what, s.value, problem);
}

namespace {

// Two numbers within their ranges, or the problem naming the verb.
bool two_in_range(Args a, const char* verb, const double (&lo)[2], const double (&hi)[2],
                  double& first, double& second, std::string& problem) {
    double* out[2] = {&first, &second};
    for (std::size_t i = 0; i < 2; ++i) {
        if (number(a[i], *out[i]) && *out[i] >= lo[i] && *out[i] <= hi[i]) continue;
        char b[128];
        std::snprintf(b, sizeof b, "bad %s value '%s' (%g to %g)", verb, a[i].c_str(), lo[i],
                      hi[i]);
        return problem = b, false;
    }
    return true;
}

}  // namespace

bool read(Args a, WeatherStep& s, std::string& problem) {
    // The braces hold the two lows, then the two highs: humidity runs from 0 to 100 and the
    // temperature from -40 to 50.
    if (!two_in_range(a, "weather", {0, -40}, {100, 50}, s.humidity, s.sea_level_c, problem))
        return false;
    // The line gives a percentage and the step keeps a fraction, so 65 becomes 0.65. The division
    // comes after the range check, which is in percent.
    s.humidity /= 100;
    return true;
}
bool read(Args a, WindStep& s, std::string& problem) {
    return two_in_range(a, "wind", {0, 0}, {360, 100}, s.from, s.knots, problem);
}
bool read(Args a, CarrierStep& s, std::string& problem) {
    return two_in_range(a, "carrier", {0, 0}, {360, 35}, s.course, s.knots, problem);
}
bool read(Args, ExpectCrashedStep&, std::string&) { return true; }
bool read(Args, ExpectTrappedStep&, std::string&) { return true; }

bool read(Args a, ExpectEventStep& s, std::string& problem) {
    if (!read_event(a[0], s.event, problem)) return false;
    // Without a second word the optional stays empty, which stands for any value; an explicit 0 is
    // a value to match.
    if (a.size() < 2) return true;
    std::uint32_t v;
    if (!read_event_value(a[1], v, problem)) return false;
    s.value = v;
    return true;
}

bool read(Args a, ExpectVarStep& s, std::string& problem) {
    return read_token(a[0], s.token, problem) && read_value(a[1], s.value, problem) &&
           (a.size() < 3 || read_number(a[2], "tolerance", s.tolerance, problem));
}

bool read(Args a, ExpectShownStep& s, std::string& problem) {
    return read_gauge(a[0], s.gauge, problem) && read_element(a[1], s, problem) &&
           read_number(a[2], "value", s.value, problem) &&
           (a.size() < 4 || read_number(a[3], "tolerance", s.tolerance, problem));
}

bool read(Args a, ExpectWindowStep& s, std::string& problem) {
    // The last word is the state and the words before it name the window, so "window 3 closed"
    // passes "window 3" on to read_window.
    if (a.back() != "open" && a.back() != "closed") return false;
    s.open = a.back() == "open";
    return read_window(a.first(a.size() - 1), s.window, problem);
}

}  // namespace bench::scenario
