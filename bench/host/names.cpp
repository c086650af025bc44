/*
 * Translates between the numbers of tokens and key events and the words users type or read. The
 * vocabulary macros are expanded once into two constant tables, and both directions search these
 * linearly, so a row pointer handed out stays good while the program runs. Readers return false
 * with a message on bad input and leave the output untouched; describers fall back to the bare
 * number.
 */
#include "bench/host/names.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/base/text.h"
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
    // The first match wins, so if two rows shared a number, the earlier name would be the one
    // printed.
    for (const VocabularyName& r : rows)
        if (r.number == n) return &r;
    return nullptr;
}

bool read(const std::vector<VocabularyName>& rows, const char* what, const std::string& word,
          std::uint32_t& out, std::string& error) {
    if (word.empty()) {
        error = std::string("missing ") + what;
        return false;
    }
    // An identifier cannot start with a digit, so the first character settles whether this is a
    // number; a sign is never taken as one.
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        char* end = nullptr;
        errno = 0;
        // Decimal, or hexadecimal after 0x; a leading 0 is no octal.
        const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        const unsigned long long v = std::strtoull(word.c_str(), &end, hex ? 16 : 10);
        // The whole word must be used up and fit 32 bits: 12ab and 4294967296 both fail.
        if (errno || *end || v > 0xFFFFFFFFull) {
            error = std::string("bad ") + what + " '" + word + "' (a name or a number)";
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    std::vector<std::string> names;
    for (const VocabularyName& r : rows) {
        if (same_fold(word, r.name)) {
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
        // With both marks only the u is cut, since base 16 parsing accepts the 0x itself: 0xFu
        // leaves 0xF, giving 15.
        const std::string digits = suffixed ? word.substr(0, word.size() - 1) : word.substr(2);
        const unsigned long long v = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
        // strtoull would skip blanks and accept a sign, so the first character must be a digit; a
        // letter passed here in a decimal, as in au, still fails because nothing is converted.
        if (!digits.empty() && std::isxdigit(static_cast<unsigned char>(digits[0])) && !errno &&
            !*end && v <= 0xFFFFFFFFull) {
            value = {true, 0, static_cast<std::uint32_t>(v)};
            return true;
        }
    } else if (!word.empty()) {
        const double d = std::strtod(word.c_str(), &end);
        // Rejects inf, nan and overflow such as 1e999. A plain 12 becomes the double 12.0, while
        // 12u above becomes an integer.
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
    // Pads to five hex digits, so 0x2C prints as 0x0002C; larger numbers take up to eight, which
    // the buffer holds.
    std::snprintf(b, sizeof b, "0x%05" PRIX32, event);
    const VocabularyName* r = event_by_number(event);
    return r ? std::string(b) + " " + r->name : std::string(b);
}

std::string describe_token(std::uint32_t token) {
    const VocabularyName* r = token_by_number(token);
    return r ? std::to_string(token) + " " + r->name : std::to_string(token);
}

}  // namespace bench
