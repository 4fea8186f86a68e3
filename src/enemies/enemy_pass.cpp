#include "shell/phases.h"

namespace sf {

void update_enemies(game& g) { (void)g; }

}  // namespace sf
