// The whole state of one game: the object tables, the resources that
// start-up loads, and every global of play. A test makes a fresh game.
#pragma once

#include <array>
#include <cstdint>

#include "level/byte_reader.h"
#include "platform/platform.h"
#include "shell/object_table.h"

namespace sf {

class game_observer;

struct game {
    explicit game(platform& p) : plat(p) {}
    game(const game&) = delete;
    game& operator=(const game&) = delete;

    platform& plat;
    game_observer* observer = nullptr;  // the replay's trace; null in play

    // Object tables.
    object_table<shot_record> shots;
    object_table<shot_record> side_shots;
    object_table<shot_record> fast_shots;
    object_table<enemy_record> enemies;
    object_table<shot_record> enemy_shots;

    // Resources.
    std::array<image*, 3> ship_image{};
    std::array<image*, 5> bullet_image{};
    std::array<image*, 4> explode_image{};
    std::array<image*, 11> enemy_image{};
    std::array<image*, 8> back_image{};
    tune* swintro_mid = nullptr;
    tune* reckday_mid = nullptr;
    sample* blast1_wav = nullptr;
    sample* blast0_wav = nullptr;
    sample* blast2_wav = nullptr;
    sample* hit0_wav = nullptr;
    sample* explode_wav = nullptr;
    sample* moan1_wav = nullptr;
    std::array<std::array<uint8_t, 20>, 17> pattern_table{};
    byte_reader level_file;
    byte_reader background_file;

    // Frame loop and lives.
    int32_t counter = 0;
    uint8_t death = 0;
    int32_t your_life = 5;

    // Ship and weapon level.
    int32_t posx = 160;
    int32_t posy = 140;
    int8_t power = 0;
    int32_t power_counter = 0;

    // Level script.
    uint16_t wait_for_next_code = 0;
    uint8_t wait_for_enemies = 0;

    // Background.
    uint8_t background_speed = 4;
    std::array<uint8_t, 14> back_data{};
    uint8_t end_of_background_data = 0;
    uint8_t back_wait = 0;
    uint8_t back_wait_time = 0;
    uint8_t back_wait_pattern = 0;

    // Enemy pass.
    uint8_t to_be_removed = 0;
};

// What the replay watches besides the platform's own sounds and sprites.
class game_observer {
public:
    virtual ~game_observer() = default;
    virtual void frame_begins(const game&) {}
    virtual void background_drawn(const game&, int /*offset*/) {}
    virtual void frame_drawn(const game&) {}  // after the ship, the last drawing
    virtual void life_lost(const game&) {}
    virtual void game_ends(const game&, bool /*by_lives*/) {}
};

}  // namespace sf
