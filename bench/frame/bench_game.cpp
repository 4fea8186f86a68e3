#include "bench_game.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "replay/autopilot.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace sf::bench {

scratch_dir::scratch_dir(const std::string& from) {
    static std::atomic<int> made{0};
    path_ = (fs::temp_directory_path() /
             ("scrollfire-bench-" + std::to_string(getpid()) + "-" + std::to_string(made++))).string();
    fs::remove_all(path_);
    fs::copy(from, path_);
}

scratch_dir::~scratch_dir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void scratch_dir::write(const std::string& file, const std::vector<uint8_t>& bytes) const {
    std::FILE* f = std::fopen((path_ + "/" + file).c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + file);
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + file);
}

started_game::started_game(const std::string& dir, platform* over) : plat(dir) {
    g = std::make_unique<game>(over != nullptr ? *over : plat);
    std::string error = start_up(*g);
    if (!error.empty()) throw std::runtime_error(dir + ": " + error);
}

started_game::~started_game() { shut_down(*g); }

void hold_autopilot_keys(headless_platform& plat, const game& g) {
    plat.hold_keys(autopilot_keys(g));
}

}  // namespace sf::bench
