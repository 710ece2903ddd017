// The main window: the command-line box, the import button, the parameter
// panel and the menus. It owns the one ParameterSet and turns the user's
// events into its operations; the set reports back what the fields and the
// box must show.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>

#include "core/line/command_line_import.h"
#include "core/line/parameter_set.h"
#include "ui/mission/mission_files.h"
#include "ui/value_history.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace tolvane3::ui {

class HistoryKeys;
class InfoWindow;
class ParameterPanel;
class frmAblauf;
class frmMission;
struct InfoPage;

class frmTolvane3 : public QMainWindow, private ParameterSetObserver {
    Q_OBJECT

public:
    explicit frmTolvane3(QWidget* parent = nullptr);
    // Deletes the windows still open: the overview and the mission window
    // before the values and the history they report to, and the help
    // windows, which have no parent, so that they can outlive a closed main
    // window, but not the main window's object.
    ~frmTolvane3() override;

    const ParameterSet& Parameters() const { return parameters_; }
    ValueHistory& History() { return history_; }

    // Places the area under the menu bar at (3, 49) on the screen where the
    // window system lets the program choose.
    void PlaceOnScreen();

    // The one-shot start timer's work, callable directly (benchmarks, tests).
    void Timer1_Timer();

    // The context menu of a parameter field: the field's own, with the
    // history's undo and redo in place of the field's.
    QMenu* CreateFieldMenu(QLineEdit* field);

    // Scrolls the rows until field `index` is in view and puts the focus
    // into it (a finding of the overview was chosen).
    void ShowField(int index);

    // Opens the mission window on a mission's folder or one of its files
    // (the menu, a drop, the program's first argument); a path that does not
    // exist gets a notice instead.
    void OpenMission(const QString& path);
    frmMission* MissionWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes the overview, the main window's view; help windows stay open.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildEditMenu();
    void BuildMissionMenu();
    void PutBackStep(const std::vector<StoredValue>& values, int field);
    void BuildCommandArea(QWidget* client);
    void WireFields();

    void Form_Load();
    void Text_Change(int index);
    void Text_Click(int index);
    void TextBox_Click();
    void cmdAna_Click();
    void mnuReset_Click();
    void MnuEnd_Click();
    void mnuEnter_Click();
    void mnuSpt_Click();
    void mnuImport_Click();
    void mnuAdv_Click();
    void mnuAblauf_Click();
    void mnuMissionOeffnen_Click();
    void mnuMissionsdatei_Click();
    // A call of the mission window loaded: its values as one step named `name`.
    void Mission_Load(const QString& name, const ParameterValues& values);
    // The overview shows the mission the mission window names, or none.
    void ShowMissionInOverview(bool missionOpen = true);
    // A handle of the overview moved: its texts as one step per drag.
    void Handle_Move(const QString& name, const std::vector<FieldText>& texts);
    // Shows the help window, creating it unless it is open already.
    void OpenInfoWindow(QPointer<InfoWindow>& window, const InfoPage& page);

    void OnValueStored(int index, const std::string& value) override;
    void OnCommandLineBuilt(const std::string& line) override;

    ParameterSet parameters_{this};
    ValueHistory history_{parameters_,
                          [this](const std::vector<StoredValue>& values, int field) { PutBackStep(values, field); }};
    QAction* mnuRueckgaengig_ = nullptr;
    QAction* mnuWiederherstellen_ = nullptr;
    // A field's own undo is the history's: its keys, its menu, its pastes.
    HistoryKeys* keys_ = nullptr;
    QLineEdit* TextBox_ = nullptr;
    QPushButton* cmdAna_ = nullptr;
    ParameterPanel* panel_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QPointer<InfoWindow> frmInfo_, frmPara_, frmImp_, frmAdv_;
    QPointer<frmAblauf> frmAblauf_;
    QPointer<frmMission> frmMission_;
    // The backups of mission files this run made: they outlive a mission window.
    MissionBackups missionBackups_;
};

}  // namespace tolvane3::ui
