// The browser's platform: the game's files from a pack (web_pack.h) and the
// player's own level files, the picture handed to the page as RGBA pixels
// in the screen's palette, and the sounds handed to the page to play. It
// knows nothing of the browser itself, so that it is built and tested
// natively too.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/screen.h"
#include "platform/platform.h"
#include "platform/web/web_pack.h"

namespace sf {

// Plays what the game starts, by file name; the page's Web Audio.
class web_sound {
public:
    virtual ~web_sound() = default;
    virtual void play_sample(const std::string& file, int volume) = 0;
    virtual void play_tune(const std::string& file) = 0;
};

class web_platform final : public platform {
public:
    // The pack must outlive the platform. Sound may be null.
    explicit web_platform(const game_pack& pack, web_sound* sound = nullptr);

    // A level of the player's own: each level file given is read from
    // these, every other file from the pack.
    void use_level(std::map<std::string, std::vector<uint8_t>> files) { level_ = std::move(files); }

    // The last frame shown, as 320x200 RGBA pixels in the screen palette;
    // empty before the first.
    const std::vector<uint8_t>& shown_rgba() const { return rgba_; }
    const colour_palette& screen_palette() const { return palette_; }

    bool open_display() override { return true; }
    std::optional<std::vector<uint8_t>> read_file(const std::string& name, size_t max_bytes) override;
    bool set_graphics_mode(std::string&) override { return true; }
    void set_palette(const colour_palette& p) override;
    void start_timer() override {}
    void start_sound() override {}
    // The page plays the samples and the tunes' renderings from the pack.
    void add_tune(tune, const player_tune&) override {}
    void add_sample(sample, const decoded_sample&) override {}
    void play_tune(tune t) override;
    void play_sample(sample s, int volume) override;
    void wait_frame() override {}
    void show_frame(const picture& frame) override;

private:
    const game_pack& pack_;
    web_sound* sound_;
    std::map<std::string, std::vector<uint8_t>> level_;
    colour_palette palette_{};
    std::array<rgb, 256> colours_{};
    std::vector<uint8_t> rgba_;
};

}  // namespace sf
