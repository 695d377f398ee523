// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How often the probe reads a frame back. OpenGL 1.1 cannot read without waiting: a read
// stalls until the frame is drawn, which costs the loop that frame's overlap of drawing and
// swapping. The curve window shows a reading at most every kEveryMs, so the probe reads no
// more often than that while the cubes turn. Held cubes are drawn only when something asks
// for a frame (the probe among them), and then each of those frames is read.

#include <cstdint>
#include <optional>

namespace inspector {

class ReadPacing {
public:
    static constexpr std::int64_t kEveryMs = 100;

    // Whether the frame finished at `nowMs` is to be read; `held` while the cubes hold still.
    bool Due(std::int64_t nowMs, bool held) const;
    void Read(std::int64_t nowMs) { last_ = nowMs; }
    // The next frame is read whenever it comes.
    void Renew() { last_.reset(); }

private:
    std::optional<std::int64_t> last_;
};

} // namespace inspector
