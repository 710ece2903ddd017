// The mission window: opening a mission's folder or file (menu, drop),
// listing every call with its findings, loading one as one step, writing the
// fields back into one call, and what it says about files it cannot read or
// write.
#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/mission/mission_calls.h"
#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"
#include "ui/mission/mission_window.h"

using tolvane3::testing::NoticeCatcher;
using tolvane3::ui::frmMission;
using tolvane3::ui::frmTolvane3;

namespace {

// Drives the mission window as a user would, through the main window's widgets, and compares what
// the list, the status line, the notices and the files on disk then hold. Before each test, and
// each row of a data table, `init` copies the fixture mission into a fresh temporary folder,
// starts a main window and sets up the notice catcher; `cleanup` takes them down in reverse. Most
// tests then run `Open`, which waits out the reading, choose a call by its file and line, press a
// button and look at the results. Files are read and written directly as bytes, so a test sees
// encodings and backups independently of the program.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

// QVERIFY leaves only this function when it fails: the test that called it is marked as failed but
// runs on with the file missing or old. The bytes are on disk when this returns, as the QFile
// closes at the end of the scope.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

class MissionWindowTest : public QObject {
    Q_OBJECT

private:
    // `StartWindow` fills this, and a test can replace it to play a new run of the program. All
    // the helpers below reach the mission window through it, so it must be set before they are
    // called.
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;
    std::unique_ptr<QTemporaryDir> folder;

    QString Mission() const { return folder->filePath("Kamerafahrt.Insel"); }
    QString SqmPath() const { return folder->filePath("Kamerafahrt.Insel/mission.sqm"); }
    // Null before a mission is opened and again after the window has closed, so it is asked for
    // anew each time rather than kept. `Calls`, `Button` and `Status` use the result unchecked and
    // may be called only while the window stands.
    frmMission* MissionWindow() const { return window->MissionWindow(); }
    QTreeView* Calls() const { return MissionWindow()->findChild<QTreeView*>("lstAufrufe"); }
    QAbstractItemModel* CallModel() const { return Calls()->model(); }
    QPushButton* Button(const char* name) const { return MissionWindow()->findChild<QPushButton*>(name); }
    QString Status() const { return MissionWindow()->findChild<QLabel*>("lblStatus")->text(); }

    // Opens `path` as the menu would and waits until the list shows it.
    bool Open(const QString& path) {
        // Only starts the reading: it goes on while events are handled, which is why the wait
        // below spins the event loop. The tests that act during a reading call OpenMission
        // themselves instead of this helper.
        window->OpenMission(path);
        // No window means the path was turned down at once, as `tellsWhatItCannotRead` expects for
        // a missing folder. After a timeout the result is false too, so a caller that expects
        // false should also look at the notice.
        if (MissionWindow() == nullptr) return false;
        // Generous: a mission of a quarter million calls, read under the
        // sanitizers on a busy machine, takes its time; done is done at once.
        return QTest::qWaitFor([this] { return !MissionWindow()->Reading(); }, 180000);
    }
    // Rows are counted as the view shows them now, sorted and filtered, so a row number is good
    // only until the next sort, filter or reading. A row or column outside the list gives an empty
    // text, not a crash.
    QString Cell(int row, int column) const { return CallModel()->index(row, column).data().toString(); }
    QStringList Row(int row) const {
        QStringList texts;
        for (int column = 0; column < CallModel()->columnCount(); ++column) texts << Cell(row, column);
        return texts;
    }
    QList<QStringList> Rows() const {
        QList<QStringList> rows;
        for (int i = 0; i < CallModel()->rowCount(); ++i) rows << Row(i);
        return rows;
    }
    // Chooses the row of `file` at `line`.
    bool Choose(const QString& file, const QString& line) {
        // Goes by the texts shown, with the file exactly as its column words it, including a
        // mission's folder before it. Of several calls on one line the first is taken. If none
        // matches, the choice stays as it was and the result is false, so callers wrap this in
        // QVERIFY.
        for (int i = 0; i < CallModel()->rowCount(); ++i) {
            if (Cell(i, 0) == file && Cell(i, 1) == line) {
                Calls()->setCurrentIndex(CallModel()->index(i, 0));
                return true;
            }
        }
        return false;
    }
    // The main window of a run of the program, as it starts.
    void StartWindow() {
        // The assignment builds the new window before it destroys an old one. A test that plays a
        // second run therefore resets `window` first, or both main windows would exist side by
        // side for a moment.
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();
    }
    // Writes the fields into the trigger's call with `length` in field 4.
    void WriteLength(const QString& length) {
        // Presses no "cmdLaden" first: the call gets all the values the main window's fields hold,
        // not just the new length. A QVERIFY that fails here leaves only this helper, so callers
        // ask QTest::currentTestFailed() before they go on.
        QVERIFY(Choose("mission.sqm", "79"));
        window->findChild<QLineEdit*>("Text(4)")->setText(length);
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        QVERIFY2(Status().startsWith("Zurückgeschrieben in mission.sqm, Zeile 79."), qPrintable(Status()));
    }
    QStringList NoticeTexts() {
        QStringList texts;
        for (const auto& notice : notices->Take()) texts << notice.text;
        return texts;
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        const QDir fixture(MISSION_FIXTURE);
        QDirIterator files(fixture.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = folder->filePath("Kamerafahrt.Insel/" + fixture.relativeFilePath(source));
            // QFile::copy creates no folders, so the target's own must exist first. The path
            // relative to the fixture is kept, which puts the scripts in the same place below
            // mission.sqm.
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(QFile::copy(source, target));
            // QFile::copy takes the source's permissions along. From a read-only source tree the
            // copies would be read-only too, and every test that writes back would fail for that
            // reason alone.
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        }
        StartWindow();
        notices = std::make_unique<NoticeCatcher>();
    }
    void cleanup() {
        // Runs after a failed test too, when some of these may be null; reset() allows that. The
        // folder goes last, because the window may still be reading files in it, and some systems
        // do not delete a file that is open.
        notices.reset();
        window.reset();
        folder.reset();
    }

    void listsEveryCallOfTheFolder() {
        QVERIFY(Open(Mission()));
        QVERIFY(NoticeTexts().isEmpty());
        QVERIFY(MissionWindow()->isVisible());
        QCOMPARE(Rows(), (QList<QStringList>{
                             {"mission.sqm", "36", "Späher (init)", "this", "30", "1 Hinweis", ""},
                             {"mission.sqm", "53", "Objekt 12 (Item0) (init)", "this", "40", "keine", ""},
                             {"mission.sqm", "63", "Kamera1 (init)", "Kamera1", "", "1 Fehler", ""},
                             {"mission.sqm", "79", "trgKamera (expActiv)", "jeep1", "20", "1 Fehler, 5 Hinweise", ""},
                             {"mission.sqm", "92", "Auslöser (Item1) (expActiv)", "", "", "nicht lesbar", ""},
                             {"mission.sqm", "116", "Kamera_Intro (init)", "this", "30", "2 Hinweise", ""},
                             {"scripts/intro.sqs", "2", "", "", "", "Kommentar", ""},
                             {"scripts/intro.sqs", "4", "", "jeep1", "30", "1 Fehler, 1 Hinweis", "Kette 1: 1 von 2"},
                             {"scripts/intro.sqs", "6", "", "Lager", "40", "1 Fehler, 2 Hinweise", "Kette 1: 2 von 2"},
                             {"scripts/outro.sqf", "3", "", "", "", "Kommentar", ""},
                             {"scripts/outro.sqf", "7", "", "", "", "nicht lesbar", ""},
                             {"scripts/outro.sqf", "8", "", "heli1", "30", "1 Fehler", ""},
                         }));
        QVERIFY(MissionWindow()->findChild<QLabel*>("lblMission")->text().endsWith("3 Dateien, 12 Aufrufe"));

        // The chosen call's findings as the overview words them; calls that
        // cannot be read or stand in a comment can be neither loaded nor written.
        QVERIFY(Choose("mission.sqm", "63"));
        // The widget stays the same while its items change with the chosen call. That is why the
        // pointer is kept but topLevelItem(0) is asked for again after each choice.
        auto* findings = MissionWindow()->findChild<QTreeWidget*>("lstAufrufBefunde");
        QCOMPARE(findings->topLevelItem(0)->text(0), "Fehler");
        QCOMPARE(findings->topLevelItem(0)->text(1), "Feld 4: leer – das Spiel lehnt die Zeile ab.");
        QVERIFY(Button("cmdLaden")->isEnabled() && Button("cmdZurueckschreiben")->isEnabled());
        // A target the mission does not hold is an error, first of all; the
        // call can be loaded and written all the same.
        QVERIFY(Choose("scripts/intro.sqs", "4"));
        QCOMPARE(findings->topLevelItem(0)->text(0), "Fehler");
        QCOMPARE(findings->topLevelItem(0)->text(1), "Ziel: „jeep1“ gibt es in dieser Mission nicht.");
        QVERIFY(Button("cmdLaden")->isEnabled() && Button("cmdZurueckschreiben")->isEnabled());
        for (const auto& [file, line, reason] : {std::tuple("mission.sqm", "92", "sondern „kameraWerte“"),
                                                 std::tuple("scripts/outro.sqf", "3", "Kommentar")}) {
            QVERIFY(Choose(file, line));
            QVERIFY(!Button("cmdLaden")->isEnabled() && !Button("cmdZurueckschreiben")->isEnabled());
            QVERIFY2(findings->topLevelItem(0)->text(1).contains(reason),
                     qPrintable(findings->topLevelItem(0)->text(1)));
        }

        // Sorted by a column, numbers as numbers; the filter keeps the calls with findings.
        Calls()->sortByColumn(1, Qt::AscendingOrder);
        // Sorted as texts, "116" would come before "2". As numbers, 2 is first and 116 last, in
        // row 11 of the 12.
        QCOMPARE(Cell(0, 1), "2");
        QCOMPARE(Cell(11, 1), "116");
        MissionWindow()->findChild<QCheckBox*>("chkNurBefunde")->setChecked(true);
        QCOMPARE(CallModel()->rowCount(), 9);
        for (const QStringList& row : Rows())
            QVERIFY2(row[5] != "keine" && row[5] != "Kommentar", qPrintable(row.join('|')));
    }

    // Every mission.sqm and script below the folder, their names in any
    // case; nothing else. The scripts in the folder of a mission.sqm
    // belong to that mission.
    void readsTheMissionFilesByTheirNamesInAnyCase() {
        const QString root = folder->filePath("Namen");
        const QByteArray call = "[this, 5] exec \"Tolvane3.sqs\"\n";
        for (const char* name : {"MISSION.SQM", "andere.sqm", "Notizen.txt", "scripts/Intro.SQS", "scripts/ende.Sqf",
                                 "scripts/mission.sqm", "scripts/alt.sqs.bak"}) {
            QVERIFY(QDir().mkpath(QFileInfo(root + '/' + name).path()));
            // Each file gets the call in both forms: inside an init string with its quotes
            // doubled, and as a plain script line. The content thus offers a call whether the file
            // is read as a mission or as a script, and only the name decides if it is listed.
            Write(root + '/' + name, QByteArray("init=\"") + QByteArray(call).replace('"', "\"\"") + "\";\n" + call);
        }
        QVERIFY(Open(root));
        QStringList files;
        for (const QStringList& row : Rows())
            if (!files.contains(row[0])) files << row[0];
        // "andere.sqm", "Notizen.txt" and "alt.sqs.bak" are left out. The folder "scripts" holds a
        // mission.sqm of its own, so its files carry "scripts: " as those of a separate mission,
        // not "scripts/" as a path in the outer one.
        QCOMPARE(files,
                 (QStringList{"MISSION.SQM", "scripts: ende.Sqf", "scripts: Intro.SQS", "scripts: mission.sqm"}));
    }

    // A folder that holds several missions: every mission.sqm below it is
    // read, and a script belongs to the nearest folder above it that holds
    // one (or, outside every mission, to the opened folder). "Datei" shows
    // the mission's folder before the file's path in it.
    void readsEveryMissionBelowTheFolder() {
        const QString root = folder->filePath("Missionen");
        const QByteArray call = "[this, 5] exec \"Tolvane3.sqs\"";
        const QByteArray inInit = "init=\"" + QByteArray(call).replace('"', "\"\"") + "\";\n";
        // Each pair is a file and its number of calls. "Teil2" lies inside another mission, so
        // b.sqf must go to the nearer one. "Kampagne" holds no mission.sqm itself, so vorspann.sqs
        // belongs to the opened folder and is shown by its path from there.
        for (const auto& [name, calls] :
             {std::pair("Insel1.Abel/mission.sqm", 1), std::pair("Insel1.Abel/scripts/intro.sqs", 1),
              std::pair("Insel1.Abel/Teil2/mission.sqm", 1), std::pair("Insel1.Abel/Teil2/scripts/b.sqf", 1),
              std::pair("Insel2.Eden/MISSION.SQM", 2), std::pair("Kampagne/Insel3.Noe/mission.sqm", 1),
              std::pair("Kampagne/Insel3.Noe/kamera.sqs", 1), std::pair("Kampagne/vorspann.sqs", 1),
              std::pair("gemeinsam.sqs", 1)}) {
            const QString path = root + '/' + name;
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            // The case is ignored so that MISSION.SQM gets its call inside an init string as well.
            // There the call's quotes are doubled; in a script it stands as it is.
            const QByteArray line = QString(name).endsWith("sqm", Qt::CaseInsensitive) ? inInit : call + '\n';
            Write(path, line.repeated(calls));
        }
        QVERIFY(Open(root));
        QVERIFY(NoticeTexts().isEmpty());
        QStringList files;
        for (const QStringList& row : Rows()) files << row[0];
        // Both lists are sorted the same way before they are compared, so this test checks which
        // rows there are but not their order. Insel2.Eden stands twice in the expected list for
        // its two calls: 9 files, 10 calls.
        files.sort();
        QStringList expected{"gemeinsam.sqs",
                             "Insel1.Abel: mission.sqm",
                             "Insel1.Abel: scripts/intro.sqs",
                             "Insel1.Abel/Teil2: mission.sqm",
                             "Insel1.Abel/Teil2: scripts/b.sqf",
                             "Insel2.Eden: MISSION.SQM",
                             "Insel2.Eden: MISSION.SQM",
                             "Kampagne/Insel3.Noe: kamera.sqs",
                             "Kampagne/Insel3.Noe: mission.sqm",
                             "Kampagne/vorspann.sqs"};
        expected.sort();
        QCOMPARE(files, expected);
        QVERIFY2(MissionWindow()->findChild<QLabel*>("lblMission")->text().endsWith("9 Dateien, 10 Aufrufe"),
                 qPrintable(MissionWindow()->findChild<QLabel*>("lblMission")->text()));
    }

    // Each column sorts as the list always did: numbers as numbers, texts
    // in the user's order, rows alike in a column by file and line; the
    // chosen call stays chosen.
    void sortsEachColumn_data() {
        // The orders below are worked out from the rows in `listsEveryCallOfTheFolder`; a change
        // to the fixture changes both.
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("order");  // file name:line of each row
        QTest::newRow("Zeile, absteigend")
            << 1 << true
            << "mission.sqm:116 mission.sqm:92 mission.sqm:79 mission.sqm:63 mission.sqm:53 mission.sqm:36 outro.sqf:8 outro.sqf:7 intro.sqs:6 intro.sqs:4 outro.sqf:3 intro.sqs:2";
        // The scripts' calls have no owner, so these empty texts come first, among themselves by
        // file and line. Kamera_Intro (116) stands before Kamera1 (63): the user's order puts the
        // underscore before the digit, while plain character codes would do the opposite.
        QTest::newRow("Gehört zu")
            << 2 << false
            << "intro.sqs:2 intro.sqs:4 intro.sqs:6 outro.sqf:3 outro.sqf:7 outro.sqf:8 mission.sqm:92 mission.sqm:116 mission.sqm:63 mission.sqm:53 mission.sqm:36 mission.sqm:79";
        QTest::newRow("Ziel")
            << 3 << false
            << "mission.sqm:92 intro.sqs:2 outro.sqf:3 outro.sqf:7 outro.sqf:8 mission.sqm:79 intro.sqs:4 mission.sqm:63 intro.sqs:6 mission.sqm:36 mission.sqm:53 mission.sqm:116";
        QTest::newRow("Länge, absteigend")
            << 4 << true
            << "intro.sqs:6 mission.sqm:53 outro.sqf:8 intro.sqs:4 mission.sqm:116 mission.sqm:36 mission.sqm:79 outro.sqf:7 outro.sqf:3 intro.sqs:2 mission.sqm:92 mission.sqm:63";
        // Sorted by weight, not by the words shown: comments, then calls that cannot be read,
        // "keine", hints by their number, and errors last. With one error each, the hints decide:
        // intro.sqs:4 has one, intro.sqs:6 two, mission.sqm:79 five.
        QTest::newRow("Befunde")
            << 5 << false
            << "intro.sqs:2 outro.sqf:3 mission.sqm:92 outro.sqf:7 mission.sqm:53 mission.sqm:36 mission.sqm:116 mission.sqm:63 outro.sqf:8 intro.sqs:4 intro.sqs:6 mission.sqm:79";
        QTest::newRow("Datei, absteigend")
            << 0 << true
            << "outro.sqf:8 outro.sqf:7 outro.sqf:3 intro.sqs:6 intro.sqs:4 intro.sqs:2 mission.sqm:116 mission.sqm:92 mission.sqm:79 mission.sqm:63 mission.sqm:53 mission.sqm:36";
    }
    void sortsEachColumn() {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QString, order);
        QVERIFY(Open(Mission()));
        QVERIFY(Choose("mission.sqm", "79"));
        Calls()->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QStringList rows;
        for (const QStringList& row : Rows()) rows << row[0].section('/', -1) + ":" + row[1];
        QCOMPARE(rows.join(' '), order);
        // The call was chosen before the sort and must be found at its new row. If the selection
        // were lost, value(0) would give an invalid index, the cells would be empty and the
        // comparison would fail with ":".
        const QModelIndex chosen = Calls()->selectionModel()->selectedRows().value(0);
        QCOMPARE(Cell(chosen.row(), 0) + ":" + Cell(chosen.row(), 1), "mission.sqm:79");
    }

    // A mission lists its calls up to a budget of its own; what it cuts, a
    // notice and the status line name, file by file.
    void listsTheCallsOfAMissionUpToItsBudget_data() {
        // Taken from the program's own constant, so the rows below follow when the budget changes.
        // The first row relies on it being at least 20,005.
        const int budget = static_cast<int>(tolvane3::MostCallsPerMission);
        QTest::addColumn<QStringList>("files");  // name, then how many calls
        QTest::addColumn<int>("listed");
        QTest::addColumn<QStringList>("leftOut");  // as the notice names them
        QTest::newRow("a script of 20,005 calls") << QStringList{"viele.sqs", "20005"} << 20005 << QStringList{};
        // a.sqs leaves room for 2 calls. b.sqs has 5, so 2 are listed and 3 left out; c.sqs finds
        // no room and loses all 3. The list ends at exactly the budget.
        QTest::newRow("a mission over its budget")
            << QStringList{"a.sqs", QString::number(budget - 2), "b.sqs", "5", "scripts/c.sqs", "3"} << budget
            << QStringList{"„b.sqs“: 3 Aufrufe", "„scripts/c.sqs“: 3 Aufrufe"};
        // The two mission.sqm get 0 calls and are empty files: they only make A and B missions of
        // their own. The total of budget - 1 + 5 = budget + 4 is over one budget, so a budget
        // shared by both missions would cut 4 calls.
        QTest::newRow("two missions, each within its budget")
            << QStringList{"A/mission.sqm", "0", "A/a.sqs", QString::number(budget - 1),
                           "B/mission.sqm", "0", "B/b.sqs", "5"}
            << budget + 4 << QStringList{};
    }
    void listsTheCallsOfAMissionUpToItsBudget() {
        QFETCH(QStringList, files);
        QFETCH(int, listed);
        QFETCH(QStringList, leftOut);
        const QString root = folder->filePath("Viele");
        // `files` alternates between a name and a count, so each step takes two entries.
        for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
            const QString path = root + '/' + files[i];
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            // Calls without a list: they cost the least to read.
            Write(path, QByteArray("exec \"Tolvane3.sqs\"\n").repeated(files[i + 1].toInt()));
        }
        QVERIFY(Open(root));
        QCOMPARE(CallModel()->rowCount(), listed);
        const QStringList seen = NoticeTexts();
        if (leftOut.isEmpty()) {
            QVERIFY2(seen.isEmpty(), qPrintable(seen.join('|')));
            QVERIFY2(Status().isEmpty(), qPrintable(Status()));
            return;
        }
        QCOMPARE(seen.size(), 1);
        for (const QString& file : leftOut) QVERIFY2(seen[0].contains(file), qPrintable(seen[0]));
        // a.sqs fits whole, so the notice must not name it.
        QVERIFY2(!seen[0].contains("„a.sqs“"), qPrintable(seen[0]));
        // The 6 is 3 from b.sqs and 3 from c.sqs. It is fixed here because only one row of the
        // table leaves anything out; another such row would need its number in the table.
        QVERIFY2(Status().contains("6 Aufrufe wurden nicht aufgeführt."), qPrintable(Status()));
    }

    void loadsACallAsOneStep() {
        QVERIFY(Open(Mission()));
        // A copy of the values, not a view of them, so it still holds the state before the load
        // when the undo is compared with it.
        const auto before = window->Parameters().Values();
        QVERIFY(Choose("mission.sqm", "79"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        QCOMPARE(window->Parameters().Value(0), "jeep1");
        QCOMPARE(window->Parameters().Value(1), "35");
        QCOMPARE(window->findChild<QLineEdit*>("Text(6)")->text(), "8");
        auto* undo = window->findChild<QAction*>("mnuRueckgaengig");
        QCOMPARE(undo->text(), "Rückgängig: Laden aus mission.sqm, Zeile 79");
        // Loading sets many fields, yet the undo stack may grow by one entry only. Otherwise the
        // single undo below would take back just part of the load.
        QCOMPARE(window->History().Stack().count(), 1);
        undo->trigger();
        QCOMPARE(window->Parameters().Values(), before);

        // A double click loads too; a short list is filled as the import fills it.
        QVERIFY(Choose("mission.sqm", "116"));
        // Sends the view's signal itself instead of a mouse gesture, because the platform's style
        // decides whether one click or two activate a row.
        emit Calls()->activated(Calls()->currentIndex());
        QCOMPARE(window->Parameters().Value(36), "0");
        QCOMPARE(undo->text(), "Rückgängig: Laden aus mission.sqm, Zeile 116");
    }

    void writesTheFieldsBackIntoTheCall() {
        const QByteArray original = Bytes(SqmPath());
        QVERIFY(Open(Mission()));
        QVERIFY(Choose("mission.sqm", "79"));
        QTest::mouseClick(Button("cmdLaden"), Qt::LeftButton);
        window->findChild<QLineEdit*>("Text(4)")->setText("25");
        window->findChild<QLineEdit*>("Text(0)")->setText("Kübelwagen");
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        QVERIFY(NoticeTexts().isEmpty());
        QVERIFY2(Status().startsWith("Zurückgeschrieben in mission.sqm, Zeile 79."), qPrintable(Status()));

        // Only that list changed, in the file's encoding; the backup holds the original.
        QByteArray expected = original;
        // The start of the trigger's list, up to and including the length. Only the target and the
        // length are edited, so everything after this prefix must stay as it was, byte for byte.
        const QByteArray list = "[jeep1,35,1.5,-30,20,";
        const qsizetype at = expected.indexOf(list);
        // indexOf gives -1 when the text is missing. Without this check a changed fixture would
        // make the replacement below meaningless instead of failing here.
        QVERIFY(at > 0);
        // The ü is the single byte FC in this file's encoding; in UTF-8 it would be two. The
        // literal is split after \xFC because b and e are hexadecimal digits too and would be read
        // as part of the escape.
        expected.replace(at, list.size(),
                         "[K\xFC"
                         "belwagen,35,1.5,-30,25,");
        QCOMPARE(Bytes(SqmPath()), expected);
        QCOMPARE(Bytes(SqmPath() + ".bak"), original);
        QVERIFY(Choose("mission.sqm", "79"));
        // The list shows the new length straight after the write, without the test reading the
        // mission again.
        QCOMPARE(Calls()->currentIndex().siblingAtColumn(4).data().toString(), "25");

        // A second write keeps the first backup; the same values write nothing.
        window->findChild<QLineEdit*>("Text(4)")->setText("26");
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        // The backup holds the file as it was before the run's first write, with length 20. Had
        // the second write renewed it, the version with 25 would be there and the original lost.
        QCOMPARE(Bytes(SqmPath() + ".bak"), original);
        QVERIFY(
            Bytes(SqmPath()).contains("[K\xFC"
                                      "belwagen,35,1.5,-30,26,"));
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        QVERIFY2(Status().startsWith("Die Werte stehen schon so"), qPrintable(Status()));
    }

    // A backup this run did not make is never written over: a file's first
    // write in a run keeps what it held under the first name of X.bak,
    // X.1.bak, X.2.bak … that nothing holds yet, and the status line names it.
    void neverWritesOverABackupItDidNotMake_data() {
        QTest::addColumn<QString>("before");        // what stands beside mission.sqm at first
        QTest::addColumn<QString>("between");       // what happens between two writes
        QTest::addColumn<QString>("firstBackup");   // made by the first write: the original
        QTest::addColumn<QString>("secondBackup");  // named after the second write
        // Closing the mission window does not end the run: what has been backed up is remembered
        // beyond it, so the second write makes no new backup.
        QTest::newRow("the mission window reopened") << ""
                                                     << "reopen"
                                                     << "mission.sqm.bak"
                                                     << "mission.sqm.bak";
        // A new main window counts as a new run, which knows nothing of the earlier backup. It
        // leaves mission.sqm.bak alone and takes the next free name.
        QTest::newRow("a new run") << ""
                                   << "restart"
                                   << "mission.sqm.bak"
                                   << "mission.sqm.1.bak";
        QTest::newRow("the user's own backup") << "own"
                                               << ""
                                               << "mission.sqm.1.bak"
                                               << "mission.sqm.1.bak";
        QTest::newRow("the user's own backup, a new run") << "own"
                                                          << "restart"
                                                          << "mission.sqm.1.bak"
                                                          << "mission.sqm.2.bak";
        QTest::newRow("numbers taken") << "own two"
                                       << ""
                                       << "mission.sqm.2.bak"
                                       << "mission.sqm.2.bak";
        // A folder holds the name as well as a file would, so the backup moves on to
        // mission.sqm.1.bak and the folder stays.
        QTest::newRow("a folder of that name") << "folder"
                                               << "reopen"
                                               << "mission.sqm.1.bak"
                                               << "mission.sqm.1.bak";
    }
    void neverWritesOverABackupItDidNotMake() {
        QFETCH(QString, before);
        QFETCH(QString, between);
        QFETCH(QString, firstBackup);
        QFETCH(QString, secondBackup);
        const QByteArray original = Bytes(SqmPath());
        const QDir mission(Mission());
        // "own two" starts with "own" as well, so it gets both files: this one here and the
        // numbered one in the next line.
        if (before.startsWith("own")) Write(mission.filePath("mission.sqm.bak"), "eigene Sicherung");
        if (before == "own two") Write(mission.filePath("mission.sqm.1.bak"), "noch eine");
        if (before == "folder") QVERIFY(mission.mkdir("mission.sqm.bak"));
        const auto named = [](const QString& backup) {
            return QStringLiteral("Die Fassung vor dem ersten Schreiben liegt in „%1“.").arg(backup);
        };

        QVERIFY(Open(Mission()));
        WriteLength("25");
        if (QTest::currentTestFailed()) return;
        QVERIFY2(Status().endsWith(named(firstBackup)), qPrintable(Status()));
        QCOMPARE(Bytes(mission.filePath(firstBackup)), original);
        // Taken now because the second write changes the file again. In a new run the second
        // backup must hold this version, not the original.
        const QByteArray firstWritten = Bytes(SqmPath());

        if (between == "reopen") {
            MissionWindow()->close();
            // The closed window is not gone at once but only after more events have been handled.
            // Opening the mission before that could meet the old window instead of making a new
            // one.
            QTRY_VERIFY(MissionWindow() == nullptr);
        } else if (between == "restart") {
            window.reset();
            StartWindow();
        }
        QVERIFY(Open(Mission()));
        WriteLength("26");
        if (QTest::currentTestFailed()) return;
        QVERIFY2(Status().endsWith(named(secondBackup)), qPrintable(Status()));
        QCOMPARE(Bytes(mission.filePath(firstBackup)), original);
        // With one backup for both writes, it still holds the original. With two, the second holds
        // what its own run found: the file after the first write, with length 25.
        QCOMPARE(Bytes(mission.filePath(secondBackup)), secondBackup == firstBackup ? original : firstWritten);
        if (before.startsWith("own")) QCOMPARE(Bytes(mission.filePath("mission.sqm.bak")), "eigene Sicherung");
        if (before == "own two") QCOMPARE(Bytes(mission.filePath("mission.sqm.1.bak")), "noch eine");
        if (before == "folder") QVERIFY(QFileInfo(mission.filePath("mission.sqm.bak")).isDir());
        // The folder's files must be just these, hidden ones included, so nothing temporary may be
        // left from the writes. Both writes may name the same backup, hence removeDuplicates. The
        // folder in the "folder" case does not show up, as only files are listed.
        QStringList expected{"mission.sqm", firstBackup, secondBackup};
        if (before.startsWith("own")) expected << "mission.sqm.bak";
        if (before == "own two") expected << "mission.sqm.1.bak";
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(mission.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // "Zurückschreiben" writes at once: its key is none a slip away from
    // undo (Ctrl+Z), and Alt+Z writes nothing.
    void writesBackByAKeyAwayFromUndo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("writes");
        QTest::newRow("Alt+Z") << int(Qt::Key_Z) << false;
        QTest::newRow("Alt+S") << int(Qt::Key_S) << true;
    }
    void writesBackByAKeyAwayFromUndo() {
        QFETCH(int, key);
        QFETCH(bool, writes);
        const QByteArray original = Bytes(SqmPath());
        QVERIFY(Open(Mission()));
        QVERIFY(Choose("mission.sqm", "79"));
        // Gives the call a value it does not have yet. With the same values a write would leave
        // the file as it is, and the comparison at the end could not tell it from no write.
        window->findChild<QLineEdit*>("Text(4)")->setText("25");
        QCOMPARE(Button("cmdZurueckschreiben")->text().remove('&'), "Zurückschreiben");
        // Alt with a letter reaches a button as a shortcut, and shortcuts work only in the active
        // window. Without the wait the key could be lost, and Alt+Z would then pass for the wrong
        // reason.
        MissionWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MissionWindow()));
        QTest::keyClick(MissionWindow(), Qt::Key(key), Qt::AltModifier);
        // A button's key presses it at once and releases it a moment later.
        const bool pressed = Button("cmdZurueckschreiben")->isDown();
        // The click, and with it the write, comes when the button is released. So the press is
        // noted before this wait and the file is compared after it.
        QTRY_VERIFY(!Button("cmdZurueckschreiben")->isDown());
        QCOMPARE(pressed, writes);
        QCOMPARE(Bytes(SqmPath()) != original, writes);
    }

    // A long path in "Datei" keeps its start and its file name, cut in the
    // middle; its tooltip holds it whole.
    void namesAFileWholeInItsTooltip() {
        const QString deep = Mission() + "/scripts/Kamerafahrten/Ueber/den/Pass/nach/Norden";
        QVERIFY(QDir().mkpath(deep));
        Write(deep + "/kamera_pass.sqs", "[this, 5] exec \"Tolvane3.sqs\"\n");
        QVERIFY(Open(Mission()));
        QVERIFY(Choose("scripts/Kamerafahrten/Ueber/den/Pass/nach/Norden/kamera_pass.sqs", "1"));
        const QModelIndex file = Calls()->currentIndex().siblingAtColumn(0);
        // The tooltip gives the full path on disk in the platform's notation, while the cell gives
        // the path within the mission with forward slashes.
        QCOMPARE(file.data(Qt::ToolTipRole).toString(), QDir::toNativeSeparators(deep + "/kamera_pass.sqs"));
        QCOMPARE(Calls()->textElideMode(), Qt::ElideMiddle);
    }

    void refusesWhatItMustNotWrite_data() {
        // `damage` names what `refusesWhatItMustNotWrite` does to the file, its surroundings or
        // the fields after the mission has been read; `told` is a part of the notice expected for
        // it.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("told");
        QTest::newRow("changed on disk") << "change"
                                         << "„mission.sqm“ wurde seit dem Einlesen geändert.";
        QTest::newRow("gone") << "delete"
                              << "„mission.sqm“: Es gibt sie nicht mehr.";
        QTest::newRow("backup impossible") << "backup"
                                           << "Die Sicherung";
        QTest::newRow("read-only") << "read-only"
                                   << "lässt sich nicht schreiben";
        QTest::newRow("not in the file's encoding") << "value"
                                                    << "Das Zeichen „Ł“ in Feld 0";
    }
    void refusesWhatItMustNotWrite() {
        QFETCH(QString, damage);
        QFETCH(QString, told);
        QVERIFY(Open(Mission()));
        QVERIFY(Choose("mission.sqm", "79"));
        // "Ł" has no place in the file's encoding, so the value cannot be written without loss.
        // The other name can be, which leaves the damage as the only cause for refusing.
        window->findChild<QLineEdit*>("Text(0)")->setText(damage == "value" ? "Łódź" : "kamera2");
        if (damage == "change") {
            // The added line break lies outside every call. The write must be refused all the
            // same: any change since the reading counts, not just one in the call itself.
            Write(SqmPath(), Bytes(SqmPath()) + "\r\n");
        } else if (damage == "delete") {
            QVERIFY(QFile::remove(SqmPath()));
        } else if (damage == "backup") {
            // Every name a backup may take is taken, by folders here.
            QVERIFY(QDir().mkdir(SqmPath() + ".bak"));
            // The numbers 1 to 99 and the plain ".bak" make a hundred folders. One name left free
            // would be enough for the backup and the write to succeed.
            for (int number = 1; number < 100; ++number)
                QVERIFY(QDir().mkdir(QStringLiteral("%1.%2.bak").arg(SqmPath()).arg(number)));
        } else if (damage == "read-only") {
            QVERIFY(QFile::setPermissions(SqmPath(), QFile::ReadOwner));
            if (QFileInfo(SqmPath()).isWritable()) QSKIP("Wer alle Rechte hat, darf auch diese Datei schreiben.");
        }
        // Taken after the damage, so this is the state the refused write has to leave. For a
        // deleted file `Bytes` gives "(fehlt)" both times; if the write had created the file anew,
        // the two would differ.
        const QByteArray before = Bytes(SqmPath());
        QTest::mouseClick(Button("cmdZurueckschreiben"), Qt::LeftButton);
        const QStringList seen = NoticeTexts();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains(told), qPrintable(seen[0]));
        QVERIFY2(seen[0].contains("nichts geschrieben") || seen[0].contains("unverändert"), qPrintable(seen[0]));
        QCOMPARE(Bytes(SqmPath()), before);
        if (damage != "backup") QVERIFY(!QFileInfo::exists(SqmPath() + ".bak"));
        // Counts files only, so the folders made for "backup" and the scripts' folder do not
        // matter. What remains is mission.sqm alone, or nothing once it is deleted; a backup or
        // temporary file left behind would raise the number.
        QCOMPARE(QDir(Mission()).entryList(QDir::Files | QDir::Hidden).size(), damage == "delete" ? 0 : 1);
    }

    void tellsWhatItCannotRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("told");
        // False only where the path does not exist. In the other cases the window opens even
        // though there is nothing to load, and the notice comes as well.
        QTest::addColumn<bool>("windowOpens");
        QTest::newRow("binarized") << "binary"
                                   << "mission.sqm: Die Datei ist binarisiert" << true;
        QTest::newRow("too large") << "large"
                                   << "mission.sqm: Die Datei ist größer als 256 MiB" << true;
        QTest::newRow("missing") << "missing"
                                 << "gibt es nicht." << false;
        QTest::newRow("no mission file") << "other"
                                         << "„description.ext“ ist keine Missionsdatei." << true;
        QTest::newRow("empty folder") << "empty"
                                      << "gibt es weder eine mission.sqm noch Skripte" << true;
    }
    void tellsWhatItCannotRead() {
        QFETCH(QString, path);
        QFETCH(QString, told);
        QFETCH(bool, windowOpens);
        // For "missing" nothing is created here, as no branch below matches it, so the path really
        // does not exist.
        QString open = folder->filePath(path);
        if (path == "binary") {
            QVERIFY(QDir().mkdir(open));
            // The length is given because the data starts with a zero byte: without it QByteArray
            // would stop there and the file would be empty. The 15 bytes are 8 up to the last zero
            // and 7 for "version".
            Write(open + "/mission.sqm", QByteArray("\0raP\x05\0\0\0version", 15));
        } else if (path == "large") {
            QVERIFY(QDir().mkdir(open));
            QFile large(open + "/mission.sqm");
            QVERIFY(large.open(QIODevice::WriteOnly));
            // One byte over the limit: 256 * 1,048,576 + 1. The size alone must be enough to
            // refuse the file; its content is only zeros.
            QVERIFY(large.resize((qint64(256) << 20) + 1));  // sparse where the file system allows
        } else if (path == "other") {
            open = folder->filePath("description.ext");
            Write(open, "onLoadMission=\"Kamerafahrt\";");
        } else if (path == "empty") {
            QVERIFY(QDir().mkdir(open));
        }
        QCOMPARE(Open(open), windowOpens);
        const QStringList seen = NoticeTexts();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains(told), qPrintable(seen[0]));
        // A file that cannot be read still gets a row of its own, with just its name and, under
        // the findings, that it is not readable. The list therefore does not look as if the file
        // were not there.
        if (path == "binary" || path == "large")
            QCOMPARE(Rows(), (QList<QStringList>{{"mission.sqm", "", "", "", "", "Datei nicht lesbar", ""}}));
    }

    // A long reading shows its progress and stops when cancelled; the list
    // keeps what it showed.
    void aLongReadingCanBeCancelled() {
        // Fills the list with the 12 calls of the fixture first, so that there is something to
        // keep when the second reading is cancelled.
        QVERIFY(Open(Mission()));
        const QString many = folder->filePath("Viele");
        QVERIFY(QDir().mkpath(many));
        for (int i = 0; i < 3000; ++i)
            Write(QStringLiteral("%1/kamera%2.sqs").arg(many).arg(i), "[this] exec \"Tolvane3.sqs\"\n");
        // Not through `Open`, which would wait until the reading is over. The 3000 files are there
        // to make it last long enough to be cancelled.
        window->OpenMission(many);
        QVERIFY(MissionWindow()->Reading());
        auto* progress = MissionWindow()->findChild<QProgressDialog*>("dlgEinlesen");
        QVERIFY(progress != nullptr);
        progress->findChild<QPushButton*>()->click();  // its only button: "Abbrechen"
        // The click only asks for the end; the reading stops while events are handled. On a fast
        // machine it may have finished before, which the status line tells, and the test is then
        // skipped rather than failed.
        QTRY_VERIFY_WITH_TIMEOUT(!MissionWindow()->Reading(), 20000);
        if (Status() != "Das Einlesen wurde abgebrochen.") QSKIP("Die Dateien waren gelesen, bevor der Abbruch ankam.");
        // The rows and the label must still be those of the first mission, with none of the calls
        // already read from the second among them.
        QCOMPARE(CallModel()->rowCount(), 12);
        QVERIFY(MissionWindow()->findChild<QLabel*>("lblMission")->text().startsWith("„Kamerafahrt.Insel“"));
        QVERIFY(MissionWindow()->findChild<QProgressDialog*>("dlgEinlesen") == nullptr);
    }

    // While a large mission is read, the main window takes keys and closes
    // (which ends the reading); the progress blocks no window.
    void theMainWindowStaysUsableWhileAMissionIsRead() {
        const QString many = folder->filePath("Gross");
        QVERIFY(QDir().mkpath(many));
        const QByteArray call =
            "[jeep1,35,1.5,-30,20,0,8,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,30,0.700,"
            "0.300,0,0,0.300,1.000] exec \"Tolvane3.sqs\"\n";
        // 40 files of 1000 full lists each, 40,000 calls to read, so that the reading is still
        // going on while the test types and closes.
        for (int i = 0; i < 40; ++i) Write(QStringLiteral("%1/kamera%2.sqs").arg(many).arg(i), call.repeated(1000));
        QLineEdit* field = window->findChild<QLineEdit*>("Text(3)");
        field->setFocus();
        window->OpenMission(many);
        // Gone with the reading's end.
        const QPointer<QProgressDialog> progress = MissionWindow()->findChild<QProgressDialog*>("dlgEinlesen");
        QVERIFY(progress != nullptr);
        progress->setMinimumDuration(0);  // shown at once rather than after half a second
        // Waits for whichever comes first, the progress or the end of the reading. If it has
        // ended, `progress` may already be deleted and must not be used, so the reading is asked
        // about first.
        QTRY_VERIFY_WITH_TIMEOUT(!MissionWindow()->Reading() || progress->isVisible(), 10000);
        if (!MissionWindow()->Reading()) QSKIP("Die Dateien waren gelesen, bevor der Fortschritt erschien.");
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        const QString before = field->text();
        // The keys go to the window, not straight to the field, so they arrive only if the field
        // has the focus and no modal dialog blocks the window. End puts the cursor behind the
        // text, which makes the result the old text plus "7".
        QTest::keyClick(window->windowHandle(), Qt::Key_End);
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        QCOMPARE(field->text(), before + "7");

        // Closed, the main window takes the mission window with it, and its
        // reading with that.
        QVERIFY(window->close());
        // The closed main window still exists, held by `window`, so it can be asked for its
        // mission window. That one goes a little later, while events are handled, hence the
        // waiting check.
        QTRY_VERIFY(MissionWindow() == nullptr);
    }

    void opensTheMissionDroppedOnTheWindow() {
        QLineEdit* field = window->findChild<QLineEdit*>("Text(3)");
        const QString text = field->text();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Mission())});
        // Text comes along with the link, as it may in a real drop. A line edit takes dropped text
        // for itself, so without the window stepping in first the path would end up in the field,
        // which the last comparison rules out.
        data.setText(Mission());
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
        // The mission may open only after the drop has been handled, so both the window and the
        // end of its reading are waited for. The null check comes first because Reading() needs a
        // window.
        QTRY_VERIFY(MissionWindow() != nullptr && !MissionWindow()->Reading());
        QCOMPARE(CallModel()->rowCount(), 12);
        QCOMPARE(field->text(), text);

        // Something else dropped is the field's own.
        QMimeData other;
        // The path lies inside the mission's folder but names no mission file, so the place alone
        // must not be enough. The event goes to the main window itself, where no line edit can
        // accept it.
        other.setUrls({QUrl::fromLocalFile(folder->filePath("Kamerafahrt.Insel/nichts.txt"))});
        QDragEnterEvent otherEnter(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &otherEnter);
        QVERIFY(!otherEnter.isAccepted());
    }
};

QTEST_MAIN(MissionWindowTest)
#include "mission_window_test.moc"
