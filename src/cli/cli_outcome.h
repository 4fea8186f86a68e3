// What reading a program's command line came to, without the parser.
#pragma once

#include <string>

namespace sf {

struct cli_outcome {
    int status = -1;   // -1: run the program; else end at once with this status
    std::string text;  // --help or --version (status 0), or the usage error (status 2)
    std::string program;  // the program's name, for a message of its own
};

// Prints the outcome's text where it belongs (the standard output for
// status 0, else the standard error) and returns its status; 2, after one
// line on the standard error, when the standard output cannot be written.
int report(const cli_outcome& outcome);

}  // namespace sf
