// Enemies and shots placed by hand in a started game, for the tests of the
// enemy pass, the kinds, the explosions and the shot passes: records are
// placed directly, as the level script or a weapon would make them, and the
// phases are called one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemies.h"
#include "test_support.h"

namespace sf::testing {

// Appends an enemy as the level script would, with y and timer free.
inline int32_t add_enemy(game& g, uint8_t kind, int32_t x, int32_t y, int8_t dx = 0, int8_t dy = 0,
                         int32_t energy = 0, int32_t timer = 0) {
    const int32_t i = g.enemies.append();
    g.enemies[i] = enemy_record{x, y, kind, dx, dy, energy, timer};
    return i;
}

// Appends a shot to a table as a weapon or an enemy would fire it.
inline int32_t add_shot(object_table<shot_record>& table, const shot_record& s) {
    const int32_t i = table.append();
    table[i] = s;
    return i;
}

inline int32_t add_enemy_shot(game& g, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    return add_shot(g.enemy_shots, {x, y, dx, dy, 0});
}

// A started game on the fixture files, its start-up events cleared. Its
// level script is the fixture's, which does nothing; write another into
// t.dir before start() to change that.
struct placed_game {
    test_game t;
    game* g = nullptr;

    // Runs start-up; returns its message ("" when the game can begin).
    std::string start() {
        const std::string error = t.start();
        g = t.g.get();
        t.log.clear();
        return error;
    }

    int32_t add_enemy(uint8_t kind, int32_t x, int32_t y, int8_t dx = 0, int8_t dy = 0, int32_t energy = 0,
                      int32_t timer = 0) {
        return testing::add_enemy(*g, kind, x, y, dx, dy, energy, timer);
    }
    int32_t add_enemy_shot(int32_t x, int32_t y, int32_t dx, int32_t dy) {
        return testing::add_enemy_shot(*g, x, y, dx, dy);
    }
    enemy_record& enemy(int32_t i = 1) { return g->enemies[i]; }

    // The ship far below and to the right, out of reach of every contact
    // test and every twin gun's trigger.
    void park_ship() {
        g->posx = 1000;
        g->posy = 1000;
    }

    // One enemy pass and the counter advance of the frame loop, nothing else.
    void enemy_frame() {
        update_enemies(*g);
        g->counter += 1;
    }

    std::vector<std::string> draws() const { return t.log.of("draw"); }
    std::vector<std::string> sounds() const { return t.log.of("sound"); }
    std::string last_draw() const {
        const std::vector<std::string> d = draws();
        return d.empty() ? "" : d.back();
    }

    // A picture drawn at (x, y), as draws() lists it: "enemy_image[5] 100 50".
    std::string draw_of(uint8_t picture_id, int32_t x, int32_t y) const {
        const std::string line = t.log.line({event_type::draw, picture_id, 0, 0, x, y});
        return line.substr(line.find(' ') + 1);
    }

    // The positions of the draws of one picture, as "x y".
    std::vector<std::string> draws_of(uint8_t picture_id) const {
        const std::string name = draw_of(picture_id, 0, 0);
        const std::string prefix = name.substr(0, name.find(' ') + 1);
        std::vector<std::string> out;
        for (const std::string& d : draws())
            if (d.compare(0, prefix.size(), prefix) == 0) out.push_back(d.substr(prefix.size()));
        return out;
    }
};

// The same as a test fixture, started in SetUp.
class enemy_test : public ::testing::Test, public placed_game {
protected:
    void SetUp() override { ASSERT_EQ(start(), ""); }
};

}  // namespace sf::testing
