/*
 * Converts between frame numbers and the moments a player types or reads. Typed times pass through
 * whole thousandths of a second, so no floating point is involved.
 */
#include "play/moment.h"

#include <cstdio>

namespace sf {
namespace {

// A whole number of at most 9 digits, then optionally a fraction of up to
// three digits; the value in thousandths.
bool parse_thousandths(std::string_view text, int64_t& value) {
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 9 || part.size() > 3 || (dot != std::string_view::npos && part.empty()))
        return false;
    value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    int64_t fraction = 0;
    // Missing digits count as zeros, so the 5 of 95.5 becomes 500 and the value 95500.
    for (size_t i = 0; i < 3; ++i) {
        char c = i < part.size() ? part[i] : '0';
        if (c < '0' || c > '9') return false;
        fraction = fraction * 10 + (c - '0');
    }
    value = value * 1000 + fraction;
    return true;
}

}  // namespace

// Tenths are cut off, not rounded: frame 6685 is 955 tenths and gives 1:35.5.
std::string moment_of(int64_t frame) {
    int64_t tenths = frame * 10 / frames_per_second;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    return text;
}

bool parse_moment(std::string_view text, int64_t& frame) {
    if (!text.empty() && text.back() == 'f') {
        text.remove_suffix(1);
        // Twelve digits at most keep the sum far inside an int64_t. The caller's frame may be
        // changed before a bad character is met, so it counts only when the result is true.
        if (text.empty() || text.size() > 12) return false;
        frame = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            frame = frame * 10 + (c - '0');
        }
        return true;
    }
    int64_t minutes = 0;
    size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        int64_t m = 0;
        std::string_view mm = text.substr(0, colon);
        std::string_view ss = text.substr(colon + 1);
        // Seconds as two digits below 60, as a clock shows them.
        if (ss.size() < 2 || ss[0] < '0' || ss[0] > '5' || (ss.size() > 2 && ss[2] != '.')) return false;
        // The minutes must be whole. They come back in thousandths, hence the division below.
        if (mm.find('.') != std::string_view::npos || !parse_thousandths(mm, m)) return false;
        minutes = m / 1000;
        text = ss;
    }
    int64_t thousandths = 0;
    if (!parse_thousandths(text, thousandths)) return false;
    thousandths += minutes * 60000;
    // The 500 rounds to the nearest frame: 95500 thousandths give 6685, and 10 give 1 where
    // cutting off would give 0.
    frame = (thousandths * frames_per_second + 500) / 1000;
    return true;
}

}  // namespace sf
