// brumalis-bench: how close the program's own event loop comes to a bare drawing loop.
//
// In one process, on the current display, it alternates between (a) the real main window
// running its real event loop with idle turns and (b) a bare loop that calls the same
// DrawScene and swap on the same surface with no event processing, and prints
//   app_fps, bare_fps, loop_ratio (a / b), first_frame_ms (process start to the first
//   swapped frame) and peak_rss_mib.

#include "inspector.h"
#include "main.h"
#include "platform/application.h"
#include "platform/forwarding_gl_surface.h"

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since this process was started, from the kernel's record of its start.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold spaces; the fields after its closing parenthesis do not.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double startTicks = std::strtod(field.c_str(), nullptr);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The real surface, counting swaps and noting when the first frame was shown.
class CountingSurface final : public platform::ForwardingGlSurface {
public:
    long frames = 0;
    std::optional<double> firstFrameMs;

    bool SwapBuffers(platform::HDC dc) override {
        const bool swapped = ForwardingGlSurface::SwapBuffers(dc);
        if (!firstFrameMs)
            firstFrameMs = MillisecondsSinceProcessStart();
        ++frames;
        return swapped;
    }
};

struct Options {
    double seconds = 5.0;
    int rounds = 20;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--seconds" || arg == "--rounds") && i + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(value > 0))
                return std::nullopt;
            if (arg == "--seconds")
                options.seconds = value;
            else
                options.rounds = static_cast<int>(value);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options || options->rounds < 1) {
        std::fprintf(stderr, "usage: brumalis-bench [--seconds S] [--rounds N]\n"
                             "  S seconds in all for each loop (default 5), split into N\n"
                             "  alternating rounds (default 20)\n");
        return 2;
    }
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);
    CountingSurface surface;
    TMainForm form(surface);
    MainForm = &form;
    const double roundSeconds = options->seconds / options->rounds;

    const auto runTheApplicationFor = [&app, &form](double seconds) {
        QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app,
                           [&app] { app.Terminate(); });
        app.Run(&form);
    };
    // Opening the window and the renderer's first frames (it compiles its pipeline then) are
    // start-up, not loop: they are timed by first_frame_ms and left out of both rates.
    runTheApplicationFor(0.5);
    if (!TMainFormInspector::glReady(form)) {
        std::fprintf(stderr, "brumalis-bench: the OpenGL view did not open\n");
        return 1;
    }

    long appFrames = 0, bareFrames = 0;
    double appSeconds = 0, bareSeconds = 0;
    for (int round = 0; round < options->rounds; ++round) {
        // (a) The program as it runs: its loop, its idle turns, its event processing.
        long before = surface.frames;
        Clock::time_point start = Clock::now();
        runTheApplicationFor(roundSeconds);
        appSeconds += SecondsSince(start);
        appFrames += surface.frames - before;

        // (b) The same frames with nothing else in between.
        before = surface.frames;
        start = Clock::now();
        while (SecondsSince(start) < roundSeconds)
            TMainFormInspector::DrawScene(form);
        bareSeconds += SecondsSince(start);
        bareFrames += surface.frames - before;
    }
    form.close();
    MainForm = nullptr;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double appFps = appFrames / appSeconds;
    const double bareFps = bareFrames / bareSeconds;
    std::printf("app_fps %.1f\n", appFps);
    std::printf("bare_fps %.1f\n", bareFps);
    std::printf("loop_ratio %.3f\n", appFps / bareFps);
    std::printf("first_frame_ms %.0f\n", surface.firstFrameMs.value_or(-1));
    std::printf("peak_rss_mib %.1f\n", usage.ru_maxrss / 1024.0);
    return 0;
}
