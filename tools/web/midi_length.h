// How long a Standard MIDI File plays before the synth starts it again:
// to the end of its longest track, through its tempo changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sf::web {

// The length in seconds; false (with error) if the bytes are not a
// Standard MIDI File with a tick-based time division.
bool midi_seconds(const std::vector<uint8_t>& smf, double& seconds, std::string& error);

}  // namespace sf::web
