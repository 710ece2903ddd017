// The window "Ablauf der Sequenz": what the 37 values make the camera do, as
// a plan seen from above, the camera's own view, four strips over time, a
// time line that chooses or plays the moment they show, and the list of
// findings; with a mission open, the mission's things around the target. It
// reads the values the main window hands it and never writes one.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "core/line/parameter_set.h"
#include "core/sequence/sequence_overview.h"
#include "ui/mission/mission_targets.h"
#include "ui/overview/mission_around.h"
#include "ui/overview/shown_chain.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvane3::ui {

class CameraPicture;
class FindingsList;
class PlanView;
class StripView;
class TimeLine;

class frmAblauf : public QWidget {
    Q_OBJECT

public:
    // A window of its own above `owner`, deleted when closed.
    explicit frmAblauf(QWidget* owner);
    // Hidden first, while it is still whole: the focus leaving a picture
    // ends a handle's run of keys, which the window reports.
    ~frmAblauf() override;

    // Analyses the values and shows the result at once.
    void Analyse(const ParameterValues& values);
    // The mission to show around the shot from the next analysis on.
    void SetMission(ShownMission mission);

    // Opens the window centred over `owner`, as far as the screen allows.
    void OpenOver(const QWidget* owner);

    const SequenceOverview& Overview() const { return overview_; }
    TimeLine* TimeAxis() const { return timeLine_; }

signals:
    // The user chose a finding; `field` is the first field it concerns.
    void FindingChosen(int field);
    // A handle named `name` was moved: its fields are to hold these texts.
    // Moves of one handle up to its release are one step.
    void HandleMoved(const QString& name, const std::vector<FieldText>& texts);
    void HandleReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFindings();
    void ShowWorld(const std::string& target);
    void chkMission_Click();
    void ShowInPicture();
    void ShowHandles(const ParameterValues& values);
    void ShowTime(double seconds);
    QString Summary() const;

    // "Ganze Kette": the time line spans the loaded call's chain, and the
    // camera runs through its calls one after another; "Kette abspielen"
    // switches to it and plays it from its start.
    void chkKette_Click(bool checked);
    void cmdKetteAbspielen_Click();
    bool ChainPlaying() const;
    // What depends on the time line: its length and marks, and the pictures
    // at its time.
    void ShowSequence();
    ShownChain::Moment MomentAt(double seconds) const;
    void ShowCamera(const ShownChain::Moment& moment, bool anew);
    // The world the camera shows around the call it follows.
    std::optional<ShownWorld> CameraWorld();

    SequenceOverview overview_;
    MissionAround mission_;
    ShownChain chain_;
    std::optional<ShownWorld> shownWorld_;  // around the chosen call's target, when shown
    // The chain's call the camera shows; none: the chosen call.
    std::optional<std::size_t> cameraCall_;
    std::string shownTarget_;  // field 0, as last analysed
    std::vector<Finding> shownFindings_;
    PlanView* plan_;
    CameraPicture* camera_;
    std::array<StripView*, MovementCount> strips_{};
    TimeLine* timeLine_;
    FindingsList* findings_;
    QWidget* worldRow_;
    QCheckBox* showMission_;
    QWidget* inPictureRow_;
    QLabel* inPicture_;
    // "Im Bild:" as last shown whole, and the room it had.
    QString inPictureWhole_;
    int inPictureRoom_ = -1;
    QCheckBox* wholeChain_;
    QPushButton* playChain_;
    QLabel* chainPlace_;
};

}  // namespace tolvane3::ui
