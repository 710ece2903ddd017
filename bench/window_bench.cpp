// The real main window against bare Qt widgets doing the least the same
// work needs: a keystroke and the start of the window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/floor_pairs.h"
#include "bench/populated_mission.h"
#include "ui/main_window.h"
#include "ui/mission/mission_window.h"
#include "ui/overview/overview_picture.h"
#include "ui/overview/plan_view.h"
#include "ui/overview/sequence_window.h"
#include "ui/overview/strip_view.h"
#include "ui/overview/time_line.h"

namespace tolvane3::bench {

namespace {

struct Element {
    enum Kind { Label, Edit, Line } kind;
    QRect geometry;  // in the window's client coordinates
    QString text;
};

// The labels, fields and lines of the real window, flattened, so that the
// floor window holds the same number of each at the same places.
std::vector<Element> ElementsOf(const ui::frmTolvane3& window) {
    std::vector<Element> elements;
    QWidget* client = window.centralWidget();
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        const QRect geometry(widget->mapTo(client, QPoint(0, 0)), widget->size());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            elements.push_back({Element::Label, geometry, label->text()});
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            elements.push_back({Element::Edit, geometry, edit->text()});
        } else if (widget->objectName().contains("Line") || widget->objectName().contains("Rule")) {
            elements.push_back({Element::Line, geometry, {}});
        }
    }
    return elements;
}

std::unique_ptr<QWidget> FloorWindow(const std::vector<Element>& elements) {
    auto window = std::make_unique<QWidget>();
    window->resize(747, 561);
    for (const Element& e : elements) {
        QWidget* widget = e.kind == Element::Label  ? new QLabel(e.text, window.get())
                          : e.kind == Element::Edit ? static_cast<QWidget*>(new QLineEdit(e.text, window.get()))
                                                    : new QWidget(window.get());
        widget->setGeometry(e.geometry);
    }
    return window;
}

void TypeOneCharacter(QLineEdit* field, bool add, Qt::Key key = Qt::Key_A) {
    if (add)
        QTest::keyClick(field, key, Qt::NoModifier);
    else
        QTest::keyClick(field, Qt::Key_Backspace);
}

// One key into a field of the real window and back, over and over; with the
// overview "Ablauf der Sequenz" open if asked, and with the repaints each
// key causes if asked. The name in Text(0) moves no curve; a digit added to
// the start distance in Text(1) ("20" and "205") moves the path, one strip
// and the findings.
struct Typing {
    int field;
    Qt::Key key;
};
constexpr Typing IntoTheName{0, Qt::Key_A};
constexpr Typing IntoTheDistance{1, Qt::Key_5};

[[gnu::noinline]] void MeasuredKey(QLineEdit* field, bool add, Qt::Key key, bool repaint) {
    TypeOneCharacter(field, add, key);
    if (repaint) QCoreApplication::processEvents();
}

// With a mission folder given, its mission is open and its things shown
// around the target that field 0 then names.
void TypeIntoTheWindow(benchmark::State& state, bool overviewOpen, bool repaint, Typing typing = IntoTheName,
                       const QString& mission = {}) {
    ui::frmTolvane3 window;
    window.show();
    window.Timer1_Timer();
    if (overviewOpen) window.findChild<QAction*>("mnuAblauf")->trigger();
    if (!mission.isEmpty()) {
        window.OpenMission(mission);
        while (window.MissionWindow()->Reading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        window.findChild<QLineEdit*>("Text(0)")->setText(PopulatedTarget);
        QCoreApplication::processEvents();
    }
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(typing.field));
    auto* box = window.findChild<QLineEdit*>("TextBox");
    window.activateWindow();
    field->setFocus();
    field->end(false);
    bool add = true;
    QCoreApplication::processEvents();
    // How many of the mission's things the plan holds after each of the two
    // keys, told beside the time.
    if (!mission.isEmpty()) {
        const auto* plan = window.findChild<ui::PlanView*>("Draufsicht");
        for (const char* after : {"inPlanAdded", "inPlanRemoved"}) {
            MeasuredKey(field, add, typing.key, true);
            add = !add;
            state.counters[after] = plan != nullptr ? double(plan->ThingsShown().size()) : 0;
        }
        if (state.counters["inPlanAdded"] == 0) state.SkipWithError("the mission's things are not shown");
    }
    for (auto _ : state) {
        MeasuredKey(field, add, typing.key, repaint);
        add = !add;
        benchmark::DoNotOptimize(box->text().size());
    }
}

// The benchmarks' mission, written once, in a folder of its own.
const QString& PopulatedMissionFolder() {
    static QTemporaryDir folder;
    static const QString path = [] {
        std::ofstream(folder.filePath("mission.sqm").toStdString(), std::ios::binary) << PopulatedMission();
        return folder.path();
    }();
    return path;
}

// The overview open beside the main window, its pictures painted once.
ui::frmAblauf* OpenOverview(ui::frmTolvane3& window) {
    window.show();
    window.Timer1_Timer();
    window.findChild<QAction*>("mnuAblauf")->trigger();
    auto* overview = window.findChild<ui::frmAblauf*>("frmAblauf");
    QCoreApplication::processEvents();
    return overview;
}

// Frames of playing, 16 ms apart on a clock of the benchmark's own, each
// painted before the next: the view, the plan's camera mark, the strips'
// lines. From the end it starts again at 0.
void PlayFrames(benchmark::State& state) {
    ui::frmTolvane3 window;
    ui::TimeLine* line = OpenOverview(window)->TimeAxis();
    qint64 now = 0;
    line->SetClock([&now] { return now; });
    line->cmdAbspielen_Click();
    for (auto _ : state) {
        now += 16;
        line->AdvanceFrame();
        if (!line->Playing()) line->cmdAbspielen_Click();
        QCoreApplication::processEvents();
    }
}

// The plan alone at the size it has in the window, drawn whole each time:
// the path moves between two start distances.
void RepaintThePlan(benchmark::State& state) {
    QSize size;
    {
        ui::frmTolvane3 window;
        size = OpenOverview(window)->findChild<QWidget*>("Draufsicht")->size();
    }
    ParameterValues values;
    for (int i = 0; i < ParameterCount; ++i) values[i] = std::string(ParameterTable[i].startDefault);
    const SequenceOverview near = AnalyseSequence(values);
    values[1] = "21";
    const SequenceOverview far = AnalyseSequence(values);
    ui::PlanView plan;
    plan.resize(size);
    plan.show();
    QCoreApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        plan.SetOverview(flip ? far : near, 0);
        flip = !flip;
        QCoreApplication::processEvents();
    }
}

// A drag of the distance curve's point at the end of interval 1, up and
// down by a few pixels, each move painted before the next: every move writes
// field 8 and moves the curve, with all that follows, as a key would. The
// pointer first goes the system's drag distance, from where the handle
// follows it.
void DragTheCurve(benchmark::State& state) {
    ui::frmTolvane3 window;
    ui::frmAblauf* overview = OpenOverview(window);
    auto* strip = overview->findChild<ui::OverviewPicture*>("Streifen(0)");
    QCoreApplication::processEvents();
    QPoint grip;
    for (const Handle& handle : strip->Handles().Handles())
        if (handle.kind == HandleKind::IntervalEnd && handle.interval == 0) grip = strip->PlaceOf(handle).toPoint();
    QTest::mousePress(strip, Qt::LeftButton, {}, grip);
    const QPoint followed = grip - QPoint(0, QApplication::startDragDistance());
    QTest::mouseMove(strip, followed);
    QCoreApplication::processEvents();
    bool up = true;
    for (auto _ : state) {
        QTest::mouseMove(strip, followed - QPoint(0, up ? 6 : 0));
        up = !up;
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(strip, Qt::LeftButton, {}, followed);
}

}  // namespace

void RegisterWindowBenchmarks() {
    // At scale 2 only, where playing costs most: make bench runs this case
    // in a second run with QT_SCALE_FACTOR=2.
    if (qApp->devicePixelRatio() == 2) {
        RegisterPair("PlaybackFrame", {1.0}, PlayFrames, RepaintThePlan);
    }

    RegisterPair(
        "Keystroke", {1.5}, [](benchmark::State& state) { TypeIntoTheWindow(state, false, false); },
        [](benchmark::State& state) {
            QWidget window;
            auto* field = new QLineEdit("Jeep", &window);
            auto* box = new QLineEdit(&window);
            window.show();
            field->setFocus();
            field->end(false);
            ui::frmTolvane3 reference;
            reference.Timer1_Timer();
            const QString line = reference.findChild<QLineEdit*>("TextBox")->text();
            const QString lines[2] = {line, QString(line).replace(1, 4, "Jeepa")};
            bool add = true;
            for (auto _ : state) {
                TypeOneCharacter(field, add);
                box->setText(lines[add ? 1 : 0]);
                add = !add;
                benchmark::DoNotOptimize(box->text().size());
            }
        });

    // The overview follows every rebuilt line: analysis, repaint requests
    // and, where the findings change, the list.
    RegisterPair(
        "KeystrokeWithOverview", {1.5}, [](benchmark::State& state) { TypeIntoTheWindow(state, true, true); },
        [](benchmark::State& state) { TypeIntoTheWindow(state, false, true); });
    RegisterPair(
        "KeystrokeMovingACurve", {3.5},
        [](benchmark::State& state) { TypeIntoTheWindow(state, true, true, IntoTheDistance); },
        [](benchmark::State& state) { TypeIntoTheWindow(state, false, true, IntoTheDistance); });

    // The same key with a mission of 10,000 things open and shown around
    // the target: the pictures ask for the things by place.
    RegisterPair(
        "KeystrokeMovingACurveWithMission", {1.2},
        [](benchmark::State& state) {
            TypeIntoTheWindow(state, true, true, IntoTheDistance, PopulatedMissionFolder());
        },
        [](benchmark::State& state) { TypeIntoTheWindow(state, true, true, IntoTheDistance); });

    // Against the key that moves a curve with the overview open.
    RegisterPair("DragStep", {1.1}, DragTheCurve,
                 [](benchmark::State& state) { TypeIntoTheWindow(state, true, true, IntoTheDistance); });

    RegisterPair(
        "WindowStart", {1.2},
        [](benchmark::State& state) {
            for (auto _ : state) {
                auto window = std::make_unique<ui::frmTolvane3>();
                window->show();
                window->Timer1_Timer();
                state.PauseTiming();
                window.reset();
                state.ResumeTiming();
            }
        },
        [](benchmark::State& state) {
            const auto elements = ElementsOf(ui::frmTolvane3());
            for (auto _ : state) {
                auto window = FloorWindow(elements);
                window->show();
                state.PauseTiming();
                window.reset();
                state.ResumeTiming();
            }
        });
}

}  // namespace tolvane3::bench
