// Room for the labels of a picture: each label placed claims its box, and a
// label that finds no free place beside its mark is left out, so that labels
// never pile on top of each other.
#pragma once

#include <QList>
#include <QRectF>
#include <optional>

namespace tolvane3::ui {

class LabelRoom {
public:
    explicit LabelRoom(const QRectF& inside) : inside_(inside) {}

    void Claim(const QRectF& box) { taken_.append(box); }
    // A free place for a label of `size` beside a mark, `gap` away from it,
    // inside the picture: on its right, its left, above or below it. The
    // place found is claimed.
    std::optional<QRectF> Beside(QPointF mark, double gap, QSizeF size);

private:
    bool Free(const QRectF& box) const;

    QRectF inside_;
    QList<QRectF> taken_;
};

}  // namespace tolvane3::ui
