// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/twin_view.h"

#include "inspector/twin_scene.h"

#include <QExposeEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QSurfaceFormat>
#include <algorithm>

namespace inspector {

namespace {

// Used for both the window and its context, so that the two fit together when the context is made
// current. It is only a request; the constructor checks what was granted.
QSurfaceFormat CoreFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // The swap never waits for the screen: a wait there would stall the view's loop, which
    // runs on the same thread. The window paces its frames itself.
    format.setSwapInterval(0);
    return format;
}

// Names what the context did give: version 4.6 without the core profile reads "OpenGL 4.6 ohne
// Kernprofil".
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
    // Swaps from both ends towards the middle: with five rows, 0 and 4 change places, then 1 and
    // 3, and row 2 stays.
    for (std::ptrdiff_t low = 0, high = side - 1; low < high; ++low, --high)
        std::swap_ranges(frame.begin() + low * row, frame.begin() + (low + 1) * row,
                         frame.begin() + high * row);
}

// The program must be in use already. A name the shaders do not use has location -1, which OpenGL
// ignores, so an edit that drops one of these uniforms still draws.
void SetFogUniforms(QOpenGLExtraFunctions& gl, unsigned program, const view::FogState& fog) {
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
    // Pairs compare the major version first: 3.3 comes before 4.5 and needs the extension, 4.6
    // does not.
    if (std::make_pair(got.majorVersion(), got.minorVersion()) < std::make_pair(4, 5) &&
        !context.hasExtension("GL_ARB_clip_control"))
        return false;
    using ClipControl = void(QOPENGLF_APIENTRYP)(GLenum origin, GLenum depth);
    const auto clipControl = reinterpret_cast<ClipControl>(context.getProcAddress("glClipControl"));
    if (clipControl == nullptr)
        return false;
    constexpr GLenum kUpperLeft = 0x8CA2;         // GL_UPPER_LEFT
    constexpr GLenum kNegativeOneToOne = 0x935E;  // GL_NEGATIVE_ONE_TO_ONE
    // Only the origin moves. Depth keeps its range of -1 to 1, which the matrix of ViewProjection
    // is made for.
    clipControl(kUpperLeft, kNegativeOneToOne);
    return true;
}

} // namespace

// Ends either with a context that is set up or with failure_ filled and context_ empty. In the
// second case MakeCurrent returns false, and building, drawing and the destructor do nothing with
// OpenGL.
TwinView::TwinView(int side) : side_(side) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(CoreFormat());
    // Makes the platform window now, as SetUp needs a surface to make the context current on
    // before the window has been shown.
    create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(CoreFormat());
    if (!context_->create()) {
        failure_ = QStringLiteral(
            "Kein Shader-Nebel: diese OpenGL-Umgebung verweigert einen Kontext mit OpenGL 3.3 "
            "im Kernprofil (core profile). Der klassische Nebel im Hauptfenster ist davon "
            "nicht betroffen.");
        context_.reset();
        return;
    }
    const QSurfaceFormat got = context_->format();
    // A successful create() may still have given less than was asked for, so the type, profile and
    // version obtained are checked one by one.
    if (got.renderableType() != QSurfaceFormat::OpenGL ||
        got.profile() != QSurfaceFormat::CoreProfile ||
        std::make_pair(got.majorVersion(), got.minorVersion()) < std::make_pair(3, 3)) {
        failure_ = WhyNot(got);
        context_.reset();
        return;
    }
    if (!SetUp()) {
        failure_ = QStringLiteral("Kein Shader-Nebel: der Kontext mit OpenGL 3.3 lässt sich "
                                  "nicht verwenden.");
        context_.reset();
    }
}

TwinView::~TwinView() {
    // OpenGL objects can be deleted only while their context is current. If no program was ever
    // linked, program_ is 0, which glDeleteProgram ignores.
    if (context_ && MakeCurrent()) {
        gl_->glDeleteProgram(program_);
        gl_->glDeleteBuffers(1, &vertexBuffer_);
        gl_->glDeleteVertexArrays(1, &vertexArray_);
        gl_->glDeleteRenderbuffers(1, &colorBuffer_);
        gl_->glDeleteRenderbuffers(1, &depthBuffer_);
        gl_->glDeleteFramebuffers(1, &framebuffer_);
        DoneCurrent();
    }
}

bool TwinView::MakeCurrent() {
    return context_ && context_->makeCurrent(this);
}

void TwinView::DoneCurrent() {
    // Whoever drew before finds no context of ours current, only none, and makes its own
    // current again.
    context_->doneCurrent();
}

bool TwinView::SetUp() {
    if (!MakeCurrent())
        return false;
    // The functions belong to the context and are fetched while it is current; gl_ must not be
    // used once the context is gone.
    gl_ = context_->extraFunctions();
    gl_->glGenFramebuffers(1, &framebuffer_);
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_->glGenRenderbuffers(1, &colorBuffer_);
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    // Drawing goes into a buffer of its own with a fixed size, so the frame can be read back whole
    // even when the window is covered or hidden.
    gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side_, side_);
    gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                   colorBuffer_);
    gl_->glGenRenderbuffers(1, &depthBuffer_);
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side_, side_);
    gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                   depthBuffer_);
    // Kept until the end instead of returning here, so that DoneCurrent is reached in either case.
    const bool complete = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    const std::vector<float> corners = CubeTriangles();
    // A face with four corners becomes two triangles, 36 floats, and adds 6 to the count.
    cornerCount_ = static_cast<int>(corners.size() / kFloatsPerCorner);
    gl_->glGenVertexArrays(1, &vertexArray_);
    // Bound before the buffer and the attributes, because it records them; Draw then binds only
    // this object.
    gl_->glBindVertexArray(vertexArray_);
    gl_->glGenBuffers(1, &vertexBuffer_);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                      corners.data(), GL_STATIC_DRAW);
    // One corner takes 24 bytes, with the position at byte 0 and the colour at byte 12. The vertex
    // shader, edited or not, has to read them as attributes 0 and 1.
    const GLsizei stride = kFloatsPerCorner * sizeof(float);
    gl_->glEnableVertexAttribArray(0);
    gl_->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_->glEnableVertexAttribArray(1);
    gl_->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(3 * sizeof(float)));
    // The view draws into a window, whose rows the driver keeps top row first: it turns the
    // picture upside down on its way to the pixels. Where an edge runs exactly through pixel
    // centres, as the outline of a face seen edge-on does, which side takes the pixel then
    // depends on the way up. This frame is drawn the same way up, so that both pictures fill
    // the same pixels, and its rows are turned back when read and shown.
    upsideDown_ = DrawUpsideDown(*context_);
    // The view's own fixed state: the whole frame, the depth test as it sets it.
    gl_->glViewport(0, 0, side_, side_);
    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glDepthFunc(GL_LEQUAL);
    gl_->glClearDepthf(1.0f);
    DoneCurrent();
    return complete;
}

// Returns the shader, or 0 with at least one entry in errors. The context must be current. A
// shader that fails is deleted here, so the caller has nothing to free for it.
unsigned TwinView::Compile(unsigned stage, const std::string& text,
                           std::vector<ShaderError>& errors) {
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
    // The length reported counts the closing null character and is 0 when there is no log; at
    // least one byte keeps the text a valid empty string then.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    gl_->glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Passed on as a C string so that it ends at the null character. The whole buffer would carry
    // that character along, and after a final newline it would count as one more message.
    errors = ShaderErrors(log.c_str());
    if (errors.empty())
        errors.push_back({0, "Der Shader lässt sich nicht übersetzen."});
    gl_->glDeleteShader(shader);
    return 0;
}

BuildResult TwinView::Build(const ShaderPair& shaders) {
    BuildResult result;
    if (!MakeCurrent())
        return result;
    // Both stages are compiled before either result is looked at, so that mistakes in both shaders
    // are reported in one go.
    const unsigned vertex = Compile(GL_VERTEX_SHADER, shaders.vertex, result.vertexErrors);
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, shaders.fragment, result.fragmentErrors);
    if (vertex != 0 && fragment != 0) {
        const unsigned program = gl_->glCreateProgram();
        gl_->glAttachShader(program, vertex);
        gl_->glAttachShader(program, fragment);
        gl_->glLinkProgram(program);
        GLint linked = GL_FALSE;
        gl_->glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE) {
            // The old program goes only once the new one has linked. After a failed edit, Draw
            // therefore carries on with the last pair that worked.
            gl_->glDeleteProgram(program_);
            program_ = program;
            result.linked = true;
        } else {
            GLint length = 0;
            gl_->glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
            gl_->glGetProgramInfoLog(program, length, nullptr, log.data());
            result.linkErrors = ShaderErrors(log.c_str());
            if (result.linkErrors.empty())
                result.linkErrors.push_back({0, "Die Shader lassen sich nicht binden."});
            gl_->glDeleteProgram(program);
        }
    }
    // A linked program keeps its attached shaders until it is deleted itself, so this only gives
    // up our hold on them. A stage that failed is 0, which is ignored.
    gl_->glDeleteShader(vertex);
    gl_->glDeleteShader(fragment);
    DoneCurrent();
    return result;
}

// Without a linked program nothing happens at all: no frame is counted and drawn() is not emitted.
// With keep the pixels are also copied to frame_.
void TwinView::Draw(std::int32_t angle, bool keep) {
    if (program_ == 0 || !MakeCurrent())
        return;
    // Show leaves the window's framebuffer bound for drawing, so ours has to be bound again for
    // every frame.
    gl_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_->glClearColor(fog_.fogColor.red, fog_.fogColor.green, fog_.fogColor.blue, 0.0f);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_->glUseProgram(program_);
    // The uniforms are looked up and set anew for each frame, because Build may have put another
    // program in place, with its own locations and values.
    SetFogUniforms(*gl_, program_, fog_);
    const Matrix4 projection = ViewProjection(side_, side_);
    gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(program_, "projection"), 1, GL_FALSE,
                            projection.data());
    const GLint modelView = gl_->glGetUniformLocation(program_, "modelView");
    gl_->glBindVertexArray(vertexArray_);
    // The buffer holds a single cube; each pass draws it again with another modelview, while the
    // projection and the fog stay the same.
    for (const Matrix4& m : CubeModelViews(angle)) {
        gl_->glUniformMatrix4fv(modelView, 1, GL_FALSE, m.data());
        gl_->glDrawArrays(GL_TRIANGLES, 0, cornerCount_);
    }
    // Reading back makes the program wait until the drawing is finished, so it is done only on
    // request.
    if (keep) {
        frame_.resize(static_cast<std::size_t>(side_) * side_ * 4);
        gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Row 0 comes first: the bottom of the picture normally, the top when drawn upside down.
        // After the turn below, frame_ starts with the bottom row in both cases.
        gl_->glReadPixels(0, 0, side_, side_, GL_RGBA, GL_UNSIGNED_BYTE, frame_.data());
        if (upsideDown_)
            TurnRows(frame_, side_);
        // The angle that frame_ belongs to. It can lag behind lastAngle_, which moves on with
        // every frame drawn.
        keptAngle_ = angle;
    }
    lastAngle_ = angle;
    ++frames_;
    // Needs the context current, so it comes before DoneCurrent. The signal follows after that, so
    // a slot may call Build or Draw, which make the context current themselves.
    Show();
    DoneCurrent();
    emit drawn();
}

// Copies the finished frame to the window; the caller must have made the context current. While
// the window is not exposed there is no copy and no swap, but Draw still counts and keeps its
// frames.
void TwinView::Show() {
    if (!isExposed())
        return;
    gl_->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, context_->defaultFramebufferObject());
    const int top = upsideDown_ ? 0 : side_;
    // Drawn upside down, top is 0 and the target runs from side_ down to 0, so source row 0, the
    // picture's top, lands at the window's upper edge. Otherwise it runs from 0 to side_ and
    // nothing is turned.
    gl_->glBlitFramebuffer(0, 0, side_, side_, 0, side_ - top, side_, top, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
    context_->swapBuffers(this);
}

void TwinView::exposeEvent(QExposeEvent* event) {
    QWindow::exposeEvent(event);
    // The frame drawn last is shown again; no new one is drawn for it.
    if (isExposed() && lastAngle_ && MakeCurrent()) {
        // Reached only after Draw has set lastAngle_, so a buffer that was never drawn into is not
        // shown.
        Show();
        DoneCurrent();
    }
}

} // namespace inspector
