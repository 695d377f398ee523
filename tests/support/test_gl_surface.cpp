// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_gl_surface.h"

#include "platform/gl_surface/own_glx_context.h"
#include "platform/gl_surface/qt_gl_surface.h"

#include <QByteArray>
#include <QtGlobal>
#include <utility>

namespace {

// Answers the surface layer from the run's text: "off" declines the own connection, "fail-current"
// swaps the first window for another id, and other text, empty included, changes nothing.
class TestOwnGlxChoice final : public platform::OwnGlxChoice {
public:
    explicit TestOwnGlxChoice(QByteArray run) : run_(std::move(run)) {}

    bool Wanted() const override { return run_ != "off"; }
    std::uintptr_t FirstWindow(std::uintptr_t window) const override {
        // No client's window ids reach this high.
        return run_ == "fail-current" ? 0x1FFFFFFF : window;
    }

private:
    const QByteArray run_;
};

} // namespace

platform::GlSurface& TestGlSurface() {
    // Statics go in reverse order, so the choice outlives the surface built with it.
    static const TestOwnGlxChoice choice(qgetenv("BRUMALIS_TEST_OWN_GLX"));
    static platform::QtGlSurface surface(choice);
    return surface;
}
