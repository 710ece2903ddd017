// Reading a large mission against its floor: reading the same file's bytes
// and finding every "exec" in them with std::string::find.
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>

#include "floor_pairs.h"
#include "large_mission.h"
#include "mission/mission_files.h"

namespace tolvane3::bench {

namespace {

constexpr std::size_t MissionBytes = std::size_t{50} << 20;
constexpr int MissionCalls = 1000;

// Written once, when the first of the pair runs.
const QString& LargeMissionFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("mission.sqm");
        std::ofstream(file.toStdString(), std::ios::binary) << LargeMission(MissionBytes, MissionCalls);
        return file;
    }();
    return path;
}

std::size_t ReadAndFindExec(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    file.seekg(0, std::ios::end);
    bytes.resize(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::size_t found = 0;
    for (std::size_t at = bytes.find("exec"); at != std::string::npos; at = bytes.find("exec", at + 4)) ++found;
    return found;
}

}  // namespace

void RegisterMissionBenchmarks() {
    RegisterPair(
        "MissionScan", {3.0},
        [](benchmark::State& state) {
            const QString path = LargeMissionFile();
            const QString root = QFileInfo(path).path();
            std::size_t calls = 0;
            for (auto _ : state) {
                const ui::MissionFile file = ui::ReadMissionFile(path, root);
                calls = file.text.calls.size();
                benchmark::DoNotOptimize(calls);
            }
            if (calls != MissionCalls) state.SkipWithError("not every call was found");
        },
        [](benchmark::State& state) {
            const std::string path = LargeMissionFile().toStdString();
            for (auto _ : state) benchmark::DoNotOptimize(ReadAndFindExec(path));
        });
}

}  // namespace tolvane3::bench
