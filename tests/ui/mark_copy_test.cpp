// A mark copied onto the plan's ground must leave the very pixels QPainter
// leaves, wherever it lands: at fractions of a pixel, at the picture's
// edges, on the ground and beside something drawn before; and a painter not
// in the plain state the copy knows must leave the drawing to QPainter.
#include <QRandomGenerator>
#include <QtTest>

#include "ui/overview/mark_copy.h"

using tolvane3::ui::MarkOnGround;
using tolvane3::ui::PlainImageOf;

namespace {

const QRgb Ground = qRgb(250, 250, 250);

// Marks with opaque, translucent and empty pixels, drawn as the plan draws
// its own.
QImage Mark(int kind) {
    QImage mark(11, 9, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
        case 0:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(20, 80, 200));
            painter.drawEllipse(QPointF(5.5, 4.5), 3.5, 3.5);
            break;
        case 1:
            painter.setPen(QPen(QColor(40, 40, 40), 1));
            painter.setBrush(QColor(120, 105, 80));
            painter.drawRect(QRectF(1.5, 1, 7, 7));
            break;
        default:
            painter.setPen(QPen(QColor(0, 110, 150, 140), 1.5));
            painter.drawEllipse(QPointF(5, 4), 3.5, 3.5);
            break;
    }
    return mark;
}

// The plan's ground with a few things drawn on it already.
QImage Picture(QImage::Format format) {
    QImage picture(40, 30, format);
    picture.fill(Ground);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(220, 130, 0), 1));
    painter.drawLine(QPointF(0, 12.5), QPointF(40, 20.5));
    painter.fillRect(QRect(30, 2, 3, 3), QColor(20, 80, 200));
    return picture;
}

}  // namespace

class MarkCopyTest : public QObject {
    Q_OBJECT

private slots:
    void aCopiedMarkLeavesQPaintersPixels_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("opaque picture") << QImage::Format_RGB32;
        QTest::newRow("premultiplied picture") << QImage::Format_ARGB32_Premultiplied;
    }

    void aCopiedMarkLeavesQPaintersPixels() {
        QFETCH(QImage::Format, format);
        auto* random = QRandomGenerator::global();
        // Corners on whole and half pixels, and anywhere, from beyond the
        // top left to beyond the bottom right edge.
        QList<QPointF> corners;
        for (double x = -12; x <= 41; x += 0.5) corners << QPointF(x, x * 0.7 - 3);
        for (int i = 0; i < 400; ++i) corners << QPointF(random->bounded(54.0) - 13, random->bounded(44.0) - 11);
        int copied = 0;
        for (int kind = 0; kind < 3; ++kind) {
            const QImage mark = Mark(kind);
            const MarkOnGround onGround(mark, Ground);
            for (const QPointF& corner : corners) {
                QImage byQt = Picture(format);
                QImage laid = byQt.copy();
                {
                    QPainter painter(&byQt);
                    painter.translate(0.25, -1);
                    painter.drawImage(corner, mark);
                }
                {
                    QPainter painter(&laid);
                    painter.translate(0.25, -1);
                    const std::optional plain = PlainImageOf(painter);
                    QVERIFY(plain);
                    if (onGround.CopyOnto(*plain, corner))
                        ++copied;
                    else
                        painter.drawImage(corner, mark);
                }
                QVERIFY2(laid == byQt,
                         qPrintable(QStringLiteral("mark %1 at %2, %3").arg(kind).arg(corner.x()).arg(corner.y())));
            }
        }
        // Many land wholly inside on the ground and are copied.
        QVERIFY2(copied > corners.size() / 4, qPrintable(QString::number(copied)));
    }

    void otherPaintersAreLeftToQPainter_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("clipped") << 0;
        QTest::newRow("scaled") << 1;
        QTest::newRow("translucent painter") << 2;
        QTest::newRow("other composition") << 3;
        QTest::newRow("two pixels per unit") << 4;
        QTest::newRow("picture of 16 bits") << 5;
        QTest::newRow("not a picture") << 6;
    }

    void otherPaintersAreLeftToQPainter() {
        QFETCH(int, state);
        QImage picture = Picture(state == 5 ? QImage::Format_RGB16 : QImage::Format_RGB32);
        if (state == 4) picture.setDevicePixelRatio(2);
        QPixmap pixmap(picture.size());
        QPainter painter;
        if (state == 6)
            painter.begin(&pixmap);
        else
            painter.begin(&picture);
        if (state == 0) painter.setClipRect(2, 2, 10, 10);
        if (state == 1) painter.scale(2, 2);
        if (state == 2) painter.setOpacity(0.5);
        if (state == 3) painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        QVERIFY(!PlainImageOf(painter));
    }
};

QTEST_MAIN(MarkCopyTest)
#include "mark_copy_test.moc"
