// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/fonts.h"

#include <QFont>
#include <QStringList>

namespace platform {

// Gives Qt ordered fallback families for two Windows font names; both share one list, and MS Sans
// Serif tries Microsoft Sans Serif before it.
void InstallFontSubstitutes() {
    const QStringList arialLike = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                   QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif")} + arialLike);
    QFont::insertSubstitutions(QStringLiteral("Arial"), arialLike);
}

} // namespace platform
