#include "ui/mission/mission_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/mission/mission_write.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

constexpr char MissionFileName[] = "mission.sqm";

struct FileBytes {
    std::string bytes;
    QString problem;
};

FileBytes ReadBytes(const QString& path) {
    FileBytes result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("Die Datei lässt sich nicht lesen: %1").arg(file.errorString());
        return result;
    }
    if (file.size() > static_cast<qint64>(LargestMissionFile)) {
        result.problem = QStringLiteral("Die Datei ist größer als 256 MiB und wird nicht gelesen.");
        return result;
    }
    // One piece more than the size said, so that a file still growing is
    // read as far as it then is.
    result.bytes.resize(static_cast<std::size_t>(file.size()) + 1);
    std::size_t read = 0;
    while (true) {
        const qint64 got = file.read(result.bytes.data() + read, static_cast<qint64>(result.bytes.size() - read));
        if (got < 0) {
            result.problem = QStringLiteral("Die Datei lässt sich nicht lesen: %1").arg(file.errorString());
            result.bytes.clear();
            return result;
        }
        read += static_cast<std::size_t>(got);
        if (got == 0 || read > LargestMissionFile) break;
        if (read == result.bytes.size()) result.bytes.resize(result.bytes.size() * 2);
    }
    result.bytes.resize(std::min(read, LargestMissionFile + 1));
    return result;
}

// Tells a changed file from the one read: four independent lanes of
// multiply and xor over eight bytes at a time, fast enough for 256 MiB.
std::size_t Fingerprint(std::string_view bytes) {
    constexpr std::uint64_t Prime = 0x100000001B3ull;
    std::array<std::uint64_t, 4> lanes{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                       0x27D4EB2F165667C5ull};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * Prime;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    std::uint64_t hash = bytes.size();
    for (const std::uint64_t lane : lanes) hash = (hash ^ lane) * Prime;
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * Prime;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// Stops early when `cancel` turns true: the file is then not to be shown.
void Analyse(MissionFile& file, std::string_view bytes, const std::atomic<bool>* cancel = nullptr) {
    file.size = bytes.size();
    file.fingerprint = Fingerprint(bytes);
    file.text = ReadMissionText(bytes, file.kind, file.mostCalls, file.reading);
    file.chains = FindChains(bytes, file.kind, file.text);
    file.problem = ToQString(file.text.problem);
    file.findings.clear();
    file.findings.reserve(file.text.calls.size());
    file.callsByLine = true;
    std::size_t line = 0;
    for (const MissionCall& call : file.text.calls) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return;
        const CallFindings found = FindingsOf(call);
        file.findings.push_back({found.errors, found.hints});
        file.callsByLine = file.callsByLine && call.line >= line;
        line = call.line;
    }
}

// The whole file replaced at once: a temporary file beside it, renamed over
// it when complete. A failure leaves the file as it was.
QString SaveWhole(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        return file.errorString();  // the temporary file goes with `file`
    }
    if (!file.commit()) return file.errorString();
    return {};
}

// How many backups a file may have beside it: "<name>.bak" and 99 numbered.
constexpr int MostBackups = 100;

QString NumberedBackup(const QString& path, int number) {
    return number == 0 ? path + QStringLiteral(".bak") : QStringLiteral("%1.%2.bak").arg(path).arg(number);
}

// The first backup name beside `path` that nothing holds (a link that leads
// nowhere holds its name too); empty when every one is taken.
QString FreeBackupPath(const QString& path) {
    for (int number = 0; number < MostBackups; ++number) {
        QString backup = NumberedBackup(path, number);
        const QFileInfo info(backup);
        if (!info.exists() && !info.isSymLink()) return backup;
    }
    return {};
}

const MissionCall* CallEndingAt(const MissionText& text, std::size_t end) {
    const auto found =
        std::find_if(text.calls.begin(), text.calls.end(), [&](const MissionCall& call) { return call.end == end; });
    return found == text.calls.end() ? nullptr : &*found;
}

bool IsMissionFile(const QString& name) { return name.compare(MissionFileName, Qt::CaseInsensitive) == 0; }

// The missions' files below `root`: see FindMissionFiles.
std::vector<MissionPath> MissionFilesBelow(const QString& root) {
    // Chosen by name here rather than by Qt's name filters: those match
    // through regular expressions, whose stack Qt keeps per thread and the
    // C++ runtime releases as the thread ends. Built with MinGW and run under
    // Wine, a program whose reading thread had done so never ended: its exit
    // waited for a lock of the runtime's thread-local keys.
    QStringList paths;
    QSet<QString> missions;  // the folders that hold a mission.sqm
    QDirIterator below(root, QDir::Files, QDirIterator::Subdirectories);
    while (below.hasNext()) {
        const QString path = below.next();
        const QString name = below.fileName();
        if (IsMissionFile(name)) {
            paths << path;
            missions.insert(below.fileInfo().path());
            continue;
        }
        const std::optional<MissionFileKind> kind = KindOfFile(name.toStdString());
        if (kind == MissionFileKind::Sqs || kind == MissionFileKind::Sqf) paths << path;
    }

    struct Found {
        MissionPath file;
        bool missionFile;
    };
    std::vector<Found> found;
    found.reserve(static_cast<std::size_t>(paths.size()));
    const QDir rootFolder(root);
    for (const QString& path : paths) {
        QString folder = QFileInfo(path).path();
        while (folder.size() > root.size() && !missions.contains(folder)) folder = QFileInfo(folder).path();
        const QString mission = folder.size() > root.size() ? rootFolder.relativeFilePath(folder) : QString();
        found.push_back({{path, mission}, IsMissionFile(QFileInfo(path).fileName())});
    }
    const auto order = [](const Found& a, const Found& b) {
        if (const int mission = QString::compare(a.file.mission, b.file.mission, Qt::CaseInsensitive); mission != 0)
            return mission < 0;
        if (a.missionFile != b.missionFile) return a.missionFile;
        return QString::compare(a.file.path, b.file.path, Qt::CaseInsensitive) < 0;
    };
    std::sort(found.begin(), found.end(), order);
    std::vector<MissionPath> files;
    files.reserve(found.size());
    for (Found& file : found) files.push_back(std::move(file.file));
    return files;
}

}  // namespace

QString MissingPathProblem(const QString& path) {
    if (!path.isEmpty() && QFileInfo::exists(path)) return {};
    return QStringLiteral("„%1“ gibt es nicht.").arg(QDir::toNativeSeparators(path));
}

MissionPaths FindMissionFiles(const QString& path) {
    MissionPaths found;
    found.problem = MissingPathProblem(path);
    if (!found.problem.isEmpty()) return found;
    const QFileInfo info(path);
    if (info.isDir()) {
        found.root = QDir(info.absoluteFilePath()).absolutePath();
        found.files = MissionFilesBelow(found.root);
        if (found.files.empty())
            found.problem = QStringLiteral("Im Ordner „%1“ gibt es weder eine mission.sqm noch Skripte (*.sqs, *.sqf).")
                                .arg(QDir::toNativeSeparators(found.root));
        return found;
    }
    if (!KindOfFile(info.fileName().toStdString())) {
        found.problem = QStringLiteral(
                            "„%1“ ist keine Missionsdatei. Gelesen werden die mission.sqm und Skripte mit "
                            "der Endung .sqs oder .sqf, oder ein Ordner, der sie enthält.")
                            .arg(info.fileName());
        return found;
    }
    found.root = info.absolutePath();
    found.files.push_back({info.absoluteFilePath(), {}});
    return found;
}

QString ListedName(const MissionFile& file) {
    if (file.mission.isEmpty()) return file.shownName;
    return QStringLiteral("%1: %2").arg(file.mission, PathInMission(file));
}

QString PathInMission(const MissionFile& file) {
    return file.mission.isEmpty() ? file.shownName : file.shownName.mid(file.mission.size() + 1);
}

MissionFile ReadMissionFile(const QString& path, const QString& root, const QString& mission, std::size_t mostCalls,
                            const std::atomic<bool>* cancel, MissionReading reading) {
    MissionFile file;
    file.path = path;
    file.shownName = QDir(root).relativeFilePath(path);
    file.mission = mission;
    file.mostCalls = mostCalls;
    file.reading = reading;
    file.kind = KindOfFile(QFileInfo(path).fileName().toStdString()).value_or(MissionFileKind::Sqs);
    FileBytes read = ReadBytes(path);
    if (!read.problem.isEmpty()) {
        file.problem = read.problem;
        return file;
    }
    Analyse(file, read.bytes, cancel);
    return file;
}

WriteOutcome WriteCallBack(MissionFile& file, std::size_t callEnd, const ParameterValues& values,
                           MissionBackups& backups) {
    const QString name = file.shownName;
    const QString nothing = QStringLiteral(" Es wurde nichts geschrieben.");
    const FileBytes before = ReadBytes(file.path);
    if (!before.problem.isEmpty()) {
        const QString reason =
            QFileInfo::exists(file.path) ? before.problem : QStringLiteral("Es gibt sie nicht mehr.");
        return {WriteOutcome::Refused, QStringLiteral("„%1“: %2").arg(name, reason) + nothing};
    }
    if (before.bytes.size() != file.size || Fingerprint(before.bytes) != file.fingerprint)
        return {WriteOutcome::ChangedOnDisk,
                QStringLiteral("„%1“ wurde seit dem Einlesen geändert.").arg(name) + nothing};

    const CallRewrite rewrite = RewriteCall(before.bytes, file.kind, callEnd, values);
    if (!rewrite.problem.empty()) return {WriteOutcome::Refused, ToQString(rewrite.problem)};
    const MissionCall* call = CallEndingAt(file.text, callEnd);
    const QString where = QStringLiteral("%1, Zeile %2").arg(name).arg(call != nullptr ? call->line : 0);
    if (rewrite.bytes == before.bytes)
        return {WriteOutcome::Unchanged, QStringLiteral("Die Werte stehen schon so in %1.").arg(where)};

    // The file is opened for writing before anything else is written: a file
    // that cannot be written gets no backup either.
    QSaveFile target(file.path);
    if (!target.open(QIODevice::WriteOnly))
        return {WriteOutcome::Refused,
                QStringLiteral("„%1“ lässt sich nicht schreiben: %2.").arg(name, target.errorString()) + nothing};
    // A backup of this run that is gone no longer keeps anything: the next
    // write makes a new one.
    QString backup = backups.value(file.path);
    const bool firstWrite = backup.isEmpty() || !QFileInfo(backup).isFile();
    if (firstWrite) {
        backup = FreeBackupPath(file.path);
        if (backup.isEmpty())
            return {WriteOutcome::Refused,
                    QStringLiteral("Die Sicherung von „%1“ lässt sich nicht anlegen: die Namen „%2“ bis „%3“ sind alle "
                                   "vergeben.")
                            .arg(name, QFileInfo(NumberedBackup(file.path, 0)).fileName(),
                                 QFileInfo(NumberedBackup(file.path, MostBackups - 1)).fileName()) +
                        nothing};
        if (const QString error = SaveWhole(backup, before.bytes); !error.isEmpty())
            return {WriteOutcome::Refused, QStringLiteral("Die Sicherung „%1“ lässt sich nicht schreiben: %2.")
                                                   .arg(QDir::toNativeSeparators(backup), error) +
                                               nothing};
    }
    const auto size = static_cast<qint64>(rewrite.bytes.size());
    if (target.write(rewrite.bytes.data(), size) != size || !target.commit()) {
        // A backup made for this write alone goes again.
        if (firstWrite) QFile::remove(backup);
        return {WriteOutcome::Refused, QStringLiteral("„%1“ lässt sich nicht schreiben: %2. Die Datei ist unverändert.")
                                           .arg(name, target.errorString())};
    }
    backups.insert(file.path, backup);

    // What is on disk now must hold exactly these values in that call.
    const FileBytes after = ReadBytes(file.path);
    const MissionText written = ReadMissionText(after.bytes, file.kind);
    const MissionCall* check = CallEndingAt(written, rewrite.callEnd);
    if (!after.problem.isEmpty() || after.bytes != rewrite.bytes || check == nullptr || check->values != values) {
        const QString error = SaveWhole(file.path, before.bytes);
        return {WriteOutcome::Refused,
                error.isEmpty()
                    ? QStringLiteral("Nach dem Schreiben stand in „%1“ nicht, was geschrieben werden sollte. Die "
                                     "vorige Fassung wurde wiederhergestellt.")
                          .arg(name)
                    : QStringLiteral("Nach dem Schreiben stand in „%1“ nicht, was geschrieben werden sollte, und die "
                                     "vorige Fassung ließ sich nicht zurückschreiben: %2.%3")
                          .arg(name, error,
                               firstWrite ? QStringLiteral(" Sie liegt in „%1“.").arg(QDir::toNativeSeparators(backup))
                                          : QString())};
    }
    Analyse(file, after.bytes);
    return {WriteOutcome::Written,
            QStringLiteral("Zurückgeschrieben in %1. Die Fassung vor dem ersten Schreiben liegt in „%2“.")
                .arg(where, QFileInfo(backup).fileName())};
}

}  // namespace tolvane3::ui
