// One spawned enemy alone in the real game: a level whose script spawns it
// and nothing else, at the frame counter it is spawned at, with the ship held
// still where it is. What the level tools say about a spawn (does it come
// into view, does it leave by itself, where it goes in its first seconds)
// comes from this run of the game's own enemy pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_decoder.h"
#include "level_run.h"
#include "game/object_table.h"

namespace sf::level {

struct lone_enemy {
    std::vector<enemy_record> trail;  // the record after each frame, while it is in the table
    bool leaves = false;              // it left the table within the frames followed
    int first_in_view = -1;           // first frame its own sprite shows on the screen
    std::string image;                // the file of its own sprite ("tile03.bmp"); empty if never drawn
    int width = 32;                   // of that sprite
    bool inert = false;               // never drawn and never changed: the game does not know the kind
    bool explodes_at_once = false;    // an explosion after its first frame, untouched
    int still_frame = -1;             // first frame in view with dx and dy both 0, in its spawned kind
};

struct ship_place {
    int32_t x = 160;
    int32_t y = 140;
};

// Follows the spawn for at most `frames` frames from the frame `counter`
// (a multiple of 8, as the script runs every eighth frame).
lone_enemy follow_lone(const spawn_record& spawn, int32_t counter, int frames, ship_place ship = {});

// Destroyed by a hit after `frame` frames, does it leave a capsule that
// stays where it is?
bool leaves_still_capsule(const spawn_record& spawn, int32_t counter, int frame, ship_place ship = {});

// The level of one spawn (its only code, a plain background that ends at
// once), and the run on it set to the spawn's frame counter and ship place.
level_files lone_level(const spawn_record& spawn);
void place_lone(level_run& run, int32_t counter, ship_place ship);

// Two minutes: long enough for every kind that leaves by itself.
inline constexpr int lone_frames = 2 * 60 * frames_per_second;

}  // namespace sf::level
