// A game folder read into a pack for the browser (platform/web/web_pack.h):
// every file of the game's table as it is, the samples as the game decodes
// them and the tunes' renderings, for the page to play.
#pragma once

#include <string>
#include <vector>

#include "platform/web/web_pack.h"

namespace sf {

// Every file the game reads from dir. A tune or sample that cannot be read
// is left out, as if it were missing, and named in left_out; each tune's
// audio is tune_dir/NAME.ogg, its loop length that of tune_dir/NAME.wav
// (with no tune_dir the tunes are packed silent). False, with error, when a
// file the game cannot start without is not there (the first such one is
// named) or a rendering cannot be read.
bool pack_game_folder(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                      std::vector<std::string>& left_out, std::string& error);

}  // namespace sf
