/*
 * Places labels without overlap by filing each claimed box under the 48-pixel squares it covers.
 * Beside tries four places, asks Free about each and claims the first that passes; Free compares
 * the box only with those filed in its squares. What is claimed first keeps its place, so the
 * order of calls decides which labels are left out.
 */
#include "ui/overview/label_room.h"

#include <algorithm>
#include <cmath>

namespace tolvane3::ui {

template <class Visit>
void LabelRoom::ForEachSquare(const QRectF& box, Visit visit) const {
    // Only the part inside the picture: no label stands beyond it.
    const QRectF part = box & inside_;
    if (part.isEmpty()) return;
    // Rounding down gives the square's number: x from 40 to 100 covers columns 0 to 2.
    const auto first = [](double at) { return static_cast<std::int64_t>(std::floor(at / Square)); };
    for (std::int64_t column = first(part.left()); column <= first(part.right()); ++column)
        for (std::int64_t row = first(part.top()); row <= first(part.bottom()); ++row) visit((column << 32) ^ row);
}

void LabelRoom::Claim(const QRectF& box) {
    ForEachSquare(box, [&](std::int64_t key) { taken_[key].push_back(box); });
}

bool LabelRoom::Free(const QRectF& box) const {
    if (!inside_.contains(box)) return false;
    bool free = true;
    ForEachSquare(box, [&](std::int64_t key) {
        const auto found = taken_.find(key);
        // Boxes that only touch at an edge do not intersect, so both can stand.
        if (free && found != taken_.end())
            free = std::none_of(found->second.begin(), found->second.end(),
                                [&](const QRectF& taken) { return taken.intersects(box); });
    });
    return free;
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
