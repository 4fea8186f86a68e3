// A folder of its own in the temporary folder for a test or a benchmark,
// empty or a copy of another folder, removed again at the end.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace sf::testing {

class temp_folder {
public:
    // `purpose` goes into the folder's name ("test", "bench"); `from`, when
    // given, is copied in.
    explicit temp_folder(const std::string& purpose, const std::string& from = "") {
        namespace fs = std::filesystem;
        static std::atomic<int> made{0};
        path_ = (fs::temp_directory_path() / ("scrollfire-" + purpose + "-" + std::to_string(getpid()) + "-" +
                                               std::to_string(made++)))
                    .string();
        fs::remove_all(path_);
        if (from.empty()) fs::create_directories(path_);
        else fs::copy(from, path_);
    }
    ~temp_folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }

    // Writes a file of the folder whole; throws if it cannot.
    void write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::FILE* f = std::fopen((path_ + "/" + file).c_str(), "wb");
        if (f == nullptr) throw std::runtime_error("cannot write " + file);
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + file);
    }
    void write_text(const std::string& file, const std::string& text) const {
        write(file, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    std::string path_;
};

}  // namespace sf::testing
