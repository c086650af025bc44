/*
 * Splits the table's '|' separated texts into fields and formats scale numbers in their short
 * form.
 */
#include "resources/artwork/canvas.h"

#include <cmath>
#include <cstdio>

namespace b7art {

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last field has no separator after it, so an empty text still gives one empty field.
    out.push_back(cur);
    return out;
}
std::string part(const char* s, std::size_t i) {
    auto v = split(s);
    return i < v.size() ? v[i] : std::string();
}

std::string number_text(double v) {
    char buf[32];
    // Rounds to tenths first: 0.25 ends as ".3", and -0.04 prints as "-0", which becomes "0".
    const double r = std::round(v * 10) / 10;
    if (std::fabs(r - std::round(r)) < 1e-6)
        std::snprintf(buf, sizeof buf, "%.0f", r);
    else
        std::snprintf(buf, sizeof buf, "%.1f", r);
    std::string s = buf;
    if (s.rfind("0.", 0) == 0) s = s.substr(1);
    if (s == "-0") s = "0";
    return s;
}

}  // namespace b7art
