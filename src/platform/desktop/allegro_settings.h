// The player's own Allegro settings (~/allegro.cfg, ~/.allegrorc; on
// Windows allegro.cfg beside the program), looked at before the library reads them: its reader spins for ever on some
// damaged files (a character that its UTF-8 decoding makes 2^30 or more)
// and would block on a FIFO or read an endless file whole. Such a file is
// ignored, with one warning line, and the game starts without it.
#pragma once

#include <vector>

namespace sf {

// Whether the library can safely read these bytes as its settings.
bool settings_text_readable(const std::vector<unsigned char>& text);

// While it lives, a damaged settings file of the player's is hidden from
// the library (under X11 HOME points elsewhere, so the library looks for
// its settings in /etc instead). Made just before allegro_init, ended after it.
class player_settings_check {
public:
    player_settings_check();
    ~player_settings_check();
    player_settings_check(const player_settings_check&) = delete;
    player_settings_check& operator=(const player_settings_check&) = delete;

private:
    bool hidden_ = false;
};

}  // namespace sf
