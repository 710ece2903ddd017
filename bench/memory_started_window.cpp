// Starts the real main window, waits for its first full line, then ends.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolvane3::ui::frmTolvane3 window;
    window.show();
    auto* box = window.findChild<QLineEdit*>("TextBox");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!box->text().endsWith(';')) QApplication::quit();
    });
    poll.start(10);
    return QApplication::exec();
}
