#include "shell/phases.h"

namespace sf {

void update_explosion(game& g, int32_t i) { (void)g; (void)i; }

}  // namespace sf
