#pragma once

#include <string>

namespace probe {

struct play_options {
    double seconds = 20;
    std::string fire = "space";  // held all along; empty: none
    bool moves = true;           // the arrows' loop
    bool watch = true;           // false: keys only, to see what the watching costs the server
    std::string stamps;          // a file for the time of every change seen, if named
};

// Plays for the given time and prints the frames the server drew: their
// rate, the largest gap between two, and those later than 20 ms.
int play(const play_options& o);

}  // namespace probe
