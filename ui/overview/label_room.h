// Room for the labels of a picture: each label placed claims its box, and a
// label that finds no free place beside its mark is left out, so that labels
// never pile on top of each other. A picture writes at most MostLabels of
// its things' labels beside its own few: the boxes taken are a short list,
// asked whole.
#pragma once

#include <QRectF>
#include <optional>
#include <vector>

namespace tolvane3::ui {

class LabelRoom {
public:
    explicit LabelRoom(const QRectF& inside) : inside_(inside) {}

    void Claim(const QRectF& box) { taken_.push_back(box); }
    // A free place for a label of `size` beside a mark, `gap` away from it,
    // inside the picture: on its right, its left, above or below it. The
    // place found is claimed.
    std::optional<QRectF> Beside(QPointF mark, double gap, QSizeF size);

private:
    bool Free(const QRectF& box) const;

    QRectF inside_;
    std::vector<QRectF> taken_;
};

}  // namespace tolvane3::ui
