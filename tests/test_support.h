// Helpers for the unit tests: a private copy of the fixture game files,
// a recorder of what the game plays, draws and shows, and a fresh game
// started on the headless platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/frame_loop.h"
#include "game/game.h"
#include "shell/startup.h"
#include "temp_folder.h"

namespace sf::testing {

// A temporary copy of the fixture files, removed again at the end of the test.
class game_dir : public temp_folder {
public:
    game_dir() : temp_folder("test", FIXTURE_DIR) {}
    void remove(const std::string& file) const;
};

// Every event as one line of text, in order: "tune swintro.mid",
// "sound hit0.wav 32", "draw tile01.bmp 144 2", "frame 0", "life 4", ...
class recorder : public headless_listener, public game_observer {
public:
    std::vector<std::string> events;

    void clear() { events.clear(); }
    // The events of one kind ("sound", "draw", ...), without the kind word.
    std::vector<std::string> of(const std::string& kind) const;
    // Whether the event happened, written as one line ("sound hit0.wav 32").
    bool has(const std::string& event) const;

    void tune_started(const std::string& file) override;
    void sample_started(const std::string& file, int volume) override;
    void sprite_drawn(const std::string& file, int x, int y) override;
    void frame_begins(const game& g) override;
    void life_lost(const game& g) override;
};

// A game started on the headless platform in its own copy of the fixture
// files; write or remove files in dir before calling start().
struct test_game {
    game_dir dir;
    recorder log;
    headless_platform plat{dir.path(), &log};
    std::unique_ptr<game> g;

    // Runs start-up; returns its message ("" when the game can begin).
    std::string start();
    // Makes n frames with the given keys held; stops early if the game ends.
    frame_result run(int n, std::initializer_list<key> held = {});
};

}  // namespace sf::testing
