#include "inspector/placement.h"

#include <algorithm>

namespace inspector {

QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& available, int gap) {
    int x = main.right() + 1 + gap;
    if (x + size.width() - 1 > available.right()) {
        const int left = main.left() - gap - size.width();
        x = left >= available.left() ? left : available.right() + 1 - size.width();
    }
    x = std::max(x, available.left());
    const int y = std::clamp(main.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - size.height()));
    return {x, y};
}

} // namespace inspector
