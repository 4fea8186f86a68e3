#include "shell/phases.h"

namespace sf {

void run_level_script(game& g) { (void)g; }

}  // namespace sf
