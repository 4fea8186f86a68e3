// A tune rendered from its MIDI file rings on past the point where the
// synth starts it again. Folded into one loop's length, what rings on past
// the end is laid over the start, so that the loop plays with no gap and
// no cut, as the synth's repeat sounds.
#pragma once

#include <cstddef>
#include <vector>

namespace sf::web {

// samples: interleaved frames of channels; loop_frames > 0. Returns exactly
// loop_frames frames, sample i the sum of every input sample at i plus a
// whole number of loops.
std::vector<float> fold_into_loop(const std::vector<float>& samples, size_t channels, size_t loop_frames);

}  // namespace sf::web
