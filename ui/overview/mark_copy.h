// A small mark laid on a plain ground is copied, not blended: drawn once
// over that ground by QPainter, its pixels are the ones QPainter gives it
// anywhere on the same ground. Through QPainter each of a plan's hundreds
// of marks costs more in the calls down to the blend than in the blend of
// its few dozen pixels; a copy of a few rows costs far less.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <optional>
#include <vector>

namespace tolvane3::ui {

// The image of 32-bit pixels a painter plainly lays images on, at one pixel
// per unit: its pixels, and where the painter's origin lies on it.
struct PlainImage {
    uchar* bits;
    qsizetype stride;
    int width, height;
    QPointF origin;
};
// None where the painter draws elsewhere, clipped, scaled or turned, not
// opaquely or not over what is there.
std::optional<PlainImage> PlainImageOf(QPainter& painter);

class MarkOnGround {
public:
    // `mark`: premultiplied, one pixel per unit; `ground`: an opaque colour.
    MarkOnGround(const QImage& mark, QRgb ground);

    QRgb Ground() const { return ground_; }

    // Copies the mark with its top left corner at `at` (in the painter's
    // coordinates) onto the painter's image. False, with nothing drawn,
    // unless the mark lies wholly inside the image and every pixel under
    // it is the ground: there QPainter draws the mark.
    bool CopyOnto(const PlainImage& image, QPointF at) const;

private:
    QImage over_;  // the mark over the ground
    QRgb ground_;
    std::vector<QRgb> groundRow_;  // a row of the mark's width, all ground
};

}  // namespace tolvane3::ui
