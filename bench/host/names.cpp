#include "bench/host/names.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/host/vocabulary.h"
#include "module/vocabulary.h"

namespace bench {

namespace {

// clang-format off
#define B7_NAME_ROW(identifier, number, meaning) VocabularyName{#identifier, number, meaning},
const std::vector<VocabularyName> kTokens = {B7_TOKENS(B7_NAME_ROW) B7_MODEL_VARS(B7_NAME_ROW)};
const std::vector<VocabularyName> kEvents = {B7_EVENTS(B7_NAME_ROW)};
#undef B7_NAME_ROW
// clang-format on

const VocabularyName* by_number(const std::vector<VocabularyName>& rows, std::uint32_t n) {
    for (const VocabularyName& r : rows)
        if (r.number == n) return &r;
    return nullptr;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool same_name(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return i == a.size() && !b[i];
}

// Levenshtein distance, case ignored; the words a user writes are short, so
// the two rows stay small.
std::size_t distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1,
                               prev[j - 1] + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

bool read(const std::vector<VocabularyName>& rows, const char* what, const std::string& word,
          std::uint32_t& out, std::string& error) {
    if (word.empty()) {
        error = std::string("missing ") + what;
        return false;
    }
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        char* end = nullptr;
        errno = 0;
        // Decimal, or hexadecimal after 0x; a leading 0 is no octal.
        const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        const unsigned long long v = std::strtoull(word.c_str(), &end, hex ? 16 : 10);
        if (errno || *end || v > 0xFFFFFFFFull) {
            error = std::string("bad ") + what + " '" + word + "' (a name or a number)";
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    std::vector<std::string> names;
    for (const VocabularyName& r : rows) {
        if (same_name(word, r.name)) {
            out = r.number;
            return true;
        }
        names.push_back(r.name);
    }
    error = std::string("unknown ") + what + " '" + word + "'" + did_you_mean(word, names);
    return false;
}

}  // namespace

const std::vector<VocabularyName>& token_names() { return kTokens; }
const std::vector<VocabularyName>& event_names() { return kEvents; }
const VocabularyName* token_by_number(std::uint32_t token) { return by_number(kTokens, token); }
const VocabularyName* event_by_number(std::uint32_t event) { return by_number(kEvents, event); }

bool read_token(const std::string& word, std::uint32_t& token, std::string& error) {
    return read(kTokens, "token", word, token, error);
}
bool read_event(const std::string& word, std::uint32_t& event, std::string& error) {
    return read(kEvents, "key event", word, event, error);
}

bool read_value(const std::string& word, TokenValue& value, std::string& error) {
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const bool suffixed = word.size() > 1 && word.back() == 'u';
    char* end = nullptr;
    errno = 0;
    if (hex || suffixed) {
        const std::string digits = suffixed ? word.substr(0, word.size() - 1) : word.substr(2);
        const unsigned long long v = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
        if (!digits.empty() && std::isxdigit(static_cast<unsigned char>(digits[0])) && !errno &&
            !*end && v <= 0xFFFFFFFFull) {
            value = {true, 0, static_cast<std::uint32_t>(v)};
            return true;
        }
    } else if (!word.empty()) {
        const double d = std::strtod(word.c_str(), &end);
        if (!*end && std::isfinite(d)) {
            value = {false, d, 0};
            return true;
        }
    }
    error = "bad value '" + word + "' (a number; 0x... or ...u for a 32-bit integer)";
    return false;
}

std::string describe_event(std::uint32_t event) {
    char b[24];
    std::snprintf(b, sizeof b, "0x%05" PRIX32, event);
    const VocabularyName* r = event_by_number(event);
    return r ? std::string(b) + " " + r->name : std::string(b);
}

std::string describe_token(std::uint32_t token) {
    const VocabularyName* r = token_by_number(token);
    return r ? std::to_string(token) + " " + r->name : std::to_string(token);
}

std::string nearest_name(const std::string& word, const std::vector<std::string>& candidates) {
    // A word cut short (RADIO_STACK for RADIO_STACK_PANEL): the shortest
    // name it begins.
    std::string best;
    for (const std::string& c : candidates)
        if (word.size() >= 3 && c.size() > word.size() &&
            same_name(word, c.substr(0, word.size()).c_str()) &&
            (best.empty() || c.size() < best.size()))
            best = c;
    if (!best.empty()) return best;
    std::size_t best_d = static_cast<std::size_t>(-1);
    for (const std::string& c : candidates) {
        std::size_t d = distance(word, c);
        // A typo in a word cut short (RADIO_STAK): as near as its start.
        for (std::size_t k = word.size(); word.size() >= 4 && k <= word.size() + 1 && k < c.size();
             ++k)
            d = std::min(d, distance(word, c.substr(0, k)) + 1);
        if (d < best_d) best_d = d, best = c;
    }
    // A typo: a few letters wrong, more in a long name; a name that shares
    // nothing with the word is no suggestion.
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    return best_d <= allowed && best_d < word.size() ? best : std::string();
}

std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string n = nearest_name(word, candidates);
    return n.empty() ? std::string() : " (did you mean " + n + "?)";
}

}  // namespace bench
