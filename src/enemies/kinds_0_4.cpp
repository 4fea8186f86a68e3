/*
 * Steps for kinds 0 to 4 that leave the game and the record untouched: no move, shot or drawing.
 */
#include "shell/phases.h"

namespace sf {

void update_capsule(game& g, int32_t i) { (void)g; (void)i; }
void update_bouncer(game& g, int32_t i) { (void)g; (void)i; }
void update_hoverer(game& g, int32_t i) { (void)g; (void)i; }
void update_diver(game& g, int32_t i) { (void)g; (void)i; }
void update_twin_gun(game& g, int32_t i) { (void)g; (void)i; }

}  // namespace sf
