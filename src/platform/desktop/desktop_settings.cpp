#include "platform/desktop/desktop_settings.h"

#include <allegro.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/regular_file.h"
#include "platform/desktop/system.h"

namespace sf {
namespace {

struct key_name {
    const char* name;
    int scancode;
    int also = 0;  // the right-hand twin of a modifier named for both
};

constexpr key_name named_keys[] = {
    {"LEFT", KEY_LEFT}, {"RIGHT", KEY_RIGHT}, {"UP", KEY_UP}, {"DOWN", KEY_DOWN},
    {"SPACE", KEY_SPACE}, {"ENTER", KEY_ENTER}, {"TAB", KEY_TAB}, {"BACKSPACE", KEY_BACKSPACE},
    {"INSERT", KEY_INSERT}, {"DELETE", KEY_DEL}, {"HOME", KEY_HOME}, {"END", KEY_END},
    {"PGUP", KEY_PGUP}, {"PGDN", KEY_PGDN},
    {"CTRL", KEY_LCONTROL, KEY_RCONTROL}, {"LCTRL", KEY_LCONTROL}, {"RCTRL", KEY_RCONTROL},
    {"SHIFT", KEY_LSHIFT, KEY_RSHIFT}, {"LSHIFT", KEY_LSHIFT}, {"RSHIFT", KEY_RSHIFT},
    {"ALT", KEY_ALT}, {"ALTGR", KEY_ALTGR}, {"LWIN", KEY_LWIN}, {"RWIN", KEY_RWIN}, {"MENU", KEY_MENU},
    {"MINUS", KEY_MINUS}, {"EQUALS", KEY_EQUALS}, {"OPENBRACE", KEY_OPENBRACE}, {"CLOSEBRACE", KEY_CLOSEBRACE},
    {"SEMICOLON", KEY_COLON}, {"QUOTE", KEY_QUOTE}, {"BACKSLASH", KEY_BACKSLASH}, {"COMMA", KEY_COMMA},
    {"STOP", KEY_STOP}, {"SLASH", KEY_SLASH}, {"TILDE", KEY_TILDE},
    {"PAD/", KEY_SLASH_PAD}, {"PAD*", KEY_ASTERISK}, {"PAD-", KEY_MINUS_PAD}, {"PAD+", KEY_PLUS_PAD},
    {"PADENTER", KEY_ENTER_PAD}, {"PADDELETE", KEY_DEL_PAD},
};

constexpr int most_quoted = 40;

std::string shown(std::string_view word) {
    if (word.size() <= most_quoted) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, most_quoted)) + "...'";
}

std::string upper(std::string_view word) {
    std::string s(word);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) != 0 || s[i] == ',')) ++i;
        size_t j = i;
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j])) == 0 && s[j] != ',') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool whole_number(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// One setting's line; "" when it was understood, else what is wrong.
std::string apply(desktop_settings& s, const std::string& name, std::string_view value) {
    static constexpr const char* action_names[action_count] = {"left", "right", "up", "down", "fire"};
    for (int a = 0; a < action_count; ++a) {
        if (name != action_names[a]) continue;
        std::vector<int> keys;
        for (std::string_view word : words(value)) {
            if (upper(word) == "ESC" || upper(word) == "ESCAPE")
                return "Escape always ends the game and cannot be bound to " + name;
            std::vector<int> codes = scancodes_of(word);
            if (codes.empty()) return name + " names an unknown key " + shown(word);
            keys.insert(keys.end(), codes.begin(), codes.end());
        }
        if (keys.empty()) return name + " needs at least one key";
        s.keys[static_cast<size_t>(a)] = std::move(keys);
        return "";
    }
    if (name == "screen") {
        if (value == "window") s.full_screen = false;
        else if (value == "fullscreen") s.full_screen = true;
        else return "screen is window or fullscreen, not " + shown(value);
        return "";
    }
    if (name == "scale") {
        int n = 0;
        if (!whole_number(value, 1, 64, n)) return "scale is a whole number from 1 to 64, not " + shown(value);
        s.scale = n;
        return "";
    }
    if (name == "gamepad") {
        if (value == "on") s.gamepad.enabled = true;
        else if (value == "off") s.gamepad.enabled = false;
        else return "gamepad is on or off, not " + shown(value);
        return "";
    }
    if (name == "gamepad_fire") {
        int n = 0;
        if (!whole_number(value, 1, 32, n))
            return "gamepad_fire is a button number from 1 to 32, not " + shown(value);
        s.gamepad.fire_button = n;
        return "";
    }
    return "unknown setting " + shown(name);
}

}  // namespace

std::vector<int> scancodes_of(std::string_view name) {
    const std::string n = upper(name);
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return {KEY_A + (n[0] - 'A')};
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return {KEY_0 + (n[0] - '0')};
    if (n.size() == 4 && n.starts_with("PAD") && n[3] >= '0' && n[3] <= '9') return {KEY_0_PAD + (n[3] - '0')};
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F') {
        int f = 0;
        if (whole_number(std::string_view(n).substr(1), 1, 12, f)) return {KEY_F1 + f - 1};
    }
    for (const key_name& k : named_keys) {
        if (n != k.name) continue;
        if (k.also != 0) return {k.scancode, k.also};
        return {k.scancode};
    }
    return {};
}

std::string settings_file_path() { return system_settings_file_path(); }

desktop_settings parse_settings(std::string_view text, const std::string& file, std::vector<std::string>& warnings) {
    desktop_settings s;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line_number = 0;
    int faults = 0;
    auto warn = [&](const std::string& what) {
        ++faults;
        if (faults <= most_settings_warnings)
            warnings.push_back(file + ":" + std::to_string(line_number) + ": " + what + "; the default is used");
    };
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        line = trimmed(line);
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn("not a setting (name = value): " + shown(line));
            continue;
        }
        const std::string name(trimmed(line.substr(0, equals)));
        const std::string problem = apply(s, name, trimmed(line.substr(equals + 1)));
        if (!problem.empty()) warn(problem);
    }
    if (faults > most_settings_warnings)
        warnings.push_back(file + ": " + std::to_string(faults - most_settings_warnings) +
                           " more lines not understood; the defaults are used for them");
    return s;
}

// Only a plain file is read (a FIFO would block the start); no file at all
// is no settings, silently.
desktop_settings read_settings_file(const std::string& path, std::vector<std::string>& warnings) {
    if (path.empty()) return {};
    std::string text;
    read_failure why = read_failure::none;
    if (read_regular(path, largest_settings_file, text, &why)) return parse_settings(text, path, warnings);
    switch (why) {
        case read_failure::missing:
            if (errno != ENOENT && errno != ENOTDIR)
                warnings.push_back(path + ": cannot be read (" + std::strerror(errno) + "); the defaults are used");
            break;
        case read_failure::not_regular:
            warnings.push_back(path + ": not a regular file; the defaults are used");
            break;
        case read_failure::too_large:
            warnings.push_back(path + ": larger than a settings file can be (64 KiB); the defaults are used");
            break;
        case read_failure::none:
        case read_failure::unreadable:
            warnings.push_back(path + ": cannot be read; the defaults are used");
            break;
    }
    return {};
}

}  // namespace sf
