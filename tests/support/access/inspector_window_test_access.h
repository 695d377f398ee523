// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inspector/inspector_window.h"

#include <optional>

namespace inspector {

// Where the inspector window meant to go and how it meant to hold its panes, for tests.
class InspectorWindowTestAccess {
public:
    explicit InspectorWindowTestAccess(const InspectorWindow& window) : window_(window) {}

    // The last placement or arrangement it made, none before it was first shown.
    const std::optional<InspectorPlacement>& lastPlacement() const {
        return window_.lastPlacement_;
    }

private:
    const InspectorWindow& window_;
};

inline InspectorWindowTestAccess TestAccess(const InspectorWindow* window) {
    return InspectorWindowTestAccess(*window);
}

} // namespace inspector
