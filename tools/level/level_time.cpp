/*
 * Turns text from the command line into numbers, accepting it only when from_chars consumes it to
 * the last character. A time of play goes through seconds to a frame. Both parsers write their
 * result only on success, so after false the caller's variable keeps its old value.
 */
#include "level_time.h"

#include <charconv>
#include <cmath>

#include "level_run.h"

namespace sf::level {
namespace {

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whole digits with an optional fraction: "12", "12.5"; no sign, no blank.
bool parse_seconds(std::string_view text, double& seconds) {
    // With no point, npos makes substr take the whole text. "12." and ".5" fail on an empty half,
    // "1.2.3" on the second point.
    const size_t point = text.find('.');
    if (!all_digits(text.substr(0, point))) return false;
    if (point != std::string_view::npos && !all_digits(text.substr(point + 1))) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool parse_play_time(std::string_view text, int64_t& frame) {
    double seconds = 0;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!parse_seconds(text, seconds)) return false;
    } else {
        const std::string_view minutes = text.substr(0, colon);
        double m = 0;
        if (!all_digits(minutes) || minutes.size() > 6 || !parse_seconds(minutes, m)) return false;
        if (!parse_seconds(text.substr(colon + 1), seconds) || seconds >= 60) return false;
        // "1:30" gives 30 + 60 * 1 = 90 seconds.
        seconds += 60 * m;
    }
    if (seconds > static_cast<double>(longest_map_seconds)) return false;
    frame = static_cast<int64_t>(seconds * frames_per_second);
    return true;
}

bool parse_number_between(std::string_view text, double low, double high, double& value) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "inf" and "nan", and a NaN would slip through the range test below, as
    // both comparisons are false for it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    if (v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace sf::level
