// Follows one spawned enemy on its own, frame by frame, with the movement
// rules of its kind, as if the player never shot it: does it come into
// view, can the player's shots (or the ship, for a capsule) reach it, and
// does it leave the enemy table by itself?
#pragma once

#include <cstdint>

#include "level_decode.h"

namespace sf::level {

struct motion_summary {
    bool leaves = false;         // leaves the table by itself within the frames followed
    int frames = 0;              // frames until it leaves (or the frames followed)
    bool in_view = false;        // some part of it is on the screen while it has its spawned kind
    bool in_reach = false;       // the player can destroy it (or collect it, for a capsule)
    int first_in_view = -1;      // frame of its first appearance
    // Destroyed in some frame where the player can reach it, it would leave
    // a capsule that never moves (dx and dy both 0).
    bool still_capsule = false;
};

// How long an enemy is followed: seven minutes of play.
inline constexpr int motion_frames = 70 * 60 * 7;

// spawn_counter: the frame counter when it is spawned (the diver's speed-up
// follows the counter).
motion_summary follow_enemy(const spawn_record& spawn, int32_t spawn_counter);

// Kinds 9 to 254 are never moved, drawn or removed.
inline bool is_inert(int kind) { return kind > 8 && kind < 255; }

}  // namespace sf::level
