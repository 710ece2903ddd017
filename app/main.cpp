// Tolvane3-Parameter: composes the call of the camera sequence Tolvane3.sqs.
// A mission's folder or file given as the first argument (the desktop's
// "Öffnen mit") is opened at the start, as the menu "Mission" would.
#include <QApplication>
#include <QTimer>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane3-Parameter");
    QApplication::setDesktopFileName("tolvane3");

    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.PlaceOnScreen();
    // Qt's own options are gone from the arguments by now.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = arguments.at(1);
        QTimer::singleShot(0, &window, [&window, path] { window.OpenMission(path); });
    }
    return QApplication::exec();
}
