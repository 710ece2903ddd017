#include "ui/window_parts.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace tolvane3::ui {

namespace {

class Line : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText)); }
};

// Overstrikes its text as Windows emboldens a bitmap font: once in place and
// once a pixel to the right.
class OverstruckLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const int flags = int(alignment()) | Qt::TextWordWrap;
        painter.drawText(rect(), flags, text());
        painter.drawText(rect().translated(1, 0), flags, text());
    }
};

void SetUpLabel(QLabel* label, const QString& objectName, const QString& text, const QRect& geometry,
                Qt::Alignment horizontal) {
    // The text last: every setting before it would lay it out again.
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setText(text);
}

}  // namespace

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry,
                 Qt::Alignment horizontal) {
    auto* label = new QLabel(parent);
    SetUpLabel(label, objectName, text, geometry, horizontal);
    return label;
}

QLabel* AddHeading(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry,
                   Qt::Alignment horizontal) {
    QLabel* heading = BoldIsOverstruck() ? new OverstruckLabel(parent) : new QLabel(parent);
    heading->setFont(BoldFont());
    SetUpLabel(heading, objectName, text, geometry, horizontal);
    return heading;
}

QStyle* ClassicWindowsStyle() {
    static QStyle* const style = [] {
        QStyle* created = QStyleFactory::create(QStringLiteral("Windows"));
        created->setParent(qApp);
        return created;
    }();
    return style;
}

QLineEdit* AddTextField(QWidget* parent, const QString& objectName, const QRect& geometry, const QFont& font,
                        const QString& text) {
    // Limit and font before the text: each would lay the text out anew.
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setGeometry(geometry);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setFont(font);
    field->setText(text);
    return field;
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QWidget* AddLine(QWidget* parent, const QString& objectName, QPoint from, QPoint to) {
    auto* line = new Line(parent);
    line->setObjectName(objectName);
    line->setGeometry(
        QRect(from, to).normalized().adjusted(0, 0, from.x() == to.x() ? 0 : -1, from.y() == to.y() ? 0 : -1));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

QPoint CentredOnScreen(const QRect& over, QSize outer, const QRect& available) {
    QRect placed(QPoint(), outer);
    placed.moveCenter(over.center());
    const int x =
        std::max(available.left(), std::min(placed.left(), available.x() + available.width() - outer.width()));
    const int y =
        std::max(available.top(), std::min(placed.top(), available.y() + available.height() - outer.height()));
    return {x, y};
}

// Qt would centre the window over its owner by itself, but nothing keeps a
// window wider than the owner on the screen: at the left edge it would open
// partly outside.
void ShowCentredOver(QWidget* window, const QWidget* owner) {
    const QSize outer = window->size().grownBy(window->windowHandle()->frameMargins());
    window->move(CentredOnScreen(owner->frameGeometry(), outer, owner->screen()->availableGeometry()));
    window->show();
}

}  // namespace tolvane3::ui
