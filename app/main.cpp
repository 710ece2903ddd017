// Tolvane3-Parameter: composes the call of the camera sequence Tolvane3.sqs.
#include <QApplication>

#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane3-Parameter");
    QApplication::setDesktopFileName("tolvane3");

    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.PlaceOnScreen();
    return QApplication::exec();
}
