// The frame sent to the X server as what it changed: the server moves the
// picture on the screen down by as many rows as the background slid (a
// copy within its own memory, as it makes of a whole picture sent), and
// the game enlarges and sends only the parts that then still differ. The
// game so writes a few hundred kilobytes a frame instead of the 4 MB of a
// 1280x800 picture.
//
// It draws through a connection of its own, so that it learns from the
// server when a part of the picture could not be moved (a window over the
// game's): it then sends whole pictures until the game's window is
// uncovered. A whole picture also goes after the palette is set, and for a
// frame that changed nearly everywhere.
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
    // pixels as the library's screen has them).
    bool open(int left, int top, int scale) override;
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
