/*
 * Holds a panel's text as lines that keep their own ends, and changes them in place so that
 * comments, spacing and line ends elsewhere go back as they were read. An edit copies the lines,
 * changes the copy and hands it to commit, which stacks the old text for undo and parses again, so
 * that the line numbers of the parsed panel fit the text. A second copy, the file as last read or
 * written, is the base of a three-way merge when the file changes on disk; edits that clash with
 * it block saving until one side is chosen. The functions at the end work on plain boxes in window
 * coordinates, for hit tests, selection, snapping and resizing, and do not touch the document.
 */
#include "bench/panel/panel_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/base/files.h"
#include "bench/base/limits.h"
#include "bench/base/text.h"
#include "module/saturate.h"

namespace bench {

namespace {

// The UTF-8 byte order mark. It is kept apart from the lines, so that the first line's text starts
// with its own first character.
constexpr const char* kBom = "\xEF\xBB\xBF";

bool space(char c) { return c == ' ' || c == '\t'; }

// [begin, end) of `s` within [from, to) without the spaces around it.
std::pair<std::size_t, std::size_t> trimmed(const std::string& s, std::size_t from,
                                            std::size_t to) {
    while (from < to && space(s[from])) ++from;
    while (to > from && space(s[to - 1])) --to;
    // A range of nothing but spaces comes back empty and placed at `to`, so a value written into
    // it lands behind the spaces.
    return {from, to};
}

// Where a line's comment starts (its end when it has none): "//" as the
// reader takes it.
std::size_t comment_at(const std::string& text) {
    const auto c = text.find("//");
    return c == std::string::npos ? text.size() : c;
}

// The key of a key=value line in lower case; empty for anything else.
std::string key_of(const std::string& text) {
    // The equals sign must stand before the comment: "// a=b" has no key. A line that starts with
    // ';' or '[' has none either, so "; gauge01=..." does not count as a gauge.
    const std::size_t end = comment_at(text);
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq >= end) return {};
    const auto [b, e] = trimmed(text, 0, eq);
    if (b < e && (text[b] == ';' || text[b] == '[')) return {};
    return lower(text.substr(b, e - b));
}

// A section header line ("[Window01]").
bool header(const std::string& text) {
    // The comment is cut off first, so "// [Window01]" does not start a section.
    const auto [b, e] = trimmed(text, 0, comment_at(text));
    return b < e && text[b] == '[';
}

// NN of a gaugeNN key, or -1.
int gauge_number(const std::string& key) {
    // One to four digits may follow "gauge", which keeps the number at 9999 or less and the sum
    // below from overflowing. The key must be in lower case already, as key_of gives it. "gauge7"
    // and "gauge007" are both 7.
    if (key.size() <= 5 || key.compare(0, 5, "gauge") != 0 || key.size() > 9) return -1;
    int n = 0;
    for (std::size_t i = 5; i < key.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

// The fields of a key=value line's value: [begin, end) of each, trimmed.
std::vector<std::pair<std::size_t, std::size_t>> fields(const std::string& text) {
    // There is at least one field, empty for "gauge00=". "gauge00=a!b, 10,20 // x, y" gives "a!b",
    // "10" and "20", since a comma at or past the comment ends nothing. The offsets are into
    // `text` and go stale once it changes. The line must have an '=' before its comment.
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const std::size_t end = comment_at(text);
    std::size_t at = text.find('=') + 1;
    for (;;) {
        const auto comma = text.find(',', at);
        const std::size_t to = comma == std::string::npos || comma >= end ? end : comma;
        out.push_back(trimmed(text, at, to));
        if (to == end) return out;
        at = to + 1;
    }
}

// Digits with an optional sign; a sign alone or an empty string is no number. The size of the
// number is not checked.
bool whole_number(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The separator the line's value writes between its fields: "," or ", ".
std::string separator(const std::string& text) {
    // The first comma after the '=' decides for the whole line; a tab after it counts as a space.
    const auto eq = text.find('=');
    const auto comma = text.find(',', eq == std::string::npos ? 0 : eq);
    return comma != std::string::npos && comma + 1 < text.size() && space(text[comma + 1]) ? ", "
                                                                                           : ",";
}

// A fraction of the screen as a designer writes it: "0.25", "1.0".
std::string fraction(double v) {
    char s[32];
    // Four decimals, then the loop drops zeros but leaves one after the point: 0.25 goes from
    // "0.2500" to "0.25", and 1 from "1.0000" to "1.0". The callers keep the value within -4 to 4,
    // so the buffer is ample.
    std::snprintf(s, sizeof s, "%.4f", v);
    std::string out = s;
    while (out.size() > 1 && out.back() == '0' && out[out.size() - 2] != '.') out.pop_back();
    // A small negative value such as -0.00001 rounds to "-0.0000", which the loop shortens to
    // "-0.0"; the sign is dropped.
    return out == "-0.0" ? "0.0" : out;
}

// The gauge line `text` with x, y, w, h written in place of its own numbers;
// a size the line does not give is added after its last number.
std::string with_place(const std::string& text, int x, int y, int w, int h) {
    // Field 0 is the gauge's name, 1 and 2 are x and y, 3 and 4 the size if they are numbers.
    // Fields 1 and 2 are used without a check, so the line must have them.
    const auto f = fields(text);
    auto token = [&](std::size_t i) { return text.substr(f[i].first, f[i].second - f[i].first); };
    // A fourth field that is no number is not a width, and then the fifth is not taken as a height
    // even if it is one. The size is put in before such fields and they stay.
    const bool has_w = f.size() > 3 && whole_number(token(3));
    const bool has_h = has_w && f.size() > 4 && whole_number(token(4));
    const std::string sep = separator(text);
    std::string out = text;
    auto put = [&](std::size_t i, int v) {
        out.replace(f[i].first, f[i].second - f[i].first, std::to_string(v));
    };
    // Right to left, so that the offsets before stay good.
    if (has_h) {
        put(4, h);
    } else if (has_w && h) {
        // With "a!b,1,2,30" and the size 50 by 60, ",60" goes in after the 30 first, and then the
        // 30 becomes 50. A height of 0 is not added where the line has none.
        out.insert(f[3].second, sep + std::to_string(h));
    }
    if (has_w) {
        put(3, w);
    } else if (w || h) {
        // A height cannot stand without a width before it, so w = 0 with h = 40 writes ",0,40".
        // With both 0 the line stays without a size.
        out.insert(f[2].second, sep + std::to_string(w) + (h ? sep + std::to_string(h) : ""));
    }
    put(2, y);
    put(1, x);
    return out;
}

bool in_limits(int x, int y, int w, int h) {
    // limits::pixels wants somewhere to put its count; just its verdict on the size matters here.
    // A side of 0 passes the range checks, as 0 stands for a size not given.
    std::size_t pixels = 0;
    return std::abs(x) <= limits::kMaxCoord && std::abs(y) <= limits::kMaxCoord && w >= 0 &&
           h >= 0 && w <= limits::kMaxSide && h <= limits::kMaxSide && limits::pixels(w, h, pixels);
}

using Lines = std::vector<PanelDocument::Line>;

// Each line keeps the end it had, so join gives the same bytes back: "ab\r\ncd" becomes "ab" with
// "\r\n" and "cd" with an empty end. A text that ends in a newline gets no empty line after it.
void split_lines(const std::string& bytes, std::string& bom, Lines& lines) {
    std::size_t at = 0;
    bom.clear();
    lines.clear();
    if (bytes.compare(0, 3, kBom) == 0) bom = kBom, at = 3;
    while (at < bytes.size()) {
        const auto nl = bytes.find('\n', at);
        if (nl == std::string::npos) {
            lines.push_back({bytes.substr(at), ""});
            break;
        }
        // The test nl > at keeps the look back inside this line; at an empty first line it would
        // otherwise read before the start. `cr` then counts as 0 or 1 in the length.
        const bool cr = nl > at && bytes[nl - 1] == '\r';
        lines.push_back({bytes.substr(at, nl - at - cr), cr ? "\r\n" : "\n"});
        at = nl + 1;
    }
}

std::string join(const std::string& bom, const Lines& lines) {
    std::string out = bom;
    for (const auto& l : lines) out += l.text + l.end;
    return out;
}

// ---- A line-by-line merge of two sets of changes to one text ---------------------

// Lines [b0, b1) of the base replaced by `lines`.
struct Hunk {
    // Counted from 0. With b0 == b1 nothing is replaced and the lines go in before base line b0;
    // with no lines the range is deleted.
    int b0, b1;
    Lines lines;
    bool operator==(const Hunk&) const = default;
};

// The changes from `base` to `other`, in order: the longest common
// subsequence of lines between the common head and tail. Past a size where
// the table would be large, the middle is one change (merging then finds a
// conflict sooner, never a wrong merge).
std::vector<Hunk> changes(const Lines& base, const Lines& other) {
    std::size_t head = 0;
    while (head < base.size() && head < other.size() && base[head] == other[head]) ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head. For the base "A" and the other text "A A", the head
    // takes the one line, the tail stays 0, and the change is an insertion at 1 instead of an
    // overlap.
    while (tail < base.size() - head && tail < other.size() - head &&
           base[base.size() - 1 - tail] == other[other.size() - 1 - tail])
        ++tail;
    const std::size_t n = base.size() - head - tail, m = other.size() - head - tail;
    std::vector<Hunk> out;
    if (n == 0 && m == 0) return out;
    // Cells of the table; in 64 bits, where a 32-bit size_t would wrap.
    constexpr std::uint64_t kMaxTable = 4u << 20;
    // When one middle is empty, the change is a plain insertion or deletion and needs no table.
    // The limit is 4,194,304 cells, so 2047 lines against 2047 still fit (2048 * 2048), at four
    // bytes a cell.
    if (n == 0 || m == 0 || (std::uint64_t{n} + 1) * (std::uint64_t{m} + 1) > kMaxTable) {
        out.push_back({static_cast<int>(head), static_cast<int>(head + n),
                       Lines(other.begin() + static_cast<long>(head),
                             other.begin() + static_cast<long>(head + m))});
        return out;
    }
    // lcs[i][j]: the common lines of base[head+i..] and other[head+j..].
    std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lcs[i * (m + 1) + j]; };
    // Filled from the last row and column back, since a cell needs those below and to the right of
    // it. The extra row and column stay 0: nothing is in common with an empty rest.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = base[head + i] == other[head + j] ? at(i + 1, j + 1) + 1
                                                         : std::max(at(i + 1, j), at(i, j + 1));
    // Walks both texts from the front and gathers lines that differ into one change until a common
    // line ends it. With base A B C and other A X C the middles are B and X: X is added, B is
    // passed over, and the change is [1, 2) with X.
    std::size_t i = 0, j = 0;
    Hunk cur{-1, -1, {}};
    auto flush = [&] {
        if (cur.b0 >= 0) out.push_back(cur);
        cur = {-1, -1, {}};
    };
    while (i < n || j < m) {
        if (i < n && j < m && base[head + i] == other[head + j]) {
            flush();
            ++i, ++j;
            continue;
        }
        if (cur.b0 < 0) cur.b0 = cur.b1 = static_cast<int>(head + i);
        // Takes the step that keeps the longer common rest, and the other text's line first when
        // they tie. Once one side is used up, the rest of the other follows; the order of the
        // tests keeps the table from being read past its edge.
        if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
            cur.lines.push_back(other[head + j++]);
        } else {
            ++i;
            cur.b1 = static_cast<int>(head + i);
        }
    }
    flush();
    return out;
}

// Whether changes of the two sides cannot both be made: they replace lines
// in common, or insert at the same place, or one inserts inside the other.
bool clash(const Hunk& a, const Hunk& b) {
    // The same change made on both sides is no clash; merge makes it once.
    if (a == b) return false;
    if (a.b0 == a.b1 && b.b0 == b.b1) return a.b0 == b.b0;
    // An insertion at either edge of a replaced range does not clash. With [3, 5) replaced, one at
    // 3 goes before it and one at 5 after it, while one at 4 would land among lines that are gone.
    if (a.b0 == a.b1) return a.b0 > b.b0 && a.b0 < b.b1;
    if (b.b0 == b.b1) return b.b0 > a.b0 && b.b0 < a.b1;
    return a.b0 < b.b1 && b.b0 < a.b1;
}

// `base` with the changes of both sides; false and the clashing base lines
// (from 1) when they clash.
bool merge(const Lines& base, const Lines& ours, const Lines& theirs, Lines& out,
           std::vector<std::pair<int, int>>& clashes) {
    const std::vector<Hunk> a = changes(base, ours), b = changes(base, theirs);
    for (const Hunk& x : a)
        for (const Hunk& y : b)
            if (clash(x, y))
                clashes.emplace_back(std::min(x.b0, y.b0) + 1,
                                     std::max({x.b1, y.b1, x.b0 + 1, y.b0 + 1}));
    if (!clashes.empty()) return false;
    std::vector<Hunk> all = a;
    for (const Hunk& y : b)
        if (std::find(a.begin(), a.end(), y) == a.end()) all.push_back(y);
    // An insertion before a change that starts where it is.
    std::stable_sort(all.begin(), all.end(), [](const Hunk& x, const Hunk& y) {
        // In the other order, the copying below would have moved past a replaced range already
        // when it came to an insertion at its start, and would be asked for a range that runs
        // backwards.
        return x.b0 != y.b0 ? x.b0 < y.b0 : (x.b0 == x.b1) > (y.b0 == y.b1);
    });
    out.clear();
    // The first base line not yet copied or replaced. The changes are sorted and do not overlap,
    // so it is not past the next change's start.
    int pos = 0;
    for (const Hunk& h : all) {
        out.insert(out.end(), base.begin() + pos, base.begin() + h.b0);
        out.insert(out.end(), h.lines.begin(), h.lines.end());
        pos = h.b1;
    }
    out.insert(out.end(), base.begin() + pos, base.end());
    return true;
}

}  // namespace

// ---- The document -----------------------------------------------------------------

bool PanelDocument::open(const std::string& path, std::string& error) {
    std::string bytes;
    bool missing = false;
    if (!read_input_file(path, limits::kMaxTextFile, bytes, error, &missing)) return false;
    load(bytes, path);
    // Set after load, which clears it. It makes save compare the file with what was read before
    // writing over it.
    on_disk_ = true;
    return true;
}

// Starts afresh: the text and the disk copy are the same, the undo and redo stacks are empty, and
// the next save over an existing file makes a new backup. Without open, on_disk_ stays false, and
// save does not compare the file first.
void PanelDocument::load(const std::string& bytes, const std::string& path) {
    path_ = path;
    split_lines(bytes, bom_, lines_);
    disk_ = lines_;
    disk_bom_ = bom_;
    disk_bytes_ = bytes;
    undo_.clear();
    redo_.clear();
    backed_up_ = conflict_ = on_disk_ = false;
    parse();
}

std::string PanelDocument::bytes() const { return join(bom_, lines_); }

// The mark is left out, but every line goes in, so a line number from the reader, counted from 1,
// is an index into lines_ plus one. Pointers that window and gauge gave out earlier are stale
// after this.
void PanelDocument::parse() { cfg_ = parse_panel_cfg(join("", lines_), path_, PanelCfgChecks{}); }

// The first window with the number wins if there are several, and gauge does the same within it.
// The pointer goes into cfg_ and holds until the next parse.
const WindowCfg* PanelDocument::window(int number) const {
    for (const WindowCfg& w : cfg_.windows)
        if (w.number == number) return &w;
    return nullptr;
}

const GaugeLine* PanelDocument::gauge(int window_number, int number) const {
    if (const WindowCfg* w = window(window_number))
        for (const GaugeLine& g : w->gauges)
            if (g.number == number) return &g;
    return nullptr;
}

std::string PanelDocument::line_text(int line) const {
    return line >= 1 && line <= static_cast<int>(lines_.size()) ? lines_[line - 1].text : "";
}

void PanelDocument::commit(Lines next) {
    // Within a group the first commit alone stacks the old text; later ones replace the current
    // text, so one undo takes back the whole group. The old mark is stacked too, which is why
    // callers that change bom_ do so after commit.
    if (!group_ || !grouped_) undo_.emplace_back(bom_, std::move(lines_));
    grouped_ = group_ > 0;
    // The steps undone before led on from the text just replaced, so they can no longer be redone.
    redo_.clear();
    lines_ = std::move(next);
    parse();
}

// Moves the text one step back (from the undo stack) or forward.
bool PanelDocument::step(std::vector<std::pair<std::string, Lines>>& from,
                         std::vector<std::pair<std::string, Lines>>& to) {
    // undo and redo call this with the two stacks swapped. The current text goes onto the other
    // stack before it is replaced, so each step can be reversed. The disk copy is left alone, as
    // the file has not changed.
    if (from.empty()) return false;
    to.emplace_back(bom_, std::move(lines_));
    bom_ = std::move(from.back().first);
    lines_ = std::move(from.back().second);
    from.pop_back();
    parse();
    return true;
}

bool PanelDocument::undo() { return step(undo_, redo_); }
bool PanelDocument::redo() { return step(redo_, undo_); }

// The line end most lines have (CRLF when none has one).
std::string PanelDocument::newline() const {
    std::size_t crlf = 0, lf = 0;
    for (const Line& l : lines_) {
        if (l.end == "\r\n") ++crlf;
        if (l.end == "\n") ++lf;
    }
    // A tie goes to CRLF, as does a text with no line ends at all.
    return lf > crlf ? "\n" : "\r\n";
}

int PanelDocument::section_end(int header_line) const {
    int last = header_line;
    for (int i = header_line; i < static_cast<int>(lines_.size()) && !header(lines_[i].text); ++i)
        last = i + 1;
    return last;
}

// Inserts `text` as a new line after line `after` (from 1; 0: first), with
// the file's line end; a last line without an end keeps being the last
// without one.
void PanelDocument::insert_line(Lines& lines, int after, const std::string& text) const {
    Line l{text, newline()};
    // Adding after a last line "x" without an end gives "x" the new line's end and leaves the new
    // line without one. Otherwise the two would run together on one line.
    if (after > 0 && lines[after - 1].end.empty()) std::swap(l.end, lines[after - 1].end);
    lines.insert(lines.begin() + after, l);
}

bool PanelDocument::place_gauge(int window_number, int number, int x, int y, int w, int h) {
    const GaugeLine* g = gauge(window_number, number);
    if (!g || !in_limits(x, y, w, h)) return false;
    Lines next = lines_;
    next[g->line - 1].text = with_place(next[g->line - 1].text, x, y, w, h);
    // A gauge put where it already is counts as done but adds no undo step and leaves the redo
    // stack alone.
    if (next == lines_) return true;
    commit(std::move(next));
    return true;
}

// After the last gauge line of the window's section (or its last line), and
// the key spelt as the section's last gauge key is (its case, its digits).
PanelDocument::NewGauge PanelDocument::new_gauge(int window_number) const {
    NewGauge out;
    const WindowCfg* w = window(window_number);
    if (!w) return out;
    const int end = section_end(w->line);
    // Line numbers count from 1, so 0 means that no gauge was found. Starting `highest` at -1
    // makes the first gauge number 0, written "gauge00" with the defaults below.
    int last_gauge = 0, last_text = w->line, highest = -1;
    std::string spelling = "gauge";
    std::size_t digits = 2;
    for (int i = w->line; i < end; ++i) {
        const std::string& text = lines_[i].text;
        const int n = gauge_number(key_of(text));
        if (n >= 0) {
            last_gauge = i + 1;
            highest = std::max(highest, n);
            // The line as written is read again here, because key_of has lost its case. After
            // "Gauge007" the next key is "Gauge008": five characters of spelling and three digits.
            const auto [b, e] = trimmed(text, 0, text.find('='));
            spelling = text.substr(b, 5);
            digits = e - b - 5;
        }
        // Blank lines do not count, so in a section without gauges the new line goes above the
        // empty lines that part it from the next section. A comment line does count.
        if (trimmed(text, 0, text.size()).first < text.size()) last_text = i + 1;
    }
    out.after = last_gauge ? last_gauge : last_text;
    // One past the highest, not the first gap: after 00, 01 and 05 comes 06. A number that
    // outgrows the digits is written in full, so 99 is followed by 100.
    out.number = highest + 1;
    std::string nn = std::to_string(out.number);
    if (nn.size() < digits) nn.insert(0, digits - nn.size(), '0');
    out.key = spelling + nn;
    // The separator of the section's gauge lines, or ", ".
    out.sep = last_gauge ? separator(lines_[last_gauge - 1].text) : ", ";
    return out;
}

int PanelDocument::add_gauge(int window_number, const std::string& module, const std::string& name,
                             int x, int y, int w, int h) {
    const NewGauge at = new_gauge(window_number);
    // 9999 is the most that gauge_number reads back from a key. Nothing has been changed yet when
    // this refuses.
    if (at.number < 0 || at.number > 9999 || !in_limits(x, y, w, h) || module.empty() ||
        name.empty())
        return -1;
    // The two zeros give with_place the x and y fields it needs to write over. For 10, 20, 30 and
    // 0, "gauge03=m!n, 0, 0" becomes "gauge03=m!n, 10, 20, 30".
    std::string text = at.key + "=" + module + "!" + name + at.sep + "0" + at.sep + "0";
    text = with_place(text, x, y, w, h);
    Lines next = lines_;
    insert_line(next, at.after, text);
    commit(std::move(next));
    return at.number;
}

int PanelDocument::duplicate_gauge(int window_number, int number, int x, int y) {
    const GaugeLine* g = gauge(window_number, number);
    const NewGauge at = new_gauge(window_number);
    if (!g || at.number < 0 || at.number > 9999 || !in_limits(x, y, g->w, g->h)) return -1;
    // The original's line with the new key and place; its comment, which
    // speaks of the original, is left out.
    std::string text = lines_[g->line - 1].text;
    // Cuts at the end of the trimmed text, so the spaces before the comment go with it.
    text.erase(trimmed(text, 0, comment_at(text)).second);
    const auto [b, e] = trimmed(text, 0, text.find('='));
    text.replace(b, e - b, at.key);
    // The key is replaced before this, as with_place works out its offsets from the text it is
    // given. The size is the one parsed from the original.
    text = with_place(text, x, y, g->w, g->h);
    Lines next = lines_;
    insert_line(next, at.after, text);
    // `g` points into cfg_, which commit rebuilds, so it must not be used after this.
    commit(std::move(next));
    return at.number;
}

// The other gauges keep their numbers. Taking 01 out of 00, 01 and 02 leaves a gap, which
// new_gauge does not fill.
bool PanelDocument::remove_gauge(int window_number, int number) {
    const GaugeLine* g = gauge(window_number, number);
    if (!g) return false;
    Lines next = lines_;
    const int i = g->line - 1;
    // The last line without an end: the line before it becomes the last.
    if (next[i].end.empty() && i > 0) next[i - 1].end.clear();
    next.erase(next.begin() + i);
    commit(std::move(next));
    return true;
}

// `key` must be in lower case, since it is compared with what key_of returns. If the section has
// the key more than once, the first line is changed and the others stay.
bool PanelDocument::set_window_value(int window_number, const std::string& key,
                                     const std::string& value) {
    const WindowCfg* w = window(window_number);
    if (!w) return false;
    const int end = section_end(w->line);
    Lines next = lines_;
    int last_key = w->line;
    for (int i = w->line; i < end; ++i) {
        std::string& text = next[i].text;
        const std::string k = key_of(text);
        if (k == key) {
            // Just the trimmed value is replaced, so "size_mm = 300 // wide" becomes "size_mm =
            // 400 // wide" with its spacing and comment kept.
            const auto [b, e] = trimmed(text, text.find('=') + 1, comment_at(text));
            text.replace(b, e - b, value);
            if (next == lines_) return true;
            commit(std::move(next));
            return true;
        }
        // A key the window lacks goes after its last key that is not a gauge, or right under the
        // header if there is none, and so not behind the gauges when the other keys come first.
        if (!k.empty() && gauge_number(k) < 0) last_key = i + 1;
    }
    insert_line(next, last_key, key + "=" + value);
    commit(std::move(next));
    return true;
}

// Two numbers as the window's line writes them (its separator), or ",".
std::string PanelDocument::pair_text(int window_number, const std::string& key,
                                     const std::string& a, const std::string& b) const {
    // Stays "," when the window or the key is not there, or when its value has no comma yet. If
    // the key comes twice, the last line decides.
    std::string sep = ",";
    if (const WindowCfg* w = window(window_number))
        for (int i = w->line; i < section_end(w->line); ++i)
            if (key_of(lines_[i].text) == key) sep = separator(lines_[i].text);
    return a + sep + b;
}

bool PanelDocument::set_size_mm(int window_number, int w, int h) {
    if (w < 1 || w > limits::kMaxSide || h < 0 || h > limits::kMaxSide) return false;
    // A height of 0 means none: the width is written alone, and "300,200" becomes "300".
    return set_window_value(
        window_number, "size_mm",
        h ? pair_text(window_number, "size_mm", std::to_string(w), std::to_string(h))
          : std::to_string(w));
}

bool PanelDocument::set_window_pos(int window_number, double x, double y) {
    // Asked as "not within" because every comparison with NaN is false; a NaN is refused this way,
    // where a test for "outside" would let it through.
    if (!(x >= -4 && x <= 4 && y >= -4 && y <= 4)) return false;
    return set_window_value(window_number, "window_pos",
                            pair_text(window_number, "window_pos", fraction(x), fraction(y)));
}

bool PanelDocument::set_window_size(int window_number, double w, double h) {
    if (!(w > 0 && w <= 4 && h > 0 && h <= 4)) return false;
    return set_window_value(window_number, "window_size",
                            pair_text(window_number, "window_size", fraction(w), fraction(h)));
}

// ---- The file ---------------------------------------------------------------------

bool PanelDocument::save(std::string& error, bool overwrite) {
    if (conflict_ && !overwrite) {
        error = path_ + ": changed on disk where it was edited here; not written over";
        return false;
    }
    std::string now;
    std::string read_error;
    bool missing = false;
    const bool there = read_input_file(path_, limits::kMaxTextFile, now, read_error, &missing);
    // Compares the bytes on disk with those last read or written, so a change that check_disk has
    // not seen yet stops the save too. A file that was there and can no longer be read also stops
    // it. `overwrite` skips both.
    if (!overwrite && on_disk_ && (!there || now != disk_bytes_)) {
        error = path_ + ": " + (there ? "changed on disk since it was read" : read_error) +
                "; not written over";
        return false;
    }
    // One backup per load, of what is on disk right now, so later saves do not replace it with
    // this editor's own output. If it cannot be written, the file itself is left untouched.
    if (!backed_up_ && there) {
        if (!write_output_file(path_ + ".bak", now.data(), now.size(), error)) return false;
        backed_up_ = true;
    }
    const std::string out = bytes();
    if (!write_output_file(path_, out.data(), out.size(), error)) return false;
    // Reached after the write has succeeded. What was written becomes the base for the next merge
    // and the next comparison; a failed write leaves the old base in place.
    disk_ = lines_;
    disk_bom_ = bom_;
    disk_bytes_ = out;
    on_disk_ = true;
    conflict_ = false;
    return true;
}

// Writes beside the file and leaves the disk copy and the flags as they are, so this does not
// count as a save.
bool PanelDocument::autosave(std::string& error) const {
    const std::string out = bytes();
    return write_output_file(path_ + ".autosave", out.data(), out.size(), error);
}

PanelDocument::Disk PanelDocument::check_disk(std::string& message) {
    message.clear();
    std::string now;
    bool missing = false;
    if (!read_input_file(path_, limits::kMaxTextFile, now, message, &missing)) {
        message = path_ + ": " + message + "; the edits are kept";
        return Disk::Unreadable;
    }
    if (now == disk_bytes_) return Disk::Unchanged;
    std::string their_bom;
    Lines theirs;
    split_lines(now, their_bom, theirs);
    if (!modified()) {
        // The reload goes through commit, so it can be undone. commit stacks the old mark with the
        // old lines, so bom_ is set after it.
        commit(theirs);
        bom_ = their_bom;
        disk_ = std::move(theirs);
        disk_bom_ = their_bom;
        disk_bytes_ = std::move(now);
        on_disk_ = true;
        conflict_ = false;
        return Disk::Reloaded;
    }
    Lines merged;
    std::vector<std::pair<int, int>> clashes;
    // A merge the reader has more to say about than about either side (one
    // gaugeNN key twice in a window, from an edit on each side) is a
    // conflict too: safe, if at times needless.
    const auto errors = [&](const Lines& l) {
        return parse_panel_cfg(join("", l), path_, PanelCfgChecks{}).messages.size();
    };
    // The base is the file as last read or written here, so what differs from it on each side is
    // that side's own change.
    const bool merges = merge(disk_, lines_, theirs, merged, clashes);
    // If both sides add a gauge05 in different places, the lines merge but the reader complains
    // once where it did not for either side. The pair (0, 0) just makes the list non-empty; it is
    // not printed, as the message for this case names no lines.
    if (merges && errors(merged) > std::max(errors(lines_), errors(theirs)))
        clashes.emplace_back(0, 0);
    if (!clashes.empty()) {
        // The text, disk_ and disk_bytes_ stay as they were. The other side is set aside for
        // take_disk, and save refuses until that is called or it is told to overwrite.
        conflict_ = true;
        their_bom_ = their_bom;
        theirs_ = std::move(theirs);
        if (merges) {
            message = path_ +
                      ": changed on disk; merged with the edits here, it would not read "
                      "as either does (a gaugeNN key twice?)";
        } else {
            message = path_ + ": changed on disk at line";
            for (std::size_t i = 0; i < clashes.size(); ++i) {
                const auto [from, to] = clashes[i];
                message += (i                    ? ", "
                            : clashes.size() > 1 ? "s "
                                                 : " ") +
                           std::to_string(from) + (to > from ? "-" + std::to_string(to) : "");
            }
            message += " of the file as it was read, where it was edited here too";
        }
        message +=
            "; the edits are kept, and the file is not written over until one side is "
            "chosen";
        return Disk::Conflict;
    }
    // The mark is merged like the lines: if it changed on disk, the disk's is taken, otherwise the
    // one here stays.
    const std::string bom = disk_bom_ != their_bom ? their_bom : bom_;
    commit(std::move(merged));
    bom_ = bom;
    // The base becomes the file's text, not the merged one, since the file does not have the edits
    // yet. The next merge then still sees them as changes made here.
    disk_ = std::move(theirs);
    disk_bom_ = their_bom;
    disk_bytes_ = std::move(now);
    return Disk::Merged;
}

bool PanelDocument::take_disk() {
    if (!conflict_) return false;
    // Passes a copy, because theirs_ is moved into disk_ below. The edits given up stay on the
    // undo stack.
    commit(theirs_);
    bom_ = their_bom_;
    disk_ = std::move(theirs_);
    disk_bom_ = their_bom_;
    // Joining the lines gives back the bytes that were read, so check_disk finds the file
    // unchanged if nobody has touched it since.
    disk_bytes_ = join(disk_bom_, disk_);
    conflict_ = false;
    return true;
}

// ---- Geometry ---------------------------------------------------------------------

namespace {

// The right and bottom edges are outside, so two boxes side by side do not both hold a point on
// their common edge.
bool inside(const Box& b, int x, int y) {
    return x >= b.x && x < b.right() && y >= b.y && y < b.bottom();
}

// Halves round up: 2.5 gives 3 and -2.5 gives -2.
int units(double v) { return b7::saturate_i32(std::floor(v + 0.5)); }

// The lines a box offers to snap to along one axis: its two edges and its
// centre.
void lines_of(const Box& b, bool vertical, std::vector<int>& out) {
    // The centre is in whole units: a box at 10 with a width of 5 offers 10, 12 and 15.
    const int a = vertical ? b.x : b.y, s = vertical ? b.w : b.h;
    out.insert(out.end(), {a, a + s / 2, a + s});
}

// The nearest of `targets` to any of `probes`, within `distance`: the shift
// (0 for none).
int nearest_shift(const std::vector<int>& probes, const std::vector<int>& targets, int distance) {
    // Starting one past `distance` lets a target at exactly that distance still count. Of two
    // equally near, the first found wins.
    int best = distance + 1, shift = 0;
    for (int p : probes)
        for (int t : targets)
            if (std::abs(t - p) < best) best = std::abs(t - p), shift = t - p;
    return best <= distance ? shift : 0;
}

// A guide is shown where a probe lies exactly on a target, so this runs after the shift. The
// search in `out` keeps two probes at one place from giving the same guide twice.
void guides_for(const std::vector<int>& probes, const std::vector<int>& targets, bool vertical,
                std::vector<Guide>& out) {
    for (int p : probes)
        if (std::find(targets.begin(), targets.end(), p) != targets.end() &&
            std::find(out.begin(), out.end(), Guide{vertical, p}) == out.end())
            out.push_back({vertical, p});
}

std::vector<int> targets(const std::vector<Box>& others, const Box& window, bool vertical) {
    std::vector<int> out;
    for (const Box& o : others) lines_of(o, vertical, out);
    // The window counts as a box at 0, 0 whatever its own x and y, since the boxes are placed
    // relative to it.
    lines_of(Box{0, 0, window.w, window.h}, vertical, out);
    return out;
}

}  // namespace

// Searched from the back, so where boxes overlap the later one is hit.
int topmost_at(const std::vector<Box>& boxes, int x, int y) {
    for (std::size_t i = boxes.size(); i-- > 0;)
        if (inside(boxes[i], x, y)) return static_cast<int>(i);
    return -1;
}

std::vector<int> click_select(std::vector<int> selection, int hit, bool add) {
    // Without `add`, a click on nothing clears the selection. With it, such a click changes
    // nothing, and a click on a box turns that box on or off.
    if (!add) return hit < 0 ? std::vector<int>{} : std::vector<int>{hit};
    if (hit < 0) return selection;
    const auto at = std::find(selection.begin(), selection.end(), hit);
    if (at != selection.end())
        selection.erase(at);
    else
        selection.push_back(hit);
    return selection;
}

std::vector<int> band_select(const std::vector<Box>& boxes, int x0, int y0, int x1, int y1,
                             std::vector<int> selection, bool add) {
    if (!add) selection.clear();
    // The drag may run in any direction, so the corners are put in order first.
    const Box band{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        // Edges count here, unlike in `inside`: a box that just meets the band is taken, and a
        // band of no size still picks what it lies on.
        const bool touches = b.x <= band.right() && band.x <= b.right() && b.y <= band.bottom() &&
                             band.y <= b.bottom();
        const int n = static_cast<int>(i);
        if (touches && std::find(selection.begin(), selection.end(), n) == selection.end())
            selection.push_back(n);
    }
    return selection;
}

int tab_next(const std::vector<int>& selection, int count, bool backwards) {
    if (count <= 0) return -1;
    if (selection.empty()) return backwards ? count - 1 : 0;
    const int at = selection.back();
    // Adding the count keeps the result from being negative, as % takes the sign of its left side.
    // Back from 0 of 4: -1 % 4 is -1, plus 4 is 3.
    return ((backwards ? at - 1 : at + 1) % count + count) % count;
}

Snapped snap_move(Box moving, const std::vector<Box>& others, Box window, int distance) {
    Snapped out{moving, {}};
    // The two directions snap on their own, so a box can snap across to one neighbour and down to
    // another.
    for (const bool vertical : {true, false}) {
        const std::vector<int> t = targets(others, window, vertical);
        std::vector<int> probes;
        lines_of(out.box, vertical, probes);
        const int shift = nearest_shift(probes, t, distance);
        (vertical ? out.box.x : out.box.y) += shift;
        // The probes move with the box, so guides_for also finds other edges or the centre that
        // happen to land on a target. With 100 the one target near, a box at 98 with width 20
        // moves by 2, and its probes become 100, 110 and 120.
        for (int& p : probes) p += shift;
        guides_for(probes, t, vertical, out.guides);
    }
    return out;
}

Snapped snap_resize(Box box, Handle handle, const std::vector<Box>& others, Box window,
                    int distance) {
    Snapped out{box, {}};
    for (const bool vertical : {true, false}) {
        const bool low = vertical ? handle.left : handle.top;
        const bool high = vertical ? handle.right : handle.bottom;
        if (!low && !high) continue;
        const std::vector<int> t = targets(others, window, vertical);
        int& a = vertical ? out.box.x : out.box.y;
        int& s = vertical ? out.box.w : out.box.h;
        // Just the dragged edge snaps. For a low edge the position grows by what the side loses,
        // so the far edge stays: 98 with width 20 and a shift of 2 becomes 100 with width 18,
        // still ending at 118.
        const int edge = low ? a : a + s;
        const int shift = nearest_shift({edge}, t, distance);
        // Not past the other edge: a side stays at least 1.
        if (low && s - shift >= 1) a += shift, s -= shift;
        if (high && s + shift >= 1) s += shift;
        // Looks at the edge where it ended up, so a snap refused for leaving no width shows no
        // guide for the target it did not reach.
        guides_for({low ? a : a + s}, t, vertical, out.guides);
    }
    return out;
}

Box resize_box(Box start, Handle handle, int dx, int dy, bool keep_aspect, double aspect) {
    // The sums are made in 64 bits, so a large drag cannot overflow before it is cut to the
    // limits.
    auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -limits::kMaxCoord, limits::kMaxCoord));
    };
    int l = start.x, r = start.right(), t = start.y, b = start.bottom();
    // A dragged edge stops one unit short of the opposite one, so the box does not turn inside out
    // or lose its last unit of width; the other three edges do the same.
    if (handle.left) l = std::min(clamp(static_cast<long long>(l) + dx), r - 1);
    if (handle.right) r = std::max(clamp(static_cast<long long>(r) + dx), l + 1);
    if (handle.top) t = std::min(clamp(static_cast<long long>(t) + dy), b - 1);
    if (handle.bottom) b = std::max(clamp(static_cast<long long>(b) + dy), t + 1);
    const bool across = handle.left || handle.right, down = handle.top || handle.bottom;
    if (keep_aspect && aspect > 0 && (across || down)) {
        // `aspect` is width over height. At a corner the side that changed more leads, with the
        // height's change scaled to widths: from 100 by 50 at aspect 2, dragging to 120 by 65
        // compares 20 with 30, so the height leads and the width becomes 130.
        int w = r - l, h = b - t;
        const bool by_width =
            across && (!down || std::abs(w - start.w) >= std::abs(h - start.h) * aspect);
        if (by_width)
            h = std::clamp(units(w / aspect), 1, limits::kMaxSide);
        else
            w = std::clamp(units(h * aspect), 1, limits::kMaxSide);
        // At a corner, the opposite corner stays where it was and the dragged edges take up the
        // corrected size.
        if (across && down) {
            if (handle.left)
                l = r - w;
            else
                r = l + w;
            if (handle.top)
                t = b - h;
            else
                b = t + h;
        } else if (across) {
            // With one side dragged, the box grows evenly about its old middle in the other
            // direction: y 10 and height 50 with a new height of 60 give y 5 and a bottom of 65.
            t = start.y + (start.h - h) / 2, b = t + h;
        } else {
            l = start.x + (start.w - w) / 2, r = l + w;
        }
    }
    // A side over the limit is cut at its right or bottom end, whichever handle was dragged, since
    // l and t are returned as they are.
    return {l, t, std::min(r - l, limits::kMaxSide), std::min(b - t, limits::kMaxSide)};
}

}  // namespace bench
