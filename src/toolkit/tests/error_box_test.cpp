// The error box and the effective title, on the real widgets (offscreen).
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "toolkit/effective_title.h"
#include "toolkit/error_box.h"

namespace {

// Runs `inspect` on the box once it is open, then answers with `key`
// (or closes the box when key is 0).
toolkit::ErrorBoxAnswer ShowAndAnswer(std::string_view message, int key, const std::function<void(QWidget*)>& inspect) {
    QTimer::singleShot(0, [=] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        inspect(box);
        if (key == 0) {
            box->close();
        } else {
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        }
    });
    return toolkit::native::ShowErrorBox("project1", message, nullptr);
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void EffectiveTitleDropsTheFolderAndTheLastExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "project1" << "project1";
        QTest::newRow("folder") << "/usr/local/bin/project1" << "project1";
        QTest::newRow("relative") << "./build/project1" << "project1";
        QTest::newRow("two extensions") << "/tmp/half.adder.bin" << "half.adder";
        QTest::newRow("one extension") << "project1.exe" << "project1";
        QTest::newRow("dot in a folder") << "/opt/v1.2/project1" << "project1";
        QTest::newRow("Cyrillic") << "/home/Полусумматор.bin" << "Полусумматор";
        QTest::newRow("no extension, dots in folders") << "/home/a.b/c.d/Сумматор" << "Сумматор";
        QTest::newRow("a leading full stop only") << ".hidden" << "";
        QTest::newRow("a leading full stop and an extension") << "/tmp/.hidden.bin" << ".hidden";
        QTest::newRow("a trailing full stop") << "project1." << "project1";
        QTest::newRow("full stops only") << "/tmp/..." << "..";
        QTest::newRow("a folder only") << "/usr/bin/" << "";
#ifndef _WIN32
        QTest::newRow("backslash and colon are part of a name here") << "/tmp/a\\b:c.bin" << "a\\b:c";
#endif
    }

    void EffectiveTitleDropsTheFolderAndTheLastExtension() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(toolkit::EffectiveTitle(path.toStdString())), title);
    }

    void TheTextIsTheMessageAndTheTwoLines() {
        QCOMPARE(toolkit::WithFullStop("Floating point overflow"), std::string("Floating point overflow."));
        QCOMPARE(toolkit::WithFullStop("\"abc\" is not a valid boolean."), std::string("\"abc\" is not a valid boolean."));
        QCOMPARE(toolkit::WithFullStop(""), std::string());
        QCOMPARE(toolkit::ErrorBoxText("\"%s\" failed."),
                 std::string("\"%s\" failed.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program."));
    }

    void ShowsTheMessageLiterallyWithItsCaptionIconAndButtons() {
        const std::string message = "\"%1 %2 %s & <b>bold</b> 'q' Да\" is not a valid boolean.";
        const auto answer = ShowAndAnswer(message, Qt::Key_Return, [&](QWidget* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("project1"));
            QVERIFY(box->isModal());
            auto* text = box->findChild<QLabel*>("ErrorText");
            QVERIFY(text != nullptr);
            QCOMPARE(text->textFormat(), Qt::PlainText);
            QCOMPARE(text->text(), QString::fromStdString(message) +
                                       "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
            bool hasIcon = false;
            for (QLabel* label : box->findChildren<QLabel*>()) hasIcon = hasIcon || !label->pixmap().isNull();
            QVERIFY(hasIcon);
            auto* buttons = box->findChild<QDialogButtonBox*>();
            QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QVERIFY(buttons->button(QDialogButtonBox::Ok)->isDefault());
        });
        QCOMPARE(answer, toolkit::ErrorBoxAnswer::Ok);
    }

    void EscapeAndTheCloseButtonAnswerCancel() {
        QCOMPARE(ShowAndAnswer("x.", Qt::Key_Escape, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Cancel);
        QCOMPARE(ShowAndAnswer("x.", 0, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Cancel);
    }

    void AVeryLongMessageIsShownWholeInABoundedBox() {
        const std::string message = '"' + std::string(1 << 20, 'x') + "\" is not a valid boolean.";
        const auto answer = ShowAndAnswer(message, Qt::Key_Return, [&](QWidget* box) {
            auto* view = box->findChild<QPlainTextEdit*>("ErrorText");
            QVERIFY(view != nullptr);
            QVERIFY(view->toPlainText().startsWith(QString::fromStdString(message) + "\n\n"));
            QVERIFY(box->width() < 1000);
            QVERIFY(box->height() < 600);
        });
        QCOMPARE(answer, toolkit::ErrorBoxAnswer::Ok);
    }

    void TheFocusReturnsToTheControlThatHadIt() {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QCOMPARE(ShowAndAnswer("x.", Qt::Key_Return, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Ok);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(second));
        QVERIFY(first->isEnabled());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
