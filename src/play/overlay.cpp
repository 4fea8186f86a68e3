/*
 * Draws the game's messages over a copy of the frame: the caller's frame is only read, and shown
 * is overwritten whole before anything is drawn on it. Ink and paper are looked up in the current
 * palette at each call, so the words stay readable when the colours change.
 */
#include "play/overlay.h"

#include <algorithm>
#include <cstdio>

#include "game/screen.h"
#include "game/tiny_font.h"

namespace sf {
namespace {

// The same rate as in play/moment.h, which is not included here; the two have to change together.
constexpr int64_t frames_per_second = 70;
constexpr int margin = 2;

// Words on a box of the darkest colour, so they read over any picture.
void write_box(picture& shown, const colour_palette& p, int x, int y, const std::string& text, int scale) {
    const bitmap_view v = shown.view();
    const auto ink = static_cast<uint8_t>(brightest_entry(p));
    const auto paper = static_cast<uint8_t>(darkest_entry(p));
    // The margin grows with the text: at scale 3 the box is 12 - 3 = 9 pixels wider than
    // text_width says.
    const int w = text_width(text, scale) + 2 * margin * scale - scale;
    const int h = (glyph_h + 2 * margin) * scale;
    // The box is clipped to the picture on all four sides, so a text too wide for it cannot write
    // outside the rows.
    for (int j = std::max(y, 0); j < std::min(y + h, v.h); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, v.w); ++i) v.line[j][i] = paper;
    draw_text(v, x + margin * scale, y + margin * scale, text, ink, scale);
}

}  // namespace

// Part seconds are dropped: 6650 to 6719 frames all read 1:35.
std::string played_time(int64_t frames) {
    const int64_t seconds = frames / frames_per_second;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void show_hud(const picture& frame, const play_state& g, const colour_palette& p, picture& shown) {
    shown = frame;
    // A life count below zero is shown as 0.
    const std::string text = "LIVES " + std::to_string(std::max(g.your_life, 0)) + "  WEAPON " +
                             std::to_string(static_cast<int>(g.power)) + "  " + played_time(g.counter);
    write_box(shown, p, 0, 0, text, 1);
}

void show_game_over(const picture& frame, const play_state& g, const colour_palette& p, picture& shown) {
    // This has to come first, as it copies the frame over all of shown and would wipe out the
    // boxes below.
    show_hud(frame, g, p, shown);
    const std::string over = "GAME OVER";
    const std::string time = "AFTER " + played_time(g.counter);
    constexpr int scale = 3;
    write_box(shown, p, (screen_w - text_width(over, scale)) / 2, screen_h / 2 - 24, over, scale);
    write_box(shown, p, (screen_w - text_width(time, 2)) / 2, screen_h / 2 + 8, time, 2);
}

void show_paused(const picture& frame, const colour_palette& p, picture& shown) {
    shown = frame;
    // Every other pixel in the darkest colour: the picture dimmed by half.
    const bitmap_view v = shown.view();
    const auto paper = static_cast<uint8_t>(darkest_entry(p));
    // The start column alternates with the row, 0 on even rows and 1 on odd ones, which makes a
    // chequerboard and not stripes.
    for (int y = 0; y < v.h; ++y)
        for (int x = (y & 1); x < v.w; x += 2) v.line[y][x] = paper;
    const std::string text = "PAUSED - P GOES ON";
    write_box(shown, p, (screen_w - text_width(text, 2)) / 2, screen_h / 2 - 8, text, 2);
}

}  // namespace sf
