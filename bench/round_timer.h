// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every loop of the benchmark is timed alike, in the program and in the GLX program.

#include <algorithm>
#include <chrono>

namespace bench {

struct LoopRound {
    long frames = 0;
    double seconds = 0;
};

// Times one round of a loop from the end of its first frames to the end of its last. After
// another process has drawn, the renderer's threads, the caches and the X server take some
// tens of milliseconds to settle; the loop that follows the other process would pay for that
// and the loop that follows itself would not, so no loop is timed before then.
class RoundTimer {
public:
    using Clock = std::chrono::steady_clock;
    // Settling takes this long at most, and a quarter of a short round at most.
    static constexpr double kSettlingSeconds = 0.05;

    void Start(double roundSeconds) {
        shown_ = 0;
        settling_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(kSettlingSeconds, roundSeconds / 4)));
        start_ = settled_ = last_ = Clock::now();
        settledAt_ = -1;
    }
    // After each swap.
    void FrameShown() {
        last_ = Clock::now();
        ++shown_;
        if (settledAt_ < 0 && last_ - start_ >= settling_) {
            settledAt_ = shown_;
            settled_ = last_;
        }
    }
    LoopRound Result() const {
        if (settledAt_ < 0 || shown_ == settledAt_)
            return {};
        return {shown_ - settledAt_, std::chrono::duration<double>(last_ - settled_).count()};
    }

private:
    long shown_ = 0;
    long settledAt_ = -1;
    Clock::duration settling_{};
    Clock::time_point start_{};
    Clock::time_point settled_{};
    Clock::time_point last_{};
};

} // namespace bench
