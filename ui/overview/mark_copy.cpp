/*
 * Lays a mark on an image by comparing and copying pixel rows. PlainImageOf tells whether the
 * painter's state permits writing to its image directly and gives the pixels and origin;
 * MarkOnGround blends the mark once over its ground, and CopyOnto then writes that result where
 * the same ground lies bare.
 */
#include "ui/overview/mark_copy.h"

#include <algorithm>
#include <cstring>

namespace tolvane3::ui {

std::optional<PlainImage> PlainImageOf(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    const bool plain =
        (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) &&
        image.devicePixelRatio() == 1 && !painter.hasClipping() &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1 &&
        painter.deviceTransform().type() <= QTransform::TxTranslate;
    if (!plain) return std::nullopt;
    // The pointer is borrowed from the painter's image: use it only while that image lives and
    // keeps its pixel buffer.
    return PlainImage{image.bits(), image.bytesPerLine(), image.width(), image.height(),
                      painter.deviceTransform().map(QPointF(0, 0))};
}

MarkOnGround::MarkOnGround(const QImage& mark, QRgb ground)
    : over_(mark.size(), QImage::Format_RGB32),
      ground_(ground | 0xff000000U),
      groundRow_(static_cast<std::size_t>(std::max(mark.width(), 0)), ground_) {
    over_.fill(ground_);
    QPainter painter(&over_);
    painter.drawImage(QPoint(0, 0), mark);
}

bool MarkOnGround::CopyOnto(const PlainImage& image, QPointF at) const {
    const QPointF corner = image.origin + at;
    // QPainter leaves out a mark starting past the last pixel before it
    // rounds the corner to a pixel: that is left to QPainter.
    if (over_.isNull() || corner.x() > image.width - 1 || corner.y() > image.height - 1) return false;
    const int left = qRound(corner.x()), top = qRound(corner.y());
    const int columns = over_.width(), rows = over_.height();
    // There is no partial copy: 8 columns at left 95 end at 103, past a width of 100, and are
    // refused.
    if (left < 0 || top < 0 || left + columns > image.width || top + rows > image.height) return false;
    uchar* const first = image.bits + top * image.stride + left * qsizetype{sizeof(QRgb)};
    const std::size_t rowBytes = sizeof(QRgb) * static_cast<std::size_t>(columns);
    // All rows are compared before the first is written, so a refusal leaves the image untouched.
    // A mark overlapping an earlier one normally ends here, since the earlier pixels differ from
    // the ground.
    for (int row = 0; row < rows; ++row)
        if (std::memcmp(first + row * image.stride, groundRow_.data(), rowBytes) != 0) return false;
    const uchar* from = over_.constBits();
    const qsizetype fromStride = over_.bytesPerLine();
    for (int row = 0; row < rows; ++row) std::memcpy(first + row * image.stride, from + row * fromStride, rowBytes);
    return true;
}

}  // namespace tolvane3::ui
