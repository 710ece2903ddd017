// Renders every window of the program into PNG files for review:
//   screenshots OUTPUT_DIR   (the scale comes from QT_SCALE_FACTOR)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSlider>

#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: screenshots OUTPUT_DIR");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString scale = QString::number(app.devicePixelRatio()) + "x";

    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.Timer1_Timer();
    auto* bar = window.findChild<QScrollBar*>("vSB");
    for (int value : {0, 50}) {
        bar->setValue(value);
        window.grab().save(out.filePath(QStringLiteral("%1-main-scroll%2.png").arg(scale).arg(value)));
    }
    for (const char* item : {"mnuEnter", "mnuSpt", "mnuImport", "mnuAdv", "mnuAblauf"})
        window.findChild<QAction*>(item)->trigger();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible())
            top->grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(scale, top->objectName())));
    }
    // The overview once more at 10 s of the sequence (the slider counts tenths).
    if (auto* overview = window.findChild<QWidget*>("frmAblauf")) {
        overview->findChild<QSlider*>("sldZeit")->setValue(100);
        overview->grab().save(out.filePath(QStringLiteral("%1-frmAblauf-10s.png").arg(scale)));
    }
    return 0;
}
