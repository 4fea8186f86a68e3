#include "platform/allegro_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace sf {
namespace {

// Far more than any real settings file holds.
constexpr off_t largest_settings_file = 1 << 20;
constexpr uint64_t last_unicode_character = 0x10FFFF;

// "" if the library may read the file (or there is none), else why not.
std::string settings_file_problem(const std::string& path) {
    // Never blocks: a FIFO opens at once with O_NONBLOCK and is refused below.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == EACCES ? "" : "it cannot be opened";
    struct stat st{};
    std::string problem;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
    } else if (st.st_size > largest_settings_file) {
        problem = "it is larger than any settings file";
    } else {
        std::vector<unsigned char> text(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < text.size()) {
            ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (!settings_text_readable(text)) problem = "the library cannot read it as settings";
    }
    close(fd);
    return problem;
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
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return;
    for (const char* name : {"/allegro.cfg", "/.allegrorc"}) {
        std::string path = std::string(home) + name;
        std::string problem = settings_file_problem(path);
        if (problem.empty()) continue;
        std::fprintf(stderr, "Ignoring %s: %s.\n", path.c_str(), problem.c_str());
        home_ = home;
        // A folder that is not there: the library finds no settings under it.
        setenv("HOME", "/nonexistent", 1);
        return;
    }
}

player_settings_check::~player_settings_check() {
    if (home_) setenv("HOME", home_->c_str(), 1);
}

}  // namespace sf
