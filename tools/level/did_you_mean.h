// "Did you mean" for a word the level tool does not know: the known word it
// most likely stands for, a typing slip away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sf::level {

// The candidate nearest to word, when it lies within a slip or two of it
// (letters left out, added, changed or swapped; no more than a third of the
// candidate's letters); empty when none does, or when two are as near.
std::string closest_word(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean 'bouncer'?)" when there is such a word, else "".
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace sf::level
