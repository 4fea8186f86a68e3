#include "recording/recording_header.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

#include "files/os_files.h"
#include "files/regular_file.h"
#include "game/game_files.h"

namespace sf {
namespace {

// No file of the game comes near this; a larger one is not read for a checksum.
constexpr int64_t max_checked_size = int64_t{64} << 20;

std::string joined(const std::string& dir, const std::string& file) {
    if (dir.empty() || dir == ".") return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

constexpr std::string_view file_prefix = "# file ";

// CRC-32 (the one of zip and PNG, reflected polynomial 0xEDB88320). Written
// here rather than taken from zlib: the game's logic is also built for the
// browser, where no system zlib is at hand.
constexpr std::array<uint32_t, 256> crc_table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

uint32_t crc32_update(uint32_t crc, const unsigned char* data, size_t size) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = crc_table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string checksum_text(uint32_t crc) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc));
    return "crc32 " + std::string(text);
}

}  // namespace

const std::vector<std::string>& game_file_names() {
    static const std::vector<std::string> names = [] {
        std::vector<const game_file_row*> rows;
        for (const game_file_row& row : game_files) rows.push_back(&row);
        std::sort(rows.begin(), rows.end(),
                  [](const game_file_row* a, const game_file_row* b) { return a->header_place < b->header_place; });
        std::vector<std::string> n;
        for (const game_file_row* row : rows)
            for (int i = 0; i < row->count; ++i) n.push_back(file_name(*row, i));
        return n;
    }();
    return names;
}

std::string file_checksum(const std::string& path) {
    // Only a regular file: a FIFO in the game's folder must not stop the game here.
    const int fd = open_regular(path.c_str());
    if (fd < 0) return "missing";
    int64_t size = 0;
    if (kind_of_open(fd, &size) != path_kind::regular || size > max_checked_size) {
        close_file(fd);
        return "missing";
    }
    uint32_t crc = 0;
    std::array<unsigned char, 1 << 16> buffer{};
    for (;;) {
        const int64_t n = read_some(fd, buffer.data(), buffer.size());
        if (n < 0) {
            close_file(fd);
            return "missing";
        }
        if (n == 0) break;
        crc = crc32_update(crc, buffer.data(), static_cast<size_t>(n));
    }
    close_file(fd);
    return checksum_text(crc);
}

std::string bytes_checksum(std::string_view bytes) {
    return checksum_text(crc32_update(0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

game_file_path files_in(const std::string& dir) {
    return [dir](const std::string& name) { return joined(dir, name); };
}

std::string recording_header(const game_file_path& where, const std::string& program) {
    return recording_header_of([&where](const std::string& name) { return file_checksum(where(name)); }, program);
}

std::string recording_header_of(const game_file_checksum& checksum, const std::string& program) {
    std::time_t now = std::time(nullptr);
    // Made once, before any other thread could ask the C library for a time.
    const std::tm* made = std::gmtime(&now);
    const std::tm utc = made != nullptr ? *made : std::tm{};
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    std::string header = "# " + program + " recording, made " + date + "\n";
    for (const std::string& name : game_file_names())
        header += std::string(file_prefix) + name + " " + checksum(name) + "\n";
    return header;
}

std::vector<std::string> changed_game_files(std::string_view script, const game_file_path& where, std::string& error) {
    return changed_game_files_of(
        script, [&where](const std::string& name) { return file_checksum(where(name)); }, error);
}

std::vector<std::string> changed_game_files_of(std::string_view script, const game_file_checksum& checksum,
                                               std::string& error) {
    error.clear();
    // The checksum each named file had, in the header's order; the header
    // is read whole first, so that each file is read once however long the
    // header is, and a bad header costs no file at all.
    std::vector<std::pair<std::string_view, std::string_view>> named;
    const std::vector<std::string>& names = game_file_names();
    std::vector<bool> seen(names.size(), false);
    size_t pos = 0;
    long line_number = 0;
    // The header is the comment lines at the top.
    while (pos < script.size() && script[pos] == '#') {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with(file_prefix)) continue;
        line.remove_prefix(file_prefix.size());
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, space);
        // Only the game's own names: a header cannot make the replay read other files.
        const auto known = std::find(names.begin(), names.end(), name);
        if (known == names.end()) continue;
        const auto index = static_cast<size_t>(known - names.begin());
        if (seen[index]) {
            error = "input:" + std::to_string(line_number) + ": file " + std::string(name) + " named again";
            return {};
        }
        seen[index] = true;
        named.emplace_back(name, line.substr(space + 1));
    }
    std::vector<std::string> changed;
    for (const auto& [name, had] : named) {
        const std::string file(name);
        if (checksum(file) != had) changed.push_back(file);
    }
    return changed;
}

void remove_if_regular_file(const std::string& path) {
    if (kind_at(path, links::not_followed) == path_kind::regular) remove_file(path.c_str());
}

std::string changed_files_warning(const std::vector<std::string>& changed) {
    if (changed.empty()) return "";
    // A line, not a list: a few names and how many more.
    constexpr size_t named = 3;
    std::string names;
    for (size_t i = 0; i < changed.size() && i < named; ++i) names += (i == 0 ? "" : ", ") + changed[i];
    if (changed.size() > named) names += " and " + std::to_string(changed.size() - named) + " more";
    return "warning: the recording was made with other game files (" + names +
           " differ); it is played anyway, but may not show the same game";
}

}  // namespace sf
