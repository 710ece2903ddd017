// The mission's files on disk: which files an opened folder holds, reading
// them, and writing one call back safely (the file is replaced as a whole or
// not at all, after a backup, and read again to check what was written).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/mission/call_chain.h"
#include "core/mission/mission_calls.h"
#include "core/mission/mission_findings.h"
#include "core/mission/target_check.h"

namespace tolvane3::ui {

// What the overview finds in a call, counted: the list shows no more. The
// findings themselves are worked out again for the call chosen, which
// keeps a listed call with five of them some 1,100 bytes smaller.
struct FindingCounts {
    int errors = 0, hints = 0;  // the overview's
    // What the whole mission finds: the target checked against its things,
    // the link from the call before it in its script's chain.
    int missionErrors = 0, missionHints = 0;

    int Errors() const { return errors + missionErrors; }
    int Hints() const { return hints + missionHints; }
};

// One file as read, with its calls and what the overview finds in each.
struct MissionFile {
    QString path;       // as the system names it
    QString shownName;  // below the opened folder: "mission.sqm", "scripts/intro.sqs"
    // The folder of the mission it belongs to, below the opened folder
    // ("Insel1.Abel"); empty for the opened folder's own.
    QString mission;
    MissionFileKind kind = MissionFileKind::Sqs;
    QString problem;  // why it could not be read; then it has no calls
    MissionText text;
    std::size_t mostCalls = MostCallsPerMission;  // listed of its calls: what its mission left it
    std::vector<FindingCounts> findings;          // one per call
    ScriptChains chains;                          // a script's calls in the order they run
    // Its mission's things and names, which its calls' targets are checked
    // against; none when its mission has no mission.sqm read.
    std::shared_ptr<const MissionTargets> targets;
    bool callsByLine = true;  // its calls come by line, as they nearly always do
    // What is taken from it, the same again when it is read anew.
    MissionReading reading = MissionReading::CallsAndWorld;
    // What was read, to tell whether the file changed on disk since.
    std::size_t size = 0, fingerprint = 0;
};

// How the list of calls names the file: its mission's folder, when that is
// not the opened folder, before its path in the mission
// ("Insel1.Abel: scripts/intro.sqs").
QString ListedName(const MissionFile& file);
// Its path below its mission's folder: "scripts/intro.sqs".
QString PathInMission(const MissionFile& file);

// A file to read and its mission, as MissionFile has them.
struct MissionPath {
    QString path, mission;
};

// Every mission.sqm below a folder and every .sqs and .sqf, each belonging
// to the nearest folder above it that holds a mission.sqm, or to the
// opened folder; or the one file given. Sorted by mission, the opened
// folder's own first, and in a mission its mission.sqm first. `problem` is
// set when the path is neither a folder nor a mission file.
struct MissionPaths {
    QString root;  // the folder the shown names start from
    std::vector<MissionPath> files;
    QString problem;
};
MissionPaths FindMissionFiles(const QString& path);

// The problem of a mission's path that is not there ("„…“ gibt es nicht."),
// or an empty text for one that is: asked before the mission window opens,
// and again when the mission is read.
QString MissingPathProblem(const QString& path);

// Reads and analyses one file of `mission`, listing at most `mostCalls` of
// its calls and taking from it what `reading` asks for; a missing,
// unreadable, binary or too large file gets its problem. It stops early, its
// file not to be shown, when `cancel` turns true.
MissionFile ReadMissionFile(const QString& path, const QString& root, const QString& mission = {},
                            std::size_t mostCalls = MostCallsPerMission, const std::atomic<bool>* cancel = nullptr,
                            MissionReading reading = MissionReading::CallsAndWorld);

struct WriteOutcome {
    enum Kind { Written, Unchanged, ChangedOnDisk, Refused } kind;
    QString message;
};

// The backups one run of the program made, by the path of the file each
// keeps. A file gets one before its first write in the run, under the first
// of "<name>.bak", "<name>.1.bak" … "<name>.99.bak" that nothing holds yet:
// a backup of an earlier run, or the user's own, is never written over.
using MissionBackups = QHash<QString, QString>;

// Writes `values` into the call of `file` that ends at `callEnd`. The file
// must be as it was read; what it held before its first write in this run
// is kept in its backup (see MissionBackups). On success `file` is read anew.
WriteOutcome WriteCallBack(MissionFile& file, std::size_t callEnd, const ParameterValues& values,
                           MissionBackups& backups);

}  // namespace tolvane3::ui
