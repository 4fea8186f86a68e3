#include "shell/phases.h"

namespace sf {

void update_shots(game& g) { (void)g; }
void update_side_shots(game& g) { (void)g; }
void update_fast_shots(game& g) { (void)g; }

}  // namespace sf
