// The player's settings file, read once at start (the game writes none):
// the screen, the keys, the gamepad and the assists. Lines of "name = value"; "#" starts
// a comment; a later line wins over an earlier one. A line not understood
// gives one warning, saying what holds instead (the value of another line,
// or the default), and is ignored; a missing file is no error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_input.h"

namespace sf {

struct desktop_settings {
    std::optional<bool> full_screen;  // screen = window | fullscreen
    std::optional<int> scale;         // scale = N
    key_bindings keys = default_key_bindings();  // left/right/up/down/fire = KEY...
    gamepad_settings gamepad;         // gamepad = on | off, gamepad_fire = N
    std::optional<int32_t> grace;     // grace = N: frames after a lost life without another
    std::optional<bool> hud;          // hud = on | off
};

// The settings file never holds more than this; a larger one is ignored whole.
constexpr size_t largest_settings_file = 64 * 1024;
// After this many warnings the rest of the file's faults are counted only.
constexpr int most_settings_warnings = 10;

// $XDG_CONFIG_HOME/scrollfire/scrollfire.cfg, else ~/.config/scrollfire/scrollfire.cfg;
// empty when neither variable names a folder. On Windows
// %APPDATA%\scrollfire\scrollfire.cfg.
std::string settings_file_path();

// Reads the text of a settings file. Each warning is "FILE:LINE: what is
// wrong; what holds", the user's words in it quoted as quoted_word does.
desktop_settings parse_settings(std::string_view text, const std::string& file, std::vector<std::string>& warnings);

// Reads the file at path. Missing: the defaults, no warning. Not a regular
// file, unreadable or too large: one warning and the defaults.
desktop_settings read_settings_file(const std::string& path, std::vector<std::string>& warnings);

// The scancodes a key name stands for ("A", "left", "CTRL", "SHIFT" and
// "ALT": the keys of both sides; "LCTRL", "RSHIFT", "LALT", "ALTGR": that one
// key alone); empty when the name is no key.
std::vector<int> scancodes_of(std::string_view name);

}  // namespace sf
