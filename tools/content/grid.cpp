/*
 * Parses the line-based text sources of the pictures, first the palette with its named entries,
 * then images whose legends refer to those names. An image therefore needs a palette that has
 * already been read. Both parsers count every line, skipped ones too, so that messages point at
 * the right place, and stop at the first fault. By then the output may be partly filled, so it is
 * of use only after a true result.
 */
#include "grid.h"

#include "formats/user_text.h"
#include "game/palette.h"

#include <fstream>
#include <sstream>

namespace sf::content {
namespace {

std::string where(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

bool is_blank_or_comment(const std::string& s) {
    // The '\r' counts as blank here because the palette parser passes its lines on without
    // stripping it.
    size_t i = s.find_first_not_of(" \t\r");
    return i == std::string::npos || s[i] == '#';
}

// Takes off the one '\r' that a CRLF file leaves after getline; otherwise each pixel row would
// count one character too many.
std::string strip_cr(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

}  // namespace

uint8_t six_bit_channel(uint8_t v) {
    return full_channel(six_bit_level(v));
}

// Lines "INDEX RED GREEN BLUE NAME"; '#' starts a comment line.
bool read_palette(const std::string& path, palette& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Drops whatever the caller's palette held; a file that cannot be opened leaves it as it was.
    out = palette{};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (is_blank_or_comment(line)) continue;
        std::istringstream fields(line);
        int index, r, g, b;
        std::string name;
        // The name is a single word, since >> stops at white space; that also keeps a '\r' out of
        // it. Text after the name is ignored.
        if (!(fields >> index >> r >> g >> b >> name)) {
            error = where(path, n) + "expected INDEX RED GREEN BLUE NAME";
            return false;
        }
        // This must come before the index is used on the 256 colours and before the channels are
        // narrowed to eight bits.
        if (index < 0 || index > 255 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
            error = where(path, n) + "index and channels must lie in 0..255";
            return false;
        }
        // Only names have to be unique. Two names may share an index, and the later line then sets
        // its colour.
        if (out.index_of.count(name) != 0) {
            error = where(path, n) + "the name " + name + " is used twice";
            return false;
        }
        out.index_of[name] = index;
        out.colours[static_cast<size_t>(index)] = {six_bit_channel(static_cast<uint8_t>(r)),
                                                   six_bit_channel(static_cast<uint8_t>(g)),
                                                   six_bit_channel(static_cast<uint8_t>(b))};
    }
    return true;
}

// Comment lines ('#') at the top, then "size W H", then legend lines "C NAME" (one character, a space, a palette
// name), then "rows" and exactly H rows of W legend characters.
bool read_image(const std::string& path, const palette& pal, image& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // base name.
    std::string base = path.substr(path.find_last_of('/') + 1);
    out = image{};
    out.name = base.substr(0, base.rfind(".txt"));
    std::map<char, uint8_t> legend;
    // The state only moves forward: one size line, then the legend, then the rows to the end of
    // the file.
    enum { want_size, in_legend, in_rows } state = want_size;
    int row = 0;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = strip_cr(line);
        // Comments only come before the size line: '#' is also a legend character.
        if (state == want_size && is_blank_or_comment(line)) continue;
        if (state == in_legend && line.find_first_not_of(" \t") == std::string::npos) continue;
        if (state == want_size) {
            std::istringstream fields(line);
            std::string word;
            // The limit of 1024 a side keeps w * h at 1048576 or less, well inside an int, for the
            // allocation and the pixel indices below.
            if (!(fields >> word >> out.w >> out.h) || word != "size" || out.w < 1 || out.h < 1 ||
                out.w > 1024 || out.h > 1024) {
                error = where(path, n) + "expected \"size W H\"";
                return false;
            }
            out.pixels.assign(static_cast<size_t>(out.w * out.h), 0);
            state = in_legend;
        } else if (state == in_legend) {
            if (line == "rows") {
                state = in_rows;
                continue;
            }
            // The shortest legend line is three characters, such as "a b". A space cannot be a
            // legend character, so a row can never hold one.
            if (line.size() < 3 || line[1] != ' ' || line[0] == ' ') {
                error = where(path, n) + "expected a legend line \"C NAME\" or \"rows\"";
                return false;
            }
            std::string name = line.substr(2);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
            auto it = pal.index_of.find(name);
            if (it == pal.index_of.end()) {
                error = where(path, n) + "no palette entry named " + name;
                return false;
            }
            // The cast loses nothing for a palette from read_palette, which lets in only 0..255. A
            // character listed twice keeps its last meaning.
            legend[line[0]] = static_cast<uint8_t>(it->second);
        } else {
            // Empty lines are accepted once all the rows are in; before that, an empty line is a
            // row of the wrong width.
            if (row == out.h) {
                if (line.empty()) continue;
                error = where(path, n) + "more than " + std::to_string(out.h) + " rows";
                return false;
            }
            if (static_cast<int>(line.size()) != out.w) {
                error = where(path, n) + "row of " + std::to_string(line.size()) + " pixels, expected " +
                        std::to_string(out.w);
                return false;
            }
            for (int x = 0; x < out.w; ++x) {
                auto it = legend.find(line[static_cast<size_t>(x)]);
                if (it == legend.end()) {
                    error = where(path, n) + "column " + std::to_string(x + 1) + ": " +
                            quoted_word(std::string_view(line).substr(static_cast<size_t>(x), 1)) +
                            " is not in the legend";
                    return false;
                }
                // Rows lie one after another: in a picture 16 wide, row 2, column 3 is pixel 2 *
                // 16 + 3 = 35.
                out.pixels[static_cast<size_t>(row * out.w + x)] = it->second;
            }
            ++row;
        }
    }
    // A file that ends inside its legend is caught here too, as 0 rows of H.
    if (row != out.h) {
        error = where(path, n) + "only " + std::to_string(row) + " of " + std::to_string(out.h) + " rows";
        return false;
    }
    return true;
}

}  // namespace sf::content
