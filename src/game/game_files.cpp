/*
 * Spells out the names of the table's files, singly from a row or from lists by kind that are
 * filled once.
 */
#include "game/game_files.h"

#include <vector>

namespace sf {

std::string file_name(const game_file_row& row, int i) {
    if (row.digits == 0) return row.stem;
    std::string number = std::to_string(i);
    while (static_cast<int>(number.size()) < row.digits) number = "0" + number;
    return row.stem + number + ".bmp";
}

const std::string& file_name(file_kind kind, int n) {
    // Filled in table order, so positions agree with first_of: 3 + 5 + 4 pictures precede
    // "tile00.bmp", number 12.
    static const std::array<std::vector<std::string>, 4> names = [] {
        std::array<std::vector<std::string>, 4> all;
        for (const game_file_row& row : game_files)
            for (int i = 0; i < row.count; ++i) all[static_cast<size_t>(row.kind)].push_back(file_name(row, i));
        return all;
    }();
    // Static, so the reference returned for a number out of range outlives the call.
    static const std::string none;
    const std::vector<std::string>& of_kind = names[static_cast<size_t>(kind)];
    return n >= 0 && static_cast<size_t>(n) < of_kind.size() ? of_kind[static_cast<size_t>(n)] : none;
}

}  // namespace sf
