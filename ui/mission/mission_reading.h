// Reading a mission's files on a thread of its own, so that the windows stay
// responsive over a large mission; it reports each file done and can be
// cancelled between files.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "ui/mission/mission_files.h"

class QThread;

namespace tolvane3::ui {

struct MissionRead {
    QString path;     // as opened
    QString root;     // the folder the shown names start from
    QString problem;  // why nothing could be read
    bool cancelled = false;
    std::vector<MissionFile> files;
};

class MissionReading : public QObject {
    Q_OBJECT

public:
    explicit MissionReading(QObject* parent = nullptr);
    // Cancels a reading still going on and waits for its thread.
    ~MissionReading() override;

    // Reads the mission at `path` (a folder or one file); a reading still
    // going on is cancelled first. Finished follows, also when cancelled.
    void Start(const QString& path);
    void Cancel();
    bool Running() const { return thread_ != nullptr; }

signals:
    void Progress(int done, int total);
    void Finished(std::shared_ptr<MissionRead> read);

private:
    void Stop();

    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace tolvane3::ui
