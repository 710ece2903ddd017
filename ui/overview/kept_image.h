// A picture's drawing kept as an image, so that a paint copies what did not
// change instead of drawing it again. The image is drawn anew once dropped
// or when the widget's size or scale changed, and reused while its size
// stays: a new one each time would cost the system fresh pages. Its
// pixels are opaque 32-bit ones, which marks can be copied onto
// (MarkOnGround).
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace tolvane3::ui {

class KeptImage {
public:
    void Invalidate() { valid_ = false; }

    // Copies `area` of `widget` from the image, drawn first by
    // `draw(QPainter&)` where it is not up to date.
    template <class Draw>
    void CopyTo(QPainter& painter, const QWidget& widget, const QRect& area, Draw draw) {
        const qreal ratio = widget.devicePixelRatioF();
        const QSize pixels = widget.size() * ratio;
        if (!valid_ || image_.size() != pixels || image_.devicePixelRatio() != ratio) {
            if (image_.size() != pixels) image_ = QImage(pixels, QImage::Format_RGB32);
            image_.setDevicePixelRatio(ratio);
            QPainter imagePainter(&image_);
            imagePainter.setFont(widget.font());
            draw(imagePainter);
            valid_ = true;
        }
        painter.drawImage(area, image_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    }

private:
    QImage image_;
    bool valid_ = false;
};

}  // namespace tolvane3::ui
