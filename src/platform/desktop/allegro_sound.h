// Sound on the desktop: the library's mixer for the samples and its MIDI
// player for the tunes, each kept by its number in the game's table.
#pragma once

#include <array>

#include "game/game_files.h"

struct SAMPLE;
struct MIDI;

namespace sf {

struct decoded_sample;
struct player_tune;

class allegro_sound {
public:
    allegro_sound() = default;
    ~allegro_sound();
    allegro_sound(const allegro_sound&) = delete;
    allegro_sound& operator=(const allegro_sound&) = delete;

    void install();  // digital and MIDI, both at full volume
    void add_tune(tune t, const player_tune& rebuilt);
    void add_sample(sample s, const decoded_sample& decoded);
    void play_tune(tune t);
    void play_sample(sample s, int volume);

private:
    std::array<MIDI*, tune_count> tunes_{};
    std::array<SAMPLE*, sample_count> samples_{};
};

}  // namespace sf
