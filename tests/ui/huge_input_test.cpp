// Pasting very long texts into the command-line box and into a field, then
// importing and typing: the window must stay sound, and the test reports how
// long each step blocked it. TOLVANE3_HUGE_MIB sets the size (default 1).
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/line/command_line.h"
#include "core/line/command_line_import.h"
#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"

using namespace tolvane3;
using tolvane3::testing::NoticeCatcher;

class HugeInputTest : public QObject {
    Q_OBJECT

private:
    QElapsedTimer clock;

    void Report(const char* step) { qInfo("%-44s %6lld ms", step, clock.restart()); }

    static void ExpectSound(const ui::frmTolvane3& window, bool boxShowsLine = true) {
        for (int i = 0; i < ParameterCount; ++i)
            QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(i))->text().toStdString() ==
                    window.Parameters().Value(i));
        if (boxShowsLine)
            QVERIFY(window.findChild<QLineEdit*>("TextBox")->text().toStdString() ==
                    ComposeCommandLine(window.Parameters().Values()));
    }

private slots:
    void pasteImportAndType() {
        const int mib =
            qEnvironmentVariableIsSet("TOLVANE3_HUGE_MIB") ? qEnvironmentVariableIntValue("TOLVANE3_HUGE_MIB") : 1;
        const qsizetype size = qsizetype(mib) << 20;
        ui::frmTolvane3 window;
        window.show();
        window.Timer1_Timer();
        NoticeCatcher notices;
        auto* box = window.findChild<QLineEdit*>("TextBox");
        auto* field = window.findChild<QLineEdit*>("Text(2)");
        clock.start();

        QString line = "[";
        for (int i = 0; i < ParameterCount; ++i)
            line += (i ? "," : "") + QString(size / ParameterCount, QChar('a' + i % 26));
        line += "] exec \"Tolvane3.sqs\"";
        QApplication::clipboard()->setText(line);
        box->setFocus();
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        Report("paste the line into the box");
        QCOMPARE(box->text().size(), line.size());  // nothing cut off
        ExpectSound(window, false);

        QTest::mouseClick(window.findChild<QPushButton*>("cmdAna"), Qt::LeftButton);
        Report("import it");
        QVERIFY(notices.Take().isEmpty());
        QCOMPARE(window.Parameters().Value(0).size(), std::size_t(size / ParameterCount));
        ExpectSound(window);

        QTest::keyClick(window.findChild<QLineEdit*>("Text(5)"), Qt::Key_Z);
        Report("type a key into another field");
        ExpectSound(window);

        QApplication::clipboard()->setText(QString(size, QChar(0x00e4)));
        field->setFocus();
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
        Report("paste a text of umlauts into a field");
        QCOMPARE(field->text().size(), size);
        ExpectSound(window);

        QTest::keyClick(field, Qt::Key_Backspace);
        Report("delete its last character");
        ExpectSound(window);

        box->setText(QString(size, ','));
        QTest::mouseClick(window.findChild<QPushButton*>("cmdAna"), Qt::LeftButton);
        Report("import a line of commas without brackets");
        QCOMPARE(notices.Take().size(), 1);
        ExpectSound(window, false);
    }
};

QTEST_MAIN(HugeInputTest)
#include "huge_input_test.moc"
