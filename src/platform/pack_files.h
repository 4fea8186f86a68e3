// A game folder read into a pack for the browser (web_pack.h), with the
// same header checks and loaders as the desktop, so that the browser gets
// exactly the pixels, palettes and samples the desktop loads.
#pragma once

#include <string>
#include <vector>

#include "platform/web_pack.h"

namespace sf {

// Every picture (*.bmp), sample (*.wav), tune (*.mid) and level file
// (*.dat) of dir. A file the desktop could not load is left out, as if it
// were missing, and named in left_out. Each tune's audio is tune_dir/NAME.ogg,
// its loop length that of tune_dir/NAME.wav; with no tune_dir the tunes are
// packed silent. False (with error) when the folder or a rendering cannot be read.
bool pack_game_folder(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                      std::vector<std::string>& left_out, std::string& error);

}  // namespace sf
