// Closes every modal message box as soon as it appears and remembers what it
// showed, so that a test never hangs on a box and can check each notice.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace tolvane3::testing {

struct SeenNotice {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttonCount;
    bool applicationModal;
};

class NoticeCatcher : public QObject {
public:
    // `onShown` runs while the box is open, before it is closed.
    explicit NoticeCatcher(std::function<void()> onShown = {}) : onShown_(std::move(onShown)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { CloseOpenBox(); });
        timer_.start();
    }

    QList<SeenNotice> Take() { return std::exchange(seen_, {}); }

private:
    void CloseOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen_.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                      box->windowModality() == Qt::ApplicationModal});
        if (onShown_) onShown_();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    }

    QTimer timer_;
    std::function<void()> onShown_;
    QList<SeenNotice> seen_;
};

}  // namespace tolvane3::testing
