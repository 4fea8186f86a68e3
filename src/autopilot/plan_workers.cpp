#include "autopilot/plan_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace sf {
namespace {

// How long a worker looks for the next frame's plans before it sleeps: the
// autopilot asks again within microseconds while it flies a level.
constexpr auto keep_looking = std::chrono::microseconds(200);

// The plans of one frame are a round. A worker takes the next plan of the
// round it was woken for, never one of a later round: the round, its number
// of plans and the next plan are one word, changed only as a whole.
class workers {
public:
    workers() {
        int wanted = std::min(3, static_cast<int>(std::thread::hardware_concurrency()) - 1);
        if (const char* n = std::getenv("SCROLLFIRE_AUTOPILOT_THREADS")) wanted = std::atoi(n) - 1;
        for (int i = 0; i < std::clamp(wanted, 0, 15); ++i) threads_.emplace_back([this] { work(); });
    }
    ~workers() {
        {
            const std::lock_guard<std::mutex> hold(sleep_);
            stop_.store(true);
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(int count, const std::function<void(int)>& job) {
        if (threads_.empty() || count <= 1 || count > 255) {
            for (int i = 0; i < count; ++i) job(i);
            return;
        }
        const uint32_t round = (round_.load() + 1) & 0xffffff;
        job_ = &job;
        done_.store(0);
        next_.store(word(round, count, 0), std::memory_order_release);
        {
            // Under the lock, so that a worker going to sleep sees the round or is woken.
            const std::lock_guard<std::mutex> hold(sleep_);
            round_.store(round, std::memory_order_release);
        }
        wake_.notify_all();
        take_plans(round);
        // The last plans may still be running on the workers.
        while (done_.load(std::memory_order_acquire) < count) {
        }
    }

private:
    static uint64_t word(uint32_t round, int count, uint32_t next) {
        return uint64_t{round} << 40 | uint64_t(static_cast<uint32_t>(count)) << 32 | next;
    }

    void take_plans(uint32_t round) {
        uint64_t now = next_.load(std::memory_order_acquire);
        for (;;) {
            const auto count = static_cast<uint32_t>(now >> 32 & 0xff);
            const auto plan = static_cast<uint32_t>(now);
            if ((now >> 40) != round || plan >= count) return;
            if (!next_.compare_exchange_weak(now, now + 1, std::memory_order_acq_rel)) continue;
            (*job_)(static_cast<int>(plan));
            done_.fetch_add(1, std::memory_order_release);
            now = next_.load(std::memory_order_acquire);
        }
    }

    void work() {
        uint32_t seen = round_.load();
        for (;;) {
            // Looks for a new round for a while, then sleeps until there is one.
            const auto until = std::chrono::steady_clock::now() + keep_looking;
            while (round_.load(std::memory_order_acquire) == seen && !stop_.load() &&
                   std::chrono::steady_clock::now() < until) {
            }
            {
                std::unique_lock<std::mutex> hold(sleep_);
                wake_.wait(hold, [&] { return round_.load() != seen || stop_.load(); });
            }
            if (stop_.load()) return;
            seen = round_.load(std::memory_order_acquire);
            take_plans(seen);
        }
    }

    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    std::atomic<uint64_t> next_{0};
    std::atomic<int> done_{0};
    std::atomic<uint32_t> round_{0};
    std::atomic<bool> stop_{false};
    std::mutex sleep_;
    std::condition_variable wake_;
};

}  // namespace

void run_plans(int count, const std::function<void(int)>& job) {
    static workers pool;
    pool.run(count, job);
}

}  // namespace sf
