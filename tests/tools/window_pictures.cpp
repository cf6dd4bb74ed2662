// Pictures of every window as the program shows it, one PNG each, for
// comparing the look before and after a change (and for the user guide):
// the birth-details window, the About window, the report window, and the
// frame with the reading window for three signs, with each panel open.
//   window-pictures FOLDER      (run through window-pictures.sh)
#include "ApplicationSetup.h"
#include "PanelProbe.h"
#include "Reading.h"
#include "RecordingUiServices.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTest>

#include <array>
#include <cstdio>

namespace {

// Lets the window paint and finish what it does after its first paint.
void settle(int milliseconds = 300)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget& window, const QString& folder, const QString& name)
{
    settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "window-pictures: could not write %s\n", qPrintable(path));
    return false;
}

struct Person {
    const char* file; // name of its pictures
    BirthDetails details;
};

constexpr std::array<const char*, 3> kPanelOpeners = { "picDown", "picDownTwo", "picDownThree" };
constexpr std::array<const char*, 3> kPanelClosers = { "picup", "picUpTwo", "picUpThree" };

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    prepareApplication();
    if (argc != 2) {
        std::fputs("usage: window-pictures FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    RecordingUiServices services;
    bool saved = true;

    {
        frmMain window(services);
        window.show();
        saved &= save(window, folder, QStringLiteral("birth-details"));
    }
    {
        frmAbout window(services);
        window.show();
        saved &= save(window, folder, QStringLiteral("about"));
    }

    const std::array<Person, 3> people = { {
        { "pisces", { "ANNA MARIA", 5, "March", 1980 } },
        { "leo", { "BEN", 1, "August", 1990 } },
        { "capricorn", { "ZOE", 31, "December", 2000 } },
    } };
    for (const Person& person : people) {
        const std::optional<Reading> reading = ComputeReading(person.details);
        if (!reading)
            return 1;
        const QString name = QString::fromLatin1(person.file);
        frmMdi frame(services, *reading);
        frame.showWithReadingWindow();
        saved &= save(frame, folder, QStringLiteral("reading-%1").arg(name));
        // The reading window alone, without the frame's bars, for the guide.
        auto* readingWindow = frame.findChild<QWidget*>(QStringLiteral("frmDisplay"));
        if (!readingWindow)
            return 1;
        saved &= save(*readingWindow, folder, QStringLiteral("reading-%1-window").arg(name));
        for (std::size_t panel = 0; panel < kPanelOpeners.size(); ++panel) {
            auto* opener = frame.findChild<QWidget*>(QLatin1String(kPanelOpeners[panel]));
            auto* closer = frame.findChild<QWidget*>(QLatin1String(kPanelClosers[panel]));
            auto* display = opener ? opener->window() : nullptr;
            if (!opener || !closer || !display)
                return 1;
            QTest::mouseClick(opener, Qt::LeftButton);
            settle(1000);
            saved &= save(frame, folder, QStringLiteral("reading-%1-panel%2").arg(name).arg(panel + 1));
            saved &= save(*readingWindow, folder, QStringLiteral("reading-%1-window-panel%2").arg(name).arg(panel + 1));
            QTest::mouseClick(closer, Qt::LeftButton);
            settle(1000);
        }
        if (person.file == people.front().file) {
            frmSave report(services, *reading, person.details, &frame);
            report.show();
            saved &= save(report, folder, QStringLiteral("report"));
        }
    }
    return saved ? 0 : 1;
}
