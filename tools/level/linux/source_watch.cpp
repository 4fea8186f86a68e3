/*
 * Blocks until one of a set of files changes, by watching their folders with inotify and comparing
 * the names in the events. open fills the list of folders and names that read_events matches
 * against, so it must succeed before wait_for_change is called. The wait has two phases: first
 * until a watched name turns up, then until the folders have been quiet for a while.
 */
#include "source_watch.h"

#include <set>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace sf::level {
namespace {

// Covers both ways of saving: writing in place ends in IN_CLOSE_WRITE, while renaming a finished
// copy over the old file gives IN_MOVED_TO. A watch on the file itself would stay with the
// replaced inode, which is why the folder is watched.
constexpr uint32_t saved = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB;

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

struct source_watch::state {
    int fd = -1;
    // Per watch descriptor, the names in its folder that are watched.
    std::vector<std::pair<int, std::set<std::string>>> folders;

    // Closing the inotify descriptor also drops the watches added to it.
    ~state() {
        if (fd >= 0) ::close(fd);
    }
    // Reads the events waiting; true if one of them names a watched file.
    bool read_events(std::string& error, bool& failed);
};

source_watch::source_watch() : state_(std::make_unique<state>()) {}
// Defined here because deleting the state needs its complete type.
source_watch::~source_watch() = default;

bool source_watch::open(const std::vector<std::string>& files, std::string& error) {
    // IN_NONBLOCK lets read_events drain the queue until EAGAIN; a blocking read would hang there
    // once the queue is empty.
    state_->fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (state_->fd < 0) {
        error = system_error("cannot watch the sources");
        return false;
    }
    for (const std::string& file : files) {
        const std::filesystem::path path(file);
        // A bare file name has an empty parent path, which stands for the current folder.
        const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        const std::string folder = parent.string();
        const int wd = inotify_add_watch(state_->fd, folder.c_str(), saved);
        if (wd < 0) {
            error = system_error("cannot watch the folder " + folder);
            return false;
        }
        auto& folders = state_->folders;
        // inotify returns the same descriptor for a folder already watched, so "a/x" and "a/y"
        // share one entry with the names x and y.
        auto it = folders.begin();
        while (it != folders.end() && it->first != wd) ++it;
        if (it == folders.end()) it = folders.insert(folders.end(), {wd, {}});
        it->second.insert(path.filename().string());
    }
    return true;
}

bool source_watch::state::read_events(std::string& error, bool& failed) {
    failed = false;
    bool named = false;
    // Aligned because the events are read in place. A read fails if the next event does not fit,
    // so there is room for at least one with the longest name.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return named;
        if (n <= 0) {
            error = system_error("cannot watch the sources");
            failed = true;
            return named;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Moves on before the continue below, which would otherwise repeat the same event
            // forever. len counts the name with its padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            // The queue overflowed: something may have been missed.
            if ((e->mask & IN_Q_OVERFLOW) != 0) named = true;
            // Events about the folder itself carry no name.
            if (e->len == 0) continue;
            for (const auto& [wd, names] : folders)
                if (wd == e->wd && names.count(e->name) != 0) named = true;
        }
    }
}

bool source_watch::wait_for_change(int settle_ms, std::string& error) {
    bool failed = false;
    // Until a watched file is named.
    for (;;) {
        pollfd p{state_->fd, POLLIN, 0};
        const int r = ::poll(&p, 1, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            error = system_error("cannot watch the sources");
            return false;
        }
        if (state_->read_events(error, failed)) break;
        if (failed) return false;
    }
    // Then until nothing more comes for settle_ms.
    for (;;) {
        pollfd p{state_->fd, POLLIN, 0};
        // An event for any name in the folders starts the wait again: with settle_ms 100 and
        // events at 0, 60 and 120 ms, it returns at about 220.
        const int r = ::poll(&p, 1, settle_ms);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            error = system_error("cannot watch the sources");
            return false;
        }
        if (r == 0) return true;
        state_->read_events(error, failed);
        if (failed) return false;
    }
}

}  // namespace sf::level
