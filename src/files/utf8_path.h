// The game's names are UTF-8 everywhere; a std::filesystem::path made
// from a plain string would take it in the system's code page on Windows.
#pragma once

#include <filesystem>
#include <string>

namespace sf {

inline std::filesystem::path utf8_path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace sf
