#pragma once

// Every loop of the benchmark is timed alike, in the program and in the GLX program.

#include <chrono>

namespace bench {

struct LoopRound {
    long frames = 0;
    double seconds = 0;
};

// Times one round of a loop from the end of its first few frames to the end of its last,
// so that no loop pays for the caches and sleeping threads the loop before it left behind.
class RoundTimer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr long kSettlingFrames = 3;

    void Start() {
        shown_ = 0;
        settled_ = last_ = Clock::now();
    }
    // After each swap.
    void FrameShown() {
        last_ = Clock::now();
        if (++shown_ == kSettlingFrames)
            settled_ = last_;
    }
    LoopRound Result() const {
        if (shown_ <= kSettlingFrames)
            return {};
        return {shown_ - kSettlingFrames, std::chrono::duration<double>(last_ - settled_).count()};
    }

private:
    long shown_ = 0;
    Clock::time_point settled_{};
    Clock::time_point last_{};
};

} // namespace bench
