// The user's own words in our messages, and what the readers of the user's
// text files (key scripts, the settings file) check of a file as a whole.
// Header only: the game's logic, the desktop platform, the command line and
// the tools all use it, and the logic is also built for the browser.
#pragma once

#include <string>
#include <string_view>

namespace sf {

// A message quotes no more of a word than this, so that a line of noise
// still gives a message of one line.
constexpr size_t most_quoted_bytes = 40;

// Bytes of the user's in quotes, each byte outside printable ASCII
// (control bytes, escape sequences, NUL, the bytes of other encodings) as
// \xNN, so that nothing the user gave can garble the terminal or cut a
// message short; at most `most` of them, "..." after the closing quote when
// there were more.
inline std::string quoted_bytes(std::string_view text, size_t most) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "'";
    for (char c : text.substr(0, most)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + (text.size() > most ? "'..." : "'");
}

// A word of the user's for a message: its first 40 bytes at most.
inline std::string quoted_word(std::string_view word) { return quoted_bytes(word, most_quoted_bytes); }

// A file or folder name of the user's for a message: whole, since a name cut
// short would hide the part that is wrong, and no name is longer than the
// system allows.
inline std::string quoted_path(std::string_view path) { return quoted_bytes(path, path.size()); }

// A text saved with old Mac line endings: no newline at all, but a carriage
// return with more than blanks after it. Read line by line, it would be one
// long line; its readers say what it is instead.
inline bool ends_lines_with_cr_only(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) return false;
    const size_t cr = text.find('\r');
    if (cr == std::string_view::npos) return false;
    for (char c : text.substr(cr))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return true;
    return false;
}

}  // namespace sf
