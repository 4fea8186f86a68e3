// Start-up reads every file of the game in one fixed order, through the
// platform, and opens the level streams; what it read lives in g.files.
// Shutdown is the release of what start-up made: whatever start-up took is
// owned, so a start-up that stops half way leaves nothing behind.
#pragma once

#include <string>

#include "game/game.h"
#include "platform/platform.h"

namespace sf {

// Runs start-up on g and the platform. Returns the empty string when the
// game can begin, else the one-line message that ends the program with exit
// status 1. What start-up plays (the first tune) is listed in g.io.events,
// for the caller to hand to the platform with the first frame's.
std::string start_up(game& g, platform& p);

// The level's part of start-up alone, on files that hold the pictures and
// sounds the caller wants (the level tools want none): the pattern table
// from the first 340 bytes of back_set.dat, the two level streams, and the
// fourteen rows on the screen at the start.
void start_level(game& g, std::shared_ptr<loaded_files> files, const std::vector<uint8_t>& back_set,
                 std::vector<uint8_t> data, std::vector<uint8_t> back);

// The level read again through the platform and started anew on the
// pictures and sounds start-up read, the play state as start-up left it:
// for a level edited while it is played. The empty string, or the message
// of a level file that cannot be read, the game then left as it was.
std::string start_level_again(game& g, platform& p);

// The tune start-up starts: the opening one.
void start_first_tune(game& g);

// Closes the streams and lets go of what start-up read.
void shut_down(game& g);

}  // namespace sf
