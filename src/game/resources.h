// What start-up loads and shutdown releases: the pictures, tunes and samples
// (owned by the platform), the background pattern table and the bytes of the
// two level streams. Nothing here changes during play.
#pragma once

#include <array>
#include <cstdint>

#include "game/level_stream.h"
#include "platform/platform.h"

namespace sf {

struct loaded_resources {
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
    level_bytes level_data;       // "data.dat"
    level_bytes background_data;  // "back.dat"
};

}  // namespace sf
