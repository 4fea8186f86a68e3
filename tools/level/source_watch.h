// Waits for a level's sources to be saved, so that a source an editor
// replaces (written under another name and renamed into place) is seen as
// well as one written where it is. One source a system: linux/ (the
// kernel's inotify on the folders that hold them) and windows/ (the files
// looked at five times a second).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sf::level {

class source_watch {
public:
    source_watch();
    source_watch(const source_watch&) = delete;
    source_watch& operator=(const source_watch&) = delete;
    ~source_watch();

    // Watches the files; false with a message when the system refuses.
    bool open(const std::vector<std::string>& files, std::string& error);

    // Blocks until one of the files has been written, replaced or removed,
    // and then until the saving has gone quiet for settle_ms (an editor
    // writes a file in several steps). False when the watch itself fails.
    bool wait_for_change(int settle_ms, std::string& error);

private:
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace sf::level
