#include "ui/info_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

#include "ui/fonts.h"
#include "ui/twips.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

void ApplyStyle(QLabel* label, InfoTextStyle style) {
    switch (style) {
        case InfoTextStyle::Standard: break;
        case InfoTextStyle::Red: SetTextColor(label, QColor(255, 0, 0)); break;
        case InfoTextStyle::Blue: SetTextColor(label, QColor(0, 0, 255)); break;
        case InfoTextStyle::Fixed: label->setFont(FixedFont()); break;
        case InfoTextStyle::Signature:
            label->setFont(SignatureFont());
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            break;
    }
}

}  // namespace

InfoWindow::InfoWindow(const InfoPage& page) : page_(page) {
    setObjectName(QLatin1String(page.windowName));
    setWindowTitle(QString::fromUtf8(page.caption));
    setFont(StandardFont());
    // A fixed tool-window border: a small title bar with only a close button,
    // and no sizing frame on Windows either (see the main window).
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Qt clears this for parentless tool windows; set after the flags, it
    // lets the program end when such a window is the last one closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(Px(page.clientWidth), Px(page.clientHeight));

    std::vector<QGroupBox*> frames;
    for (const InfoFrame& f : page.frames) {
        auto* frame = new QGroupBox(QString::fromUtf8(f.caption), this);
        frame->setObjectName(QLatin1String(f.name));
        frame->setGeometry(TwipRect(f.x, f.y, f.width, f.height));
        frames.push_back(frame);
    }
    for (const InfoLine& l : page.lines)
        AddLine(frames[l.frame], QLatin1String(l.name), TwipPoint(l.x1, l.y1), TwipPoint(l.x2, l.y2));
    for (const InfoText& t : page.texts) {
        QLabel* label = AddLabel(frames[t.frame], QLatin1String(t.name), QString::fromUtf8(t.text),
                                 TwipRect(t.x, t.y, t.width, t.height));
        ApplyStyle(label, t.style);
        if (t.closes) label->installEventFilter(this);
    }
}

void InfoWindow::ShowAtItsPlace() {
    setGeometry(QRect(TwipPoint(page_.screenX, page_.screenY), size()));
    show();
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the closing labels are watched; a click anywhere inside one counts,
    // also beside its text.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            Label_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InfoWindow::Label_Click() { close(); }

}  // namespace tolvane3::ui
