#include "ui/overview/sequence_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/line/script_number.h"
#include "ui/fonts.h"
#include "ui/overview/camera_picture.h"
#include "ui/overview/plan_view.h"
#include "ui/overview/strip_view.h"
#include "ui/overview/time_line.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

constexpr int FieldRole = Qt::UserRole;

QString KindText(FindingKind kind) { return kind == FindingKind::Error ? "Fehler" : "Hinweis"; }

bool SameFindings(const std::vector<Finding>& a, const std::vector<Finding>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Finding& x, const Finding& y) {
        return x.kind == y.kind && x.text == y.text && x.fields == y.fields;
    });
}

// Each setting repaints the row, so only what differs is set.
void ShowRow(QTreeWidgetItem* item, const QString& kind, const QString& text, const QVariant& field,
             const QBrush& kindColour) {
    const Qt::ItemFlags flags = field.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    if (item->flags() != flags) item->setFlags(flags);
    if (item->text(0) != kind) item->setText(0, kind);
    if (item->text(1) != text) item->setText(1, text);
    if (item->data(0, FieldRole) != field) item->setData(0, FieldRole, field);
    if (item->foreground(0) != kindColour) item->setForeground(0, kindColour);
}

// Every finding is one line in the list's font, so one row's measure is
// every row's. Qt measures the first row's texts anew on every change of
// that row, and a key that changes a finding changes it several times; the
// list never sizes its columns by their contents.
class OneLineRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!measured_ || measuredFont_ != option.font) {
            measured_ = QStyledItemDelegate::sizeHint(option, index);
            measuredFont_ = option.font;
        }
        return *measured_;
    }

private:
    mutable std::optional<QSize> measured_;
    mutable QFont measuredFont_;
};

}  // namespace

frmAblauf::frmAblauf(QWidget* owner)
    : QWidget(owner, Qt::Window),
      plan_(new PlanView(this)),
      camera_(new CameraPicture(this)),
      timeLine_(new TimeLine(this)),
      findings_(new QTreeWidget(this)) {
    setObjectName("frmAblauf");
    setWindowTitle("Ablauf der Sequenz");
    setFont(StandardFont());
    setAttribute(Qt::WA_DeleteOnClose, true);
    // The main window's view: it never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* note = new QLabel("Näherung aus den Parametern; im Spiel entscheidet das Script.", this);
    note->setObjectName("lblNaeherung");

    auto* stripColumn = new QVBoxLayout;
    stripColumn->setSpacing(4);
    for (int m = 0; m < MovementCount; ++m) {
        strips_[m] = new StripView(static_cast<Movement>(m), this);
        stripColumn->addWidget(strips_[m]);
    }
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(plan_, 4);
    pictures->addWidget(camera_, 5);
    pictures->addLayout(stripColumn, 4);
    connect(timeLine_, &TimeLine::TimeChanged, this, &frmAblauf::ShowTime);
    for (OverviewPicture* picture :
         std::initializer_list<OverviewPicture*>{plan_, strips_[0], strips_[1], strips_[2], strips_[3]}) {
        connect(&picture->Handles(), &PictureHandles::Moved, this, &frmAblauf::HandleMoved);
        connect(&picture->Handles(), &PictureHandles::Released, this, &frmAblauf::HandleReleased);
    }
    // The space bar plays and stops wherever the focus is in the window.
    auto* playKey = new QShortcut(Qt::Key_Space, this);
    playKey->setObjectName("tasteAbspielen");
    connect(playKey, &QShortcut::activated, timeLine_, &TimeLine::cmdAbspielen_Click);

    findings_->setObjectName("lstBefunde");
    findings_->setAccessibleName("Befunde");
    findings_->setColumnCount(2);
    findings_->setHeaderLabels({"Art", "Befund"});
    findings_->setRootIsDecorated(false);
    findings_->setUniformRowHeights(true);
    findings_->setItemDelegate(new OneLineRows(findings_));
    findings_->setWordWrap(false);
    findings_->header()->setStretchLastSection(true);
    // The kind column holds "Fehler" or "Hinweis": sized once, not measured
    // on every change of the list.
    findings_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    findings_->header()->resizeSection(0, std::max(findings_->header()->sectionSizeHint(0),
                                                   findings_->fontMetrics().horizontalAdvance("Hinweis") + 16));
    findings_->setMinimumHeight(110);
    connect(findings_, &QTreeWidget::itemActivated, this, &frmAblauf::Finding_Choose);
    connect(findings_, &QTreeWidget::itemClicked, this, &frmAblauf::Finding_Choose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(pictures, 3);
    layout->addWidget(timeLine_);
    layout->addWidget(findings_, 1);
    // Tab as the window reads: the plan, the strips from top to bottom, then
    // the time line and the findings, which follow already.
    setTabOrder(plan_, strips_[0]);
    for (int m = 1; m < MovementCount; ++m) setTabOrder(strips_[m - 1], strips_[m]);
    resize(1100, 620);
}

frmAblauf::~frmAblauf() { hide(); }

void frmAblauf::OpenOver(const QWidget* owner) {
    create();  // see ShowCentredOver
    ShowCentredOver(this, owner);
}

void frmAblauf::Show(const ParameterValues& values) {
    overview_ = AnalyseSequence(values);
    timeLine_->SetDuration(overview_.duration);
    const double t = timeLine_->Time();
    plan_->Show(overview_, t);
    camera_->Show(overview_, values[TargetIndex], t);
    for (StripView* strip : strips_) strip->Show(overview_, t);
    // Screen readers are told only when the summary changes, not every key.
    const QString summary = Summary();
    plan_->SetSummary(summary);
    for (StripView* strip : strips_) strip->SetSummary(summary);
    ShowHandles(values);
    // Rebuilt only when the findings change: most keys leave them alone.
    if (!SameFindings(overview_.findings, shownFindings_) || findings_->topLevelItemCount() == 0) ShowFindings();
}

// Each picture its own handles: the plan the start, each strip those of
// its movement.
void frmAblauf::ShowHandles(const ParameterValues& values) {
    std::vector<Handle> plan;
    std::array<std::vector<Handle>, MovementCount> strips;
    for (const Handle& handle : ListHandles(values)) {
        if (handle.kind == HandleKind::PlanStart)
            plan.push_back(handle);
        else
            strips[static_cast<int>(handle.movement)].push_back(handle);
    }
    plan_->SetHandles(values, std::move(plan));
    for (int m = 0; m < MovementCount; ++m) strips_[m]->SetHandles(values, std::move(strips[m]));
}

void frmAblauf::ShowTime(double seconds) {
    plan_->ShowTime(seconds);
    camera_->ShowTime(seconds);
    for (StripView* strip : strips_) strip->ShowTime(seconds);
}

// The rows are changed in place, and only those that differ: clearing the
// list would make it lay out all rows and its header anew.
void frmAblauf::ShowFindings() {
    shownFindings_ = overview_.findings;
    // A chosen row now shows another finding: it is no longer chosen.
    findings_->clearSelection();
    const int rows = std::max<int>(1, static_cast<int>(shownFindings_.size()));
    while (findings_->topLevelItemCount() > rows) delete findings_->takeTopLevelItem(rows);
    while (findings_->topLevelItemCount() < rows) new QTreeWidgetItem(findings_);
    if (shownFindings_.empty()) {
        ShowRow(findings_->topLevelItem(0), QString(), "Keine Auffälligkeiten.", QVariant(), QBrush());
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const Finding& finding = shownFindings_[row];
        const bool error = finding.kind == FindingKind::Error;
        ShowRow(findings_->topLevelItem(row), KindText(finding.kind), ToQString(finding.text), finding.fields.front(),
                error ? QBrush(QColor(170, 0, 0)) : QBrush());
    }
}

void frmAblauf::Finding_Choose(QTreeWidgetItem* item) {
    const QVariant field = item->data(0, FieldRole);
    if (field.isValid()) emit FindingChosen(field.toInt());
}

QString frmAblauf::Summary() const {
    if (!overview_.duration) return QStringLiteral("Ablauf unbekannt: Feld %1 ist keine Zahl.").arg(DurationIndex);
    const double end = std::max(0.0, *overview_.duration);
    QString summary = QStringLiteral("Ablauf über %1 s; am Ende:").arg(QString::fromStdString(FormatComputed(end)));
    QStringList parts;
    for (const MovementCurve& curve : overview_.curves) {
        parts << (curve.available ? QString::fromStdString(ValueText(curve.movement, curve.ValueAt(end)))
                                  : QString::fromUtf8(FieldsOf(curve.movement).valueWord) + " unbekannt");
    }
    return summary + ' ' + parts.join(", ") + '.';
}

}  // namespace tolvane3::ui
