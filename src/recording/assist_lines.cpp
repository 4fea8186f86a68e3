/*
 * Turns the chosen assists into header comment lines and reads them back from a script. Both
 * directions share one prefix, so what is written here is recognised on replay. Reading stops at
 * the first line that does not start with '#', so an assist line further down has no effect.
 */
#include "recording/assist_lines.h"

#include <charconv>

namespace sf {
namespace {

constexpr std::string_view assist_prefix = "# assist ";

}  // namespace

std::string assist_lines(const chosen_assists& a) {
    std::string out;
    if (a.rules.grace > 0) out += std::string(assist_prefix) + "grace " + std::to_string(a.rules.grace) + "\n";
    if (a.rules.invulnerable) out += std::string(assist_prefix) + "invulnerable\n";
    if (a.hud) out += std::string(assist_prefix) + "hud\n";
    return out;
}

bool read_assists(std::string_view script, chosen_assists& out, std::string& error) {
    out = {};
    size_t pos = 0;
    int line_number = 0;
    // The header is the comment lines at the top.
    while (pos < script.size() && script[pos] == '#') {
        // Counted before the prefix test, so an error gives the line's place in the whole script.
        ++line_number;
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        // After a last line without a newline this is size + 1, which the loop's test catches
        // before indexing.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with(assist_prefix)) continue;
        line.remove_prefix(assist_prefix.size());
        auto bad = [&](const std::string& what) {
            error = "line " + std::to_string(line_number) + ": " + what;
            return false;
        };
        if (line == "invulnerable") {
            out.rules.invulnerable = true;
        } else if (line == "hud") {
            out.hud = true;
        } else if (line.starts_with("grace ")) {
            std::string_view n = line.substr(6);
            int32_t frames = 0;
            const auto [end_of_number, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            // For "70x" from_chars succeeds with 70, and only the end check refuses it; a number
            // too large for int32_t sets ec.
            if (ec != std::errc() || end_of_number != n.data() + n.size() || frames < 1 || frames > longest_grace)
                return bad("the grace of an assist is 1 to " + std::to_string(longest_grace) + " frames");
            out.rules.grace = frames;
        } else {
            return bad("no assist is named '" + std::string(line.substr(0, 40)) + "'");
        }
    }
    return true;
}

}  // namespace sf
