// Words as users write them: panel.cfg keys, section, gauge and module
// names and file names compare without regard to ASCII case, as the
// simulator and Windows compare them.
#pragma once

#include <string>
#include <string_view>

namespace bench {

// `s` with ASCII letters in lower case; other bytes as they are.
std::string lower(std::string s);
// Whether `a` and `b` are the same word but for ASCII case.
bool same_fold(std::string_view a, std::string_view b);

}  // namespace bench
