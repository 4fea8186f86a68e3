// The headless platform with the three level files held in memory and every
// image, tune and sample loaded once per process, so that a fuzz input costs
// no file system work: start-up reads the data files through fmemopen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/forwarding_platform.h"
#include "platform/headless_platform.h"

namespace sf::fuzzing {

// The base is handed the inner platform before that member is built; it
// only keeps the reference until the first call.
class memory_platform final : public forwarding_platform {
public:
    explicit memory_platform(std::string dir) : forwarding_platform(inner_), inner_(std::move(dir)) {}

    // The bytes that open_data gives for a file; a file never set is missing.
    void set_file(const std::string& name, std::vector<uint8_t> bytes) { files_[name] = std::move(bytes); }
    void remove_file(const std::string& name) { files_.erase(name); }
    void hold_keys(key_set held) { inner_.hold_keys(held); }
    // Drawing costs most of a frame; a harness may leave it out of most frames.
    void set_drawing(bool on) { drawing_ = on; }

    bool create_buffer() override;
    image* load_image(const char* file, palette_slot slot) override;
    void install_timer() override {}
    void install_sound() override {}
    tune* load_tune(const char* file) override;
    sample* load_sample(const char* file) override;
    std::FILE* open_data(const char* file) override;

    // Everything loaded stays loaded for the next input.
    void destroy_image(image*) override {}
    void destroy_tune(tune*) override {}
    void destroy_sample(sample*) override {}
    void destroy_buffer() override {}

    void clear_frame() override {
        if (drawing_) inner_.clear_frame();
    }
    void blit_tile(image* i, int x, int y) override {
        if (drawing_) inner_.blit_tile(i, x, y);
    }
    void draw_sprite(image* i, int x, int y, int w, int h) override {
        if (drawing_) inner_.draw_sprite(i, x, y, w, h);
    }
    void wait_retrace() override {}
    void show_frame() override {}

private:
    headless_platform inner_;
    bool buffer_ = false;
    bool drawing_ = true;
    std::map<std::string, std::vector<uint8_t>> files_;
    std::map<std::string, image*> images_;
    std::map<std::string, tune*> tunes_;
    std::map<std::string, sample*> samples_;
    std::vector<uint8_t> empty_byte_ = {0};
};

}  // namespace sf::fuzzing
