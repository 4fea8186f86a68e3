// On Windows the tunes play on the library's own synth, with the same
// instruments as on Linux (default.cfg and freepats\ beside the program),
// never on the system's MIDI synth, which the library would choose first.
#include <allegro.h>

#include <string>

#include "platform/desktop/system.h"
#include "platform/windows/program_folder.h"

namespace sf {

// The patch index is named in settings that override the library's own
// and are never saved: set_config_string would have the library write an
// allegro.cfg beside the program when it ends.
int system_prepare_sound() {
    const std::string folder = program_folder();
    if (!folder.empty()) {
        const std::string settings = "[sound]\npatches = " + folder + "default.cfg\n";
        override_config_data(settings.c_str(), static_cast<int>(settings.size()));
    }
    return MIDI_DIGMID;
}

}  // namespace sf
