/*
 * Turns the words of argv into the files and options of one command, and prints that command's
 * help and its usage mistakes. parse() walks the words and hands each option to take_option(),
 * which checks it against the command's own option list and stores its text in Args. Numbers stay
 * text until whole_number() or number() asks for one, so a malformed number is noticed only then.
 * a.command must be set before parse(), which follows the pointer at once.
 */
#include "bench/base/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bench/base/text.h"

namespace bench::command_line {

namespace {

const Option* find_option(const Command& c, const std::string& name) {
    for (const Option& o : c.options)
        if (name == o.name) return &o;
    return nullptr;
}

std::vector<std::string> option_names(const Command& c) {
    std::vector<std::string> out;
    for (const Option& o : c.options) out.push_back(o.name);
    return out;
}

// Takes the option argv[i] names, and its value (after '=' or the next
// word, which `i` then steps over). False when the mistake is said.
bool take_option(int argc, char* const* argv, int& i, Args& a) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const Option* o = find_option(*a.command, name);
    if (!o) {
        usage_error(a,
                    "unknown option '" + name + "'" + did_you_mean(name, option_names(*a.command)));
        return false;
    }
    if (!o->value) {
        if (eq != std::string::npos) {
            usage_error(a, "option '" + name + "' takes no value");
            return false;
        }
        a.options.emplace(name, "");
        return true;
    }
    // With '=', the value is missing when '=' ends the word, as in '--out='; without it, when no
    // word follows. The next word is taken whatever it looks like, so '--out --x' stores '--x' as
    // the value.
    if (eq != std::string::npos ? eq + 1 == arg.size() : i + 1 >= argc) {
        usage_error(a, "option '" + name + "' needs a value (" + o->value + ")");
        return false;
    }
    a.options.emplace(name, eq != std::string::npos ? arg.substr(eq + 1) : argv[++i]);
    return true;
}

// 0.1, 8, 1000000: a bound as a user would write it.
std::string shortest(double x) {
    // Fifteen digits keep 0.1 from printing as 0.10000000000000001, while the six that %g uses by
    // default would turn 1000000 into 1e+06.
    char b[32];
    std::snprintf(b, sizeof b, "%.15g", x);
    return b;
}
std::string shortest(long long x) { return std::to_string(x); }

// Option `name` as `read` (strtoll, strtod) reads it, within [lo, hi];
// `otherwise` when it is not given.
template <class T, class Read>
bool numeric(const Args& a, const char* name, T lo, T hi, T otherwise, T& out, const char* kind,
             Read read) {
    out = otherwise;
    if (!a.has(name)) return true;
    const std::string v = a.value(name);
    char* end = nullptr;
    // strtoll and strtod set errno on overflow but never clear it. The clamped result strtoll then
    // returns could still lie within the bounds, so the range test alone would not catch it.
    errno = 0;
    const T x = v.empty() ? T{} : read(v.c_str(), &end);
    // *end must be the closing zero: '12x' is refused, and so is '1e3' as a whole number, though
    // number() reads it as 1000. A NaN fails both comparisons.
    if (!v.empty() && !errno && !*end && x >= lo && x <= hi) {
        out = x;
        return true;
    }
    usage_error(a, std::string(name) + " '" + v + "' is not " + kind + " from " + shortest(lo) +
                       " to " + shortest(hi));
    return false;
}

}  // namespace

std::string Args::value(const std::string& name, const std::string& otherwise) const {
    // A multimap keeps equal keys in the order they were inserted, which is their order on the
    // command line; values() relies on this too.
    auto it = options.equal_range(name);
    if (it.first == it.second) return otherwise;
    return std::prev(it.second)->second;  // the last one given counts
}

std::vector<std::string> Args::values(const std::string& name) const {
    std::vector<std::string> out;
    for (auto [it, end] = options.equal_range(name); it != end; ++it) out.push_back(it->second);
    return out;
}

int usage_error(const Args& a, const std::string& message) {
    const std::string cmd =
        std::string(kProgram) + (a.command ? std::string(" ") + a.command->name : "");
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", cmd.c_str(), message.c_str(), cmd.c_str());
    return 2;
}

Parsed parse(int argc, char* const* argv, int first, Args& a) {
    const Command& c = *a.command;
    bool options_end = false;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone '-' counts as a file because it is shorter than two characters, and after '--'
        // even '-x' does.
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            a.files.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "-h" || arg == "--help") {
            // Help comes before the file counts, which are checked after the loop, but not before
            // a mistake in an earlier word.
            return Parsed::Help;
        } else if (!take_option(argc, argv, i, a)) {
            return Parsed::Wrong;
        }
    }
    if (a.files.size() < c.min_files) {
        usage_error(a, std::string("missing arguments (usage: ") + kProgram + " " + c.name + " " +
                           c.synopsis + ")");
        return Parsed::Wrong;
    }
    if (a.files.size() > c.max_files) {
        usage_error(a, "too many arguments: '" + a.files.back() + "'");
        return Parsed::Wrong;
    }
    return Parsed::Run;
}

void print_help(const Command& c) {
    std::printf("usage: %s %s %s\n\n%s\n\noptions:\n", kProgram, c.name, c.synopsis, c.summary);
    for (const Option& o : c.options) {
        const std::string left = std::string(o.name) + (o.value ? std::string("=") + o.value : "");
        std::printf("  %-22s %s\n", left.c_str(), o.help);
    }
    std::printf("  %-22s %s\n", "-h, --help", "this text");
}

bool whole_number(const Args& a, const char* name, long long lo, long long hi, long long otherwise,
                  long long& out) {
    return numeric(a, name, lo, hi, otherwise, out, "a whole number",
                   [](const char* s, char** end) { return std::strtoll(s, end, 10); });
}

bool number(const Args& a, const char* name, double lo, double hi, double otherwise, double& out) {
    return numeric(a, name, lo, hi, otherwise, out, "a number",
                   [](const char* s, char** end) { return std::strtod(s, end); });
}

}  // namespace bench::command_line
