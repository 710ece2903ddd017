// One undo history for the 37 values: where a step starts, each operation as
// one step, undo and redo from the menu and the keys wherever the focus is,
// the fields' own undo routed to it, the budget.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "tests/ui/notice_catcher.h"
#include "tests/ui/typing.h"
#include "ui/main_window.h"

using tolvane3::ParameterCount;
using tolvane3::ParameterValues;
using tolvane3::testing::NoticeCatcher;
using tolvane3::testing::TypeText;
using tolvane3::ui::frmTolvane3;

class UndoHistoryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;

    QLineEdit* Field(int index) const { return window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(index)); }
    QLineEdit* Box() const { return window->findChild<QLineEdit*>("TextBox"); }
    QAction* Undo() const { return window->findChild<QAction*>("mnuRueckgaengig"); }
    QAction* Redo() const { return window->findChild<QAction*>("mnuWiederherstellen"); }
    int Steps() const { return window->History().Stack().count(); }
    void TypeInto(int index, const QString& text) {
        Field(index)->setFocus();
        Field(index)->end(false);
        TypeText(Field(index), text);
    }
    void PasteInto(int index, const QString& text) {
        QApplication::clipboard()->setText(text);
        Field(index)->setFocus();
        Field(index)->selectAll();
        QTest::keySequence(Field(index), QKeySequence::Paste);
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }
    struct State {
        ParameterValues values;
        QString line;
    };
    State Now() const { return {window->Parameters().Values(), Box()->text()}; }
    void ExpectState(const State& expected) {
        QCOMPARE(window->Parameters().Values(), expected.values);
        QCOMPARE(Box()->text(), expected.line);
        for (int i = 0; i < ParameterCount; ++i)
            QCOMPARE(Field(i)->text().toStdString(), window->Parameters().Value(i));
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        notices = std::make_unique<NoticeCatcher>();
        window->Timer1_Timer();
    }
    void cleanup() {
        notices.reset();
        window.reset();
    }

    // Where steps begin: a run of typing in one field is one step.
    void stepsStartWhereTheUserDoesSomethingElse_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("steps");
        QTest::newRow("one run") << QStringList{"type 5 123"} << 1;
        QTest::newRow("two fields") << QStringList{"type 5 1", "type 6 2"} << 2;
        QTest::newRow("back to the first field") << QStringList{"type 5 1", "type 6 2", "type 5 3"} << 3;
        QTest::newRow("after another step") << QStringList{"type 5 1", "reset", "type 5 2"} << 3;
        QTest::newRow("each paste") << QStringList{"type 5 1", "paste 5 xy", "paste 5 z", "type 5 2"} << 4;
        QTest::newRow("after an undo") << QStringList{"type 5 1", "type 6 2", "undo", "type 5 3"} << 2;
        QTest::newRow("typed and taken back") << QStringList{"type 5 1", "backspace 5"} << 0;
        QTest::newRow("nothing changed") << QStringList{"click 5", "reset", "reset"} << 1;
        QTest::newRow("import that a notice stopped") << QStringList{"import no list here"} << 0;
        QTest::newRow("new step drops the redo") << QStringList{"reset", "type 3 7", "undo", "type 2 1"} << 2;
    }
    void stepsStartWhereTheUserDoesSomethingElse() {
        QFETCH(QStringList, actions);
        QFETCH(int, steps);
        for (const QString& action : actions) {
            const QStringList words = action.split(' ');
            if (words[0] == "type") TypeInto(words[1].toInt(), words[2]);
            if (words[0] == "paste") PasteInto(words[1].toInt(), words[2]);
            if (words[0] == "backspace") QTest::keyClick(Field(words[1].toInt()), Qt::Key_Backspace);
            if (words[0] == "click") QTest::mouseClick(Field(words[1].toInt()), Qt::LeftButton);
            if (words[0] == "reset") window->findChild<QAction*>("mnuReset")->trigger();
            if (words[0] == "undo") Undo()->trigger();
            if (words[0] == "import") {
                Box()->setText(action.mid(7));
                QTest::mouseClick(window->findChild<QPushButton*>("cmdAna"), Qt::LeftButton);
            }
        }
        QCOMPARE(window->History().Stack().index(), steps);
        QVERIFY(!Redo()->isEnabled() || actions.last() == "undo");
    }

    // Each operation is one step: undone, it gives back exactly the values
    // and the line before it (an empty field among them); redone, those after.
    void eachOperationUndoesAndRedoesExactly_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("import") << "import" << QString::fromUtf8("Rückgängig: Import");
        QTest::newRow("reset") << "reset" << QString::fromUtf8("Rückgängig: Zurücksetzen");
        QTest::newRow("typing") << "typing" << QString::fromUtf8("Rückgängig: Eingabe in Feld 12");
        QTest::newRow("filling") << "filling" << QString::fromUtf8("Rückgängig: Leere Felder gefüllt");
        QTest::newRow("start zoom") << "start zoom" << QString::fromUtf8("Rückgängig: Eingabe in Feld 31");
    }
    void eachOperationUndoesAndRedoesExactly() {
        QFETCH(QString, operation);
        QFETCH(QString, undoText);
        // An empty field 7 first, which the operation may fill.
        Field(7)->setFocus();
        Field(7)->selectAll();
        QTest::keyClick(Field(7), Qt::Key_Backspace);
        QCOMPARE(window->Parameters().Value(7), std::string());
        State before = Now();
        QWidget* focus = window->findChild<QWidget*>("cmdAna");
        if (operation == "import") {
            Box()->setText("[a, b ,c] exec \"x.sqs\";");
            QTest::mouseClick(window->findChild<QPushButton*>("cmdAna"), Qt::LeftButton);
            QCOMPARE(notices->Take().size(), 1);
            QApplication::setActiveWindow(window.get());  // back from the notice
        } else if (operation == "reset") {
            window->findChild<QAction*>("mnuReset")->trigger();
        } else if (operation == "typing") {
            TypeInto(12, "123");
            focus = Field(12);
        } else if (operation == "filling") {
            QTest::mouseClick(Field(20), Qt::LeftButton);
            focus = Field(20);
        } else {
            PasteInto(31, "0.5");
            before = Now();
            Field(31)->selectAll();
            TypeText(Field(31), "0");  // becomes 0.700 at once
            QCOMPARE(Field(31)->text(), QString("0.700"));
            focus = Field(31);
        }
        const State after = Now();
        QVERIFY(after.values != before.values);
        QCOMPARE(Undo()->text(), undoText);

        Key(focus, Qt::Key_Z);
        ExpectState(before);
        QCOMPARE(Redo()->text(), undoText.replace(QString::fromUtf8("Rückgängig"), "Wiederherstellen"));
        Key(focus, Qt::Key_Y);
        ExpectState(after);
        Key(focus, Qt::Key_Z);
        Key(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectState(after);
    }

    // A step of one field brings that field into view and gives it the focus.
    void undoShowsTheFieldOfTheStep() {
        window->findChild<QScrollBar*>("vSB")->setValue(50);
        TypeInto(34, "9");
        window->findChild<QScrollBar*>("vSB")->setValue(0);
        Key(window->findChild<QWidget*>("vSB"), Qt::Key_Z);
        QCOMPARE(window->focusWidget(), Field(34));
        QVERIFY(window->findChild<QScrollBar*>("vSB")->value() > 0);
    }

    void theMenusSayWhatTheyUndo() {
        const QStringList menus = [this] {
            QStringList titles;
            for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
            return titles;
        }();
        QCOMPARE(menus, (QStringList{"Programm", "Bearbeiten", "Mission", "Ansicht", "Info"}));
        QCOMPARE(Undo()->text(), QString::fromUtf8("Rückgängig"));
        QCOMPARE(Redo()->text(), QString("Wiederherstellen"));
        QVERIFY(!Undo()->isEnabled() && !Redo()->isEnabled());
        QCOMPARE(Undo()->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(Redo()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        // The described menus keep exactly their items, without shortcuts.
        for (const char* name : {"mnuProgramm", "mnuInfo"}) {
            for (QAction* item : window->findChild<QMenu*>(name)->actions()) QVERIFY(item->shortcut().isEmpty());
        }
        QCOMPARE(window->findChild<QMenu*>("mnuProgramm")->actions().size(), 3);
        QCOMPARE(window->findChild<QMenu*>("mnuInfo")->actions().size(), 5);
    }

    // In the command-line box the keys are the box's own.
    void theBoxKeepsItsOwnUndo() {
        window->findChild<QAction*>("mnuReset")->trigger();
        const QString line = Box()->text();
        Box()->setFocus();
        Box()->end(false);
        TypeText(Box(), "xyz");
        Key(Box(), Qt::Key_Z);
        QCOMPARE(Box()->text(), line);
        QCOMPARE(window->Parameters().Value(0), std::string("Vehicle"));  // the reset stands
    }

    // A run of typing ends when the user leaves the field, wherever for:
    // coming back and typing again is a step of its own, and the value
    // between the two runs can be reached again.
    void leavingAFieldEndsItsRunOfTyping_data() {
        QTest::addColumn<QString>("leaveFor");
        QTest::newRow("another field") << "Text(2)";
        QTest::newRow("the command-line box") << "TextBox";
        QTest::newRow("the button") << "cmdAna";
        QTest::newRow("the overview") << "frmAblauf";
        QTest::newRow("another window") << "frmInfo";
    }
    void leavingAFieldEndsItsRunOfTyping() {
        QFETCH(QString, leaveFor);
        const QString start = Field(1)->text();
        auto retype = [this](const QString& text) {
            QTest::mouseClick(Field(1), Qt::LeftButton);
            QVERIFY(Field(1)->hasFocus());
            Field(1)->selectAll();
            TypeText(Field(1), text);
        };
        retype("25");
        if (leaveFor == "frmAblauf" || leaveFor == "frmInfo") {
            window->findChild<QAction*>(leaveFor == "frmAblauf" ? "mnuAblauf" : "mnuEnter")->trigger();
            QWidget* other = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == leaveFor) other = top;
            QVERIFY(other);
            QApplication::setActiveWindow(other);
            QApplication::setActiveWindow(window.get());
            other->close();
        } else {
            QTest::mouseClick(window->findChild<QWidget*>(leaveFor), Qt::LeftButton, {}, QPoint(3, 3));
        }
        QVERIFY(!Field(1)->hasFocus() || leaveFor.startsWith("frm"));
        retype("26");
        QCOMPARE(Steps(), 2);
        Undo()->trigger();
        QCOMPARE(Field(1)->text(), QString("25"));
        Undo()->trigger();
        QCOMPARE(Field(1)->text(), start);
        QCOMPARE(window->Parameters().Value(1), start.toStdString());
    }

    // Keys that change nothing between two leavings leave no step.
    void visitingAFieldWithoutTypingLeavesNoStep() {
        QTest::mouseClick(Field(1), Qt::LeftButton);
        QTest::keyClick(Field(1), Qt::Key_Left);
        QTest::keyClick(Field(1), Qt::Key_End);
        QTest::mouseClick(Field(2), Qt::LeftButton);
        QCOMPARE(Steps(), 0);
    }

    // In the box all three keys act on the box's own editing: a pending redo
    // of the values stays pending, and what the user typed in the box stays.
    void theBoxKeepsItsOwnRedo_data() {
        QTest::addColumn<QKeyCombination>("redoKey");
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::CTRL, Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
    }
    void theBoxKeepsItsOwnRedo() {
        QFETCH(QKeyCombination, redoKey);
        TypeInto(5, "1");
        Undo()->trigger();
        QVERIFY(Redo()->isEnabled());
        const State undone = Now();
        QTest::mouseClick(Box(), Qt::LeftButton);
        Box()->end(false);
        TypeText(Box(), "xyz");
        const QString typed = Box()->text();
        QTest::keyClick(Box(), redoKey.key(), redoKey.keyboardModifiers());
        QCOMPARE(Box()->text(), typed);
        QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Box()->text(), undone.line);
        QTest::keyClick(Box(), redoKey.key(), redoKey.keyboardModifiers());
        QCOMPARE(Box()->text(), typed);
        QCOMPARE(window->Parameters().Values(), undone.values);
        QVERIFY(Redo()->isEnabled());
    }

    // The field's context menu offers the history's items instead of its own.
    void aFieldsContextMenuUndoesTheHistory() {
        TypeInto(3, "5");
        const std::unique_ptr<QMenu> menu(window->CreateFieldMenu(Field(3)));
        QStringList seen, texts;  // the history's items by name, Qt's own by text
        for (QAction* action : menu->actions()) {
            seen << action->objectName();
            if (action->objectName().isEmpty()) texts << action->text();
        }
        QVERIFY(seen.contains("mnuRueckgaengig"));
        QVERIFY(seen.contains("mnuWiederherstellen"));
        // Qt's own undo and redo are gone; its paste stays (in German).
        QCOMPARE(texts.filter(QString::fromUtf8("ckg")).size(), 0);
        QCOMPARE(texts.filter("Wieder").size(), 0);
        QCOMPARE(texts.filter(QString::fromUtf8("Einf&ügen")).size(), 1);
        // Its paste is a step of its own, like Ctrl+V.
        QApplication::clipboard()->setText("77");
        Field(3)->selectAll();
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QString::fromUtf8("Einf&ügen"))) action->trigger();
        QCOMPARE(Field(3)->text(), QString("77"));
        QCOMPARE(window->History().Stack().index(), 2);
    }

    // A budget keeps the oldest steps out; the newest is always kept.
    void theBudgetDropsTheOldestSteps() {
        window->History().SetBudget(150 * 1024);
        const QString big(20000, QChar('x'));
        for (int n = 0; n < 10; ++n) PasteInto(n % 3 + 1, big + QString::number(n));
        QVERIFY2(window->History().KeptBytes() <= 150 * 1024,
                 qPrintable(QString::number(window->History().KeptBytes())));
        QVERIFY(Steps() > 1 && Steps() < 10);
        // The kept steps undo in order; the oldest values are gone with their steps.
        while (Undo()->isEnabled()) Undo()->trigger();
        while (Redo()->isEnabled()) Redo()->trigger();
        QCOMPARE(Field(1 + 9 % 3)->text(), big + "9");
        window->History().SetBudget(1000);
        PasteInto(2, big);
        QCOMPARE(Steps(), 1);
    }

    // A paste into a field is one step and does what the field's own paste
    // does (compared with a plain line edit), but leaves no undo of the
    // field's own: Qt would record a pasted MiB character by character.
    void aPasteDoesWhatTheFieldsOwnDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("over all") << "20" << 0 << 2 << "35";
        QTest::newRow("at the cursor") << "20" << 1 << 0 << ".5";
        QTest::newRow("over a part, backwards") << "1234" << 3 << -2 << "x";
        QTest::newRow("lines and tabs kept") << "a" << 1 << 0 << "b\nc\td";
        QTest::newRow("nothing over a selection") << "20" << 0 << 1 << "";
        QTest::newRow("nothing at the cursor") << "20" << 1 << 0 << "";
        QTest::newRow("umlauts") << "x" << 0 << 1 << QString::fromUtf8("Geländewagen Ä");
    }
    void aPasteDoesWhatTheFieldsOwnDoes() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, selected);
        QFETCH(QString, pasted);
        QLineEdit reference(text);
        QLineEdit* field = Field(5);
        field->setFocus();
        field->setText(text);
        const int stepsBefore = window->History().Stack().index();
        for (QLineEdit* edit : {&reference, field}) {
            if (selected != 0)
                edit->setSelection(start, selected);
            else
                edit->setCursorPosition(start);
        }
        QApplication::clipboard()->setText(pasted);
        reference.paste();
        QTest::keySequence(field, QKeySequence::Paste);

        QCOMPARE(field->text(), reference.text());
        QCOMPARE(field->cursorPosition(), reference.cursorPosition());
        QCOMPARE(window->Parameters().Value(5), reference.text().toStdString());
        QVERIFY(!field->isUndoAvailable());
        const bool changed = reference.text() != text;
        QCOMPARE(window->History().Stack().index(), stepsBefore + (changed ? 1 : 0));
        if (changed) {  // the next key starts a run of typing of its own
            QTest::keyClick(field, Qt::Key_9);
            QCOMPARE(window->History().Stack().index(), stepsBefore + 2);
        }
    }

    // A field's own undo is never used: a few thousand recorded characters
    // of it (here a drop's or a middle click's insertion) are forgotten.
    void aFieldForgetsItsOwnUndoBeyondAFewThousandCharacters() {
        QLineEdit* field = Field(5);
        field->setFocus();
        field->insert("12");
        QCoreApplication::processEvents();
        QVERIFY(field->isUndoAvailable());  // little: kept
        field->insert(QString(5000, QChar('3')));
        field->setCursorPosition(3);
        QCoreApplication::processEvents();
        QVERIFY(!field->isUndoAvailable());
        QCOMPARE(field->cursorPosition(), 3);
        QCOMPARE(field->text().size(), 5003);
        QCOMPARE(window->Parameters().Value(5).size(), 5003u);
    }

    // The box keeps its own undo, also of a pasted MiB; beyond about two
    // MiB of recorded changes it forgets it, keeping text and cursor.
    void theBoxKeepsItsOwnUndoWithinALimit() {
        const QString line = Box()->text();
        const QString mebibyte(1 << 20, QChar('x'));
        Box()->setFocus();
        Box()->selectAll();
        QApplication::clipboard()->setText(mebibyte);
        QTest::keySequence(Box(), QKeySequence::Paste);
        QCoreApplication::processEvents();
        QVERIFY(Box()->isUndoAvailable());
        QTest::keyClick(Box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Box()->text(), line);

        QTest::keySequence(Box(), QKeySequence::Paste);  // 1 MiB after the line
        Box()->selectAll();
        QApplication::clipboard()->setText(QString(mebibyte).replace(0, 1, "y"));
        QTest::keySequence(Box(), QKeySequence::Paste);  // 2 MiB replaced by 1 MiB
        Box()->setSelection(5, 3);
        QCoreApplication::processEvents();
        QVERIFY(!Box()->isUndoAvailable());
        QCOMPARE(Box()->text().size(), mebibyte.size());
        QCOMPARE(Box()->selectionStart(), 5);
        QCOMPARE(Box()->selectedText(), QString("xxx"));
    }
};

QTEST_MAIN(UndoHistoryTest)
#include "undo_history_test.moc"
