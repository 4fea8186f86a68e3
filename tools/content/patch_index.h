// Allegro's software MIDI synth reads a GUS-style patch index ("default.cfg"):
// lines "N file" with 1-based program numbers, and the drums inside a
// "129 begin_multipatch" block by note number. TiMidity's index says the
// same with 0-based programs, "dir", "bank" and "drumset" lines, which the
// synth ignores; this turns one into the other.
#pragma once

#include <string>

namespace sf::content {

// Reads a TiMidity index (bank 0 and drumset 0 only) and returns the
// DIGMID index with absolute patch paths. False, with error set, if the
// index cannot be read or lists no instrument.
bool convert_patch_index(const std::string& timidity_cfg, std::string& digmid_cfg, std::string& error);

}  // namespace sf::content
