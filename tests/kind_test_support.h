// For the tests of the enemy kinds: a started game with the ship parked out
// of reach and the counter on a frame in which no diver speeds up and no
// twin gun fires its pattern; the kinds' names for the cases' names; and
// the pictures each kind is drawn with, as the game's rules give them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "enemies/kinds.h"
#include "enemy_test_support.h"

namespace sf::testing {

class kind_test : public enemy_test {
protected:
    void SetUp() override {
        enemy_test::SetUp();
        park_ship();
        g->counter = 1;
    }
};

// "twin_gun", "explosion"; "kind 200" for an inert record.
inline std::string kind_name(uint8_t number) {
    const kind_row* k = kind_of(number);
    return k != nullptr ? k->name : "kind " + std::to_string(number);
}

// The picture of a kind in enemy_image: the weaver's when it comes down
// (its sideways picture is 7), the twin gun's body (its flashes are 8).
inline uint8_t picture_of_kind(uint8_t number) {
    constexpr int pictures[named_kinds] = {0, 1, 2, 3, 4, 5, 6, 9, 10};
    return enemy_image(pictures[number]);
}

}  // namespace sf::testing
