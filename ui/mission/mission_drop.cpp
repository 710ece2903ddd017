#include "ui/mission/mission_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

#include "core/mission/mission_calls.h"

namespace tolvane3::ui {

namespace {

// The one local folder or mission file a drag carries, if it carries one.
QString DroppedMission(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QFileInfo info(url.toLocalFile());
    if (info.isDir() || KindOfFile(info.fileName().toStdString())) return info.filePath();
    return {};
}

}  // namespace

void MissionDrop::Watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool MissionDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedMission(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedMission(drop->mimeData());
            if (path.isEmpty()) break;
            drop->acceptProposedAction();
            emit Dropped(path);  // the mission is read in the background: this returns at once
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tolvane3::ui
