// `memory_mission_scan write FILE` writes a mission.sqm of 50 MB with 1,000
// calls; `memory_mission_scan read FILE` reads it as the mission window
// does; `memory_mission_scan none FILE` starts the same and reads nothing,
// for the peak memory that reading adds. `memory_mission_scan script FILE`
// writes a script of as many calls as a mission lists (each with five
// findings), for the memory a listed call takes: read it the same way.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "bench/large_mission.h"
#include "ui/mission/mission_files.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: memory_mission_scan write|script|read|none FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "write") == 0) {
        std::ofstream(argv[2], std::ios::binary) << tolvane3::bench::LargeMission(std::size_t{50} << 20, 1000);
        return 0;
    }
    if (std::strcmp(argv[1], "script") == 0) {
        std::ofstream script(argv[2], std::ios::binary);
        for (std::size_t i = 0; i < tolvane3::MostCallsPerMission; ++i)
            script << "[jeep1,35,1.5,-30,20,0,8,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,30,"
                      "0.700,0.300,0,0,0.300,1.000] exec \"Tolvane3.sqs\"\n";
        return 0;
    }
    QCoreApplication app(argc, argv);
    if (std::strcmp(argv[1], "read") != 0) return 0;
    const tolvane3::ui::MissionFile file = tolvane3::ui::ReadMissionFile(path, QFileInfo(path).path());
    std::printf("%zu calls\n", file.text.calls.size());
    return file.text.calls.size() == 1000 || file.text.calls.size() == tolvane3::MostCallsPerMission ? 0 : 1;
}
