// The version every scrollfire program reports (--version, a recording's
// header), without the command-line parser: its header is costly to compile.
#pragma once

namespace sf {

const char* program_version();

}  // namespace sf
