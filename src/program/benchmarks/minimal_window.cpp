// The smallest comparable Qt Widgets program: one window with an edit, a
// label and a button, laid out by hand. The yardstick for the start-up
// time and memory of project1.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setGeometry(234, 157, 405, 180);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(31, 27, 41, 21);
    auto* label = new QLabel(QStringLiteral("Label3"), &window);
    label->move(133, 22);
    auto* button = new QPushButton(QStringLiteral("Button1"), &window);
    button->setGeometry(76, 117, 164, 36);
    window.show();
    return QApplication::exec();
}
