// The enemy kinds: their numbers, and one row per kind with its name (the
// level tools' names too), its picture, its contact with the ship, the boxes
// in which the player's shots meet it, and its step. The enemy pass, the
// player's shots, the autopilot and the level tools all read this table.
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

// A box in which a player shot meets an enemy record. It is centred on the
// enemy's top-left corner moved right by shift; the shot meets it when
// shift - half_width < ddx < shift + half_width and -half_height < ddy < half_height,
// with ddx, ddy the shot's position minus the enemy's.
struct hit_box {
    int32_t half_width;
    int32_t half_height;
    int32_t shift;
};

// The boxes of most kinds: the straight shot's and the fast shot's.
inline constexpr hit_box usual_shot_box{20, 20, 0};
inline constexpr hit_box usual_fast_box{28, 20, 0};
// The escort flies on the player's side: no shot meets it.
inline constexpr hit_box no_box{0, 0, 0};

struct kind_row {
    uint8_t number;
    const char* name;
    int image;               // in enemy_image; -1 for the explosion, drawn from explode_image
    int32_t half_width;      // the box in which it touches the ship; 0 for none
    int32_t half_height;
    hit_box shot_box;        // where a straight shot (and a side shot's first test) meets it
    hit_box fast_box;        // where a fast shot meets it
    void (*step)(game&, int32_t);
};

// In the order of the enemy pass's tests; row k is kind k for k < 9. The
// twin gun is 64 wide: its shot boxes are wider and shifted to its middle.
inline constexpr std::array<kind_row, 10> kinds = {{
    {kind::capsule, "capsule", 0, 20, 20, usual_shot_box, usual_fast_box, update_capsule},
    {kind::bouncer, "bouncer", 1, 20, 20, usual_shot_box, usual_fast_box, update_bouncer},
    {kind::hoverer, "hoverer", 2, 16, 20, usual_shot_box, usual_fast_box, update_hoverer},
    {kind::diver, "diver", 3, 16, 16, usual_shot_box, usual_fast_box, update_diver},
    {kind::twin_gun, "twin_gun", 4, 16, 20, {30, 20, 16}, {38, 20, 16}, update_twin_gun},
    {kind::sweeper, "sweeper", 5, 16, 20, usual_shot_box, usual_fast_box, update_sweeper},
    {kind::weaver, "weaver", 6, 12, 12, usual_shot_box, usual_fast_box, update_weaver},
    {kind::looper, "looper", 9, 16, 16, usual_shot_box, usual_fast_box, update_looper},
    {kind::escort, "escort", 10, 0, 0, no_box, no_box, update_escort},
    {kind::explosion, "explosion", -1, 0, 0, usual_shot_box, usual_fast_box, update_explosion},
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

// The shot boxes of every kind number, made from the rows once: an inert
// record is met like most kinds. The shots test every enemy record in
// every frame, so the box is one look-up.
struct kind_boxes {
    std::array<hit_box, 256> shot, fast;
};
// (By the row's index rather than kind_of's pointer: GCC's UBSan makes a
// pointer's test against null no constant expression.)
inline constexpr kind_boxes boxes_by_number = [] {
    kind_boxes b{};
    for (size_t n = 0; n < b.shot.size(); ++n) {
        const bool named = n < static_cast<size_t>(named_kinds) || n == kind::explosion;
        const kind_row& k = kinds[n < static_cast<size_t>(named_kinds) ? n : kinds.size() - 1];
        b.shot[n] = named ? k.shot_box : usual_shot_box;
        b.fast[n] = named ? k.fast_box : usual_fast_box;
    }
    return b;
}();
constexpr const hit_box& shot_box_of(uint8_t number) { return boxes_by_number.shot[number]; }
constexpr const hit_box& fast_box_of(uint8_t number) { return boxes_by_number.fast[number]; }

// Whether a record of this kind lies inside its contact box with the ship.
inline bool touches_ship(const game& g, const enemy_record& e, const kind_row& k) {
    return touches_ship(g, e, k.half_width, k.half_height);
}

}  // namespace sf
