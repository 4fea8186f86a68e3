// The frame sent to the X server as what it changed, in one of two ways.
//
// The ring (the default): the enlarged picture is kept in an image in
// memory shared with the server whose rows form a ring. As the background
// slides down a few rows, the ring's first row moves up by as many, and
// the game enlarges into it only the parts that then still differ; the
// server takes the ring onto the window every frame in one or two puts
// (two where the ring wraps), one copy of the picture from memory it
// shares. A window over the game's hides nothing from the next frame, as
// every put is the whole picture.
//
// The move (kept to measure beside it): the server moves the picture on
// the window down by as many rows as the background slid, and the game
// enlarges and puts only the parts that then still differ. The server
// says when a part could not be moved (a window over the game's): whole
// pictures then go until the game's window is uncovered.
//
// It draws through a connection of its own, which tells it when the
// server has read the image: the image is written again only after that.
// A whole frame goes first, after the palette is set, after the window is
// uncovered (its border too), and for a frame that changed nearly
// everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/desktop/system.h"

namespace sf {

class allegro_changes_screen final : public system_screen {
public:
    allegro_changes_screen();
    ~allegro_changes_screen();
    allegro_changes_screen(const allegro_changes_screen&) = delete;
    allegro_changes_screen& operator=(const allegro_changes_screen&) = delete;

    // On the library's X11 screen just opened at the desktop's depth, with
    // the picture's top left corner at (left, top): true when the server
    // can be drawn on this way (a local server with shared memory, and
    // pixels as the library's screen has them). ring: the ring, else the move.
    bool open(int left, int top, int scale, bool ring) override;
    // Before the library sets a mode again (which may destroy the window)
    // and at the end. Harmless when not open.
    void close() override;

    // The palette changed: the next frame is sent whole, the border in
    // this pixel.
    void set_border(uint32_t pixel) override;
    // rows: the frame's 200 rows of palette indices; pixels: the palette as
    // pixels of the screen's depth.
    void show(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels) override;

    counts sent() const override;

    struct resources;  // the server's objects, known only to the source

private:
    std::unique_ptr<resources> x_;
};

}  // namespace sf
