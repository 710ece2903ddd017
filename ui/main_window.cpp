#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "application_setup.h"
#include "fonts.h"
#include "info_window.h"
#include "parameter_panel.h"
#include "overview/sequence_window.h"
#include "twips.h"
#include "window_parts.h"

namespace tolvane3::ui {

namespace {

constexpr int ClientWidth = 11205, ClientHeight = 8415;
constexpr QPoint ClientScreenPosition(45, 735);  // twips
constexpr int StartTimerMs = 100;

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

}  // namespace

frmTolvane3::frmTolvane3(QWidget* parent) : QMainWindow(parent) {
    PrepareApplication();
    setObjectName("frmTolvane3");
    setWindowTitle("Tolvane3.sqs - Parameter");
    setWindowIcon(ProgramIcon());
    setFont(StandardFont());
    // A fixed border: minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(Px(ClientWidth), Px(ClientHeight));
    setCentralWidget(client);
    BuildMenus();
    BuildCommandArea(client);
    panel_ = new ParameterPanel(client);
    panel_->move(TwipPoint(0, 720));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    WireFields();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(StartTimerMs);
    connect(Timer1_, &QTimer::timeout, this, &frmTolvane3::Timer1_Timer);

    Form_Load();
    TextBox_->setFocus();
}

frmTolvane3::~frmTolvane3() {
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

void frmTolvane3::BuildCommandArea(QWidget* client) {
    TextBox_ =
        AddTextField(client, "TextBox", TwipRect(0, 0, 11175, 285), FixedFont(), ToQString(PlaceholderCommandLine));
    TextBox_->setAccessibleName("Befehlszeile");
    TextBox_->setAccessibleDescription(
        "Die fertige Befehlszeile zum Kopieren. Eine hier eingefügte Zeile liest der Button "
        "\"Befehlszeile importieren\" in die Parameterfelder ein.");
    TextBox_->installEventFilter(this);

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

void frmTolvane3::Form_Load() {
    parameters_.LoadStartDefaults();
    Timer1_->start();
}

void frmTolvane3::Timer1_Timer() {
    Timer1_->stop();
    OnCommandLineBuilt(parameters_.BuildCommandLine());
}

void frmTolvane3::Text_Change(int index) { parameters_.SetText(index, panel_->Field(index)->text().toStdString()); }

void frmTolvane3::Text_Click(int) { parameters_.FillEmptyFields(); }

void frmTolvane3::TextBox_Click() { parameters_.FillEmptyFields(); }

void frmTolvane3::cmdAna_Click() {
    const std::string line = TextBox_->text().toStdString();
    ImportCommandLine(parameters_, line, [this](ImportOutcome outcome) { ShowNotice(outcome); });
}

void frmTolvane3::ShowNotice(ImportOutcome outcome) {
    QMessageBox notice(QMessageBox::NoIcon, ToQString(NoticeTitle), ToQString(NoticeText(outcome)), QMessageBox::Ok,
                       this);
    notice.setObjectName("Notice");
    notice.setWindowModality(Qt::ApplicationModal);
    notice.exec();
}

void frmTolvane3::mnuReset_Click() { parameters_.ResetParameters(); }

// Qt closes every window on quit, the help windows included.
void frmTolvane3::MnuEnd_Click() { QApplication::quit(); }

void frmTolvane3::mnuEnter_Click() { OpenInfoWindow(frmInfo_, frmInfoPage()); }
void frmTolvane3::mnuSpt_Click() { OpenInfoWindow(frmPara_, frmParaPage()); }
void frmTolvane3::mnuImport_Click() { OpenInfoWindow(frmImp_, frmImpPage()); }
void frmTolvane3::mnuAdv_Click() { OpenInfoWindow(frmAdv_, frmAdvPage()); }

void frmTolvane3::mnuAblauf_Click() {
    if (frmAblauf_.isNull()) {
        frmAblauf_ = new frmAblauf(this);
        connect(frmAblauf_, &frmAblauf::FindingChosen, this, &frmTolvane3::ShowField);
        frmAblauf_->Show(parameters_.Values());
        frmAblauf_->show();
    } else {
        frmAblauf_->raise();
        frmAblauf_->activateWindow();
    }
}

void frmTolvane3::ShowField(int index) {
    panel_->ScrollIntoView(index);
    activateWindow();
    raise();
    panel_->Field(index)->setFocus(Qt::OtherFocusReason);
}

void frmTolvane3::closeEvent(QCloseEvent* event) {
    if (!frmAblauf_.isNull()) frmAblauf_->close();
    QMainWindow::closeEvent(event);
}

void frmTolvane3::OpenInfoWindow(QPointer<InfoWindow>& window, const InfoPage& page) {
    if (window.isNull()) {
        // Parentless, so that it outlives the main window closed first.
        window = new InfoWindow(page);
        window->ShowAtItsPlace();
    } else {
        window->raise();
        window->activateWindow();
    }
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
    if (!frmAblauf_.isNull()) frmAblauf_->Show(parameters_.Values());
}

}  // namespace tolvane3::ui
