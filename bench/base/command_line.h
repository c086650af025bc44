// The bench's command line, read one way for every command: options and
// files in any order, --opt=value or --opt value, `--` ends the options,
// -h or --help asks for the command's help. A mistake is one form, on
// stderr, exit 2:
//   gaugebench COMMAND: MESSAGE
//   Try 'gaugebench COMMAND --help'.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench::command_line {

// The program the messages name.
inline constexpr const char* kProgram = "gaugebench";

struct Option {
    const char* name;   // "--out"
    const char* value;  // "FILE"; null: a flag
    const char* help;
};

struct Args;
struct Command {
    const char* name;
    const char* synopsis;  // after "gaugebench NAME "
    const char* summary;
    std::vector<Option> options;
    std::size_t min_files, max_files;
    int (*run)(const Args&);
};

// What the command line gave a command: its files in order and its options
// by name, each value as written (a flag's value is empty).
struct Args {
    const Command* command = nullptr;
    std::vector<std::string> files;
    std::multimap<std::string, std::string> options;

    bool has(const std::string& name) const { return options.count(name) > 0; }
    // The last value given, or `otherwise`.
    std::string value(const std::string& name, const std::string& otherwise = {}) const;
    // Every value given, in order (a repeatable option).
    std::vector<std::string> values(const std::string& name) const;
};

// Says a usage mistake in the one form; returns 2, the exit status.
int usage_error(const Args& a, const std::string& message);

// What parse() found.
enum class Parsed {
    Run,    // the files and options fit the command
    Help,   // -h or --help
    Wrong,  // a mistake, said; exit 2
};
// Reads argv[first..argc) as the files and options of a.command's row.
Parsed parse(int argc, char* const* argv, int first, Args& a);

// "usage: gaugebench NAME SYNOPSIS", the summary and every option.
void print_help(const Command& c);

// A numeric option within [lo, hi], or `otherwise` when it is not given;
// false (and the mistake said) when it is given and is not one.
bool whole_number(const Args& a, const char* name, long long lo, long long hi, long long otherwise,
                  long long& out);
bool number(const Args& a, const char* name, double lo, double hi, double otherwise, double& out);

}  // namespace bench::command_line
