// SPDX-License-Identifier: GPL-3.0-or-later
// brumalis-bench: how close the program comes to a bare drawing loop and to a program with
// no Qt at all.
//
// On the current display it alternates, in the same rounds, between
//   (a) the real main window running its real event loop with idle turns,
//   (b) a bare loop that calls the same DrawScene and swap on the same surface with no event
//       processing, and
//   (c) on X11, the same scene drawn by a plain Xlib + GLX program (brumalis-bench-glx) in a
//       top-level window of its own,
// and prints app_fps, bare_fps, loop_ratio (a / b), first_frame_ms (process start to the
// first swapped frame), peak_rss_mib, and on X11 glx_fps, glx_ratio (a / c),
// glx_first_frame_ms (the GLX program's process start to its first swapped frame) and
// floor_first_frame_ms (the same for brumalis-bench-floor, which opens Qt's smallest
// window before doing what the GLX program does: the least the program's start-up can be).
// The pointer rests in a screen corner clear of both programs' windows, as an X server without
// a cursor plane draws it into the frames of the window under it.
// With --curve every round of (a) is followed or preceded by one with the fog curve window
// open and the pointer on a cube, and it prints curve_fps and curve_ratio (that over a).
// With --twin the same with the "Shader-Nebel" window open, drawing the twin picture and its
// proof, and it prints twin_fps and twin_ratio.
// With --stall, at the end, a fragment shader of 20,000 statements (about 740 KB) goes into the
// Shader-Nebel window as a paste would put it, and while the twin builds it the program's loop
// runs for --stall-seconds (default 10): it prints stall_paste_ms (the paste into the editor,
// on the GUI thread), stall_longest_gap_ms (the longest time between two of the view's frames
// from the build's start on; the goal is under 100), stall_frames and stall_still_building
// (1 where the build had not ended by then, as it should not have on llvmpipe).

#include "forwarding_gl_surface.h"
#include "glx_corner.h"
#include "glx_loop.h"
#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_engine.h"
#include "inspector/twin_view.h"
#include "long_shader.h"
#include "main.h"
#include "main_form_test_access.h"
#include "platform/application/application.h"
#include "process_clock.h"
#include "round_timer.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// The real surface, timing the frames of the round under way and noting when the first
// frame was shown.
class CountingSurface final : public platform::ForwardingGlSurface {
public:
    bench::RoundTimer round;
    std::optional<double> firstFrameMs;
    // The longest time between two swaps since StartGaps, and the swaps since then.
    double longestGapMs = 0;
    long gapFrames = 0;

    void StartGaps() {
        longestGapMs = 0;
        gapFrames = 0;
        lastSwap_ = Clock::now();
    }

    bool SwapBuffers(platform::HDC dc) override {
        const bool swapped = ForwardingGlSurface::SwapBuffers(dc);
        if (!firstFrameMs)
            firstFrameMs = bench::MillisecondsSinceProcessStart();
        round.FrameShown();
        const Clock::time_point now = Clock::now();
        longestGapMs = std::max(
            longestGapMs, std::chrono::duration<double, std::milli>(now - lastSwap_).count());
        lastSwap_ = now;
        ++gapFrames;
        return swapped;
    }

private:
    Clock::time_point lastSwap_ = Clock::now();
};

struct Options {
    double seconds = 5.0;
    int rounds = 20;
    // Rounds with the fog curve window open and the pointer on a cube beside those without.
    bool curve = false;
    // Rounds with the shader fog window open beside those without.
    bool twin = false;
    // The view's frames while a long shader builds, and for how long.
    bool stall = false;
    double stallSeconds = 10.0;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--curve") {
            options.curve = true;
        } else if (arg == "--twin") {
            options.twin = true;
        } else if (arg == "--stall") {
            options.stall = true;
        } else if ((arg == "--seconds" || arg == "--rounds" || arg == "--stall-seconds") &&
                   i + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(value > 0))
                return std::nullopt;
            if (arg == "--seconds")
                options.seconds = value;
            else if (arg == "--stall-seconds")
                options.stallSeconds = value;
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

// Frames and seconds summed over the rounds of one loop.
struct LoopTotal {
    long frames = 0;
    double seconds = 0;

    void Add(const bench::LoopRound& round) {
        frames += round.frames;
        seconds += round.seconds;
    }
    double fps() const { return frames / seconds; }
};

// The three loops, each run for a round at a time.
class Loops {
public:
    Loops(platform::Application& app, CountingSurface& surface, TMainForm& form)
        : app_(app), surface_(surface), form_(form) {}

    // (a) The program as it runs: its loop, its idle turns, its event processing.
    void RunTheApplication(double seconds, LoopTotal* total = nullptr) {
        surface_.round.Start(seconds);
        QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app_,
                           [this] { app_.Terminate(); });
        app_.Run(&form_);
        if (total != nullptr)
            total->Add(surface_.round.Result());
    }

    // (a) with a tool window (its action's) shown or hidden first.
    void RunTheApplicationWith(QAction& window, bool open, double seconds, LoopTotal& total) {
        if (window.isChecked() != open)
            window.trigger();
        RunTheApplication(seconds, &total);
    }

    // (b) The same frames with nothing else in between.
    void RunTheBareLoop(double seconds, LoopTotal& total) {
        surface_.round.Start(seconds);
        const Clock::time_point start = Clock::now();
        while (SecondsSince(start) < seconds)
            TMainFormTestAccess::DrawScene(form_);
        total.Add(surface_.round.Result());
    }

    // (c) Qt-free program; false when it has gone.
    static bool RunTheGlxProgram(bench::GlxLoop& glx, double seconds, LoopTotal* total = nullptr) {
        const std::optional<bench::LoopRound> round = glx.Run(seconds);
        if (round && total != nullptr)
            total->Add(*round);
        return round.has_value();
    }

private:
    platform::Application& app_;
    CountingSurface& surface_;
    TMainForm& form_;
};

// Opening a window and the renderer's first frames (it compiles its pipeline then) are
// start-up, not loop: they are timed by the first-frame figures and left out of the rates.
constexpr double kWarmUpSeconds = 0.5;

// A loop that follows another process, or the other loop, draws a few hundredths slower for
// a while, longer than a round's settling. So every loop follows every other equally often:
// over each six runs every ordered pair comes once (the last run, Bare, leads to the first),
// and each loop runs once in every three.
enum class Loop { App, Bare, Glx };
constexpr std::array kRotation{Loop::App, Loop::Bare, Loop::Glx, Loop::App, Loop::Glx, Loop::Bare};

struct StallFigures {
    double pasteMs = 0;
    double longestGapMs = 0;
    long frames = 0;
    bool stillBuilding = false;
};

// The Shader-Nebel window open, a 20,000-statement fragment shader put into its editor, and the
// program's loop run while the twin builds it.
std::optional<StallFigures> MeasureStall(Loops& loops, CountingSurface& surface, TMainForm& form,
                                         double seconds) {
    const inspector::InspectorTestAccess inspector = TMainFormTestAccess::inspector(form);
    if (!inspector.shaderAction()->isChecked())
        inspector.shaderAction()->trigger();
    loops.RunTheApplication(kWarmUpSeconds);
    inspector::ShaderFog* shaderFog = inspector.shaderFog();
    inspector::TwinView* twin = inspector::TestAccess(shaderFog).twin();
    if (twin == nullptr) {
        std::fprintf(stderr, "brumalis-bench: the twin picture is not drawing\n");
        return std::nullopt;
    }
    StallFigures figures;
    const QString text = QString::fromStdString(LongFragmentShader(20000));
    QElapsedTimer paste;
    paste.start();
    inspector::TestAccess(shaderFog->window()).fragmentEdit()->setPlainText(text);
    figures.pasteMs = static_cast<double>(paste.nsecsElapsed()) / 1e6;
    // The edit is built once the typing has settled; the loop runs until then.
    for (int wait = 0; wait < 100 && !twin->building(); ++wait)
        loops.RunTheApplication(0.05);
    if (!twin->building()) {
        std::fprintf(stderr, "brumalis-bench: the long shader did not start building\n");
        return std::nullopt;
    }
    surface.StartGaps();
    loops.RunTheApplication(seconds);
    figures.longestGapMs = surface.longestGapMs;
    figures.frames = surface.gapFrames;
    figures.stillBuilding = twin->building();
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options || options->rounds < 1 || (options->curve && options->twin)) {
        std::fprintf(stderr, "usage: brumalis-bench [--seconds S] [--rounds N] [--curve | --twin]\n"
                             "                      [--stall [--stall-seconds T]]\n"
                             "  S seconds in all for each loop (default 5), split into N\n"
                             "  alternating rounds (default 20); --curve adds as many rounds\n"
                             "  with the fog curve window open and the pointer on a cube,\n"
                             "  --twin as many with the Shader-Nebel window open; --stall\n"
                             "  then runs T seconds (default 10) while a 20,000-statement\n"
                             "  shader builds\n");
        return 2;
    }
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);
    CountingSurface surface;
    TMainForm form(surface);
    MainForm = &form;
    Loops loops(app, surface, form);
    const double roundSeconds = options->seconds / options->rounds;

    loops.RunTheApplication(kWarmUpSeconds);
    if (!TMainFormTestAccess::glReady(form)) {
        std::fprintf(stderr, "brumalis-bench: the OpenGL view did not open\n");
        return 1;
    }

    if (options->curve) {
        TMainFormTestAccess::inspector(form).curveAction()->trigger();
        // The second cube of the left row stands at (110, 220) in the view.
        QCursor::setPos(form.Screen->mapToGlobal(QPoint(110, 220)));
        loops.RunTheApplication(kWarmUpSeconds);
        if (!TMainFormTestAccess::framesWatched(form)) {
            std::fprintf(stderr, "brumalis-bench: the probe is not reading\n");
            return 1;
        }
        std::printf("curve_window open, probe reading\n");
        TMainFormTestAccess::inspector(form).curveAction()->trigger();
    }
    if (options->twin) {
        const inspector::InspectorTestAccess inspector = TMainFormTestAccess::inspector(form);
        inspector.shaderAction()->trigger();
        loops.RunTheApplication(kWarmUpSeconds);
        const inspector::ShaderFogTestAccess shaderFog =
            inspector::TestAccess(inspector.shaderFog());
        if (shaderFog.twin() == nullptr || shaderFog.comparisons() == 0) {
            std::fprintf(stderr, "brumalis-bench: the twin picture is not drawing\n");
            return 1;
        }
        std::printf("twin window open, %d twin frames, proof at most %d/255\n",
                    inspector::TestAccess(shaderFog.twin()).frames(),
                    shaderFog.largestDifference());
        inspector.shaderAction()->trigger();
    }

    // Started once the program's own start-up is over, so the two do not share the machine.
    std::unique_ptr<bench::GlxLoop> glx;
    double floorFirstFrameMs = 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::string error;
        glx = bench::GlxLoop::Start("brumalis-bench-glx", error);
        if (!glx || !Loops::RunTheGlxProgram(*glx, kWarmUpSeconds)) {
            std::fprintf(stderr, "brumalis-bench: the GLX program failed: %s\n", error.c_str());
            return 1;
        }
        // It sits in the screen's bottom-right corner; a window covered in part has less to
        // copy on every swap, which would flatter whichever side is covered.
        const QRect panel(form.Screen->mapToGlobal(QPoint(0, 0)), form.Screen->size());
        if (bench::GlxWindowCoversPanel(form.screen()->geometry(),
                                        form.screen()->devicePixelRatio(), panel))
            std::fprintf(stderr, "brumalis-bench: the screen is too small to keep the GLX "
                                 "program's window off the render panel; figures are off\n");
        // Xvfb draws the pointer into the screen's pixels: resting on the view, as it does at
        // first (the screen's centre), it would cost every one of the view's frames and none of
        // the GLX program's. With --curve it stays on the cube the probe reads.
        if (!options->curve) {
            const std::optional<QPoint> rest = bench::PointerRestClearOf(
                form.screen()->geometry(), form.screen()->devicePixelRatio(),
                form.frameGeometry());
            if (rest)
                QCursor::setPos(form.screen(), *rest);
            if (!rest || QCursor::pos(form.screen()) != *rest)
                std::fprintf(stderr, "brumalis-bench: the pointer cannot rest clear of both "
                                     "programs' windows; figures are off\n");
        }
        // Started alone for its first frame, while the others wait for their next command.
        if (const std::unique_ptr<bench::GlxLoop> floor =
                bench::GlxLoop::Start("brumalis-bench-floor", error)) {
            floorFirstFrameMs = floor->firstFrameMs();
        } else {
            std::fprintf(stderr, "brumalis-bench: the floor program failed: %s\n", error.c_str());
            return 1;
        }
    } else {
        std::printf("platform %s is not X11: no GLX program to compare with\n",
                    qPrintable(QGuiApplication::platformName()));
    }
    // The program's loop warmed up with the start-up and the GLX program when it started;
    // the bare loop gets the same, and ends the warm-up as the rotation below expects.
    LoopTotal unused;
    loops.RunTheBareLoop(kWarmUpSeconds, unused);

    LoopTotal appLoop, bareLoop, glxLoop, curveLoop, twinLoop;
    const inspector::InspectorTestAccess inspector = TMainFormTestAccess::inspector(form);
    QAction* toolWindow = options->curve  ? inspector.curveAction()
                          : options->twin ? inspector.shaderAction()
                                          : nullptr;
    LoopTotal& toolLoop = options->curve ? curveLoop : twinLoop;
    int appRuns = 0;
    for (int run = 0; run < 3 * options->rounds; ++run) {
        switch (kRotation[run % kRotation.size()]) {
        case Loop::App:
            if (toolWindow != nullptr) {
                // Open then closed, then closed then open: each follows the other loops alike.
                const bool openFirst = appRuns++ % 2 == 0;
                loops.RunTheApplicationWith(*toolWindow, openFirst, roundSeconds,
                                            openFirst ? toolLoop : appLoop);
                loops.RunTheApplicationWith(*toolWindow, !openFirst, roundSeconds,
                                            openFirst ? appLoop : toolLoop);
            } else {
                loops.RunTheApplication(roundSeconds, &appLoop);
            }
            break;
        case Loop::Bare:
            loops.RunTheBareLoop(roundSeconds, bareLoop);
            break;
        case Loop::Glx:
            if (glx && !Loops::RunTheGlxProgram(*glx, roundSeconds, &glxLoop)) {
                std::fprintf(stderr, "brumalis-bench: the GLX program stopped answering\n");
                return 1;
            }
            break;
        }
    }
    const double glxFirstFrameMs = glx ? glx->firstFrameMs() : 0;
    glx.reset();
    std::optional<StallFigures> stall;
    if (options->stall) {
        stall = MeasureStall(loops, surface, form, options->stallSeconds);
        if (!stall)
            return 1;
    }
    form.close();
    MainForm = nullptr;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("app_fps %.1f\n", appLoop.fps());
    std::printf("bare_fps %.1f\n", bareLoop.fps());
    std::printf("loop_ratio %.3f\n", appLoop.fps() / bareLoop.fps());
    std::printf("first_frame_ms %.0f\n", surface.firstFrameMs.value_or(-1));
    std::printf("peak_rss_mib %.1f\n", usage.ru_maxrss / 1024.0);
    if (curveLoop.frames > 0) {
        std::printf("curve_fps %.1f\n", curveLoop.fps());
        std::printf("curve_ratio %.3f\n", curveLoop.fps() / appLoop.fps());
    }
    if (twinLoop.frames > 0) {
        std::printf("twin_fps %.1f\n", twinLoop.fps());
        std::printf("twin_ratio %.3f\n", twinLoop.fps() / appLoop.fps());
    }
    if (glxLoop.frames > 0) {
        std::printf("glx_fps %.1f\n", glxLoop.fps());
        std::printf("glx_ratio %.3f\n", appLoop.fps() / glxLoop.fps());
        std::printf("glx_first_frame_ms %.0f\n", glxFirstFrameMs);
        std::printf("floor_first_frame_ms %.0f\n", floorFirstFrameMs);
    }
    if (stall) {
        std::printf("stall_paste_ms %.1f\n", stall->pasteMs);
        std::printf("stall_longest_gap_ms %.1f\n", stall->longestGapMs);
        std::printf("stall_frames %ld\n", stall->frames);
        std::printf("stall_still_building %d\n", stall->stillBuilding ? 1 : 0);
    }
    // The long shader's compile may still be under way in its thread.
    return inspector::EndOfProcess(0);
}
