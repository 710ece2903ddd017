// German everywhere, whatever the system's locale (the tests run with LC_ALL=C
// and LANGUAGE=en), and one typeface: Qt's own context menus, the menus and
// the notice in the window's standard font, headings in its bold.
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"

using tolvane3::testing::NoticeCatcher;
using tolvane3::ui::frmTolvane3;

namespace {

// The item texts as the user reads them: no access-key marks, no shortcuts.
QStringList Readable(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        if (!action->isSeparator()) texts << action->text().section('\t', 0, 0).remove('&');
    return texts;
}

bool SameFace(const QFont& a, const QFont& b) {
    return QFontInfo(a).family() == QFontInfo(b).family() && qFuzzyCompare(a.pointSizeF(), b.pointSizeF());
}

}  // namespace

class LanguageAndFontsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;

    template <typename T = QWidget>
    T* Child(const QString& name) const {
        T* child = window->findChild<T*>(name);
        if (child == nullptr) qFatal("no element %s", qPrintable(name));
        return child;
    }
    QFont StandardFace() const { return Child<QLabel>("Label(1)")->font(); }

    // Opens the context menu of `widget` as a right click does, hands it to
    // `inspect` and closes it.
    void WithContextMenu(QWidget* widget, const std::function<void(QMenu*)>& inspect) {
        const QPoint inside(widget->width() / 2, widget->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        inspect(menu);
        menu->close();
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();
    }
    void cleanup() { window.reset(); }

    void contextMenusAreGermanInTheStandardFont_data() {
        QTest::addColumn<QString>("element");
        QTest::newRow("target field") << "Text(0)";
        QTest::newRow("start zoom field") << "Text(31)";
        QTest::newRow("command-line box") << "TextBox";
    }
    void contextMenusAreGermanInTheStandardFont() {
        QFETCH(QString, element);
        auto* edit = Child<QLineEdit>(element);
        edit->setFocus();
        edit->selectAll();
        QStringList items;
        QFont menuFont;
        WithContextMenu(edit, [&](QMenu* menu) {
            items = Readable(menu->actions());
            menuFont = menu->font();
        });
        for (const char* german :
             {"R\u00fcckg\u00e4ngig", "Ausschneiden", "Kopieren", "Einf\u00fcgen", "Alles ausw\u00e4hlen"})
            QVERIFY2(items.contains(QString::fromUtf8(german)), qPrintable(items.join(", ")));
        for (const char* english : {"Undo", "Copy", "Paste", "Select All"})
            QVERIFY2(!items.contains(QString::fromUtf8(english)), qPrintable(items.join(", ")));
        QVERIFY2(SameFace(menuFont, StandardFace()), qPrintable(menuFont.toString()));
    }

    void menusAndTheNoticeUseTheStandardFont() {
        for (const char* name : {"mnuProgramm", "mnuAnsicht", "mnuInfo"})
            QVERIFY2(SameFace(Child<QMenu>(name)->font(), StandardFace()), name);
        QVERIFY(SameFace(window->menuBar()->font(), StandardFace()));

        QFont noticeFont;
        QString buttonText;
        NoticeCatcher notices([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            noticeFont = box->findChild<QLabel*>("qt_msgbox_label")->font();
            buttonText = box->button(QMessageBox::Ok)->text().remove('&');
        });
        Child<QLineEdit>("TextBox")->setText("[1,2,3]");
        QTest::mouseClick(Child<QPushButton>("cmdAna"), Qt::LeftButton);
        QCOMPARE(notices.Take().size(), 1);
        QVERIFY2(SameFace(noticeFont, StandardFace()), qPrintable(noticeFont.toString()));
        QCOMPARE(buttonText, QString("OK"));
    }

    // The bold headings complete a description and must read on in its face.
    void headingsAreBoldInTheFaceOfTheDescriptions_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("description");
        QTest::newRow("basic settings") << "Label(38)"
                                        << "Description(0)";
        for (int g = 0; g < 8; ++g)
            QTest::addRow("group %d", g + 1)
                << QStringLiteral("Label1(%1)").arg(g) << QStringLiteral("Description(%1)").arg(5 + 4 * g);
    }
    void headingsAreBoldInTheFaceOfTheDescriptions() {
        QFETCH(QString, heading);
        QFETCH(QString, description);
        const QFont headingFont = Child<QLabel>(heading)->font();
        const QFont descriptionFont = Child<QLabel>(description)->font();
        QCOMPARE(QFontInfo(headingFont).family(), QFontInfo(descriptionFont).family());
        QCOMPARE(headingFont.pointSizeF(), descriptionFont.pointSizeF());
        QVERIFY(headingFont.bold());
        QVERIFY(!descriptionFont.bold());

        // Bold must show: the heading as drawn holds clearly more ink than
        // its text drawn plainly in the description's font.
        auto ink = [](QWidget* widget) {
            QImage image(widget->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
            return sum;
        };
        auto* label = Child<QLabel>(heading);
        QLabel plain(label->text());
        plain.setFont(descriptionFont);
        plain.setPalette(label->palette());
        plain.setAlignment(label->alignment());
        plain.resize(label->size());
        QVERIFY2(ink(label) > ink(&plain) * 6 / 5,
                 qPrintable(QString::number(ink(label)) + " vs " + QString::number(ink(&plain))));
    }
};

QTEST_MAIN(LanguageAndFontsTest)
#include "language_and_fonts_test.moc"
