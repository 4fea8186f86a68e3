// Where the installed game's own files are, for the tools that read a
// level's folder and take the pictures, sounds and tunes it lacks from the
// game (as `scrollfire --data DIR` does). A tool knows the game's folder
// relative to its own program file: one place where it is installed, one in
// a build tree.
#pragma once

#include <string>
#include <vector>

namespace sf {

// The first of the folders named relative to the running program's own
// folder that holds the game's files (its data.dat); empty when none does
// or the program's own place cannot be known.
std::string game_folder_beside_program(const std::vector<std::string>& relative_folders);

// Where a file of the game is read from: the game's folder (when there is
// one and it holds the file) for a file the folder dir lacks altogether,
// else dir (so that a missing folder or an odd file there is refused with
// the message that names it).
std::string file_with_fallback(const std::string& dir, const std::string& game_folder, const std::string& name);

}  // namespace sf
