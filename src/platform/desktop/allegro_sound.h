// Sound on the desktop: the library's mixer for the samples and its MIDI
// player for the tunes, each kept by its number in the game's table.
#pragma once

#include <array>
#include <vector>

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
    // The tune and every sample playing stop where they are, or go on.
    void pause(bool paused);

private:
    std::array<MIDI*, tune_count> tunes_{};
    std::array<SAMPLE*, sample_count> samples_{};
    std::vector<int> stopped_voices_;
};

}  // namespace sf
