/*
 * Hands a frame's sound and tune events to the platform in list order, skipping other types.
 */
#include "shell/play_listed.h"

namespace sf {

void play_listed(platform& p, const frame_events& events) {
    for (const frame_event& e : events) {
        if (e.type == event_type::sound) p.play_sample(static_cast<sample>(e.id), e.x);
        if (e.type == event_type::tune) p.play_tune(static_cast<tune>(e.id));
    }
}

}  // namespace sf
