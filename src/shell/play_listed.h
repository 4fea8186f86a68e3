// The platform plays what a frame listed: its samples and tune changes.
#pragma once

#include "game/frame_events.h"
#include "platform/platform.h"

namespace sf {

void play_listed(platform& p, const frame_events& events);

}  // namespace sf
