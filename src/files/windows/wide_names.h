// Names as Windows' wide-character calls take them, and back: the game
// keeps every name in UTF-8.
#pragma once

#include <string>

namespace sf {

// The UTF-16 form of a UTF-8 name; false when the name is not UTF-8.
bool widen(const std::string& utf8, std::wstring& out);
// The UTF-8 form of a UTF-16 name.
std::string narrow(const wchar_t* wide);

}  // namespace sf
