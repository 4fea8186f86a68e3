// The autopilot's flight taken again after an edit of the level: the keys
// it takes from the earlier flight are exactly those a new flight of the
// edited level chooses, up to where the edit could change them, and all of
// them when only the rows or the patterns changed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/flight.h"
#include "level/level_decoder.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace {

using bytes = std::vector<uint8_t>;

struct level {
    bytes script, rows, patterns;
};

bytes read_game_file(const std::string& name) {
    std::ifstream in(std::string(GAME_DIR) + "/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

level default_level() { return {read_game_file("data.dat"), read_game_file("back.dat"), read_game_file("back_set.dat")}; }

// A game of the level with nothing drawn, flown by the flight for frames;
// the keys of each frame, and where the ship and the enemies are at the end.
struct flown {
    std::vector<sf::key_set> keys;
    std::vector<int32_t> end;
};

flown fly(const level& l, sf::autopilot_flight& flight, const sf::autopilot_flight* earlier, int frames,
          sf::assists assist = {}) {
    auto files = std::make_shared<sf::loaded_files>();
    files->tunes.fill(true);
    files->samples.fill(true);
    sf::game g;
    sf::fixed_keys keys;
    g.io.keys = &keys;
    sf::start_level(g, files, l.patterns, l.script, l.rows);
    g.assist = assist;
    if (earlier != nullptr) flight.take_from(*earlier, g.files->level_data, g.assist);
    flown out;
    for (int f = 0; f < frames; ++f) {
        keys.hold(flight.keys(g, f));
        out.keys.push_back(static_cast<sf::key_set>(keys.held(sf::key::left) | keys.held(sf::key::right) << 1 |
                                                    keys.held(sf::key::up) << 2 | keys.held(sf::key::down) << 3));
        g.your_life = 5;
        sf::run_frame(g);
    }
    out.end = {g.posx, g.posy, g.power, g.enemies.count(), g.enemy_shots.count(), g.counter};
    sf::shut_down(g);
    return out;
}

constexpr int frames = 4200;  // a minute

// The offset of the first spawn the script reads after about `seconds`.
size_t spawn_near(const bytes& script, int seconds) {
    // Waits add up to the time: each 253 n is n runs of 8 frames.
    int64_t runs = 0;
    for (const sf::script_op& op : sf::decode_script(script)) {
        if (op.type == sf::script_op_type::wait) runs += op.value;
        if (op.type == sf::script_op_type::spawn && runs * 8 >= seconds * 70) return op.offset;
    }
    return script.size();
}

TEST(autopilot_flight, takes_the_keys_an_edit_cannot_change_and_thinks_from_there) {
    const level before = default_level();
    sf::autopilot_flight first;
    const flown a = fly(before, first, nullptr, frames);

    // A spawn at about 0:40 moved across the screen.
    level after = before;
    const size_t spawn = spawn_near(after.script, 40);
    ASSERT_LT(spawn + 3, after.script.size());
    after.script[spawn + 3] = static_cast<uint8_t>(after.script[spawn + 3] ^ 0x80);

    sf::autopilot_flight again;
    const flown b = fly(after, again, &first, frames);
    sf::autopilot_flight fresh;
    const flown c = fly(after, fresh, nullptr, frames);
    EXPECT_EQ(b.keys, c.keys);
    EXPECT_EQ(b.end, c.end);
    // Most of the first 40 seconds are taken, nothing after the edit.
    EXPECT_GT(again.taken(), 30 * 70);
    EXPECT_LT(again.taken(), 41 * 70);
    EXPECT_EQ(fresh.taken(), 0);
    // The edit made a difference, or the test shows nothing.
    EXPECT_NE(a.keys, c.keys);
}

// A wall of fast bouncers the ship must dodge, off the screen or on it: the
// autopilot sees it coming in its look-ahead before the script reads it,
// so a flight taken from the one with the wall away must think again that
// far before the wall.
level wall_of_bouncers(int x0) {
    level l;
    l.script = {253, 40};
    for (int i = 0; i < 9; ++i) {
        const int x = x0 + 36 * i;
        l.script.insert(l.script.end(), {254, 1, static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x & 255), 0, 8, 0, 1});
    }
    l.script.insert(l.script.end(), {253, 100, 255});
    l.rows = bytes(15, 0);
    l.rows.push_back(255);
    l.patterns = bytes(340, 0);
    return l;
}

TEST(autopilot_flight, thinks_again_where_its_look_ahead_could_see_the_edit) {
    sf::autopilot_flight away;
    fly(wall_of_bouncers(2000), away, nullptr, 600);
    const level here = wall_of_bouncers(4);
    sf::autopilot_flight again, fresh;
    const flown b = fly(here, again, &away, 600);
    const flown c = fly(here, fresh, nullptr, 600);
    EXPECT_EQ(b.keys, c.keys);
    // The wall is read in frame 320 (the 41st run); the keys before it
    // change, and none of those is taken.
    size_t first_change = 0;
    const flown a = fly(wall_of_bouncers(2000), fresh, nullptr, 600);
    while (first_change < a.keys.size() && a.keys[first_change] == c.keys[first_change]) ++first_change;
    EXPECT_LT(first_change, 320u);
    EXPECT_LE(again.taken(), static_cast<int64_t>(first_change));
    EXPECT_GT(again.taken(), 240);
}

TEST(autopilot_flight, takes_every_key_when_only_the_rows_and_patterns_change) {
    const level before = default_level();
    sf::autopilot_flight first;
    const flown a = fly(before, first, nullptr, frames);
    level after = before;
    for (size_t i = 20; i < after.rows.size(); i += 7) after.rows[i] = 3;
    for (uint8_t& tile : after.patterns) tile = 5;
    sf::autopilot_flight again;
    const flown b = fly(after, again, &first, frames);
    EXPECT_EQ(again.taken(), frames);
    EXPECT_EQ(b.keys, a.keys);
    EXPECT_EQ(b.end, a.end);
}

TEST(autopilot_flight, takes_nothing_from_a_flight_with_other_assists_or_an_edit_at_the_start) {
    const level before = default_level();
    sf::autopilot_flight first;
    fly(before, first, nullptr, 700);
    sf::autopilot_flight other;
    sf::assists invulnerable;
    invulnerable.invulnerable = true;
    fly(before, other, &first, 700, invulnerable);
    EXPECT_EQ(other.taken(), 0);
    level after = before;
    after.script[1] = static_cast<uint8_t>(after.script[1] + 1);  // the first wait
    sf::autopilot_flight edited;
    const flown b = fly(after, edited, &first, 700);
    sf::autopilot_flight fresh;
    EXPECT_EQ(b.keys, fly(after, fresh, nullptr, 700).keys);
    EXPECT_EQ(edited.taken(), 0);
}

}  // namespace
