// The window "Mission": every call of the camera script in a mission's
// files, with what the overview finds in each; a chosen call is loaded into
// the fields, or the fields' values are written back into it.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/line/parameter_set.h"
#include "ui/mission/mission_call_list.h"
#include "ui/mission/mission_files.h"
#include "ui/mission/mission_reading.h"
#include "ui/mission/mission_targets.h"

class QCheckBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTreeView;

namespace tolvane3::ui {

class FindingsList;

class frmMission : public QWidget {
    Q_OBJECT

public:
    // A window of its own above `owner`; `values` are the fields' values,
    // written back on the user's word; `backups` those the run made so far.
    frmMission(const ParameterSet& values, MissionBackups& backups, QWidget* owner);
    // The list's view outlives the files it shows (Qt deletes it last):
    // it is parted from them first.
    ~frmMission() override;

    // Reads the mission at `path` (a folder or one of its files) in the
    // background; the list shows it when done.
    void Open(const QString& path);
    // Opens the window centred over `owner`, as far as the screen allows.
    void OpenOver(const QWidget* owner);

    bool Reading() const { return reading_.Running(); }
    const std::vector<MissionFile>& Files() const { return files_; }
    // The mission the overview shows around the shot.
    ShownMission MissionShown() const { return MissionToShow(files_, loaded_); }

signals:
    // The user asked to load a call: its values, as one step named `step`.
    void LoadRequested(const QString& step, const ParameterValues& values);
    // A reading ended and the list shows its result (or the old one, when
    // it was cancelled or found nothing).
    void ReadingFinished();
    // What MissionShown() gives may have changed: a reading ended, a call
    // was loaded or written back.
    void MissionShownChanged();

private:
    using Chosen = MissionCallList::Place;

    void Reading_Progress(int done, int total);
    void Reading_Finished(const std::shared_ptr<MissionRead>& read);
    void cmdLaden_Click();
    void cmdZurueckschreiben_Click();
    void cmdAnschliessen_Click();
    void cmdNeuEinlesen_Click();
    void chkNurBefunde_Click();
    void lstAufrufe_Choose();

    void ShowCalls();
    void ShowHeading();
    void TellWhatIsNotListed();
    void Choose(Chosen chosen);
    Chosen ChosenCall() const;
    const MissionCall* ChosenReadable() const;
    void ShowNotice(const QString& text);

    const ParameterSet& values_;
    MissionBackups& backups_;
    MissionReading reading_;
    QString openedPath_;  // the mission the list shows
    std::vector<MissionFile> files_;
    LoadedCall loaded_;
    QProgressDialog* progress_ = nullptr;
    QLabel* heading_;
    MissionCallList* callList_;
    QTreeView* calls_;
    QCheckBox* onlyFindings_;
    FindingsList* findings_;
    QPushButton* load_;
    QPushButton* writeBack_;
    QPushButton* continue_;
    QPushButton* reread_;
    QLabel* status_;
};

}  // namespace tolvane3::ui
