// A script's calls as a chain in the mission window: each call's place in
// its chain, the cut before a call, and "An vorigen anschließen" removing
// it in one step that undoes, redoes and, written back, stays removed.
#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"
#include "ui/mission/mission_call_list.h"
#include "ui/mission/mission_window.h"
#include "ui/overview/camera_picture.h"
#include "ui/overview/plan_view.h"
#include "ui/overview/sequence_window.h"
#include "ui/overview/time_line.h"

using tolvane3::testing::NoticeCatcher;
using tolvane3::ui::CameraPicture;
using tolvane3::ui::frmAblauf;
using tolvane3::ui::frmMission;
using tolvane3::ui::frmTolvane3;
using tolvane3::ui::MissionCallList;
using tolvane3::ui::PlanView;
using tolvane3::ui::TimeLine;

class MissionChainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;

    frmMission* MissionWindow() const { return window->MissionWindow(); }
    QTreeView* Calls() const { return MissionWindow()->findChild<QTreeView*>("lstAufrufe"); }
    QPushButton* Button(const char* name) const { return MissionWindow()->findChild<QPushButton*>(name); }
    QLineEdit* Field(int index) const { return window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(index)); }
    QAction* Undo() const { return window->findChild<QAction*>("mnuRueckgaengig"); }
    QAction* Redo() const { return window->findChild<QAction*>("mnuWiederherstellen"); }

    bool Choose(const QString& file, const QString& line) {
        QAbstractItemModel* model = Calls()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == file && model->index(row, 1).data().toString() == line) {
                Calls()->setCurrentIndex(model->index(row, 0));
                return true;
            }
        }
        return false;
    }
    QString Cell(const QString& file, const QString& line, int column) const {
        QAbstractItemModel* model = Calls()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == file && model->index(row, 1).data().toString() == line)
                return model->index(row, column).data().toString();
        return "(fehlt)";
    }
    QStringList Findings() const {
        QStringList texts;
        auto* list = MissionWindow()->findChild<QTreeWidget*>("lstAufrufBefunde");
        for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(1);
        return texts;
    }
    QStringList StartFields() const {
        return {Field(1)->text(), Field(2)->text(), Field(3)->text(), Field(31)->text()};
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        const QDir fixture(VILLAGE_FIXTURE);
        QDirIterator files(fixture.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = folder->filePath("Dorf.Insel/" + fixture.relativeFilePath(source));
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(QFile::copy(source, target));
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        }
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();
        notices = std::make_unique<NoticeCatcher>();
        window->OpenMission(folder->filePath("Dorf.Insel"));
        QVERIFY(MissionWindow() != nullptr);
        QVERIFY(QTest::qWaitFor([this] { return !MissionWindow()->Reading(); }, 60000));
    }
    void cleanup() {
        notices.reset();
        window.reset();
        folder.reset();
    }

    // The intro's four calls form one chain; the third starts with a cut
    // after the second, and before it has ended.
    void showsEachCallsPlaceInItsChainAndTheCut() {
        const int chain = MissionCallList::ChainColumn;
        QCOMPARE(Cell("scripts/intro.sqs", "4", chain), "Kette 1: 1 von 4");
        QCOMPARE(Cell("scripts/intro.sqs", "8", chain), "Kette 1: 2 von 4");
        QCOMPARE(Cell("scripts/intro.sqs", "11", chain), "Kette 1: 3 von 4");
        QCOMPARE(Cell("scripts/intro.sqs", "14", chain), "Kette 1: 4 von 4");
        QCOMPARE(Cell("mission.sqm", "34", chain), "");
        QVERIFY(Choose("scripts/intro.sqs", "11"));
        QVERIFY2(Findings().contains(
                     "Schnitt nach Aufruf 2: die Kamera springt 11.2 m (Zoom 0.30 → 0.50, Blickrichtung 90°)"),
                 qPrintable(Findings().join('\n')));
        QVERIFY(Findings().contains("beginnt 20 s vor dem Ende von Aufruf 2"));
        QVERIFY(Button("cmdAnschliessen")->isEnabled());
        QVERIFY(Choose("scripts/intro.sqs", "4"));
        QVERIFY(!Button("cmdAnschliessen")->isEnabled());  // the first of its chain
        QVERIFY(Choose("mission.sqm", "34"));
        QVERIFY(!Button("cmdAnschliessen")->isEnabled());  // in no chain
    }

    // Loaded and continued in one step; undone, the fields are as before;
    // redone and written back, the file's call starts where the second
    // ends: read again, the cut is gone and the overlap stays.
    void continuingRemovesTheCutInOneStep() {
        const QStringList before = StartFields();
        QVERIFY(Choose("scripts/intro.sqs", "11"));
        QTest::mouseClick(Button("cmdAnschliessen"), Qt::LeftButton);
        QCOMPARE(StartFields(), (QStringList{"11.18", "2.5", "63.4", "0.3"}));
        QCOMPARE(Field(0)->text(), "Wache1");
        QCOMPARE(Undo()->text(), "Rückgängig: An Aufruf 2 anschließen");

        Undo()->trigger();
        QCOMPARE(StartFields(), before);
        QCOMPARE(Field(0)->text(), "Jeep");
        Redo()->trigger();
        QCOMPARE(StartFields(), (QStringList{"11.18", "2.5", "63.4", "0.3"}));

        QVERIFY(Choose("scripts/intro.sqs", "11"));
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        QVERIFY2(MissionWindow()->findChild<QLabel*>("lblStatus")->text().startsWith("Zurückgeschrieben"),
                 qPrintable(MissionWindow()->findChild<QLabel*>("lblStatus")->text()));
        QTest::mouseClick(Button("cmdNeuEinlesen"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([this] { return !MissionWindow()->Reading(); }, 60000));
        QVERIFY(Choose("scripts/intro.sqs", "11"));
        for (const QString& finding : Findings()) QVERIFY2(!finding.startsWith("Schnitt"), qPrintable(finding));
        QVERIFY(Findings().contains("beginnt 20 s vor dem Ende von Aufruf 2"));
        QVERIFY(notices->Take().empty());
    }

    // Continuing a call loaded and edited starts from its fields, not
    // from the file.
    void continuingALoadedCallKeepsItsEdits() {
        QVERIFY(Choose("scripts/intro.sqs", "11"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        Field(4)->setText("9");
        QTest::mouseClick(Button("cmdAnschliessen"), Qt::LeftButton);
        QCOMPARE(Field(4)->text(), "9");
        QCOMPARE(StartFields(), (QStringList{"11.18", "2.5", "63.4", "0.3"}));
    }

    // Loaded from the intro's second call, the overview plays the whole
    // chain: the time line over its 48 s with a mark at each call's start,
    // the camera through the calls one after another (each with its own
    // target), the plan with the other paths and the two cuts, the strips
    // at the chosen call's time. Edited, the chain follows; switched off,
    // the chosen call's own time line is back.
    void playsTheChainInTheOverview() {
        QVERIFY(Choose("scripts/intro.sqs", "8"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        window->findChild<QAction*>("mnuAblauf")->trigger();
        auto* overview = window->findChild<frmAblauf*>("frmAblauf");
        QVERIFY(overview != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        auto* playChain = overview->findChild<QPushButton*>("cmdKetteAbspielen");
        auto* place = overview->findChild<QLabel*>("lblKette");
        auto* plan = overview->findChild<PlanView*>("Draufsicht");
        auto* camera = overview->findChild<CameraPicture*>();
        auto* time = overview->findChild<QLabel*>("lblZeit");
        TimeLine* line = overview->TimeAxis();
        QVERIFY(playChain->isVisible());
        QCOMPARE(place->text(), "Kette 1: Aufruf 2 von 4");
        QCOMPARE(time->text(), "0.0 s von 30 s");
        QVERIFY(line->Marks().empty());
        (void)plan->grab();
        QVERIFY(plan->CutsShown().isEmpty());

        // Ticked and unticked at 5 s of the chosen call: the same moment,
        // 15 s into the chain, and back.
        auto* wholeChain = overview->findChild<QCheckBox*>("chkKette");
        line->SetTime(5);
        wholeChain->click();
        QCOMPARE(time->text(), "15.0 s von 48 s");
        QCOMPARE(place->text(), "Kette 1: Aufruf 2 von 4");
        wholeChain->click();
        QCOMPARE(time->text(), "5.0 s von 30 s");
        line->SetTime(0);

        auto* slider = overview->findChild<QSlider*>("sldZeit");
        const QImage unmarked = slider->grab().toImage();

        qint64 now = 0;
        line->SetClock([&now] { return now; });
        QVERIFY(!wholeChain->isChecked());
        QTest::mouseClick(playChain, Qt::LeftButton);
        QVERIFY(wholeChain->isChecked());
        QVERIFY(line->Playing());
        QCOMPARE(time->text(), "0.0 s von 48 s");
        QCOMPARE(line->Marks(), (std::vector<double>{0, 10, 20, 28}));
        QVERIFY2(slider->grab().toImage() != unmarked, "the marks are drawn on the slider");
        QCOMPARE(place->text(), "Kette 1: Aufruf 1 von 4");
        (void)plan->grab();  // the plan places what it draws as it paints
        QCOMPARE(plan->CutsShown().size(), 2);

        // Call 1 at 5 s: 20 m north of the officer, over the target.
        now = 5000;
        line->AdvanceFrame();
        QCOMPARE(place->text(), "Kette 1: Aufruf 1 von 4");
        QVERIFY2(camera->accessibleDescription().startsWith("Bei 5.0 s: "),
                 qPrintable(camera->accessibleDescription()));
        const QPointF target = plan->rect().center();
        const std::optional<QPointF> first = plan->CameraShown();
        QVERIFY(first.has_value());

        // Call 3 at 5 s of its own (25 s of the chain): where the cut put
        // it, 10 m north of the guard, looking at the guard.
        now = 25000;
        line->AdvanceFrame();
        QCOMPARE(place->text(), "Kette 1: Aufruf 3 von 4");
        (void)plan->grab();
        const std::optional<QPointF> third = plan->CameraShown();
        QVERIFY(third.has_value());
        const QPointF cutEnd = plan->CutsShown().at(0).p2();
        QVERIFY2(
            QLineF(*third, cutEnd).length() < 0.5,
            qPrintable(
                QStringLiteral("%1,%2 against %3,%4").arg(third->x()).arg(third->y()).arg(cutEnd.x()).arg(cutEnd.y())));
        QVERIFY(first->y() < target.y() + 1);  // north: up
        QVERIFY2(camera->accessibleDescription().startsWith("Bei 5.0 s: Abstand 10 m"),
                 qPrintable(camera->accessibleDescription()));

        // Edited, the chain follows at once: the chosen call runs 40 s.
        line->cmdAbspielen_Click();
        Field(4)->setText("40");
        QCOMPARE(time->text(), "25.0 s von 50 s");
        QCOMPARE(line->Marks(), (std::vector<double>{0, 10, 20, 28}));

        wholeChain->click();
        QVERIFY(!wholeChain->isChecked());
        QVERIFY(line->Marks().empty());
        QCOMPARE(time->text(), "15.0 s von 40 s");  // the chosen call at 25 s of the chain
        QCOMPARE(place->text(), "Kette 1: Aufruf 2 von 4");
        (void)plan->grab();
        QVERIFY(plan->CutsShown().isEmpty());
        QVERIFY(notices->Take().empty());
    }

    // Another chain loaded, or the chain read again shorter, while the
    // camera shows a call the new chain does not have: the camera takes
    // the new chain's call at that time.
    void anotherChainWhileTheCameraShowsALaterCall() {
        QVERIFY(Choose("scripts/dorf.sqs", "7"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        window->findChild<QAction*>("mnuAblauf")->trigger();
        auto* overview = window->findChild<frmAblauf*>("frmAblauf");
        QVERIFY(overview != nullptr);
        QTest::mouseClick(overview->findChild<QPushButton*>("cmdKetteAbspielen"), Qt::LeftButton);
        overview->TimeAxis()->cmdAbspielen_Click();  // stops
        overview->TimeAxis()->SetTime(10);
        auto* place = overview->findChild<QLabel*>("lblKette");
        QCOMPARE(place->text(), "Kette 1: Aufruf 8 von 8 (Ort unbekannt)");

        QVERIFY(Choose("scripts/intro.sqs", "8"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        QVERIFY(overview->findChild<QCheckBox*>("chkKette")->isChecked());
        QCOMPARE(place->text(), "Kette 1: Aufruf 2 von 4");
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), "10.0 s von 48 s");
        QVERIFY(overview->findChild<CameraPicture*>()->accessibleDescription().startsWith("Bei 0.0 s: Abstand 20 m"));
    }

    // A call of no chain offers nothing to play.
    void aCallOfNoChainHasNoChainToPlay() {
        QVERIFY(Choose("mission.sqm", "34"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        window->findChild<QAction*>("mnuAblauf")->trigger();
        auto* overview = window->findChild<frmAblauf*>("frmAblauf");
        QVERIFY(overview != nullptr);
        QVERIFY(!overview->findChild<QPushButton*>("cmdKetteAbspielen")->isVisible());
        QVERIFY(!overview->findChild<QCheckBox*>("chkKette")->isVisible());
        QVERIFY(!overview->findChild<QLabel*>("lblKette")->isVisible());
    }
};

QTEST_MAIN(MissionChainTest)
#include "mission_chain_test.moc"
