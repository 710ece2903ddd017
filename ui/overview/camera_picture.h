// "Kamerablick": what the camera sees at the chosen time, drawn from the
// camera model of the core: flat ground with a 5 m grid, the horizon with
// the compass letters, and the target as a box with its name. Where there is
// no picture it says why.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "camera_view.h"

namespace tolvane3::ui {

class CameraPicture : public QWidget {
    Q_OBJECT

public:
    explicit CameraPicture(QWidget* parent = nullptr);

    void Show(const SequenceOverview& overview, const std::string& targetName, double seconds);
    void ShowTime(double seconds);

    // The words shown instead of a picture; empty when there is a picture.
    QString Note() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the picture is drawn from.
    struct Shown {
        CameraMoment moment;
        QString name;
    };
    void Take(Shown next);
    QString Description() const;

    MovementCurves curves_;
    std::optional<Shown> shown_;
    QRect nameRow_;  // where the last picture showed the name; empty: nowhere
};

}  // namespace tolvane3::ui
