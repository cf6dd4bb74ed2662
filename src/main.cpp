#include <QApplication>
#include <QLabel>

// Placeholder until start-up lands.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Orvalith v1.75"));
    label.show();
    return app.exec();
}
