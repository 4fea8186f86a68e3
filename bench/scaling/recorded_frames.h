// Frames of real play, made by the game itself on the headless platform
// with the autopilot moving the ship and the space bar held, kept in memory
// to be shown again at the display's pace.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scaling {

struct recorded_frames {
    std::vector<std::vector<uint8_t>> frames;  // 320x200 palette indices each
    std::array<uint32_t, 256> pixels{};        // the palette as 0x00RRGGBB
};

// The frames from `skip` on, `count` of them, of the level in game_dir;
// throws std::runtime_error when the game does not start or ends first.
recorded_frames record_frames(const std::string& game_dir, int skip, int count);

}  // namespace scaling
