#include "shell/phases.h"

namespace sf {

void update_enemy_shots(game& g) { (void)g; }

}  // namespace sf
