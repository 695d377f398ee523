// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The benchmark's third loop: Qt-free GLX program (brumalis-bench-glx) in a process
// of its own, since Xlib does not belong beside Qt's own connection. It draws only
// while asked, so it takes its turn in the same rounds as the other two loops. The start-up
// floor (brumalis-bench-floor) answers the same way and is started for its first frame only.

#include "round_timer.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace bench {

class GlxLoop {
public:
    // Starts the program `name` that lies beside this executable and waits for its first
    // frame; null, with `error` saying why, when it could not start or set up.
    static std::unique_ptr<GlxLoop> Start(const char* name, std::string& error);
    ~GlxLoop();

    GlxLoop(const GlxLoop&) = delete;
    GlxLoop& operator=(const GlxLoop&) = delete;

    // From the process's start to its first swapped frame.
    double firstFrameMs() const { return firstFrameMs_; }
    // Draws for `seconds`; nothing when the program has gone.
    std::optional<LoopRound> Run(double seconds);

private:
    GlxLoop(pid_t pid, int toChild, int fromChild);
    std::string ReadLine();

    pid_t pid_;
    int toChild_;
    int fromChild_;
    double firstFrameMs_ = 0;
};

} // namespace bench
