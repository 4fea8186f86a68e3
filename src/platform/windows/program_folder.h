// The folder of the running program, where the zip puts the game's files.
#pragma once

#include <string>

namespace sf {

// In UTF-8, ending in a backslash. The library's own look at it reads the
// name in the ANSI code page, which spells a folder such as
// C:\Users\Jürgen\... wrongly; this one asks for the wide name.
std::string program_folder();

}  // namespace sf
