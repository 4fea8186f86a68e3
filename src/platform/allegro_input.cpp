/*
 * Latches the close request for good and looks up held keys in Allegro's table.
 */
#include "platform/allegro_input.h"

#include <allegro.h>

namespace sf {
namespace {

volatile int close_pressed = 0;

}  // namespace

void note_close_button() { close_pressed = 1; }
END_OF_FUNCTION(note_close_button)

bool close_button_pressed() { return close_pressed != 0; }

bool allegro_key_held(key k) {
    // Indexed by the value of k, so both orders must match.
    static constexpr int scancodes[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE, KEY_ESC};
    return ::key[scancodes[static_cast<int>(k)]] != 0;
}

}  // namespace sf
