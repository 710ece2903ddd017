/*
 * Shows the calls of a mission as a sortable list with the findings of the chosen one, and moves
 * values between the fields and the files. Open starts a reading in the background;
 * Reading_Finished takes its files into files_, and ShowCalls hands them to the list and restores
 * the choice. The buttons go through ChosenReadable, which turns the selected row into a call in
 * files_ or into nothing. Values leave by LoadRequested and reach a file by WriteCallBack.
 * openedPath_, files_ and loaded_ change only on success, so a cancelled or failed reading leaves
 * the old mission in place.
 */
#include "ui/mission/mission_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/mission/chain_links.h"
#include "ui/findings_list.h"
#include "ui/fonts.h"
#include "ui/mission/mission_call_list.h"
#include "ui/notice_box.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

using Column = MissionCallList::Column;

}  // namespace

// The model comes before the view in the list above because the body joins them; both are children
// of this window. The body ends by bringing the heading, the findings and the buttons into the
// state for no mission.
frmMission::frmMission(const ParameterSet& values, MissionBackups& backups, QWidget* owner)
    : QWidget(owner, Qt::Window),
      values_(values),
      backups_(backups),
      heading_(new QLabel(this)),
      callList_(new MissionCallList(palette().brush(QPalette::Disabled, QPalette::Text), this)),
      calls_(new QTreeView(this)),
      onlyFindings_(new QCheckBox("nur mit Befunden", this)),
      findings_(new FindingsList(FindingsList::Lines::Wrapped, "nicht lesbar", this)),
      load_(new QPushButton("&Laden", this)),
      // Alt+S: Alt+Z, where "Zurückschreiben" would put it, is one slip from
      // undo (Ctrl+Z), and this button writes into a file at once.
      writeBack_(new QPushButton("Zurück&schreiben", this)),
      continue_(new QPushButton("An &vorigen anschließen", this)),
      reread_(new QPushButton("&Neu einlesen", this)),
      status_(new QLabel(this)) {
    setObjectName("frmMission");
    setWindowTitle("Mission");
    setFont(StandardFont());
    // Closing deletes the window, so a pointer to it held elsewhere ends with it. Left open alone,
    // it does not keep the program running, since it does not count among the windows whose
    // closing quits.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);

    heading_->setObjectName("lblMission");
    heading_->setTextFormat(Qt::PlainText);
    calls_->setObjectName("lstAufrufe");
    calls_->setAccessibleName("Aufrufe von Tolvane3.sqs");
    calls_->setModel(callList_);
    calls_->setRootIsDecorated(false);
    calls_->setUniformRowHeights(true);
    calls_->setAllColumnsShowFocus(true);
    // Cut in the middle, a long path keeps its mission's folder and its
    // file's name; the tooltip holds it whole.
    calls_->setTextElideMode(Qt::ElideMiddle);
    calls_->setSortingEnabled(true);
    calls_->sortByColumn(Column::FileColumn, Qt::AscendingOrder);
    calls_->header()->setSectionResizeMode(QHeaderView::Interactive);
    calls_->header()->setStretchLastSection(true);
    const QFontMetrics metrics = calls_->fontMetrics();
    // Each column starts as wide as a sample of typical text plus 16 pixels of margin. The widths
    // are only a start: the user can drag them, and the last section stretches over what remains.
    for (const auto& [column, sample] :
         {std::pair(Column::FileColumn, "scripts/kamerafahrt.sqs"), std::pair(Column::LineColumn, "Zeile 9999"),
          std::pair(Column::OwnerColumn, "Objekt 12 (Item12) (expActiv)"),
          std::pair(Column::TargetColumn, "Kamera_Intro"), std::pair(Column::LengthColumn, "Länge 999"),
          std::pair(Column::FindingsColumn, "2 Fehler, 10 Hinweise")})
        calls_->header()->resizeSection(column, metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16);
    // Connected only after setModel: the view makes a new selection model with each model it is
    // given, and a connection made earlier would listen to the old one.
    connect(calls_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmMission::lstAufrufe_Choose);
    // Double click or Enter on a row loads it too. This way past the button ignores whether the
    // button is enabled, so cmdLaden_Click checks the choice itself.
    connect(calls_, &QTreeView::activated, this, &frmMission::cmdLaden_Click);

    onlyFindings_->setObjectName("chkNurBefunde");
    connect(onlyFindings_, &QCheckBox::toggled, this, &frmMission::chkNurBefunde_Click);

    auto* findingsTitle = new QLabel("Befunde des gewählten Aufrufs:", this);
    findingsTitle->setObjectName("lblBefunde");
    findings_->setObjectName("lstAufrufBefunde");
    findings_->setAccessibleName("Befunde des gewählten Aufrufs");

    load_->setObjectName("cmdLaden");
    load_->setToolTip("Die Werte des Aufrufs in die Parameterfelder laden");
    writeBack_->setObjectName("cmdZurueckschreiben");
    writeBack_->setToolTip("Die Werte der Parameterfelder in die Liste dieses Aufrufs in der Datei schreiben");
    continue_->setObjectName("cmdAnschliessen");
    continue_->setToolTip(
        "Den Aufruf laden und seinen Start (Felder 1, 2, 3 und 31) dorthin legen, wo die Kamera des vorigen "
        "Aufrufs seiner Kette endet");
    reread_->setObjectName("cmdNeuEinlesen");
    reread_->setToolTip("Die Dateien der Mission noch einmal lesen");
    for (QPushButton* button : {load_, writeBack_, continue_, reread_}) {
        button->setFont(StandardFont());
        // The classic style's buttons hug their text: some air on each side.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text().remove('&')) + 24);
    }
    connect(load_, &QPushButton::clicked, this, &frmMission::cmdLaden_Click);
    connect(writeBack_, &QPushButton::clicked, this, &frmMission::cmdZurueckschreiben_Click);
    connect(continue_, &QPushButton::clicked, this, &frmMission::cmdAnschliessen_Click);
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
    buttons->addWidget(continue_);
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
    // With no files there is no row to select, so Choose goes straight to lstAufrufe_Choose, which
    // disables the four buttons.
    ShowHeading();
    Choose({});
}

// The members, files_ among them, are destroyed right after this body, the child widgets only
// later in the QWidget destructor. Without this line the view would still hold the model in
// between.
frmMission::~frmMission() { calls_->setModel(nullptr); }

void frmMission::OpenOver(const QWidget* owner) {
    create();  // see ShowCentredOver
    ShowCentredOver(this, owner);
}

// Only starts the reading and returns. openedPath_ and files_ stay as they are until
// Reading_Finished, so the old list remains usable meanwhile.
void frmMission::Open(const QString& path) {
    status_->setText(QStringLiteral("Lese „%1“ …").arg(QDir::toNativeSeparators(path)));
    // A dialog left from a reading still under way is replaced, so two never stand at once. The
    // range 0 to 0 below shows a busy bar until the first Reading_Progress brings a total.
    delete progress_;
    progress_ =
        new QProgressDialog(QStringLiteral("Lese die Dateien der Mission …"), QStringLiteral("Abbrechen"), 0, 0, this);
    progress_->setObjectName("dlgEinlesen");
    progress_->setWindowTitle("Mission");
    // Modal to nothing: modal to this window, it would block the main window
    // above it too, its fields and its closing, for the whole reading.
    progress_->setWindowModality(Qt::NonModal);
    // Half a second of grace, so that a short reading does not flash a dialog.
    progress_->setMinimumDuration(500);
    // Reaching the maximum would otherwise reset and hide the dialog, although the reading has not
    // reported its end yet. Reading_Finished alone takes it away.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    connect(progress_, &QProgressDialog::canceled, &reading_, &MissionReading::Cancel);
    connect(progress_, &QDialog::rejected, &reading_, &MissionReading::Cancel);  // Escape
    reading_.Start(path);
}

void frmMission::Reading_Progress(int done, int total) {
    // A report that comes when no dialog stands is dropped. The maximum is set before the value,
    // so that the value is measured against the new total.
    if (progress_ == nullptr) return;
    progress_->setMaximum(total);
    progress_->setValue(done);
}

// Ends a reading in one of three ways: cancelled, failed with a problem, or done. The first two
// change only the status line (a problem also shows a notice) and keep the mission shown before.
void frmMission::Reading_Finished(const std::shared_ptr<MissionRead>& read) {
    delete progress_;
    progress_ = nullptr;
    if (read->cancelled) {
        status_->setText("Das Einlesen wurde abgebrochen.");
    } else if (!read->problem.isEmpty()) {
        status_->setText(read->problem);
        ShowNotice(read->problem);
    } else {
        openedPath_ = read->path;
        // Moves the files out of the shared result, which is left without them. The heading and
        // the list are built from files_, so both follow this line.
        files_ = std::move(read->files);
        setWindowTitle(QStringLiteral("Mission – %1").arg(QFileInfo(read->root).fileName()));
        ShowHeading();
        ShowCalls();
        TellWhatIsNotListed();
    }
    // Sent for all three outcomes. A notice shown above waits for the user, so these go out only
    // after it is closed.
    emit MissionShownChanged();
    emit ReadingFinished();
}

namespace {

// The singular stands for exactly one: 1 gives "1 Aufruf", 0 gives "0 Aufrufe".
QString CallCount(std::size_t calls) {
    return QStringLiteral("%1 %2").arg(calls).arg(calls == 1 ? "Aufruf" : "Aufrufe");
}

}  // namespace

// Files that could not be read, and calls beyond what a mission lists: in
// the status line, and in one notice.
void frmMission::TellWhatIsNotListed() {
    // A notice names this many files of each kind at most.
    constexpr qsizetype MostNamed = 20;
    // unread and cut collect one line per file; status and notice collect the finished sentences,
    // joined at the end into one line and one notice.
    QStringList unread, cut, status, notice;
    std::size_t leftOut = 0, leftOutUnnamed = 0;
    for (const MissionFile& file : files_) {
        if (!file.problem.isEmpty()) unread << QStringLiteral("%1: %2").arg(file.shownName, file.problem);
        if (file.text.callsLeftOut == 0) continue;
        leftOut += file.text.callsLeftOut;
        // Past the limit only the sum of the calls is kept. With 23 shortened files, 20 are named
        // here and the calls of the other three add up in leftOutUnnamed.
        if (cut.size() < MostNamed)
            cut << QStringLiteral("„%1“: %2").arg(file.shownName, CallCount(file.text.callsLeftOut));
        else
            leftOutUnnamed += file.text.callsLeftOut;
    }
    if (!unread.isEmpty()) {
        status << QStringLiteral("%1 von %2 Dateien ließen sich nicht lesen.").arg(unread.size()).arg(files_.size());
        // The plus binds tighter than the stream operator, so the lead and the joined lines enter
        // notice as one entry.
        notice << (unread.size() == 1 ? QStringLiteral("Eine Datei ließ sich nicht lesen:\n\n")
                                      : QStringLiteral("Diese Dateien ließen sich nicht lesen:\n\n")) +
                      unread.join("\n\n");
    }
    if (leftOut > 0) {
        status << QStringLiteral("%1 %2 nicht aufgeführt.").arg(CallCount(leftOut), leftOut == 1 ? "wurde" : "wurden");
        qsizetype files = 0;
        for (const MissionFile& file : files_) files += file.text.callsLeftOut > 0 ? 1 : 0;
        // Closes the list for the files not named: 23 shortened files with 20 named give "… und 3
        // weitere Dateien" and their summed calls.
        if (files > cut.size())
            cut << QStringLiteral("… und %1 weitere %2 mit zusammen %3")
                       .arg(files - cut.size())
                       .arg(files - cut.size() == 1 ? "Datei" : "Dateien", CallCount(leftOutUnnamed));
        // Both arguments go in by one arg call, so a file name that itself holds "%1" stays as it
        // is. The first fills both places of %1.
        notice << QStringLiteral(
                      "Von einer Mission werden höchstens %1 aufgeführt. Nicht aufgeführt:\n\n%2\n\nFür "
                      "sich geöffnet („Missionsdatei öffnen…“) zeigt eine Datei bis zu %1.")
                      .arg(CallCount(MostCallsPerMission), cut.join('\n'));
    }
    // With nothing to tell the text is empty, which clears the "Lese …" that Open put there.
    status_->setText(status.join(' '));
    if (!notice.isEmpty()) ShowNotice(notice.join("\n\n"));
}

void frmMission::ShowHeading() {
    if (openedPath_.isEmpty()) {
        heading_->setText("Keine Mission geöffnet.");
        return;
    }
    std::size_t calls = 0;
    // Counts the calls listed, commented and unreadable ones included, but not those in
    // callsLeftOut.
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
    // Read before SetFiles, while the rows still match the old list. A place is a file index and a
    // call index, not a row, so it survives a new sorting.
    const Chosen chosen = ChosenCall();
    callList_->SetFiles(files_);
    Choose(chosen);
}

// Selects the given place, or the first row where the list does not show it, as when a filter
// hides it.
void frmMission::Choose(Chosen chosen) {
    QModelIndex found = callList_->index(callList_->RowOf(chosen), 0);
    if (!found.isValid()) found = callList_->index(0, 0);
    if (found.isValid()) {
        calls_->setCurrentIndex(found);
        calls_->scrollTo(found);
    }
    // Called outright because selectionChanged stays silent when the same row is chosen again,
    // although its findings may be new, as after a write back. When the selection does change this
    // runs twice, with the same result.
    lstAufrufe_Choose();
}

// Rows shift with sorting and filtering, so the list translates the row into a place in files_.
// Callers take a negative file as no choice, and a negative call as a row for the file itself.
frmMission::Chosen frmMission::ChosenCall() const {
    const QModelIndexList selected = calls_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return {};
    return callList_->PlaceOf(selected.front().row());
}

// The gate for loading, writing back and continuing: null unless the place lies within files_ and
// its call is readable. The pointer leads into files_, so it must not be used once that vector or
// its file's text has changed.
const MissionCall* frmMission::ChosenReadable() const {
    const Chosen chosen = ChosenCall();
    if (chosen.file < 0 || chosen.call < 0 || chosen.file >= static_cast<int>(files_.size())) return nullptr;
    const MissionText& text = files_[chosen.file].text;
    if (chosen.call >= static_cast<int>(text.calls.size())) return nullptr;
    const MissionCall& call = text.calls[chosen.call];
    return call.state == CallState::Readable ? &call : nullptr;
}

void frmMission::lstAufrufe_Choose() {
    // Emptied first: the findings of a call chosen anew show from their top.
    findings_->clear();
    const Chosen chosen = ChosenCall();
    const bool readable = ChosenReadable() != nullptr;
    load_->setEnabled(readable);
    writeBack_->setEnabled(readable);
    // The index into files_ is reached only when readable holds, which proves it in range. The
    // first call of a chain has none before it, so the button stays off there.
    continue_->setEnabled(readable && files_[chosen.file].chains.BeforeOf(static_cast<std::size_t>(chosen.call)));
    reread_->setEnabled(!openedPath_.isEmpty());
    if (chosen.file < 0) return;
    const MissionFile& file = files_[chosen.file];
    // A row with a file but no call stands for a file that could not be read; its problem takes
    // the place of findings.
    if (chosen.call < 0) {
        findings_->SetOnlyRow("nicht lesbar", file.problem, true);
        return;
    }
    const MissionCall& call = file.text.calls[chosen.call];
    if (call.state == CallState::Commented) {
        findings_->SetOnlyRow("Kommentar",
                              "Der Aufruf steht in einem Kommentar. Er wird weder geladen noch geschrieben.", false);
        return;
    }
    if (call.state == CallState::Unreadable) {
        findings_->SetOnlyRow("nicht lesbar", ToQString(call.reason), true);
        return;
    }
    findings_->SetFindings(MissionFindingsOf(file, static_cast<std::size_t>(chosen.call)), false);
}

void frmMission::chkNurBefunde_Click() {
    // Filtering moves the rows, so the place is remembered first and looked up again afterwards.
    const Chosen chosen = ChosenCall();
    callList_->ShowOnlyFindings(onlyFindings_->isChecked());
    Choose(chosen);
}

void frmMission::cmdLaden_Click() {
    const MissionCall* call = ChosenReadable();
    if (call == nullptr) return;
    const MissionFile& file = files_[ChosenCall().file];
    const QString where = QStringLiteral("%1, Zeile %2").arg(QFileInfo(file.shownName).fileName()).arg(call->line);
    status_->setText(QStringLiteral("Geladen aus %1.").arg(where));
    // Set before both signals, so that a receiver asking MissionShown() already gets the mission
    // of this call.
    loaded_ = {file.path, ChosenCall().call};
    emit MissionShownChanged();
    emit LoadRequested(QStringLiteral("Laden aus %1").arg(where), call->values);
}

void frmMission::cmdZurueckschreiben_Click() {
    const MissionCall* call = ChosenReadable();
    if (call == nullptr) return;
    const Chosen chosen = ChosenCall();
    MissionFile& file = files_[chosen.file];
    // Takes the file by a reference that can be changed: after a successful write it holds the
    // text read anew, so call must not be used below this line.
    const WriteOutcome outcome = WriteCallBack(file, call->end, values_.Values(), backups_);
    status_->setText(outcome.message);
    switch (outcome.kind) {
        case WriteOutcome::Written:
            // The file read anew: its names, and for mission.sqm its things.
            CheckMission(files_);
            ShowHeading();
            ShowCalls();
            emit MissionShownChanged();
            break;
        case WriteOutcome::Unchanged: break;
        case WriteOutcome::ChangedOnDisk:
            // The new reading runs in the background and the write is not repeated after it; the
            // user has to ask for it again.
            if (AskInNoticeBox(this, "Mission", outcome.message + "\n\nJetzt neu einlesen?", "Neu einlesen",
                               "Nicht jetzt"))
                cmdNeuEinlesen_Click();
            break;
        case WriteOutcome::Refused: ShowNotice(outcome.message); break;
    }
}

// The chosen call loaded, unless it is, with its start where the camera of
// the call before it in its chain ends: one step, as a load is.
void frmMission::cmdAnschliessen_Click() {
    const MissionCall* call = ChosenReadable();
    if (call == nullptr) return;
    const Chosen chosen = ChosenCall();
    const MissionFile& file = files_[chosen.file];
    const auto index = static_cast<std::size_t>(chosen.call);
    const std::optional<CallBefore> before = file.chains.BeforeOf(index);
    if (!before) return;
    // Path and index must both match, since the same index occurs in several files. For a loaded
    // call the present field values are the basis, so that edits not yet written survive;
    // otherwise the file's values are.
    const bool loaded = loaded_.path == file.path && loaded_.call == chosen.call;
    ParameterValues values = loaded ? values_.Values() : call->values;
    const ChainContinuation continuation = ContinuePrevious(file.text, file.chains, index, values, TargetsOf(file));
    // Leaves before loaded_ is set or a signal is sent, so a failed continuation changes nothing
    // but the status line.
    if (!continuation.problem.empty()) {
        status_->setText(ToQString(continuation.problem));
        ShowNotice(ToQString(continuation.problem));
        return;
    }
    // Replaces just the fields the continuation names; the others keep the values chosen above.
    for (const FieldText& text : continuation.texts) values[text.index] = text.text;
    loaded_ = {file.path, chosen.call};
    const QString step = QStringLiteral("An Aufruf %1 anschließen").arg(before->place);
    status_->setText(QStringLiteral("%1, Zeile %2: Start an das Ende von Aufruf %3 gelegt.")
                         .arg(QFileInfo(file.shownName).fileName())
                         .arg(call->line)
                         .arg(before->place));
    emit MissionShownChanged();
    emit LoadRequested(step, values);
}

void frmMission::cmdNeuEinlesen_Click() {
    // Goes through the same background reading as a first opening. The choice comes back by its
    // indices, so a changed file may have another call at that place.
    if (!openedPath_.isEmpty()) Open(openedPath_);
}

void frmMission::ShowNotice(const QString& text) { ShowNoticeBox(this, "Mission", text); }

}  // namespace tolvane3::ui
