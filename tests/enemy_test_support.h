// A started game with an empty enemy table, for the enemy and enemy shot
// tests: records are placed directly and the passes are called one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemies.h"
#include "test_support.h"

namespace sf::testing {

class enemy_test : public ::testing::Test {
protected:
    test_game t;
    game* g = nullptr;

    void SetUp() override {
        ASSERT_EQ(t.start(), "");
        g = t.g.get();
        t.log.clear();
    }

    // Appends an enemy as the level script would, with y and timer free.
    int32_t add_enemy(uint8_t kind, int32_t x, int32_t y, int8_t dx = 0, int8_t dy = 0,
                      int32_t energy = 0, int32_t timer = 0) {
        int32_t i = g->enemies.append();
        g->enemies[i] = enemy_record{x, y, kind, dx, dy, energy, timer};
        return i;
    }

    int32_t add_enemy_shot(int32_t x, int32_t y, int32_t dx, int32_t dy) {
        int32_t i = g->enemy_shots.append();
        g->enemy_shots[i] = shot_record{x, y, dx, dy, 0};
        return i;
    }

    // One enemy pass and the counter advance of the frame loop, nothing else.
    void enemy_frame() {
        update_enemies(*g);
        g->counter += 1;
    }

    std::vector<std::string> draws() const { return t.log.of("draw"); }
    std::vector<std::string> sounds() const { return t.log.of("sound"); }

    // The draws of one image file, as "x y".
    std::vector<std::string> draws_of(const std::string& file) const {
        std::vector<std::string> out;
        for (const std::string& d : draws())
            if (d.compare(0, file.size() + 1, file + " ") == 0) out.push_back(d.substr(file.size() + 1));
        return out;
    }
};

}  // namespace sf::testing
