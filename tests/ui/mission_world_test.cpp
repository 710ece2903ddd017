// The overview with the village mission open: its things where mission.sqm
// puts them around the target, in the plan and in the camera's view at two
// moments, "Im Bild:" naming what the view shows, the target's finding, and
// nothing of it with no mission open.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/mission/mission_calls.h"
#include "core/sequence/world_around.h"
#include "ui/main_window.h"
#include "ui/mission/mission_window.h"
#include "ui/overview/camera_picture.h"
#include "ui/overview/plan_view.h"
#include "ui/overview/sequence_window.h"

using namespace tolvane3;
using namespace tolvane3::ui;

namespace {

// The village's named things as mission.sqm places them, by name.
std::map<QString, WorldPlace> VillagePlaces() {
    std::ifstream file(VILLAGE_FIXTURE "/mission.sqm", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const MissionText text = ReadMissionText(bytes.str(), MissionFileKind::Mission);
    std::map<QString, WorldPlace> places;
    for (std::size_t i = 0; i < text.world->things.size(); ++i) {
        const MissionThing& thing = text.world->things[i];
        if (thing.scene == WorldScene::Mission && !text.world->Name(i).empty())
            places.emplace(QString::fromStdString(std::string(text.world->Name(i))), thing.place);
    }
    return places;
}

}  // namespace

class MissionWorldTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    const std::map<QString, WorldPlace> places = VillagePlaces();

    frmMission* MissionWindow() const { return window->MissionWindow(); }
    frmAblauf* Overview() const { return window->findChild<frmAblauf*>("frmAblauf"); }
    PlanView* Plan() const { return Overview()->findChild<PlanView*>("Draufsicht"); }
    CameraPicture* View() const { return Overview()->findChild<CameraPicture*>("Kamerablick"); }
    QLabel* InPicture() const { return Overview()->findChild<QLabel*>("lblImBild"); }
    QLineEdit* Field(int index) const { return window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(index)); }

    bool OpenVillage() {
        window->OpenMission(VILLAGE_FIXTURE);
        return MissionWindow() != nullptr && QTest::qWaitFor([this] { return !MissionWindow()->Reading(); }, 60000);
    }
    // Loads the call of `file` at `line`, as the user would.
    bool Load(const QString& file, const QString& line) {
        auto* calls = MissionWindow()->findChild<QTreeView*>("lstAufrufe");
        for (int row = 0; row < calls->model()->rowCount(); ++row) {
            if (calls->model()->index(row, 0).data().toString() == file &&
                calls->model()->index(row, 1).data().toString() == line) {
                calls->setCurrentIndex(calls->model()->index(row, 0));
                QTest::mouseClick(MissionWindow()->findChild<QPushButton*>("cmdLaden"), Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
    void OpenOverview() {
        window->findChild<QAction*>("mnuAblauf")->trigger();
        QVERIFY(Overview() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Overview()));
    }
    void ShowMoment(double seconds) {
        Overview()->findChild<QSlider*>("sldZeit")->setValue(static_cast<int>(seconds * 10));
        QCoreApplication::processEvents();
    }
    // The plan's things as last drawn, by label.
    std::map<QString, QPointF> PlanThings() {
        (void)Plan()->grab();
        std::map<QString, QPointF> shown;
        for (const PlanView::ThingShown& thing : Plan()->ThingsShown())
            if (const QString label = Plan()->LabelOf(thing); !label.isEmpty()) shown.emplace(label, thing.at);
        return shown;
    }
    Vec3 AroundOfficer(const QString& name) const { return AroundTarget(places.at("Offizier"), places.at(name)); }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();
    }
    void cleanup() { window.reset(); }

    // The officer's own call: the marker "Dorfplatz" stands on him, the
    // guard 10 m east and 5 m south, the jeep 10 m west and 10 m south; the
    // second group's guard, 50 m away, lies beyond the plan.
    void thePlanDrawsTheThingsAtTheirPlacesAroundTheTarget() {
        QVERIFY(OpenVillage());
        QVERIFY(Load("mission.sqm", "34"));
        OpenOverview();
        const std::map<QString, QPointF> shown = PlanThings();
        QVERIFY(shown.count("Dorfplatz") && shown.count("Wache1") && shown.count("Jeep1"));
        QVERIFY(!shown.count("wache2"));
        const QPointF target = shown.at("Dorfplatz");
        const QPointF guard = shown.at("Wache1") - target, jeep = shown.at("Jeep1") - target;
        const double scale = guard.x() / AroundOfficer("Wache1").x;
        QVERIFY(scale > 0);
        for (const auto& [name, offset] : {std::pair{QString("Wache1"), guard}, std::pair{QString("Jeep1"), jeep}}) {
            const Vec3 metres = AroundOfficer(name);
            QVERIFY2(std::abs(offset.x() - metres.x * scale) < 0.01, qPrintable(name));
            QVERIFY2(std::abs(offset.y() + metres.y * scale) < 0.01, qPrintable(name));  // north is up
        }
        // Told as the picture's description while no handle has the focus.
        Overview()->findChild<QSlider*>("sldZeit")->setFocus();
        QVERIFY(Plan()->accessibleDescription().contains("Missionsobjekte im Plan: "));
        QVERIFY(Plan()->accessibleDescription().contains("Wache1"));
        QVERIFY(Overview()->findChild<QCheckBox*>("chkMission")->isChecked());
        QVERIFY(Overview()->findChild<QLabel*>("lblMissionsstand")->isVisible());
    }

    // At each moment, each mark stands where the camera model projects the
    // thing's place around the target, and "Im Bild:" names the named
    // things whose marks are in the picture.
    void theViewShowsTheThingsInFrontOfTheCamera_data() {
        QTest::addColumn<double>("seconds");
        QTest::newRow("0 s") << 0.0;
        QTest::newRow("25 s") << 25.0;
    }
    void theViewShowsTheThingsInFrontOfTheCamera() {
        QFETCH(double, seconds);
        QVERIFY(OpenVillage());
        QVERIFY(Load("mission.sqm", "34"));
        OpenOverview();
        ShowMoment(seconds);
        const std::optional<CameraPose> pose = PoseOf(MomentAt(Overview()->Overview().curves, seconds).state);
        QVERIFY(pose);
        std::map<std::size_t, QPointF> seen;
        for (const CameraPicture::ThingSeen& thing : View()->ThingsSeen()) seen.emplace(thing.thing, thing.at);
        QVERIFY(!seen.empty());
        QStringList named;
        for (const auto& [name, place] : places) {
            if (name == "Offizier") continue;
            const Vec3 foot = AroundOfficer(name);
            const std::optional<PicturePoint> middle = Project(*pose, {foot.x, foot.y, foot.z + 0.9});
            const bool inPicture = middle && std::abs(middle->x) < 0.95 && std::abs(middle->y) < 0.7;
            if (inPicture) named << name;
            const bool inLabel = InPicture()->text().contains(name);
            QVERIFY2(inLabel == inPicture, qPrintable(name + ": " + InPicture()->text()));
        }
        // The units' marks where the model puts them (objects and markers
        // are as tall; their middles differ).
        for (const QString& name : {QString("Wache1")}) {
            const Vec3 foot = AroundOfficer(name);
            const std::optional<PicturePoint> middle = Project(*pose, {foot.x, foot.y, foot.z + 0.9});
            if (!middle || !named.contains(name)) continue;
            const QPointF expected = View()->PixelOf(*middle);
            const bool found = std::any_of(seen.begin(), seen.end(), [&](const auto& mark) {
                return QLineF(mark.second, expected).length() < 1.0;
            });
            QVERIFY2(found, qPrintable(name));
        }
        QVERIFY(InPicture()->text().startsWith("Im Bild: "));
        QVERIFY(View()->accessibleDescription().contains("im Bild: "));
    }

    // Too long for its row, "Im Bild:" is cut in the middle: its end (how
    // many more there are) stays in sight, and the tooltip holds it whole.
    void aLineTooLongKeepsItsEndInSight() {
        QVERIFY(OpenVillage());
        QVERIFY(Load("mission.sqm", "34"));
        OpenOverview();
        ShowMoment(0);
        const QString whole = InPicture()->toolTip();
        QVERIFY2(whole.count(',') >= 1, qPrintable(whole));
        QCOMPARE(InPicture()->text(), whole);
        const QFontMetrics metrics(InPicture()->font());
        Overview()->resize(Overview()->minimumSizeHint().width(), Overview()->height());
        QWidget* row = InPicture()->parentWidget();
        for (int width : {metrics.horizontalAdvance(whole) - 4, metrics.horizontalAdvance(whole) / 2, 60}) {
            row->resize(width, row->height());
            const QString shown = InPicture()->text();
            // Qt cuts with "…", or with "..." where the font lacks it.
            QVERIFY2(shown.contains(QChar(0x2026)) || shown.contains("..."), qPrintable(shown));
            QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
            QVERIFY2(shown.right(3) == whole.right(3), qPrintable(shown));
            QCOMPARE(InPicture()->toolTip(), whole);
        }
    }

    // A name of the mission's file that reads like markup is shown as it is
    // written, in the line and in the view's description.
    void aNameThatLooksLikeMarkupIsShownAsWritten() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto unit = [](int n, const char* name, const char* east) {
            return "\t\t\t\tclass Item" + std::to_string(n) + "\n\t\t\t\t{\n\t\t\t\t\tposition[]={" + east +
                   ",10,5000};\n\t\t\t\t\tside=\"WEST\";\n\t\t\t\t\tvehicle=\"SoldierWB\";\n\t\t\t\t\ttext=\"" + name +
                   "\";\n\t\t\t\t};\n";
        };
        std::ofstream(folder.filePath("mission.sqm").toStdString(), std::ios::binary)
            << "version=11;\nclass Mission\n{\n\tclass Groups\n\t{\n\t\tclass Item0\n\t\t{\n\t\t\tside=\"WEST\";\n"
               "\t\t\tclass Vehicles\n\t\t\t{\n"
            << unit(0, "Ziel", "5000") << unit(1, "<b>Fett</b>", "5000.5") << "\t\t\t};\n\t\t};\n\t};\n};\n";
        window->OpenMission(folder.path());
        QVERIFY(MissionWindow() != nullptr && QTest::qWaitFor([this] { return !MissionWindow()->Reading(); }, 60000));
        OpenOverview();
        Field(0)->setText("Ziel");
        QCoreApplication::processEvents();
        const QString line = InPicture()->text();
        QVERIFY2(line.contains("<b>Fett</b>"), qPrintable(line));
        QVERIFY(View()->accessibleDescription().contains("<b>Fett</b>"));
        // Drawn as a label of plain text draws it, tags and all.
        QLabel plain(line);
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(InPicture()->font());
        plain.setPalette(InPicture()->palette());
        plain.setAutoFillBackground(true);
        plain.setFixedSize(InPicture()->size());
        QCOMPARE(InPicture()->grab().toImage(), plain.grab().toImage());
        // Its tooltip too.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), InPicture()->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(InPicture(), &help);
        QTextDocument tip;
        tip.setHtml(QToolTip::text());
        QCOMPARE(tip.toPlainText(), InPicture()->toolTip());
    }

    // Typed, the target follows live: another thing of the mission, a name
    // it does not hold (an error, and no world), the check box.
    void followsTheTargetAsItIsTyped() {
        QVERIFY(OpenVillage());
        QVERIFY(Load("mission.sqm", "34"));
        OpenOverview();
        Field(0)->setText("WACHE1");
        QVERIFY(PlanThings().count("Jeep1"));
        QVERIFY(!PlanThings().count("Wache1"));  // the target itself is the plan's cross

        Field(0)->setText("Jeep2");
        QVERIFY(Plan()->ThingsShown().isEmpty() || PlanThings().empty());
        auto* findings = Overview()->findChild<QTreeWidget*>("lstBefunde");
        QCOMPARE(findings->topLevelItem(0)->text(0), "Fehler");
        QCOMPARE(findings->topLevelItem(0)->text(1), "Ziel: „Jeep2“ gibt es in dieser Mission nicht.");
        QCOMPARE(InPicture()->text(), "Im Bild: –");

        Field(0)->setText("Offizier");
        QVERIFY(PlanThings().count("Wache1"));
        auto* showMission = Overview()->findChild<QCheckBox*>("chkMission");
        showMission->setChecked(false);
        QVERIFY(PlanThings().empty());
        QVERIFY(View()->ThingsSeen().isEmpty());
        QVERIFY(!InPicture()->isVisible());
        showMission->setChecked(true);
        QVERIFY(PlanThings().count("Wache1"));
    }

    // With no mission open the overview is as it always was; closing the
    // mission window takes its things away.
    void withoutAMissionNothingChanges() {
        OpenOverview();
        QVERIFY(!Overview()->findChild<QCheckBox*>("chkMission")->isVisible());
        QVERIFY(!InPicture()->isVisible());
        Field(0)->setText("Offizier");
        QVERIFY(PlanThings().empty());
        QVERIFY(OpenVillage());
        QVERIFY(!PlanThings().empty());  // the only mission open
        MissionWindow()->close();
        QTRY_VERIFY(MissionWindow() == nullptr);
        QVERIFY(PlanThings().empty());
        QVERIFY(!Overview()->findChild<QCheckBox*>("chkMission")->isVisible());
        QCOMPARE(Overview()->findChild<QTreeWidget*>("lstBefunde")->topLevelItem(0)->text(1),
                 "Abstand: die Kamera fährt bei 11.67 s durch das Ziel.");
    }
};

QTEST_MAIN(MissionWorldTest)
#include "mission_world_test.moc"
