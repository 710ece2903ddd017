// The main window: the command-line box, the import button, the parameter
// panel and the menus. It owns the one ParameterSet and turns the user's
// events into its operations; the set reports back what the fields and the
// box must show.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>

#include "command_line_import.h"
#include "parameter_set.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace tolvane3::ui {

class InfoWindow;
class ParameterPanel;
class frmAblauf;
struct InfoPage;

class frmTolvane3 : public QMainWindow, private ParameterSetObserver {
    Q_OBJECT

public:
    explicit frmTolvane3(QWidget* parent = nullptr);
    // Deletes the help windows still open: they have no parent, so that they
    // can outlive a closed main window, but not the main window's object.
    ~frmTolvane3() override;

    const ParameterSet& Parameters() const { return parameters_; }

    // Places the area under the menu bar at (3, 49) on the screen where the
    // window system lets the program choose.
    void PlaceOnScreen();

    // The one-shot start timer's work, callable directly (benchmarks, tests).
    void Timer1_Timer();

    // Scrolls the rows until field `index` is in view and puts the focus
    // into it (a finding of the overview was chosen).
    void ShowField(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes the overview, the main window's view; help windows stay open.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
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
    // Shows the help window, creating it unless it is open already.
    void OpenInfoWindow(QPointer<InfoWindow>& window, const InfoPage& page);
    void ShowNotice(ImportOutcome outcome);

    void OnValueStored(int index, const std::string& value) override;
    void OnCommandLineBuilt(const std::string& line) override;

    ParameterSet parameters_{this};
    QLineEdit* TextBox_ = nullptr;
    QPushButton* cmdAna_ = nullptr;
    ParameterPanel* panel_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QPointer<InfoWindow> frmInfo_, frmPara_, frmImp_, frmAdv_;
    QPointer<frmAblauf> frmAblauf_;
};

}  // namespace tolvane3::ui
