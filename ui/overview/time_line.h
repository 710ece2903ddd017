// The time line under the overview's pictures: a slider over 0...T in steps
// of 0.1 s, a button that plays the sequence in real time, and a label with
// the chosen time. Playing follows a clock, so that a late frame skips time
// instead of slowing the sequence down.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace tolvane3::ui {

class TimeLine : public QWidget {
    Q_OBJECT

public:
    // Milliseconds from any fixed moment; tests hand in their own.
    using Clock = std::function<qint64()>;

    explicit TimeLine(QWidget* parent = nullptr);

    // The length of the sequence, when field 4 holds a number. The chosen
    // time stays, clamped to it for showing; with no positive length the line is
    // disabled and says why. Emits nothing: the caller reads Time().
    void SetDuration(std::optional<double> duration);

    double Time() const { return time_; }
    bool Playing() const;
    void SetClock(Clock clock);

    // The button: plays from the chosen time (from 0 when at the end), or stops.
    void cmdAbspielen_Click();
    // Chooses a time, as the slider does.
    void SetTime(double seconds);
    // Plays from `seconds`, or from the end's nearest time.
    void PlayFrom(double seconds);
    void Stop();
    // Marks on the line at these times, the starts of a chain's calls; none:
    // no marks.
    void SetMarks(std::vector<double> seconds);
    const std::vector<double>& Marks() const;
    // One frame of playing: the time the clock says, at most the end.
    void AdvanceFrame();

signals:
    void TimeChanged(double seconds);

private:
    void sldZeit_Change(int value);
    void ShowTime();
    void ShowMarks();
    double Step() const;

    QPushButton* cmdAbspielen_;
    class MarkedSlider;
    MarkedSlider* sldZeit_;
    QLabel* lblZeit_;
    QTimer* frames_;
    Clock clock_;
    std::vector<double> marks_;
    double duration_ = 0;  // 0 while there is no time line
    double time_ = 0;
    // The time the user chose or playing reached; a shorter sequence shows
    // it clamped, and one that grows again (or a field typed anew) shows it
    // again.
    double chosen_ = 0;
    double playedFrom_ = 0;
    qint64 playedSince_ = 0;
};

// A time as the label shows it: one decimal, a decimal point; from 1e7 s
// on in the short scientific form of computed numbers.
QString SecondsText(double seconds);
// "12.5 s von 30 s": the chosen time never shown past the length; at the
// end, the length itself.
QString TimeText(double seconds, double duration);

}  // namespace tolvane3::ui
