#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sf::testing {

void game_dir::remove(const std::string& file) const { fs::remove(path() + "/" + file); }

std::vector<std::string> recorder::of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(e.substr(kind.size() + 1));
    return out;
}

bool recorder::has(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

void recorder::tune_started(const std::string& file) { events.push_back("tune " + file); }
void recorder::sample_started(const std::string& file, int volume) {
    events.push_back("sound " + file + " " + std::to_string(volume));
}
void recorder::sprite_drawn(const std::string& file, int x, int y) {
    events.push_back("draw " + file + " " + std::to_string(x) + " " + std::to_string(y));
}
void recorder::frame_begins(const game& g) { events.push_back("frame " + std::to_string(g.counter)); }
void recorder::life_lost(const game& g) { events.push_back("life " + std::to_string(g.your_life)); }

std::string test_game::start() {
    g = std::make_unique<game>(plat);
    g->observer = &log;
    return start_up(*g);
}

frame_result test_game::run(int n, std::initializer_list<key> held) {
    plat.release_all();
    for (key k : held) plat.hold(k, true);
    frame_result r = frame_result::go_on;
    for (int i = 0; i < n && r == frame_result::go_on; ++i) r = run_frame(*g);
    return r;
}

}  // namespace sf::testing
