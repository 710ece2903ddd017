#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "core/line/command_line.h"
#include "ui/application_setup.h"
#include "ui/fonts.h"
#include "ui/history_keys.h"
#include "ui/info_window.h"
#include "ui/mission/mission_drop.h"
#include "ui/mission/mission_files.h"
#include "ui/mission/mission_window.h"
#include "ui/notice_box.h"
#include "ui/overview/sequence_window.h"
#include "ui/own_undo_limit.h"
#include "ui/parameter_panel.h"
#include "ui/twips.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

constexpr int ClientWidth = 11205, ClientHeight = 8415;
constexpr QPoint ClientScreenPosition(45, 735);  // twips
constexpr int StartTimerMs = 100;
// The fields' own undo is never used (theirs is the history), so it may hold
// little; the box's own undo is the user's, enough to take back a 1 MiB line.
constexpr qsizetype FieldOwnUndoCharacters = 4096;
constexpr qsizetype BoxOwnUndoCharacters = qsizetype(2) << 20;

// Decoded once per run: every window of the program shares it.
const QIcon& ProgramIcon() {
    static const QIcon icon = [] {
        QIcon loaded;
        // PNG sizes drawn from the SVG, so that no SVG plugin need be loaded.
        for (const char* file : {":/tolvane3/icon-16.png", ":/tolvane3/icon-24.png", ":/tolvane3/icon-32.png",
                                 ":/tolvane3/icon-48.png", ":/tolvane3/icon-64.png"})
            loaded.addFile(QString::fromLatin1(file));
        return loaded;
    }();
    return icon;
}

// Brings the open `window` to the front, or makes it by `create`, which
// opens it.
template <typename Window, typename Create>
Window* RaiseOrCreate(QPointer<Window>& window, Create create) {
    if (window.isNull()) {
        window = create();
    } else {
        window->raise();
        window->activateWindow();
    }
    return window.data();
}

}  // namespace

frmTolvane3::frmTolvane3(QWidget* parent) : QMainWindow(parent) {
    PrepareApplication();
    setObjectName("frmTolvane3");
    setWindowTitle("Tolvane3.sqs - Parameter");
    setWindowIcon(ProgramIcon());
    setFont(StandardFont());
    // A fixed border: minimise and close, no maximise, no resizing. Windows
    // draws a sizing frame around every top-level unless told otherwise by
    // the fixed-size hint; elsewhere the equal minimum and maximum size say it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(Px(ClientWidth), Px(ClientHeight));
    setCentralWidget(client);
    BuildMenus();
    keys_ = new HistoryKeys(history_, mnuRueckgaengig_, mnuWiederherstellen_, this);
    BuildCommandArea(client);
    panel_ = new ParameterPanel(client);
    panel_->move(TwipPoint(0, 720));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    WireFields();
    // A mission dropped anywhere on the window, the fields and the box included.
    auto* drop = new MissionDrop(this);
    drop->Watch(this);
    drop->Watch(TextBox_);
    for (int i = 0; i < ParameterCount; ++i) drop->Watch(panel_->Field(i));
    connect(drop, &MissionDrop::Dropped, this, &frmTolvane3::OpenMission);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(StartTimerMs);
    connect(Timer1_, &QTimer::timeout, this, &frmTolvane3::Timer1_Timer);

    Form_Load();
    TextBox_->setFocus();
}

frmTolvane3::~frmTolvane3() {
    // What talks to the history goes while the history is still there: Qt
    // closes this window and deletes its child windows only after the
    // members are gone, and the focus leaving a field or a picture then
    // ends a run of the history.
    delete keys_;
    delete frmAblauf_.data();
    delete frmMission_.data();
    for (QPointer<InfoWindow>* window : {&frmInfo_, &frmPara_, &frmImp_, &frmAdv_}) delete window->data();
}

void frmTolvane3::BuildMenus() {
    QMenu* mnuProgramm = menuBar()->addMenu("Programm");
    mnuProgramm->setObjectName("mnuProgramm");
    QAction* mnuReset = mnuProgramm->addAction("Zurücksetzen", this, &frmTolvane3::mnuReset_Click);
    mnuReset->setObjectName("mnuReset");
    mnuProgramm->addSeparator()->setObjectName("mnuLine");
    QAction* MnuEnd = mnuProgramm->addAction("Beenden", this, &frmTolvane3::MnuEnd_Click);
    MnuEnd->setObjectName("MnuEnd");

    BuildEditMenu();
    BuildMissionMenu();

    // Added beside the described menus: the overview of the sequence.
    QMenu* mnuAnsicht = menuBar()->addMenu("Ansicht");
    mnuAnsicht->setObjectName("mnuAnsicht");
    mnuAnsicht->addAction("Ablauf der Sequenz", this, &frmTolvane3::mnuAblauf_Click)->setObjectName("mnuAblauf");

    QMenu* mnuInfo = menuBar()->addMenu("Info");
    mnuInfo->setObjectName("mnuInfo");
    mnuInfo->addAction("Verwenden des Programms", this, &frmTolvane3::mnuEnter_Click)->setObjectName("mnuEnter");
    mnuInfo->addAction("Grundeinstellungen", this, &frmTolvane3::mnuSpt_Click)->setObjectName("mnuSpt");
    mnuInfo->addAction("Befehlszeile importieren", this, &frmTolvane3::mnuImport_Click)->setObjectName("mnuImport");
    mnuInfo->addSeparator()->setObjectName("mnuLine2");
    mnuInfo->addAction("Fortgeschrittene Mapper", this, &frmTolvane3::mnuAdv_Click)->setObjectName("mnuAdv");
}

// Added beside the described menus: undo and redo of the values, saying
// what they take back or bring again.
void frmTolvane3::BuildEditMenu() {
    QMenu* mnuBearbeiten = menuBar()->addMenu("Bearbeiten");
    mnuBearbeiten->setObjectName("mnuBearbeiten");
    mnuRueckgaengig_ = history_.CreateUndoAction(this);
    mnuRueckgaengig_->setObjectName("mnuRueckgaengig");
    mnuWiederherstellen_ = history_.CreateRedoAction(this);
    mnuWiederherstellen_->setObjectName("mnuWiederherstellen");
    mnuBearbeiten->addAction(mnuRueckgaengig_);
    mnuBearbeiten->addAction(mnuWiederherstellen_);
}

// Added beside the described menus: the calls of a whole mission.
void frmTolvane3::BuildMissionMenu() {
    QMenu* mnuMission = menuBar()->addMenu("Mission");
    mnuMission->setObjectName("mnuMission");
    QAction* open =
        mnuMission->addAction(QString::fromUtf8("Mission öffnen…"), this, &frmTolvane3::mnuMissionOeffnen_Click);
    open->setObjectName("mnuMissionOeffnen");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* file =
        mnuMission->addAction(QString::fromUtf8("Missionsdatei öffnen…"), this, &frmTolvane3::mnuMissionsdatei_Click);
    file->setObjectName("mnuMissionsdatei");
    file->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
}

void frmTolvane3::BuildCommandArea(QWidget* client) {
    TextBox_ =
        AddTextField(client, "TextBox", TwipRect(0, 0, 11175, 285), FixedFont(), ToQString(PlaceholderCommandLine));
    TextBox_->setAccessibleName("Befehlszeile");
    TextBox_->setAccessibleDescription(
        "Die fertige Befehlszeile zum Kopieren. Eine hier eingefügte Zeile liest der Button "
        "\"Befehlszeile importieren\" in die Parameterfelder ein.");
    TextBox_->installEventFilter(this);
    keys_->WatchBox(TextBox_);
    new OwnUndoLimit(TextBox_, BoxOwnUndoCharacters);

    cmdAna_ = new QPushButton("Befehlszeile importieren", client);
    cmdAna_->setObjectName("cmdAna");
    // Explicitly: Windows gives push buttons a font of their own otherwise.
    cmdAna_->setFont(StandardFont());
    cmdAna_->setGeometry(TwipRect(9360, 300, 1815, 375));
    cmdAna_->setAccessibleName("Befehlszeile importieren");
    cmdAna_->setAccessibleDescription("Liest die Zeile im langen Textfeld in die Parameterfelder ein.");
    connect(cmdAna_, &QPushButton::clicked, this, &frmTolvane3::cmdAna_Click);

    AddLabel(client, "Label2", "Parameter", TwipRect(120, 400, 3495, 255), Qt::AlignHCenter);
    AddLabel(client, "Label3", "Beschreibung", TwipRect(4080, 405, 5175, 255), Qt::AlignHCenter);
    AddLine(client, "Line7", TwipPoint(3840, 360), TwipPoint(3840, 720));
    AddLine(client, "Line12", TwipPoint(120, 700), TwipPoint(10700, 700));
}

void frmTolvane3::WireFields() {
    QWidget* previous = cmdAna_;
    setTabOrder(TextBox_, cmdAna_);
    for (int i = 0; i < ParameterCount; ++i) {
        QLineEdit* field = panel_->Field(i);
        // Exactly one slot per field, reading the field itself: Qt hands
        // later slots a stale text when a slot writes the field again.
        connect(field, &QLineEdit::textChanged, this, [this, i] { Text_Change(i); });
        field->installEventFilter(this);
        keys_->WatchField(field);
        new OwnUndoLimit(field, FieldOwnUndoCharacters);
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, panel_->ScrollBar());
}

void frmTolvane3::PlaceOnScreen() {
    // The client area sits below the menu bar as laid out, whose height
    // the platform's style decides.
    layout()->activate();
    const QPoint client = TwipPoint(ClientScreenPosition.x(), ClientScreenPosition.y());
    setGeometry(client.x(), client.y() - centralWidget()->y(), width(), height());
}

bool frmTolvane3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == TextBox_) {
            TextBox_Click();
        } else {
            for (int i = 0; i < ParameterCount; ++i)
                if (watched == panel_->Field(i)) Text_Click(i);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* frmTolvane3::CreateFieldMenu(QLineEdit* field) { return keys_->CreateFieldMenu(field); }

// A step of one field shows that field; undone from the overview, without
// taking the user away from it.
void frmTolvane3::PutBackStep(const std::vector<StoredValue>& values, int field) {
    parameters_.PutBack(values);
    if (field < 0) return;
    if (!frmAblauf_.isNull() && frmAblauf_->isActiveWindow())
        panel_->ScrollIntoView(field);
    else
        ShowField(field);
}

void frmTolvane3::Form_Load() {
    parameters_.LoadStartDefaults();
    Timer1_->start();
}

void frmTolvane3::Timer1_Timer() {
    Timer1_->stop();
    auto step = history_.Step(ValueHistory::Kind::Quiet);
    OnCommandLineBuilt(parameters_.BuildCommandLine());
}

// A change of a field inside an operation (the program writing it) belongs
// to that operation's step; otherwise the user typed or pasted.
void frmTolvane3::Text_Change(int index) {
    const std::string text = panel_->Field(index)->text().toStdString();
    if (history_.Recording()) {
        parameters_.SetText(index, text);
        return;
    }
    auto step =
        history_.Step(keys_->ConsumePasteMark() ? ValueHistory::Kind::Paste : ValueHistory::Kind::Typing, index);
    parameters_.SetText(index, text);
}

void frmTolvane3::Text_Click(int) {
    auto step = history_.Step(ValueHistory::Kind::Fill);
    parameters_.FillEmptyFields();
}

void frmTolvane3::TextBox_Click() { Text_Click(-1); }

void frmTolvane3::cmdAna_Click() {
    const std::string line = TextBox_->text().toStdString();
    auto step = history_.Step(ValueHistory::Kind::Import);
    ImportCommandLine(parameters_, line, [this](ImportOutcome outcome) {
        ShowNoticeBox(this, ToQString(NoticeTitle), ToQString(NoticeText(outcome)));
    });
}

void frmTolvane3::mnuReset_Click() {
    auto step = history_.Step(ValueHistory::Kind::Reset);
    parameters_.ResetParameters();
}

// Qt closes every window on quit, the help windows included.
void frmTolvane3::MnuEnd_Click() { QApplication::quit(); }

void frmTolvane3::mnuEnter_Click() { OpenInfoWindow(frmInfo_, frmInfoPage()); }
void frmTolvane3::mnuSpt_Click() { OpenInfoWindow(frmPara_, frmParaPage()); }
void frmTolvane3::mnuImport_Click() { OpenInfoWindow(frmImp_, frmImpPage()); }
void frmTolvane3::mnuAdv_Click() { OpenInfoWindow(frmAdv_, frmAdvPage()); }

void frmTolvane3::mnuAblauf_Click() {
    RaiseOrCreate(frmAblauf_, [this] {
        auto* overview = new frmAblauf(this);
        connect(overview, &frmAblauf::FindingChosen, this, &frmTolvane3::ShowField);
        // The history's keys undo and redo there too.
        overview->addActions({mnuRueckgaengig_, mnuWiederherstellen_});
        connect(overview, &frmAblauf::HandleMoved, this, &frmTolvane3::Handle_Move);
        connect(overview, &frmAblauf::HandleReleased, this, [this] { history_.EndRun(); });
        if (!frmMission_.isNull()) overview->SetMission(frmMission_->MissionShown());
        overview->Analyse(parameters_.Values());
        overview->OpenOver(this);
        return overview;
    });
}

void frmTolvane3::mnuMissionOeffnen_Click() {
    const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Missionsordner öffnen"));
    if (!folder.isEmpty()) OpenMission(folder);
}

void frmTolvane3::mnuMissionsdatei_Click() {
    const QString file = QFileDialog::getOpenFileName(
        this, QString::fromUtf8("Missionsdatei öffnen"), QString(),
        QString::fromUtf8("Missionsdateien (mission.sqm *.sqm *.sqs *.sqf);;Alle Dateien (*)"));
    if (!file.isEmpty()) OpenMission(file);
}

// A path that is not there is told before any window opens.
void frmTolvane3::OpenMission(const QString& path) {
    if (const QString missing = MissingPathProblem(path); !missing.isEmpty()) {
        ShowNoticeBox(this, "Mission", missing);
        return;
    }
    frmMission* mission = RaiseOrCreate(frmMission_, [this] {
        auto* created = new frmMission(parameters_, missionBackups_, this);
        created->addActions({mnuRueckgaengig_, mnuWiederherstellen_});
        connect(created, &frmMission::LoadRequested, this, &frmTolvane3::Mission_Load);
        connect(created, &frmMission::MissionShownChanged, this, [this] { ShowMissionInOverview(); });
        connect(created, &QObject::destroyed, this, [this] { ShowMissionInOverview(false); });
        created->OpenOver(this);
        return created;
    });
    mission->Open(path);
}

frmMission* frmTolvane3::MissionWindow() const { return frmMission_.data(); }

void frmTolvane3::Mission_Load(const QString& name, const ParameterValues& values) {
    std::array<std::string_view, ParameterCount> texts;
    for (int i = 0; i < ParameterCount; ++i) texts[i] = values[i];
    auto step = history_.Step(ValueHistory::Kind::Load, -1, name);
    parameters_.SetAllTexts(texts);
}

void frmTolvane3::ShowMissionInOverview(bool missionOpen) {
    if (frmAblauf_.isNull()) return;
    frmAblauf_->SetMission(missionOpen && !frmMission_.isNull() ? frmMission_->MissionShown() : ShownMission{});
    frmAblauf_->Analyse(parameters_.Values());
}

void frmTolvane3::Handle_Move(const QString& name, const std::vector<FieldText>& texts) {
    if (texts.empty()) return;
    auto step = history_.Step(ValueHistory::Kind::Handle, texts.front().index, name);
    for (const FieldText& text : texts) parameters_.SetText(text.index, text.text);
}

void frmTolvane3::ShowField(int index) {
    panel_->ScrollIntoView(index);
    activateWindow();
    raise();
    panel_->Field(index)->setFocus(Qt::OtherFocusReason);
}

void frmTolvane3::closeEvent(QCloseEvent* event) {
    if (!frmAblauf_.isNull()) frmAblauf_->close();
    if (!frmMission_.isNull()) frmMission_->close();
    QMainWindow::closeEvent(event);
}

void frmTolvane3::OpenInfoWindow(QPointer<InfoWindow>& window, const InfoPage& page) {
    RaiseOrCreate(window, [&page] {
        // Parentless, so that it outlives the main window closed first.
        auto* info = new InfoWindow(page);
        info->ShowAtItsPlace();
        return info;
    });
}

void frmTolvane3::OnValueStored(int index, const std::string& value) {
    QLineEdit* field = panel_->Field(index);
    const QString text = QString::fromStdString(value);
    // Comparing first keeps the cursor where the user types: setText would
    // move it to the end even for an unchanged text.
    if (field->text() != text) field->setText(text);
}

void frmTolvane3::OnCommandLineBuilt(const std::string& line) {
    TextBox_->setText(QString::fromStdString(line));
    TextBox_->setCursorPosition(0);
    if (!frmAblauf_.isNull()) frmAblauf_->Analyse(parameters_.Values());
}

}  // namespace tolvane3::ui
