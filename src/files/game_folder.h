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

// The game's folder for a tool, from the two places its build names
// (SCROLLFIRE_GAME_FROM_PROGRAM where it is installed, SCROLLFIRE_GAME_IN_BUILD
// in a build tree: compile definitions of the tool's main); empty when none.
#ifndef SCROLLFIRE_GAME_FROM_PROGRAM
#define SCROLLFIRE_GAME_FROM_PROGRAM ""
#endif
#ifndef SCROLLFIRE_GAME_IN_BUILD
#define SCROLLFIRE_GAME_IN_BUILD ""
#endif
inline std::string tool_game_folder() {
    return game_folder_beside_program({SCROLLFIRE_GAME_FROM_PROGRAM, SCROLLFIRE_GAME_IN_BUILD});
}

// Where a file of the game is read from: the game's folder (when there is
// one and it holds the file) for a file the folder dir lacks altogether,
// else dir (so that a missing folder or an odd file there is refused with
// the message that names it).
std::string file_with_fallback(const std::string& dir, const std::string& game_folder, const std::string& name);

}  // namespace sf
