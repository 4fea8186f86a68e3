// Where the game's messages go on Windows (see windows_messages.cpp).
#pragma once

namespace sf {

// Nothing to do: the streams are set up before main. A call to it keeps
// the linker from leaving that out of the program.
void set_up_standard_streams();

}  // namespace sf
