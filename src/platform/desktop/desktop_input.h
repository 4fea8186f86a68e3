// What holds each of the game's five actions on the desktop: one or more
// keys, and the first gamepad's sticks and a button. Plain data and one
// pure function, so the mapping is tested without a display or a device.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/keys.h"

namespace sf {

// The actions a player can bind, in the order of the game's keys.
enum class action { left, right, up, down, fire };
constexpr int action_count = 5;

// The keys (Allegro scancodes) bound to each action.
using key_bindings = std::array<std::vector<int>, action_count>;

// The arrow keys and the space bar.
key_bindings default_key_bindings();

// A stick's position as Allegro reports it, -128 to 128 on each axis.
struct stick_position {
    int x = 0;
    int y = 0;
};

// The first gamepad in one frame: its left stick, its direction pad (as
// a stick of two axes, or none) and which buttons are down.
struct pad_state {
    bool present = false;
    stick_position left_stick;
    bool has_pad = false;
    stick_position pad;
    uint32_t buttons = 0;  // bit 0: the first button
};

struct gamepad_settings {
    bool enabled = true;
    int fire_button = 1;  // 1 is the first button
};

// A stick nearer the centre than this (of 128) holds no direction: pads at
// rest often rest a little off centre.
constexpr int stick_dead_zone = 48;

// Whether the pad holds the game's key k (Escape never: only the keyboard ends the game).
bool pad_holds(const pad_state& pad, const gamepad_settings& settings, key k);

}  // namespace sf
