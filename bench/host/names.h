// Names for users: every token and key event the module uses has a name of
// its own (module/vocabulary.h), written as an identifier
// (indicated_airspeed, master_circuit_1_toggle). Scenarios, --set, `show`
// and the logs take and print a name or a number alike; an unknown name is
// an error that suggests the nearest one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct VocabularyName {
    const char* name;      // identifier
    std::uint32_t number;  // token or key event
    const char* meaning;   // units (tokens) or what it does (events)
};

// Every row of the vocabulary, in its order.
const std::vector<VocabularyName>& token_names();
const std::vector<VocabularyName>& event_names();

// The row of a number, or null.
const VocabularyName* token_by_number(std::uint32_t token);
const VocabularyName* event_by_number(std::uint32_t event);

// A token or key event as a user writes it: a name, or a number (decimal
// or 0x hexadecimal). False with `error` ("unknown token 'x' (did you mean
// y?)") for anything else.
bool read_token(const std::string& word, std::uint32_t& token, std::string& error);
bool read_event(const std::string& word, std::uint32_t& event, std::string& error);

// A variable's value as a user writes it: a number is a double; 0x... or
// ...u is the 32-bit integer that radio and selector tokens carry.
struct TokenValue {
    bool integer = false;
    double d = 0;
    std::uint32_t u = 0;
};
bool read_value(const std::string& word, TokenValue& value, std::string& error);

// "0x102C1 master_circuit_1_toggle" or "0x10999" for a number without a name.
std::string describe_event(std::uint32_t event);
// "759 master_circuit_1" or "999".
std::string describe_token(std::uint32_t token);

}  // namespace bench
