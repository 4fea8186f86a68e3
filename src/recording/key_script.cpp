#include "recording/key_script.h"

#include <array>
#include <utility>

#include "formats/user_text.h"

namespace sf {
namespace {

struct key_name {
    std::string_view name;
    key k;
};
constexpr std::array<key_name, 6> key_names = {{
    {"LEFT", key::left}, {"RIGHT", key::right}, {"UP", key::up},
    {"DOWN", key::down}, {"SPACE", key::space}, {"ESC", key::esc},
}};

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line (its comment already cut off) into words.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The frame count of a run, or an explanation of why the word is not one.
bool parse_count(std::string_view word, int32_t& count, std::string& why) {
    for (char c : word) {
        if (c < '0' || c > '9') {
            why = quoted_word(word) + " is not a frame count (a whole number from 1 to 1000000)";
            return false;
        }
    }
    // Leading zeros are harmless; a long run of digits is too large anyway.
    size_t first = word.find_first_not_of('0');
    std::string_view digits = first == std::string_view::npos ? std::string_view() : word.substr(first);
    int64_t value = 0;
    if (digits.size() <= 7)
        for (char c : digits) value = value * 10 + (c - '0');
    if (digits.size() > 7 || value < 1 || value > max_run_frames) {
        // Only digits come here: nothing to escape.
        why = "frame count " + std::string(word.substr(0, most_quoted_bytes)) +
              (word.size() > most_quoted_bytes ? "..." : "") + " is out of range (1 to 1000000)";
        return false;
    }
    count = static_cast<int32_t>(value);
    return true;
}

// One non-blank line; false with why set when it is bad.
bool parse_line(std::string_view line, key_run& run, std::string& why) {
    std::vector<std::string_view> words = words_of(line);
    if (!parse_count(words[0], run.frames, why)) return false;
    run.held = 0;
    if (words.size() == 2 && words[1] == "-") return true;
    for (size_t w = 1; w < words.size(); ++w) {
        if (words[w] == "-") {
            why = "'-' holds nothing and must stand alone after the count";
            return false;
        }
        bool known = false;
        for (const key_name& n : key_names) {
            if (words[w] == n.name) {
                run.held |= key_bit(n.k);
                known = true;
            }
        }
        if (!known) {
            why = "unknown key " + quoted_word(words[w]) + " (keys are LEFT RIGHT UP DOWN SPACE ESC)";
            return false;
        }
    }
    return true;
}

}  // namespace

bool parse_key_script(std::string_view text, std::vector<key_run>& runs, std::string& error) {
    runs.clear();
    error.clear();
    // Some editors start a UTF-8 file with a byte order mark.
    if (text.starts_with(utf8_bom)) text.remove_prefix(utf8_bom.size());
    // A file saved with old Mac line endings is one long line to us; say so
    // rather than stumble over its second line's count.
    if (ends_lines_with_cr_only(text)) {
        error = "input:1: the lines end in carriage returns only; save the key script with Unix or DOS line endings";
        return false;
    }
    std::vector<key_run> out;
    long line_number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;

        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        if (words_of(line).empty()) continue;

        key_run run{};
        std::string why;
        if (!parse_line(line, run, why)) {
            error = "input:" + std::to_string(line_number) + ": " + why;
            return false;
        }
        out.push_back(run);
    }
    runs = std::move(out);
    return true;
}

std::string key_script_line(const key_run& run) {
    std::string line = std::to_string(run.frames);
    if (run.held == 0) line += " -";
    for (const key_name& n : key_names)
        if (holds(run.held, n.k)) line += " " + std::string(n.name);
    return line + "\n";
}

key_set key_script_player::next_keys() {
    ++played_;
    while (run_ < runs_.size() && used_ >= runs_[run_].frames) {
        ++run_;
        used_ = 0;
    }
    if (run_ >= runs_.size()) return key_bit(key::esc);
    ++used_;
    return runs_[run_].held;
}

}  // namespace sf
