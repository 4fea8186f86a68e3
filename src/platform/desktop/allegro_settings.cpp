#include "platform/desktop/allegro_settings.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/regular_file.h"
#include "platform/desktop/system.h"

namespace sf {
namespace {

// Far more than any real settings file holds.
constexpr size_t largest_settings_file = 1 << 20;
constexpr uint64_t last_unicode_character = 0x10FFFF;

// "" if the library may read the file (or there is none, or it may not be
// opened: the library then leaves it alone too), else why not. Never
// blocks: a FIFO is refused without being waited on.
std::string settings_file_problem(const std::string& path) {
    std::vector<uint8_t> text;
    read_failure why = read_failure::none;
    if (read_regular(path, largest_settings_file, text, &why))
        return settings_text_readable(text) ? "" : "the library cannot read it as settings";
    switch (why) {
        case read_failure::missing: return errno == ENOENT || errno == EACCES ? "" : "it cannot be opened";
        case read_failure::not_regular: return "it is not a regular file";
        case read_failure::too_large: return "it is larger than any settings file";
        case read_failure::none:
        case read_failure::unreadable: break;
    }
    return "it cannot be read";
}

}  // namespace

// Decoded as the library decodes UTF-8: the lead byte's high one bits give
// the length, a byte that is not a continuation ends the character early.
bool settings_text_readable(const std::vector<unsigned char>& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned lead = text[i++];
        if ((lead & 0x80) == 0) continue;
        int length = 1;
        while (length < 8 && (lead & (0x80u >> length)) != 0) ++length;
        uint64_t c = lead & ((1u << (8 - length)) - 1);
        for (int k = 1; k < length && i < text.size() && (text[i] & 0xC0) == 0x80; ++k)
            c = c << 6 | (text[i++] & 0x3F);
        if (c > last_unicode_character) return false;
    }
    return true;
}

player_settings_check::player_settings_check() {
    for (const std::string& path : system_library_settings_files()) {
        std::string problem = settings_file_problem(path);
        if (problem.empty()) continue;
        std::fprintf(stderr, "scrollfire: ignoring %s: %s\n", path.c_str(), problem.c_str());
        hidden_ = true;
        system_hide_library_settings(true);
        return;
    }
}

player_settings_check::~player_settings_check() {
    if (hidden_) system_hide_library_settings(false);
}

}  // namespace sf
