// `memory_mission_world write FOLDER` writes the benchmarks' mission.sqm
// (PopulatedMission) into FOLDER; `memory_mission_world shown FOLDER`
// starts the program with the overview open, reads that mission and shows
// its things around the target, moving a curve a few times;
// `memory_mission_world none FOLDER` does the same without the mission, for
// the peak memory the mission adds.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "bench/populated_mission.h"
#include "ui/main_window.h"
#include "ui/mission/mission_window.h"
#include "ui/overview/plan_view.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: memory_mission_world write|shown|none FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "write") == 0) {
        std::ofstream(QDir(folder).filePath("mission.sqm").toStdString(), std::ios::binary)
            << tolvane3::bench::PopulatedMission();
        return 0;
    }
    QApplication app(argc, argv);
    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.Timer1_Timer();
    window.findChild<QAction*>("mnuAblauf")->trigger();
    const bool shown = std::strcmp(argv[1], "shown") == 0;
    if (shown) {
        window.OpenMission(folder);
        while (window.MissionWindow()->Reading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    window.findChild<QLineEdit*>("Text(0)")->setText(tolvane3::bench::PopulatedTarget);
    QCoreApplication::processEvents();
    auto* distance = window.findChild<QLineEdit*>("Text(1)");
    for (int i = 0; i < 10; ++i) {
        distance->setText(i % 2 ? "205" : "20");
        QCoreApplication::processEvents();
    }
    const auto* plan = window.findChild<tolvane3::ui::PlanView*>("Draufsicht");
    std::printf("%lld things in the plan\n", static_cast<long long>(plan->ThingsShown().size()));
    return shown == !plan->ThingsShown().isEmpty() ? 0 : 1;
}
