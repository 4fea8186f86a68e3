// The trace of a replay: one line per event, in the order the game makes
// them, so that the same files and keys always give the same bytes. The
// format is described in docs/replay.md.
#pragma once

#include <cstdio>
#include <string>

#include "platform/platform_listener.h"
#include "game/game.h"

namespace sf {

// The game's name of the sprite loaded from file: "tile03.bmp" is
// "enemy_image[3]", "ship_2.bmp" "ship_image[2]"; other names stay as they are.
std::string traced_image_name(const std::string& file);

// Hears the platform (tunes, samples, sprites) and the game (frames, the
// background, the ship state, lives, the end) and writes each as a line.
// With no file it hears everything and writes nothing. Every write is
// checked; failed() says whether one failed.
class trace_writer final : public headless_listener, public game_observer {
public:
    // With flush_each_frame the trace goes to the file at the end of every
    // frame's drawing, so that a game killed in play keeps every frame it drew.
    explicit trace_writer(std::FILE* out, bool flush_each_frame = false)
        : out_(out), flush_each_frame_(flush_each_frame) {}

    void tune_started(const std::string& file) override;
    void sample_started(const std::string& file, int volume) override;
    void sprite_drawn(const std::string& file, int x, int y) override;

    void frame_begins(const game& g) override;
    void background_drawn(const game& g, int offset) override;
    void frame_drawn(const game& g) override;
    void life_lost(const game& g) override;
    void game_ends(const game& g, bool by_lives) override;

    bool failed() const { return failed_; }

private:
    // fprintf to the file; false when nothing was written.
    bool put(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::FILE* out_;
    bool flush_each_frame_;
    bool failed_ = false;
};

}  // namespace sf
