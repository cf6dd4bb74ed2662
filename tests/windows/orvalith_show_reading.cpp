// orvalith-show-reading DAY MONTH [SECONDS]: the reading window alone, with
// the reading of that date of birth, for tests that look at it from another
// process (a screen reader's client). It ends by itself after SECONDS (60
// unless given), so that a test that fails half-way leaves nothing running.
#include "Reading.h"
#include "frmDisplay.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: orvalith-show-reading DAY MONTH [SECONDS]\n", stderr);
        return 2;
    }
    BirthDetails details;
    details.personName = "READER";
    details.birthDay = static_cast<std::int16_t>(arguments.at(1).toInt());
    details.birthMonth = arguments.at(2).toStdString();
    details.birthYear = 1990;
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading) {
        std::fputs("orvalith-show-reading: no reading for that date\n", stderr);
        return 1;
    }

    frmDisplay window;
    window.applyReading(*reading);
    window.show();
    const int seconds = arguments.size() > 3 ? arguments.at(3).toInt() : 60;
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
