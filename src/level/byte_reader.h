// A level data stream read one byte at a time. Every read past the end of
// the file, or of a file that could not be read at all, gives 255.
#pragma once

#include <cstdint>
#include <cstdio>

namespace sf {

class byte_reader {
public:
    byte_reader() = default;
    explicit byte_reader(std::FILE* file) : file_(file) {}
    byte_reader(const byte_reader&) = delete;
    byte_reader& operator=(const byte_reader&) = delete;
    ~byte_reader() { close(); }

    void open(std::FILE* file) { close(); file_ = file; }
    bool is_open() const { return file_ != nullptr; }

    uint8_t read() {
        int c = read_or_end();
        return c < 0 ? 255 : static_cast<uint8_t>(c);
    }

    // The next byte, or -1 past the end (where read() gives 255).
    int read_or_end() {
        if (file_ == nullptr) return -1;
        int c = std::fgetc(file_);
        return c == EOF ? -1 : c;
    }

    void close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace sf
