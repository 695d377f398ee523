// SPDX-License-Identifier: GPL-3.0-or-later
#include "glx_loop.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

// The directory comes from the running executable's own link, not from the working directory or
// PATH: /opt/b/brumalis-bench gives "/opt/b/" plus `name`. If the link cannot be read, the path
// stays empty, no slash is found and the result is "./" plus `name`.
std::string ProgramBesideThisOne(const char* name) {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + name;
}

// A pipe may take only part of the text, so `done` marks where the next write resumes. An
// interrupted write is repeated; any other failure gives false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::unique_ptr<GlxLoop> GlxLoop::Start(const char* name, std::string& error) {
    // A program that died must not take the benchmark with it on the next command.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string program = ProgramBesideThisOne(name);
    int toChild[2], fromChild[2];
    // Close-on-exec keeps these ends out of programs started later. Otherwise a second program
    // would hold the first one's input open, and that one would never see its end. The dup2 copies
    // in the child lose the flag, so its standard input and output survive the exec.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    // Built before the fork, so that the child need not allocate memory between fork and exec.
    const std::string failed = "error cannot start " + program + "\n";
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return nullptr;
    }
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            close(fd);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. The parent reads this line in place of the first-frame
        // answer and hands it on as the error.
        [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, failed.data(), failed.size());
        _exit(127);
    }
    // Were the parent to keep the child's writing end, ReadLine would wait forever on a child that
    // died.
    close(toChild[0]);
    close(fromChild[1]);
    // From here the object owns the process and both pipe ends, so the early return below also
    // closes them and reaps the child.
    std::unique_ptr<GlxLoop> loop(new GlxLoop(pid, toChild[1], fromChild[0]));
    const std::string first = loop->ReadLine();
    if (std::sscanf(first.c_str(), "first_frame_ms %lf", &loop->firstFrameMs_) != 1) {
        error = first.empty() ? program + " ended without a word" : first;
        return nullptr;
    }
    return loop;
}

GlxLoop::GlxLoop(pid_t pid, int toChild, int fromChild)
    : pid_(pid), toChild_(toChild), fromChild_(fromChild) {}

GlxLoop::~GlxLoop() {
    // The end of its input tells the program to close its window and go.
    close(toChild_);
    close(fromChild_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

// Reads byte by byte, so nothing after the newline is taken. At the end of the output it returns
// what it has, perhaps an empty line, which the callers' sscanf checks turn down.
std::string GlxLoop::ReadLine() {
    std::string line;
    char c = 0;
    for (;;) {
        const ssize_t n = read(fromChild_, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            return line;
        line += c;
    }
}

// Blocks until the program has drawn its round and answered. A program that has gone shows as a
// failed write or as an answer that does not parse.
std::optional<LoopRound> GlxLoop::Run(double seconds) {
    char command[64];
    std::snprintf(command, sizeof command, "run %.6f\n", seconds);
    if (!WriteAll(toChild_, command))
        return std::nullopt;
    LoopRound round;
    if (std::sscanf(ReadLine().c_str(), "frames %ld seconds %lf", &round.frames, &round.seconds) !=
        2)
        return std::nullopt;
    return round;
}

} // namespace bench
