// The play state: every value that carries from one frame to the next. It is
// a plain value: a copy run on with the same keys makes exactly the game the
// original makes (the look-ahead of the autopilot runs such copies).
#pragma once

#include <array>
#include <cstdint>

#include "game/level_stream.h"
#include "game/object_table.h"

namespace sf {

// What holds the background's rows (back_wait).
constexpr uint8_t no_hold = 0;
constexpr uint8_t timed_hold = 1;  // for back_wait_time more rows
constexpr uint8_t enemy_hold = 2;  // until the enemy table is empty

// The assists a player may choose, all off by default: the game is then
// exactly the game it always was. A recording names those that were on,
// and its replay applies them.
// The longest grace a player may choose: over sixteen minutes.
constexpr int32_t longest_grace = 70000;

struct assists {
    int32_t grace = 0;          // frames after a lost life in which no other can be lost
    bool invulnerable = false;  // the ship loses no life: a test ship for level designers
    bool operator==(const assists&) const = default;
};

struct play_state {
    // Object tables.
    object_table<shot_record> shots;
    object_table<shot_record> side_shots;
    object_table<shot_record> fast_shots;
    object_table<enemy_record> enemies;
    object_table<shot_record> enemy_shots;

    // Frame loop and lives.
    int32_t counter = 0;
    uint8_t death = 0;
    int32_t your_life = 5;
    assists assist;
    int32_t grace_left = 0;  // frames of grace still to come

    // Ship and weapon level.
    int32_t posx = 160;
    int32_t posy = 140;
    int8_t power = 0;
    int32_t power_counter = 0;

    // Level script and its stream "data.dat".
    level_stream level_file;
    uint16_t wait_for_next_code = 0;
    uint8_t wait_for_enemies = 0;

    // Background and its row stream "back.dat".
    level_stream background_file;
    uint8_t background_speed = 4;
    std::array<uint8_t, 14> back_data{};
    uint8_t end_of_background_data = 0;
    uint8_t back_wait = 0;
    uint8_t back_wait_time = 0;
    uint8_t back_wait_pattern = 0;

    // Enemy pass.
    uint8_t to_be_removed = 0;
};

}  // namespace sf
