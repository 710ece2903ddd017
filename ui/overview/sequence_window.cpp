#include "ui/overview/sequence_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include "ui/findings_list.h"
#include "ui/fonts.h"
#include "ui/overview/camera_picture.h"
#include "ui/overview/plan_view.h"
#include "ui/overview/strip_view.h"
#include "ui/overview/time_line.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

bool SameFindings(const std::vector<Finding>& a, const std::vector<Finding>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Finding& x, const Finding& y) {
        return x.kind == y.kind && x.text == y.text && x.fields == y.fields;
    });
}

}  // namespace

frmAblauf::frmAblauf(QWidget* owner)
    : QWidget(owner, Qt::Window),
      plan_(new PlanView(this)),
      camera_(new CameraPicture(this)),
      timeLine_(new TimeLine(this)),
      // The kind column holds "Fehler" or "Hinweis".
      findings_(new FindingsList(FindingsList::Lines::One, "Hinweis", this)),
      worldRow_(new QWidget(this)),
      showMission_(new QCheckBox("Missionsobjekte zeigen", worldRow_)),
      inPictureRow_(new QWidget(this)),
      inPicture_(new QLabel(inPictureRow_)),
      wholeChain_(new QCheckBox("Ganze Kette", this)),
      playChain_(new QPushButton("Kette abspielen", this)),
      chainPlace_(new QLabel(this)) {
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
    // Shown while a mission's thing is the target: where its things stand
    // comes from mission.sqm, as the mission starts.
    showMission_->setObjectName("chkMission");
    showMission_->setChecked(true);
    connect(showMission_, &QCheckBox::toggled, this, &frmAblauf::chkMission_Click);
    auto* source = new QLabel("Positionen aus mission.sqm, Stand beim Missionsstart", worldRow_);
    source->setObjectName("lblMissionsstand");
    auto* worldLayout = new QHBoxLayout(worldRow_);
    worldLayout->setContentsMargins(0, 0, 0, 0);
    worldLayout->addWidget(showMission_);
    worldLayout->addSpacing(12);
    worldLayout->addWidget(source, 1);
    worldRow_->setObjectName("frmMissionsobjekte");
    worldRow_->hide();
    // The line changes with every moment while playing: it stands in a row
    // of its own outside the window's layout, so that a new text never lays
    // the window out again. Opaque and of a fixed size, a new text repaints
    // the label alone and asks its row for no layout. The names come from
    // the mission's file: shown as written, never as markup.
    inPicture_->setObjectName("lblImBild");
    inPicture_->setTextFormat(Qt::PlainText);
    inPicture_->setAutoFillBackground(true);
    inPictureRow_->setFixedHeight(inPicture_->sizeHint().height());
    inPictureRow_->installEventFilter(this);
    inPicture_->installEventFilter(this);
    inPictureRow_->hide();
    connect(camera_, &CameraPicture::InPictureChanged, this, &frmAblauf::ShowInPicture);

    auto* cameraColumn = new QVBoxLayout;
    cameraColumn->setSpacing(2);
    cameraColumn->addWidget(camera_, 1);
    cameraColumn->addWidget(inPictureRow_);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(plan_, 4);
    pictures->addLayout(cameraColumn, 5);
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

    // Beside the time line while the loaded call stands in a script's chain.
    playChain_->setObjectName("cmdKetteAbspielen");
    playChain_->hide();
    connect(playChain_, &QPushButton::clicked, this, &frmAblauf::cmdKetteAbspielen_Click);
    wholeChain_->setObjectName("chkKette");
    wholeChain_->hide();
    connect(wholeChain_, &QCheckBox::toggled, this, &frmAblauf::chkKette_Click);
    chainPlace_->setObjectName("lblKette");
    chainPlace_->setMinimumWidth(
        chainPlace_->fontMetrics().horizontalAdvance("Kette 888: Aufruf 8888 von 8888 (Ort und Länge unbekannt)"));
    chainPlace_->hide();
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeLine_, 1);
    timeRow->addWidget(playChain_);
    timeRow->addWidget(wholeChain_);
    timeRow->addWidget(chainPlace_);

    findings_->setObjectName("lstBefunde");
    findings_->setAccessibleName("Befunde");
    connect(findings_, &FindingsList::FieldChosen, this, &frmAblauf::FindingChosen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(pictures, 3);
    layout->addWidget(worldRow_);
    layout->addLayout(timeRow);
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

void frmAblauf::SetMission(ShownMission mission) {
    chain_.Set(mission.chain, mission.targets);
    mission_.Set(std::move(mission));
    // The camera shows the chosen call until the time line is shown anew:
    // the new chain may have fewer calls.
    cameraCall_.reset();
    if (!chain_.Has()) wholeChain_->setChecked(false);
}

void frmAblauf::Analyse(const ParameterValues& values) {
    overview_ = AnalyseSequence(values);
    mission_.AddFindings(overview_.findings, values[TargetIndex]);
    chain_.Update(values);
    ShowWorld(values[TargetIndex]);
    ShowSequence();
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

// The mission's things around the thing the target names, if it names one.
void frmAblauf::ShowWorld(const std::string& target) {
    shownTarget_ = target;
    const std::optional<ShownWorld> world = mission_.Around(target);
    const bool shown = world && showMission_->isChecked();
    shownWorld_ = shown ? world : std::nullopt;
    plan_->SetWorld(shownWorld_);
    camera_->SetWorld(CameraWorld());
    // Shown while the mission is open, so that the pictures keep their size
    // while a name is typed.
    worldRow_->setVisible(mission_.Open());
    showMission_->setEnabled(world.has_value());
    inPictureRow_->setVisible(mission_.Open() && showMission_->isChecked());
    ShowInPicture();
}

bool frmAblauf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inPictureRow_ && event->type() == QEvent::Resize) {
        inPicture_->setFixedSize(inPictureRow_->size());
        ShowInPicture();
    }
    // A tooltip reads its text as markup when it looks like markup: the
    // line's names are shown as written, on one line.
    if (watched == inPicture_ && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           Qt::convertFromPlainText(inPicture_->toolTip(), Qt::WhiteSpaceNoWrap), inPicture_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAblauf::ShowInPicture() {
    const QString names = camera_->InPicture();
    const QString text = QStringLiteral("Im Bild: %1").arg(names.isEmpty() ? QStringLiteral("–") : names);
    const int room = inPictureRow_->width();
    if (text == inPictureWhole_ && room == inPictureRoom_) return;
    inPictureWhole_ = text;
    inPictureRoom_ = room;
    inPicture_->setToolTip(text);
    inPicture_->setAccessibleName(text);
    // Too long for the row, the names are cut in the middle, so that how
    // many more there are stays in sight; the tooltip and the view's
    // description hold it whole. Measured whole: a bitmap font's widest
    // letter says less than its letters take.
    const QFontMetrics metrics(inPicture_->font());
    const bool fits = room <= 0 || metrics.horizontalAdvance(text) <= room;
    inPicture_->setText(fits ? text : metrics.elidedText(text, Qt::ElideMiddle, room));
}

void frmAblauf::chkMission_Click() { ShowWorld(shownTarget_); }

std::optional<ShownWorld> frmAblauf::CameraWorld() {
    if (!cameraCall_ || !chain_.Holds(*cameraCall_)) return shownWorld_;
    if (!showMission_->isChecked()) return std::nullopt;
    return mission_.Around(chain_.TargetOf(*cameraCall_));
}

bool frmAblauf::ChainPlaying() const { return chain_.Has() && wholeChain_->isChecked(); }

ShownChain::Moment frmAblauf::MomentAt(double seconds) const {
    if (!ChainPlaying()) return {chain_.Chosen(), seconds, seconds};
    return chain_.At(seconds);
}

void frmAblauf::ShowSequence() {
    const bool chain = ChainPlaying();
    playChain_->setVisible(chain_.Has());
    wholeChain_->setVisible(chain_.Has());
    chainPlace_->setVisible(chain_.Has());
    plan_->SetChain(chain ? chain_.PlanPaths() : std::vector<std::optional<PlanView::ChainPath>>{},
                    chain ? chain_.PlanCuts() : QList<QLineF>{});
    timeLine_->SetDuration(chain ? std::optional<double>(chain_.Play().time.length) : overview_.duration);
    timeLine_->SetMarks(chain ? chain_.Play().time.starts : std::vector<double>{});
    const ShownChain::Moment moment = MomentAt(timeLine_->Time());
    plan_->FollowCall(chain_.OtherCall(moment));
    plan_->SetOverview(overview_, moment.time);
    ShowCamera(moment, true);
    for (StripView* strip : strips_) strip->SetOverview(overview_, moment.chosenTime);
}

// The camera of the call the moment falls in: the chosen call's as the
// fields hold it, another's as its file holds it, with the mission around
// that call's own target.
void frmAblauf::ShowCamera(const ShownChain::Moment& moment, bool anew) {
    const std::optional<std::size_t> call = chain_.OtherCall(moment);
    if (chain_.Has()) {
        const QString place = chain_.CallText(moment.call);
        if (place != chainPlace_->text()) chainPlace_->setText(place);
    }
    if (!anew && call == cameraCall_) {
        camera_->ShowTime(moment.time);
        return;
    }
    cameraCall_ = call;
    if (call)
        camera_->SetOverview(chain_.OverviewOf(*call), chain_.TargetOf(*call), moment.time);
    else
        camera_->SetOverview(overview_, shownTarget_, moment.time);
    camera_->SetWorld(CameraWorld());
}

void frmAblauf::ShowTime(double seconds) {
    const ShownChain::Moment moment = MomentAt(seconds);
    plan_->FollowCall(chain_.OtherCall(moment));
    plan_->ShowTime(moment.time);
    ShowCamera(moment, false);
    for (StripView* strip : strips_) strip->ShowTime(moment.chosenTime);
}

void frmAblauf::chkKette_Click(bool checked) {
    // The moment stays: the chosen call's time becomes the chain's time at
    // that moment of the chosen call, and back.
    const double t = timeLine_->Time();
    double next = t;
    if (chain_.Has()) next = checked ? chain_.ChainTimeOf(t) : chain_.At(t).chosenTime;
    timeLine_->Stop();
    ShowSequence();
    timeLine_->SetTime(next);
    ShowTime(timeLine_->Time());
}

void frmAblauf::cmdKetteAbspielen_Click() {
    if (!chain_.Has()) return;
    wholeChain_->setChecked(true);
    timeLine_->PlayFrom(0);
}

void frmAblauf::ShowFindings() {
    shownFindings_ = overview_.findings;
    findings_->SetFindings(shownFindings_, true);
}

QString frmAblauf::Summary() const {
    if (!overview_.duration) return QStringLiteral("Ablauf unbekannt: Feld %1 ist keine Zahl.").arg(DurationIndex);
    const double end = std::max(0.0, *overview_.duration);
    QString summary = QStringLiteral("Ablauf über %1 s; am Ende:").arg(picture::Number(end));
    QStringList parts;
    for (const MovementCurve& curve : overview_.curves) {
        parts << (curve.available ? QString::fromStdString(ValueText(curve.movement, curve.ValueAt(end)))
                                  : QString::fromUtf8(FieldsOf(curve.movement).valueWord) + " unbekannt");
    }
    return summary + ' ' + parts.join(", ") + '.';
}

}  // namespace tolvane3::ui
