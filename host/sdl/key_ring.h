// Keys from the person to the program's thread: a single-producer,
// single-consumer ring (no lock, no system call when it is empty); a
// blocking read sleeps on a condition variable.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace host {

class KeyRing {
public:
    bool push(uint16_t code) {
        const uint32_t t = tail_.load(std::memory_order_relaxed);
        if (t - head_.load(std::memory_order_acquire) >= kSize) return false;
        codes_[t % kSize] = code;
        tail_.store(t + 1, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(mutex_);
        }
        cv_.notify_one();
        return true;
    }
    bool empty() const { return head_.load(std::memory_order_relaxed) == tail_.load(std::memory_order_acquire); }
    bool pop(uint16_t* code) {
        const uint32_t h = head_.load(std::memory_order_relaxed);
        if (h == tail_.load(std::memory_order_acquire)) return false;
        *code = codes_[h % kSize];
        head_.store(h + 1, std::memory_order_release);
        return true;
    }
    // Sleeps until a key is pushed or wake() is called (or ms pass).
    void wait_for_key(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !empty() || woken_; });
        woken_ = false;
    }
    void wake() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            woken_ = true;
        }
        cv_.notify_one();
    }

private:
    static constexpr uint32_t kSize = 256;
    uint16_t codes_[kSize] = {};
    std::atomic<uint32_t> head_{0}, tail_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;  // under mutex_
};

}  // namespace host
