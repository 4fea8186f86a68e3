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
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/screen.h"
#include "platform/platform.h"
#include "platform/web/web_pack.h"

namespace sf {

// Keeps and plays what the game starts, by file name; the page's Web Audio.
class web_sound {
public:
    virtual ~web_sound() = default;
    // A sample as the game decoded it, in signed 16-bit frames, channels interleaved.
    virtual void add_sample(const std::string& file, int rate, int channels, const std::vector<int16_t>& frames) = 0;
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
    // A file of the player's that could not be read (the page could not, or
    // it is far larger than any level file): the game is told it cannot be
    // read, as the desktop's is of such a file.
    void cannot_read(const std::string& name) { unreadable_.insert(name); }

    // The bytes the game reads as the named file: the player's, else the
    // pack's; none when there is no such file or it cannot be read.
    std::optional<std::string_view> file_bytes(const std::string& name) const;
    // Whether the file comes from the player's level rather than the pack.
    bool players_file(const std::string& name) const {
        return level_.count(name) != 0 || unreadable_.count(name) != 0;
    }
    // The file of the last read that found nothing the game could take: after
    // a start-up that stopped, the file its message is about.
    const std::string& last_refused() const { return last_refused_; }
    // What the player's level files hold that the game reads otherwise than
    // its author may expect, one sentence each (a short back_set.dat).
    std::vector<std::string> level_warnings() const;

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
    // The page plays the tunes' renderings from their own pack, and the
    // samples as start-up decoded them.
    void add_tune(tune, const player_tune&) override {}
    void add_sample(sample s, const decoded_sample& decoded) override;
    void play_tune(tune t) override;
    void play_sample(sample s, int volume) override;
    void wait_frame() override {}
    void show_frame(const picture& frame) override;

private:
    const game_pack& pack_;
    web_sound* sound_;
    std::map<std::string, std::vector<uint8_t>> level_;
    std::set<std::string> unreadable_;
    std::string last_refused_;
    colour_palette palette_{};
    std::array<rgb, 256> colours_{};
    std::vector<uint8_t> rgba_;
};

}  // namespace sf
