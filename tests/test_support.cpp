/*
 * Turns the game's listed events into text lines and drives a game frame by frame for the tests.
 * start() builds the game and points the recorder at it; run() sets the keys and repeats step(),
 * which keeps each frame's lines before the next frame can change the state they quote. The
 * searches go through lines(), so kept and newer events read as one list.
 */
#include "test_support.h"

#include <algorithm>

#include "recording/trace.h"

namespace fs = std::filesystem;

namespace sf::testing {

void game_dir::remove(const std::string& file) const { fs::remove(path() + "/" + file); }

std::string recorder::line(const frame_event& e) const { return event_text(e, *g_); }

void recorder::keep() {
    // A list emptied behind the recorder's back starts again.
    if (kept_.size() > events_.size()) kept_.clear();
    for (size_t i = kept_.size(); i < events_.size(); ++i) kept_.push_back(line(events_[i]));
}

std::vector<std::string> recorder::lines() const {
    std::vector<std::string> out = kept_.size() <= events_.size() ? kept_ : std::vector<std::string>{};
    for (size_t i = out.size(); i < events_.size(); ++i) out.push_back(line(events_[i]));
    return out;
}

// A kind given twice lists its lines twice; a line without a space is compared whole.
std::vector<std::string> recorder::of_kinds(std::initializer_list<const char*> kinds) const {
    std::vector<std::string> out;
    for (const std::string& l : lines())
        for (const char* kind : kinds)
            if (l.compare(0, l.find(' '), kind) == 0) out.push_back(l);
    return out;
}

std::vector<std::string> recorder::of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& line : lines())
        if (line.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(kind.size() + 1));
    return out;
}

bool recorder::has(const std::string& line) const {
    const std::vector<std::string> all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
}

std::string test_game::start() {
    g = std::make_unique<game>();
    // The recorder refers to this pointer, null until now, and follows it to write a line.
    watched = g.get();
    g->io.keys = &keys;
    g->io.canvas = &canvas;
    g->io.events = &events;
    return start_up(*g, plat);
}

frame_result test_game::run(int n, std::initializer_list<key> held) {
    // Keys held by hand before the call are dropped; those given stay held after it.
    keys.release_all();
    for (key k : held) keys.hold(k, true);
    frame_result r = frame_result::go_on;
    for (int i = 0; i < n && r == frame_result::go_on; ++i) r = step();
    return r;
}

frame_result test_game::step() {
    const frame_result r = run_frame(*g);
    log.keep();
    if (r != frame_result::escape) ++frames_shown;
    return r;
}

}  // namespace sf::testing
