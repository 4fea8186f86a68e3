#include "shell/phases.h"

namespace sf {

void update_background(game& g) { (void)g; }

}  // namespace sf
