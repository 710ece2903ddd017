// Plays the start defaults for 10 s in real time with the overview open and
// counts the frames the camera's view was painted, against the 600 due at
// 60 frames a second.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/overview/sequence_window.h"
#include "ui/overview/time_line.h"

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.Timer1_Timer();
    window.findChild<QAction*>("mnuAblauf")->trigger();
    auto* overview = window.findChild<tolvane3::ui::frmAblauf*>("frmAblauf");
    QCoreApplication::processEvents();

    PaintCounter counter;
    overview->findChild<QWidget*>("Kamerablick")->installEventFilter(&counter);
    constexpr int Seconds = 10, Due = Seconds * 60;
    overview->TimeAxis()->cmdAbspielen_Click();
    QTimer::singleShot(Seconds * 1000, &app, &QApplication::quit);
    QApplication::exec();

    const double share = 100.0 * counter.paints / Due;
    std::printf("%-28s %8d of %d frames (%.1f %%) %7s95 %%%s\n", "PlaybackFrames", counter.paints, Due, share,
                ">= ", share >= 95 ? "" : "  MISSED");
    return 0;
}
