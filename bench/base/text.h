// Words as users write them: panel.cfg keys, section, gauge and module
// names and file names compare without regard to ASCII case, as the
// simulator and Windows compare them; a word that names nothing is answered
// with the nearest one it may be a typo of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// `s` with ASCII letters in lower case; other bytes as they are.
std::string lower(std::string s);
// Whether `a` and `b` are the same word but for ASCII case.
bool same_fold(std::string_view a, std::string_view b);

// " (did you mean 'X'?)" for the candidate X nearest to `word` (case
// ignored, edit distance; a word cut short finds the name it begins), or
// empty when none is near enough to be a likely typo: the one form every
// message about an unknown word ends with.
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);

// `text` safe to print on a terminal: control bytes, and bytes that are not
// UTF-8 (a binary file's), as \xNN; a backslash stays as it is. A message
// that quotes what a user's file holds prints it through this.
std::string printable(std::string_view text);

}  // namespace bench
