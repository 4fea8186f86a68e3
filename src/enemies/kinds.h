// The enemy kinds: their numbers, and one row per kind with its name (the
// level tools' names too), its picture, its contact with the ship and its
// step. The enemy pass is built from this table.
#pragma once

#include <array>
#include <cstdint>

#include "enemies/enemies.h"

namespace sf {

namespace kind {
constexpr uint8_t capsule = 0;    // what an explosion leaves; collected by touching it
constexpr uint8_t bouncer = 1;    // straight line, turns at the sides
constexpr uint8_t hoverer = 2;    // bounces in the top band, drops shots
constexpr uint8_t diver = 3;      // falls faster and faster
constexpr uint8_t twin_gun = 4;   // 64 wide, at the top edge, a fan and bursts
constexpr uint8_t sweeper = 5;    // comes down, then sweeps toward the ship
constexpr uint8_t weaver = 6;     // weaves on a 64-frame cycle
constexpr uint8_t looper = 7;     // a closed loop of 225 frames
constexpr uint8_t escort = 8;     // on the player's side, for 256 frames
constexpr uint8_t explosion = 255;
}  // namespace kind

// The number of kinds a level spawns by name (0 to 8); any other number
// is an inert record that the enemy pass leaves alone.
constexpr int named_kinds = 9;

struct kind_row {
    uint8_t number;
    const char* name;
    int image;               // in enemy_image; -1 for the explosion, drawn from explode_image
    int32_t half_width;      // the box in which it touches the ship; 0 for none
    int32_t half_height;
    void (*step)(game&, int32_t);
};

// In the order of the enemy pass's tests; row k is kind k for k < 9.
inline constexpr std::array<kind_row, 10> kinds = {{
    {kind::capsule, "capsule", 0, 20, 20, update_capsule},
    {kind::bouncer, "bouncer", 1, 20, 20, update_bouncer},
    {kind::hoverer, "hoverer", 2, 16, 20, update_hoverer},
    {kind::diver, "diver", 3, 16, 16, update_diver},
    {kind::twin_gun, "twin_gun", 4, 16, 20, update_twin_gun},
    {kind::sweeper, "sweeper", 5, 16, 20, update_sweeper},
    {kind::weaver, "weaver", 6, 12, 12, update_weaver},
    {kind::looper, "looper", 9, 16, 16, update_looper},
    {kind::escort, "escort", 10, 0, 0, update_escort},
    {kind::explosion, "explosion", -1, 0, 0, update_explosion},
}};

// The other pictures of the kinds, in enemy_image.
constexpr int weaver_sideways_image = 7;
constexpr int twin_gun_gun_image = 8;

// The row of a kind number; nullptr for an inert record.
constexpr const kind_row* kind_of(uint8_t number) {
    if (number < named_kinds) return &kinds[number];
    if (number == kind::explosion) return &kinds.back();
    return nullptr;
}

// Whether a record of this kind lies inside its contact box with the ship.
inline bool touches_ship(const game& g, const enemy_record& e, const kind_row& k) {
    return touches_ship(g, e, k.half_width, k.half_height);
}

}  // namespace sf
