#include "shell/phases.h"

namespace sf {

void fire_weapons(game& g) { (void)g; }

}  // namespace sf
