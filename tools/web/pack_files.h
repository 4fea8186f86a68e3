// A game folder read into the browser's two packs (platform/web/web_pack.h):
// the game's, every file of the game's table as it is, and the tunes', each
// tune's rendering for the page to play.
#pragma once

#include <string>
#include <vector>

#include "platform/web/web_pack.h"

namespace sf {

// Every file the game reads from dir, as it is. A file the game can start
// without that is not there (or cannot be read) is left out, as it is
// missing, and named in left_out. False, with error, when a file the game
// cannot start without is not there (the first such one is named).
bool pack_game_folder(const std::string& dir, pack_builder& out, std::vector<std::string>& left_out,
                      std::string& error);

// The rendering of each tune of dir that the game can play: its audio is
// tune_dir/NAME.ogg, its loop length that of tune_dir/NAME.wav. A tune
// that is not there or that the game cannot play is left out and named in
// left_out. False, with error, when a rendering cannot be read.
bool pack_tunes(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                std::vector<std::string>& left_out, std::string& error);

}  // namespace sf
