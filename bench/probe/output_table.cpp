/*
 * Gathers rows as text in memory and puts them on disk in one go, through a temporary file beside
 * the target.
 */
#include "output_table.h"

#include <cstdio>
#include <stdexcept>

namespace probe {

void output_table::add(const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) text_ += (i > 0 ? " " : "") + cells[i];
    text_ += "\n";
}

void output_table::write(const std::string& path) const {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(text_.data(), 1, text_.size(), f) == text_.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace probe
