/*
 * Empty steps for kinds 5 to 8; the void casts only keep unused-parameter warnings away.
 */
#include "shell/phases.h"

namespace sf {

void update_sweeper(game& g, int32_t i) { (void)g; (void)i; }
void update_weaver(game& g, int32_t i) { (void)g; (void)i; }
void update_looper(game& g, int32_t i) { (void)g; (void)i; }
void update_escort(game& g, int32_t i) { (void)g; (void)i; }

}  // namespace sf
