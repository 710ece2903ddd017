// Small builders for the plain elements the windows are made of: labels and
// one-pixel lines placed in twips.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <string_view>

namespace tolvane3::ui {

// The core's UTF-8 texts as Qt strings.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A word-wrapping label aligned to the top, like the labels of the original
// windows; `geometry` in pixels.
QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry,
                 Qt::Alignment horizontal = Qt::AlignLeft);

// A bold heading in the standard face (BoldFont), drawn twice one pixel
// apart where that face has no bold of its own.
QLabel* AddHeading(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry,
                   Qt::Alignment horizontal = Qt::AlignLeft);

// Qt's own classic Windows style, drawn entirely by Qt whatever the desktop's
// visual theme; one for the whole program.
QStyle* ClassicWindowsStyle();

void SetTextColor(QWidget* widget, const QColor& color);

// Errors in the program's lists: a finding's kind, a call or a file that
// cannot be read.
inline const QColor ErrorColour(170, 0, 0);

// A single-line text field in `font`, holding `text`, with no length limit:
// Qt's default of 32767 characters would silently cut long pastes.
QLineEdit* AddTextField(QWidget* parent, const QString& objectName, const QRect& geometry, const QFont& font,
                        const QString& text);

// Where a window of `outer` size (its frame included) opens over the window
// `over`: centred on it, and moved onto the `available` part of the screen as
// far as it fits there; a window larger than that keeps its top-left corner,
// and so its title bar, on the screen.
QPoint CentredOnScreen(const QRect& over, QSize outer, const QRect& available);

// Shows the top-level `window` where CentredOnScreen puts it over `owner`.
// Its native window must be made first, so that the platform knows the frame
// it will draw around it: by QWidget::create(), not winId(), which would mark
// it native and with it, as its siblings, every child of the owner.
void ShowCentredOver(QWidget* window, const QWidget* owner);

// A solid line, one pixel wide, in the text colour; from and to in pixels,
// horizontal or vertical.
QWidget* AddLine(QWidget* parent, const QString& objectName, QPoint from, QPoint to);

}  // namespace tolvane3::ui
