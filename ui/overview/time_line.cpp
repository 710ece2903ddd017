/*
 * Runs the chosen time of a sequence. The slider, the play button's timer and outside callers all
 * end in SetTime, which stores the time, redraws slider and label and emits TimeChanged. The exact
 * time lives in time_; the slider holds only its nearest whole step, so its signals are blocked
 * whenever code sets it. SetDuration fixes the range and the step size that the marks and the
 * slider depend on.
 */
#include "ui/overview/time_line.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/line/parameter_table.h"
#include "ui/overview/overview_picture.h"

namespace tolvane3::ui {

namespace {

constexpr double StepSeconds = 0.1;
constexpr int StepsPerPage = 10;
// A slider position is an int: a sequence longer than a million steps
// (about 28 hours) gets coarser steps instead of an overflow.
constexpr int StepLimit = 1'000'000;
constexpr int FrameMs = 16;  // about 60 frames a second

}  // namespace

// The slider with short marks across its groove at given times.
class TimeLine::MarkedSlider : public QSlider {
public:
    using QSlider::QSlider;

    // Marks come in slider steps, not seconds, so they must be handed in again whenever the step
    // size changes.
    void SetMarks(std::vector<double> steps) {
        if (steps == steps_) return;
        steps_ = std::move(steps);
        update();
    }
    const std::vector<double>& Steps() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        if (steps_.empty() || maximum() <= minimum()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's centre travels the groove less one handle width. Starting half a handle in
        // puts a mark exactly where that centre stands at the same value.
        const int span = groove.width() - handle.width();
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // Marks closer than this many pixels are one: a long chain's marks
        // would hide the groove.
        constexpr int Closest = 4;
        std::optional<int> last;
        for (const double step : steps_) {
            // Clamped before rounding, so a mark past the end is drawn at the end and a huge one
            // cannot overflow the int.
            const int value = static_cast<int>(std::lround(std::clamp<double>(step, minimum(), maximum())));
            const int x = groove.left() + handle.width() / 2 +
                          QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
            // Measured from the last mark drawn, not the last one skipped: of marks at 10, 12 and
            // 15 pixels, 10 and 15 are drawn. This relies on ascending times, as a mark left of
            // the last one drawn is skipped too.
            if (last && x - *last < Closest) continue;
            last = x;
            painter.drawLine(x, groove.center().y() - 7, x, groove.center().y() - 3);
            painter.drawLine(x, groove.center().y() + 3, x, groove.center().y() + 7);
        }
    }

private:
    std::vector<double> steps_;  // in the slider's steps
};

// One decimal holds eight significant digits up to 1e7 s; beyond, the
// short form of computed numbers.
QString SecondsText(double seconds) {
    if (std::abs(seconds) < 1e7) return QString::number(seconds, 'f', 1);
    return picture::Number(seconds);
}

QString TimeText(double seconds, double duration) {
    const QString length = picture::Number(duration);
    // At the end the length itself, with one decimal where that is exact.
    if (seconds >= duration) {
        // A length of 30 passes and reads "30.0 s"; 30.27 rounds to 30.3, which differs, so the
        // length's own text is used on both sides.
        const bool oneDecimal = std::abs(duration) < 1e7 && std::round(duration * 10) / 10 == duration;
        return QStringLiteral("%1 s von %2 s").arg(oneDecimal ? SecondsText(duration) : length, length);
    }
    QString time = SecondsText(seconds);
    // Rounded up past the length (30.26 of 30.27 s): cut instead.
    if (std::abs(seconds) < 1e7 && std::round(seconds * 10) / 10 > duration)
        time = QString::number(std::floor(seconds * 10) / 10, 'f', 1);
    return QStringLiteral("%1 s von %2 s").arg(time, length);
}

TimeLine::TimeLine(QWidget* parent)
    : QWidget(parent),
      cmdAbspielen_(new QPushButton("Abspielen", this)),
      sldZeit_(new MarkedSlider(Qt::Horizontal, this)),
      lblZeit_(new QLabel(this)),
      frames_(new QTimer(this)) {
    setObjectName("Zeitachse");
    cmdAbspielen_->setObjectName("cmdAbspielen");
    // As wide as its longer caption, so that it does not jump.
    cmdAbspielen_->setMinimumWidth(
        std::max(cmdAbspielen_->sizeHint().width(), cmdAbspielen_->fontMetrics().horizontalAdvance("Anhalten") +
                                                        cmdAbspielen_->sizeHint().width() -
                                                        cmdAbspielen_->fontMetrics().horizontalAdvance("Abspielen")));
    sldZeit_->setObjectName("sldZeit");
    sldZeit_->setAccessibleName("Zeit");
    sldZeit_->setSingleStep(1);
    sldZeit_->setPageStep(StepsPerPage);
    lblZeit_->setObjectName("lblZeit");
    // As wide as the widest time and length (eight digits in the short
    // scientific form), so that no number moves the slider.
    lblZeit_->setMinimumWidth(lblZeit_->fontMetrics().horizontalAdvance("8.8888888e+888 s von 8.8888888e+888 s"));
    frames_->setObjectName("tmrAbspielen");
    frames_->setInterval(FrameMs);
    frames_->setTimerType(Qt::PreciseTimer);

    // The lambda shares ownership of the timer, which therefore lives as long as clock_ or a copy
    // of it.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmdAbspielen_);
    layout->addWidget(sldZeit_, 1);
    layout->addWidget(lblZeit_);

    connect(cmdAbspielen_, &QPushButton::clicked, this, &TimeLine::cmdAbspielen_Click);
    connect(sldZeit_, &QSlider::valueChanged, this, &TimeLine::sldZeit_Change);
    connect(frames_, &QTimer::timeout, this, &TimeLine::AdvanceFrame);
    // Starts without a time line, disabled and with the reason in the label. It needs the widgets
    // created above.
    SetDuration(std::nullopt);
}

void TimeLine::SetClock(Clock clock) { clock_ = std::move(clock); }

bool TimeLine::Playing() const { return frames_->isActive(); }

// Stays at 0.1 s up to 100,000 s; a length of 200,000 s gives steps of 0.2 s. It is never 0, so
// dividing by it works without a duration too.
double TimeLine::Step() const { return std::max(StepSeconds, duration_ / StepLimit); }

void TimeLine::SetDuration(std::optional<double> duration) {
    const bool usable = duration && *duration > 0;
    duration_ = usable ? *duration : 0;
    // Only time_ is clamped, chosen_ keeps its value: with 20 s chosen, a length of 10 shows 10,
    // and a later length of 30 shows 20 again.
    time_ = std::clamp(chosen_, 0.0, duration_);
    if (!usable) Stop();
    setEnabled(usable);
    {
        // Lowering the maximum can move the slider's value. Unblocked, that would reach
        // sldZeit_Change, overwrite chosen_ and emit TimeChanged.
        const QSignalBlocker quiet(sldZeit_);
        // Rounded up so that the end can be reached: 30.27 s gives 303 steps, and sldZeit_Change
        // cuts the last one back to the length. The small subtraction stops a rounding error just
        // above a whole number from adding a step.
        sldZeit_->setMaximum(usable ? static_cast<int>(std::ceil(duration_ / Step() - 1e-9)) : 0);
    }
    ShowMarks();
    ShowTime();
    // Must follow ShowTime, which writes the time into the same label.
    if (!duration) {
        lblZeit_->setText(QStringLiteral("Keine Zeitachse: Feld %1 ist keine Zahl.").arg(DurationIndex));
    } else if (!usable) {
        lblZeit_->setText(
            QStringLiteral("Keine Zeitachse: die Länge (Feld %1) ist nicht größer als 0.").arg(DurationIndex));
    }
}

void TimeLine::cmdAbspielen_Click() {
    if (Playing()) {
        Stop();
        return;
    }
    // Playing from the end would stop at the first frame, hence the return to 0.
    PlayFrom(time_ >= duration_ ? 0 : time_);
}

void TimeLine::PlayFrom(double seconds) {
    if (duration_ <= 0) return;
    SetTime(std::clamp(seconds, 0.0, duration_));
    // These two belong together: the time shown while playing is playedFrom_ plus what the clock
    // has run since playedSince_. Whatever moves the time during playing has to set both anew.
    playedFrom_ = time_;
    playedSince_ = clock_();
    frames_->start();
    cmdAbspielen_->setText("Anhalten");
}

void TimeLine::AdvanceFrame() {
    if (!Playing()) return;
    // Counted from the start of playing, not from the last frame, so errors do not add up. From 2
    // s, with the clock gone from 5000 to 5250, this gives 2.25 s.
    const double t = playedFrom_ + static_cast<double>(clock_() - playedSince_) / 1000;
    // The min lands exactly on duration_, which the test below relies on to stop.
    SetTime(std::min(t, duration_));
    if (time_ >= duration_) Stop();
}

void TimeLine::SetMarks(std::vector<double> seconds) {
    if (seconds == marks_) return;
    marks_ = std::move(seconds);
    // marks_ stays in seconds; ShowMarks converts it with the current step, and SetDuration calls
    // it again when that may have changed.
    ShowMarks();
    QStringList spoken;
    for (const double mark : marks_) spoken << SecondsText(mark) + " s";
    sldZeit_->setAccessibleDescription(
        marks_.empty() ? QString() : QStringLiteral("Aufrufe beginnen bei %1.").arg(spoken.join(", ")));
}

const std::vector<double>& TimeLine::Marks() const { return marks_; }

void TimeLine::ShowMarks() {
    std::vector<double> steps;
    steps.reserve(marks_.size());
    for (const double mark : marks_) steps.push_back(mark / Step());
    sldZeit_->SetMarks(std::move(steps));
}

void TimeLine::Stop() {
    frames_->stop();
    cmdAbspielen_->setText("Abspielen");
}

void TimeLine::sldZeit_Change(int value) {
    // The user moved the slider: playing goes on from there.
    SetTime(std::min(value * Step(), duration_));
    // Without a new anchor the next frame would jump back to where playing had got to. When
    // nothing plays this has no effect, as PlayFrom sets both values itself.
    playedFrom_ = time_;
    playedSince_ = clock_();
}

void TimeLine::SetTime(double seconds) {
    // Stored even when the shown time stays the same: if 20 s is shown clamped as 10, choosing 10
    // must make 10 the time that a longer sequence shows later. Seconds are taken as given; the
    // callers here clamp them first.
    chosen_ = seconds;
    if (seconds == time_) return;
    time_ = seconds;
    ShowTime();
    emit TimeChanged(time_);
}

void TimeLine::ShowTime() {
    {
        // The slider would otherwise send its rounded step back: 1.234 s sits at step 12, and
        // sldZeit_Change would turn the chosen time into 1.2 s.
        const QSignalBlocker quiet(sldZeit_);
        sldZeit_->setValue(static_cast<int>(std::lround(time_ / Step())));
    }
    lblZeit_->setText(TimeText(time_, duration_));
}

}  // namespace tolvane3::ui
