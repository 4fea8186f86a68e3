// A level data stream read one byte at a time. Every read past the end of
// the file, or of a file that could not be read at all, gives 255.
//
// The file's bytes are read once at start-up and shared, read-only, by every
// copy of the stream; each copy keeps its own position, so a copy of the play
// state goes on reading exactly where the original would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sf {

using level_bytes = std::shared_ptr<const std::vector<uint8_t>>;

class level_stream {
public:
    level_stream() = default;
    explicit level_stream(level_bytes bytes) : bytes_(std::move(bytes)) {}

    bool is_open() const { return bytes_ != nullptr; }

    uint8_t read() {
        int c = read_or_end();
        return c < 0 ? 255 : static_cast<uint8_t>(c);
    }

    // The next byte, or -1 past the end (where read() gives 255).
    int read_or_end() {
        if (bytes_ == nullptr || position_ >= bytes_->size()) return -1;
        return (*bytes_)[position_++];
    }

    // Every byte has been read: from here on each read gives 255.
    bool at_end() const { return bytes_ == nullptr || position_ >= bytes_->size(); }

    // How many bytes have been read.
    size_t position() const { return position_; }

    void close() {
        bytes_.reset();
        position_ = 0;
    }

private:
    level_bytes bytes_;
    size_t position_ = 0;
};

}  // namespace sf
