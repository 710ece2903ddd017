// `memory_mission_scan write FILE` writes a mission.sqm of 50 MB with 1,000
// calls; `memory_mission_scan read FILE` reads it as the mission window
// does; `memory_mission_scan none FILE` starts the same and reads nothing,
// for the peak memory that reading adds.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "large_mission.h"
#include "mission/mission_files.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: memory_mission_scan write|read|none FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "write") == 0) {
        std::ofstream(argv[2], std::ios::binary) << tolvane3::bench::LargeMission(std::size_t{50} << 20, 1000);
        return 0;
    }
    QCoreApplication app(argc, argv);
    if (std::strcmp(argv[1], "read") != 0) return 0;
    const tolvane3::ui::MissionFile file = tolvane3::ui::ReadMissionFile(path, QFileInfo(path).path());
    std::printf("%zu calls\n", file.text.calls.size());
    return file.text.calls.size() == 1000 ? 0 : 1;
}
