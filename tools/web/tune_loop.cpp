/*
 * Adds each sample at its index modulo the loop's sample count, a multiple of channels, so
 * channels never mix.
 */
#include "tune_loop.h"

namespace sf::web {

std::vector<float> fold_into_loop(const std::vector<float>& samples, size_t channels, size_t loop_frames) {
    std::vector<float> looped(loop_frames * channels, 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) looped[i % looped.size()] += samples[i];
    return looped;
}

}  // namespace sf::web
