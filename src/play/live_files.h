// The level files of a --data folder, looked at while the game plays, so
// that a level being edited can be played again as it is saved.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sf {

class live_files {
public:
    // The three level files in dir, as they are now.
    explicit live_files(std::string dir);

    // Looks at the files again: true once they have changed and then
    // stood still for one more look (a build writes them one after the
    // other), and only once for each change.
    bool changed();

private:
    struct stamp {
        bool exists = false;
        uintmax_t size = 0;
        int64_t written = 0;  // the time of the last write, in the system's own units
        bool operator==(const stamp&) const = default;
    };
    using stamps = std::array<stamp, 3>;
    stamps now() const;

    std::string dir_;
    stamps played_;        // the files the game plays
    stamps last_look_;
};

}  // namespace sf
