/*
 * Loads and saves the three files of a level in one directory, stopping at the first failure with
 * its message in `error`. Saving goes in two passes over the same `output_file` objects: write and
 * finish all, then commit all.
 */
#include "level_files.h"

#include <filesystem>
#include <memory>

#include "files/output_file.h"
#include "files/regular_file.h"
#include "files/utf8_path.h"

namespace sf::level {

namespace {

bool read_file(const std::string& path, bytes& out, std::string& error) {
    read_failure why = read_failure::none;
    if (read_regular(path, max_tool_level_file_bytes, out, &why)) return true;
    error = read_failure_message(path, why, max_tool_level_file_bytes);
    return false;
}

}  // namespace

bool read_level_files(const std::string& dir, level_files& out, std::string& error) {
    const std::string d = dir + "/";
    // The reads stop at the first that fails, so `out` may by then hold some of the new files; use
    // it only on true.
    return read_file(d + script_name, out.script, error) && read_file(d + rows_name, out.rows, error) &&
           read_file(d + patterns_name, out.patterns, error);
}

bool write_level_files(const std::string& dir, const level_files& files, std::string& error) {
    std::error_code ec;
    // With `ec` this does not throw. A directory that could not be made is left to show when the
    // files are opened.
    std::filesystem::create_directories(utf8_path(dir), ec);
    // All three are written whole before any is put in place.
    const std::pair<const char*, const bytes*> parts[] = {
        {script_name, &files.script}, {rows_name, &files.rows}, {patterns_name, &files.patterns}};
    // Held by pointer so that the objects stay put as the vector grows, and kept alive until the
    // commits below.
    std::vector<std::unique_ptr<output_file>> outs;
    for (const auto& [name, data] : parts) {
        outs.push_back(std::make_unique<output_file>(dir + "/" + name));
        output_file& out = *outs.back();
        if (!out.open() || !out.write(data->data(), data->size()) || !out.finish()) {
            error = out.error();
            return false;
        }
    }
    for (auto& out : outs) {
        if (!out->commit()) {
            error = out->error();
            return false;
        }
    }
    return true;
}

}  // namespace sf::level
