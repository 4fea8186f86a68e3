// Sound on the real platform: Allegro's mixer and MIDI player.
#pragma once

namespace sf {

struct sample;
struct tune;

void allegro_install_sound();  // digital and MIDI, both at full volume
tune* allegro_load_tune(const char* file);
sample* allegro_load_sample(const char* file);
void allegro_play_tune(tune* t);
void allegro_play_sample(sample* s, int volume);
void allegro_destroy_tune(tune* t);
void allegro_destroy_sample(sample* s);

}  // namespace sf
