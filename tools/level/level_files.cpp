#include "level_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sf::level {

namespace {

bool read_file(const std::filesystem::path& path, bytes& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool write_file(const std::filesystem::path& path, const bytes& data, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool read_level_files(const std::string& dir, level_files& out, std::string& error) {
    const std::filesystem::path d(dir);
    return read_file(d / script_name, out.script, error) && read_file(d / rows_name, out.rows, error) &&
           read_file(d / patterns_name, out.patterns, error);
}

bool write_level_files(const std::string& dir, const level_files& files, std::string& error) {
    const std::filesystem::path d(dir);
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    return write_file(d / script_name, files.script, error) && write_file(d / rows_name, files.rows, error) &&
           write_file(d / patterns_name, files.patterns, error);
}

}  // namespace sf::level
