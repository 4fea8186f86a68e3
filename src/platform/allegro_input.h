// The keyboard and the window's close button on the real platform.
#pragma once

#include "platform/platform.h"

namespace sf {

// Allegro's close-button callback: the request is seen at the next frame.
void note_close_button();
bool close_button_pressed();

bool allegro_key_held(key k);

}  // namespace sf
