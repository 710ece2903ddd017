// "Kamerablick": what the camera sees at the chosen time, drawn from the
// camera model of the core: flat ground with a 5 m grid, the horizon with
// the compass letters, and the target as a box with its name. Where there is
// no picture it says why.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "core/sequence/camera_view.h"
#include "ui/overview/kept_image.h"

namespace tolvane3::ui {

class CameraPicture : public QWidget {
    Q_OBJECT

public:
    explicit CameraPicture(QWidget* parent = nullptr);

    void SetOverview(const SequenceOverview& overview, const std::string& targetName, double seconds);
    void ShowTime(double seconds);

    // The words shown instead of a picture; empty when there is a picture.
    QString Note() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Everything the picture is drawn from.
    struct Shown {
        CameraMoment moment;
        QString name;
    };
    void Take(Shown next);
    QString Description() const;
    // Everything but the name, into the image of the picture.
    void PaintPicture(QPainter& painter);

    MovementCurves curves_;
    std::optional<Shown> shown_;
    // The picture without the name, drawn once per moment: a new name
    // (typed into field 0) only writes itself over it again.
    KeptImage picture_;
    QRectF target_;  // the pixels the target covers in it; empty: none
    QRect nameRow_;  // where the last picture showed the name; empty: nowhere
};

}  // namespace tolvane3::ui
