#include "ui/mission/mission_reading.h"

#include <QHash>
#include <QThread>

#include "ui/mission/mission_targets.h"

namespace tolvane3::ui {

MissionReading::MissionReading(QObject* parent) : QObject(parent) {}

MissionReading::~MissionReading() { Stop(); }

void MissionReading::Stop() {
    if (thread_ == nullptr) return;
    cancel_->store(true);
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void MissionReading::Cancel() {
    if (cancel_) cancel_->store(true);
}

void MissionReading::Start(const QString& path) {
    Stop();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    // Everything the thread touches is its own until it hands it over; the
    // reports travel as queued calls into this object's thread, and none is
    // delivered once this object is gone.
    QThread* thread = QThread::create([this, path, cancel] {
        auto read = std::make_shared<MissionRead>();
        read->path = path;
        const MissionPaths paths = FindMissionFiles(path);
        read->root = paths.root;
        read->problem = paths.problem;
        const int total = static_cast<int>(paths.files.size());
        QHash<QString, std::size_t> listed;  // by mission
        for (int i = 0; i < total && !cancel->load(); ++i) {
            QMetaObject::invokeMethod(
                this,
                [this, i, total, cancel] {
                    if (cancel == cancel_) emit Progress(i, total);
                },
                Qt::QueuedConnection);
            const MissionPath& file = paths.files[i];
            std::size_t& listedOfMission = listed[file.mission];
            read->files.push_back(ReadMissionFile(file.path, paths.root, file.mission,
                                                  MostCallsPerMission - listedOfMission, cancel.get()));
            listedOfMission += read->files.back().text.calls.size();
        }
        read->cancelled = cancel->load();
        if (!read->cancelled) CheckMission(read->files);
        QMetaObject::invokeMethod(
            this,
            [this, read, cancel] {
                if (cancel != cancel_) return;  // a reading started later replaced this one
                thread_->wait();
                delete thread_;
                thread_ = nullptr;
                emit Finished(read);
            },
            Qt::QueuedConnection);
    });
    thread_ = thread;
    thread->start();
}

}  // namespace tolvane3::ui
