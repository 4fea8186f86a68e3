/*
 * Compiles the text form of a level into the bytes of the three level files: the pattern table,
 * the rows and the script. Every source is first split into statements under their section; only
 * then are the patterns compiled, the fill applied, and the rows and script written in the order
 * they stand, so a row may name a pattern from a later source. Each output byte gets a matching
 * place in the source. Mistakes are gathered as messages with file, line and column, and compiling
 * goes on after nearly all of them.
 */
#include "level_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <charconv>
#include <map>
#include <optional>

#include "did_you_mean.h"
#include "formats/user_text.h"
#include "enemies/kinds.h"

namespace sf::level {

namespace {

enum class section { none, patterns, rows, script };

// col counts bytes from 1, so 0 is free to mean no column.
struct token {
    std::string text;
    int col = 0;
};

// file points to the name inside the caller's source_file, so the sources must outlive the
// compiler that holds the statements.
struct statement {
    section where = section::none;
    const std::string* file = nullptr;
    int line = 0;
    std::vector<token> words;
};

// Letters are compared as plain ASCII ranges, so the result does not depend on the locale. The
// first character may not be a digit, which keeps names apart from pattern numbers in pattern_ref.
bool is_name(const std::string& s) {
    if (s.empty() || !(s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z'))) return false;
    for (char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// "x12": a repeat count of a row.
bool is_repeat(const std::string& s) {
    // At least one digit must follow: "x" and "x1a" can be pattern names, "x1" cannot, since
    // pattern_statement refuses it.
    if (s.size() < 2 || s[0] != 'x') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The whole word must be the number: "12a", "+3" and an empty word give nullopt, and so does a
// value too large for long. A leading minus is accepted.
std::optional<long> number_of(const std::string& s) {
    long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

const std::vector<std::string> section_words = {"patterns", "rows", "script"};

// The words a statement of each section may start with, and the section
// names, which a slip may also have meant.
std::vector<std::string> statement_words(section where) {
    std::vector<std::string> words;
    if (where == section::patterns) words = {"pattern", "fill", "bytes"};
    if (where == section::rows) words = {"row", "hold", "end", "bytes"};
    if (where == section::script) words = {"speed", "tune", "cue", "wait", "spawn", "end", "bytes"};
    words.insert(words.end(), section_words.begin(), section_words.end());
    return words;
}

std::vector<std::string> kind_words() {
    std::vector<std::string> names;
    for (int i = 0; i < named_kinds; ++i) names.emplace_back(kinds[static_cast<size_t>(i)].name);
    return names;
}

// Used once: collect for each source, then compile, then take result. Compiling leaves statements_
// unchanged, which keeps fill_ valid, as it points into that vector.
class compiler {
public:
    parse_result result;

    // Cuts one source into statements and checks only that each stands in a section. The section
    // starts at none for each source, so one file's last section does not run on into the next.
    void collect(const source_file& src) {
        if (result.places.first_file.empty()) result.places.first_file = src.name;
        section where = section::none;
        int line_no = 0;
        // A UTF-8 byte order mark, as some editors write, is no part of the text.
        static constexpr char bom[] = "\xEF\xBB\xBF";
        size_t start = src.text.compare(0, 3, bom) == 0 ? 3 : 0;
        // A text without a final newline still gives its last line: stop is then the size, and
        // start moves to size + 1, which ends the loop. After a final newline one more empty line
        // passes through and is dropped.
        while (start <= src.text.size()) {
            size_t stop = src.text.find('\n', start);
            if (stop == std::string::npos) stop = src.text.size();
            ++line_no;
            std::string line = src.text.substr(start, stop - start);
            start = stop + 1;
            if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            statement st;
            st.file = &src.name;
            st.line = line_no;
            for (size_t i = 0; i < line.size();) {
                // A carriage return counts as blank, so files with CRLF line ends give the same
                // words.
                if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                    ++i;
                    continue;
                }
                const size_t j = line.find_first_of(" \t\r", i);
                const size_t end = j == std::string::npos ? line.size() : j;
                st.words.push_back({line.substr(i, end - i), static_cast<int>(i) + 1});
                i = end;
            }
            if (st.words.empty()) continue;
            const std::string& head = st.words[0].text;
            if (head == "patterns" || head == "rows" || head == "script") {
                // The section opens even after this error, so the statements below it are not
                // reported as standing outside one.
                if (st.words.size() > 1) error(st, 1, "a section name stands alone on its line");
                where = head == "patterns" ? section::patterns : head == "rows" ? section::rows : section::script;
                source_place& opened = where == section::patterns ? result.places.patterns_section
                                       : where == section::rows   ? result.places.rows_section
                                                                  : result.places.script_section;
                if (opened.line == 0) opened = {src.name, line_no, st.words[0].col};
                continue;
            }
            if (where == section::none) {
                error(st, 0, quoted_word(head) + " before any section" + did_you_mean(head, section_words) +
                                 ": start with 'patterns', 'rows' or 'script'");
                continue;
            }
            st.where = where;
            statements_.push_back(std::move(st));
        }
    }

    void compile() {
        const bool any_patterns = std::any_of(statements_.begin(), statements_.end(),
                                              [](const statement& st) { return st.where == section::patterns; });
        no_patterns_ = !any_patterns;
        // Patterns need a pass of their own: rows look names up in patterns_, and the fill needs
        // every definition in place to know how many are left.
        for (const statement& st : statements_)
            if (st.where == section::patterns) placed(st, result.files.patterns, result.places.patterns, [&] { pattern_statement(st); });
        if (fill_ != nullptr) fill_patterns(*fill_);
        for (const statement& st : statements_) {
            if (stop_) return;
            if (st.where == section::rows) placed(st, result.files.rows, result.places.rows, [&] { row_statement(st); });
            if (st.where == section::script) placed(st, result.files.script, result.places.script, [&] { script_statement(st); });
        }
    }

private:
    std::vector<statement> statements_;
    std::map<std::string, int> patterns_;
    bool no_patterns_ = false;  // no source has a patterns section
    bool stop_ = false;         // an error that every later one would follow from
    const statement* fill_ = nullptr;  // the patterns' fill statement, if any
    std::vector<int> byte_cols_;  // set by a statement: the column of each byte it wrote

    // Runs a statement and notes where each byte it wrote comes from: the
    // column its statement set, else its first word's (the code) and its
    // second word's (the operands).
    template <class run>
    void placed(const statement& st, const bytes& out, std::vector<source_place>& places, run compile_it) {
        // The statement appends to out, so whatever lies beyond the old size is its work. A
        // statement that writes nothing, such as 'fill', adds no places here.
        const size_t before = out.size();
        byte_cols_.clear();
        compile_it();
        for (size_t i = before; i < out.size(); ++i) {
            const size_t k = i - before;
            int col = st.words[0].col;
            // For 'row a x3' byte_cols_ is empty: the first byte points at 'row', the other two at
            // 'a'. Raw bytes and patterns fill byte_cols_, so each of their bytes points at its
            // own value.
            if (k < byte_cols_.size()) col = byte_cols_[k];
            else if (k > 0 && st.words.size() > 1 && byte_cols_.empty()) col = st.words[1].col;
            places.resize(out.size());
            places[i] = {*st.file, st.line, col};
        }
    }

    static std::string where(const statement& st, size_t word) {
        const int col = word < st.words.size() ? st.words[word].col : 1;
        return *st.file + ":" + std::to_string(st.line) + ":" + std::to_string(col) + ": ";
    }
    void error(const statement& st, size_t word, const std::string& message) {
        result.errors.push_back(where(st, word) + "error: " + message);
    }
    void warning(const statement& st, size_t word, const std::string& message) {
        result.warnings.push_back(where(st, word) + "warning: " + message);
    }

    // The number in word i, within [lo, hi]; reports and gives nullopt otherwise.
    std::optional<long> number(const statement& st, size_t i, const std::string& text, long lo, long hi,
                               const char* what) {
        // text is passed apart from the word because it may be only part of it, as the 12 of "x12"
        // or the 40 of "x=40"; the message still points at the whole word.
        const auto v = number_of(text);
        if (!v) {
            error(st, i, std::string(what) + " must be a number, not " + quoted_word(text));
            return std::nullopt;
        }
        if (*v < lo || *v > hi) {
            error(st, i, std::string(what) + " " + text + " is outside " + std::to_string(lo) + " to " +
                             std::to_string(hi));
            return std::nullopt;
        }
        return v;
    }

    bool count_words(const statement& st, size_t n, const char* form) {
        if (st.words.size() == n) return true;
        // With too many words the message points at the first extra one, index n; with too few, at
        // the start of the statement.
        error(st, st.words.size() > n ? n : 0, std::string("expected '") + form + "'");
        return false;
    }

    // True means the statement was 'bytes' and is dealt with, even when values were refused, so
    // callers return at once. A bad value is reported and left out, and the rest are still
    // written.
    bool raw_bytes(const statement& st, bytes& out) {
        if (st.words[0].text != "bytes") return false;
        if (st.words.size() < 2) error(st, 0, "'bytes' needs at least one byte value");
        for (size_t i = 1; i < st.words.size(); ++i)
            if (auto v = number(st, i, st.words[i].text, 0, 255, "a byte")) {
                out.push_back(static_cast<uint8_t>(*v));
                byte_cols_.push_back(st.words[i].col);
            }
        return true;
    }

    void pattern_statement(const statement& st) {
        bytes& out = result.files.patterns;
        if (raw_bytes(st, out)) return;
        if (st.words[0].text == "fill") {
            if (!count_words(st, 2, "fill NAME")) return;
            if (fill_ != nullptr) {
                error(st, 0, "the patterns are filled twice (the first 'fill' is at line " + std::to_string(fill_->line) + ")");
                return;
            }
            // Only noted here: compile applies it after the last pattern, so 'fill' may stand
            // above the pattern it copies.
            fill_ = &st;
            return;
        }
        if (st.words[0].text != "pattern") {
            error(st, 0, "unknown statement " + quoted_word(st.words[0].text) + " in patterns" +
                             did_you_mean(st.words[0].text, statement_words(section::patterns)) +
                             ": expected 'pattern', 'fill' or 'bytes'");
            return;
        }
        if (st.words.size() < 3) {
            error(st, 0, "expected 'pattern NAME TILES' with 20 tiles");
            return;
        }
        const std::string& name = st.words[1].text;
        if (!is_name(name) || is_repeat(name)) {
            error(st, 1, quoted_word(name) + " is not a pattern name (lower case letters, digits and _, not xN)");
            return;
        }
        if (patterns_.count(name)) {
            error(st, 1, "pattern " + quoted_word(name) + " is defined twice");
            return;
        }
        // A pattern's number is its offset divided by 20, so a start inside a pattern would have
        // no number. After 40 raw bytes the next pattern is number 2; after 30 it is refused.
        if (out.size() % row_tiles != 0) {
            error(st, 0, "pattern " + quoted_word(name) + " would start at byte " + std::to_string(out.size()) +
                             ", inside a pattern: raw bytes before it must come in whole patterns of 20");
            return;
        }
        const int index = static_cast<int>(out.size() / row_tiles);
        if (index >= pattern_count) {
            error(st, 1, "pattern " + quoted_word(name) + " would be number " + std::to_string(index) +
                             ": the game reads only patterns 0 to 16");
            return;
        }
        bytes tiles;
        // Three words mean the digit form, more mean one number per tile. Both collect into tiles
        // first, so a refused pattern writes nothing.
        if (st.words.size() == 3) {
            // One word of 20 digits, a tile per column.
            const std::string& t = st.words[2].text;
            for (size_t c = 0; c < t.size(); ++c) {
                if (t[c] < '0' || t[c] > '7') {
                    error(st, 2, "tile " + quoted_word(std::string_view(t).substr(c, 1)) + " in column " +
                                     std::to_string(c) + " is not a tile number 0 to 7");
                    return;
                }
                tiles.push_back(static_cast<uint8_t>(t[c] - '0'));
            }
        } else {
            for (size_t i = 2; i < st.words.size(); ++i) {
                auto v = number(st, i, st.words[i].text, 0, back_tile_count - 1, "a tile");
                if (!v) return;
                tiles.push_back(static_cast<uint8_t>(*v));
            }
        }
        if (tiles.size() != static_cast<size_t>(row_tiles)) {
            error(st, 2, "pattern " + quoted_word(name) + " has " + std::to_string(tiles.size()) + " tiles, not 20");
            return;
        }
        // The name is entered only after every check, so patterns_ holds just patterns whose bytes
        // are written.
        patterns_[name] = index;
        // In the digit form the tiles share one word, so tile c sits c columns after its start;
        // otherwise each tile has its own word.
        for (size_t c = 0; c < tiles.size(); ++c)
            byte_cols_.push_back(st.words.size() == 3 ? st.words[2].col + static_cast<int>(c) : st.words[2 + c].col);
        out.insert(out.end(), tiles.begin(), tiles.end());
    }

    // `fill NAME`: the patterns that no statement defines, up to the 17 the
    // game reads, are copies of NAME.
    void fill_patterns(const statement& st) {
        bytes& out = result.files.patterns;
        const std::optional<int> p = pattern_ref(st, 1);
        if (!p) return;
        if (out.size() % row_tiles != 0) {
            error(st, 0, "the patterns end inside a pattern (byte " + std::to_string(out.size()) +
                             "): raw bytes before 'fill' must come in whole patterns of 20");
            return;
        }
        const size_t from = static_cast<size_t>(*p) * row_tiles;
        // pattern_ref accepts any number in range, defined or not. With 'fill 2', from is 40, so
        // at least 60 bytes must already be there.
        if (from + row_tiles > out.size()) {
            error(st, 1, "pattern " + st.words[1].text + " is not defined, so it cannot fill the others");
            return;
        }
        if (out.size() >= static_cast<size_t>(pattern_table_bytes)) {
            warning(st, 0, "all 17 patterns are defined: 'fill' has none left to fill");
            return;
        }
        // Copied first because inserting into out may move its storage, which would invalidate
        // iterators into out itself.
        const bytes copy(out.begin() + static_cast<std::ptrdiff_t>(from),
                         out.begin() + static_cast<std::ptrdiff_t>(from + row_tiles));
        while (out.size() < static_cast<size_t>(pattern_table_bytes)) {
            out.insert(out.end(), copy.begin(), copy.end());
            // resize gives this place to the new entries only, so the copied bytes point at the
            // fill statement and the defined ones keep theirs. It is done here because this step
            // runs outside placed.
            result.places.patterns.resize(out.size(), {*st.file, st.line, st.words[0].col});
        }
    }

    std::vector<std::string> pattern_names() const {
        std::vector<std::string> names;
        for (const auto& [name, index] : patterns_) names.push_back(name);
        return names;
    }

    std::optional<int> pattern_ref(const statement& st, size_t i) {
        if (i >= st.words.size()) {
            error(st, 0, "a pattern name is missing");
            return std::nullopt;
        }
        const std::string& t = st.words[i].text;
        // Numbers come before names, which cannot start with a digit, so the two never clash, and
        // a number works even when no pattern is defined.
        if (number_of(t)) {
            auto v = number(st, i, t, 0, pattern_count - 1, "a pattern number");
            if (!v) return std::nullopt;
            return static_cast<int>(*v);
        }
        auto it = patterns_.find(t);
        if (it == patterns_.end() && no_patterns_) {
            // Every row would fail alike: one error, and nothing after it.
            error(st, i, "no pattern named " + quoted_word(t) +
                             ": no source has a 'patterns' section (is patterns.lvl missing from the build?)");
            stop_ = true;
            return std::nullopt;
        }
        if (it == patterns_.end()) {
            error(st, i, "no pattern named " + quoted_word(t) + did_you_mean(t, pattern_names()) +
                             ": define it with 'pattern NAME TILES' or give a number 0 to 16");
            return std::nullopt;
        }
        return it->second;
    }

    void row_statement(const statement& st) {
        bytes& out = result.files.rows;
        if (raw_bytes(st, out)) return;
        const std::string& head = st.words[0].text;
        // Judged by the bytes written before this statement: after 'row a x14' at the top a hold
        // is refused, after 'row a x15' it is accepted.
        const bool in_first_rows = out.size() < static_cast<size_t>(first_rows_size);
        if (head == "row") {
            if (st.words.size() != 2 && st.words.size() != 3) {
                error(st, 0, "expected 'row NAME' or 'row NAME xN'");
                return;
            }
            // A failure here does not return at once, so a bad repeat count is reported in the
            // same run.
            auto p = pattern_ref(st, 1);
            long times = 1;
            if (st.words.size() == 3) {
                const std::string& r = st.words[2].text;
                if (!is_repeat(r)) {
                    error(st, 2, "expected a repeat count like x12, not " + quoted_word(r));
                    return;
                }
                auto v = number(st, 2, r.substr(1), 1, 100000, "a repeat count");
                if (!v) return;
                times = *v;
            }
            // An unknown pattern still takes its rows, so later offsets stay right.
            out.insert(out.end(), static_cast<size_t>(times), static_cast<uint8_t>(p ? *p : 0));
            return;
        }
        if (head == "hold" || head == "end") {
            if (in_first_rows) {
                error(st, 0, quoted_word(head) + " at byte " + std::to_string(out.size()) +
                                 ": the first 15 bytes of back.dat are plain rows, read before the stream starts");
                return;
            }
        }
        if (head == "end") {
            if (count_words(st, 1, "end")) out.push_back(row_end);
            return;
        }
        if (head == "hold") {
            if (st.words.size() == 4 && st.words[2].text == "for") {
                // Both words are looked up before either result is tested, so one run reports both
                // mistakes.
                auto p = pattern_ref(st, 1);
                auto n = number(st, 3, st.words[3].text, 2, 257, "the rows of a hold");
                if (!p || !n) return;
                out.push_back(row_hold_for);
                out.push_back(static_cast<uint8_t>(*p));
                // The byte holds the rows less one: 12 rows give 11 and 256 give 255, while 257
                // gives 0, since 256 does not fit.
                out.push_back(static_cast<uint8_t>(*n == 257 ? 0 : *n - 1));
                return;
            }
            if (st.words.size() == 4 && st.words[2].text == "while" && st.words[3].text == "enemies") {
                auto p = pattern_ref(st, 1);
                if (!p) return;
                out.push_back(row_hold_while_enemies);
                out.push_back(static_cast<uint8_t>(*p));
                return;
            }
            // A slip in "for", "while" or "enemies" is named.
            for (size_t w = 2; w < st.words.size() && w < 4; ++w) {
                // An empty hint means no near word was found; if neither word has one, the general
                // message below is given instead.
                const std::string hint = did_you_mean(st.words[w].text, {"for", "while", "enemies"});
                if (!hint.empty()) {
                    error(st, w, "expected 'hold NAME for ROWS' or 'hold NAME while enemies', not " +
                                     quoted_word(st.words[w].text) + hint);
                    return;
                }
            }
            error(st, 0, "expected 'hold NAME for ROWS' or 'hold NAME while enemies'");
            return;
        }
        error(st, 0, "unknown statement " + quoted_word(head) + " in rows" + did_you_mean(head, statement_words(section::rows)) +
                         ": expected row, hold, end or bytes");
    }

    void script_statement(const statement& st) {
        bytes& out = result.files.script;
        if (raw_bytes(st, out)) return;
        const std::string& head = st.words[0].text;
        if (head == "speed") {
            if (!count_words(st, 2, "speed N")) return;
            // Caught ahead of the range check for a message of its own, which shows how to force
            // the byte; "00" still ends in the range error.
            if (st.words[1].text == "0") {
                error(st, 1, "speed 0 has no meaning (frames per row); write 'bytes 249 0' to force it");
                return;
            }
            if (auto v = number(st, 1, st.words[1].text, 1, 255, "the speed")) {
                out.push_back(code_speed);
                out.push_back(static_cast<uint8_t>(*v));
            }
        } else if (head == "tune") {
            if (!count_words(st, 2, "tune intro|main")) return;
            const std::string& t = st.words[1].text;
            if (t != "intro" && t != "main") {
                error(st, 1, "unknown tune " + quoted_word(t) + did_you_mean(t, {"intro", "main"}) +
                                 ": expected 'intro' or 'main'");
                return;
            }
            out.push_back(code_tune);
            out.push_back(t == "intro" ? 0 : 1);
        } else if (head == "cue") {
            if (!count_words(st, 2, "cue moan")) return;
            if (st.words[1].text != "moan") {
                error(st, 1, "unknown cue " + quoted_word(st.words[1].text) + did_you_mean(st.words[1].text, {"moan"}) +
                                 ": the only cue is 'moan'");
                return;
            }
            out.push_back(code_cue);
        } else if (head == "wait") {
            if (!count_words(st, 2, "wait N or wait clear")) return;
            if (st.words[1].text == "clear") {
                out.push_back(code_wait_clear);
                return;
            }
            if (st.words[1].text == "0") {
                error(st, 1, "wait 0 makes the script wait 65536 runs; write 'bytes 253 0' to force it");
                return;
            }
            std::optional<long> v;
            const std::string& w = st.words[1].text;
            if (w.size() > 1 && w.back() == 's') {
                // Seconds: the script runs every eighth frame at 70 frames a second.
                char* end = nullptr;
                const double seconds = std::strtod(w.c_str(), &end);
                // strtod must stop exactly at the final s, which rules out "2x5s". Written as
                // !(seconds > 0), the test also turns away NaN, which strtod can read.
                if (end != w.c_str() + w.size() - 1 || !(seconds > 0) || seconds > 100000) {
                    error(st, 1, "the wait must be a number of runs or of seconds (like 2.5s), not " + quoted_word(w));
                    return;
                }
                // 2.5s is 2.5 * 70 / 8 = 21.875, rounded to 22 runs. A time that would round to 0,
                // such as 0.01s, becomes 1, since a wait of 0 means something else.
                v = std::max(1L, std::lround(seconds * 70 / 8));
            } else {
                const std::string hint = did_you_mean(w, {"clear"});
                if (!hint.empty()) {
                    error(st, 1, "the wait must be a number or 'clear', not " + quoted_word(w) + hint);
                    return;
                }
                v = number(st, 1, w, 1, 1000000, "the wait");
            }
            if (!v) return;
            // Waits add up: each 253 n delays the next code by n runs.
            for (long left = *v; left > 0; left -= 255) {
                // A wait of 600 becomes 255, 255 and 90; one of 510 becomes 255 and 255. The loop
                // ends when nothing is left, so it never writes an operand of 0.
                out.push_back(code_wait);
                out.push_back(static_cast<uint8_t>(left > 255 ? 255 : left));
            }
        } else if (head == "spawn") {
            spawn(st, out);
        } else if (head == "end") {
            if (count_words(st, 1, "end")) out.push_back(code_end);
        } else {
            error(st, 0, "unknown statement " + quoted_word(head) + " in script" +
                             did_you_mean(head, statement_words(section::script)) +
                             ": expected speed, tune, cue, wait, spawn, end or bytes");
        }
    }

    // Writes eight bytes, or none if anything in the statement is wrong. Once the kind is known,
    // all fields are read before giving up, so one run reports every bad field.
    void spawn(const statement& st, bytes& out) {
        if (st.words.size() < 2) {
            error(st, 0, "expected 'spawn KIND x=N [dx=N] [dy=N] [energy=N]'");
            return;
        }
        std::optional<long> kind;
        const std::string& k = st.words[1].text;
        for (int i = 0; i < named_kinds; ++i)
            if (k == kinds[static_cast<size_t>(i)].name) kind = i;
        if (!kind) {
            if (!number_of(k)) {
                std::string names;
                for (int i = 0; i < named_kinds; ++i) names += std::string(kinds[static_cast<size_t>(i)].name) + ", ";
                error(st, 1, "unknown kind " + quoted_word(k) + did_you_mean(k, kind_words()) + ": expected " + names +
                                 "or a kind number 0 to 255");
                return;
            }
            // A number also reaches kinds that have no name, up to what one byte holds.
            kind = number(st, 1, k, 0, 255, "a kind");
            if (!kind) return;
        }
        std::optional<long> x, dx, dy, energy;
        std::array<int, 4> cols{};  // of x, dx, dy, energy
        bool ok = true;
        for (size_t i = 2; i < st.words.size(); ++i) {
            const std::string& w = st.words[i].text;
            const size_t eq = w.find('=');
            if (eq == std::string::npos) {
                error(st, i, "expected KEY=VALUE, not " + quoted_word(w));
                ok = false;
                continue;
            }
            const std::string key = w.substr(0, eq);
            const std::string value = w.substr(eq + 1);
            // Points at the variable the key names, so the duplicate check and the range check are
            // written once for all four.
            std::optional<long>* field = key == "x" ? &x : key == "dx" ? &dx : key == "dy" ? &dy : key == "energy" ? &energy : nullptr;
            // An unknown key also yields 3 here, but the next test leaves before which is used.
            const int which = key == "x" ? 0 : key == "dx" ? 1 : key == "dy" ? 2 : 3;
            if (field == nullptr) {
                error(st, i, "unknown field " + quoted_word(key) + did_you_mean(key, {"x", "dx", "dy", "energy"}) +
                                 ": expected x, dx, dy or energy");
                ok = false;
                continue;
            }
            if (field->has_value()) {
                error(st, i, quoted_word(key) + " is given twice");
                ok = false;
                continue;
            }
            // x and energy take two bytes without sign, dx and dy one signed byte each.
            const bool wide = key == "x" || key == "energy";
            cols[static_cast<size_t>(which)] = st.words[i].col;
            *field = number(st, i, value, wide ? 0 : -128, wide ? 65535 : 127, key.c_str());
            if (!field->has_value()) ok = false;
        }
        // Asked only when all else went well: an x with a bad value has been reported already, and
        // calling it missing would mislead.
        if (ok && !x) {
            error(st, 0, "a spawn needs its x (x=0 to 288 puts it on the screen)");
            ok = false;
        }
        if (!ok) return;
        const long e = energy.value_or(0);
        const int head = st.words[0].col;
        // Columns count from 1, so 0 in cols marks a field left out, whose default bytes point at
        // 'spawn'. The two-byte fields give their column twice, to keep one entry per output byte.
        byte_cols_ = {head, st.words[1].col, cols[0] ? cols[0] : head, cols[0] ? cols[0] : head, cols[1] ? cols[1] : head,
                      cols[2] ? cols[2] : head, cols[3] ? cols[3] : head, cols[3] ? cols[3] : head};
        // Two-byte values go high byte first: x=300 gives 1 and 44, energy=1000 gives 3 and 232.
        // Negative values are stored in two's complement, so dy=-2 gives 254. A missing dx, dy or
        // energy is 0.
        out.insert(out.end(), {code_spawn, static_cast<uint8_t>(*kind), static_cast<uint8_t>(*x >> 8),
                               static_cast<uint8_t>(*x & 255), static_cast<uint8_t>(dx.value_or(0) & 255),
                               static_cast<uint8_t>(dy.value_or(0) & 255), static_cast<uint8_t>(e >> 8),
                               static_cast<uint8_t>(e & 255)});
    }
};

}  // namespace

// Null for a negative kind and for one past the named ones, which a script can still spawn by
// number, so callers must test the result.
const char* kind_name(int kind) {
    return kind >= 0 && kind < named_kinds ? kinds[static_cast<size_t>(kind)].name : nullptr;
}

// A result comes back even with errors, and its bytes may then be incomplete, so look at errors
// before using files.
parse_result parse_level(const std::vector<source_file>& sources) {
    compiler c;
    for (const source_file& s : sources) c.collect(s);
    c.compile();
    return std::move(c.result);
}

}  // namespace sf::level
