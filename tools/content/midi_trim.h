// abc2midi ends every track a few ticks after its last note. A tune that
// the game loops must end exactly at the end of its last bar, or a short
// silence falls at each repeat: this moves each track's end to its last event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sf::content {

// Rewrites a Standard MIDI File in memory; false (with error) if it is not one.
bool trim_midi_ends(std::vector<uint8_t>& smf, std::string& error);

}  // namespace sf::content
