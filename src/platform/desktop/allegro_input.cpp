#include "platform/desktop/allegro_input.h"

#include <allegro.h>

namespace sf {
namespace {

volatile int close_pressed = 0;

stick_position position(const JOYSTICK_STICK_INFO& stick) {
    return {stick.num_axis > 0 ? stick.axis[0].pos : 0, stick.num_axis > 1 ? stick.axis[1].pos : 0};
}

}  // namespace

void note_close_button() { close_pressed = 1; }
END_OF_FUNCTION(note_close_button)

bool close_button_pressed() { return close_pressed != 0; }

// Without a gamepad this fails quietly, and the keys alone play.
void allegro_input::install_gamepad() {
    if (gamepad_.enabled) joystick_ = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
}

// The first gamepad's left stick, its direction pad (the last stick of two
// axes after it, where pads put their hat axes; the sticks between are
// triggers and the right stick) and its buttons.
void allegro_input::read_gamepad() {
    if (!joystick_) return;
    poll_joystick();
    const JOYSTICK_INFO& j = joy[0];
    pad_state pad;
    pad.present = true;
    if (j.num_sticks > 0) pad.left_stick = position(j.stick[0]);
    if (j.num_sticks > 1 && j.stick[j.num_sticks - 1].num_axis == 2) {
        pad.has_pad = true;
        pad.pad = position(j.stick[j.num_sticks - 1]);
    }
    for (int b = 0; b < j.num_buttons && b < 32; ++b)
        if (j.button[b].b != 0) pad.buttons |= 1u << b;
    pad_ = pad;
}

bool allegro_input::held(key k) const {
    if (k == key::esc) return ::key[KEY_ESC] != 0;
    for (int scancode : keys_[static_cast<size_t>(k)])
        if (::key[scancode] != 0) return true;
    return pad_holds(pad_, gamepad_, k);
}

}  // namespace sf
