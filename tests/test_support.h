// Helpers for the unit tests: a private copy of the fixture game files, the
// keys a test holds, what the game lists as it plays and draws, and a fresh
// game started on the platform that shows nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/null/null_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "temp_folder.h"

namespace sf::testing {

// A temporary copy of the fixture files, removed again at the end of the test.
class game_dir : public temp_folder {
public:
    game_dir() : temp_folder("test", FIXTURE_DIR) {}
    void remove(const std::string& file) const;
};

// The keys a test holds, the same in every frame until it changes them.
class test_keys final : public key_source {
public:
    void hold(key k, bool held) { held_ = static_cast<key_set>(held ? held_ | key_bit(k) : held_ & ~key_bit(k)); }
    void hold_keys(key_set held) { held_ = held; }
    void release_all() { held_ = 0; }
    bool held(key k) override { return holds(held_, k); }

private:
    key_set held_ = 0;
};

// The game's events as the trace writes them, one line each, in order:
// "music swintro.mid", "sound hit0.wav 32", "draw enemy_image[1] 144 2",
// "frame 0", "background 4 0 5 ...", "state 160 140 ...", "life 4", ...
// The rows and the state of a "background" or "state" line are those the
// game had when the line was kept: at the end of its frame for the frames
// test_game makes, now for events listed since.
class recorder {
public:
    recorder(frame_events& events, const game* const& g) : events_(events), g_(g) {}
    // Writes the lines of the events listed since the last keep, as the
    // game is now.
    void keep();
    std::vector<std::string> lines() const;
    void clear() {
        events_.clear();
        kept_.clear();
    }
    // The lines of one kind ("sound", "draw", ...), without the kind word.
    std::vector<std::string> of(const std::string& kind) const;
    // The lines of the kinds given, whole, in order.
    std::vector<std::string> of_kinds(std::initializer_list<const char*> kinds) const;
    // Whether the event happened, written as one line ("sound hit0.wav 32").
    bool has(const std::string& line) const;
    // The line of one event, as lines() writes it.
    std::string line(const frame_event& e) const;

private:
    frame_events& events_;
    const game* const& g_;
    std::vector<std::string> kept_;  // the lines of the first events, as kept
};

// A game started in its own copy of the fixture files; write or remove
// files in dir before calling start(). Every event stays listed until
// log.clear().
struct test_game {
    game_dir dir;
    null_platform plat{dir.path()};
    test_keys keys;
    picture canvas{screen_w, screen_h};
    frame_events events;
    std::unique_ptr<game> g;
    const game* watched = nullptr;
    recorder log{events, watched};
    int64_t frames_shown = 0;

    // Runs start-up; returns its message ("" when the game can begin).
    std::string start();
    // Makes n frames with the given keys held; stops early if the game ends.
    frame_result run(int n, std::initializer_list<key> held = {});
    // Makes one frame with the keys as they are held now.
    frame_result step();
    // The frame as drawn so far: 320x200 palette indices, row by row.
    std::vector<uint8_t> frame_pixels() const { return {canvas.pixels(), canvas.pixels() + screen_w * screen_h}; }
};

}  // namespace sf::testing
