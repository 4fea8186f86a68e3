// fuzz_game: the whole game, start-up to shutdown, on level files and keys
// made from the fuzzer's bytes (see game_input.h), for up to 4000 frames or
// until nothing can happen any more: the script at its end, every table
// empty and the keys used up. Every phase runs in every frame; the pictures
// are drawn only in the first 16 frames and in every 32nd, since the blits
// take most of a frame's time and change nothing in the game.
// Besides the sanitizers' reports, a table that grows past what the level
// could ever have made is a finding: the harness stops with a message.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "fixture/fixture.h"
#include "game/game.h"
#include "game_input.h"
#include "platform/null/null_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace {

constexpr int max_frames = 4000;

std::string fixture_dir;
sf::null_platform* plat = nullptr;

void remove_fixture() { std::filesystem::remove_all(fixture_dir); }

// The largest count each table may reach in a game of this level by the
// given frame. A spawn takes eight bytes of data.dat, so the level holds at
// most size / 8 + 2 enemies, and the ship's own weapons keep a handful of
// shots. An enemy shot leaves only past the bottom or on meeting the ship,
// and one fired far above the screen takes as long to come down again: an
// enemy fires at most two shots a frame, so the enemy shots are bounded by
// the frames played, beyond the 128 a record can have falling on the screen.
struct table_caps {
    int32_t enemies, enemy_shots, shots, side_shots, fast_shots;
};

table_caps caps_for(const sf::fuzzing::game_input& in, int32_t frame) {
    int32_t enemies = static_cast<int32_t>(in.data.size() / 8 + 2);
    return {enemies, (128 + 2 * (frame + 1)) * enemies + 64, 64 * enemies + 64, 64, 64};
}

void check_table(const char* name, int32_t count, int32_t cap, int32_t frame) {
    if (count <= cap) return;
    std::fprintf(stderr, "fuzz_game: table %s holds %d records in frame %d, more than the cap %d\n",
                 name, count, frame, cap);
    std::abort();
}

// The script has read past its end (every later run reads 255 and ends).
bool script_over(const sf::game& g) {
    return g.wait_for_next_code == 0 && g.wait_for_enemies == 0 && g.level_file.at_end();
}

bool tables_empty(const sf::game& g) {
    return g.enemies.count() == 0 && g.enemy_shots.count() == 0 && g.shots.count() == 0 &&
           g.side_shots.count() == 0 && g.fast_shots.count() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir_template[] = "/tmp/fuzz_game.XXXXXX";
    if (mkdtemp(dir_template) == nullptr || !sf::write_fixture(dir_template)) {
        std::fprintf(stderr, "fuzz_game: cannot write the fixture files\n");
        std::exit(1);
    }
    fixture_dir = dir_template;
    std::atexit(remove_fixture);
    plat = new sf::null_platform(fixture_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const sf::fuzzing::game_input in = sf::fuzzing::split_game_input(bytes, size);
    sf::null_platform& p = *plat;
    for (auto [name, has, part] : {std::tuple{"data.dat", in.has_data, &in.data},
                                   std::tuple{"back.dat", in.has_back, &in.back},
                                   std::tuple{"back_set.dat", in.has_back_set, &in.back_set}}) {
        if (has) p.set_file(name, *part);
        else p.remove_file(name);
    }
    static sf::picture canvas(sf::screen_w, sf::screen_h);
    sf::fixed_keys keys;
    sf::game g;
    g.io.keys = &keys;
    if (!sf::start_up(g, p).empty()) {
        sf::shut_down(g);
        return 0;
    }
    size_t step = 0;
    int step_frames = 0;
    for (int frame = 0; frame < max_frames; ++frame) {
        if (step < in.keys.size() && step_frames == in.keys[step].frames) {
            ++step;
            step_frames = 0;
        }
        const bool keys_left = step < in.keys.size();
        keys.hold(keys_left ? in.keys[step].held : 0);
        ++step_frames;
        g.io.canvas = frame < 16 || (frame & 31) == 0 ? &canvas : nullptr;
        if (sf::run_frame(g) != sf::frame_result::go_on) break;
        const table_caps caps = caps_for(in, frame);
        check_table("enemies", g.enemies.count(), caps.enemies, frame);
        check_table("enemy_shots", g.enemy_shots.count(), caps.enemy_shots, frame);
        check_table("shots", g.shots.count(), caps.shots, frame);
        check_table("side_shots", g.side_shots.count(), caps.side_shots, frame);
        check_table("fast_shots", g.fast_shots.count(), caps.fast_shots, frame);
        if (!keys_left && script_over(g) && tables_empty(g)) break;
    }
    sf::shut_down(g);
    return 0;
}
