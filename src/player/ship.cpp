#include "shell/phases.h"

namespace sf {

void move_ship(game& g) { (void)g; }
void collect_capsule(game& g) { (void)g; }
void draw_ship(game& g) { (void)g; }

}  // namespace sf
