// Room for the labels of a picture: each label placed claims its box, and a
// label that finds no free place beside its mark is left out, so that labels
// never pile on top of each other. Boxes are kept by the squares of the
// picture they cover, so that a picture of a thousand labels asks only
// their neighbours.
#pragma once

#include <QRectF>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tolvane3::ui {

class LabelRoom {
public:
    explicit LabelRoom(const QRectF& inside) : inside_(inside) {}

    void Claim(const QRectF& box);
    // A free place for a label of `size` beside a mark, `gap` away from it,
    // inside the picture: on its right, its left, above or below it. The
    // place found is claimed.
    std::optional<QRectF> Beside(QPointF mark, double gap, QSizeF size);

private:
    static constexpr double Square = 48;  // pixels

    bool Free(const QRectF& box) const;
    // Calls `visit` with the key of each square the box covers.
    template <class Visit>
    void ForEachSquare(const QRectF& box, Visit visit) const;

    QRectF inside_;
    std::unordered_map<std::int64_t, std::vector<QRectF>> taken_;
};

}  // namespace tolvane3::ui
