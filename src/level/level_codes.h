// The byte codes of the two level streams, shared by the game that reads
// them and the level tool that writes and checks them.
#pragma once

#include <cstdint>

namespace sf {

// "data.dat": every other byte value is a code that does nothing.
inline constexpr uint8_t code_speed = 249;       // s: background_speed
inline constexpr uint8_t code_tune = 250;        // t: 0 the opening tune, 1 the main theme
inline constexpr uint8_t code_cue = 251;         // "moan1.wav"
inline constexpr uint8_t code_wait_clear = 252;  // wait until enemies is empty
inline constexpr uint8_t code_wait = 253;        // n: the next code n runs later
inline constexpr uint8_t code_spawn = 254;       // 7 bytes: one enemy
inline constexpr uint8_t code_end = 255;

// "back.dat", from byte 16 on: every lower value is a pattern number.
inline constexpr uint8_t row_hold_while_enemies = 253;  // p
inline constexpr uint8_t row_hold_for = 254;            // p n: n + 1 rows of p
inline constexpr uint8_t row_end = 255;

}  // namespace sf
