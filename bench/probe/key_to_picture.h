#pragma once

#include <string>
#include <vector>

#include "x_link.h"

namespace probe {

struct key_to_picture_options {
    int presses = 200;
    rect ship;                // where the ship is at first, in screen pixels
    int scale = 1;            // screen pixels to a picture pixel
    std::vector<std::string> keys = {"Left", "Right"};  // taken in turn
    double period_ms = 1000.0 / 70;  // presses fall at random points of this
    double learn_ms = 300;   // the ship watched standing before each press
    double timeout_ms = 400;  // no move by then: a press missed
    double earliest_ms = 2;   // a move seen sooner was on its way before the press
    int control_every = 8;    // every so many trials, one with no press
    unsigned seed = 1;
    std::string table;  // a file for the time of each press, if named
};

// Presses the keys and prints how long each took to move the ship's
// pixels on the screen: the median, the 95th percentile and the worst.
int key_to_picture(const key_to_picture_options& o);

}  // namespace probe
