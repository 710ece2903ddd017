#include "mission_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "fonts.h"
#include "window_parts.h"

namespace tolvane3::ui {

namespace {

enum Column { FileColumn, LineColumn, OwnerColumn, TargetColumn, LengthColumn, FindingsColumn, ColumnCount };

constexpr int FileRole = Qt::UserRole;      // on column 0: the file's index
constexpr int CallRole = Qt::UserRole + 1;  // on column 0: the call's index, -1 for a file not read
constexpr int SortRole = Qt::UserRole + 2;  // where a column sorts by more than its text

const QColor ErrorColour(170, 0, 0);

// A row of the list: sorted by number where its column holds numbers, and
// by file and line where the file is the same.
class CallRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortRole), theirs = other.data(column, SortRole);
        if (mine.isValid() && theirs.isValid() && mine != theirs) return mine.toDouble() < theirs.toDouble();
        bool numbers = false, otherNumber = false;
        const double a = text(column).toDouble(&numbers), b = other.text(column).toDouble(&otherNumber);
        if (numbers && otherNumber && a != b) return a < b;
        if (text(column) != other.text(column)) return text(column).localeAwareCompare(other.text(column)) < 0;
        const auto place = [](const QTreeWidgetItem& row) {
            return std::pair(row.data(FileColumn, FileRole).toInt(), row.data(LineColumn, SortRole).toLongLong());
        };
        return place(*this) < place(other);
    }
};

QString OwnerText(const MissionCall& call) {
    if (call.owner.empty()) return {};
    return call.field.empty() ? ToQString(call.owner)
                              : QStringLiteral("%1 (%2)").arg(ToQString(call.owner), ToQString(call.field));
}

void AddFinding(QTreeWidget* list, const QString& kind, const QString& text, bool error) {
    auto* row = new QTreeWidgetItem(list, {kind, text});
    row->setFlags(Qt::ItemIsEnabled);
    if (error) row->setForeground(0, ErrorColour);
}

}  // namespace

frmMission::frmMission(const ParameterSet& values, MissionBackups& backups, QWidget* owner)
    : QWidget(owner, Qt::Window),
      values_(values),
      backups_(backups),
      heading_(new QLabel(this)),
      calls_(new QTreeWidget(this)),
      onlyFindings_(new QCheckBox("nur mit Befunden", this)),
      findings_(new QTreeWidget(this)),
      load_(new QPushButton("&Laden", this)),
      writeBack_(new QPushButton("&Zurückschreiben", this)),
      reread_(new QPushButton("&Neu einlesen", this)),
      status_(new QLabel(this)) {
    setObjectName("frmMission");
    setWindowTitle("Mission");
    setFont(StandardFont());
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);

    heading_->setObjectName("lblMission");
    heading_->setTextFormat(Qt::PlainText);
    calls_->setObjectName("lstAufrufe");
    calls_->setAccessibleName("Aufrufe von Tolvane3.sqs");
    calls_->setColumnCount(ColumnCount);
    calls_->setHeaderLabels({"Datei", "Zeile", "Gehört zu", "Ziel", "Länge", "Befunde"});
    calls_->setRootIsDecorated(false);
    calls_->setUniformRowHeights(true);
    calls_->setAllColumnsShowFocus(true);
    calls_->setSortingEnabled(true);
    calls_->sortByColumn(FileColumn, Qt::AscendingOrder);
    calls_->header()->setSectionResizeMode(QHeaderView::Interactive);
    calls_->header()->setStretchLastSection(true);
    const QFontMetrics metrics = calls_->fontMetrics();
    for (const auto& [column, sample] :
         {std::pair(FileColumn, "scripts/kamerafahrt.sqs"), std::pair(LineColumn, "Zeile 9999"),
          std::pair(OwnerColumn, "Objekt 12 (Item12) (expActiv)"), std::pair(TargetColumn, "Kamera_Intro"),
          std::pair(LengthColumn, "Länge 999")})
        calls_->header()->resizeSection(column, metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16);
    connect(calls_, &QTreeWidget::itemSelectionChanged, this, &frmMission::lstAufrufe_Choose);
    connect(calls_, &QTreeWidget::itemActivated, this, &frmMission::cmdLaden_Click);

    onlyFindings_->setObjectName("chkNurBefunde");
    connect(onlyFindings_, &QCheckBox::toggled, this, &frmMission::chkNurBefunde_Click);

    auto* findingsTitle = new QLabel("Befunde des gewählten Aufrufs:", this);
    findingsTitle->setObjectName("lblBefunde");
    findings_->setObjectName("lstAufrufBefunde");
    findings_->setAccessibleName("Befunde des gewählten Aufrufs");
    findings_->setColumnCount(2);
    findings_->setHeaderLabels({"Art", "Befund"});
    findings_->setRootIsDecorated(false);
    findings_->setWordWrap(true);
    findings_->header()->setStretchLastSection(true);
    findings_->header()->resizeSection(0, metrics.horizontalAdvance("nicht lesbar") + 16);
    findings_->setMinimumHeight(110);

    load_->setObjectName("cmdLaden");
    load_->setToolTip("Die Werte des Aufrufs in die Parameterfelder laden");
    writeBack_->setObjectName("cmdZurueckschreiben");
    writeBack_->setToolTip("Die Werte der Parameterfelder in die Liste dieses Aufrufs in der Datei schreiben");
    reread_->setObjectName("cmdNeuEinlesen");
    reread_->setToolTip("Die Dateien der Mission noch einmal lesen");
    for (QPushButton* button : {load_, writeBack_, reread_}) {
        button->setFont(StandardFont());
        // The classic style's buttons hug their text: some air on each side.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text().remove('&')) + 24);
    }
    connect(load_, &QPushButton::clicked, this, &frmMission::cmdLaden_Click);
    connect(writeBack_, &QPushButton::clicked, this, &frmMission::cmdZurueckschreiben_Click);
    connect(reread_, &QPushButton::clicked, this, &frmMission::cmdNeuEinlesen_Click);

    status_->setObjectName("lblStatus");
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(onlyFindings_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load_);
    buttons->addWidget(writeBack_);
    buttons->addStretch(1);
    buttons->addWidget(reread_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(calls_, 3);
    layout->addWidget(findingsTitle);
    layout->addWidget(findings_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    connect(&reading_, &MissionReading::Progress, this, &frmMission::Reading_Progress);
    connect(&reading_, &MissionReading::Finished, this, &frmMission::Reading_Finished);
    resize(940, 560);
    ShowHeading();
    Choose({});
}

void frmMission::OpenOver(const QWidget* owner) {
    create();  // see ShowCentredOver
    ShowCentredOver(this, owner);
}

void frmMission::Open(const QString& path) {
    status_->setText(QStringLiteral("Lese „%1“ …").arg(QDir::toNativeSeparators(path)));
    delete progress_;
    progress_ =
        new QProgressDialog(QStringLiteral("Lese die Dateien der Mission …"), QStringLiteral("Abbrechen"), 0, 0, this);
    progress_->setObjectName("dlgEinlesen");
    progress_->setWindowTitle("Mission");
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    connect(progress_, &QProgressDialog::canceled, &reading_, &MissionReading::Cancel);
    connect(progress_, &QDialog::rejected, &reading_, &MissionReading::Cancel);  // Escape
    reading_.Start(path);
}

void frmMission::Reading_Progress(int done, int total) {
    if (progress_ == nullptr) return;
    progress_->setMaximum(total);
    progress_->setValue(done);
}

void frmMission::Reading_Finished(const std::shared_ptr<MissionRead>& read) {
    delete progress_;
    progress_ = nullptr;
    if (read->cancelled) {
        status_->setText("Das Einlesen wurde abgebrochen.");
    } else if (!read->problem.isEmpty()) {
        status_->setText(read->problem);
        Tell(read->problem);
    } else {
        openedPath_ = read->path;
        files_ = std::move(read->files);
        setWindowTitle(QStringLiteral("Mission – %1").arg(QFileInfo(read->root).fileName()));
        ShowHeading();
        ShowCalls();
        QStringList unread;
        for (const MissionFile& file : files_)
            if (!file.problem.isEmpty()) unread << QStringLiteral("%1: %2").arg(file.shownName, file.problem);
        status_->setText(
            unread.isEmpty()
                ? QString()
                : QStringLiteral("%1 von %2 Dateien ließen sich nicht lesen.").arg(unread.size()).arg(files_.size()));
        if (!unread.isEmpty())
            Tell((unread.size() == 1 ? QStringLiteral("Eine Datei ließ sich nicht lesen:\n\n")
                                     : QStringLiteral("Diese Dateien ließen sich nicht lesen:\n\n")) +
                 unread.join("\n\n"));
    }
    emit ReadingFinished();
}

void frmMission::ShowHeading() {
    if (openedPath_.isEmpty()) {
        heading_->setText("Keine Mission geöffnet.");
        return;
    }
    std::size_t calls = 0;
    for (const MissionFile& file : files_) calls += file.text.calls.size();
    // The name alone, so that a long path never widens the window; the
    // whole path in the tooltip.
    heading_->setToolTip(QDir::toNativeSeparators(openedPath_));
    heading_->setText(QStringLiteral("„%1“: %2 %3, %4 %5")
                          .arg(QFileInfo(openedPath_).fileName())
                          .arg(files_.size())
                          .arg(files_.size() == 1 ? "Datei" : "Dateien")
                          .arg(calls)
                          .arg(calls == 1 ? "Aufruf" : "Aufrufe"));
}

void frmMission::ShowCalls() {
    const Chosen chosen = ChosenCall();
    calls_->setSortingEnabled(false);
    calls_->clear();
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    const bool onlyFindings = onlyFindings_->isChecked();
    for (int f = 0; f < static_cast<int>(files_.size()); ++f) {
        const MissionFile& file = files_[f];
        if (!file.problem.isEmpty()) {
            auto* row = new CallRow(calls_);
            row->setText(FileColumn, ListedName(file));
            row->setText(FindingsColumn, "Datei nicht lesbar");
            row->setForeground(FindingsColumn, ErrorColour);
            row->setData(FileColumn, FileRole, f);
            row->setData(FileColumn, CallRole, -1);
            continue;
        }
        for (int c = 0; c < static_cast<int>(file.text.calls.size()); ++c) {
            const MissionCall& call = file.text.calls[c];
            const CallFindings& found = file.findings[c];
            const bool readable = call.state == CallState::Readable;
            if (onlyFindings && call.state != CallState::Unreadable && found.findings.empty()) continue;
            auto* row = new CallRow(calls_);
            row->setText(FileColumn, ListedName(file));
            row->setText(LineColumn, QString::number(call.line));
            row->setData(LineColumn, SortRole, static_cast<qulonglong>(call.line));
            row->setText(OwnerColumn, OwnerText(call));
            if (readable) {
                row->setText(TargetColumn, ToQString(call.values[TargetIndex]));
                row->setText(LengthColumn, ToQString(call.values[4]));
            }
            row->setText(FindingsColumn, ToQString(FindingSummary(call, found)));
            row->setData(FindingsColumn, SortRole, readable ? found.errors * 1e6 + found.hints : -1.0);
            row->setData(FileColumn, FileRole, f);
            row->setData(FileColumn, CallRole, c);
            if (found.errors > 0 || call.state == CallState::Unreadable)
                row->setForeground(FindingsColumn, ErrorColour);
            if (call.state == CallState::Commented)
                for (int column = 0; column < ColumnCount; ++column) row->setForeground(column, grey);
        }
    }
    calls_->setSortingEnabled(true);
    Choose(chosen);
}

void frmMission::Choose(Chosen chosen) {
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < calls_->topLevelItemCount() && found == nullptr; ++i) {
        QTreeWidgetItem* row = calls_->topLevelItem(i);
        if (row->data(FileColumn, FileRole).toInt() == chosen.file &&
            row->data(FileColumn, CallRole).toInt() == chosen.call)
            found = row;
    }
    if (found == nullptr && calls_->topLevelItemCount() > 0) found = calls_->topLevelItem(0);
    if (found != nullptr) {
        calls_->setCurrentItem(found);
        calls_->scrollToItem(found);
    }
    lstAufrufe_Choose();
}

frmMission::Chosen frmMission::ChosenCall() const {
    const QList<QTreeWidgetItem*> selected = calls_->selectedItems();
    if (selected.isEmpty()) return {};
    return {selected.front()->data(FileColumn, FileRole).toInt(), selected.front()->data(FileColumn, CallRole).toInt()};
}

const MissionCall* frmMission::ChosenReadable() const {
    const Chosen chosen = ChosenCall();
    if (chosen.file < 0 || chosen.call < 0 || chosen.file >= static_cast<int>(files_.size())) return nullptr;
    const MissionText& text = files_[chosen.file].text;
    if (chosen.call >= static_cast<int>(text.calls.size())) return nullptr;
    const MissionCall& call = text.calls[chosen.call];
    return call.state == CallState::Readable ? &call : nullptr;
}

void frmMission::lstAufrufe_Choose() {
    findings_->clear();
    const Chosen chosen = ChosenCall();
    const bool readable = ChosenReadable() != nullptr;
    load_->setEnabled(readable);
    writeBack_->setEnabled(readable);
    reread_->setEnabled(!openedPath_.isEmpty());
    if (chosen.file < 0) return;
    const MissionFile& file = files_[chosen.file];
    if (chosen.call < 0) {
        AddFinding(findings_, "nicht lesbar", file.problem, true);
        return;
    }
    const MissionCall& call = file.text.calls[chosen.call];
    if (call.state == CallState::Commented) {
        AddFinding(findings_, "Kommentar",
                   "Der Aufruf steht in einem Kommentar. Er wird weder geladen noch geschrieben.", false);
        return;
    }
    if (call.state == CallState::Unreadable) {
        AddFinding(findings_, "nicht lesbar", ToQString(call.reason), true);
        return;
    }
    const CallFindings& found = file.findings[chosen.call];
    if (found.findings.empty()) AddFinding(findings_, QString(), "Keine Auffälligkeiten.", false);
    for (const Finding& finding : found.findings)
        AddFinding(findings_, finding.kind == FindingKind::Error ? "Fehler" : "Hinweis", ToQString(finding.text),
                   finding.kind == FindingKind::Error);
}

void frmMission::chkNurBefunde_Click() { ShowCalls(); }

void frmMission::cmdLaden_Click() {
    const MissionCall* call = ChosenReadable();
    if (call == nullptr) return;
    const MissionFile& file = files_[ChosenCall().file];
    const QString where = QStringLiteral("%1, Zeile %2").arg(QFileInfo(file.shownName).fileName()).arg(call->line);
    status_->setText(QStringLiteral("Geladen aus %1.").arg(where));
    emit LoadRequested(QStringLiteral("Laden aus %1").arg(where), call->values);
}

void frmMission::cmdZurueckschreiben_Click() {
    const MissionCall* call = ChosenReadable();
    if (call == nullptr) return;
    const Chosen chosen = ChosenCall();
    MissionFile& file = files_[chosen.file];
    const WriteOutcome outcome = WriteCallBack(file, call->end, values_.Values(), backups_);
    status_->setText(outcome.message);
    switch (outcome.kind) {
        case WriteOutcome::Written:
            ShowHeading();
            ShowCalls();
            break;
        case WriteOutcome::Unchanged: break;
        case WriteOutcome::ChangedOnDisk: {
            QMessageBox question(QMessageBox::NoIcon, "Mission", outcome.message + "\n\nJetzt neu einlesen?",
                                 QMessageBox::Yes | QMessageBox::No, this);
            question.setObjectName("Notice");
            question.button(QMessageBox::Yes)->setText("Neu einlesen");
            question.button(QMessageBox::No)->setText("Nicht jetzt");
            if (question.exec() == QMessageBox::Yes) cmdNeuEinlesen_Click();
            break;
        }
        case WriteOutcome::Refused: Tell(outcome.message); break;
    }
}

void frmMission::cmdNeuEinlesen_Click() {
    if (!openedPath_.isEmpty()) Open(openedPath_);
}

// Without an icon, as the program's other notices: an icon would also
// sound the system's warning.
void frmMission::Tell(const QString& text) {
    QMessageBox notice(QMessageBox::NoIcon, "Mission", text, QMessageBox::Ok, this);
    notice.setObjectName("Notice");
    notice.exec();
}

}  // namespace tolvane3::ui
