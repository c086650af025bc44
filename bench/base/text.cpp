#include "bench/base/text.h"

#include <algorithm>

namespace bench {

namespace {

constexpr char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Levenshtein distance, case ignored; the words a user writes are short, so
// the two rows stay small.
std::size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1,
                               prev[j - 1] + (fold(a[i - 1]) == fold(b[j - 1]) ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// The candidate nearest to `word`, or empty when none is near enough.
std::string nearest_name(std::string_view word, const std::vector<std::string>& candidates) {
    // A word cut short (RADIO_STACK for RADIO_STACK_PANEL): the shortest
    // name it begins.
    std::string best;
    for (const std::string& c : candidates)
        if (word.size() >= 3 && c.size() > word.size() &&
            same_fold(word, std::string_view(c).substr(0, word.size())) &&
            (best.empty() || c.size() < best.size()))
            best = c;
    if (!best.empty()) return best;
    // A typo: a few letters wrong, more in a long name; a name that shares
    // nothing with the word is no suggestion.
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    std::size_t best_d = static_cast<std::size_t>(-1);
    for (const std::string& c : candidates) {
        // The distance is at least the difference in length: a word longer
        // than a name by more than is allowed (a 16 MiB line) is not
        // measured against it at all.
        if (c.size() + allowed < word.size()) continue;
        std::size_t d = distance(word, c);
        // A typo in a word cut short (RADIO_STAK): as near as its start.
        for (std::size_t k = word.size(); word.size() >= 4 && k <= word.size() + 1 && k < c.size();
             ++k)
            d = std::min(d, distance(word, std::string_view(c).substr(0, k)) + 1);
        if (d < best_d) best_d = d, best = c;
    }
    return best_d <= allowed && best_d < word.size() ? best : std::string();
}

}  // namespace

std::string printable(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escape(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence of 2 to 4 bytes, no overlong form, no C1
        // control (U+0080 to U+009F), stays; any other byte is escaped.
        const std::size_t n = c >= 0xF0 && c <= 0xF4  ? 4
                              : c >= 0xE0             ? 3
                              : c >= 0xC2 && c < 0xE0 ? 2
                                                      : 0;
        bool whole = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (whole && n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            whole = false;
        if (whole && n == 3 && c == 0xE0 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            whole = false;
        if (whole && n == 4 && c == 0xF0 && static_cast<unsigned char>(text[i + 1]) < 0x90)
            whole = false;
        if (whole) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            escape(c);
            ++i;
        }
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = fold(c);
    return s;
}

bool same_fold(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string n = nearest_name(word, candidates);
    return n.empty() ? std::string() : " (did you mean '" + n + "'?)";
}

}  // namespace bench
