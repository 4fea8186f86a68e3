/*
 * Turns the text of the settings file into a desktop_settings that starts out as the defaults.
 * read_settings_file fetches the text, and parse_settings cuts it into lines and hands each name
 * and value to apply, which changes the settings only when the whole value is understood. Faults
 * are collected along the way and worded after the last line, because what holds instead of a bad
 * line can depend on a later one. Nothing here stops the start: each problem ends as a warning
 * text for the caller.
 */
#include "platform/desktop/desktop_settings.h"

#include <allegro.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "files/regular_file.h"
#include "formats/user_text.h"
#include "game/play_state.h"
#include "platform/desktop/system.h"

namespace sf {
namespace {

// A zero in also means there is no twin; the library's scancodes start at 1, so zero is no key.
struct key_name {
    const char* name;
    int scancode;
    int also = 0;  // the right-hand twin of a modifier named for both
};

// The library's X11 driver gives each modifier key a scancode of its own
// (Control_R is KEY_RCONTROL, Alt_R and ISO_Level3_Shift are KEY_ALTGR), so
// a name of one side binds that key alone, and a name of neither side both.

constexpr key_name named_keys[] = {
    {"LEFT", KEY_LEFT}, {"RIGHT", KEY_RIGHT}, {"UP", KEY_UP}, {"DOWN", KEY_DOWN},
    {"SPACE", KEY_SPACE}, {"ENTER", KEY_ENTER}, {"TAB", KEY_TAB}, {"BACKSPACE", KEY_BACKSPACE},
    {"INSERT", KEY_INSERT}, {"DELETE", KEY_DEL}, {"HOME", KEY_HOME}, {"END", KEY_END},
    {"PGUP", KEY_PGUP}, {"PGDN", KEY_PGDN},
    {"CTRL", KEY_LCONTROL, KEY_RCONTROL}, {"LCTRL", KEY_LCONTROL}, {"RCTRL", KEY_RCONTROL},
    {"SHIFT", KEY_LSHIFT, KEY_RSHIFT}, {"LSHIFT", KEY_LSHIFT}, {"RSHIFT", KEY_RSHIFT},
    {"ALT", KEY_ALT, KEY_ALTGR}, {"LALT", KEY_ALT}, {"RALT", KEY_ALTGR}, {"ALTGR", KEY_ALTGR}, {"LWIN", KEY_LWIN}, {"RWIN", KEY_RWIN}, {"MENU", KEY_MENU},
    {"MINUS", KEY_MINUS}, {"EQUALS", KEY_EQUALS}, {"OPENBRACE", KEY_OPENBRACE}, {"CLOSEBRACE", KEY_CLOSEBRACE},
    {"SEMICOLON", KEY_COLON}, {"QUOTE", KEY_QUOTE}, {"BACKSLASH", KEY_BACKSLASH}, {"COMMA", KEY_COMMA},
    {"STOP", KEY_STOP}, {"SLASH", KEY_SLASH}, {"TILDE", KEY_TILDE},
    {"PAD/", KEY_SLASH_PAD}, {"PAD*", KEY_ASTERISK}, {"PAD-", KEY_MINUS_PAD}, {"PAD+", KEY_PLUS_PAD},
    {"PADENTER", KEY_ENTER_PAD}, {"PADDELETE", KEY_DEL_PAD},
};

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// have for bytes above 127.
std::string upper(std::string_view word) {
    std::string s(word);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Also takes off the carriage return that a DOS line ending leaves, since isspace counts it as
// space.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) s.remove_suffix(1);
    return s;
}

// Splits at white space and commas, and runs of them give no empty words: "LEFT, A" gives "LEFT"
// and "A". The results are views into s, so the text behind s must outlive them.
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

// Digits only, so a sign or a space is refused. Nine digits at most keep the sum within an int
// (999999999 fits), so it cannot overflow before the range is checked. A refused number may still
// have been written to value, so callers pass a local and copy it only on success.
bool whole_number(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// The settings a line can name; the first five are the actions, in the
// order of the key bindings.
constexpr const char* setting_names[] = {"left", "right", "up", "down", "fire",
                                         "screen", "scale", "gamepad", "gamepad_fire", "grace", "hud"};
// Also the size of set_on in parse_settings, which is indexed by a setting's place in this table.
constexpr int setting_count = static_cast<int>(std::size(setting_names));

// The setting a name stands for, or -1.
int setting_named(std::string_view name) {
    for (int i = 0; i < setting_count; ++i)
        if (name == setting_names[i]) return i;
    return -1;
}

// One setting's line; "" when it was understood, else what is wrong.
std::string apply(desktop_settings& s, const std::string& name, std::string_view value) {
    for (int a = 0; a < action_count; ++a) {
        if (name != setting_names[a]) continue;
        // Gathered apart from the settings, so a bad word late in the list leaves the earlier
        // binding whole.
        std::vector<int> keys;
        for (std::string_view word : words(value)) {
            if (upper(word) == "ESC" || upper(word) == "ESCAPE")
                return "Escape always ends the game and cannot be bound to " + name;
            std::vector<int> codes = scancodes_of(word);
            if (codes.empty()) return name + " names an unknown key " + quoted_word(word);
            keys.insert(keys.end(), codes.begin(), codes.end());
        }
        if (keys.empty()) return name + " needs at least one key";
        // The list replaces the action's keys, the default among them: after "fire = CTRL" the
        // space bar no longer fires.
        s.keys[static_cast<size_t>(a)] = std::move(keys);
        return "";
    }
    // Setting names and these values are compared exactly as written, so "Window" is refused,
    // while key names may be in either case.
    if (name == "screen") {
        if (value == "window") s.full_screen = false;
        else if (value == "fullscreen") s.full_screen = true;
        else return "screen is window or fullscreen, not " + quoted_word(value);
        return "";
    }
    if (name == "scale") {
        int n = 0;
        if (!whole_number(value, 1, 64, n)) return "scale is a whole number from 1 to 64, not " + quoted_word(value);
        s.scale = n;
        return "";
    }
    if (name == "gamepad") {
        if (value == "on") s.gamepad.enabled = true;
        else if (value == "off") s.gamepad.enabled = false;
        else return "gamepad is on or off, not " + quoted_word(value);
        return "";
    }
    if (name == "gamepad_fire") {
        int n = 0;
        if (!whole_number(value, 1, 32, n))
            return "gamepad_fire is a button number from 1 to 32, not " + quoted_word(value);
        s.gamepad.fire_button = n;
        return "";
    }
    if (name == "grace") {
        int n = 0;
        if (!whole_number(value, 0, longest_grace, n))
            return "grace is a number of frames from 0 to " + std::to_string(longest_grace) + ", not " + quoted_word(value);
        s.grace = n;
        return "";
    }
    if (name == "hud") {
        if (value == "on") s.hud = true;
        else if (value == "off") s.hud = false;
        else return "hud is on or off, not " + quoted_word(value);
        return "";
    }
    // Such a name has no place in setting_names, so parse_settings reports the line as ignored
    // rather than naming a default.
    return "unknown setting " + quoted_word(name);
}

}  // namespace

std::vector<int> scancodes_of(std::string_view name) {
    const std::string n = upper(name);
    // The library numbers its letters, its digits, the pad's digits and F1 to F12 in unbroken
    // runs, so an offset from the first finds the rest: "C" is KEY_A + 2.
    if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return {KEY_A + (n[0] - 'A')};
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return {KEY_0 + (n[0] - '0')};
    if (n.size() == 4 && n.starts_with("PAD") && n[3] >= '0' && n[3] <= '9') return {KEY_0_PAD + (n[3] - '0')};
    // A lone "F" was already taken as a letter above. "F12" reads as 12 and gives KEY_F1 + 11;
    // "F13" fails the range, is not in the table either and comes back empty.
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
    // Some editors put a UTF-8 byte order mark first; left in place it would become part of the
    // first setting's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Read line by line, such a file is one long line.
    if (ends_lines_with_cr_only(text)) {
        warnings.push_back(file + ": the lines end in carriage returns only; save the settings with Unix or DOS "
                                  "line endings; the defaults are used");
        return s;
    }
    // A line not understood, and the setting it names (-1 for none).
    struct fault {
        int line;
        int setting;
        std::string what;
    };
    std::vector<fault> faults;
    int faults_seen = 0;
    // The line each setting last took its value from; 0: none.
    int set_on[setting_count] = {};
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The comment goes before the line is trimmed, so a line holding only a comment counts as
        // empty. No value can contain a "#".
        line = line.substr(0, line.find('#'));
        line = trimmed(line);
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        std::string problem;
        int setting = -1;
        if (equals == std::string_view::npos) {
            problem = "not a setting (name = value): " + quoted_word(line);
        } else {
            const std::string name(trimmed(line.substr(0, equals)));
            setting = setting_named(name);
            problem = apply(s, name, trimmed(line.substr(equals + 1)));
            // An empty problem means apply knew the name, so setting is not -1 here. A later good
            // line overwrites the number, just as its value overwrites the earlier value.
            if (problem.empty()) set_on[setting] = line_number;
        }
        if (problem.empty()) continue;
        // The count goes on past the limit although the fault itself is dropped; the closing line
        // needs the full number.
        if (++faults_seen <= most_settings_warnings) faults.push_back({line_number, setting, std::move(problem)});
    }
    // Each warning says what holds instead, once the whole file is read: a
    // line before or after may have set the same setting.
    for (const fault& f : faults) {
        std::string holds = "; the line is ignored";
        if (f.setting >= 0 && set_on[f.setting] == 0) holds = "; the default is used";
        if (f.setting >= 0 && set_on[f.setting] != 0)
            holds = "; the value on line " + std::to_string(set_on[f.setting]) + " is used";
        warnings.push_back(file + ":" + std::to_string(f.line) + ": " + f.what + holds);
    }
    // Zero or less when all faults had their own warning, and then neither line is added; 12
    // faults give ten warnings and "2 more lines".
    const int more = faults_seen - most_settings_warnings;
    if (more == 1) warnings.push_back(file + ": 1 more line not understood is ignored");
    if (more > 1) warnings.push_back(file + ": " + std::to_string(more) + " more lines not understood are ignored");
    return s;
}

// Only a plain file is read (a FIFO would block the start); no file at all
// is no settings, silently.
desktop_settings read_settings_file(const std::string& path, std::vector<std::string>& warnings) {
    // The system named no folder for the file, which counts as having no settings.
    if (path.empty()) return {};
    std::string text;
    read_failure why = read_failure::none;
    if (read_regular(path, largest_settings_file, text, &why)) return parse_settings(text, path, warnings);
    switch (why) {
        // This relies on errno as read_regular left it. ENOENT and ENOTDIR mean there is no such
        // file; another cause, such as a forbidden folder, is worth a warning.
        case read_failure::missing:
            if (errno != ENOENT && errno != ENOTDIR)
                warnings.push_back(path + ": cannot be read (" + std::strerror(errno) + "); the defaults are used");
            break;
        case read_failure::not_regular:
            warnings.push_back(path + ": not a regular file; the defaults are used");
            break;
        case read_failure::too_large:
            // The size in this text is written by hand and must follow largest_settings_file when
            // that changes.
            warnings.push_back(path + ": larger than a settings file can be (64 KiB); the defaults are used");
            break;
        // A failure that came without a reason is reported like an unreadable file.
        case read_failure::none:
        case read_failure::unreadable:
            warnings.push_back(path + ": cannot be read; the defaults are used");
            break;
    }
    return {};
}

}  // namespace sf
