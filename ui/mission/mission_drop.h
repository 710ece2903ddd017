// A mission's folder or file dropped on a window: watched on the window and
// on the widgets in it that take drops of their own (the fields take dropped
// text), so that such a drop opens the mission wherever it lands, and every
// other drop stays theirs.
#pragma once

#include <QObject>
#include <QString>

namespace tolvane3::ui {

class MissionDrop : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Accepts drops on `widget` (a window, or a field in it) for missions.
    void Watch(QWidget* widget);

signals:
    void Dropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvane3::ui
