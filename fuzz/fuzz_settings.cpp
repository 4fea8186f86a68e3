// fuzz_settings: the settings file's reader on any text. Whatever it reads,
// each setting must hold a value it documents, no binding may be empty or
// hold Escape or a scancode the library does not have, and every warning
// must be one line of printable ASCII naming the file: the file's own bytes
// reach the terminal only escaped.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_settings.h"

namespace {

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_settings: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool printable(std::string_view line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> warnings;
    const sf::desktop_settings s = sf::parse_settings(text, "s.cfg", warnings);

    if (warnings.size() > static_cast<size_t>(sf::most_settings_warnings) + 1)
        fail("more warnings than the ten and the count", std::to_string(warnings.size()));
    for (const std::string& w : warnings) {
        if (!w.starts_with("s.cfg:")) fail("a warning that names no file", w);
        if (!printable(w)) fail("a warning with a byte of the file unescaped", w);
        // A line quotes at most two words of 40 bytes, each \xNN at worst.
        if (w.size() > 600) fail("a warning longer than one line", w);
    }
    if (s.scale && (*s.scale < 1 || *s.scale > 64)) fail("a scale outside 1 to 64", std::to_string(*s.scale));
    if (s.gamepad.fire_button < 1 || s.gamepad.fire_button > 32)
        fail("a gamepad button outside 1 to 32", std::to_string(s.gamepad.fire_button));
    for (const std::vector<int>& keys : s.keys) {
        if (keys.empty()) fail("an action with no key", "");
        for (int scancode : keys)
            if (scancode <= 0 || scancode >= KEY_MAX || scancode == KEY_ESC)
                fail("a binding to a scancode that is no key, or Escape", std::to_string(scancode));
    }
    // The same text with each line ended by CR LF reads the same.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (crlf.find("\r\r\n") == std::string::npos) {
        std::vector<std::string> again;
        const sf::desktop_settings t = sf::parse_settings(crlf, "s.cfg", again);
        if (t.keys != s.keys || t.scale != s.scale || t.full_screen != s.full_screen ||
            t.gamepad.enabled != s.gamepad.enabled || t.gamepad.fire_button != s.gamepad.fire_button ||
            again.size() != warnings.size())
            fail("DOS line endings read differently", std::string(text));
    }
    return 0;
}
