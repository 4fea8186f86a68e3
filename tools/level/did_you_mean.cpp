#include "did_you_mean.h"

#include <algorithm>

namespace sf::level {
namespace {

// The edits between a and b: a letter left out, added or changed, or two
// neighbours swapped, each one edit (Damerau's distance without overlaps).
size_t edits_between(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string closest_word(std::string_view word, const std::vector<std::string>& candidates) {
    // A word of one letter, or a long one, is no slip of anything.
    if (word.size() < 2 || word.size() > 40) return {};
    std::string best;
    size_t best_edits = 0;
    bool tie = false;
    for (const std::string& c : candidates) {
        if (c == word) return {};
        const size_t edits = edits_between(word, c);
        const size_t allowed = std::min<size_t>(2, (c.size() + 2) / 3);
        if (edits > allowed) continue;
        if (best.empty() || edits < best_edits) {
            best = c;
            best_edits = edits;
            tie = false;
        } else if (edits == best_edits) {
            tie = true;
        }
    }
    return tie ? std::string() : best;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string c = closest_word(word, candidates);
    return c.empty() ? std::string() : " (did you mean '" + c + "'?)";
}

}  // namespace sf::level
