// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inspector_test_access.h"
#include "main.h"

#include <QApplication>

// The main window's private state, for tests and the benchmark.
struct TMainFormTestAccess {
    // The main window the program made and shows (RunProgram), found among the top-level
    // windows; null where there is none.
    static TMainForm* RunningForm() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(window))
                return form;
        return nullptr;
    }
    static bool glReady(const TMainForm& form) { return form.context_.glReady; }
    static platform::HDC hDC(const TMainForm& form) { return form.context_.hDC; }
    static platform::HGLRC hRC(const TMainForm& form) { return form.context_.hRC; }
    static std::int32_t& angle(TMainForm& form) { return form.scene_.angle; }
    static fog::FogState& fog(TMainForm& form) { return form.fog; }
    static void DrawScene(TMainForm& form) { form.DrawScene(); }
    // The watcher the window made for itself, which is the inspector.
    static inspector::InspectorTestAccess inspector(TMainForm& form) {
        return inspector::InspectorTestAccess(dynamic_cast<inspector::Inspector&>(*form.watcher_));
    }
    static bool framesWatched(const TMainForm& form) { return form.framesWatched_; }
    // The one watcher of the view, the inspector unless a test puts another in its place.
    static view::ViewObserver*& observer(TMainForm& form) { return form.observer_; }
    // What the watcher may ask of the window.
    static view::ViewCommands& commands(TMainForm& form) { return form; }
    static void ApplyFog(TMainForm& form) { form.ApplyFog(); }
    static fog::TFogColor ColorToGL(const TMainForm& form, platform::TColor color) {
        return form.ColorToGL(color);
    }
};
