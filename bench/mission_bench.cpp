// Reading a large mission against its floor: reading the same file's bytes
// and finding every "exec" in them with std::string::find. Listing as many
// calls as a mission lists, against as many rows of a plain model in the
// same view. Finding a script's chain of calls, against reading its calls.
#include <QAbstractTableModel>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/floor_pairs.h"
#include "bench/large_mission.h"
#include "core/mission/call_chain.h"
#include "ui/mission/mission_call_list.h"
#include "ui/mission/mission_files.h"

namespace tolvane3::bench {

namespace {

constexpr std::size_t MissionBytes = std::size_t{50} << 20;
constexpr int MissionCalls = 1000;
constexpr int ChainCalls = 1000;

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

// A mission of as many calls as it lists, read once, in one script.
const std::vector<ui::MissionFile>& ListedMission() {
    static const std::vector<ui::MissionFile> files = [] {
        QTemporaryDir folder;
        const QString path = folder.filePath("kamera.sqs");
        {
            std::ofstream script(path.toStdString(), std::ios::binary);
            for (std::size_t i = 0; i < MostCallsPerMission; ++i)
                script << "[jeep1,35,1.5,-30,20,0,8,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,"
                          "30,0.700,0.300,0,0,0.300,1.000] exec \"Tolvane3.sqs\"\n";
        }
        return std::vector<ui::MissionFile>{ui::ReadMissionFile(path, folder.path())};
    }();
    return files;
}

// A cutscene of 1,000 calls in one chain, as a mission maker writes one:
// each shot under its comment, after a wait for the one before or for a
// time, the flag set back now and then.
const std::string& ChainedScript() {
    static const std::string script = [] {
        std::string text = "; Der Vorspann: eine Einstellung nach der anderen\nExitTolvane3 = false\n";
        for (int shot = 0; shot < ChainCalls; ++shot) {
            text += "; Einstellung " + std::to_string(shot + 1) + "\n";
            text += "[Offizier,35,1.5," + std::to_string(shot % 360 - 180) +
                    ",20,0,8,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,30,0.700,0.300,0,0,"
                    "0.300,1.000] exec \"Tolvane3.sqs\"\n";
            text += shot % 3 == 2 ? "~5\n" : "@Tolvane3End\nTolvane3End = false\n";
        }
        return text;
    }();
    return script;
}

// The least a list of that many rows costs the view: a model whose cells
// are one constant text.
class PlainRows : public QAbstractTableModel {
public:
    void Show(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& index, int role) const override {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(QStringLiteral("kamera.sqs")) : QVariant();
    }

private:
    int rows_ = 0;
};

// A view as the mission window has it, shown.
std::unique_ptr<QTreeView> ListView(QAbstractItemModel* model) {
    auto view = std::make_unique<QTreeView>();
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSortingEnabled(true);
    view->sortByColumn(0, Qt::AscendingOrder);
    view->resize(900, 400);
    view->show();
    return view;
}

}  // namespace

void RegisterMissionBenchmarks() {
    RegisterPair(
        "MissionList", {2.0},
        [](benchmark::State& state) {
            const std::vector<ui::MissionFile>& files = ListedMission();
            ui::MissionCallList list(QBrush(), nullptr);
            const std::unique_ptr<QTreeView> view = ListView(&list);
            for (auto _ : state) {
                list.SetFiles(files);
                view->setCurrentIndex(list.index(0, 0));
                QApplication::processEvents();
            }
            if (list.rowCount() != static_cast<int>(MostCallsPerMission)) state.SkipWithError("not every call listed");
        },
        [](benchmark::State& state) {
            PlainRows rows;
            const std::unique_ptr<QTreeView> view = ListView(&rows);
            for (auto _ : state) {
                rows.Show(static_cast<int>(MostCallsPerMission));
                view->setCurrentIndex(rows.index(0, 0));
                QApplication::processEvents();
            }
        });

    // The calls alone; the world read with them is MissionScanWithWorld's.
    RegisterPair(
        "MissionScan", {3.0},
        [](benchmark::State& state) {
            const QString path = LargeMissionFile();
            const QString root = QFileInfo(path).path();
            std::size_t calls = 0;
            for (auto _ : state) {
                const ui::MissionFile file =
                    ui::ReadMissionFile(path, root, {}, MostCallsPerMission, nullptr, MissionReading::CallsOnly);
                calls = file.text.calls.size();
                benchmark::DoNotOptimize(calls);
            }
            if (calls != MissionCalls) state.SkipWithError("not every call was found");
        },
        [](benchmark::State& state) {
            const std::string path = LargeMissionFile().toStdString();
            for (auto _ : state) benchmark::DoNotOptimize(ReadAndFindExec(path));
        });

    // The world rides on the reading that finds the calls: the same file
    // read with its world, built in the timed run, against its calls alone.
    const auto readMission = [](benchmark::State& state, MissionReading reading) {
        const QString path = LargeMissionFile();
        const QString root = QFileInfo(path).path();
        std::size_t calls = 0, things = 0;
        for (auto _ : state) {
            const ui::MissionFile file = ui::ReadMissionFile(path, root, {}, MostCallsPerMission, nullptr, reading);
            calls = file.text.calls.size();
            things = file.text.world ? file.text.world->things.size() : 0;
            benchmark::DoNotOptimize(calls);
            benchmark::DoNotOptimize(things);
        }
        if (calls != MissionCalls) state.SkipWithError("not every call was found");
        if ((things > 0) != (reading == MissionReading::CallsAndWorld)) state.SkipWithError("not the world asked for");
    };
    // Finding a script's chain and its links (how each call follows the one
    // before) against reading the script's calls.
    RegisterPair(
        "ScriptChain", {0.2},
        [](benchmark::State& state) {
            const std::string& bytes = ChainedScript();
            const MissionText text = ReadMissionText(bytes, MissionFileKind::Sqs);
            std::size_t chained = 0;
            for (auto _ : state) {
                const ScriptChains chains = FindChains(bytes, MissionFileKind::Sqs, text);
                chained = chains.Chains().empty() ? 0 : chains.Chains()[0].calls.size();
                benchmark::DoNotOptimize(chained);
            }
            if (chained != ChainCalls) state.SkipWithError("not every call in one chain");
        },
        [](benchmark::State& state) {
            const std::string& bytes = ChainedScript();
            for (auto _ : state) benchmark::DoNotOptimize(ReadMissionText(bytes, MissionFileKind::Sqs).calls.size());
        });

    RegisterPair(
        "MissionScanWithWorld", {1.5},
        [readMission](benchmark::State& state) { readMission(state, MissionReading::CallsAndWorld); },
        [readMission](benchmark::State& state) { readMission(state, MissionReading::CallsOnly); });
}

}  // namespace tolvane3::bench
