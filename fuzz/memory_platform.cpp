#include "memory_platform.h"

#include <cstdio>

namespace sf::fuzzing {

bool memory_platform::create_buffer() {
    if (!buffer_) buffer_ = inner_.create_buffer();
    return buffer_;
}

// Each cache keeps a miss as well, so a missing resource is looked for once.
template <class handle, class loader>
static handle* cached(std::map<std::string, handle*>& cache, const char* file, loader load) {
    auto found = cache.find(file);
    if (found != cache.end()) return found->second;
    handle* h = load();
    cache.emplace(file, h);
    return h;
}

image* memory_platform::load_image(const char* file, palette_slot slot) {
    return cached(images_, file, [&] { return inner_.load_image(file, slot); });
}
tune* memory_platform::load_tune(const char* file) {
    return cached(tunes_, file, [&] { return inner_.load_tune(file); });
}
sample* memory_platform::load_sample(const char* file) {
    return cached(samples_, file, [&] { return inner_.load_sample(file); });
}

std::FILE* memory_platform::open_data(const char* file) {
    auto found = files_.find(file);
    if (found == files_.end()) return nullptr;
    std::vector<uint8_t>& bytes = found->second;
    if (!bytes.empty()) return fmemopen(bytes.data(), bytes.size(), "rb");
    // fmemopen will not take an empty buffer: open one byte and step past it.
    std::FILE* f = fmemopen(empty_byte_.data(), empty_byte_.size(), "rb");
    if (f != nullptr) std::fgetc(f);
    return f;
}

}  // namespace sf::fuzzing
