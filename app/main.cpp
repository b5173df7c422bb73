// Start-up of the desktop program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvelle Kinloom Pellam 1.23"));
    window.show();
    return app.exec();
}
