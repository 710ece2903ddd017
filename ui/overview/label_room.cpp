/*
 * Tries four sides of a mark for a label and remembers the box taken, so that later labels keep
 * clear of it.
 */
#include "ui/overview/label_room.h"

#include <algorithm>

namespace tolvane3::ui {

bool LabelRoom::Free(const QRectF& box) const {
    // QRectF counts boxes that merely share an edge as not intersecting, so neighbouring labels
    // may touch.
    return inside_.contains(box) &&
           std::none_of(taken_.begin(), taken_.end(), [&](const QRectF& taken) { return taken.intersects(box); });
}

std::optional<QRectF> LabelRoom::Beside(QPointF mark, double gap, QSizeF size) {
    const double w = size.width(), h = size.height();
    const QPointF corners[] = {
        {mark.x() + gap, mark.y() - h / 2},      // right
        {mark.x() - gap - w, mark.y() - h / 2},  // left
        {mark.x() - w / 2, mark.y() - gap - h},  // above
        {mark.x() - w / 2, mark.y() + gap},      // below
    };
    for (const QPointF& corner : corners) {
        const QRectF box(corner, size);
        if (!Free(box)) continue;
        Claim(box);
        return box;
    }
    return std::nullopt;
}

}  // namespace tolvane3::ui
