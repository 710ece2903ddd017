// A long random session on the real window: thousands of user events chosen
// at random, checking after each one that every field shows its value and the
// command line is the line of the current values.
//
// `make test` runs the fixed seed DefaultSeed, so that every run and CI replay
// the same session; TOLVANE3_SESSION_SEED runs another one (or replays a
// failure), TOLVANE3_SESSION_EVENTS sets its length (default 5000).
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <deque>
#include <memory>
#include <random>

#include "core/line/command_line.h"
#include "core/line/parameter_table.h"

#include "core/line/command_line_import.h"
#include "tests/ui/notice_catcher.h"
#include "tests/ui/typing.h"
#include "ui/main_window.h"

using namespace tolvane3;
using tolvane3::testing::NoticeCatcher;
using tolvane3::testing::TypeText;
using tolvane3::ui::frmTolvane3;

namespace {

constexpr unsigned DefaultSeed = 20261216;

unsigned EnvNumber(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

const QStringList Pieces = {"a",      "Z",      "0",      "0",    "5",    ".",     "-", " ",      "  ",
                            "\t",     ",",      ",",      "[",    "]",    "\"",    ";", "\u00e4", "\u00d6",
                            "\u00df", "\u00b0", "\u20ac", "exec", "Jeep", "0.700", "\n"};

}  // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;
    std::mt19937 random;
    std::deque<QString> recent;  // the last events, for the failure message
    bool boxHandEdited = false;
    unsigned seed = 0;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    QString RandomText(int maxPieces) {
        QString text;
        for (int n = Pick(maxPieces + 1); n > 0; --n) text += Pieces[Pick(Pieces.size())];
        return text;
    }
    // A built line, sometimes mutated: the kind of text a user pastes back.
    QString RandomLine() {
        QString line = QString::fromStdString(ComposeCommandLine(window->Parameters().Values()));
        for (int n = Pick(4); n > 0; --n) {
            const int at = Pick(line.size() + 1);
            if (Chance(50) && !line.isEmpty())
                line.remove(std::min<int>(at, line.size() - 1), 1 + Pick(3));
            else
                line.insert(at, RandomText(2));
        }
        return Chance(10) ? RandomText(12) : line;
    }

    QLineEdit* Field(int index) const { return window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(index)); }
    QLineEdit* Box() const { return window->findChild<QLineEdit*>("TextBox"); }
    QLineEdit* AnyEdit() { return Chance(15) ? Box() : Field(Pick(ParameterCount)); }

    void Log(const QString& event) {
        recent.push_back(event);
        if (recent.size() > 6) recent.pop_front();
    }

    void Focus(QLineEdit* edit) {
        edit->setFocus();
        edit->setCursorPosition(Pick(edit->text().size() + 1));
    }

    // One random user event; returns whether it may have edited the box by hand.
    bool RandomEvent() {
        switch (Pick(13)) {
            case 0:
            case 1: {
                QLineEdit* edit = AnyEdit();
                const QString text = RandomText(4);
                Log(QStringLiteral("type %1 into %2").arg(text, edit->objectName()));
                Focus(edit);
                TypeText(edit, text);
                return edit == Box();
            }
            case 2: {
                QLineEdit* edit = AnyEdit();
                const bool backspace = Chance(50);
                Log(QStringLiteral("%1 in %2").arg(backspace ? "Backspace" : "Delete", edit->objectName()));
                Focus(edit);
                for (int n = 1 + Pick(3); n > 0; --n)
                    QTest::keyClick(edit, backspace ? Qt::Key_Backspace : Qt::Key_Delete);
                return edit == Box();
            }
            case 3: {
                QLineEdit* edit = AnyEdit();
                const QString text = RandomText(3);
                Log(QStringLiteral("select all and type %1 into %2").arg(text, edit->objectName()));
                Focus(edit);
                edit->selectAll();
                if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
                TypeText(edit, text);
                return edit == Box();
            }
            case 4: {
                QLineEdit* edit = AnyEdit();
                const QString text = Chance(50) ? RandomLine() : RandomText(8);
                Log(QStringLiteral("paste %1 into %2").arg(text, edit->objectName()));
                QApplication::clipboard()->setText(text);
                Focus(edit);
                if (Chance(50)) edit->selectAll();
                QTest::keySequence(edit, QKeySequence::Paste);
                return edit == Box();
            }
            case 5:
            case 6: {
                QLineEdit* edit = AnyEdit();
                Log(QStringLiteral("click into %1").arg(edit->objectName()));
                QTest::mouseClick(edit, Qt::LeftButton, {},
                                  QPoint(1 + Pick(edit->width() - 2), 1 + Pick(edit->height() - 2)));
                return false;
            }
            case 7: {
                const QString line = RandomLine();
                Log(QStringLiteral("import %1").arg(line));
                Box()->setText(line);
                const ImportOutcome expected = ParseParameterList(line.toStdString()).outcome;
                QTest::mouseClick(window->findChild<QPushButton*>("cmdAna"), Qt::LeftButton);
                const auto seen = notices->Take();
                const int expectedNotices = expected == ImportOutcome::Exact ? 0 : 1;
                if (seen.size() != expectedNotices)
                    Fail(QStringLiteral("%1 notices instead of %2").arg(seen.size()).arg(expectedNotices));
                if (expected == ImportOutcome::NoList) return true;  // the box keeps the pasted text
                return false;
            }
            case 8: {
                Log("reset");
                window->findChild<QAction*>("mnuReset")->trigger();
                return false;
            }
            case 9: {
                auto* bar = window->findChild<QScrollBar*>("vSB");
                const int value = Pick(51);
                Log(QStringLiteral("scroll to %1").arg(value));
                if (Chance(50)) {
                    bar->setValue(value);
                } else {
                    bar->setFocus();
                    QTest::keyClick(bar, Chance(50) ? Qt::Key_Down : Qt::Key_PageUp);
                }
                const int expectedTop = qRound((-600.0f - (3540.0f / 50.0f) * float(bar->value())) / 15.0f);
                if (window->findChild<QWidget*>("InFrame")->y() != expectedTop)
                    Fail("rows not where the scroll bar says");
                return false;
            }
            case 10: {
                static const char* items[] = {"mnuEnter", "mnuSpt", "mnuImport", "mnuAdv"};
                const char* item = items[Pick(4)];
                Log(QStringLiteral("open %1").arg(item));
                window->findChild<QAction*>(item)->trigger();
                return false;
            }
            case 11: {
                // Ctrl+Z or Ctrl+Y wherever the focus is; in the box they are
                // the box's own.
                QWidget* target = Chance(70) ? static_cast<QWidget*>(AnyEdit())
                                             : window->findChild<QWidget*>(Chance(50) ? "cmdAna" : "vSB");
                const bool undo = Chance(60);
                Log(QStringLiteral("%1 in %2").arg(undo ? "Ctrl+Z" : "Ctrl+Y", target->objectName()));
                target->setFocus();
                QTest::keyClick(target, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
                return target == Box();
            }
            default: {
                Log("close a help window");
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (top == window.get() || !top->isVisible() || qobject_cast<QMessageBox*>(top)) continue;
                    const auto labels = top->findChildren<QLabel*>();
                    if (Chance(50) && !labels.isEmpty())
                        QTest::mouseClick(labels[Pick(labels.size())], Qt::LeftButton);
                    else
                        top->close();
                    break;
                }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return false;
            }
        }
    }

    // Records the first failure with the seed and the last events; the
    // session loop stops after the event that failed.
    void Fail(const QString& what) {
        if (QTest::currentTestFailed()) return;
        QString message =
            QStringLiteral("%1 (seed %2; replay with TOLVANE3_SESSION_SEED=%2). Last events:").arg(what).arg(seed);
        for (const QString& event : recent) message += "\n  " + event.left(200);
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }

    // The invariants every event must leave behind.
    bool Sound(bool valuesChanged) {
        const ParameterSet& set = window->Parameters();
        for (int i = 0; i < ParameterCount; ++i) {
            const std::string& value = set.Value(i);
            if (Field(i)->text().toStdString() != value) {
                Fail(QStringLiteral("Text(%1) shows \"%2\", its value is \"%3\"")
                         .arg(i)
                         .arg(Field(i)->text().left(80), QString::fromStdString(value).left(80)));
            }
            if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
                Fail(QStringLiteral("value %1 has blanks at its ends").arg(i));
        }
        if (set.Value(31) == "0") Fail("the start zoom is \"0\"");
        const bool boxShowsLine = Box()->text().toStdString() == ComposeCommandLine(set.Values());
        if (!boxShowsLine && (valuesChanged || !boxHandEdited)) Fail("the box does not show the line of the values");
        return boxShowsLine;
    }

    // Undoes as far as the history goes, then redoes everything: the values
    // and the line come back to where the session was.
    void UndoAllAndRedoAll(bool expectStartDefaults) {
        const ParameterValues reached = window->Parameters().Values();
        QAction* undo = window->findChild<QAction*>("mnuRueckgaengig");
        QAction* redo = window->findChild<QAction*>("mnuWiederherstellen");
        int undone = 0;
        while (undo->isEnabled()) {
            undo->trigger();
            ++undone;
            if (!Sound(true)) return;
        }
        if (expectStartDefaults) {
            for (int i = 0; i < ParameterCount; ++i)
                if (window->Parameters().Value(i) != ParameterTable[i].startDefault)
                    Fail(QStringLiteral("undoing everything left value %1 off its start default").arg(i));
            frmTolvane3 fresh;
            fresh.Timer1_Timer();
            if (Box()->text() != fresh.findChild<QLineEdit*>("TextBox")->text()) Fail("not the start line");
        }
        // As many redos as undos reach the session's values; a session that
        // ended with an undo of its own has more steps to redo beyond them.
        for (int i = 0; i < undone; ++i) {
            redo->trigger();
            if (!Sound(true)) return;
        }
        if (window->Parameters().Values() != reached) Fail("redoing everything did not reach the session's values");
        while (redo->isEnabled()) {
            redo->trigger();
            if (!Sound(true)) return;
        }
    }

    void Run(unsigned events, bool keepsEveryStep) {
        random.seed(seed);
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        notices = std::make_unique<NoticeCatcher>();
        window->Timer1_Timer();
        if (keepsEveryStep) window->History().SetBudget(std::size_t{1} << 40);

        for (unsigned n = 0; n < events; ++n) {
            const ParameterValues before = window->Parameters().Values();
            boxHandEdited |= RandomEvent();
            const bool valuesChanged = window->Parameters().Values() != before;
            if (Sound(valuesChanged)) boxHandEdited = false;
            if (QTest::currentTestFailed()) return;
        }
        Log("undo everything, redo everything");
        UndoAllAndRedoAll(keepsEveryStep);
        if (QTest::currentTestFailed()) return;
        if (!notices->Take().isEmpty()) Fail("a notice outside an import");
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get()) top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

private slots:
    void shortSessionUndoesToTheStart() {
        seed = EnvNumber("TOLVANE3_SESSION_SEED", DefaultSeed);
        Run(300, true);
    }

    void session() {
        seed = EnvNumber("TOLVANE3_SESSION_SEED", DefaultSeed);
        const unsigned events = EnvNumber("TOLVANE3_SESSION_EVENTS", 5000);
        qInfo("random session: seed %u, %u events", seed, events);
        Run(events, false);
    }
};

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
