#include "window_parts.h"

#include <QPainter>
#include <limits>

namespace tolvane3::ui {

namespace {

class Line : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText)); }
};

}  // namespace

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry,
                 Qt::Alignment horizontal) {
    // The text last: every setting before it would lay it out again.
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setText(text);
    return label;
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

}  // namespace tolvane3::ui
