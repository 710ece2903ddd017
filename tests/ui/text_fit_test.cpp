// Every fixed text of every window must fit its box at the scale the test
// runs with (QT_SCALE_FACTOR): labels wrapped within their width and height,
// button and frame captions on one line, field texts fully visible.
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>
#include <memory>

#include "ui/main_window.h"

using tolvane3::ui::frmTolvane3;

namespace {

QString Where(const QWidget* widget) { return widget->window()->objectName() + "/" + widget->objectName(); }

// The room a text needs, laid out as QLabel lays out plain text.
QRect Needed(const QLabel* label) {
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 1 << 20), flags, label->text());
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextFitsItsBox() {
        qInfo("device pixel ratio %.2f", qApp->devicePixelRatio());
        frmTolvane3 window;
        window.show();
        window.Timer1_Timer();
        for (const char* item : {"mnuEnter", "mnuSpt", "mnuImport", "mnuAdv"})
            window.findChild<QAction*>(item)->trigger();

        QList<QWidget*> windows{&window};
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible()) windows << top;
        QCOMPARE(windows.size(), 5);

        QStringList overflows;
        const bool scaled = !qFuzzyCompare(qApp->devicePixelRatio(), 1.0);
        for (QWidget* top : windows) {
            for (const QLabel* label : top->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;  // the signature picture
                // Fixed bitmap strikes do not grow with the scale: their glyphs stand apart.
                const QFontInfo info(label->font());
                if (scaled && !QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
                    overflows << Where(label) + " uses the bitmap font " + info.family();
                const QRect needed = Needed(label);
                if (needed.width() > label->width() || needed.height() > label->height())
                    overflows << QStringLiteral("%1 needs %2x%3 in %4x%5")
                                     .arg(Where(label))
                                     .arg(needed.width())
                                     .arg(needed.height())
                                     .arg(label->width())
                                     .arg(label->height());
            }
            for (const QGroupBox* frame : top->findChildren<QGroupBox*>()) {
                const int needed = QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 16;
                if (needed > frame->width()) overflows << Where(frame);
            }
            for (const QPushButton* button : top->findChildren<QPushButton*>()) {
                const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8;
                if (needed > button->width()) overflows << Where(button);
            }
        }
        // The start values in their fields, whole and unscrolled.
        for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
            if (field->objectName() == "TextBox") continue;
            QStyleOptionFrame option;
            option.initFrom(field);
            option.rect = field->rect();
            option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            const QFontMetrics metrics(field->font());
            if (metrics.horizontalAdvance(field->text()) + 4 > room.width() || metrics.height() > room.height())
                overflows << Where(field);
        }
        QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join("\n")));
        for (QWidget* top : windows)
            if (top != &window) top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
