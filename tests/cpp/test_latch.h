// tests/cpp/test_latch.h — a single-use countdown for the threaded tests,
// over a mutex and a condition variable. std::latch is not used: built with
// mingw-w64's GCC 12 its wait can miss the last count_down and sleep for
// ever (seen under Wine).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace orvalume::testing {

class Latch {
public:
    explicit Latch(std::ptrdiff_t count) : count_(count) {}
    Latch(const Latch&) = delete;
    Latch& operator=(const Latch&) = delete;

    void count_down(std::ptrdiff_t n = 1) {
        std::lock_guard lock(mutex_);
        count_ -= n;
        if (count_ <= 0) reached_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        reached_.wait(lock, [this] { return count_ <= 0; });
    }
    void arrive_and_wait() {
        count_down();
        wait();
    }

private:
    std::mutex mutex_;
    std::condition_variable reached_;
    std::ptrdiff_t count_;
};

}  // namespace orvalume::testing
