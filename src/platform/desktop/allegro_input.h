// The keyboard, the gamepad and the window's close button on the real platform.
#pragma once

#include "game/keys.h"
#include "platform/desktop/desktop_input.h"

namespace sf {

// Allegro's close-button callback: the request is seen at the next frame.
void note_close_button();
bool close_button_pressed();

class allegro_input {
public:
    allegro_input(const key_bindings& keys, const gamepad_settings& gamepad) : keys_(keys), gamepad_(gamepad) {}

    // The first gamepad, when there is one and it is wanted. Needs the timer.
    void install_gamepad();
    // Once a frame, before the keys are asked for.
    void read_gamepad();
    // Escape is always Escape; every other key of the game is held by any
    // of the keys bound to its action, or by the gamepad.
    bool held(key k) const;

private:
    key_bindings keys_;
    gamepad_settings gamepad_;
    bool joystick_ = false;
    pad_state pad_;
};

}  // namespace sf
