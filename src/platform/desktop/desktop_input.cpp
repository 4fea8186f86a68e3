/*
 * Turns stick positions and button bits into the game's held keys: pad_holds asks points for a
 * direction, and points measures one axis with beyond.
 */
#include "platform/desktop/desktop_input.h"

#include <allegro.h>

namespace sf {
namespace {

// The sign folds both directions into one test: -60 with sign -1 gives 60, past 48; exactly 48
// does not count.
bool beyond(int position, int sign) { return position * sign > stick_dead_zone; }

bool points(const stick_position& s, key k) {
    switch (k) {
        case key::left: return beyond(s.x, -1);
        case key::right: return beyond(s.x, 1);
        case key::up: return beyond(s.y, -1);
        case key::down: return beyond(s.y, 1);
        default: return false;
    }
}

}  // namespace

key_bindings default_key_bindings() { return {{{KEY_LEFT}, {KEY_RIGHT}, {KEY_UP}, {KEY_DOWN}, {KEY_SPACE}}}; }

bool pad_holds(const pad_state& pad, const gamepad_settings& settings, key k) {
    if (!pad.present || !settings.enabled) return false;
    if (k == key::space) {
        // Settings count buttons from 1, bits from 0: fire_button 3 tests bit 2.
        const int bit = settings.fire_button - 1;
        return bit >= 0 && bit < 32 && (pad.buttons >> bit & 1u) != 0;
    }
    if (k == key::esc) return false;
    return points(pad.left_stick, k) || (pad.has_pad && points(pad.pad, k));
}

}  // namespace sf
