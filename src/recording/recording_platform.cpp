/*
 * Passes the game's calls on to real_, adding one key reading per frame, quiet running and reports
 * to a listener. Loading and destroying go through even when quiet, since later loud frames need
 * the objects; drawing, sound and waiting do not. A frame's keys are fixed by the first key_held()
 * and stay until show_frame() hands them to the recorder and clears keys_read_, so show_frame()
 * must end each frame. The load methods fill names_, from which the listener's reports take their
 * file names.
 */
#include "recording/recording_platform.h"

namespace sf {

void recording_platform::set_quiet(bool quiet) {
    // Only the step from quiet to loud starts a tune, and only the last one asked for: after A
    // then B in quiet frames, B alone is played.
    if (quiet_ && !quiet && tune_pending_) {
        real_.play_tune(playing_);
        if (listener_ != nullptr && playing_ != nullptr) listener_->tune_started(names_[playing_]);
    }
    tune_pending_ = false;
    quiet_ = quiet;
}

image* recording_platform::load_image(const char* file, palette_slot slot) {
    image* i = real_.load_image(file, slot);
    if (i != nullptr) names_[i] = file;
    return i;
}

tune* recording_platform::load_tune(const char* file) {
    tune* t = real_.load_tune(file);
    if (t != nullptr) names_[t] = file;
    return t;
}

sample* recording_platform::load_sample(const char* file) {
    sample* s = real_.load_sample(file);
    if (s != nullptr) names_[s] = file;
    return s;
}

void recording_platform::destroy_image(image* i) {
    names_.erase(i);
    real_.destroy_image(i);
}

void recording_platform::destroy_tune(tune* t) {
    names_.erase(t);
    // Forgotten here so that set_quiet() cannot later start a destroyed tune.
    if (t == playing_) playing_ = nullptr;
    real_.destroy_tune(t);
}

void recording_platform::destroy_sample(sample* s) {
    names_.erase(s);
    real_.destroy_sample(s);
}

void recording_platform::clear_frame() {
    if (!quiet_) real_.clear_frame();
}

void recording_platform::blit_tile(image* i, int x, int y) {
    if (!quiet_) real_.blit_tile(i, x, y);
}

void recording_platform::draw_sprite(image* i, int x, int y, int w, int h) {
    if (quiet_) return;
    real_.draw_sprite(i, x, y, w, h);
    // A null image still reaches real_ but is not reported, having no name.
    if (listener_ != nullptr && i != nullptr) listener_->sprite_drawn(names_[i], x, y);
}

void recording_platform::play_sample(sample* s, int volume) {
    if (quiet_) return;
    real_.play_sample(s, volume);
    if (listener_ != nullptr && s != nullptr) listener_->sample_started(names_[s], volume);
}

void recording_platform::play_tune(tune* t) {
    // A missing tune leaves the one playing as it was.
    if (t == nullptr) return;
    playing_ = t;
    if (quiet_) {
        tune_pending_ = true;
        return;
    }
    real_.play_tune(t);
    if (listener_ != nullptr) listener_->tune_started(names_[t]);
}

void recording_platform::read_keys() {
    keys_ = 0;
    if (script_ != nullptr) {
        keys_ = script_->next_frame();
        if (real_.key_held(key::esc)) keys_ |= key_bit(key::esc);
    } else {
        for (key k : all_keys)
            if (real_.key_held(k)) keys_ |= key_bit(k);
    }
    keys_read_ = true;
}

bool recording_platform::key_held(key k) {
    if (!keys_read_) read_keys();
    return holds(keys_, k);
}

void recording_platform::wait_retrace() {
    if (!quiet_) real_.wait_retrace();
}

// The end of a frame: its keys are recorded, and the next frame reads its own.
void recording_platform::show_frame() {
    if (!quiet_) real_.show_frame();
    // A frame that asked for no key is read now; otherwise the recorder would get the previous
    // frame's set.
    if (!keys_read_) read_keys();
    if (recorder_ != nullptr) recorder_->add_frame(keys_);
    keys_read_ = false;
}

}  // namespace sf
