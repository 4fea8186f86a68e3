// Stands between the game and the platform it plays on, around the game and
// never inside its rules:
// - it reads every key once a frame, at the frame's first question, and
//   answers the rest of the frame from that reading, so a frame sees one set
//   of keys and that set is the one recorded;
// - it can take the keys from a key script instead, the real Escape still
//   ending the game (watching a recording);
// - it can run frames quietly: nothing drawn, played or waited for, the tune
//   that would be playing remembered and started when play becomes loud
//   (fast-forward to a moment of a recording);
// - it tells a listener what is played and drawn, by file name, as the
//   headless platform does (the trace).
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "platform/forwarding_platform.h"
#include "platform/headless_platform.h"
#include "recording/key_recorder.h"
#include "recording/key_script.h"

namespace sf {

class recording_platform final : public forwarding_platform {
public:
    explicit recording_platform(platform& real) : forwarding_platform(real) {}

    void set_listener(headless_listener* l) { listener_ = l; }
    void record_to(key_recorder* r) { recorder_ = r; }
    // Null: the keys come from the keyboard again.
    void take_keys_from(key_script_player* script) { script_ = script; }
    // Quiet: frames draw, play and wait for nothing. Becoming loud starts the
    // tune that the quiet frames left playing.
    void set_quiet(bool quiet);

    image* load_image(const char* file, palette_slot slot) override;
    tune* load_tune(const char* file) override;
    sample* load_sample(const char* file) override;

    void destroy_image(image* i) override;
    void destroy_tune(tune* t) override;
    void destroy_sample(sample* s) override;

    void clear_frame() override;
    void blit_tile(image* i, int x, int y) override;
    void draw_sprite(image* i, int x, int y, int w, int h) override;
    void play_sample(sample* s, int volume) override;
    void play_tune(tune* t) override;
    bool key_held(key k) override;
    bool shows_frames() const override { return !quiet_ && real_.shows_frames(); }
    void wait_retrace() override;
    void show_frame() override;

private:
    void read_keys();

    platform& real_ = inner();
    headless_listener* listener_ = nullptr;
    key_recorder* recorder_ = nullptr;
    key_script_player* script_ = nullptr;
    bool quiet_ = false;
    tune* playing_ = nullptr;       // the tune last started, loud or quiet
    bool tune_pending_ = false;     // started while quiet
    bool keys_read_ = false;        // in this frame
    key_set keys_ = 0;
    // The file names of what was loaded, for the listener.
    std::unordered_map<const void*, std::string> names_;
};

}  // namespace sf
