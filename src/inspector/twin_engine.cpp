// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/twin_engine.h"

#include "fog/twin_scene.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QSurfaceFormat>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace inspector {

struct TwinEngine::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    // Only the newest request waits: an older one would only be shown to be replaced.
    std::optional<TwinFrameRequest> draw;
    bool stop = false;
};

namespace {

std::atomic<int> runningThreads{0};

// OpenGL says nothing of how a compiler works. Mesa's GLSL compiler recurses once for each
// statement a value passes through: 20,000 dependent statements overflow the 8 MiB a thread
// gets by default, and the text limit allows some 150,000 short ones. The stack is address
// space, taken from memory only as it is used.
constexpr std::size_t kStackBytes = std::size_t{512} << 20;

// How much the engines' threads yield: on Linux a thread's nice value is its own, so a long
// compile takes the processor only where the GUI thread and the user's other programs leave it.
constexpr int kNice = 10;

// Runs `work` on a thread of its own, detached: nobody ever waits for it. False where the
// system gives no thread.
bool StartDetached(std::function<void()> work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto* handed = new std::function<void()>(std::move(work));
    pthread_t thread;
    const int failed = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            const std::unique_ptr<std::function<void()>> run(
                static_cast<std::function<void()>*>(argument));
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
            (*run)();
            return nullptr;
        },
        handed);
    pthread_attr_destroy(&attributes);
    if (failed != 0)
        delete handed;
    return failed == 0;
}

QSurfaceFormat CoreFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    return format;
}

bool CoreContext(const QSurfaceFormat& got) {
    return got.renderableType() == QSurfaceFormat::OpenGL &&
           got.profile() == QSurfaceFormat::CoreProfile &&
           std::make_pair(got.majorVersion(), got.minorVersion()) >= std::make_pair(3, 3);
}

QString WhyNot(const QSurfaceFormat& got) {
    const QString version = QStringLiteral("%1.%2").arg(got.majorVersion()).arg(got.minorVersion());
    return QStringLiteral(
               "Kein Shader-Nebel: das Bild braucht OpenGL 3.3 im Kernprofil (core profile), "
               "und diese OpenGL-Umgebung gibt nur OpenGL %1%2. Der klassische Nebel im "
               "Hauptfenster ist davon nicht betroffen.")
        .arg(version, got.profile() == QSurfaceFormat::CoreProfile
                          ? QString()
                          : QStringLiteral(" ohne Kernprofil"));
}

// The rows of a frame of `side` x `side` pixels, four bytes each, in the opposite order.
void TurnRows(std::vector<std::uint8_t>& frame, int side) {
    const auto row = static_cast<std::ptrdiff_t>(side) * 4;
    for (std::ptrdiff_t low = 0, high = side - 1; low < high; ++low, --high)
        std::swap_ranges(frame.begin() + low * row, frame.begin() + (low + 1) * row,
                         frame.begin() + high * row);
}

QImage PictureOf(const std::vector<std::uint8_t>& rows, int side) {
    // The alpha the twin clears to is not meant to be seen through.
    QImage picture(side, side, QImage::Format_RGBX8888);
    const auto row = static_cast<std::size_t>(side) * 4;
    for (int y = 0; y < side; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(side - 1 - y) * row, row,
                    picture.scanLine(y));
    return picture;
}

void SetFogUniforms(QOpenGLExtraFunctions& gl, unsigned program, const fog::FogState& fog) {
    const auto location = [&](const char* name) {
        return gl.glGetUniformLocation(program, name);
    };
    gl.glUniform4f(location("fogColor"), fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue,
                   fog.fogColor.alpha);
    gl.glUniform1f(location("fogDensity"), fog.fogDensity);
    gl.glUniform1f(location("fogStart"), fog.fogStart);
    gl.glUniform1f(location("fogEnd"), fog.fogEnd);
}

// Whether the context now draws top row first, as the driver draws into a window; false where
// it cannot (before OpenGL 4.5 without GL_ARB_clip_control).
bool DrawUpsideDown(QOpenGLContext& context) {
    const QSurfaceFormat got = context.format();
    if (std::make_pair(got.majorVersion(), got.minorVersion()) < std::make_pair(4, 5) &&
        !context.hasExtension("GL_ARB_clip_control"))
        return false;
    using ClipControl = void(QOPENGLF_APIENTRYP)(GLenum origin, GLenum depth);
    const auto clipControl = reinterpret_cast<ClipControl>(context.getProcAddress("glClipControl"));
    if (clipControl == nullptr)
        return false;
    constexpr GLenum kUpperLeft = 0x8CA2;        // GL_UPPER_LEFT
    constexpr GLenum kNegativeOneToOne = 0x935E; // GL_NEGATIVE_ONE_TO_ONE
    clipControl(kUpperLeft, kNegativeOneToOne);
    return true;
}

std::vector<ShaderError> InfoLog(const std::string& log, const char* otherwise) {
    std::vector<ShaderError> errors = ShaderErrors(log.c_str());
    if (errors.empty())
        errors.push_back({0, otherwise});
    return errors;
}

// What runs on the engine's thread, with its context current there.
class Worker {
public:
    Worker(QOffscreenSurface& surface, int side) : surface_(surface), side_(side) {}

    // False, with the reason in `result`, where the context or its frame buffer fails.
    bool Open(BuildResult& result) {
        context_.setFormat(CoreFormat());
        if (!context_.create() || !CoreContext(context_.format()) ||
            !context_.makeCurrent(&surface_) || !SetUp()) {
            result.linkErrors.push_back(
                {0, "Kein Shader-Nebel: der Kontext mit OpenGL 3.3 lässt sich nicht verwenden."});
            return false;
        }
        return true;
    }

    void Build(const fog::ShaderPair& shaders, BuildResult& result) {
        const unsigned vertex = Compile(GL_VERTEX_SHADER, shaders.vertex, result.vertexErrors);
        const unsigned fragment =
            Compile(GL_FRAGMENT_SHADER, shaders.fragment, result.fragmentErrors);
        if (vertex != 0 && fragment != 0) {
            const unsigned program = gl_->glCreateProgram();
            gl_->glAttachShader(program, vertex);
            gl_->glAttachShader(program, fragment);
            gl_->glLinkProgram(program);
            GLint linked = GL_FALSE;
            gl_->glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (linked == GL_TRUE) {
                program_ = program;
                result.linked = true;
            } else {
                GLint length = 0;
                gl_->glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
                std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
                gl_->glGetProgramInfoLog(program, length, nullptr, log.data());
                result.linkErrors = InfoLog(log, "Die Shader lassen sich nicht binden.");
                gl_->glDeleteProgram(program);
            }
        }
        gl_->glDeleteShader(vertex);
        gl_->glDeleteShader(fragment);
    }

    TwinFrame Draw(const TwinFrameRequest& request) {
        TwinFrame frame{request, {}, {}};
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        const fog::FogState& fog = request.fog;
        const fog::TFogColor& clear =
            request.extras.clearWithFogColor ? fog.fogColor : request.extras.clearColor;
        gl_->glClearColor(clear.red, clear.green, clear.blue, 0.0f);
        gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_->glUseProgram(program_);
        SetFogUniforms(*gl_, program_, fog);
        const fog::Matrix4 projection = fog::ViewProjection(side_, side_);
        gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(program_, "projection"), 1, GL_FALSE,
                                projection.data());
        const GLint modelView = gl_->glGetUniformLocation(program_, "modelView");
        gl_->glBindVertexArray(vertexArray_);
        for (const fog::Matrix4& m : fog::CubeModelViews(request.angle, request.extras)) {
            gl_->glUniformMatrix4fv(modelView, 1, GL_FALSE, m.data());
            gl_->glDrawArrays(GL_TRIANGLES, 0, cornerCount_);
        }
        frame.rows.resize(static_cast<std::size_t>(side_) * side_ * 4);
        gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl_->glReadPixels(0, 0, side_, side_, GL_RGBA, GL_UNSIGNED_BYTE, frame.rows.data());
        if (upsideDown_)
            TurnRows(frame.rows, side_);
        frame.picture = PictureOf(frame.rows, side_);
        return frame;
    }

    void Close() {
        if (gl_ != nullptr) {
            gl_->glDeleteProgram(program_);
            gl_->glDeleteBuffers(1, &vertexBuffer_);
            gl_->glDeleteBuffers(1, &fogCoordBuffer_);
            gl_->glDeleteVertexArrays(1, &vertexArray_);
            gl_->glDeleteRenderbuffers(1, &colorBuffer_);
            gl_->glDeleteRenderbuffers(1, &depthBuffer_);
            gl_->glDeleteFramebuffers(1, &framebuffer_);
        }
        context_.doneCurrent();
    }

private:
    bool SetUp() {
        gl_ = context_.extraFunctions();
        gl_->glGenFramebuffers(1, &framebuffer_);
        gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_->glGenRenderbuffers(1, &colorBuffer_);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side_, side_);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       colorBuffer_);
        gl_->glGenRenderbuffers(1, &depthBuffer_);
        gl_->glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side_, side_);
        gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                       depthBuffer_);
        const bool complete =
            gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

        const std::vector<float> corners = fog::CubeTriangles();
        cornerCount_ = static_cast<int>(corners.size() / fog::kFloatsPerCorner);
        gl_->glGenVertexArrays(1, &vertexArray_);
        gl_->glBindVertexArray(vertexArray_);
        gl_->glGenBuffers(1, &vertexBuffer_);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl_->glBufferData(GL_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                          GL_STATIC_DRAW);
        const GLsizei stride = fog::kFloatsPerCorner * sizeof(float);
        gl_->glEnableVertexAttribArray(0);
        gl_->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl_->glEnableVertexAttribArray(1);
        gl_->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<const void*>(3 * sizeof(float)));
        // Each corner's fog coordinate, as the view gives it with glFogCoordf: read by a pair
        // that takes the fog coordinate, unused by any other.
        const std::vector<float> coords = fog::CubeTriangleFogCoords();
        gl_->glGenBuffers(1, &fogCoordBuffer_);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, fogCoordBuffer_);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coords.size() * sizeof(float)),
                          coords.data(), GL_STATIC_DRAW);
        gl_->glEnableVertexAttribArray(fog::kFogCoordLocation);
        gl_->glVertexAttribPointer(fog::kFogCoordLocation, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                                   nullptr);
        // The view draws into a window, whose rows the driver keeps top row first: it turns
        // the picture upside down on its way to the pixels. Where an edge runs exactly
        // through pixel centres, as the outline of a face seen edge-on does, which side takes
        // the pixel then depends on the way up. This frame is drawn the same way up, so that
        // both pictures fill the same pixels, and its rows are turned back when read.
        upsideDown_ = DrawUpsideDown(context_);
        // The view's own fixed state: the whole frame, the depth test as it sets it.
        gl_->glViewport(0, 0, side_, side_);
        gl_->glEnable(GL_DEPTH_TEST);
        gl_->glDepthFunc(GL_LEQUAL);
        gl_->glClearDepthf(1.0f);
        return complete;
    }

    unsigned Compile(unsigned stage, const std::string& text, std::vector<ShaderError>& errors) {
        const unsigned shader = gl_->glCreateShader(stage);
        const char* source = text.c_str();
        gl_->glShaderSource(shader, 1, &source, nullptr);
        gl_->glCompileShader(shader);
        GLint compiled = GL_FALSE;
        gl_->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == GL_TRUE)
            return shader;
        GLint length = 0;
        gl_->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        gl_->glGetShaderInfoLog(shader, length, nullptr, log.data());
        errors = InfoLog(log, "Der Shader lässt sich nicht übersetzen.");
        gl_->glDeleteShader(shader);
        return 0;
    }

    QOffscreenSurface& surface_;
    int side_;
    QOpenGLContext context_;
    QOpenGLExtraFunctions* gl_ = nullptr;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, fogCoordBuffer_ = 0;
    int cornerCount_ = 0;
    // Drawn top row first, as the view's window is.
    bool upsideDown_ = false;
    unsigned program_ = 0;
};

} // namespace

QString TwinEngine::Failure() {
    QOpenGLContext probe;
    probe.setFormat(CoreFormat());
    if (!probe.create())
        return QStringLiteral(
            "Kein Shader-Nebel: diese OpenGL-Umgebung verweigert einen Kontext mit OpenGL 3.3 "
            "im Kernprofil (core profile). Der klassische Nebel im Hauptfenster ist davon "
            "nicht betroffen.");
    if (!CoreContext(probe.format()))
        return WhyNot(probe.format());
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return QStringLiteral(
            "Kein Shader-Nebel: diese OpenGL-Umgebung erlaubt keinen Kontext außerhalb des "
            "Fenster-Threads, und dort würde ein langer Shader das Hauptfenster anhalten.");
    return {};
}

TwinEngine::TwinEngine(int side, const fog::ShaderPair& shaders, const TwinFrameRequest& first)
    : shaders_(shaders), queue_(std::make_shared<Queue>()), surface_(new QOffscreenSurface) {
    // Made and destroyed on the GUI thread, as Qt asks; used on the engine's thread.
    surface_->setFormat(CoreFormat());
    surface_->create();
    ++runningThreads;
    started_ = StartDetached([queue = queue_, surface = surface_, side, shaders, first, engine = this] {
        // The engine deletes itself only after the last of these has reached it.
        const auto post = [engine](auto call) {
            QMetaObject::invokeMethod(engine, std::move(call), Qt::QueuedConnection);
        };
        const auto stopped = [&queue] {
            const std::lock_guard lock(queue->mutex);
            return queue->stop;
        };
        {
            Worker worker(*surface, side);
            BuildResult result;
            if (worker.Open(result) && (worker.Build(shaders, result), result.linked) &&
                !stopped()) {
                // OpenGL only says that a linked program can be used; when its machine code is
                // made is the driver's affair. Mesa makes it at the program's first draw in
                // each context (llvmpipe compiles to machine code then), which for a long
                // text takes longer than the compile: the engine draws once before anyone is
                // told that the program is ready, and skips that where it was stopped.
                TwinFrame frame = worker.Draw(first);
                post([engine, result, frame = std::move(frame)] {
                    if (!engine->stopped_) {
                        emit engine->built(result);
                        emit engine->drawn(frame);
                    }
                });
                for (;;) {
                    std::unique_lock lock(queue->mutex);
                    queue->wake.wait(lock, [&] { return queue->stop || queue->draw; });
                    if (queue->stop)
                        break;
                    const TwinFrameRequest request = *std::exchange(queue->draw, std::nullopt);
                    lock.unlock();
                    TwinFrame drawnFrame = worker.Draw(request);
                    post([engine, drawnFrame = std::move(drawnFrame)] {
                        if (!engine->stopped_)
                            emit engine->drawn(drawnFrame);
                    });
                }
            } else {
                result.linked = false;
                post([engine, result] {
                    if (!engine->stopped_)
                        emit engine->built(result);
                });
                std::unique_lock lock(queue->mutex);
                queue->wake.wait(lock, [&] { return queue->stop; });
            }
            worker.Close();
        }
        post([engine] { engine->Ended(); });
        --runningThreads;
    });
    if (!started_) {
        --runningThreads;
        QMetaObject::invokeMethod(
            this,
            [this] {
                BuildResult result;
                result.linkErrors.push_back(
                    {0, "Kein Shader-Nebel: das System gibt keinen Thread zum Übersetzen."});
                if (!stopped_)
                    emit built(result);
            },
            Qt::QueuedConnection);
    }
}

TwinEngine::~TwinEngine() {
    delete surface_;
}

void TwinEngine::Draw(const TwinFrameRequest& request) {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->draw = request;
    }
    queue_->wake.notify_one();
}

void TwinEngine::Stop() {
    if (!started_) {
        deleteLater();
        return;
    }
    stopped_ = true;
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->wake.notify_one();
}

void TwinEngine::Ended() {
    delete this;
}

int RunningTwinThreads() {
    return runningThreads.load();
}

int EndOfProcess(int status) {
    if (RunningTwinThreads() == 0)
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace inspector
