// Renders every window of the program into PNG files for review:
//   screenshots OUTPUT_DIR   (the scale comes from QT_SCALE_FACTOR)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTreeView>
#include <algorithm>

#include "ui/main_window.h"
#include "ui/mission/mission_window.h"
#include "ui/overview/overview_picture.h"

namespace {

// The overview with the pointer on the distance curve's point at 10 s and
// the tooltip it shows, drawn into the picture of the window.
void SaveWithHandleTip(QWidget* overview, const QString& file) {
    auto* strip = overview->findChild<tolvane3::ui::OverviewPicture*>("Streifen(0)");
    QPoint at;
    for (const tolvane3::Handle& handle : strip->Handles().Handles())
        if (handle.kind == tolvane3::HandleKind::IntervalEnd && handle.interval == 0)
            at = strip->PlaceOf(handle).toPoint();
    QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QHelpEvent help(QEvent::ToolTip, at, strip->mapToGlobal(at));
    QApplication::sendEvent(strip, &help);
    QApplication::processEvents();
    QPixmap picture = overview->grab();
    QPainter painter(&picture);
    // Qt's own tooltip, where it stands below the pointer (the offscreen
    // platform has no pointer to keep it open).
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel")) {
            // Below the pointer, kept inside the window as Qt keeps it on the screen.
            QPoint corner = strip->mapTo(overview, at) + QPoint(2, 16);
            corner.setX(std::min(corner.x(), overview->width() - top->width() - 2));
            painter.drawPixmap(corner, top->grab());
        }
    }
    // The pointer: an arrow up and down, as the size cursor shows it.
    const QPoint tip = strip->mapTo(overview, at);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(tip + QPoint(0, -9), tip + QPoint(0, 9));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(tip + QPoint(0, -9), tip + QPoint(0, 9));
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon{tip + QPoint(-4, -6), tip + QPoint(4, -6), tip + QPoint(0, -11)});
    painter.drawPolygon(QPolygon{tip + QPoint(-4, 6), tip + QPoint(4, 6), tip + QPoint(0, 11)});
    painter.end();
    picture.save(file);
}

}  // namespace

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
    // The mission window on the test mission, the trigger's call chosen.
    window.OpenMission(QStringLiteral(MISSION_FIXTURE));
    if (tolvane3::ui::frmMission* mission = window.MissionWindow()) {
        while (mission->Reading()) QApplication::processEvents(QEventLoop::AllEvents, 50);
        auto* calls = mission->findChild<QTreeView*>("lstAufrufe");
        for (int row = 0; row < calls->model()->rowCount(); ++row)
            if (calls->model()->index(row, 1).data().toString() == "79")
                calls->setCurrentIndex(calls->model()->index(row, 0));
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible())
            top->grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(scale, top->objectName())));
    }
    // The overview once more at 10 s of the sequence (the slider counts tenths).
    if (auto* overview = window.findChild<QWidget*>("frmAblauf")) {
        overview->findChild<QSlider*>("sldZeit")->setValue(100);
        overview->grab().save(out.filePath(QStringLiteral("%1-frmAblauf-10s.png").arg(scale)));
        SaveWithHandleTip(overview, out.filePath(QStringLiteral("%1-frmAblauf-griff.png").arg(scale)));
    }
    // The village mission: the officer's own call loaded, the overview with
    // the mission's things around him at 0 s and at 12 s, and the mission
    // window with a target that the mission does not hold.
    window.OpenMission(QStringLiteral(VILLAGE_FIXTURE));
    if (tolvane3::ui::frmMission* mission = window.MissionWindow()) {
        while (mission->Reading()) QApplication::processEvents(QEventLoop::AllEvents, 50);
        auto* calls = mission->findChild<QTreeView*>("lstAufrufe");
        const auto choose = [calls](const QString& file, const QString& line) {
            for (int row = 0; row < calls->model()->rowCount(); ++row)
                if (calls->model()->index(row, 0).data().toString() == file &&
                    calls->model()->index(row, 1).data().toString() == line)
                    calls->setCurrentIndex(calls->model()->index(row, 0));
        };
        choose("mission.sqm", "34");
        mission->findChild<QPushButton*>("cmdLaden")->click();
        choose("scripts/dorf.sqs", "10");
        QApplication::processEvents();
        mission->grab().save(out.filePath(QStringLiteral("%1-frmMission-dorf.png").arg(scale)));
    }
    if (auto* overview = window.findChild<QWidget*>("frmAblauf")) {
        for (int tenths : {0, 120}) {
            overview->findChild<QSlider*>("sldZeit")->setValue(tenths);
            QApplication::processEvents();
            overview->grab().save(
                out.filePath(QStringLiteral("%1-frmAblauf-mission-%2s.png").arg(scale).arg(tenths / 10)));
        }
    }
    // The intro's second call loaded and its chain played: at 25 s the
    // camera is the third call's, on the guard, just after the cut.
    if (tolvane3::ui::frmMission* mission = window.MissionWindow()) {
        auto* calls = mission->findChild<QTreeView*>("lstAufrufe");
        for (int row = 0; row < calls->model()->rowCount(); ++row)
            if (calls->model()->index(row, 0).data().toString() == "scripts/intro.sqs" &&
                calls->model()->index(row, 1).data().toString() == "8")
                calls->setCurrentIndex(calls->model()->index(row, 0));
        mission->findChild<QPushButton*>("cmdLaden")->click();
    }
    if (auto* overview = window.findChild<QWidget*>("frmAblauf")) {
        overview->findChild<QPushButton*>("cmdKetteAbspielen")->click();
        overview->findChild<QPushButton*>("cmdAbspielen")->click();  // stops: the picture holds still
        overview->findChild<QSlider*>("sldZeit")->setValue(250);
        QApplication::processEvents();
        overview->grab().save(out.filePath(QStringLiteral("%1-frmAblauf-kette-25s.png").arg(scale)));
    }
    return 0;
}
